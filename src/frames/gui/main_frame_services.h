// What the application asks of its main window (CMainFrame implements it;
// tests may give the application another).
#pragma once

#include "settings/chamber_names.h"

#include <QString>

class QMainWindow;

namespace ztx {

class AlarmWindows;
class SensorLink;
class MainFrame;
class ConnectionServices;

class MainFrameServices
{
public:
    virtual ~MainFrameServices() = default;

    virtual QMainWindow* window() = 0;
    // The free-space warning box of `CheckDriveFreeSpace`.
    virtual void ShowDiskErrorMessage(const QString& text) = 0;
    virtual void CloseDiskErrorMessage() = 0;
    // The captions of the channel-bar buttons 2549..2580.
    virtual void SetChannelButtonCaptions(const ChamberNames& names) = 0;
    // Command 32960.
    virtual void ToggleOnlyGraph() = 0;
    // Command 32954: the channel bar replaces the connection tool bar.
    virtual void ShowChannelBar() = 0;
    // The link whose workers report to this window (their receiver), its
    // per-sensor state and communication logs.
    virtual void setSensorLink(SensorLink* /*link*/) {}
    // The main window as a document reaches it; none when the window has no
    // such services.
    virtual MainFrame* documentServices() { return nullptr; }
    // The main-window half of the connection's services (connecting box,
    // boxes for a sensor without a window, the graph-only layout).
    virtual ConnectionServices* connectionServices() { return nullptr; }
    // The main window's alarm windows: the alarm list, the free-space and
    // PLC boxes and the alarm log's line sink.
    virtual AlarmWindows* alarmWindows() { return nullptr; }
};

} // namespace ztx
