// The private window messages by which the sensor workers report to the main
// frame. They keep the numbers of the window-message table (WM_USER + 0x1000
// onwards) so that logs and traces read the same on every platform; on Qt they
// are posted QEvents carrying wParam (the sensor number), lParam (the reply
// length, or the run state) and a copy of the reply bytes, so the GUI thread
// never reads a buffer a worker may still be writing.
#pragma once

#include <QByteArray>
#include <QEvent>

namespace ztx {

constexpr int WM_USER = 0x0400;

} // namespace ztx

constexpr int WM_SENSOR_DATA = ztx::WM_USER + 0x1000;
constexpr int WM_SENSOR_RUN_STATE = ztx::WM_USER + 0x1001;
constexpr int WM_SENSOR_DEGAS_DATA = ztx::WM_USER + 0x1002;
constexpr int WM_SENSOR_START_FAILED = ztx::WM_USER + 0x1003;
constexpr int WM_SENSOR_GAUGE_DATA = ztx::WM_USER + 0x1004;
// The status check's "ES" reply (n, length or 0), read by a worker so a
// silent sensor never holds the GUI thread.
constexpr int WM_SENSOR_STATUS_DATA = ztx::WM_USER + 0x100C;
// The plant links' messages to the main frame: the EDPMS client's state
// (wParam 1 connected, 0 not, other blank), the PLC link's error and
// recovery from an outside sender, and the alarm log's request to show the
// alarm window. They travel as the same posted event with lParam 0.
constexpr int WM_EDPMS_STATUS = ztx::WM_USER + 0x1005;
constexpr int WM_PLC_LINK_ERROR = ztx::WM_USER + 0x1006;
constexpr int WM_PLC_LINK_OK = ztx::WM_USER + 0x1007;
constexpr int WM_SHOW_ALARMDISP = ztx::WM_USER + 0x1009;

// The alarm list window's messages. ADDLINE is a direct call on the GUI
// thread; FLUSH is posted for the workers' device lines; RELOAD is accepted
// although nothing sends it.
constexpr int WM_ALARMDISP_ADDLINE = ztx::WM_USER + 0x1008;
constexpr int WM_ALARMDISP_RELOAD = ztx::WM_USER + 0x100A;
constexpr int WM_ALARMDISP_FLUSH = ztx::WM_USER + 0x100B;

namespace ztx {

// The event type of a window message number.
constexpr QEvent::Type messageEventType(int message)
{
    return static_cast<QEvent::Type>(message);
}

// One posted sensor message. wParam is always a sensor number 1 to 32.
class SensorMessageEvent : public QEvent
{
public:
    SensorMessageEvent(int message, int wParam, int lParam, QByteArray reply = {})
        : QEvent(messageEventType(message)),
          message_(message),
          wParam_(wParam),
          lParam_(lParam),
          reply_(std::move(reply))
    {}

    int message() const { return message_; }
    int wParam() const { return wParam_; }
    int lParam() const { return lParam_; }
    int sensor() const { return wParam_; }
    // The reply as received, from its "#"; empty when the exchange failed.
    const QByteArray& reply() const { return reply_; }

    // True for the five messages the sensor workers post.
    static bool isSensorMessage(const QEvent* event);
    // True for the four link messages.
    static bool isLinkMessage(const QEvent* event);

private:
    int message_;
    int wParam_;
    int lParam_;
    QByteArray reply_;
};

} // namespace ztx
