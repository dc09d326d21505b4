#include "app/gui/plant_links_host.h"

#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "frames/command_ids.h"
#include "frames/gui/main_frame.h"
#include "sensorlink/sensor_link.h"
#include "interfaces/plc_interface.h"
#include "platform/companion_probe.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace ztx {

void PlantLinksHost::FramePort::ArmCompanionWatch(int ms)
{
    if (CMainFrame* frame = app_.cMainFrame())
        frame->ArmCompanionWatch(unsigned(ms));
}

bool PlantLinksHost::FramePort::CompanionWindowExists(const QString& /*windowClass*/, const QString& title)
{
    // Where no window can be asked, the companion is the process of that name.
    return ProcessCompanionProbe(title).companionRunning();
}

PlantLinksHost::PlantLinksHost(CPendrixZTXApp& app) : app_(app), framePort_(app), links_(app)
{
    links_.setFramePort(&framePort_);
    auto& h = app_.hooks;
    if (h.createMainFrame) {
        h.createMainFrame = [this, create = h.createMainFrame]() -> MainFrameServices* {
            MainFrameServices* services = create();
            if (CMainFrame* frame = app_.cMainFrame())
                frame->frameHooks.plcLinkError = [this](bool on) { links_.plc().SetLinkError(on); };
            return services;
        };
    }
    h.startPlcLink = [this] { links_.StartPlcInitThread(); };
    h.createPlcLog = [this] { links_.CreatePlcLog(); };
    h.stopPlcLink = [this] { links_.StopPlcLink(); };
    h.deletePlcLog = [this] { links_.DeletePlcLog(); };
    h.closeCompanionPrograms = [this] { links_.CloseCompanionPrograms(); };
    h.initBoardsAndLinks = [this] {
        links_.setDialogRunner(
            [this](QDialog& dialog) { return app_.hooks.runModal ? app_.hooks.runModal(dialog) : dialog.exec(); },
            app_.mainWindow());
        links_.InitBoardsAndLinks(app_.mainWindow());
        registerBoardCommands();
    };
    h.resetBoards = [this] { links_.ResetBoards(); };
    // The application's table keeps its commands; this one does nothing
    // once the plant links have gone.
    app_.commands().on(ID_COMM_LOG_SETTING, [this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired())
            links_.OnCommLogSetting();
    });
    h.closeHostLink = [this] { links_.CloseHostLink(); };
    h.closeEdpmsClient = [this] { links_.CloseEdpmsClient(); };
}

PlantLinksHost::~PlantLinksHost()
{
    auto& h = app_.hooks;
    h.startPlcLink = nullptr;
    h.createPlcLog = nullptr;
    h.stopPlcLink = nullptr;
    h.deletePlcLog = nullptr;
    h.closeCompanionPrograms = nullptr;
    h.initBoardsAndLinks = nullptr;
    h.closeHostLink = nullptr;
    h.closeEdpmsClient = nullptr;
    h.resetBoards = nullptr;
}

namespace {

// Takes the command's item out of every menu of the main window's menu bar.
void removeMenuItem(QMainWindow* window, QAction* action)
{
    if (!window || !action)
        return;
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>())
        menu->removeAction(action);
}

} // namespace

void PlantLinksHost::registerBoardCommands()
{
    // A command whose board is not there is not registered and its item
    // leaves the main menu.
    const BoardCommandsKept kept = links_.boardCommands();
    const auto active = [this]() -> const CPendrixZTXDoc* {
        if (activeDocument)
            return activeDocument();
        const CMainFrame* frame = app_.cMainFrame();
        return frame ? frame->activeDocument() : nullptr;
    };
    if (kept.analogOut)
        app_.commands().on(ID_ANALOG_OUT, [this, active] { links_.OnAnalogOutSetting(active()); });
    else
        removeMenuItem(app_.mainWindow(), app_.commandRouter().action(ID_ANALOG_OUT));
    if (kept.analogOut2)
        app_.commands().on(ID_ANALOG_OUT2, [this, active] { links_.OnAnalogOut2Setting(active()); });
    else
        removeMenuItem(app_.mainWindow(), app_.commandRouter().action(ID_ANALOG_OUT2));
}

void PlantLinksHost::serve(SensorConnectionHost& sensors)
{
    sensors.desktopServices().setPlant(&links_);
    links_.setSensorCommLog([&sensors]() -> SensorCommLog* {
        SensorLink* link = sensors.link();
        return link ? &link->commLog() : nullptr;
    });
    links_.setEdpmsSendMillis([&sensors](int n) {
        SensorLink* link = sensors.link();
        SensorLinkState* state = link ? link->state(n) : nullptr;
        return state ? state->edpmsSendMillis.load() : 0;
    });
}

} // namespace ztx
