// The poll thread's steps in both regimes, the watchdog and the WPK thread,
// each against the fake library.
#include "plc_rig.h"

using namespace ztx;

TEST(PlcWatchdog, CountsFromZeroAndWrapsAfter999)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif("[Configuration]\r\nWATCH_DOC=100\r\n");
    CPLCinterface& plc = rig.start();
    for (int i = 0; i < 1002; ++i)
        plc.UpdateWatchdog();
    const auto writes = rig.fake->calls("TovashPutData 68 100 ");
    ASSERT_EQ(writes.size(), 1002u);
    EXPECT_EQ(writes[0], "TovashPutData 68 100 0");
    EXPECT_EQ(writes[1], "TovashPutData 68 100 1");
    EXPECT_EQ(writes[999], "TovashPutData 68 100 999");
    EXPECT_EQ(writes[1000], "TovashPutData 68 100 0");
    EXPECT_EQ(writes[1001], "TovashPutData 68 100 1");
}

TEST(PlcWatchdog, PausesWhileTheOtherWatchdogStandsStill)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.app.Ver34TogetherFlag = 1;
    rig.writePlcif("[Configuration]\r\nWATCH_DOC=100\r\nWATCH_DOC_Ver3=101\r\n");
    CPLCinterface& plc = rig.start();
    // The other word stands at 0 from the start: cycles 1 and 2 write, then none.
    std::vector<size_t> writes;
    for (int cycle = 1; cycle <= 5; ++cycle) {
        plc.UpdateWatchdog();
        writes.push_back(rig.fake->calls("TovashPutData 68 100 ").size());
    }
    EXPECT_EQ(writes, (std::vector<size_t>{1, 2, 2, 2, 2}));
    // It moves: ours goes on at once, with the next count.
    rig.fake->poke(101, 7);
    plc.UpdateWatchdog();
    plc.UpdateWatchdog();
    const auto all = rig.fake->calls("TovashPutData 68 100 ");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], "TovashPutData 68 100 2");
    EXPECT_EQ(all[3], "TovashPutData 68 100 3");
}

TEST(PlcImageRegime, ConnectedSensorGetsItsBlockAndUnconnectedOneWordOnce)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.app.VirtualFlag = 0;
    rig.writePlcif("[AddressSensor1]\r\nBaseAddress=1000\r\nLocalRemoteAddress=1005\r\n"
                   "Fil1ONIntegralTimeAddress=1006\r\nFil1ResetFlagAddress=1007\r\n"
                   "[AddressSensor2]\r\nBaseAddress=2000\r\nLocalRemoteAddress=2005\r\n"
                   "[AddressSensor3]\r\nLocalRemoteAddress=3005\r\n");
    CPLCinterface& plc = rig.start();
    CPendrixZTXDoc& d1 = rig.document(1);
    d1.RemoteMode = 1;
    rig.app.sensorState[1].filamentOnTime[0] = 1234;
    CPendrixZTXDoc& d3 = rig.document(3); // connected, but no block (Base 0)
    (void)d3;
    plc.RefreshSensorCopies();

    plc.ImageSlot(1);
    EXPECT_EQ(rig.fake->log(), (std::vector<std::string>{"TovashPutRecipe 68 1000 70 0 0 0", "TovashGetData 68 1007"}));
    // The image took the words for the next transfer.
    EXPECT_EQ(plc.ImageElement(1, 5), 1);
    EXPECT_EQ(plc.ImageElement(1, 6), 1234);
    rig.fake->clearLog();
    plc.ImageSlot(1);
    const auto second = rig.fake->log();
    ASSERT_EQ(second.size(), 72u); // the block read back, sent, then the reset flag
    EXPECT_EQ(second[0], "TovashGetData 68 1000");
    EXPECT_EQ(second[70], "TovashPutRecipe 68 1000 70 0 0 0");
    EXPECT_EQ(rig.fake->peek(1005), 1);
    EXPECT_EQ(rig.fake->peek(1006), 1234);

    rig.fake->clearLog();
    plc.ImageSlot(2);
    plc.ImageSlot(2);
    plc.ImageSlot(2);
    EXPECT_EQ(rig.fake->log(), (std::vector<std::string>{"TovashPutCommand 68 2005 0"}));

    rig.fake->clearLog();
    plc.ImageSlot(3);
    EXPECT_TRUE(rig.fake->calls("TovashPutRecipe").empty());
    EXPECT_EQ(plc.ImageElement(3, 0), 0);
}

TEST(PlcImageRegime, TheHandshakeEndsAtTwoOnesOrAOneAndATwo)
{
    struct Case
    {
        std::vector<int> results;
        size_t getModes;  // calls of GetMode
        size_t putModes;  // PutMode after a result that did not end it
    };
    const Case cases[] = {
        {{1, 1}, 2, 1},
        {{0, 0, 1, 0, 1}, 5, 1},
        {{2, 3, 1}, 3, 2},
        {{1, 3}, 2, 1},
        {{2, 2, 2, 1}, 4, 3},
    };
    for (const Case& c : cases) {
        PlcRig rig;
        rig.app.PlcFlag = 1;
        rig.app.VirtualFlag = 0;
        CPLCinterface& plc = rig.start();
        // The handshake runs while the link runs: a thread-free link still has its run flag.
        rig.fake->scriptGetMode(c.results.data(), int(c.results.size()));
        EXPECT_TRUE(plc.ModeHandshake());
        EXPECT_EQ(rig.fake->calls("TovashGetMode").size(), c.getModes);
        EXPECT_EQ(rig.fake->calls("TovashPutMode").size(), c.putModes);
    }
}

TEST(PlcImageRegime, ThePollThreadSendsBlocksWithTheHandshakeAndSkipsItInRvlt)
{
    for (const bool rvlt : {false, true}) {
        PlcRig rig;
        rig.app.PlcFlag = 1;
        rig.app.VirtualFlag = 0;
        rig.app.RvltMode = rvlt ? 1 : 0;
        rig.timings.threads = true;
        rig.writePlcif("[AddressSensor1]\r\nBaseAddress=1000\r\n[Configuration]\r\nWATCH_DOC=100\r\n");
        rig.document(1);
        rig.plc = std::make_unique<CPLCinterface>(rig.app, &rig.host);
        rig.plc->setTimings(rig.timings);
        rig.plc->RefreshSensorCopies();
        rig.plc->InitThreadProc();
        rig.plc->WaitForInit();
        for (int i = 0; i < 1000 && rig.fake->calls("TovashPutRecipe").size() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        rig.plc->Stop();
        EXPECT_GE(rig.fake->calls("TovashPutRecipe").size(), 2u);
        // The watchdog comes first, by command in this regime.
        EXPECT_FALSE(rig.fake->calls("TovashPutCommand 68 100 0").empty()) << (rvlt ? "RVLT" : "");
        EXPECT_EQ(rig.fake->calls("TovashGetMode").empty(), rvlt);
    }
}

TEST(PlcDirectRegime, PassesKeepTheWordsOfEverySensor)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif("[AddressSensor1]\r\nLocalRemoteAddress=10\r\nFil1ONIntegralTimeAddress=11\r\n"
                   "Fil1ResetFlagAddress=12\r\nFil1ResetAnsAddress=13\r\n"
                   "[AddressSensor2]\r\nLocalRemoteAddress=20\r\nFil1ResetFlagAddress=22\r\n");
    CPLCinterface& plc = rig.start();
    CPendrixZTXDoc& d1 = rig.document(1);
    d1.RemoteMode = 1;
    rig.app.sensorState[1].filamentOnTime[0] = 77;
    rig.app.sensorState[1].filamentResetAnswer[0] = 1;
    rig.fake->poke(20, 1);
    rig.fake->poke(12, 1);
    rig.fake->poke(22, 1);
    plc.RefreshSensorCopies();
    plc.DirectPass();
    EXPECT_EQ(rig.fake->peek(10), 1);
    EXPECT_EQ(rig.fake->peek(11), 77);
    EXPECT_EQ(rig.fake->peek(13), 1);
    EXPECT_EQ(rig.fake->peek(20), 0); // not connected
    // The reset flag the pass read reaches the application at the next refresh.
    EXPECT_EQ(rig.app.sensorState[1].filamentResetFlag[0], 0);
    plc.RefreshSensorCopies();
    EXPECT_EQ(rig.app.sensorState[1].filamentResetFlag[0], 1);
    EXPECT_EQ(rig.app.sensorState[2].filamentResetFlag[0], 0);
    EXPECT_TRUE(rig.fake->calls("TovashGetData 68 22").empty());

    d1.RemoteMode = 0;
    plc.RefreshSensorCopies();
    plc.DirectPass();
    EXPECT_EQ(rig.fake->peek(10), 0);
}

TEST(PlcDirectRegime, TheCcLinkWatchdogDropsOnTheSecondCheckWithoutARise)
{
    PlcRig rig;
    rig.app.CCLinkFlg = 1;
    rig.app.AutoStartFlag = 1;
    rig.writePlcif("[Configuration]\r\nCCLinkIE_Check=50\r\n");
    CPLCinterface& plc = rig.start();
    rig.fake->poke(50, 1);
    plc.CcLinkCheck();
    EXPECT_TRUE(plc.CcLinkWatchdogAlive());
    plc.CcLinkCheck(); // no rise: a first miss
    EXPECT_TRUE(plc.CcLinkWatchdogAlive());
    plc.CcLinkCheck(); // the second
    EXPECT_FALSE(plc.CcLinkWatchdogAlive());
    plc.RefreshSensorCopies();
    EXPECT_EQ(rig.app.CcLinkWatchdogAlive, 0);
    rig.fake->poke(50, 2);
    plc.CcLinkCheck();
    EXPECT_TRUE(plc.CcLinkWatchdogAlive());
    plc.RefreshSensorCopies();
    EXPECT_EQ(rig.app.CcLinkWatchdogAlive, 1);
}

TEST(PlcDirectRegime, ThePollThreadWritesTheWordsAndTheWatchdog)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.timings.threads = true;
    rig.timings.passMs = 0;
    rig.writePlcif("[AddressSensor1]\r\nLocalRemoteAddress=10\r\n[Configuration]\r\nWATCH_DOC=100\r\n");
    rig.document(1);
    rig.plc = std::make_unique<CPLCinterface>(rig.app, &rig.host);
    rig.plc->setTimings(rig.timings);
    rig.plc->RefreshSensorCopies();
    rig.plc->InitThreadProc();
    rig.plc->WaitForInit();
    for (int i = 0; i < 2000 && rig.fake->calls("TovashPutData 68 100 ").size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    rig.plc->Stop();
    EXPECT_EQ(rig.fake->peek(10), 1);
    const auto dog = rig.fake->calls("TovashPutData 68 100 ");
    ASSERT_GE(dog.size(), 2u);
    EXPECT_EQ(dog[0], "TovashPutData 68 100 0");
    // 199 passes between two watchdog writes.
    const auto log = rig.fake->log();
    std::vector<size_t> at;
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].rfind("TovashPutData 68 100 ", 0) == 0)
            at.push_back(i);
    ASSERT_GE(at.size(), 2u);
    size_t passes = 0;
    for (size_t i = at[0]; i < at[1]; ++i)
        passes += log[i] == "TovashPutData 68 10 1";
    EXPECT_EQ(passes, size_t(kPlcDirectPasses));
}

TEST(PlcWpk, WritesAStatusWordOnlyWhenItChanges)
{
    PlcRig rig;
    rig.app.WPK_Flg = 1;
    rig.writeWpk("[ZTX_ADDRESS]\r\nZTX_STATUS_1=700\r\nZTX_STATUS_2=701\r\n");
    CPLCinterface& plc = rig.start();
    CPendrixZTXDoc& d = rig.document(1);
    plc.RefreshSensorCopies();
    plc.WpkPass();
    plc.WpkPass();
    d.FilamentOn = 1;
    d.Aborted = 1;
    plc.RefreshSensorCopies();
    plc.WpkPass();
    plc.WpkPass();
    EXPECT_EQ(rig.fake->log(), (std::vector<std::string>{"TovashPutData 68 700 1", "TovashPutData 68 700 11"}));
}
