#include "app/gui/connect_sensor.h"

#include "alarms/alarm_log.h"
#include "app/gui/pendrix_ztx_app.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "interfaces/gui/plant_links.h"
#include "measure/pendrix_doc.h"
#include "measure/run_control.h"
#include "platform/gui/message_service.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_workers.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QVBoxLayout>

namespace ztx {

namespace {
QWidget* mainWindowOf(CPendrixZTXApp& app)
{
    return app.mainWindow();
}
} // namespace

// --- sensor window stand-in -------------------------------------------------------

SensorWindowStandIn::SensorWindowStandIn(int sensor, QWidget* parent)
    : QWidget(parent, Qt::Window), sensor_(sensor), message_(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    message_->hide();
}

void SensorWindowStandIn::ShowChildMessage(const QString& text)
{
    message_->setText(text);
    message_->show();
}

void SensorWindowStandIn::CloseChildMessage()
{
    message_->clear();
    message_->hide();
}

int SensorWindowStandIn::MessageBox(const QString& text, const QString& caption, int kind)
{
    return ztx::MessageBox(text, unsigned(kind), caption);
}

void SensorWindowStandIn::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

QString SensorWindowStandIn::childMessage() const
{
    return message_->isVisible() ? message_->text() : QString();
}

// --- desktop services ---------------------------------------------------------------

DesktopConnectionServices::DesktopConnectionServices(CPendrixZTXApp& app)
    : WindowConnectionServices([&app] { return app.cMainFrame(); }), app_(app)
{
    setRecipes(&app_.recipeDialogs());
    setDocumentMainFrame([this] { return &app_.documentMainFrame(); });
    setClose([this](int sensor) {
        if (app_.hooks.closeSensorWindow)
            app_.hooks.closeSensorWindow(sensor);
    });
}

DesktopConnectionServices::~DesktopConnectionServices()
{
    for (QPointer<SensorWindowStandIn>& w : windows_)
        delete w;
}

bool DesktopConnectionServices::OpenSensorWindow(CPendrixZTXDoc& doc, DocumentNeighbours& neighbours)
{
    const int n = doc.SensorNo();
    if (n < 1 || n > kSensors)
        return false;
    // Its pressure, scan and message alarms go to the one alarm log, whichever
    // window it gets.
    if (CLog* log = app_.alarmLog())
        neighbours.log = log;
    if (mainFrame())
        return WindowConnectionServices::OpenSensorWindow(doc, neighbours);
    delete windows_[size_t(n)];
    auto* window = new SensorWindowStandIn(n, mainWindowOf(app_));
    windows_[size_t(n)] = window;
    neighbours.window = window;
    // A window that goes with the main window leaves its document without one.
    QObject::connect(window, &QObject::destroyed, [this, n, window] {
        CPendrixZTXDoc* d = app_.SensorDocument[size_t(n)];
        if (d && d->neighbours().window == static_cast<SensorWindow*>(window)) {
            DocumentNeighbours nb = d->neighbours();
            nb.window = nullptr;
            d->setNeighbours(nb);
        }
    });
    window->show();
    return true;
}

void DesktopConnectionServices::ActivateSensorWindow(CPendrixZTXDoc& doc)
{
    if (SensorWindowStandIn* w = window(doc.SensorNo())) {
        w->showNormal();
        w->raise();
        w->activateWindow();
        return;
    }
    WindowConnectionServices::ActivateSensorWindow(doc);
}

void DesktopConnectionServices::CloseSensorWindow(CPendrixZTXDoc& doc)
{
    const int n = doc.SensorNo();
    if (n < 1 || n > kSensors)
        return;
    // The stand-in's going is a row of the analog boards' event table (a
    // CChildFrame's own destruction gives it).
    if (windows_[size_t(n)]) {
        if (AnalogBoards* boards = doc.neighbours().boards)
            boards->Version2Event(AnalogOutEvent::WindowDestroyed, &doc);
        delete windows_[size_t(n)];
    }
    WindowConnectionServices::CloseSensorWindow(doc);
}

SensorWindowStandIn* DesktopConnectionServices::window(int n) const
{
    return n >= 1 && n <= kSensors ? windows_[size_t(n)] : nullptr;
}

// --- host -------------------------------------------------------------------------

SensorConnectionHost::SensorConnectionHost(CPendrixZTXApp& app) : app_(app), desktop_(app), services_(&desktop_)
{
    app_.hooks.initSensorLocks = [this] { createLink(); };
    app_.hooks.connectSensor = [this](int n) { ConnectSensor(n); };
    app_.hooks.closeSensorWindow = [this](int n) { CloseSensorWindow(n); };
    app_.hooks.shutDownSensorLink = [this] { shutDown(); };
}

SensorConnectionHost::~SensorConnectionHost()
{
    shutDown();
    connections_.reset();
    link_.reset();
    app_.hooks.initSensorLocks = nullptr;
    app_.hooks.connectSensor = nullptr;
    app_.hooks.closeSensorWindow = nullptr;
    app_.hooks.shutDownSensorLink = nullptr;
}

void SensorConnectionHost::shutDown()
{
    if (connections_) {
        for (int n = 1; n <= kSensors; ++n)
            connections_->DisconnectSensor(n);
    }
    if (link_) {
        link_->workers().setReceiver(nullptr);
        link_->shutdown();
    }
}

void SensorConnectionHost::createLink()
{
    if (link_)
        return;
    link_ = std::make_unique<SensorLink>(linkSettingsFrom(app_));
    connections_ = std::make_unique<SensorConnections>(app_, *link_, *services_);
    desktop_.setLink(link_.get(), connections_.get());
}

void SensorConnectionHost::setServices(ConnectionServices& services)
{
    services_ = &services;
    if (link_)
        connections_ = std::make_unique<SensorConnections>(app_, *link_, *services_);
    if (link_)
        desktop_.setLink(link_.get(), connections_.get());
}

int SensorConnectionHost::ConnectSensor(int n)
{
    createLink();
    // The workers report to the main frame, which exists from the start-up on.
    if (MainFrameServices* frame = app_.mainFrame())
        frame->setSensorLink(link_.get());
    link_->workers().setReceiver(app_.mainWindow());
    return connections_->ConnectSensor(n);
}

void SensorConnectionHost::CloseSensorWindow(int n)
{
    if (connections_)
        connections_->DisconnectSensor(n);
}

} // namespace ztx
