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

DesktopConnectionServices::DesktopConnectionServices(CPendrixZTXApp& app) : app_(app) {}

DesktopConnectionServices::~DesktopConnectionServices()
{
    for (QPointer<CChildFrame>& f : frames_)
        delete f;
    for (QPointer<SensorWindowStandIn>& w : windows_)
        delete w;
}

ConnectionServices* DesktopConnectionServices::frame() const
{
    MainFrameServices* f = app_.mainFrame();
    return f ? f->connectionServices() : nullptr;
}

void DesktopConnectionServices::ShowConnectingMessage(int n)
{
    if (ConnectionServices* f = frame())
        f->ShowConnectingMessage(n);
}

void DesktopConnectionServices::CloseConnectingMessage()
{
    if (ConnectionServices* f = frame())
        f->CloseConnectingMessage();
}

int DesktopConnectionServices::MessageBox(const QString& text, const QString& caption, int kind)
{
    if (ConnectionServices* f = frame())
        return f->MessageBox(text, caption, kind);
    return ztx::MessageBox(text, unsigned(kind), caption);
}

void DesktopConnectionServices::LayoutOnlyGraph()
{
    if (ConnectionServices* f = frame())
        f->LayoutOnlyGraph();
}

bool DesktopConnectionServices::OpenSensorWindow(CPendrixZTXDoc& doc, DocumentNeighbours& neighbours)
{
    const int n = doc.SensorNo();
    if (n < 1 || n > kSensors)
        return false;
    // With the program's main frame the sensor window is a CChildFrame in
    // its MDI area.
    if (CMainFrame* main = app_.cMainFrame()) {
        delete frames_[size_t(n)];
        CChildFrame::Links links;
        links.link = link_;
        links.connections = connections_;
        links.recipes = &app_.recipeDialogs();
        links.plant = plant_;
        links.close = [this](int sensor) {
            if (app_.hooks.closeSensorWindow)
                app_.hooks.closeSensorWindow(sensor);
        };
        auto* frame = new CChildFrame(doc, *main, links);
        frames_[size_t(n)] = frame;
        main->mdiArea()->addSubWindow(frame);
        neighbours.window = frame;
        neighbours.view = frame->view();
        frame->show();
        frame->runControl()->StartWindowTimers();
        return true;
    }
    delete windows_[size_t(n)];
    auto* window = new SensorWindowStandIn(n, mainWindowOf(app_));
    windows_[size_t(n)] = window;
    neighbours.window = window;
    // Its pressure, scan and message alarms go to the one alarm log.
    if (CLog* log = app_.alarmLog())
        neighbours.log = log;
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
    const int n = doc.SensorNo();
    if (n >= 1 && n <= kSensors && frames_[size_t(n)]) {
        CChildFrame* frame = frames_[size_t(n)];
        frame->showNormal();
        if (CMainFrame* main = app_.cMainFrame())
            main->mdiArea()->setActiveSubWindow(frame);
        return;
    }
    if (SensorWindowStandIn* w = window(doc.SensorNo())) {
        w->showNormal();
        w->raise();
        w->activateWindow();
    }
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
    }
    delete windows_[size_t(n)];
    if (CChildFrame* frame = frames_[size_t(n)]) {
        // The document goes right after: no tick may reach its run control.
        frame->detach();
        frame->hide();
        // It may be closing itself from its own close event.
        if (CMainFrame* main = app_.cMainFrame()) {
            main->mdiArea()->removeSubWindow(frame);
            frame->setParent(main);
        }
        frame->deleteLater();
        frames_[size_t(n)] = nullptr;
    }
}

DocumentNeighbours DesktopConnectionServices::PlantNeighbours(int n)
{
    DocumentNeighbours nb = plant_ ? plant_->PlantNeighbours(n) : DocumentNeighbours{};
    // The document reaches the main window from its first step on (the
    // recipe it is given saves the sensor's settings through it).
    nb.mainFrame = &app_.documentMainFrame();
    return nb;
}

void DesktopConnectionServices::SetYScaleButtons(CPendrixZTXDoc& doc)
{
    if (CChildFrame* frame = sensorFrame(doc.SensorNo()))
        frame->SetYScaleButtons(doc.logScale[0]);
}

void DesktopConnectionServices::StartPlcInitThread()
{
    if (plant_)
        plant_->StartPlcInitThread();
}

int DesktopConnectionServices::OpenHostPort(int port, int baudRate, int mode)
{
    return plant_ ? plant_->OpenHostPort(port, baudRate, mode) : 0;
}

void DesktopConnectionServices::HostSetSensorUnit(int n, int code)
{
    if (plant_)
        plant_->HostSetSensorUnit(n, code);
}

void DesktopConnectionServices::HostSetSensorMasses(int n, const std::array<int, 20>& masses)
{
    if (plant_)
        plant_->HostSetSensorMasses(n, masses);
}

void DesktopConnectionServices::SetAnalogOut2(bool zeroChannels, bool do0Active, bool do1Active, int statusLevel)
{
    if (plant_)
        plant_->SetAnalogOut2(zeroChannels, do0Active, do1Active, statusLevel);
}

bool DesktopConnectionServices::CheckAnalogOutputStart(CPendrixZTXDoc& doc)
{
    return plant_ ? plant_->CheckAnalogOutputStart(doc) : true;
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
