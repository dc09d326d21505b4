#include "alarms/gui/dlg_pres_err_disp_scan.h"

#include "alarms/gui/arrow_images.h"
#include "alarms/gui/color_static.h"
#include "alarms/gui/dialog_template.h"
#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/arrow_picture.h"
#include "settings/app_state.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace ztx {

namespace {

// Template 378: five columns of ten rows, each column on its own grid.
constexpr int kLabelX[5] = {8, 119, 233, 347, 457};
constexpr int kLampX[5][4] = {
    {50, 65, 80, 95}, {161, 176, 191, 206}, {275, 289, 305, 319}, {389, 403, 419, 433}, {499, 513, 529, 543}};
constexpr int kRowY[5][10] = {{20, 35, 50, 65, 80, 95, 111, 125, 141, 155},
                              {20, 35, 49, 65, 79, 95, 111, 126, 140, 155},
                              {20, 34, 48, 64, 78, 94, 110, 125, 140, 154},
                              {21, 34, 48, 64, 78, 94, 110, 125, 141, 154},
                              {21, 35, 48, 64, 78, 94, 110, 125, 141, 155}};
constexpr int kHeadingX[5] = {50, 160, 275, 388, 498};
constexpr int kPageIds[4] = {kPageUpFar, kPageUp, kPageDown, kPageDownFar};
constexpr int kPageY[4] = {30, 62, 94, 126};

} // namespace

CDlgPresErrDispScan::CDlgPresErrDispScan(QWidget* parent, AppState& app) : LampWindow(parent, app, 628, 254, false)
{
    for (int x : kHeadingX)
        addStatic(this, 0, QStringLiteral("EL   WL  WH  EH"), x, 6, 64, 8);
    for (int n = 0; n < kScanLampRows; ++n) {
        const int column = n / 10, line = n % 10;
        labels_[size_t(n)] = addColourLabel(1046 + n, kLabelX[column], kRowY[column][line], 36, 10);
        for (int level = 0; level < 4; ++level)
            lamps_[size_t(n)][size_t(level)] =
                addLamp(1317 + 4 * n + level, kLampX[column][level], kRowY[column][line], 10, 11);
    }
    // The arrow images are drawn once, in this window's colours.
    for (int k = 0; k < 4; ++k) {
        QPushButton* b = addButton(this, kPageIds[k], QString(), 588, kPageY[k], 14, 28);
        b->setIcon(QIcon(pageArrowImage(kPageIds[k], b->palette())));
        b->setIconSize(QSize(kArrowPictureWidth, kArrowPictureHeight));
        const int id = kPageIds[k];
        connect(b, &QPushButton::clicked, this, [this, id] { page(id); });
        pages_[size_t(k)] = b;
    }
    addStopOutput(17, 198, 104, 28, 208, 14);
    QPushButton* close = addButton(this, 1, QStringLiteral("Close"), 540, 204, 50, 14, true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

QPushButton* CDlgPresErrDispScan::pageButton(int buttonId) const
{
    for (int k = 0; k < 4; ++k)
        if (kPageIds[k] == buttonId)
            return pages_[size_t(k)];
    return nullptr;
}

void CDlgPresErrDispScan::showEvent(QShowEvent* event)
{
    if (!opened_) {
        // The page opens at the own recipe's first scan mass, kept within
        // the judged masses.
        opened_ = true;
        if (CPendrixZTXDoc* doc = document())
            firstMass_ = clampScanPage(doc->Recipe.scanFirstMass);
    }
    LampWindow::showEvent(event);
}

void CDlgPresErrDispScan::page(int buttonId)
{
    CPendrixZTXDoc* doc = document();
    if (!doc)
        return;
    const int upBound = std::max(1, int(doc->Recipe.scanFirstMass));
    switch (buttonId) {
    case kPageUpFar:
    case kPageUp:
        firstMass_ = std::max(firstMass_ - (buttonId == kPageUpFar ? 50 : 1), upBound);
        break;
    case kPageDown:
    case kPageDownFar:
        firstMass_ = std::min(firstMass_ + (buttonId == kPageDownFar ? 50 : 1), kScanLastPageFirst);
        break;
    default:
        return;
    }
    firstMass_ = clampScanPage(firstMass_);
    UpdateLabels();
}

void CDlgPresErrDispScan::UpdateLabels()
{
    CPendrixZTXDoc* doc = document();
    if (!doc)
        return;
    const int first = doc->Recipe.scanFirstMass, last = doc->Recipe.scanLastMass;
    for (int n = 0; n < kScanLampRows; ++n) {
        CColorStatic* l = labels_[size_t(n)];
        l->setTextColor(app().colorTable.ch[1]);
        l->setText(scanLampLabel(firstMass_ + n, first, last));
    }
}

void CDlgPresErrDispScan::UpdateLamps()
{
    const std::optional<ScanLamps> lamps = scanLampStates(document(), firstMass_);
    if (!lamps)
        return;
    for (int n = 0; n < kScanLampRows; ++n)
        for (int level = 0; level < 4; ++level)
            setLamp(lamps_[size_t(n)][size_t(level)], (*lamps)[size_t(n)][size_t(level)]);
}

void CDlgPresErrDispScan::resetOutputs(CPendrixZTXDoc& doc, int type)
{
    doc.ResetScanAlarmOutputs(type, ClearReasonStopOutput);
}

} // namespace ztx
