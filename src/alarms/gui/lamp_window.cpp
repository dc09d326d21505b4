#include "alarms/gui/lamp_window.h"

#include "alarms/gui/color_static.h"
#include "alarms/gui/dialog_template.h"
#include "alarms/gui/lamp_pixmaps.h"
#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/dialog_units.h"
#include "settings/app_state.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace ztx {

LampWindow::LampWindow(QWidget* parent, AppState& app, int width, int height, bool closeBox)
    : QDialog(parent, closeBox ? Qt::Dialog : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), app_(app)
{
    setTemplate(this, width, height, QStringLiteral("Error & Warning Output"), dialogFont());
    setModal(false);
    timers_.setHandler([this](int id) {
        if (id == kLampTimer) {
            UpdateLabels();
            UpdateLamps();
        }
    });
}

CPendrixZTXDoc* LampWindow::document() const
{
    if (SensorNo < 1 || SensorNo > 32)
        return nullptr;
    return app_.SensorDocument[size_t(SensorNo)];
}

void LampWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdateLabels();
    UpdateLamps();
    timers_.SetTimer(kLampTimer, kLampPeriodMs);
}

void LampWindow::done(int result)
{
    // Close and Esc: the timer stops and the window hides; it is never shown
    // again, the next command builds a new one.
    timers_.KillTimer(kLampTimer);
    QDialog::done(result);
}

QLabel* LampWindow::addLamp(int id, int x, int y, int width, int height)
{
    auto* lamp = new QLabel(this);
    lamp->setObjectName(QStringLiteral("id_%1").arg(id));
    // A bordered, sunken picture: the image sits at its own size inside.
    lamp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lamp->setLineWidth(3);
    lamp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lamp->move(dluX(x), dluY(y));
    lamp->resize(std::max(dluX(width), kLampImageSize + 6), std::max(dluY(height), kLampImageSize + 6));
    setLamp(lamp, LampImage::Inactive);
    return lamp;
}

void LampWindow::setLamp(QLabel* lamp, LampImage image)
{
    lamp->setPixmap(lampPixmap(image));
}

CColorStatic* LampWindow::addColourLabel(int id, int x, int y, int width, int height)
{
    auto* label = new CColorStatic(this);
    label->setObjectName(QStringLiteral("id_%1").arg(id));
    label->setGeometry(dluRect(x, y, width, height));
    sinkRowLabel(label);
    return label;
}

void LampWindow::sinkRowLabel(QLabel* label)
{
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool LampWindow::updateChannelLabels(const std::array<CColorStatic*, 21>& labels, bool ch20Off)
{
    CPendrixZTXDoc* doc = document();
    if (!doc)
        return false;
    const RecipeRecord& r = doc->Recipe;
    for (int c = 1; c <= kTrendChannels; ++c) {
        CColorStatic* l = labels[size_t(c)];
        l->setTextColor(app_.colorTable.ch[size_t(c)]);
        l->setText(channelLampLabel(c, r.channelMass[c - 1]));
        l->setEnabled(r.channelOn[c - 1] != 0 && !(c == kTrendChannels && ch20Off));
    }
    return true;
}

void LampWindow::addStopOutput(int x, int y, int width, int height, int buttonsY, int buttonHeight)
{
    auto* group = new QGroupBox(QStringLiteral("Stop Output"), this);
    group->setGeometry(dluRect(x, y, width, height));
    group->lower();
    QPushButton* error = addButton(this, kStopErrorButton, QStringLiteral("Error"), x + 10, buttonsY, 36, buttonHeight);
    QPushButton* warning =
        addButton(this, kStopWarningButton, QStringLiteral("Warning"), x + 58, buttonsY, 36, buttonHeight);
    connect(error, &QPushButton::clicked, this, [this] { stopOutput(1); });
    connect(warning, &QPushButton::clicked, this, [this] { stopOutput(2); });
}

void LampWindow::stopOutput(int type)
{
    CPendrixZTXDoc* doc = document();
    if (!doc)
        return;
    if (type == 1)
        doc->ErrorOutputStopped = 1;
    else
        doc->WarningOutputStopped = 1;
    resetOutputs(*doc, type);
    UpdateLamps();
}

void LampWindow::resetOutputs(CPendrixZTXDoc& doc, int type)
{
    doc.ResetTrendAlarmOutputs(type, ClearReasonStopOutput);
}

} // namespace ztx
