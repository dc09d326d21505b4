#include "document_fakes.h"

#include "common/temp_home.h"
#include "platform/app_profile.h"
#include "protocol/measure_reply.h"
#include "protocol/sensor_frame.h"
#include "protocol/status_replies.h"

#include <cmath>

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

class DocumentTest : public ::testing::Test
{
protected:
    DocumentTest() : app(std::make_unique<AppState>())
    {
        setUpApp(*app);
        fakes.useDataFolder(*app);
        doc = std::make_unique<CPendrixZTXDoc>(*app, fakes.all());
        doc->AttachSensor(3, 0);
    }

    void useRecipe(int slot, const RecipeRecord& r)
    {
        app->recipes[slot] = r;
        doc->recipeNo = slot;
        ASSERT_EQ(doc->SetRecipe(), 1);
        fakes.journal.clear();
    }

    // Feeds one reply the way the main frame does: checked, then processed.
    int feed(const QByteArray& frame)
    {
        doc->SetReceiveBuffer(frame, CTime(1700000000 + qint64(fed++)));
        const int check = doc->CheckMeasureReply(int(frame.size()), 0);
        if (check == 0)
            doc->OnReceiveData();
        return check;
    }

    QByteArray trendFrame(std::vector<double> amps)
    {
        TrendReply r;
        for (size_t k = 0; k < amps.size(); ++k)
            r.values[k] = amps[k];
        return buildTrendReply(3, r);
    }

    // An Analog recipe of masses 1 to 3 saving every sweep.
    void useSavingAnalogRecipe()
    {
        RecipeRecord r = neutralRecipeRecord();
        r.mode = MeasureAnalog;
        r.analogFirstMass = 1;
        r.analogLastMass = 3;
        r.dataSaveMode = SaveAuto;
        useRecipe(3, r);
    }

    QByteArray analogFrame(int index, double amps = 1e-9)
    {
        AnalogReply r;
        r.pointIndex = index;
        r.values.fill(amps);
        return buildAnalogReply(3, r);
    }

    std::unique_ptr<AppState> app;
    RecordingNeighbours fakes;
    std::unique_ptr<CPendrixZTXDoc> doc;
    int fed = 0;
};

} // namespace

TEST_F(DocumentTest, ResetMeasurementDataEmptiesTheStoreAndTheNewestScan)
{
    useRecipe(1, trendRecipe({28, 32}));
    feed(trendFrame({1e-9, 2e-9}));
    feed(trendFrame({1e-9, 2e-9}));
    ASSERT_EQ(doc->RecordCount(), 2u);
    doc->LatestScan.fill(5.0f);
    doc->ResetMeasurementData();
    EXPECT_EQ(doc->RecordCount(), 0u);
    EXPECT_TRUE(doc->records.empty());
    EXPECT_EQ(doc->Modified, 0);
    for (int m = 0; m <= 401; ++m)
        ASSERT_EQ(doc->LatestScan[size_t(m)], 1.0e-15f) << m;
    EXPECT_EQ(doc->LatestScan[402], 0.0f);
    EXPECT_EQ(doc->LatestScan[403], 0.0f);
    // The default name lies in the sensor's data folder, so a later Save As
    // never opens in the process's working folder.
    EXPECT_TRUE(doc->PathName.startsWith(app->SaveFolder(3) + QStringLiteral("S3_"))) << doc->PathName.toStdString();
    EXPECT_TRUE(doc->PathName.endsWith(".ztt"));
    EXPECT_FALSE(doc->PathName.mid(app->SaveFolder(3).size()).contains('/'));
}

TEST_F(DocumentTest, PeriodsOfTheRecipe)
{
    RecipeRecord scan = neutralRecipeRecord();
    scan.mode = MeasureScan;
    scan.scanFirstMass = 1;
    scan.scanLastMass = 50;
    scan.speedIndex = 2;
    useRecipe(2, scan);
    EXPECT_EQ(doc->ScanPeriodMs(), 10000);
    EXPECT_EQ(doc->scanIntervalMs, 10000);

    useRecipe(1, trendRecipe({2, 18, 28, 44}));
    EXPECT_EQ(doc->TrendPeriodMs(), 2000);

    RecipeRecord fixed = trendRecipe({2, 18});
    fixed.run.trendIntervalAuto = 0;
    fixed.run.trendIntervalTenths = 15;
    useRecipe(1, fixed);
    EXPECT_EQ(doc->TrendPeriodMs(), 1500);
}

TEST_F(DocumentTest, RecipeDownloadSendsModeChannelsAndSettings)
{
    app->recipes[1] = trendRecipe({28, 44});
    doc->recipeNo = 1;
    ASSERT_EQ(doc->SetRecipe(), 1);
    const auto cmds = fakes.withPrefix("cmd ");
    ASSERT_GE(cmds.size(), 24u);
    EXPECT_EQ(cmds[0], "cmd MO2 | Mode setting");
    EXPECT_EQ(cmds[1], "cmd SD3 | Speed setting");
    EXPECT_EQ(cmds[3], "cmd CH01028 | Channel setting");
    EXPECT_EQ(cmds[4], "cmd CH02044 | Channel setting");
    EXPECT_EQ(cmds[5], "cmd CH03000 | Channel setting");
    EXPECT_EQ(fakes.count("cmd SS | Collector select"), 1);
    EXPECT_EQ(fakes.count("cmd SE100 | SEM voltage setting"), 1);
    EXPECT_EQ(doc->measuredCount, 2);
    EXPECT_EQ(doc->TrendChannelShownFlags[0], 1);
    EXPECT_EQ(doc->TrendChannelShownFlags[2], 0);
    // A recipe without warnings closes the error display and forgets the judgement.
    EXPECT_EQ(fakes.count("close error display"), 1);
}

TEST_F(DocumentTest, TrendErrorHighLatchesOnceAndTheResetSwitchesTheOutputOff)
{
    useRecipe(1, trendRecipe({28, 44}, 5e-9f));
    feed(trendFrame({1e-9, 1e-9}));
    EXPECT_EQ(fakes.countPrefix("log pressure"), 0);
    for (int i = 0; i < 4; ++i)
        feed(trendFrame({8e-9, 1e-9}));
    EXPECT_EQ(fakes.count("log pressure ch 1 level 3 set 1 kind 0"), 1);
    EXPECT_EQ(fakes.count("cmd E1 | Partial pressure Error ON"), 1);
    EXPECT_EQ(fakes.count("lamp error 1"), 1);
    EXPECT_EQ(fakes.count("plc channel 1"), 1);
    EXPECT_EQ(doc->RealTimeJudgement.latched(1)[AlarmErrorUpper], 1);
    EXPECT_TRUE(doc->RealTimeJudgement.errorOutputOn());

    fakes.journal.clear();
    doc->ResetTrendAlarmOutputs(1, 4);
    EXPECT_EQ(fakes.journal, (std::vector<std::string>{"cmd E0 | Partial pressure Error OFF", "lamp error 0",
                                                       "plc rewrite 2", "log pressure ch -1 level 4 set 0 kind 0"}));
    EXPECT_EQ(doc->RealTimeJudgement.latched(1)[AlarmErrorUpper], 0);
    EXPECT_FALSE(doc->RealTimeJudgement.errorOutputOn());
}

TEST_F(DocumentTest, ReleasedLevelsSwitchTheOutputOffAndStoppedOutputsStayOff)
{
    useRecipe(1, trendRecipe({28}, 5e-9f));
    feed(trendFrame({8e-9}));
    feed(trendFrame({1e-9}));
    EXPECT_EQ(fakes.count("log pressure ch 1 level 3 set 0 kind 0"), 1);
    EXPECT_EQ(fakes.count("cmd E0 | Partial pressure Error OFF"), 1);

    fakes.journal.clear();
    doc->ErrorOutputStopped = 1;
    feed(trendFrame({8e-9}));
    EXPECT_EQ(fakes.countPrefix("log pressure"), 0);
    EXPECT_EQ(fakes.countPrefix("cmd E1"), 0);
}

TEST_F(DocumentTest, StagedLevelsAndTheDoorValve)
{
    app->PlcFlag = 1;
    RecipeRecord r = trendRecipe({28});
    r.PressureWarningActive = 1;
    r.judgmentCount1 = 1;
    r.run.onlyDvClose = 1;
    // W1 above 1e-9: in staged mode every level is an upper limit.
    r.channelThresholds.values[1][0][0] = 1e-9f;
    r.channelThresholds.enables[1][0] = 1;
    useRecipe(1, r);
    ASSERT_TRUE(doc->StagedAlarmMode());
    fakes.doorValveClosed = false;
    feed(trendFrame({5e-9}));
    EXPECT_EQ(fakes.countPrefix("log pressure"), 0);
    fakes.doorValveClosed = true;
    feed(trendFrame({5e-9}));
    // The valve's change reset the outputs first, then W1 latched as a warning.
    EXPECT_EQ(fakes.count("log pressure ch 1 level 0 set 1 kind 0"), 1);
    EXPECT_EQ(fakes.count("cmd W1 | Partial pressure warning ON"), 1);
    EXPECT_EQ(fakes.countPrefix("cmd E1"), 0);
}

TEST_F(DocumentTest, AnalogFramesAssembleSweepsAndSaveAtTheRestart)
{
    useSavingAnalogRecipe();
    EXPECT_EQ(doc->sweepCounter, 1);
    for (int index = 1; index <= 41; index += 20)
        EXPECT_EQ(feed(analogFrame(index, 2e-9)), 0);
    EXPECT_EQ(fakes.countPrefix("recent "), 0);
    EXPECT_EQ(doc->workingSweep.point[59], 2e-9f);
    feed(analogFrame(1, 3e-9));
    // The first sweep writes the run file whole.
    EXPECT_EQ(fakes.countPrefix("recent "), 1);
    EXPECT_EQ(doc->sweepCounter, 2);
    ASSERT_EQ(doc->sweepList.size(), 1u);
    EXPECT_EQ(doc->sweepList[0].point[59], 2e-9f);
    EXPECT_EQ(doc->sweepList[0].point[0], 2e-9f);
    // The new sweep keeps its own first points.
    EXPECT_EQ(doc->workingSweep.point[0], 3e-9f);
    EXPECT_EQ(doc->workingSweep.point[59], 0.0f);
    EXPECT_EQ(doc->displaySweep.point[59], 2e-9f);
}

TEST_F(DocumentTest, AnalogScanMaxStopsTheRunInsteadOfSaving)
{
    app->AnalogRecipe_ScanMax = 1;
    RecipeRecord r = neutralRecipeRecord();
    r.mode = MeasureAnalog;
    r.dataSaveMode = SaveConfirmation; // taken as automatic
    useRecipe(3, r);
    feed(analogFrame(1));
    feed(analogFrame(21));
    feed(analogFrame(0)); // index 0 counts as 1: a new sweep
    EXPECT_EQ(fakes.count("stop"), 1);
    EXPECT_EQ(fakes.countPrefix("recent "), 0);
    EXPECT_EQ(doc->sweepCounter, 1);
    EXPECT_TRUE(doc->sweepList.empty());
    EXPECT_EQ(doc->Recipe.dataSaveMode, SaveAuto);
}

// A watcher of the sweeps (the automatic mass calibration) that wants no
// more ends the run at the restart as the sweep maximum does: the sweep that
// ended stays the working and the shown one, so the run's end lists it and
// the window shows it, not the first frame of a sweep that never ran.
TEST_F(DocumentTest, ASweepWatcherThatWantsNoMoreStopsTheRunBeforeANewSweep)
{
    useSavingAnalogRecipe();
    std::vector<float> seen;
    doc->AnalogSweepEnded = [&seen](const STRUCT_Data_Analog& sweep) {
        seen.push_back(sweep.point[59]);
        return seen.size() == 2;
    };
    for (double v : {2e-9, 5e-9}) {
        for (int index = 1; index <= 41; index += 20)
            feed(analogFrame(index, v));
        feed(analogFrame(1, 3e-9));
    }
    EXPECT_EQ(seen, (std::vector<float>{2e-9f, 5e-9f}));
    EXPECT_EQ(fakes.count("stop"), 1);
    // The first restart began sweep 2 as ever; the second began nothing.
    EXPECT_EQ(doc->sweepCounter, 2);
    ASSERT_EQ(doc->sweepList.size(), 1u);
    for (int p : {0, 59}) {
        EXPECT_EQ(doc->workingSweep.point[size_t(p)], 5e-9f) << p;
        EXPECT_EQ(doc->displaySweep.point[size_t(p)], 5e-9f) << p;
    }
}

TEST_F(DocumentTest, AnalogValuesBeyondTheSweepAreDropped)
{
    RecipeRecord r = neutralRecipeRecord();
    r.mode = MeasureAnalog;
    useRecipe(3, r);
    feed(analogFrame(8185, 4e-9));
    EXPECT_EQ(doc->displaySweep.point[8191], 4e-9f);
    EXPECT_EQ(doc->displaySweep.point[8183], 0.0f);
}

TEST_F(DocumentTest, GasPeakOfCarbonDioxide)
{
    app->gasDefinitions.gases[0].name = "CO2";
    app->gasDefinitions.gases[0].components[0] = {44, 100.0};
    app->gasDefinitions.gases[0].components[1] = {28, 11.4};
    RecipeRecord r = neutralRecipeRecord();
    r.mode = MeasureScan;
    r.scanFirstMass = 1;
    r.scanLastMass = 50;
    r.gasAlarmActive = 1;
    r.gasAlarm.gasActive[0] = 1;
    r.gasAlarm.judgmentCount = 3;
    useRecipe(2, r);

    const auto scanFrame = [&](bool co2) {
        ScanReply s;
        s.firstMass = 1;
        s.lastMass = 50;
        s.values.assign(50, 1e-13);
        if (co2) {
            s.values[44 - 1] = 1.0e-9;
            s.values[28 - 1] = 1.14e-10;
        }
        return buildScanReply(3, s);
    };
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(feed(scanFrame(true)), 0);
    EXPECT_EQ(fakes.countPrefix("log gas"), 0);
    feed(scanFrame(true));
    EXPECT_EQ(fakes.withPrefix("log gas"), std::vector<std::string>{"log gas 0 GasPeakAlarm CO2"});
    feed(scanFrame(true));
    feed(scanFrame(false));
    feed(scanFrame(false));
    EXPECT_EQ(fakes.countPrefix("log gas"), 1);
    feed(scanFrame(false));
    EXPECT_EQ(fakes.withPrefix("log gas").back(), "log gas 1 GasPeakAlarm CO2 OK");
    EXPECT_EQ(doc->RecordCount(), 7u);
}

TEST_F(DocumentTest, BadRepliesMakeNoRecord)
{
    useRecipe(1, trendRecipe({28}));
    QByteArray good = trendFrame({1e-9});
    QByteArray badSum = good;
    badSum[good.size() - 3] = badSum[good.size() - 3] == '0' ? '1' : '0';
    EXPECT_EQ(feed(badSum), -1);
    EXPECT_EQ(feed(good.left(good.size() - 1)), -1);
    EXPECT_EQ(feed(analogFrame(1)), -1); // a layout of another mode
    // Digits where a number is expected are garbage: checked frame, no record.
    QByteArray garbage = good;
    garbage[4] = 'x';
    garbage = buildFrame(3, garbage.mid(3, garbage.size() - 9));
    doc->SetReceiveBuffer(garbage, CTime(1700000000));
    EXPECT_FALSE(doc->ProcessTrendFrame());
    EXPECT_EQ(doc->RecordCount(), 0u);
    EXPECT_EQ(feed(good), 0);
    EXPECT_EQ(doc->RecordCount(), 1u);
}

TEST_F(DocumentTest, SaveModifiedAsksForModifiedTrendDocuments)
{
    useRecipe(1, trendRecipe({28}));
    feed(trendFrame({1e-9}));
    fakes.messageAnswer = AnswerCancel;
    EXPECT_EQ(doc->SaveModified(), 0);
    EXPECT_EQ(fakes.journal.back(), "box Save the measurement data?  Sensor3 | Confirmation");
    fakes.messageAnswer = AnswerYes;
    EXPECT_EQ(doc->SaveModified(), 1);
    EXPECT_EQ(fakes.countPrefix("ask Save  Sensor3 | "), 1);
}

TEST_F(DocumentTest, SemGainFromTheTypeTable)
{
    doc->semHv = 50;
    EXPECT_EQ(doc->GetSemGain(), 1400);
}

TEST_F(DocumentTest, GaugeReplyToTotalPressure)
{
    doc->gaugeType = 2;
    doc->SetReceiveBuffer(buildGaugeReply(3, 6.14), CTime(1700000000));
    EXPECT_NEAR(doc->ParseGaugeVoltage(), std::pow(10.0, (6.14 - 6.143) / 1.286 + 2), 0.5);
}

TEST_F(DocumentTest, BackgroundSubtractionAndRestore)
{
    useRecipe(1, trendRecipe({28, 32}));
    feed(trendFrame({1e-9, 5e-9}));
    feed(trendFrame({3e-9, 4e-9}));
    ASSERT_EQ(doc->SubtractBackground(0), 1);
    EXPECT_FLOAT_EQ(doc->records[1].values[0], 2e-9f);
    EXPECT_EQ(doc->records[1].values[1], 1e-14f); // at or below 0: the floor of currents
    EXPECT_EQ(doc->records[0].values[0], 1e-14f);
    doc->RestoreBackground();
    EXPECT_FLOAT_EQ(doc->records[1].values[1], 4e-9f);
    EXPECT_EQ(doc->BackupRecords.size(), 0u);
    EXPECT_EQ(doc->SubtractBackground(7), 0);
}

TEST_F(DocumentTest, LotAndDateSpansOfTheRecords)
{
    useRecipe(1, trendRecipe({28}));
    const char* lots[] = {"LOT-A", "LOT-A", "LOT-B", "LOT-B", "LOT-A"};
    for (int i = 0; i < 5; ++i) {
        feed(trendFrame({1e-9}));
        std::snprintf(doc->records[size_t(i)].lotId.data(), CZTXData::LotIdBytes, "%s", lots[i]);
    }
    doc->records[4].time += 86400; // the last record a day later
    doc->BuildSpanLists();
    ASSERT_EQ(doc->LotList.size(), 3u);
    EXPECT_STREQ(doc->LotList[1].text.data(), "LOT-B");
    EXPECT_EQ(doc->LotList[1].first, 2);
    EXPECT_EQ(doc->LotList[1].last, 3);
    ASSERT_EQ(doc->DateList.size(), 2u);
    EXPECT_STREQ(doc->DateList[0].text.data(), "2023/11/15");
    EXPECT_EQ(doc->DateList[0].last, 3);
}

TEST_F(DocumentTest, InterlockSettingsGoToTheProfile)
{
    TempHome home;
    AppProfile::instance().setFilePath(home.file("profile.ini"));
    doc->TpInterlockPressure = 2.5e-3f;
    doc->semInterlock = 0;
    doc->emission = 2;
    ASSERT_TRUE(doc->SaveSensorSettingsToProfile());
    const QByteArray ini = home.read("profile.ini");
    EXPECT_TRUE(ini.contains("TPInterlockOTH=2.500000e-003")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("SEMILActiveOTH=0"));
    EXPECT_TRUE(ini.contains("EmissionCurrentOTH=2"));
    EXPECT_EQ(app->sensorSettings[3].interlocks[InterlockOTH].TPInterlock, 2.5e-3f);
    AppProfile::instance().setFilePath(QString());
}

TEST_F(DocumentTest, IntegralOverTheRecordTime)
{
    useRecipe(1, trendRecipe({28}));
    for (int i = 0; i < 3; ++i)
        feed(trendFrame({1e-9 * (i + 1)}));
    doc->records[0].elapsed[0] = 0.0;
    doc->records[1].elapsed[0] = 2.0;
    doc->records[2].elapsed[0] = 3.0;
    const std::vector<double> v = doc->IntegrateValues(2, 0);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0], 2.0 * 1.5e-9 + 1.0 * 2.5e-9, 1e-15);
    EXPECT_TRUE(doc->IntegrateValues(0, 3).empty());
}

TEST_F(DocumentTest, RecipesTheSensorCanRun)
{
    struct Case
    {
        const char* what;
        std::function<void(RecipeRecord&)> change;
        int usable;
    };
    const std::vector<Case> cases = {
        {"plain trend", [](RecipeRecord&) {}, 1},
        {"channel beyond the maximum mass",
         [](RecipeRecord& r) {
             r.channelMass[1] = 101;
             r.channelOn[1] = 1;
         },
         0},
        {"scan up to the maximum",
         [](RecipeRecord& r) {
             r.mode = MeasureScan;
             r.scanFirstMass = 1;
             r.scanLastMass = 100;
         },
         1},
        {"scan beyond it",
         [](RecipeRecord& r) {
             r.mode = MeasureScan;
             r.scanLastMass = 120;
         },
         0},
        {"empty slot", [](RecipeRecord& r) { r.mode = MeasureNone; }, 0},
    };
    for (const Case& c : cases) {
        RecipeRecord r = trendRecipe({28});
        c.change(r);
        app->recipes[9] = r;
        EXPECT_EQ(doc->IsRecipeUsable(9), c.usable) << c.what;
    }
    EXPECT_EQ(doc->IsRecipeUsable(-1), 0);
    app->sensorTypes.rows[0].degasAllowed = 0;
    RecipeRecord degas = neutralRecipeRecord();
    degas.mode = MeasureDegas;
    app->recipes[9] = degas;
    EXPECT_EQ(doc->IsRecipeUsable(9), 1); // the type row was copied at connection
    doc->SensorTypeCopy.degasAllowed = 0;
    EXPECT_EQ(doc->IsRecipeUsable(9), 0);
}

TEST_F(DocumentTest, DegasStepsRequestTheRampedPower)
{
    RecipeRecord r = neutralRecipeRecord();
    r.mode = MeasureDegas;
    r.run.degasMode = 0;
    r.run.degasMaxPower = 20;
    r.run.degasHours = 1;
    r.run.degasMinutes = 30;
    useRecipe(4, r);
    EXPECT_EQ(doc->DegasProcessingTime, 5400);
    struct Degas : RecordingNeighbours
    {
        bool RequestDegasStatus(const QByteArray& c) override
        {
            note("degas " + c.toStdString());
            return true;
        }
    } degasFakes;
    DocumentNeighbours n = fakes.all();
    n.commands = &degasFakes;
    doc->setNeighbours(n);
    doc->DegasRunning = 1;
    doc->runStartTime = 1000;
    doc->RequestDegasStep(1000);
    doc->RequestDegasStep(1035);
    doc->RequestDegasStep(2000);
    EXPECT_EQ(degasFakes.journal, (std::vector<std::string>{"degas DG001", "degas DG004", "degas DG020"}));
}

// A recipe whose fields reach outside the tables is not set: the operator is
// told which field and which range, and the document keeps its recipe.
TEST_F(DocumentTest, ARecipeOutsideTheRangesIsNotSet)
{
    useRecipe(1, trendRecipe({28}));
    struct Case
    {
        const char* name;
        std::function<void(RecipeRecord&)> spoil;
        std::string box;
    };
    const Case cases[] = {
        {"scan beyond 400", [](RecipeRecord& r) { r.mode = MeasureScan; r.scanFirstMass = 1; r.scanLastMass = 401; },
         "box Scan mass range 1..401 is outside 0..400. | Recipe"},
        {"scan below 0", [](RecipeRecord& r) { r.mode = MeasureScan; r.scanFirstMass = -1; r.scanLastMass = 50; },
         "box Scan mass range -1..50 is outside 0..400. | Recipe"},
        {"channel mass", [](RecipeRecord& r) { r.channelMass[2] = 500; r.channelOn[2] = 1; },
         "box Channel 3 mass 500 is outside 0..400. | Recipe"},
        {"speed", [](RecipeRecord& r) { r.speedIndex = 9; }, "box Speed 9 is outside 0..5. | Recipe"},
        {"value set", [](RecipeRecord& r) { r.unitY = 3; }, "box Unit 3 is outside 0..2. | Recipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecipeRecord r = trendRecipe({28});
        c.spoil(r);
        app->recipes[2] = r;
        doc->recipeNo = 2;
        fakes.journal.clear();
        EXPECT_EQ(doc->SetRecipe(), 0);
        EXPECT_EQ(fakes.count(c.box), 1) << (fakes.journal.empty() ? "" : fakes.journal.front());
        EXPECT_EQ(fakes.countPrefix("cmd "), 0);
        EXPECT_EQ(doc->measureMode, MeasureTrend);
        EXPECT_EQ(doc->Recipe.channelMass[0], 28);
        EXPECT_EQ(doc->IsRecipeUsable(2), 0);
    }
}
