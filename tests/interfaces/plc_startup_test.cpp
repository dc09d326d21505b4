// The start-up of the link against the fake companion library.
#include "plc_rig.h"

using namespace ztx;

namespace {

const std::vector<std::string> kEntryOrderFromOpen = {"TovashOpen"};

} // namespace

TEST(PlcStartup, PlcFlagRunsTheStepsInOrder)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif("[Configuration]\r\nWATCH_DOC=100\r\n");
    rig.plc = std::make_unique<CPLCinterface>(rig.app, &rig.host);
    rig.plc->setTimings(rig.timings);
    rig.plc->InitThreadProc();
    rig.plc->WaitForInit();
    // The host program is probed and started, then the converter.
    EXPECT_EQ(rig.host.calls(),
              (std::vector<std::string>{"probe Kbridge", "start KBridge.exe", "start Tovash3264Convert.exe"}));
    EXPECT_TRUE(rig.plc->LibraryLoaded());
    EXPECT_TRUE(rig.plc->Initialised());
    EXPECT_EQ(rig.plc->AddressMap().WATCH_DOC, 100);
    // The only call of the start-up is the open.
    EXPECT_EQ(rig.fake->log(), kEntryOrderFromOpen);
}

TEST(PlcStartup, NoLibraryShowsTheBoxAndTheLinkStaysOff)
{
    PlcRig rig(PlcRig::Library::None);
    rig.app.PlcFlag = 1;
    rig.writePlcif("[AddressSensor1]\r\nCalibStartAddress=10\r\n");
    CPLCinterface& plc = rig.start();
    EXPECT_TRUE(rig.host.has("box Tovash64.dll Load Error"));
    EXPECT_FALSE(plc.Initialised());
    EXPECT_FALSE(plc.PollThreadRunning());
    EXPECT_EQ(plc.ReadCalibStartWord(1), 0);
    plc.WriteCalibStatusWord(1, 2); // nothing to write through, nothing breaks
}

TEST(PlcStartup, TheOlderLibraryReportsItsMissingEntriesAndRunsOn)
{
    PlcRig rig(PlcRig::Library::Partial);
    rig.app.PlcFlag = 1;
    rig.app.VirtualFlag = 0; // the image regime needs both missing entries
    rig.writePlcif("[AddressSensor1]\r\nBaseAddress=1000\r\nLocalRemoteAddress=1005\r\n");
    CPLCinterface& plc = rig.start();
    EXPECT_TRUE(rig.host.has("box TovashGetMode GetProcAddress Error"));
    EXPECT_TRUE(rig.host.has("box TovashPutRecipe GetProcAddress Error"));
    EXPECT_TRUE(plc.Initialised());
    rig.document(1);
    plc.RefreshSensorCopies();
    for (int i = 0; i < 3; ++i)
        plc.ImageSlot(1);
    EXPECT_FALSE(plc.ModeHandshake());
    // Nothing went through the entries that are not there; the rest works.
    EXPECT_TRUE(rig.fake->calls("TovashGetMode").empty());
    EXPECT_TRUE(rig.fake->calls("TovashPutRecipe").empty());
    EXPECT_EQ(plc.ImageElement(1, 5), 1);
}

TEST(PlcStartup, WpkAloneOpensTheLibraryAndWritesOnlyStatusWords)
{
    PlcRig rig;
    rig.app.WPK_Flg = 1;
    rig.timings.threads = true;
    rig.writeWpk("[ZTX_ADDRESS]\r\nZTX_STATUS_1=700\r\n");
    rig.writePlcif("[AddressSensor1]\r\nLocalRemoteAddress=10\r\n");
    rig.plc = std::make_unique<CPLCinterface>(rig.app, &rig.host);
    rig.plc->setTimings(rig.timings);
    CPendrixZTXDoc& d = rig.document(1);
    d.Measuring = 1;
    rig.plc->RefreshSensorCopies();
    rig.plc->InitThreadProc();
    rig.plc->WaitForInit();
    EXPECT_FALSE(rig.plc->Initialised());
    EXPECT_TRUE(rig.plc->WpkThreadRunning());
    EXPECT_FALSE(rig.plc->PollThreadRunning());
    for (int i = 0; i < 500 && rig.fake->peek(700) != 5; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(rig.fake->peek(700), 5);
    rig.plc->Stop();
    const auto log = rig.fake->log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "TovashOpen");
    // One write of the status, none of the local/remote word; no close
    // without a PLC mode.
    EXPECT_EQ(rig.fake->calls("TovashPutData"), (std::vector<std::string>{"TovashPutData 68 700 5"}));
    EXPECT_TRUE(rig.fake->calls("TovashClose").empty());
}

TEST(PlcStartup, TheWpkThreadWritesEachLaterChangeOfTheCopies)
{
    // The thread sleeps between changes; each refresh that changes a
    // sensor's state must still reach the PLC, and one that changes
    // nothing writes nothing.
    PlcRig rig;
    rig.app.WPK_Flg = 1;
    rig.timings.threads = true;
    rig.writeWpk("[ZTX_ADDRESS]\r\nZTX_STATUS_1=700\r\nZTX_STATUS_2=701\r\n");
    rig.plc = std::make_unique<CPLCinterface>(rig.app, &rig.host);
    rig.plc->setTimings(rig.timings);
    CPendrixZTXDoc& d = rig.document(1);
    rig.plc->RefreshSensorCopies();
    rig.plc->InitThreadProc();
    rig.plc->WaitForInit();
    const auto waitFor = [&](int address, int value) {
        for (int i = 0; i < 1000 && rig.fake->peek(address) != value; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return rig.fake->peek(address);
    };
    EXPECT_EQ(waitFor(700, 1), 1);
    d.FilamentOn = 1;
    rig.plc->RefreshSensorCopies();
    EXPECT_EQ(waitFor(700, 3), 3);
    rig.plc->RefreshSensorCopies();
    rig.document(2).Measuring = 1;
    rig.plc->RefreshSensorCopies();
    EXPECT_EQ(waitFor(701, 5), 5);
    rig.plc->Stop();
    EXPECT_EQ(rig.fake->calls("TovashPutData"),
              (std::vector<std::string>{"TovashPutData 68 700 1", "TovashPutData 68 700 3", "TovashPutData 68 701 5"}));
}

TEST(PlcStartup, FabiseqAloneStopsBeforeThePollThread)
{
    PlcRig rig;
    rig.app.FabiseqFlag = 1;
    CPLCinterface& plc = rig.start();
    EXPECT_TRUE(plc.LibraryLoaded());
    EXPECT_FALSE(plc.Initialised());
    EXPECT_FALSE(plc.PollThreadRunning());
    for (const auto& c : rig.host.calls())
        EXPECT_EQ(c.rfind("arm", 0), std::string::npos) << c;
}

TEST(PlcStartup, OpcServerUsesItsLibraryDirectlyAndArmsTheCompanionWatch)
{
    PlcRig rig(PlcRig::Library::Opc);
    rig.app.OPC_Server_Flg = 1;
    rig.app.CCLinkFlg = 1; // forced by the settings
    rig.app.AutoStartFlag = 1;
    rig.app.VirtualFlag = 0;
    rig.writePlcif("[AddressSensor1]\r\nModeAddress=20\r\n");
    CPLCinterface& plc = rig.start();
    EXPECT_TRUE(plc.Initialised());
    EXPECT_TRUE(plc.Options().direct());
    EXPECT_EQ(rig.host.calls(), (std::vector<std::string>{"arm 5000"}));
    rig.document(1);
    plc.WriteModeWord(1, 1);
    EXPECT_EQ(rig.fake->calls("TovashPutData"), (std::vector<std::string>{"TovashPutData 68 20 1"}));
}

TEST(PlcStartup, CcLinkStartsItsControlProgramUnlessStartUpStart)
{
    for (const bool startUpStart : {false, true}) {
        PlcRig rig;
        rig.app.CCLinkFlg = 1;
        rig.app.StartUpStart = startUpStart ? 1 : 0;
        rig.start();
        const auto calls = rig.host.calls();
        ASSERT_GE(calls.size(), 5u);
        EXPECT_EQ(calls[3], "arm 5000");
        EXPECT_EQ(calls[4], "probe CCLinkIE_Ctrl");
        EXPECT_EQ(calls.size() == 6 && calls[5] == "start CCLinkIE_Ctrl.exe", !startUpStart);
    }
}

TEST(PlcStartup, ExitJoinsTheThreadsAndClosesOnce)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.app.WPK_Flg = 1;
    rig.app.StartupCompleted = 1;
    rig.timings.threads = true;
    rig.timings.passMs = 10;
    rig.writePlcif("[AddressSensor1]\r\nLocalRemoteAddress=10\r\n");
    CPLCinterface& plc = rig.start();
    EXPECT_TRUE(plc.PollThreadRunning());
    EXPECT_TRUE(plc.WpkThreadRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto t0 = std::chrono::steady_clock::now();
    plc.Stop();
    const auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_FALSE(plc.PollThreadRunning());
    EXPECT_FALSE(plc.WpkThreadRunning());
    plc.Stop();
    EXPECT_EQ(rig.fake->calls("TovashClose").size(), 1u);
}
