// The plant links as the running program holds them: the one PlantLinks,
// plugged into the application object's start-up and shut-down hooks and
// into the sensor connections, which hand each new document its plant
// neighbours. main.cpp creates it before the sensor connections, so the
// documents' plant neighbours outlive every document.
#pragma once

#include "interfaces/gui/plant_links.h"

class CPendrixZTXApp;

namespace ztx {

class SensorConnectionHost;

class PlantLinksHost
{
public:
    // Installs the hooks "startPlcLink", "createPlcLog", "stopPlcLink",
    // "deletePlcLog", "closeCompanionPrograms", "initBoardsAndLinks" and
    // "closeHostLink".
    explicit PlantLinksHost(CPendrixZTXApp& app);
    // Removes the hooks; the plant objects stop and go.
    ~PlantLinksHost();
    PlantLinksHost(const PlantLinksHost&) = delete;
    PlantLinksHost& operator=(const PlantLinksHost&) = delete;

    PlantLinks& links() { return links_; }
    // The sensor connections ask these plant links for the documents'
    // neighbours and for the PLC start of their connection step.
    void serve(SensorConnectionHost& sensors);

private:
    CPendrixZTXApp& app_;
    PlantLinks links_;
};

} // namespace ztx
