#include "alarms/gui/alarm_windows.h"

#include "alarms/alarm_log.h"
#include "alarms/gui/disk_error_msg_dlg.h"
#include "alarms/gui/dlg_alm_disp.h"
#include "alarms/gui/dlg_plc_err.h"
#include "platform/gui/command_table.h"
#include "sensorlink/sensor_messages.h"
#include "settings/app_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>

namespace ztx {

AlarmWindows::AlarmWindows(QWidget* mainWindow, const AppState& app, AlarmSensorWindows* sensors)
    : mainWindow_(mainWindow), app_(app), sensors_(sensors)
{
}

AlarmWindows::~AlarmWindows()
{
    if (log_)
        log_->setSink(nullptr);
    detachedFromLog();
}

void AlarmWindows::attachLog(CLog* log)
{
    if (log_ == log)
        return;
    if (log_)
        log_->setSink(nullptr);
    log_ = log;
    queue_.reopen();
    if (log_)
        log_->setSink(this);
}

void AlarmWindows::detachedFromLog()
{
    queue_.close();
}

bool AlarmWindows::AlarmDisplayPending() const
{
    return queue_.showPending();
}

bool AlarmWindows::event(QEvent* event)
{
    if (event->type() == messageEventType(WM_SHOW_ALARMDISP)) {
        OnShowAlarmDisp();
        return true;
    }
    if (event->type() == messageEventType(WM_ALARMDISP_FLUSH)) {
        OnFlushAlarmQueue();
        return true;
    }
    return QObject::event(event);
}

void AlarmWindows::createAlarmDisplay()
{
    CDlgAlmDisp::Context context;
    context.app = &app_;
    context.sensors = sensors_;
    context.alarmLogFolder = log_ ? log_->AlarmLogFolder() : QString();
    auto* window = new CDlgAlmDisp(mainWindow_, context);
    AlarmDisplayWindow = window;
    connect(window, &CDlgAlmDisp::released, this, [this, window] { forgetAlarmDisplay(window); });
    connect(window, &QObject::destroyed, this, [this, window] { forgetAlarmDisplay(window); });
    // What the files missed comes after what the window read from them.
    for (const QByteArray& line : queue_.setWindowOpen(true))
        window->AddLine(line);
    window->show();
}

void AlarmWindows::forgetAlarmDisplay(CDlgAlmDisp* window)
{
    if (AlarmDisplayWindow && AlarmDisplayWindow != window)
        return; // an older window that is only now going
    AlarmDisplayWindow = nullptr;
    queue_.setWindowOpen(false);
}

void AlarmWindows::OnShowAlarmDisp()
{
    // A request that was still waiting when a window had already been made
    // makes no second one.
    if (AlarmDisplayOn && !AlarmDisplayWindow)
        createAlarmDisplay();
    queue_.showRequestHandled();
}

void AlarmWindows::OnAlarmDisplay()
{
    if (AlarmDisplayOn) {
        AlarmDisplayOn = 0;
        if (CDlgAlmDisp* window = AlarmDisplayWindow)
            window->Release();
        return;
    }
    AlarmDisplayOn = 1;
    createAlarmDisplay();
}

void AlarmWindows::OnUpdateAlarmDisplay(CCmdUI& ui) const
{
    ui.SetCheck(AlarmDisplayOn ? 1 : 0);
}

void AlarmWindows::OnFlushAlarmQueue()
{
    for (const QByteArray& line : queue_.take()) {
        if (!AlarmDisplayWindow)
            return;
        AlarmDisplayWindow->AddLine(line);
    }
}

void AlarmWindows::sendLine(const QByteArray& line, bool raised, bool inFile)
{
    if (QThread::currentThread() != thread()) {
        postLine(line, raised, inFile);
        return;
    }
    if (AlarmDisplayWindow) {
        AlarmDisplayWindow->AddLine(line);
        return;
    }
    // The new list reads the line from the file, or is handed it.
    if (!inFile)
        queue_.post(line, false, false);
    if (raised)
        OnShowAlarmDisp();
}

void AlarmWindows::postLine(const QByteArray& line, bool raised, bool inFile)
{
    // The log's sink guard keeps this object alive while a worker posts.
    switch (queue_.post(line, raised, inFile)) {
    case AlarmLineQueue::Post::Flush:
        QCoreApplication::postEvent(this, new QEvent(messageEventType(WM_ALARMDISP_FLUSH)));
        break;
    case AlarmLineQueue::Post::ShowRequest:
        QCoreApplication::postEvent(this, new QEvent(messageEventType(WM_SHOW_ALARMDISP)));
        break;
    case AlarmLineQueue::Post::Nothing:
        break;
    }
}

void AlarmWindows::waitWhileShowPending()
{
    if (QThread::currentThread() == thread()) {
        // The GUI thread would wait for itself: it handles the request now.
        if (AlarmDisplayPending())
            OnShowAlarmDisp();
        return;
    }
    queue_.waitWhileShowPending(pendingWait_);
}

void AlarmWindows::ShowDiskErrorMessage(const QString& text)
{
    if (!DiskErrorBox || !DiskErrorBox->isVisible()) {
        // A box hidden by Esc stays as it is until the main window goes.
        DiskErrorBox = new CDiskErrorMsgDlg(mainWindow_);
        DiskErrorBox->show();
    }
    DiskErrorBox->SetMessage(text);
}

void AlarmWindows::CloseDiskErrorMessage()
{
    if (!DiskErrorBox || !DiskErrorBox->isVisible())
        return;
    delete DiskErrorBox.data();
    DiskErrorBox = nullptr;
    if (mainWindow_)
        mainWindow_->repaint();
}

void AlarmWindows::ShowPlcError(bool show)
{
    // Only with the PLC link, and never with the CC-Link interface.
    if (!app_.PlcFlag || app_.CCLinkFlg)
        return;
    if (!show) {
        delete PlcErrorBox.data();
        PlcErrorBox = nullptr;
        return;
    }
    if (PlcErrorBox) {
        if (PlcErrorBox->isVisible())
            return; // the open box keeps its text
        delete PlcErrorBox.data(); // hidden by OK: a new one replaces it
    }
    auto* box = new CDlgPlcErr();
    // The OPC variant names its own fault in place of the link's text.
    box->MessageText = app_.OPC_Server_Flg ? QStringLiteral("OPC Error")
                                           : QStringLiteral("Connection with PLC is not established.");
    box->Create(mainWindow_);
    box->show();
    PlcErrorBox = box;
}

} // namespace ztx
