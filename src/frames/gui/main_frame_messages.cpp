// The worker and link messages of the main frame: the road of every measured
// value into the program. Each sensor message is checked here on the GUI
// thread and handed to the sensor's document and to its window's run
// control; the reply the worker read travels in the event and goes into the
// document's receive buffer before any check.
#include "frames/gui/main_frame.h"

#include "frames/gui/main_frame_host.h"
#include "frames/gui/message_windows.h"
#include "measure/pendrix_doc.h"
#include "measure/run_control.h"
#include "platform/clock.h"
#include "platform/gui/message_service.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_messages.h"
#include "settings/app_state.h"

#include <QLabel>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFrameMessages, "ztx.frames.messages", QtInfoMsg)

namespace ztx {

namespace {

const char* const kStopFailedText = "The communication error occurred in the SP command. Stop measurement.";
const char* const kStartFailedText = "The communication error occurred in the ST command. Stop measurement.";

// The sensor a message names, with everything the handlers reach; empty
// when any of it is missing (a window closed meanwhile, a stray number).
struct Target
{
    CPendrixZTXDoc* doc = nullptr;
    RunControl* run = nullptr;
    SensorLinkState* state = nullptr;
    explicit operator bool() const { return doc && run && state; }
};

// The document, the run control of the window and the link state of sensor
// n; a number outside 1..32 names none of them.
Target targetOf(int n, const AppState& app, const CMainFrame& frame, SensorLink* link)
{
    Target t;
    if (n < 1 || n > 32)
        return t;
    t.doc = app.SensorDocument[size_t(n)];
    SensorWindowHandle* w = frame.sensorWindow(n);
    t.run = w ? w->runControl() : nullptr;
    t.state = link ? link->state(n) : nullptr;
    // Only the window of this very document, and not while it closes: a late
    // reply for a window or document gone or going is dropped.
    if (t.doc && t.run && (&t.run->document() != t.doc || t.doc->Closing))
        t.run = nullptr;
    if (!t)
        qCDebug(lcFrameMessages) << "message for sensor" << n << "dropped: no document or window";
    return t;
}

} // namespace

bool CMainFrame::event(QEvent* event)
{
    if (SensorMessageEvent::isSensorMessage(event) || SensorMessageEvent::isLinkMessage(event)) {
        handleSensorMessage(static_cast<const SensorMessageEvent&>(*event));
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::handleSensorMessage(const SensorMessageEvent& e)
{
    switch (e.message()) {
    case WM_SENSOR_DATA: OnSensorData(e.wParam(), e.lParam(), e.reply()); break;
    case WM_SENSOR_RUN_STATE: OnSensorRunState(e.wParam(), e.lParam()); break;
    case WM_SENSOR_DEGAS_DATA: OnSensorDegasData(e.wParam(), e.lParam(), e.reply()); break;
    case WM_SENSOR_START_FAILED: OnSensorStartFailed(e.wParam()); break;
    case WM_SENSOR_GAUGE_DATA: OnSensorGaugeData(e.wParam(), e.lParam(), e.reply()); break;
    case WM_SENSOR_STATUS_DATA: OnSensorStatusData(e.wParam(), e.reply()); break;
    case WM_EDPMS_STATUS: OnEdpmsStatus(e.wParam()); break;
    case WM_PLC_LINK_ERROR: OnPlcLinkError(); break;
    case WM_PLC_LINK_OK: OnPlcLinkOk(); break;
    case WM_SHOW_ALARMDISP: OnShowAlarmDisp(); break;
    default: break;
    }
}

void CMainFrame::setSensorLink(SensorLink* link)
{
    link_ = link;
}

void CMainFrame::OnSensorData(int n, int length, const QByteArray& reply)
{
    const Target t = targetOf(n, app(), *this, link_);
    if (!t)
        return;
    if (length == 0) {
        t.state->requestPending.store(0);
        t.run->OnCommError(false);
        return;
    }
    t.doc->SetReceiveBuffer(reply, CTime::GetCurrentTime());
    switch (t.doc->CheckMeasureReply(length, 0)) {
    case -1:
        t.state->requestPending.store(0);
        t.run->OnCommError(true);
        break;
    case 0:
        t.doc->OnReceiveData();
        // The reply has been handled: the next poll may ask again.
        t.state->requestPending.store(0);
        break;
    case 1:
        t.state->requestPending.store(0);
        t.run->CheckSensorStatus();
        break;
    default: break;
    }
}

void CMainFrame::OnSensorDegasData(int n, int length, const QByteArray& reply)
{
    const Target t = targetOf(n, app(), *this, link_);
    if (!t)
        return;
    t.doc->SetReceiveBuffer(reply, CTime::GetCurrentTime());
    const int sum = length != 0 ? t.doc->CheckReplySum(length) : -1;
    if (length != 0 && sum == 0) {
        t.doc->ParseStatusReply();
        return;
    }
    if (length != 0 && sum != -1)
        return;
    t.state->requestPending.store(0);
    t.run->OnCommError(length != 0);
}

void CMainFrame::OnSensorGaugeData(int n, int length, const QByteArray& reply)
{
    const Target t = targetOf(n, app(), *this, link_);
    if (!t)
        return;
    t.doc->SetReceiveBuffer(reply, CTime::GetCurrentTime());
    const int sum = length != 0 ? t.doc->CheckReplySum(length) : -1;
    if (length != 0 && sum == 0) {
        // The gauge reply has been handled: the next request may go.
        t.state->gaugeRequestPending.store(0);
        t.doc->OnTotalPressure(t.doc->ParseGaugeVoltage());
        return;
    }
    if (length != 0 && sum != -1)
        return;
    t.state->gaugeRequestPending.store(0);
    t.run->OnCommError(length != 0);
}

void CMainFrame::OnSensorStatusData(int n, const QByteArray& reply)
{
    const Target t = targetOf(n, app(), *this, link_);
    if (!t) {
        // Nobody takes the reply: the check is over all the same.
        if (SensorLinkState* state = link_ ? link_->state(n) : nullptr)
            state->statusCheckInProgress.store(0);
        return;
    }
    t.run->OnStatusReply(reply);
}

void CMainFrame::reportLinkError(int n, const QString& text)
{
    ztx::MessageBox(text, MB_OK | MB_ICONERROR | MB_TASKMODAL, QStringLiteral("Communication error"));
    // Written only while the communication log is on; a file that cannot be
    // opened is skipped, the box has been shown.
    if (link_)
        link_->commLog().appendCommError(n, text.toLatin1());
}

void CMainFrame::OnSensorRunState(int n, int state)
{
    const Target t = targetOf(n, app(), *this, link_);
    if (!t)
        return;
    if (t.state->stopCommandFailed.exchange(0))
        reportLinkError(n, QString::fromLatin1(kStopFailedText));
    t.run->OnStartStopReply(state);
}

void CMainFrame::OnSensorStartFailed(int n)
{
    // A window closed meanwhile takes no report: checked like every other
    // sensor message.
    const Target t = targetOf(n, app(), *this, link_);
    if (!t)
        return;
    t.doc->CommErrorReported = 1;
    reportLinkError(n, QString::fromLatin1(kStartFailedText));
    t.run->ResetMeasuringState(false);
}

void CMainFrame::OnEdpmsStatus(int state)
{
    for (const auto& [id, label] : panes_) {
        if (id != ID_INDICATOR_EDPMS)
            continue;
        label->setText(state == 1   ? QStringLiteral("EDPMS CONNECTED")
                       : state == 0 ? QStringLiteral("EDPMS UNCONNECTED")
                                    : QString(17, QLatin1Char(' ')));
        label->repaint();
    }
}

void CMainFrame::OnPlcLinkError()
{
    plcLinkError = 1;
    if (frameHooks.plcLinkError)
        frameHooks.plcLinkError(true);
    ShowPlcError(true);
}

void CMainFrame::OnPlcLinkOk()
{
    plcLinkError = 0;
    if (frameHooks.plcLinkError)
        frameHooks.plcLinkError(false);
    ShowPlcError(false);
}

void CMainFrame::ShowPlcError(bool show)
{
    alarms_.ShowPlcError(show);
}

void CMainFrame::OnShowAlarmDisp()
{
    alarms_.OnShowAlarmDisp();
}

} // namespace ztx
