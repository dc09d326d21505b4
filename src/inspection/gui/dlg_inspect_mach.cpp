#include "inspection/gui/dlg_inspect_mach.h"

#include "measure/pendrix_doc.h"
#include "platform/gui/dialog_controls.h"

#include <QLabel>
#include <QPushButton>

namespace ztx {

namespace {

const char* const kSettingCommands[CDlgInspectMach::kSettings] = {"RF2000", "RF4000", "RF8000",
                                                                  "RF1500", "RF3000", "RF6000"};

const QColor kOnColour(0, 255, 255);

} // namespace

QPointer<CDlgInspectMach>& lastInspectMachWindow()
{
    static QPointer<CDlgInspectMach> window;
    return window;
}

const char* CDlgInspectMach::settingCommand(int k)
{
    return k >= 0 && k < kSettings ? kSettingCommands[k] : "";
}

CDlgInspectMach::CDlgInspectMach(CPendrixZTXDoc& doc, QWidget* parent) : InspectModelessWindow(parent), doc_(doc)
{
    setObjectName(controlName(IDD));
    for (int k = 0; k < kSettings; ++k) {
        const int y = 7 + 18 * k;
        const QString name = QString::fromLatin1(kSettingCommands[k]);
        auto* button = placeControl(new QPushButton(name), this, controlName(IDC_FIRST_SETTING + k), 10, y, 60, 14);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, k] { OnSetting(k); });
        buttons_[size_t(k)] = button;
        auto* indicator = placeControl(new QLabel(name), this, controlName(IDC_FIRST_INDICATOR + k), 80, y, 60, 14);
        indicator->setAlignment(Qt::AlignCenter);
        indicator->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        indicator->setAutoFillBackground(true);
        indicators_[size_t(k)] = indicator;
    }
    close_ = placeControl(new QPushButton(QStringLiteral("Close")), this, controlName(IDC_CLOSE), 50, 7 + 18 * kSettings + 4,
                          50, 14);
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &CDlgInspectMach::OnCancel);
    setFixedSize(dluRect(0, 0, 150, 7 + 18 * kSettings + 25).size());
}

void CDlgInspectMach::OnInitDialog()
{
    setWindowTitle(QStringLiteral("設定画面 : Sensor %1").arg(m_sensorNo));
    m_on.fill(0);
    paintIndicators();
}

bool CDlgInspectMach::anyOn() const
{
    for (int on : m_on)
        if (on)
            return true;
    return false;
}

void CDlgInspectMach::OnSetting(int k)
{
    if (k < 0 || k >= kSettings || busy_ || closed())
        return;
    const bool on = m_on[size_t(k)] == 0;
    for (int i = 0; i < kSettings; ++i)
        buttons_[size_t(i)]->setEnabled(!on || i == k);
    close_->setEnabled(!on);
    m_on[size_t(k)] = on ? 1 : 0;
    // The two commands of a toggle belong together: no other button, and no
    // close, gets through until both have gone. Their results are not
    // examined; a refused one has been reported by the link.
    const QPointer<CDlgInspectMach> alive(this);
    busy_ = true;
    const QByteArray first = on ? QByteArrayLiteral("R1") : QByteArrayLiteral("RF0");
    const QByteArray second = on ? QByteArray(kSettingCommands[k]) : QByteArrayLiteral("R0");
    SensorCommands* commands = doc_.neighbours().commands;
    if (commands)
        commands->SendCommand(first, QString::fromLatin1(first));
    if (!alive || !pause(kToggleWaitMs))
        return;
    commands = doc_.neighbours().commands;
    if (commands)
        commands->SendCommand(second, QString::fromLatin1(second));
    if (!alive)
        return;
    busy_ = false;
    paintIndicators();
}

void CDlgInspectMach::paintIndicators()
{
    const QColor off = palette().color(QPalette::Window);
    for (int k = 0; k < kSettings; ++k) {
        QPalette p = indicators_[size_t(k)]->palette();
        p.setColor(QPalette::Window, m_on[size_t(k)] ? kOnColour : off);
        indicators_[size_t(k)]->setPalette(p);
    }
    update();
}

void CDlgInspectMach::OnCancel()
{
    // The RF unit is never left on by a window that has gone.
    if (busy_ || closed() || anyOn())
        return;
    finishClose();
}

} // namespace ztx
