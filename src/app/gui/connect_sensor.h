// The sensor connections of the running program: the sensor link, created
// where the start-up creates the sensor locks, and the connections of the
// 32 sensors, plugged into the application object's hooks so that the
// start-up, the Sensor Setting dialog and the sensor buttons connect and
// close sensors through `ConnectSensor`.
//
// The sensor window here is a plain stand-in that keeps the title, the child
// message and the boxes; the connecting box and the boxes of a sensor
// without a window are the main frame's.
#pragma once

#include "connection/sensor_connection.h"
#include "frames/gui/child_frame.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>

class CPendrixZTXApp;
class QLabel;

namespace ztx {

class PlantLinks;
class SensorLink;

// The stand-in of a sensor window (`CChildFrame`): its title, its child
// message and its boxes.
class SensorWindowStandIn : public QWidget, public SensorWindow
{
public:
    SensorWindowStandIn(int sensor, QWidget* parent);

    void ShowChildMessage(const QString& text) override;
    void CloseChildMessage() override;
    int MessageBox(const QString& text, const QString& caption, int kind) override;
    void SetTitle(const QString& title) override;

    int sensor() const { return sensor_; }
    QString childMessage() const;

private:
    int sensor_;
    QLabel* message_;
};

// The connection's services on the desktop: the main frame's half (the
// connecting box, boxes for a sensor without a window, the graph-only
// layout) and the stand-in windows over the main window.
class DesktopConnectionServices : public ConnectionServices
{
public:
    explicit DesktopConnectionServices(CPendrixZTXApp& app);
    ~DesktopConnectionServices() override;

    void ShowConnectingMessage(int n) override;
    void CloseConnectingMessage() override;
    int MessageBox(const QString& text, const QString& caption, int kind) override;
    void LayoutOnlyGraph() override;
    DocumentNeighbours PlantNeighbours(int n) override;
    bool OpenSensorWindow(CPendrixZTXDoc& doc, DocumentNeighbours& neighbours) override;
    void ActivateSensorWindow(CPendrixZTXDoc& doc) override;
    void CloseSensorWindow(CPendrixZTXDoc& doc) override;
    void SetYScaleButtons(CPendrixZTXDoc& doc) override;
    // The plant links' neighbours and their PLC start, once they are there.
    void StartPlcInitThread() override;
    int OpenHostPort(int port, int baudRate, int mode) override;
    void HostSetSensorUnit(int n, int code) override;
    void HostSetSensorMasses(int n, const std::array<int, 20>& masses) override;
    void SetAnalogOut2(bool zeroChannels, bool do0Active, bool do1Active, int statusLevel) override;
    bool CheckAnalogOutputStart(CPendrixZTXDoc& doc) override;
    void setPlant(PlantLinks* plant) { plant_ = plant; }

    SensorWindowStandIn* window(int n) const;

private:
    // The main frame's half; none before the start-up made the frame.
    ConnectionServices* frame() const;

    CPendrixZTXApp& app_;
    PlantLinks* plant_ = nullptr;
    // The main window owns them too and may go first.
    std::array<QPointer<SensorWindowStandIn>, 33> windows_{};
    std::array<QPointer<CChildFrame>, 33> frames_{};
    SensorLink* link_ = nullptr;
    SensorConnections* connections_ = nullptr;

public:
    // What the sensor windows reach of the link and the connections.
    void setLink(SensorLink* link, SensorConnections* connections)
    {
        link_ = link;
        connections_ = connections;
    }
    CChildFrame* sensorFrame(int n) const { return n >= 1 && n <= 32 ? frames_[size_t(n)].data() : nullptr; }
};

class SensorConnectionHost
{
public:
    // Installs the hooks "initSensorLocks", "connectSensor" and
    // "closeSensorWindow" of the application.
    explicit SensorConnectionHost(CPendrixZTXApp& app);
    // Closes every connection, then the link (joining its workers).
    ~SensorConnectionHost();
    SensorConnectionHost(const SensorConnectionHost&) = delete;
    SensorConnectionHost& operator=(const SensorConnectionHost&) = delete;

    // Creates the link from the program settings (the "initSensorLocks"
    // step of the start-up); a second call does nothing.
    void createLink();
    SensorLink* link() const { return link_.get(); }
    SensorConnections* connections() const { return connections_.get(); }
    DesktopConnectionServices& desktopServices() { return desktop_; }
    // The window layer's own services replace the stand-ins; they must
    // outlive the host. Only before the first connection.
    void setServices(ConnectionServices& services);

    int ConnectSensor(int n);
    void CloseSensorWindow(int n);
    // Every sensor disconnected, the workers joined and the channels closed
    // (the main frame's destruction step that frees the sensor locks).
    void shutDown();

private:
    CPendrixZTXApp& app_;
    DesktopConnectionServices desktop_;
    ConnectionServices* services_;
    std::unique_ptr<SensorLink> link_;
    std::unique_ptr<SensorConnections> connections_;
};

} // namespace ztx
