// The main window's alarm windows: the alarm list (`AlarmDisplayWindow`),
// the free-space warning (`DiskErrorBox`) and the PLC link error box
// (`PlcErrorBox`), with `AlarmDisplayOn`, `AlarmDisplayPending`, command
// 32882 and the alarm log's line sink. The main frame owns one and hands it
// its messages and commands.
//
// Lines of the GUI thread go straight into the open list. Lines of the
// workers wait in this object's queue (never in a window that might be
// going) until the posted flush moves them into the list on the GUI thread;
// with no list open they are dropped, as they are in the file. A worker's
// raised line with no list open posts a request to open one and marks it
// pending; the next device line waits for it at most kPendingWaitMs, so a
// request that is never handled (the program ending, a blocked queue) holds
// no worker and its sensor lock for long.
#pragma once

#include "alarms/alarm_line_queue.h"
#include "alarms/alarm_line_sink.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>

class CLog;
class CDlgAlmDisp;
class CDiskErrorMsgDlg;
class CDlgPlcErr;
class QWidget;

namespace ztx {

struct AppState;
class AlarmSensorWindows;
class CCmdUI;

class AlarmWindows : public QObject, public AlarmLineSink
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPendingWaitMs{5000};

    // `mainWindow` owns the windows; the state outlives this object.
    AlarmWindows(QWidget* mainWindow, const AppState& app, AlarmSensorWindows* sensors = nullptr);
    ~AlarmWindows() override;

    // Becomes the log's sink; the alarm list reads the log's folder.
    void attachLog(CLog* log);
    CLog* log() const { return log_; }
    void setSensorWindows(AlarmSensorWindows* sensors) { sensors_ = sensors; }
    // How long a worker waits for an outstanding show request (tests shorten it).
    void setPendingWait(std::chrono::milliseconds wait) { pendingWait_ = wait; }

    // ---- `WM_SHOW_ALARMDISP`, command 32882 and its check mark
    void OnShowAlarmDisp();
    void OnAlarmDisplay();
    void OnUpdateAlarmDisplay(CCmdUI& ui) const;
    // ---- `WM_ALARMDISP_FLUSH`
    void OnFlushAlarmQueue();
    // ---- the free-space warning
    void ShowDiskErrorMessage(const QString& text);
    void CloseDiskErrorMessage();
    // ---- the PLC link error box: show (true) or close (false)
    void ShowPlcError(bool show);

    QPointer<CDlgAlmDisp> AlarmDisplayWindow;
    qint32 AlarmDisplayOn = 1;
    bool AlarmDisplayPending() const;
    QPointer<CDiskErrorMsgDlg> DiskErrorBox;
    QPointer<CDlgPlcErr> PlcErrorBox;

    // ---- AlarmLineSink
    void sendLine(const QByteArray& line, bool raised, bool inFile) override;
    void postLine(const QByteArray& line, bool raised, bool inFile) override;
    void waitWhileShowPending() override;
    void detachedFromLog() override;

protected:
    bool event(QEvent* event) override;

private:
    void createAlarmDisplay();
    void forgetAlarmDisplay(CDlgAlmDisp* window);

    QWidget* mainWindow_;
    const AppState& app_;
    AlarmSensorWindows* sensors_;
    CLog* log_ = nullptr;
    std::chrono::milliseconds pendingWait_ = kPendingWaitMs;

    // Shared with the workers: whether a list is open, its queue and the
    // pending request.
    AlarmLineQueue queue_;
};

} // namespace ztx
