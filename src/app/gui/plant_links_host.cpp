#include "app/gui/plant_links_host.h"

#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "sensorlink/sensor_link.h"

#include <QMainWindow>

namespace ztx {

PlantLinksHost::PlantLinksHost(CPendrixZTXApp& app) : app_(app), links_(app)
{
    auto& h = app_.hooks;
    h.startPlcLink = [this] { links_.StartPlcInitThread(); };
    h.createPlcLog = [this] { links_.CreatePlcLog(); };
    h.stopPlcLink = [this] { links_.StopPlcLink(); };
    h.deletePlcLog = [this] { links_.DeletePlcLog(); };
    h.closeCompanionPrograms = [this] { links_.CloseCompanionPrograms(); };
    h.initBoardsAndLinks = [this] { links_.InitBoardsAndLinks(app_.mainWindow()); };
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
}

void PlantLinksHost::serve(SensorConnectionHost& sensors)
{
    sensors.desktopServices().setPlant(&links_);
    links_.setEdpmsSendMillis([&sensors](int n) {
        SensorLink* link = sensors.link();
        SensorLinkState* state = link ? link->state(n) : nullptr;
        return state ? state->edpmsSendMillis.load() : 0;
    });
}

} // namespace ztx
