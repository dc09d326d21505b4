#include "interfaces/gui/plant_links.h"

#include "interfaces/plc_interface.h"
#include "settings/app_state.h"

namespace ztx {

PlantLinks::PlantLinks(AppState& app, QObject* parent)
    : QObject(parent), app_(app), plc_(std::make_unique<CPLCinterface>(app))
{
}

PlantLinks::~PlantLinks()
{
    StopPlcLink();
}

DocumentNeighbours PlantLinks::PlantNeighbours(int /*n*/)
{
    DocumentNeighbours nb;
    nb.plc = plc_.get();
    return nb;
}

void PlantLinks::StartPlcInitThread()
{
    plc_->InitThreadProc();
}

void PlantLinks::CreatePlcLog() {}

void PlantLinks::DeletePlcLog() {}

void PlantLinks::StopPlcLink()
{
    plc_->Stop();
}

void PlantLinks::CloseCompanionPrograms() {}

} // namespace ztx
