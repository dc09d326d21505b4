// What the main frame asks of the application object: the global state, the
// command router, the graph pens and the few operations of the application
// that the frame's commands and timers start. The application implements it;
// the end-to-end harness uses the application object without its start-up.
#pragma once

class QString;
class QWidget;

namespace ztx {

struct AppState;
struct GraphPenSet;
class CommandRouter;
class CommandTarget;

class MainFrameHost
{
public:
    virtual ~MainFrameHost() = default;

    virtual AppState& appState() = 0;
    virtual CommandRouter& commandRouter() = 0;
    // The application's own commands, last in the chain.
    virtual CommandTarget* applicationCommands() = 0;
    virtual GraphPenSet& graphPens() = 0;

    // Timer 15.
    virtual void CheckDriveFreeSpace() {}
    // After the gas-name dialog's OK.
    virtual bool SaveGasNameFile() { return true; }
    // Closes sensor n's window: its document stops the sensor and goes.
    virtual void CloseSensorWindow(int /*n*/) {}
    // The sensor link's workers are joined and its locks go (the destruction
    // step that frees the sensor locks).
    virtual void ShutDownSensorLink() {}
    // An entry of the recent-file list chosen: the data file opened in a
    // window of its own; false when it could not be opened.
    virtual bool OpenRecentFile(const QString& /*path*/) { return false; }
};

} // namespace ztx
