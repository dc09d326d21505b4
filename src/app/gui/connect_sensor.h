// The sensor connections of the running program: the sensor link, created
// where the start-up creates the sensor locks, and the connections of the
// 32 sensors, plugged into the application object's hooks so that the
// start-up, the Sensor Setting dialog and the sensor buttons connect and
// close sensors through `ConnectSensor`.
//
// The sensor windows are the window layer's (`WindowConnectionServices`);
// without a main frame a plain stand-in keeps the title, the child message
// and the boxes.
#pragma once

#include "connection/sensor_connection.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/window_connection_services.h"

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

// The connection's services of the application object: the window layer's
// own, and, for an application that has no main frame (the connection's
// tests), the stand-in windows above.
class DesktopConnectionServices : public WindowConnectionServices
{
public:
    explicit DesktopConnectionServices(CPendrixZTXApp& app);
    ~DesktopConnectionServices() override;

    bool OpenSensorWindow(CPendrixZTXDoc& doc, DocumentNeighbours& neighbours) override;
    void ActivateSensorWindow(CPendrixZTXDoc& doc) override;
    void CloseSensorWindow(CPendrixZTXDoc& doc) override;

    SensorWindowStandIn* window(int n) const;

private:
    CPendrixZTXApp& app_;
    std::array<QPointer<SensorWindowStandIn>, 33> windows_{};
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
