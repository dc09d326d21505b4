// A plain main window that stands in for the main frame of the window layer:
// the title, the first show state, the two start-up timers, the splash and
// the few services the application calls.
#pragma once

#include "alarms/gui/alarm_windows.h"
#include "app/gui/main_frame_services.h"

#include "platform/timer_host.h"

#include <QMainWindow>
#include <QStringList>

class CPendrixZTXApp;

namespace ztx {

inline constexpr int kDiskCheckTimerId = 15;
inline constexpr unsigned kDiskCheckPeriodMs = 3600000;
inline constexpr int kCompanionWatchTimerId = 20;
inline constexpr unsigned kCompanionWatchPeriodMs = 1000;

class CMainFrameStandIn : public QMainWindow, public MainFrameServices
{
    Q_OBJECT
public:
    explicit CMainFrameStandIn(CPendrixZTXApp& app);

    // Creation as the start-up does it: shows the window ("Zoomed": maximised),
    // arms timer 15 and, in RVLT mode, timer 20, clears the exit-confirmed
    // flag and shows the splash.
    void create(bool zoomed, bool rvltMode, bool splash);

    QMainWindow* window() override { return this; }
    void ShowDiskErrorMessage(const QString& text) override;
    void CloseDiskErrorMessage() override;
    void SetChannelButtonCaptions(const ChamberNames& names) override;
    void ToggleOnlyGraph() override;
    void ShowChannelBar() override;
    AlarmWindows* alarmWindows() override { return &alarms_; }

    TimerHost& timers() { return timers_; }
    bool exitConfirmed() const { return exitConfirmed_; }
    QString diskErrorMessage() const { return diskError_; }
    QStringList channelButtonCaptions() const { return captions_; }

private:
    void OnTimer(int id);

    CPendrixZTXApp& app_;
    TimerHost timers_;
    bool exitConfirmed_ = true;
    QString diskError_;
    QStringList captions_;
    // Last of the members: its windows go before the frame's own state.
    AlarmWindows alarms_;
};

} // namespace ztx
