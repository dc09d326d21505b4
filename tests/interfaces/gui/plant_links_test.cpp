#include "app/gui/plant_links_host.h"

#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "frames/command_ids.h"
#include "frames/gui/main_frame.h"
#include "common/temp_home.h"
#include "interfaces/plc_interface.h"
#include "interfaces/plc_log.h"
#include "platform/gui/message_service.h"
#include "settings/app_state.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>

#include <gtest/gtest.h>

using namespace ztx;

// Every sensor document gets the one PLC link as its plant neighbour, and
// the application's PLC steps reach the plant links.
TEST(PlantLinks, EveryDocumentGetsTheOnePlcLink)
{
    TempHome home;
    CPendrixZTXApp app;
    PlantLinksHost plant(app);
    SensorConnectionHost sensors(app);
    plant.serve(sensors);

    PlcLink* first = sensors.desktopServices().PlantNeighbours(1).plc;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, static_cast<PlcLink*>(&plant.links().plc()));
    EXPECT_EQ(sensors.desktopServices().PlantNeighbours(32).plc, first);

    EXPECT_TRUE(app.hooks.startPlcLink);
    EXPECT_TRUE(app.hooks.createPlcLog);
    EXPECT_TRUE(app.hooks.stopPlcLink);
    EXPECT_TRUE(app.hooks.deletePlcLog);
    EXPECT_TRUE(app.hooks.closeCompanionPrograms);
}

TEST(PlantLinks, HooksGoWithTheHost)
{
    TempHome home;
    CPendrixZTXApp app;
    {
        PlantLinksHost plant(app);
    }
    EXPECT_FALSE(app.hooks.startPlcLink);
    EXPECT_FALSE(app.hooks.stopPlcLink);
}

namespace {

class RecordingFrame : public PlcFramePort
{
public:
    void ArmCompanionWatch(int ms) override { armed.push_back(ms); }
    std::vector<int> armed;
};

} // namespace

// The start-up thread's box and timer reach the GUI thread; it never waits for them.
TEST(PlantLinks, TheStartUpThreadsBoxesAndTimerArriveOnTheGuiThread)
{
    TempHome home;
    RecordingMessageService boxes;
    MessageServiceOverride scoped(boxes);
    AppState app;
    app.CCLinkFlg = 1;
    PlantLinks links(app);
    RecordingFrame frame;
    links.setFramePort(&frame);
    PlcTimings t;
    t.startupWait = [](int) {};
    t.threads = false;
    links.plc().setTimings(t);
    links.StartPlcInitThread();
    links.plc().WaitForInit();
    EXPECT_TRUE(boxes.calls().empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("Tovash64.dll Load Error"));
    EXPECT_TRUE(frame.armed.empty()); // no library, no timer

    // With the library the start-up gets to the companion watch.
    ASSERT_TRUE(QFile::link(QStringLiteral(ZTX_FAKEPLC_DIR "/libTovash64.so"), home.file("libTovash64.so")));
    AppState app2;
    app2.CCLinkFlg = 1;
    PlantLinks links2(app2);
    links2.setFramePort(&frame);
    links2.plc().setTimings(t);
    links2.StartPlcInitThread();
    links2.plc().WaitForInit();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.armed, (std::vector<int>{5000}));
    links2.StopPlcLink();
}

TEST(PlantLinks, ThePlcLogOwesTheSizeBoxAndGoesAtItsStep)
{
    TempHome home;
    home.write("PendrixZTX.INI", "[PLC]\r\nPLogDirSize=999\r\n");
    RecordingMessageService boxes;
    MessageServiceOverride scoped(boxes);
    AppState app;
    PlantLinks links(app);
    links.CreatePlcLog();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text,
              QStringLiteral("The maximum size of the folder for the PLC log is less than 1KByte. The size is changed to 1KByte."));
    EXPECT_EQ(boxes.calls()[0].caption, QStringLiteral("Size error"));
    ASSERT_NE(links.plcLog(), nullptr);
    EXPECT_EQ(links.plcLog()->folderLimit(), 1000u);
    links.DeletePlcLog();
    EXPECT_EQ(links.plcLog(), nullptr);
}

// The main frame's PLC messages reach the link's own error flag.
TEST(PlantLinks, TheMainFramesPlcMessagesSetTheLinkError)
{
    TempHome home;
    RecordingMessageService boxes;
    MessageServiceOverride scoped(boxes);
    CPendrixZTXApp app;
    PlantLinksHost plant(app);
    ASSERT_TRUE(app.hooks.createMainFrame);
    app.hooks.createMainFrame();
    CMainFrame* frame = app.cMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->OnPlcLinkError();
    EXPECT_TRUE(plant.links().plc().LinkError());
    frame->OnPlcLinkOk();
    EXPECT_FALSE(plant.links().plc().LinkError());
}

TEST(PlantLinks, TheLogSettingCommandOpensItsDialogAndGoesWithTheHost)
{
    TempHome home;
    RecordingMessageService boxes;
    MessageServiceOverride scoped(boxes);
    CPendrixZTXApp app;
    QStringList opened;
    app.hooks.runModal = [&](QDialog& d) {
        opened << d.objectName();
        return int(QDialog::Rejected);
    };
    {
        PlantLinksHost plant(app);
        plant.links().setDiskSpaceQuery([](const QString&) { return DiskSpace{50000000, 100000000, 0}; });
        plant.links().setDialogRunner(app.hooks.runModal, nullptr);
        EXPECT_TRUE(app.commandRouter().execute(ID_COMM_LOG_SETTING));
    }
    EXPECT_EQ(opened, QStringList{"id_248"});
    app.commandRouter().execute(ID_COMM_LOG_SETTING);
    EXPECT_EQ(opened.size(), 1);
}
