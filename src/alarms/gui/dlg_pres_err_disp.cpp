#include "alarms/gui/dlg_pres_err_disp.h"

#include "alarms/gui/arrow_images.h"
#include "alarms/gui/color_static.h"
#include "alarms/gui/dialog_template.h"
#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/dialog_units.h"
#include "settings/app_state.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace ztx {

namespace {

// Template 207: the rows of Ch1..Ch10 and of Ch11..Ch20 do not lie on one grid.
constexpr int kRowY[2][10] = {{20, 35, 50, 65, 80, 95, 111, 125, 141, 155},
                              {20, 35, 49, 65, 79, 95, 111, 126, 140, 155}};
constexpr int kLampX[2][4] = {{50, 65, 80, 95}, {161, 176, 191, 206}};
constexpr int kLabelX[2] = {8, 119};
constexpr int kRatioLampX[2][4] = {{50, 66, 80, 96}, {162, 176, 192, 206}};
constexpr int kRatioLabelX[2] = {8, 120};
constexpr int kRatioY = 176;
constexpr int kHeadingY = 16;

} // namespace

CDlgPresErrDisp::CDlgPresErrDisp(QWidget* parent, AppState& app) : LampWindow(parent, app, 230, 243, false)
{
    for (int c = 1; c <= kTrendChannels; ++c) {
        const int column = (c - 1) / 10, line = (c - 1) % 10;
        labels_[size_t(c)] = addColourLabel(1045 + c, kLabelX[column], kRowY[column][line], 36, 10);
        for (int level = 0; level < 4; ++level)
            lamps_[size_t(c)][size_t(level)] =
                addLamp(1317 + 4 * (c - 1) + level, kLampX[column][level], kRowY[column][line], 10, 11);
    }
    for (int r = 0; r < 2; ++r) {
        QLabel* l = addStatic(this, 1605 + r, r == 0 ? QStringLiteral("Ratio1") : QStringLiteral("Ratio2"),
                              kRatioLabelX[r], kRatioY, 36, 10);
        sinkRowLabel(l);
        for (int level = 0; level < 4; ++level)
            lamps_[size_t(kRatio1Entry + r)][size_t(level)] =
                addLamp(1397 + 4 * r + level, kRatioLampX[r][level], kRatioY, 10, 11);
    }
    addStopOutput(17, 198, 104, 28, 208, 14);
    QPushButton* close = addButton(this, 1, QStringLiteral("Close"), 160, 208, 50, 14, true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    headings_ = trendLampHeadings(false);
}

void CDlgPresErrDisp::UpdateLabels()
{
    if (!updateChannelLabels(labels_, Ch20LabelOff != 0))
        return;
    const bool staged = document()->StagedAlarmMode();
    if (staged != staged_ || headings_.empty()) {
        staged_ = staged;
        headings_ = trendLampHeadings(staged_);
        update();
    }
}

void CDlgPresErrDisp::UpdateLamps()
{
    const std::optional<TrendLamps> lamps = trendLampStates(document());
    if (!lamps)
        return;
    for (int row = 1; row <= kRatio2Entry; ++row)
        for (int level = 0; level < 4; ++level)
            setLamp(lamps_[size_t(row)][size_t(level)], lamps->rows[size_t(row)][size_t(level)]);
}

void CDlgPresErrDisp::paintEvent(QPaintEvent* event)
{
    LampWindow::paintEvent(event);
    // Only the headings are painted, from the state the last refresh left.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::Active, QPalette::ButtonText));
    for (const LampHeading& h : headings_) {
        painter.drawText(QRect(h.x, kHeadingY, 40, 16), Qt::AlignLeft | Qt::AlignTop, h.text);
        if (h.arrow != LampHeading::None)
            drawHeadingArrow(painter, h.arrowX, h.arrow == LampHeading::Up);
    }
}

} // namespace ztx
