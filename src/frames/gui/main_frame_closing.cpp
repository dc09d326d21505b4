// The main frame's timers, its closing and destruction, the profile it
// writes, the modeless windows it keeps for the whole program and its
// remaining commands.
#include "frames/gui/main_frame.h"

#include "frames/gui/history_window.h"

#include "alarms/gui/disk_error_msg_dlg.h"
#include "alarms/gui/dlg_alm_disp.h"
#include "alarms/gui/dlg_plc_err.h"
#include "frames/gui/main_frame_host.h"
#include "frames/gui/message_windows.h"
#include "measure/pendrix_doc.h"
#include "measure/run_control.h"
#include "platform/app_profile.h"
#include "platform/companion_probe.h"
#include "platform/gui/message_service.h"
#include "platform/private_profile.h"
#include "recipes/recipe_record.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_workers.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "settings/profile_keys.h"

#include <QCloseEvent>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>

Q_LOGGING_CATEGORY(lcFrameClosing, "ztx.frames.closing", QtInfoMsg)

namespace ztx {

CMainFrame::~CMainFrame()
{
    // No worker may post to a window that is gone.
    if (link_)
        link_->workers().setReceiver(nullptr);
    OnDestroy();
    // The sensor windows still in the MDI area go while the frame is whole:
    // they leave its lookup, and no activation reaches the menu swap.
    disconnect(mdi_, nullptr, this, nullptr);
    for (QMdiSubWindow* w : mdi_->subWindowList())
        delete w;
    CommandRouter& r = host_.commandRouter();
    r.setUpdateFilter({});
    r.setChainProvider([application = host_.applicationCommands()] {
        CommandChain chain;
        chain.application = application;
        return chain;
    });
}

// ---------------------------------------------------------------- timers

bool CMainFrame::companionMode() const
{
    const AppState& a = host_.appState();
    return a.RvltMode && a.PlcFlag && !a.OPC_Server_Flg;
}

void CMainFrame::OnTimer(int id)
{
    if (id == kDiskCheckTimerId) {
        host_.CheckDriveFreeSpace();
    } else if (id == kCompanionWatchTimerId) {
        // The companion has gone: the program ends with it.
        if (companionMode() && probe_ && !probe_->companionRunning()) {
            timers_.KillTimer(kCompanionWatchTimerId);
            // A box of a window waits on that window: the close comes once
            // every box is answered and then runs as the operator's does.
            whenNoBoxOpen(this, [this] { close(); });
        }
    }
}

void CMainFrame::ArmCompanionWatch(unsigned ms)
{
    timers_.SetTimer(kCompanionWatchTimerId, ms);
}

// ---------------------------------------------------------------- closing

bool CMainFrame::closeRefusedForCalibration()
{
    AppState& a = app();
    if (!a.PlcFlag && !a.CCLinkFlg)
        return false;
    for (int n = 1; n <= 32; ++n) {
        const CPendrixZTXDoc* doc = a.SensorDocument[size_t(n)];
        if (!a.SensorConnected[size_t(n)] || !doc)
            continue;
        if (doc->measureMode == MeasureCalibration && doc->RemoteMode && doc->RemoteCalibStage > 1) {
            ztx::MessageBox(QStringLiteral("Chenge [Local] mode."), MB_OK, QStringLiteral("Infomation"));
            return true;
        }
    }
    return false;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (companionMode()) {
        if (exitConfirmed_) {
            exitConfirmed_ = false;
        } else if (!probe_ || probe_->companionRunning()) {
            // Closing while the companion runs puts the window away instead.
            event->ignore();
            QMetaObject::invokeMethod(
                this, [this] { setWindowState(windowState() | Qt::WindowMinimized); }, Qt::QueuedConnection);
            return;
        }
    }
    if (closeRefusedForCalibration()) {
        event->ignore();
        return;
    }
    saveBarState();
    // The MDI closing: each sensor window goes, and its document stops its sensor.
    for (int n = 1; n <= 32; ++n)
        if (app().SensorDocument[size_t(n)] || sensorWindows_[size_t(n)])
            host_.CloseSensorWindow(n);
    mdi_->closeAllSubWindows();
    if (!mdi_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::OnDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    timers_.KillAll();
    AppState& a = app();
    const bool zoomed = isMaximized();

    // 1. The frame's own windows go first: every sensor window that is left.
    for (int n = 1; n <= 32; ++n)
        if (a.SensorDocument[size_t(n)] || sensorWindows_[size_t(n)])
            host_.CloseSensorWindow(n);

    // 2. The box stays up until the profile is written.
    auto* saving = new CDlgMainMsg(this);
    saving->SetMessage(QStringLiteral("Data Saving. Wait.."));
    saving->show();
    saving->repaint();

    // 3. The profile, in its order, with the pens and the link freed on the way.
    if (a.SettingsLoaded) {
        AppProfile& profile = AppProfile::instance();
        PrivateProfileFile file = profile.load();
        a.general.Zoomed = zoomed ? 1 : 0;
        writeKeys(file, "General", generalProfileKeys(a.general));
        writeKeys(file, "Print", printProfileKeys(a.print));
        writeKeys(file, "General", recipeListProfileKeys(a.general));
        host_.graphPens() = GraphPenSet{};
        writeKeys(file, "Color", colorProfileKeys(a.colorTable));
        // The workers are joined before the sensor locks go.
        if (link_)
            link_->workers().setReceiver(nullptr);
        host_.ShutDownSensorLink();
        writeKeys(file, "Color_forScan_TrendGraph", trendSlotColorKeys(a.trendGraphColorSlots));
        writeKeys(file, "Bold_Color_forScan_TrendGraph", trendSlotBoldKeys(a.trendGraphColorSlots));
        QString error;
        if (!profile.save(file, &error))
            reportProfileFailure(error);
    }

    // 4.
    delete saving;
}

void CMainFrame::reportProfileFailure(const QString& error)
{
    // The old file stays whole; the operator hears of it once per run.
    qCWarning(lcFrameClosing).noquote() << error;
    if (profileFailureShown_)
        return;
    profileFailureShown_ = true;
    ztx::MessageBox(error, MB_OK | MB_ICONEXCLAMATION);
}

void CMainFrame::SaveSensorSettings(int n)
{
    const AppState& a = host_.appState();
    if (!a.SettingsLoaded || n < 1 || n > 32)
        return;
    AppProfile& profile = AppProfile::instance();
    PrivateProfileFile file = profile.load();
    writeSensorSettings(file, n, a.sensorSettings[size_t(n)]);
    QString error;
    if (!profile.save(file, &error))
        reportProfileFailure(error);
}

// ---------------------------------------------------------------- commands

void CMainFrame::OnAppExit()
{
    if (companionMode()
        && ztx::MessageBox(QStringLiteral("Exit OK?"), MB_OKCANCEL, QStringLiteral("Confirm")) == IDOK)
        exitConfirmed_ = true;
    whenNoBoxOpen(this, [this] { close(); });
}

void CMainFrame::OnAlarmDisplay()
{
    alarms_.OnAlarmDisplay();
}

void CMainFrame::OnGasName()
{
    if (!frameHooks.editGasNames)
        return;
    GasNameTable copy = app().gasNames;
    if (!frameHooks.editGasNames(copy))
        return;
    app().gasNames = copy;
    host_.SaveGasNameFile();
    forEachSensorWindow([](SensorWindowHandle& w) { w.RedrawNow(); });
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        sub->update();
}

void CMainFrame::OnHeCalibLog()
{
    if (frameHooks.openHeCalibLogWindow) {
        if (activeSensor() > 0)
            frameHooks.openHeCalibLogWindow(activeSensor());
        return;
    }
    OpenHeCalibLogWindow(*mdi_, app(), activeDocument());
}

// ---------------------------------------------------------------- modeless windows

namespace {
bool shown(const QWidget* w)
{
    return w && w->isVisible();
}
} // namespace

FixedTextBox* CMainFrame::connectingBox() const
{
    return connecting_;
}

FixedTextBox* CMainFrame::mainMessageBox() const
{
    return mainMessage_;
}

void CMainFrame::ShowConnectingMessage(int n)
{
    if (shown(connecting_))
        delete connecting_;
    connecting_ = new CDlgCommOpen(this);
    connecting_->show();
    connecting_->SetMessage(n == 0 ? QStringLiteral("COM port is setting.")
                                   : QStringLiteral("Sensor %1 is connecting. ").arg(n));
    // Painted at once: the connection runs before the event loop does.
    connecting_->repaint();
}

void CMainFrame::CloseConnectingMessage()
{
    if (!shown(connecting_))
        return;
    delete connecting_;
    repaint();
}

void CMainFrame::ShowMainMessage(const QString& text)
{
    if (shown(mainMessage_))
        delete mainMessage_;
    mainMessage_ = new CDlgMainMsg(this);
    mainMessage_->show();
    mainMessage_->SetMessage(text);
    mainMessage_->repaint();
}

void CMainFrame::CloseMainMessage()
{
    if (!shown(mainMessage_))
        return;
    delete mainMessage_;
    repaint();
}

void CMainFrame::ShowDiskErrorMessage(const QString& text)
{
    alarms_.ShowDiskErrorMessage(text);
}

void CMainFrame::CloseDiskErrorMessage()
{
    alarms_.CloseDiskErrorMessage();
}

CPendrixZTXDoc* CMainFrame::SensorDocument(int n)
{
    SensorWindowHandle* window = sensorWindow(n);
    RunControl* run = window ? window->runControl() : nullptr;
    return run ? &run->document() : nullptr;
}

void CMainFrame::DestroySensorErrorReport(int n)
{
    if (SensorWindowHandle* window = sensorWindow(n))
        window->DestroySensorErrorReport();
}

void CMainFrame::OnLocalMode(int n)
{
    SensorWindowHandle* window = sensorWindow(n);
    if (RunControl* run = window ? window->runControl() : nullptr)
        run->OnLocalMode();
}

void CMainFrame::OnRemoteMode(int n)
{
    SensorWindowHandle* window = sensorWindow(n);
    if (RunControl* run = window ? window->runControl() : nullptr)
        run->OnRemoteMode();
}

QWidget* CMainFrame::diskErrorBox() const
{
    return alarms_.DiskErrorBox;
}

QWidget* CMainFrame::plcErrorBox() const
{
    return alarms_.PlcErrorBox;
}

QWidget* CMainFrame::alarmDisplay() const
{
    return alarms_.AlarmDisplayWindow;
}

int CMainFrame::MessageBox(const QString& text, const QString& caption, int kind)
{
    return ztx::MessageBox(text, unsigned(kind), caption);
}

} // namespace ztx
