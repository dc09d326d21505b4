// The document's judgements beyond the plain trend channel: scan masses with
// the host gate, calculated channels and AND alarms, the multi-alarm kinds
// with the end-of-step judgement, the reply marks and the store rotation.
#include "document_fakes.h"

#include "common/temp_home.h"
#include "platform/clock.h"
#include "platform/write_failures.h"
#include "protocol/measure_reply.h"
#include "protocol/status_replies.h"
#include "measure/end_of_step.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

using namespace ztx;

namespace {

class AlarmsTest : public ::testing::Test
{
protected:
    AlarmsTest() : clock(CTime(2026, 3, 15, 10, 0, 0)), useClock(clock), app(std::make_unique<AppState>())
    {
        setUpApp(*app);
        fakes.useDataFolder(*app);
        doc = std::make_unique<CPendrixZTXDoc>(*app, fakes.all());
        doc->AttachSensor(3, 0);
    }
    void useRecipe(const RecipeRecord& r)
    {
        app->recipes[7] = r;
        doc->recipeNo = 7;
        ASSERT_EQ(doc->SetRecipe(), 1);
        fakes.journal.clear();
    }
    int feed(const QByteArray& frame)
    {
        doc->SetReceiveBuffer(frame, CTime::GetCurrentTime());
        const int check = doc->CheckMeasureReply(int(frame.size()), 0);
        if (check == 0)
            doc->OnReceiveData();
        clock.advance(1000);
        return check;
    }
    QByteArray scan(std::vector<std::pair<int, double>> peaks, MeasureTail tail = {})
    {
        ScanReply s;
        s.firstMass = 1;
        s.lastMass = 50;
        s.values.assign(50, 1e-13);
        for (auto [m, v] : peaks)
            s.values[size_t(m - 1)] = v;
        s.tail = tail;
        return buildScanReply(3, s);
    }
    QByteArray trend(double ch1, MeasureTail tail = {})
    {
        TrendReply r;
        r.values[0] = ch1;
        r.tail = tail;
        return buildTrendReply(3, r);
    }
    RecipeRecord scanRecipe()
    {
        RecipeRecord r = neutralRecipeRecord();
        r.mode = MeasureScan;
        r.scanFirstMass = 1;
        r.scanLastMass = 50;
        return r;
    }

    TempHome home;
    ManualClock clock;
    ScopedClockOverride useClock;
    std::unique_ptr<AppState> app;
    RecordingNeighbours fakes;
    std::unique_ptr<CPendrixZTXDoc> doc;
};

} // namespace

TEST_F(AlarmsTest, ScanMassesWithTheHostGate)
{
    RecipeRecord r = scanRecipe();
    r.PressureWarningActive = 1;
    r.scanJudgmentCount = 1;
    r.scanThresholds.values[18][0][WarningHigh] = 1e-10f;
    r.scanThresholds.enables[18][WarningHigh] = 1;
    r.hostGate = 1;
    r.hostGatePressure = 1.0f;
    useRecipe(r);
    app->sensorState[3].hostChamberPressure = 5.0f; // above the gate: no violation counts
    feed(scan({{18, 1e-9}}));
    EXPECT_EQ(fakes.countPrefix("log scan"), 0);
    app->sensorState[3].hostChamberPressure = 0.5f;
    feed(scan({{18, 1e-9}}));
    EXPECT_EQ(fakes.withPrefix("log scan"), std::vector<std::string>{"log scan mass 18 level 2 set 1"});
    EXPECT_EQ(fakes.count("cmd W1 | Partial pressure warning ON"), 1);
    EXPECT_TRUE(doc->ScanJudgement.warningOutputOn());

    fakes.journal.clear();
    doc->ResetScanAlarmOutputs(2, 4);
    EXPECT_EQ(fakes.journal, (std::vector<std::string>{"cmd W0 | Partial pressure warning OFF", "lamp warning 0",
                                                       "log scan mass -2 level 4 set 0"}));
    EXPECT_EQ(doc->ScanJudgement.latched(18)[WarningHigh], 0);
}

TEST_F(AlarmsTest, CalculatedChannelsAndTheirAlarms)
{
    RecipeRecord r = scanRecipe();
    r.acquireTotalPressure = 1;
    r.calcActive = 1;
    r.calcJudgmentCount = 1;
    r.andJudgmentCount = 1;
    CalcChannelEntry& c1 = r.calcChannels[0];
    c1.defined = 1;
    std::snprintf(c1.formula, sizeof(c1.formula), "A/B");
    std::snprintf(c1.description, sizeof(c1.description), "H2O/N2");
    c1.variables[0] = 18;
    c1.variables[1] = 28;
    c1.upperMode = 1;
    c1.upperLimit = 0.5f;
    CalcChannelEntry& c2 = r.calcChannels[1];
    c2.defined = 1;
    std::snprintf(c2.formula, sizeof(c2.formula), "SUM(17,19)*2");
    std::snprintf(c2.description, sizeof(c2.description), "water");
    c2.lowerMode = 2;
    c2.lowerLimit = 2e-9f;
    AndAlarmEntry& a = r.andAlarms[0];
    a.defined = 1;
    std::snprintf(a.list, sizeof(a.list), "1,2");
    std::snprintf(a.description, sizeof(a.description), "both");
    useRecipe(r);

    feed(scan({{18, 4e-10}, {28, 1e-9}}));
    ASSERT_EQ(doc->RecordCount(), 1u);
    EXPECT_NEAR(doc->records[0].calcValues[0], 0.4f, 1e-6);
    EXPECT_NEAR(doc->records[0].calcValues[1], 2 * (4e-10 + 2e-13), 1e-15);
    EXPECT_EQ(fakes.withPrefix("log calc"), std::vector<std::string>{"log calc 0 CalcAlarm(Lower) water"});
    feed(scan({{18, 8e-10}, {28, 1e-9}}));
    EXPECT_EQ(fakes.withPrefix("log calc"),
              (std::vector<std::string>{"log calc 0 CalcAlarm(Lower) water", "log calc 0 CalcAlarm(Upper) H2O/N2",
                                        "log calc 0 CalcAndAlarm both"}));
    feed(scan({{18, 2e-9}, {28, 1e-8}}));
    const auto lines = fakes.withPrefix("log calc");
    EXPECT_EQ(lines[3], "log calc 1 CalcAlarm(Upper) H2O/N2 OK");
    EXPECT_EQ(lines[4], "log calc 1 CalcAlarm(Lower) water OK");
    EXPECT_EQ(lines[5], "log calc 1 CalcAndAlarm both OK");
}

TEST_F(AlarmsTest, MultiAlarmJudgesIdleAndProcessAndTheEndOfEachStep)
{
    app->PlcFlag = 1;
    app->MultiAlarmFlag = 1;
    RecipeRecord r = trendRecipe({28});
    r.trendUnitY = 0;
    r.PressureWarningActive = 1;
    r.judgmentCountIdle = r.judgmentCountProcess = 1;
    r.realTimeIdle.values[1][0][ErrorHigh] = 1e-9f;
    r.realTimeIdle.enables[1][ErrorHigh] = 1;
    r.realTimeProcess.values[1][0][ErrorHigh] = 1e-8f;
    r.realTimeProcess.enables[1][ErrorHigh] = 1;
    // End of step MAX: warning 10 %, error 50 %, on value set 1.
    r.endOfStepMax.values[1][1][0] = 10.0f;
    r.endOfStepMax.values[1][1][1] = 50.0f;
    r.endOfStepMax.enables[1][0] = 1;
    r.endOfStepMax.enables[1][1] = 1;
    useRecipe(r);
    ASSERT_FALSE(doc->StagedAlarmMode());
    doc->RemoteMode = 1;

    // Idle: 5e-9 is beyond the idle table's 1e-9.
    feed(trend(5e-9));
    EXPECT_EQ(fakes.count("log pressure ch 1 level 3 set 1 kind 1"), 1);
    // Process: the process table allows up to 1e-8.
    fakes.idleProcess = 1;
    fakes.discharge = 1;
    feed(trend(5e-9));
    EXPECT_EQ(fakes.countPrefix("log pressure ch 1 level 3 set 1 kind 2"), 0);
    feed(trend(2e-9));
    fakes.idleProcess = 0;
    feed(trend(1e-9)); // the step ended: its maximum 5e-9 joins the day's mean
    EXPECT_EQ(doc->EndOfStepDay.count[0][1], 1);
    EXPECT_FLOAT_EQ(doc->EndOfStepDay.mean[0][1], 5e-9f);
    EXPECT_TRUE(QFile::exists(home.file("EndOfStepLog/1Day_3.txt")));

    // The next day the limits come from yesterday's mean.
    clock.setTime(CTime(2026, 3, 16, 9, 0, 0));
    feed(trend(1e-9));
    const auto& l = doc->EndOfStepLimit.limit[0][1];
    EXPECT_FLOAT_EQ(l[AlarmWarningUpper], 5.5e-9f);
    EXPECT_FLOAT_EQ(l[AlarmErrorUpper], 7.5e-9f);
    EXPECT_FLOAT_EQ(l[4], 5e-9f);
    EXPECT_TRUE(QFile::exists(home.file("EndOfStepLog/30Day_Ave_3.txt")));

    // A step whose maximum is above the error limit latches MAX.
    fakes.journal.clear();
    fakes.idleProcess = 1;
    feed(trend(8e-9));
    fakes.idleProcess = 0;
    feed(trend(1e-9));
    EXPECT_EQ(fakes.count("log pressure ch 1 level 3 set 1 kind 3"), 1);
    EXPECT_EQ(fakes.count("log pressure ch 1 level 2 set 1 kind 3"), 1);
    EXPECT_EQ(doc->MultiAlarmJudgement.kind[JudgementEndOfStepMax].latched(1)[ErrorHigh], 1);

    // The reset clears every kind.
    fakes.journal.clear();
    doc->ResetTrendAlarmOutputs(0, 4);
    EXPECT_EQ(doc->MultiAlarmJudgement.kind[JudgementEndOfStepMax].latched(1)[ErrorHigh], 0);
    EXPECT_EQ(doc->MultiAlarmJudgement.kind[JudgementIdle].latched(1)[ErrorHigh], 0);
    EXPECT_EQ(fakes.count("cmd E0 | Partial pressure Error OFF"), 1);
    EXPECT_EQ(fakes.count("plc clear"), 1);
    EXPECT_EQ(fakes.count("log pressure ch -3 level 4 set 0 kind 0"), 1);
}

TEST_F(AlarmsTest, ReplyMarksAndTheSetpointLamp)
{
    useRecipe(trendRecipe({28}));
    doc->TpSetpointActive = 1;
    MeasureTail alarm;
    alarm.alarmMark = true;
    EXPECT_EQ(feed(trend(1e-9, alarm)), 0);
    EXPECT_EQ(fakes.count("lamp setpoint 2"), 1);
    MeasureTail error;
    error.errorMark = true;
    EXPECT_EQ(feed(trend(1e-9, error)), 1);
    EXPECT_EQ(fakes.count("lamp setpoint 1"), 1);
    EXPECT_EQ(doc->RecordCount(), 1u); // the reply with the error mark is no record
}

TEST_F(AlarmsTest, AFullStoreGoesToItsFilesAndStartsAgain)
{
    useRecipe(trendRecipe({28}));
    doc->RecordsPerStore = 3;
    for (int i = 0; i < 4; ++i)
        feed(trend(1e-9 * (i + 1)));
    EXPECT_EQ(fakes.countPrefix("recent "), 1);
    ASSERT_EQ(doc->RecordCount(), 1u);
    EXPECT_FLOAT_EQ(doc->records[0].values[0], 4e-9f);
    EXPECT_EQ(doc->records[0].elapsed[0], 0.0);
    EXPECT_NE(doc->runStartTime, 0); // a rotation keeps the run's start
}

TEST_F(AlarmsTest, DegasStatusReply)
{
    DegasStatus s;
    s.powerPercent = 40;
    s.emissionMilliamps = 2.5;
    doc->SetReceiveBuffer(buildDegasReply(3, s), CTime::GetCurrentTime());
    doc->ParseStatusReply();
    EXPECT_FLOAT_EQ(doc->EmissionCurrent, 2.5f);
    EXPECT_EQ(doc->DegasPower, 40);
    doc->SetReceiveBuffer("#03garbage", CTime::GetCurrentTime());
    doc->ParseStatusReply();
    EXPECT_EQ(doc->EmissionCurrent, 0.0f);
}

// The end-of-step files are written in the middle of a run: a folder that
// takes no file stops nothing and is reported once, not at every step.
TEST_F(AlarmsTest, AnEndOfStepLogThatCannotBeWrittenIsReportedOnce)
{
    home.write("EndOfStepLog", "a file where the folder should be");
    std::vector<QString> reports;
    forgetWriteFailures();
    setWriteFailureSink([&](const QString& text) { reports.push_back(text); });
    for (int step = 0; step < 5; ++step)
        doc->WriteEndOfStepLog();
    setWriteFailureSink({});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains(endOfStepDayLogPath(3))) << reports[0].toStdString();
    EXPECT_EQ(fakes.count("stop"), 0);
}
