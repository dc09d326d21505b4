// GC1+GC2, GC1 and ZB: the pressure question, the offset adjustments run in
// the maintenance window and the ZB command, tick by tick against the
// recording host.
#include "recording_host.h"

#include <QFile>
#include <QTemporaryDir>
#include <cfloat>
#include <gtest/gtest.h>

using namespace ztx;
using P = InspectProcedure;

namespace {

const QString kEnd = QStringLiteral("CM2/Vorna標準");

class OffsetAdjustment : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingHost host;
    InspectionProcedures procs{host};

    void SetUp() override { host.folder = dir.path(); }

    int tick(P p) { return tickProcedure(host, procs, p); }
};

TEST_F(OffsetAdjustment, TheQuestionStartsOnYesOnly)
{
    struct Case
    {
        int command;
        int answer;
        const char* text;
        int timer;
    };
    const Case cases[] = {
        {ID_INSPECT_GC1_GC2, 6,
         "GC1とGC2を連続して行います。\n分析管圧力が1e-3Pa以下であることを確認して下さい。\nよろしいですか？", 101},
        {ID_INSPECT_GC1_GC2, 7,
         "GC1とGC2を連続して行います。\n分析管圧力が1e-3Pa以下であることを確認して下さい。\nよろしいですか？", 101},
        {ID_INSPECT_GC1, 6, "GC1を行います。\n分析管圧力が1e-3Pa以下であることを確認して下さい。\nよろしいですか？",
         111},
        {ID_INSPECT_GC1, 7, "GC1を行います。\n分析管圧力が1e-3Pa以下であることを確認して下さい。\nよろしいですか？",
         111},
    };
    for (const Case& c : cases) {
        RecordingHost h;
        h.folder = dir.path();
        h.boxAnswers = {c.answer};
        InspectionProcedures p(h);
        p.OnCommand(c.command);
        ASSERT_EQ(h.boxes.size(), 1);
        EXPECT_EQ(h.boxes[0], QString::fromUtf8(c.text));
        const P which = inspectProcedureOfCommand(c.command);
        EXPECT_EQ(p.state(which), c.answer == 6 ? 10 : 0);
        EXPECT_EQ(h.armed.count(c.timer), c.answer == 6 ? 1u : 0u);
        if (c.answer == 6) {
            EXPECT_EQ(h.armed[c.timer], 100);
        }
        EXPECT_TRUE(h.log.isEmpty());
        // A second command while it runs asks nothing.
        p.OnCommand(c.command);
        EXPECT_EQ(h.boxes.size(), c.answer == 6 ? 1 : 2);
    }
}

TEST_F(OffsetAdjustment, Gc1Gc2RunsFcThenSemAndEndsTheMaintenanceUse)
{
    procs[P::Gc1Gc2].state = 10;
    EXPECT_EQ(tick(P::Gc1Gc2), 100);
    EXPECT_EQ(host.log, QStringList({"maint open", "start FC"}));
    EXPECT_EQ(procs.state(P::Gc1Gc2), 20);
    // The adjustment runs: the step waits.
    EXPECT_EQ(tick(P::Gc1Gc2), 100);
    EXPECT_EQ(procs.state(P::Gc1Gc2), 20);
    // A cancelled FC adjustment still leads to the SEM one.
    host.fcState = 3;
    EXPECT_EQ(tick(P::Gc1Gc2), 100);
    EXPECT_EQ(procs.state(P::Gc1Gc2), 30);
    EXPECT_EQ(tick(P::Gc1Gc2), 100);
    EXPECT_EQ(host.log.last(), "start SEM");
    EXPECT_EQ(procs.state(P::Gc1Gc2), 40);
    EXPECT_EQ(tick(P::Gc1Gc2), 100);
    EXPECT_EQ(procs.state(P::Gc1Gc2), 40);
    host.semState = 1;
    EXPECT_EQ(tick(P::Gc1Gc2), 100);
    EXPECT_EQ(procs.state(P::Gc1Gc2), 50);
    EXPECT_EQ(tick(P::Gc1Gc2), -1);
    EXPECT_EQ(procs.state(P::Gc1Gc2), 0);
    EXPECT_EQ(host.log, QStringList({"maint open", "start FC", "start SEM", kEnd, "maint end", "maint destroy"}));
}

TEST_F(OffsetAdjustment, Gc1EndsTheSameWayAfterFc)
{
    procs[P::Gc1].state = 10;
    tick(P::Gc1);
    host.fcState = 1;
    EXPECT_EQ(tick(P::Gc1), 100);
    EXPECT_EQ(procs.state(P::Gc1), 30);
    EXPECT_EQ(tick(P::Gc1), -1);
    EXPECT_EQ(procs.state(P::Gc1), 0);
    EXPECT_EQ(host.log, QStringList({"maint open", "start FC", kEnd, "maint end", "maint destroy"}));
}

TEST_F(OffsetAdjustment, AWindowTheOperatorClosedEndsWithoutASecondCm2)
{
    for (P which : {P::Gc1Gc2, P::Gc1}) {
        RecordingHost h;
        InspectionProcedures p(h);
        p[which].state = 10;
        h.armed.clear();
        p.OnTimer(inspectTimerOf(which));
        h.maintClosedByOperator = true;
        h.armed.clear();
        p.OnTimer(inspectTimerOf(which));
        EXPECT_EQ(p.state(which), 0);
        EXPECT_TRUE(h.armed.empty());
        EXPECT_FALSE(h.log.contains(kEnd));
        EXPECT_FALSE(h.log.contains("maint end"));
    }
}

TEST_F(OffsetAdjustment, AWindowThatCouldNotOpenEndsTheProcedure)
{
    host.maintOpens = false;
    procs[P::Gc1Gc2].state = 10;
    EXPECT_EQ(tick(P::Gc1Gc2), -1);
    EXPECT_EQ(procs.state(P::Gc1Gc2), 0);
    EXPECT_EQ(host.log, QStringList({"maint open"}));
}

TEST_F(OffsetAdjustment, TheCommandsAreEnabledInInspection)
{
    EXPECT_TRUE(procs.CommandEnabled(ID_INSPECT_GC1_GC2));
    EXPECT_TRUE(procs.CommandEnabled(ID_INSPECT_GC1));
    host.hasSem = false;
    EXPECT_FALSE(procs.CommandEnabled(ID_INSPECT_GC1_GC2));
    EXPECT_TRUE(procs.CommandEnabled(ID_INSPECT_GC1));
    procs[P::Gc1].state = 20;
    EXPECT_FALSE(procs.CommandEnabled(ID_INSPECT_LOCAL));
}

} // namespace

namespace {

// ZB: the filament off, then "CM0", the command as typed, the box of its
// result and "CM2" in one tick.
TEST(Zb, SendsTheTextsAsTypedAndShowsTheAcknowledgement)
{
    struct Case
    {
        const char* mz;
        const char* vs;
        int result;
        const char* command;
        const char* box;
    };
    const Case cases[] = {{"4", "110", 1, "multi ZB1,4,110", "OK"},
                          {"04", "0110", 1, "multi ZB1,04,0110", "OK"},
                          {"4", "110", 0, "multi ZB1,4,110", "NG"}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        RecordingHost h;
        h.folder = dir.path();
        h.filamentOn = 1;
        h.multi = [&](const QByteArray&, QByteArray&) { return c.result; };
        InspectionProcedures p(h);
        h.dialog = [&](InspectDialogKind kind, InspectDialogValues& v) {
            EXPECT_EQ(kind, InspectDialogKind::ZB);
            v.mz = c.mz;
            v.vs = c.vs;
            return 1;
        };
        p.OnCommand(ID_INSPECT_ZB);
        ASSERT_EQ(p.state(P::Zb), 10);
        EXPECT_EQ(h.armed[113], 100);
        h.armed.clear();
        p.OnTimer(113);
        EXPECT_EQ(p.state(P::Zb), 20);
        EXPECT_EQ(h.armed[113], 100);
        h.armed.clear();
        p.OnTimer(113);
        EXPECT_EQ(p.state(P::Zb), 0);
        EXPECT_TRUE(h.armed.empty());
        EXPECT_EQ(h.log, QStringList({"dialog", "fil off", "CM0/CM0", c.command, "CM2/CM2"}));
        EXPECT_EQ(h.boxes, QStringList({c.box}));
    }
}

TEST(Zb, CancelStartsNothing)
{
    QTemporaryDir dir;
    RecordingHost h;
    h.folder = dir.path();
    InspectionProcedures p(h);
    h.dialog = [](InspectDialogKind, InspectDialogValues&) { return 2; };
    p.OnCommand(ID_INSPECT_ZB);
    EXPECT_EQ(p.state(P::Zb), 0);
    EXPECT_TRUE(h.armed.empty());
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("Inspect3.INI")));
}

} // namespace

namespace {

// MASS and RESO: the selections of the kind, the download, "R1", the
// filament, the Analog run stopped after the measuring time, and the end.
TEST(TuningRun, SelectionsByKindAndSem)
{
    struct Case
    {
        int family;
        bool sem;
        int semPower, filament, collector, emission, semHv;
    };
    // -9: unchanged.
    const Case cases[] = {
        {1, true, 1, -9, 0, 0, 800},    {1, false, -9, -9, 1, 0, 1111}, {2, true, 1, 1, 0, -9, 1200},
        {2, false, -9, 1, 1, -9, 1111}, {3, true, 1, 1, 0, 1, 1200},    {3, false, 1, 1, 0, 1, 1200},
        {4, true, 1, -9, 0, -9, 1200},  {5, false, 1, -9, 0, -9, 1200},
    };
    for (P which : {P::Mass, P::Reso})
        for (const Case& c : cases) {
            RecordingHost h;
            h.family = c.family;
            h.hasSem = c.sem;
            h.semHv = 1111;
            InspectionProcedures p(h);
            p[which].state = 10;
            p.OnTimer(inspectTimerOf(which));
            EXPECT_EQ(p.state(which), 30);
            p.OnTimer(inspectTimerOf(which));
            EXPECT_EQ(p.state(which), 40) << c.family;
            EXPECT_EQ(h.filamentPower, 1);
            EXPECT_EQ(h.semPower, c.semPower) << c.family << c.sem;
            EXPECT_EQ(h.filamentChoice, c.filament) << c.family << c.sem;
            EXPECT_EQ(h.collector, c.collector) << c.family << c.sem;
            EXPECT_EQ(h.emission, c.emission) << c.family << c.sem;
            EXPECT_EQ(h.semHv, c.semHv) << c.family << c.sem;
        }
}

TEST(TuningRun, AnotherKindEndsAtThirty)
{
    RecordingHost h;
    h.family = 0;
    InspectionProcedures p(h);
    p[P::Mass].state = 30;
    p.OnTimer(115);
    EXPECT_EQ(p.state(P::Mass), 0);
    EXPECT_TRUE(h.armed.empty());
    EXPECT_TRUE(h.log.isEmpty());
}

TEST(TuningRun, TheAnalogRunStopsAfterTheMeasuringTime)
{
    RecordingHost h;
    h.measureMode = 3;
    h.filamentOn = 1;
    InspectionProcedures p(h);
    h.dialog = [](InspectDialogKind kind, InspectDialogValues& v) {
        EXPECT_EQ(kind, InspectDialogKind::Resolution);
        v.recipe[0] = 7;
        v.measTime[0] = 20;
        return 1;
    };
    QTemporaryDir dir;
    h.folder = dir.path();
    p.OnCommand(ID_INSPECT_RESO);
    ASSERT_EQ(p.state(P::Reso), 10);
    std::vector<int> delays;
    auto tick = [&] {
        h.armed.clear();
        p.OnTimer(116);
        delays.push_back(h.armed.count(116) ? h.armed[116] : -1);
    };
    for (int i = 0; i < 7; ++i) // 10, 30, 40, 41, 42, 50, 60
        tick();
    EXPECT_EQ(delays, (std::vector<int>{100, 100, 100, 100, 3000, 100, 100}));
    EXPECT_EQ(p.state(P::Reso), 70);
    tick();
    h.now += 19;
    tick();
    EXPECT_EQ(h.log.count("mes"), 1);
    h.now += 1;
    tick();
    EXPECT_EQ(h.log.count("mes"), 2);
    h.runWait = 2;
    tick();
    EXPECT_EQ(p.state(P::Reso), 90);
    tick();
    EXPECT_EQ(p.state(P::Reso), 0);
    EXPECT_EQ(delays.back(), -1);
    EXPECT_EQ(h.log, QStringList({"dialog", "fil off", "settings", "tp 1", "views", "R1/R1", "fil on", "recipe 7",
                                  "mes", "mes"}));
    EXPECT_TRUE(h.writes.empty());
    EXPECT_TRUE(h.prompt == nullptr);
}

} // namespace

namespace {

TEST(BaseMaximum, TheRangeComesFromTheDacValuesHeldToTheHighestMass)
{
    struct Case
    {
        int lo, hi, highest;
        int first, end; // examined: first .. end-1
    };
    const Case cases[] = {
        {1000, 3000, 400, 1000, 3020},
        {1000, 3000, 100, 1000, 2000},
        {0, 163839, 500, 0, 8192}, // held inside the sweep
    };
    for (const Case& c : cases) {
        std::vector<int> seen;
        baseSweepMaximum(
            [&](int i) {
                seen.push_back(i);
                return 0.0f;
            },
            c.lo, c.hi, c.highest);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), c.first);
        EXPECT_EQ(seen.back(), c.end - 1);
        EXPECT_EQ(int(seen.size()), c.end - c.first);
    }
}

TEST(BaseMaximum, AStrictlyGreaterPointWinsAndAnEmptyRangeKeepsTheStart)
{
    std::vector<float> sweep(8192, 0.0f);
    sweep[1500] = 2.5e-9f;
    sweep[1600] = 2.5e-9f;
    sweep[999] = 1.0f; // outside
    const SweepMaximum m = baseSweepMaximum([&](int i) { return sweep.at(size_t(i)); }, 1000, 3000, 300);
    EXPECT_EQ(m.index, 1500);
    EXPECT_FLOAT_EQ(m.value, 2.5e-9f);
    EXPECT_EQ(baseResultText(m), QStringLiteral("最大値\nDAC=1500 Ii=2.500000e-009"));
    int examined = 0;
    const SweepMaximum none = baseSweepMaximum(
        [&](int) {
            ++examined;
            return 1.0f;
        },
        3000, 1000, 300);
    EXPECT_EQ(examined, 0);
    EXPECT_EQ(none.index, 3000);
    EXPECT_EQ(none.value, FLT_MIN);
}

class Base : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingHost host;
    InspectionProcedures procs{host};
    std::vector<int> delays;

    void SetUp() override
    {
        host.folder = dir.path();
        host.sensorNo = 3;
        host.dacFirst = 1000;
        host.dacLast = 3000;
        host.sweep[2000] = 4.0e-12f;
        host.measureMode = 3;
    }
    void tick()
    {
        host.armed.erase(110);
        procs.OnTimer(110);
        delays.push_back(host.armed.count(110) ? host.armed[110] : -1);
    }
    // Runs the ticks until the state is `state` (at most 40).
    void until(int state)
    {
        for (int i = 0; i < 40 && procs.state(P::Base) != state; ++i) {
            if (procs.state(P::Base) == 80)
                host.runWait = 2;
            tick();
        }
        ASSERT_EQ(procs.state(P::Base), state);
    }
};

TEST_F(Base, ADisabledStepOneStillSetsItsSelectionsAndOnlyStepTwoMeasures)
{
    host.dialog = [](InspectDialogKind kind, InspectDialogValues& v) {
        EXPECT_EQ(kind, InspectDialogKind::Base);
        v.enable = {0, 1, 1, 1, 1, 1};
        v.recipe[1] = 9;
        v.waitTime[1] = 0;
        return 1;
    };
    procs.OnCommand(ID_INSPECT_BASE);
    ASSERT_EQ(procs.state(P::Base), 10);
    tick(); // 10 -> 20, step 1
    tick(); // 20 -> 25
    tick(); // 25: the step-1 selections
    EXPECT_EQ(host.filamentPower, 0);
    EXPECT_EQ(host.semPower, 0);
    tick(); // 30: disabled -> 10
    EXPECT_EQ(procs.state(P::Base), 10);
    EXPECT_EQ(host.collector, -9);
    until(86);
    EXPECT_EQ(host.semPower, 1);
    EXPECT_EQ(host.collector, 0);
    EXPECT_EQ(host.log.count("recipe 9"), 1);
    EXPECT_TRUE(host.log.contains(QStringLiteral("box Sensor3: 最大値\nDAC=2000 Ii=4.000000e-012")));
    // The box waits for its answer at 100 ms; the write follows it.
    tick();
    tick();
    EXPECT_EQ(delays.back(), 100);
    EXPECT_TRUE(host.writes.empty());
    host.resultBoxAnswered = true;
    tick();
    EXPECT_EQ(procs.state(P::Base), 90);
    EXPECT_TRUE(host.log.contains("box destroyed"));
    ASSERT_EQ(host.writes.size(), 1u);
    ASSERT_EQ(host.writes[0].statements.size(), 1u);
    EXPECT_EQ(host.writes[0].statements[0].column, QStringLiteral("DCAMP-OFFSET/BG_SEM"));
    EXPECT_DOUBLE_EQ(host.writes[0].statements[0].value, 4.0e-12);
    until(0);
}

TEST_F(Base, NothingIsWrittenWithTheDatabaseUnchecked)
{
    host.databaseChecked = false;
    procs[P::Base].settings = inspectDefaults(InspectDialogKind::Base);
    procs[P::Base].settings.recipe = {4, 5, -1, -1, -1, -1};
    procs[P::Base].state = 10;
    until(86);
    EXPECT_EQ(host.collector, 1);
    host.resultBoxAnswered = true;
    tick();
    EXPECT_EQ(procs.state(P::Base), 90);
    EXPECT_TRUE(host.writes.empty());
}

} // namespace
