// The connection's services in the program: the main window's half (the
// connecting box, boxes for a sensor without a window, the graph-only
// layout) through `CMainFrame`, the sensor windows (`CChildFrame` in the
// main frame's MDI area) made, activated and closed here, and the plant
// members forwarded to the plant links.
#pragma once

#include "connection/sensor_connection.h"
#include "frames/gui/child_frame.h"

#include <QPointer>

#include <array>
#include <functional>

namespace ztx {

class CMainFrame;
class PlantLinks;
class RecipeDialogHost;
class SensorLink;

class WindowConnectionServices : public ConnectionServices
{
public:
    // The main frame is asked for each time: it is made by the start-up,
    // after the services are installed, and may go first.
    explicit WindowConnectionServices(std::function<CMainFrame*()> mainFrame);
    ~WindowConnectionServices() override;
    WindowConnectionServices(const WindowConnectionServices&) = delete;
    WindowConnectionServices& operator=(const WindowConnectionServices&) = delete;

    // What the windows reach: the link and the connections, the recipe
    // dialogs, the plant links, the document's main-window neighbour and
    // the closing of a sensor's connection.
    void setLink(SensorLink* link, SensorConnections* connections)
    {
        link_ = link;
        connections_ = connections;
    }
    void setRecipes(RecipeDialogHost* recipes) { recipes_ = recipes; }
    void setPlant(PlantLinks* plant) { plant_ = plant; }
    // Asked at each new document: the main window may come after the services.
    void setDocumentMainFrame(std::function<MainFrame*()> mainFrame) { documentMainFrame_ = std::move(mainFrame); }
    void setClose(std::function<void(int sensor)> close) { close_ = std::move(close); }

    // ---- the main frame's half
    void ShowConnectingMessage(int n) override;
    void CloseConnectingMessage() override;
    int MessageBox(const QString& text, const QString& caption, int kind) override;
    void LayoutOnlyGraph() override;
    // ---- the windows
    bool OpenSensorWindow(CPendrixZTXDoc& doc, DocumentNeighbours& neighbours) override;
    void ActivateSensorWindow(CPendrixZTXDoc& doc) override;
    void CloseSensorWindow(CPendrixZTXDoc& doc) override;
    void SetYScaleButtons(CPendrixZTXDoc& doc) override;
    // ---- the plant links
    DocumentNeighbours PlantNeighbours(int n) override;
    void StartPlcInitThread() override;
    int OpenHostPort(int port, int baudRate, int mode) override;
    void HostSetSensorUnit(int n, int code) override;
    void HostSetSensorMasses(int n, const std::array<int, 20>& masses) override;
    void SetAnalogOut2(bool zeroChannels, bool do0Active, bool do1Active, int statusLevel) override;
    bool CheckAnalogOutputStart(CPendrixZTXDoc& doc) override;

    CChildFrame* sensorFrame(int n) const { return n >= 1 && n <= 32 ? frames_[size_t(n)].data() : nullptr; }
    CMainFrame* mainFrame() const { return mainFrame_ ? mainFrame_() : nullptr; }
    // The links a window of this program gets (also the data-file windows).
    CChildFrame::Links windowLinks() const;

private:
    std::function<CMainFrame*()> mainFrame_;
    SensorLink* link_ = nullptr;
    SensorConnections* connections_ = nullptr;
    RecipeDialogHost* recipes_ = nullptr;
    PlantLinks* plant_ = nullptr;
    std::function<MainFrame*()> documentMainFrame_;
    std::function<void(int)> close_;
    // The main window owns them too and may go first.
    std::array<QPointer<CChildFrame>, 33> frames_{};
};

} // namespace ztx
