// The plant links as the running program holds them: the one PlantLinks,
// plugged into the application object's start-up and shut-down hooks and
// into the sensor connections, which hand each new document its plant
// neighbours. main.cpp creates it before the sensor connections, so the
// documents' plant neighbours outlive every document.
#pragma once

#include "interfaces/gui/plant_links.h"

#include <functional>
#include <memory>

class CPendrixZTXApp;
class CPendrixZTXDoc;

namespace ztx {

class SensorConnectionHost;

class PlantLinksHost
{
public:
    // Puts the PLC link behind the main frame's PLC messages and timer 20
    // once the start-up creates the frame, and installs the hooks "startPlcLink", "createPlcLog", "stopPlcLink",
    // "deletePlcLog", "closeCompanionPrograms", "initBoardsAndLinks",
    // "closeHostLink" and "resetBoards". At "boards-and-links" the analog
    // output commands 32858 and 32890 join the application's command table
    // when their boards stay.
    explicit PlantLinksHost(CPendrixZTXApp& app);
    // Removes the hooks; the plant objects stop and go.
    ~PlantLinksHost();
    PlantLinksHost(const PlantLinksHost&) = delete;
    PlantLinksHost& operator=(const PlantLinksHost&) = delete;

    PlantLinks& links() { return links_; }
    // The sensor connections ask these plant links for the documents'
    // neighbours and for the PLC start of their connection step.
    void serve(SensorConnectionHost& sensors);
    // The main window's active sensor document, for the analog output
    // commands' background flag; by default the main frame's.
    std::function<const CPendrixZTXDoc*()> activeDocument;

private:
    // The main frame as the PLC link sees it: its timer 20 and the process
    // probe of the companion programs.
    class FramePort : public PlcFramePort
    {
    public:
        explicit FramePort(CPendrixZTXApp& app) : app_(app) {}
        void ArmCompanionWatch(int ms) override;
        bool CompanionWindowExists(const QString& windowClass, const QString& title) override;

    private:
        CPendrixZTXApp& app_;
    };
    void registerBoardCommands();

    CPendrixZTXApp& app_;
    FramePort framePort_;
    PlantLinks links_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(1);
};

} // namespace ztx
