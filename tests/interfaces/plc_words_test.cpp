// The document-side word operations write exact words into the fake's area.
#include "interfaces/plc_codings.h"
#include "interfaces/plc_log.h"
#include "plc_rig.h"

#include "platform/clock.h"

#include <QFile>

using namespace ztx;

namespace {

// Remembers how many library calls had been made when each alarm reached it.
class OrderAlarmLog : public AlarmLog
{
public:
    explicit OrderAlarmLog(FakePlc& fake) : fake_(fake) {}
    void WriteSensorAlarm(int n, int type, int set, int) override
    {
        calls.push_back({n, type, set, fake_.logCount()});
    }
    struct Call
    {
        int n, type, set, libraryCallsBefore;
    };
    std::vector<Call> calls;

private:
    FakePlc& fake_;
};

const QByteArray kSensor1 = "[AddressSensor1]\r\nBaseAddress=1000\r\nZomelAlarmAddress=1100\r\nZomel_FilRfAddress=1101\r\n"
                            "TotalPressAddress=1110\r\nPPRatioAddress=1120\r\nSPAlarmAddress=1200\r\nModeAddress=1130\r\n"
                            "PressAddress=1140\r\nValbeAddress=1141\r\nDegasAddress=1142\r\nSubstrateAddress=1143\r\n"
                            "StepAddress=1144\r\nRcpUnitAddress=1145\r\nCalcResultAddress=1300\r\n";

} // namespace

TEST(PlcWords, SensorStatusLogsFirstAndClearsValuesOnlyForRealAlarms)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.app.ZomelFlag = 1;
    rig.writePlcif(kSensor1);
    CPLCinterface& plc = rig.start();
    OrderAlarmLog alarms(*rig.fake);
    plc.setAlarmLog(&alarms);
    CPendrixZTXDoc& d = rig.document(1);
    d.measureMode = MeasureTrend;
    rig.fake->poke(1020, 0x1234); // a value word
    rig.fake->poke(1110, 0x1234);

    plc.SetSensorStatus(1, 6, 1, 0);
    EXPECT_EQ(rig.fake->peek(1100), 1 << 6);
    EXPECT_TRUE(rig.clearWaits.empty());
    EXPECT_EQ(rig.fake->peek(1020), 0x1234);

    plc.SetSensorStatus(1, 1, 1, 0);
    EXPECT_EQ(rig.fake->peek(1100), (1 << 6) | (1 << 1));
    EXPECT_EQ(rig.fake->peek(1101), 1); // the filament word of the variant
    EXPECT_EQ(rig.clearWaits, (std::vector<int>{500}));
    EXPECT_EQ(rig.fake->peek(1020), 0);
    EXPECT_EQ(rig.fake->peek(1110), 0);
    ASSERT_EQ(alarms.calls.size(), 2u);
    EXPECT_EQ(alarms.calls[1].type, 1);
    EXPECT_EQ(alarms.calls[0].libraryCallsBefore, 0);

    plc.SetSensorStatus(1, -1, 0, 0);
    EXPECT_EQ(rig.fake->peek(1100), 0);
    EXPECT_EQ(rig.fake->peek(1101), 0);
    EXPECT_EQ(rig.fake->peek(1102), 0);
    EXPECT_EQ(plc.StatusWord(1), 0);

    // A communication error of reason 1 and a Local document reach the alarm log only.
    rig.fake->clearLog();
    plc.SetSensorStatus(1, 0, 1, 1);
    d.RemoteMode = 0;
    plc.SetSensorStatus(1, 3, 1, 0);
    EXPECT_TRUE(rig.fake->log().empty());
    EXPECT_EQ(alarms.calls.size(), 5u);
}

TEST(PlcWords, UnderCcLinkTheZomelWordsGoOutDirectly)
{
    PlcRig rig;
    rig.app.CCLinkFlg = 1;
    rig.app.ZomelFlag = 1;
    rig.app.VirtualFlag = 0;
    rig.writePlcif(kSensor1);
    CPLCinterface& plc = rig.start();
    rig.document(1);
    plc.SetSensorStatus(1, 1, 1, 0);
    EXPECT_FALSE(rig.fake->calls("TovashPutData 68 1101 1").empty());
    plc.SetSensorStatus(1, 2, 1, 0);
    EXPECT_EQ(rig.fake->peek(1102), 1);
    plc.SetSensorStatus(1, -1, 0, 0);
    EXPECT_EQ(rig.fake->peek(1101), 0);
    EXPECT_EQ(rig.fake->peek(1102), 0);
}

TEST(PlcWords, StartConditions)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif(kSensor1 + "[PRESS_THREASH1]\r\nPDW=1.2\r\n");
    CPLCinterface& plc = rig.start();
    CPendrixZTXDoc& d = rig.document(1);
    rig.fake->poke(1141, 1); // valve open
    d.PdwFamily = 0;
    rig.fake->poke(1140, 0);
    EXPECT_FALSE(plc.CheckStartConditions(1)); // no pressure reported
    rig.fake->poke(1140, EncodePlcFloat(5e-3f));
    EXPECT_TRUE(plc.CheckStartConditions(1));
    rig.fake->poke(1141, 0);
    EXPECT_FALSE(plc.CheckStartConditions(1)); // valve closed
    rig.fake->poke(1141, 1);
    d.PdwFamily = 1;
    rig.fake->poke(1140, 100);
    EXPECT_TRUE(plc.CheckStartConditions(1));
    EXPECT_FLOAT_EQ(plc.LastChamberPressure(1), 1.0f);
    rig.fake->poke(1140, 121);
    EXPECT_FALSE(plc.CheckStartConditions(1));
    rig.fake->poke(1140, 100);
    plc.SetLinkError(true);
    EXPECT_FALSE(plc.CheckStartConditions(1));
    rig.app.AutoStartFlag = 1;
    EXPECT_TRUE(plc.CheckStartConditions(1));
    plc.SetLinkError(false);
    // The degas request word: 2 asks for the stop, other values do nothing.
    rig.fake->poke(1142, 7);
    plc.CheckStartConditions(1);
    EXPECT_EQ(d.DegasStopFlag, 0);
    EXPECT_EQ(d.PlcDegasFlag, 0);
    rig.fake->poke(1142, 2);
    plc.CheckStartConditions(1);
    EXPECT_EQ(d.DegasStopFlag, 1);
    rig.fake->poke(1142, 1);
    plc.CheckStartConditions(1);
    EXPECT_EQ(d.PlcDegasFlag, 1);
}

TEST(PlcWords, StartNeedsTheCcLinkWatchdogWhenItIsWatched)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif(kSensor1 + "[Configuration]\r\nCCLinkIE_Check=50\r\n");
    CPLCinterface& plc = rig.start();
    CPendrixZTXDoc& d = rig.document(1);
    d.PdwFamily = 1;
    rig.fake->poke(1140, 50);
    rig.fake->poke(1141, 1);
    EXPECT_FALSE(plc.CheckStartConditions(1));
    rig.fake->poke(50, 3);
    plc.CcLinkCheck();
    EXPECT_TRUE(plc.CheckStartConditions(1));
}

TEST(PlcWords, LotAndGlassIdentifiers)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif(kSensor1 + "[Configuration]\r\nSTLotId_Max=3\r\nLotIDAddress2=900\r\n");
    CPLCinterface& plc = rig.start();
    rig.document(1);
    QByteArray lot = "old", glass = "old";
    int step = -1;
    rig.fake->poke(1143, 523);
    rig.fake->poke(1144, 4);
    plc.ReadLotGlassIds(1, lot, glass, step);
    EXPECT_EQ(glass, " 523");
    EXPECT_EQ(lot, "");
    EXPECT_EQ(step, 4);
    // A substrate number whose first digit chooses lot-text block 2.
    rig.fake->poke(1143, 2523);
    rig.fake->poke(900, 0x4C4F);
    rig.fake->poke(901, 0x5400);
    plc.ReadLotGlassIds(1, lot, glass, step);
    EXPECT_EQ(glass, "2523");
    EXPECT_EQ(lot, "LOT");
    // Block 4 is above "STLotId_Max".
    rig.fake->poke(1143, 4000);
    plc.ReadLotGlassIds(1, lot, glass, step);
    EXPECT_EQ(lot, "");
    // Words with high bits set are words all the same.
    rig.fake->highBits(0x7FFF0000);
    plc.ReadLotGlassIds(1, lot, glass, step);
    EXPECT_EQ(glass, "4000");
}

TEST(PlcWords, LotAndGlassTextsPerSensor)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif("[Lot_Glass_ID]\r\nLot_Glass_ID_Enable=1\r\nLotIDStrAddress1=300\r\nGlassIDStrAddress1=310\r\n");
    CPLCinterface& plc = rig.start();
    rig.document(1);
    rig.fake->poke(300, 0x4100);
    rig.fake->poke(301, 0x4242);
    for (int i = 0; i < 10; ++i)
        rig.fake->poke(310 + i, 0x4720);
    QByteArray lot, glass;
    int step = 0;
    plc.ReadLotGlassIds(1, lot, glass, step);
    EXPECT_EQ(lot, "A");
    EXPECT_EQ(glass, "G G G G G G G G"); // eight words, the last blank trimmed
}

TEST(PlcWords, MeasurementWordsNormalLayout)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif(kSensor1);
    CPLCinterface& plc = rig.start();
    CPendrixZTXDoc& d = rig.document(1, MeasureTrend);
    d.Recipe.channelMass[0] = 28;
    d.Recipe.channelOn[0] = 1;
    d.Recipe.channelMass[1] = 32;
    d.Recipe.channelOn[1] = 0;
    d.Recipe.channelMass[2] = 44;
    d.Recipe.channelOn[2] = 1;
    d.Recipe.acquireTotalPressure = 1;
    d.Recipe.run.ratio1On = 1;
    d.LatestRatio1 = 0.5f;
    d.Recipe.trendUnitY = 1;
    CZTXData rec;
    rec.values = {1.23e-5f, 4.56e2f, 2.0e-3f};
    plc.WriteMeasurementWords(d, rec, true);
    EXPECT_EQ(rig.fake->peek(1000), 28);
    EXPECT_EQ(rig.fake->peek(1001), 0);
    EXPECT_EQ(rig.fake->peek(1002), 44);
    EXPECT_EQ(rig.fake->peek(1020), 0x9403);
    EXPECT_EQ(rig.fake->peek(1021), 0);
    EXPECT_EQ(rig.fake->peek(1022), 2456);
    EXPECT_EQ(rig.fake->peek(1110), EncodePlcFloat(2.0e-3f));
    EXPECT_EQ(rig.fake->peek(1120), EncodePlcFloat(0.5f));
    EXPECT_EQ(rig.fake->peek(1145), 0); // pressure unit
    // Later records leave the masses alone.
    rig.fake->poke(1000, 99);
    plc.WriteMeasurementWords(d, rec, false);
    EXPECT_EQ(rig.fake->peek(1000), 99);
}

TEST(PlcWords, MeasurementWordsLongLayoutOfAScan)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.app.ScanModePLCEnableFlag = 1;
    rig.app.ScanModePLC_ChannelMax = 60;
    rig.writePlcif(kSensor1);
    CPLCinterface& plc = rig.start();
    CPendrixZTXDoc& d = rig.document(1, MeasureScan);
    d.Recipe.scanFirstMass = 2;
    d.Recipe.scanLastMass = 50;
    CZTXData rec;
    for (int m = 2; m <= 50; ++m)
        rec.values.push_back(float(m) * 1e-9f);
    plc.WriteMeasurementWords(d, rec, true);
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(rig.fake->peek(1000 + i), 2 + i <= 50 ? 2 + i : 0) << i;
        const int value = i < 49 ? EncodePlcFloat(float(2 + i) * 1e-9f) : 0;
        EXPECT_EQ(rig.fake->peek(1000 + 60 + i), value) << i;
    }
}

TEST(PlcWords, ChannelAlarmWordsFromTheJudgement)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif(kSensor1);
    CPLCinterface& plc = rig.start();
    CPendrixZTXDoc& d = rig.document(1, MeasureTrend);
    d.RealTimeJudgement.latched(3)[0] = 1; // Warning1 in the Trend coding
    d.RealTimeJudgement.latched(3)[3] = 1; // Error2
    d.RealTimeJudgement.latched(21)[3] = 1;
    plc.WriteChannelAlarmWord(1, 3, PlcFilterAll);
    EXPECT_EQ(rig.fake->peek(1202), 0xA);
    plc.RewriteAlarmWords(1, PlcFilterWarnings);
    EXPECT_EQ(rig.fake->peek(1202), 0x2);
    EXPECT_EQ(rig.fake->peek(1122), 0); // Ratio1: an error, filtered out
    plc.RewriteAlarmWords(1, PlcFilterAll);
    EXPECT_EQ(rig.fake->peek(1122), 0x8);
    plc.ClearAlarmWords(1);
    EXPECT_EQ(rig.fake->peek(1202), 0);
    EXPECT_EQ(rig.fake->peek(1122), 0);
    // The multi-alarm word: the Process group while the chamber is in process.
    d.MultiAlarmJudgement.kind[JudgementIdle].latched(2)[1] = 1;
    d.MultiAlarmJudgement.kind[JudgementEndOfStepAve].latched(2)[3] = 1;
    plc.WriteChannelAlarmBits(1, 2);
    EXPECT_EQ(rig.fake->peek(1201), 0x8002);
}

TEST(PlcWords, RequestEdgesAndTheExternalRunState)
{
    struct Step
    {
        int measurementWord, filamentWord;
        int measurementBefore; // the document's states before the read
        int filamentBefore;
        bool mesOn, mesOff, filOn, filOff;
        int measurementAfter, filamentAfter;
    };
    const Step steps[] = {
        {1, 0, 0, 0, true, false, false, false, 1, 0},
        {1, 1, 1, 0, false, false, false, false, 1, 0}, // no filament edge before the run is confirmed
        {1, 1, 2, 0, false, false, true, false, 2, 1},
        {1, 1, 2, 1, false, false, false, false, 2, 1},
        {1, 0, 2, 1, false, false, false, true, 2, 0},
        {0, 0, 2, 0, false, true, false, false, 0, 0},
        {0, 1, 0, 1, false, false, false, true, 0, 0},
    };
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif(kSensor1);
    ManualClock clock(CTime(2026, 12, 27, 9, 8, 7));
    ScopedClockOverride scoped(clock);
    CPlcLog log(rig.home.file("PendrixZTX.INI"), rig.home.file("PLCLOG"));
    CPLCinterface& plc = rig.start();
    plc.setPlcLog(&log);
    CPendrixZTXDoc& d = rig.document(1, MeasureTrend);
    for (const Step& s : steps) {
        rig.fake->poke(1, s.measurementWord);
        rig.fake->poke(0, s.filamentWord);
        d.MeasurementRequest = s.measurementBefore;
        d.FilamentRequest = s.filamentBefore;
        const PlcLink::OnOffRequests r = plc.ReadOnOffRequests(1);
        EXPECT_EQ(r.measurementOn, s.mesOn);
        EXPECT_EQ(r.measurementOff, s.mesOff);
        EXPECT_EQ(r.filamentOn, s.filOn);
        EXPECT_EQ(r.filamentOff, s.filOff);
        EXPECT_EQ(d.MeasurementRequest, s.measurementAfter);
        EXPECT_EQ(d.FilamentRequest, s.filamentAfter);
    }
    // While the requests are blocked nothing is read and both states drop.
    d.RequestBlock = 1;
    d.MeasurementRequest = 2;
    rig.fake->clearLog();
    plc.ReadOnOffRequests(1);
    EXPECT_EQ(d.MeasurementRequest, 0);
    EXPECT_TRUE(rig.fake->log().empty());
    d.RequestBlock = 0;

    d.ExternalRun = 1;
    plc.ReadOnOffRequests(1);
    plc.ReadOnOffRequests(1);
    EXPECT_EQ(plc.ImageElement(1, 0), 1);
    QFile f(rig.home.file("PLCLOG/P_261227_01.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "09:08:07 Sensor1 adr 16 0x1\r\n");
}

TEST(PlcWords, ModeWordAndTheOtherSmallWords)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif(kSensor1);
    CPLCinterface& plc = rig.start();
    CPendrixZTXDoc& d = rig.document(1, MeasureTrend);
    plc.WriteModeWord(1, 1);
    EXPECT_EQ(rig.fake->peek(1130), 1);
    d.RemoteMode = 0;
    plc.WriteModeWord(1, 2);
    EXPECT_EQ(rig.fake->peek(1130), 0); // Local mode
    rig.app.CommunicationType = 1;
    plc.WriteModeWord(1, 2);
    EXPECT_EQ(rig.fake->peek(1130), 2);
    // Without the lot link the run is no PLC run.
    d.lotLinked = 0;
    plc.WriteModeWord(1, 1);
    EXPECT_EQ(rig.fake->peek(1130), 2);
    rig.fake->poke(1130, 0);
    rig.fake->poke(15, 3723);
    int h = 0, m = 0, s = 0;
    plc.ReadRequestTime(1, h, m, s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 1'02'03);
}
