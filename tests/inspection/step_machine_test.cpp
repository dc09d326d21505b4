// The step machines of the measuring procedures, tick by tick against the
// recording host: state, what was done and the next delay.
#include "recording_host.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ztx;
using P = InspectProcedure;

namespace {

class StepMachine : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingHost host;
    InspectionProcedures procs{host};

    void SetUp() override { host.folder = dir.path(); }

    int tick(P p) { return tickProcedure(host, procs, p); }
    void start(P p, InspectDialogValues v = {})
    {
        procs[p].settings = v;
        procs[p].state = 10;
        procs[p].step = 0;
    }
};

TEST_F(StepMachine, TpCalibKind1RunsItsStatesWithTheirDelaysAndSendsTheCoefficient)
{
    InspectDialogValues v;
    v.recipe = {5, 6};
    v.waitTime = {0, 0};
    start(P::TpCalib, v);
    host.filamentOn = 1;
    struct Step
    {
        int state;
        int delay;
    };
    EXPECT_EQ(tick(P::TpCalib), 2000);
    EXPECT_EQ(procs.state(P::TpCalib), 20);
    EXPECT_EQ(host.log.last(), "fil off");
    EXPECT_EQ(tick(P::TpCalib), 3000);
    EXPECT_EQ(host.log.last(), "CO1005/CO");
    EXPECT_EQ(procs.state(P::TpCalib), 30);
    EXPECT_EQ(tick(P::TpCalib), 3000);
    EXPECT_EQ(host.log.last(), "fil on");
    EXPECT_EQ(tick(P::TpCalib), 100); // the button
    EXPECT_EQ(tick(P::TpCalib), 100);
    EXPECT_EQ(host.log.last(), "recipe 5");
    EXPECT_EQ(tick(P::TpCalib), 100);
    EXPECT_EQ(host.log.last(), "mes");
    EXPECT_EQ(host.runWait, 1);
    EXPECT_EQ(procs.state(P::TpCalib), 70);
    // The trend processing stores the reported total pressure meanwhile.
    procs.CaptureTrendRecord(0.004, [](int) { return std::nullopt; });
    EXPECT_EQ(tick(P::TpCalib), 100);
    EXPECT_EQ(procs.state(P::TpCalib), 70);
    host.runWait = 2;
    EXPECT_EQ(tick(P::TpCalib), 100);
    EXPECT_EQ(host.runWait, 0);
    EXPECT_EQ(tick(P::TpCalib), 2000);
    EXPECT_EQ(host.log.last(), "fil off");
    EXPECT_EQ(tick(P::TpCalib), 100);
    EXPECT_EQ(host.log.last(), "CO1255/CO");
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.writes[0].statements.size(), 3u);
    EXPECT_EQ(host.writes[0].statements[2].integerValue, 1255);
    EXPECT_EQ(procs.state(P::TpCalib), 100);
    EXPECT_EQ(tick(P::TpCalib), 100);
    EXPECT_EQ(tick(P::TpCalib), 100);
    EXPECT_EQ(host.log.last(), "prompt 0");
    EXPECT_EQ(tick(P::TpCalib), 1000);
    EXPECT_EQ(procs.state(P::TpCalib), 130);
    EXPECT_EQ(tick(P::TpCalib), 100);
    EXPECT_EQ(host.log.last(), "recipe 6");
    EXPECT_EQ(tick(P::TpCalib), 100);
    procs.CaptureTrendRecord(0.005, [](int) { return std::nullopt; });
    host.runWait = 2;
    EXPECT_EQ(tick(P::TpCalib), 100);
    ASSERT_EQ(host.writes.size(), 2u);
    EXPECT_EQ(host.writes[1].statements[0].column, QStringLiteral("全圧値補正_TP値"));
    EXPECT_DOUBLE_EQ(host.writes[1].statements[0].value, 0.005);
    EXPECT_EQ(procs.state(P::TpCalib), 160);
    EXPECT_EQ(tick(P::TpCalib), -1);
    EXPECT_EQ(procs.state(P::TpCalib), 0);
}

TEST_F(StepMachine, TpCalibWithoutAPressureSendsNoCoefficientAndGoesOn)
{
    start(P::TpCalib);
    procs[P::TpCalib].state = 90;
    procs.m_measuredTotalPressure = 0.0;
    EXPECT_EQ(tick(P::TpCalib), 100);
    EXPECT_FALSE(host.log.join(',').contains("CO"));
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_EQ(host.boxes[0], QStringLiteral("全圧補正係数が範囲外のため送信しません。"));
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.writes[0].statements.size(), 2u); // IG and initial TP, no CO
    EXPECT_EQ(procs.state(P::TpCalib), 100);
}

TEST_F(StepMachine, AWaitingTimeOfZeroEndsAtTheFirstCountdownTick)
{
    start(P::Inspect);
    procs[P::Inspect].state = 80;
    procs[P::Inspect].step = 1;
    EXPECT_EQ(tick(P::Inspect), 100);
    ASSERT_TRUE(host.prompt);
    EXPECT_EQ(host.prompt->left, 0);
    // 100 ms later: remaining -1 ends the prompt, the next step 1000 ms on.
    EXPECT_EQ(tick(P::Inspect), 1000);
    EXPECT_FALSE(host.prompt);
    EXPECT_EQ(procs.state(P::Inspect), 10);
}

TEST_F(StepMachine, CountdownCountsAndTheStopEndsTheProcedure)
{
    start(P::Sens);
    procs[P::Sens].state = 100;
    procs[P::Sens].step = 2;
    host.OpenPrompt(3);
    EXPECT_EQ(tick(P::Sens), 1000);
    EXPECT_EQ(host.prompt->left, 2);
    EXPECT_EQ(procs.state(P::Sens), 100);
    host.prompt->stop = 1;
    EXPECT_EQ(tick(P::Sens), 1000);
    EXPECT_FALSE(host.prompt);
    EXPECT_EQ(procs.state(P::Sens), 0);
    // The tick after the stop finds state 0 and ends the timer.
    EXPECT_EQ(tick(P::Sens), -1);
}

TEST_F(StepMachine, SensStopAfterStepTwoOfFourHasWrittenStepsOneAndTwo)
{
    InspectDialogValues v;
    v.recipe = {1, 2, 3, 4};
    start(P::Sens, v);
    host.family = 2;
    int guard = 0;
    while (procs.state(P::Sens) != 0 && guard++ < 200) {
        if (procs.state(P::Sens) == 80)
            host.runWait = 2;
        if (procs.state(P::Sens) == 100 && procs[P::Sens].step == 2 && host.prompt)
            host.prompt->stop = 1;
        tick(P::Sens);
    }
    EXPECT_EQ(procs.state(P::Sens), 0);
    ASSERT_EQ(host.writes.size(), 2u);
    EXPECT_EQ(host.writes[0].statements[0].column, QStringLiteral("感度確認/FC_FIL2_5e-11A以上"));
    EXPECT_EQ(host.writes[1].statements[1].column, QStringLiteral("感度確認/SEM_FIL2_-1,5kV以内"));
    EXPECT_FALSE(host.log.contains("recipe 3"));
}

TEST_F(StepMachine, SensWithEveryEnableOffEndsWithoutAMeasurement)
{
    InspectDialogValues v;
    v.enable = {0, 0, 0, 0, 0, 0};
    start(P::Sens, v);
    host.family = 3;
    int ticks = 0;
    while (procs.state(P::Sens) != 0 && ticks++ < 100)
        tick(P::Sens);
    EXPECT_EQ(procs.state(P::Sens), 0);
    EXPECT_FALSE(host.log.contains("mes"));
    EXPECT_EQ(procs[P::Sens].step, 7);
}

TEST(SensSelections, EachKindsStepsSetTheTableSelections)
{
    struct Case
    {
        int family;
        int step;
        int filament, collector, emission; // -9: unchanged
    };
    const Case cases[] = {
        {1, 1, 0, 1, 1}, {1, 2, 0, 0, 1}, {1, 3, 0, 1, 0},   {1, 4, 0, 0, 0},   {2, 1, 1, 1, -9},
        {2, 4, 0, 0, -9}, {3, 1, 1, 1, 2}, {3, 3, 1, 0, 1},  {3, 6, 0, 0, 1},   {4, 2, 0, 0, -9},
        {5, 1, 0, 1, -9},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        host.family = c.family;
        InspectionProcedures procs(host);
        procs[P::Sens].state = 30;
        procs[P::Sens].step = c.step;
        procs.OnTimer(105);
        EXPECT_EQ(procs.state(P::Sens), 40) << c.family << "/" << c.step;
        EXPECT_EQ(host.filamentChoice, c.filament) << c.family << "/" << c.step;
        EXPECT_EQ(host.collector, c.collector) << c.family << "/" << c.step;
        EXPECT_EQ(host.emission, c.emission) << c.family << "/" << c.step;
    }
}

TEST_F(StepMachine, InspectStopsAnAnalogRunAfterItsMeasuringTime)
{
    InspectDialogValues v;
    v.analogMeasTime = 10;
    start(P::Inspect, v);
    procs[P::Inspect].state = 60;
    procs[P::Inspect].step = 1;
    host.measureMode = 3;
    EXPECT_EQ(tick(P::Inspect), 100);
    EXPECT_EQ(host.log.count("mes"), 1);
    host.now += 9;
    tick(P::Inspect);
    EXPECT_EQ(host.log.count("mes"), 1);
    host.now += 1;
    tick(P::Inspect);
    EXPECT_EQ(host.log.count("mes"), 2);
    EXPECT_EQ(procs[P::Inspect].stopSent, 1);
    tick(P::Inspect);
    EXPECT_EQ(host.log.count("mes"), 2);
    EXPECT_EQ(procs.state(P::Inspect), 70);
    host.runWait = 2;
    tick(P::Inspect);
    EXPECT_EQ(procs.state(P::Inspect), 80);
}

TEST_F(StepMachine, InspectWithATrendRunIgnoresTheMeasuringTime)
{
    InspectDialogValues v;
    v.analogMeasTime = 0;
    start(P::Inspect, v);
    procs[P::Inspect].state = 60;
    host.measureMode = 2;
    tick(P::Inspect);
    host.now += 100;
    tick(P::Inspect);
    EXPECT_EQ(host.log.count("mes"), 1);
}

TEST_F(StepMachine, AnUnlistedStateNeitherActsNorReArms)
{
    start(P::LeakTest);
    procs[P::LeakTest].state = 37;
    EXPECT_EQ(tick(P::LeakTest), -1);
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_EQ(procs.state(P::LeakTest), 37);
}

TEST_F(StepMachine, LeakTestAndLocalWaitTwoSecondsBeforeTheStart)
{
    for (const P p : {P::LeakTest, P::Local}) {
        host.log.clear();
        host.filamentOn = 0;
        host.mesEnabled = false;
        start(p);
        EXPECT_EQ(tick(p), 100);
        EXPECT_EQ(host.log.last(), "fil on");
        EXPECT_EQ(tick(p), 100); // the button is not enabled yet
        host.mesEnabled = true;
        EXPECT_EQ(tick(p), 2000);
        EXPECT_EQ(procs.state(p), 30);
        EXPECT_EQ(tick(p), 100);
        EXPECT_EQ(host.log.last(), "mes");
        host.runWait = 2;
        EXPECT_EQ(tick(p), 100);
        EXPECT_EQ(procs.state(p), 50);
    }
}

TEST_F(StepMachine, LocalWritesItsFiveCapturedValues)
{
    start(P::Local);
    procs[P::Local].state = 40;
    procs.CaptureTrendRecord(1.0, [](int mass) -> std::optional<double> {
        if (mass == 18)
            return std::nullopt;
        return mass * 1e-9;
    });
    host.runWait = 2;
    tick(P::Local);
    EXPECT_EQ(tick(P::Local), 100);
    ASSERT_EQ(host.writes.size(), 1u);
    const auto& s = host.writes[0].statements;
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].column, QStringLiteral("5種/He_トレンド"));
    EXPECT_DOUBLE_EQ(s[0].value, 4e-9);
    EXPECT_DOUBLE_EQ(s[1].value, 0.0); // no channel of mass 18: left as it was
    EXPECT_DOUBLE_EQ(s[4].value, 44e-9);
    EXPECT_EQ(tick(P::Local), -1);
    EXPECT_EQ(procs.state(P::Local), 0);
}

TEST_F(StepMachine, UncheckedDatabaseWritesNothing)
{
    host.databaseChecked = false;
    start(P::Local);
    procs[P::Local].state = 50;
    tick(P::Local);
    EXPECT_TRUE(host.writes.empty());
}

TEST_F(StepMachine, SensCaptureKeepsTheLastMass28Value)
{
    procs[P::Sens].state = 80;
    procs.CaptureTrendRecord(1.0, [](int m) -> std::optional<double> { return m == 28 ? std::optional(2e-9) : std::nullopt; });
    procs.CaptureTrendRecord(1.0, [](int) { return std::nullopt; });
    EXPECT_DOUBLE_EQ(procs.m_sensResult, 2e-9);
    procs[P::Sens].state = 90;
    procs.CaptureTrendRecord(1.0, [](int) { return std::optional(5.0); });
    EXPECT_DOUBLE_EQ(procs.m_sensResult, 2e-9);
}

TEST_F(StepMachine, DegasEndsAtTheHandshakeAndReArmsAtTheEnd)
{
    start(P::Degas);
    EXPECT_EQ(tick(P::Degas), 100);
    EXPECT_EQ(host.log.last(), "degas");
    EXPECT_EQ(host.runWait, 1);
    EXPECT_EQ(tick(P::Degas), 100);
    EXPECT_EQ(procs.state(P::Degas), 20);
    host.runWait = 2;
    EXPECT_EQ(tick(P::Degas), 100);
    EXPECT_EQ(procs.state(P::Degas), 0);
    EXPECT_EQ(tick(P::Degas), -1);
}

TEST_F(StepMachine, LinearityLastTickSwitchesTheFilamentOff)
{
    start(P::Linearity);
    host.filamentOn = 0;
    EXPECT_EQ(tick(P::Linearity), 3000);
    EXPECT_EQ(tick(P::Linearity), 100);
    EXPECT_EQ(tick(P::Linearity), 100);
    EXPECT_EQ(host.log.last(), "recipe -1");
    EXPECT_EQ(tick(P::Linearity), 100);
    host.runWait = 2;
    EXPECT_EQ(tick(P::Linearity), 100);
    EXPECT_EQ(tick(P::Linearity), 2000);
    EXPECT_EQ(host.log.last(), "fil off");
    EXPECT_EQ(procs.state(P::Linearity), 0);
    EXPECT_EQ(tick(P::Linearity), -1);
}

TEST_F(StepMachine, ARefusedRecipeEndsTheProcedureAtThatStep)
{
    host.refuseRecipes = true;
    start(P::Linearity);
    procs[P::Linearity].state = 30;
    EXPECT_EQ(tick(P::Linearity), -1);
    EXPECT_EQ(procs.state(P::Linearity), 0);
}

TEST_F(StepMachine, ProgressCarriesTheStepTextsOfTheMeasuringStates)
{
    InspectDialogValues v = inspectDefaults(InspectDialogKind::Local);
    start(P::Local, v);
    procs[P::Local].state = 40;
    const InspectionProgress p = procs.Progress();
    EXPECT_EQ(p.procedure[InspectionProgress::Local].state, 40);
    EXPECT_EQ(p.procedure[InspectionProgress::Local].texts[0], QStringLiteral("_ローカル確認"));
}

} // namespace
