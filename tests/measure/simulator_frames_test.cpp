// Replies of the simulated sensor, fed to a document the way the main frame
// hands them over, give the records and alarm states of each mode. The
// document's own commands (recipe download, outputs) go to the same
// simulated sensor.
#include "document_fakes.h"

#include "platform/clock.h"
#include "protocol/sensor_frame.h"
#include "sensorsim/scenario.h"
#include "sensorsim/simulated_sensor.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

// The document's commands run on the simulated sensor at the test's time.
void commandsTo(RecordingNeighbours& fakes, sim::SimulatedSensor& sensor, const qint64& now)
{
    fakes.onCommand = [&sensor, &now](const QByteArray& text) {
        const QByteArray reply = sensor.execute(text, now).frame;
        return SensorReplyFrame::isAck(reply.constData(), reply.size(), 3) ? 1 : 0;
    };
}

struct ModeCase
{
    const char* name;
    std::function<RecipeRecord()> recipe;
    int frames;
    std::function<void(const CPendrixZTXDoc&, const RecordingNeighbours&, const sim::SimulatedSensor&)> expect;
};

RecipeRecord scanRecipe()
{
    RecipeRecord r = neutralRecipeRecord();
    r.mode = MeasureScan;
    r.scanFirstMass = 1;
    r.scanLastMass = 50;
    r.acquireTotalPressure = 1;
    return r;
}

RecipeRecord trendAlarmRecipe()
{
    RecipeRecord r = trendRecipe({28, 18});
    // Error High on Ch1 far below the nitrogen signal, on the A value set.
    r.PressureWarningActive = 1;
    r.judgmentCount1 = 2;
    r.channelThresholds.values[1][0][ErrorHigh] = 1e-15f;
    r.channelThresholds.enables[1][ErrorHigh] = 1;
    return r;
}

RecipeRecord analogRecipe()
{
    RecipeRecord r = neutralRecipeRecord();
    r.mode = MeasureAnalog;
    r.analogFirstMass = 1;
    r.analogLastMass = 5; // 100 sweep points: 5 frames a sweep
    r.dataSaveMode = SaveAuto;
    return r;
}

RecipeRecord calibrationRecipe()
{
    RecipeRecord r = neutralRecipeRecord();
    r.mode = MeasureCalibration;
    r.run.calibrationMass = 28;
    return r;
}

RecipeRecord heLeakRecipe()
{
    RecipeRecord r = trendRecipe({4});
    r.mode = MeasureHeLeak;
    return r;
}

const ModeCase kCases[] = {
    {"scan", scanRecipe, 3,
     [](const CPendrixZTXDoc& d, const RecordingNeighbours& f, const sim::SimulatedSensor&) {
         ASSERT_EQ(d.RecordCount(), 3u);
         EXPECT_EQ(d.records[0].values.size(), 51u); // 50 masses and the total pressure
         EXPECT_EQ(d.records[0].calcValues.size(), 100u);
         EXPECT_GT(d.LatestScan[28], 100 * d.LatestScan[10]); // nitrogen stands out of the noise
         EXPECT_GT(d.LatestScan[kScanBufferTotalPressure], 0.0f);
         EXPECT_EQ(f.countPrefix("log"), 0);
         EXPECT_EQ(f.count("view scan"), 3);
     }},
    {"trend with an error", trendAlarmRecipe, 4,
     [](const CPendrixZTXDoc& d, const RecordingNeighbours& f, const sim::SimulatedSensor& s) {
         ASSERT_EQ(d.RecordCount(), 4u);
         EXPECT_EQ(d.records[3].values.size(), 2u);
         EXPECT_GT(d.records[3].values[0], d.records[3].values[1]); // 28 above 18
         EXPECT_EQ(f.count("log pressure ch 1 level 3 set 1 kind 0"), 1);
         EXPECT_EQ(f.countPrefix("cmd E1"), 1);
         EXPECT_TRUE(s.state().errorOutput);
         EXPECT_EQ(d.RealTimeJudgement.latched(1)[ErrorHigh], 1);
         EXPECT_EQ(d.RealTimeJudgement.latched(2)[ErrorHigh], 0);
     }},
    {"he leak", heLeakRecipe, 3,
     [](const CPendrixZTXDoc& d, const RecordingNeighbours& f, const sim::SimulatedSensor&) {
         ASSERT_EQ(d.RecordCount(), 3u);
         EXPECT_EQ(d.records[0].values.size(), 1u);
         EXPECT_GT(d.records[2].values[0], 0.0f);
         EXPECT_EQ(f.count("view trend"), 3);
     }},
    {"analog", analogRecipe, 11,
     [](const CPendrixZTXDoc& d, const RecordingNeighbours& f, const sim::SimulatedSensor&) {
         EXPECT_EQ(d.RecordCount(), 0u);
         // The first sweep writes the run file whole, the second is appended.
         EXPECT_EQ(f.countPrefix("recent "), 1);
         EXPECT_EQ(d.sweepCounter, 3);
         ASSERT_EQ(d.sweepList.size(), 2u);
         // Masses 1..5 lie at sweep positions 1..5 of the DAC table: points 0..99.
         EXPECT_EQ(d.SweepStart, 1);
         EXPECT_EQ(d.SweepEnd, 5);
         EXPECT_GT(d.sweepList[0].point[0], 0.0f);
         EXPECT_GT(d.sweepList[0].point[99], 0.0f);
         EXPECT_EQ(d.sweepList[0].point[100], 0.0f);
         EXPECT_EQ(d.LatestAnalogIndex, 1);
     }},
    {"calibration", calibrationRecipe, 8,
     [](const CPendrixZTXDoc& d, const RecordingNeighbours& f, const sim::SimulatedSensor&) {
         ASSERT_EQ(d.RecordCount(), 8u);
         EXPECT_EQ(d.records[0].values.size(), 2u);
         EXPECT_GT(d.records[7].values[0], 0.0f);
         EXPECT_GT(d.records[7].values[1], 0.0f);
         EXPECT_DOUBLE_EQ(d.records[7].elapsed[0], 7.0);
         EXPECT_EQ(d.CalibPhase, 10); // settled after 5 s, averaging the FC current
         EXPECT_EQ(f.count("view calib"), 8);
     }},
};

} // namespace

class SimulatorFrames : public ::testing::TestWithParam<ModeCase>
{};

TEST_P(SimulatorFrames, RecordsAndAlarmStatesOfEachMode)
{
    const ModeCase& c = GetParam();
    ManualClock clock(CTime(1700000000), 1000);
    ScopedClockOverride useClock(clock);
    auto app = std::make_unique<AppState>();
    setUpApp(*app);
    app->sensorSettings[3].Collector = 1; // the Faraday cup, no multiplier needed
    sim::SimulatedSensor sensor(3);
    qint64 now = 0;
    RecordingNeighbours fakes;
    fakes.useDataFolder(*app);
    commandsTo(fakes, sensor, now);
    CPendrixZTXDoc doc(*app, fakes.all());
    doc.AttachSensor(3, 0);
    // The DAC table the connection reads from the sensor.
    const auto dac = sim::nominalDacTable();
    for (int m = 0; m < kMassNumbers; ++m)
        doc.calibration[size_t(m)].dac = dac[size_t(m)];
    app->recipes[5] = c.recipe();
    doc.recipeNo = 5;
    ASSERT_EQ(doc.SetRecipe(), 1);
    ASSERT_EQ(fakes.onCommand("F1"), 1);
    ASSERT_EQ(fakes.onCommand("ST"), 1);
    doc.ResetMeasurementData();
    doc.Measuring = 1;
    fakes.journal.clear();

    for (int i = 0; i < c.frames; ++i) {
        const QByteArray frame = sensor.execute("RD", now).frame;
        doc.SetReceiveBuffer(frame, CTime::GetCurrentTime());
        ASSERT_EQ(doc.CheckMeasureReply(int(frame.size()), 0), 0) << c.name << " frame " << i;
        doc.OnReceiveData();
        now += 1000;
        clock.advance(1000);
    }
    c.expect(doc, fakes, sensor);
}

INSTANTIATE_TEST_SUITE_P(Modes, SimulatorFrames, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// The protection integral belongs to one run: the pause before the next run
// is no time the analyser was measuring, so a current far below the limit
// does not stop the second run an hour later.
TEST(SimulatorProtection, TheIntegralDoesNotSpanThePauseBetweenRuns)
{
    ManualClock clock(CTime(1700000000), 1000);
    ScopedClockOverride useClock(clock);
    auto app = std::make_unique<AppState>();
    setUpApp(*app);
    app->sensorSettings[3].Collector = 1;
    sim::SimulatedSensor sensor(3);
    qint64 now = 0;
    RecordingNeighbours fakes;
    commandsTo(fakes, sensor, now);
    CPendrixZTXDoc doc(*app, fakes.all());
    doc.AttachSensor(3, 0);
    app->recipes[5] = trendRecipe({28});
    doc.recipeNo = 5;
    ASSERT_EQ(doc.SetRecipe(), 1);
    ASSERT_EQ(fakes.onCommand("F1"), 1);
    ASSERT_EQ(fakes.onCommand("ST"), 1);
    doc.ProtectionSwitches.trendWatch = 1;
    doc.ProtectionSwitches.stopEnable = 1;
    doc.protection[0].mass = 28;

    const auto run = [&](int frames) {
        doc.ResetMeasurementData();
        doc.Measuring = 1;
        for (int i = 0; i < frames; ++i) {
            const QByteArray frame = sensor.execute("RD", now).frame;
            doc.SetReceiveBuffer(frame, CTime::GetCurrentTime());
            ASSERT_EQ(doc.CheckMeasureReply(int(frame.size()), 0), 0);
            doc.OnReceiveData();
            now += 1000;
            clock.advance(1000);
        }
        doc.Measuring = 0;
    };
    run(5);
    const float firstRun = doc.protection[0].measurementIntegralLimit;
    ASSERT_GT(firstRun, 0.0f);
    // Four seconds of current so far; the limit lies eighty seconds away.
    doc.protection[0].integralOffLimit = firstRun * 20;
    fakes.journal.clear();

    now += 3600 * 1000;
    clock.advance(3600 * 1000);
    run(5);
    EXPECT_EQ(fakes.count("stop"), 0);
    EXPECT_LT(doc.protection[0].measurementIntegralLimit, firstRun * 3);
    EXPECT_GT(doc.protection[0].measurementIntegralLimit, firstRun * 1.5f);
}

// With the sensitivities, SEM setting and pressure unit a new profile gives
// every sensor, the pressures the document makes of the simulated currents
// are the partial pressures the simulator models, on either collector.
TEST(SimulatorScale, DefaultSensitivitiesTurnTheCurrentsIntoTheModelledPressures)
{
    for (const int collector : {0, 1}) {
        ManualClock clock(CTime(1700000000), 1000);
        ScopedClockOverride useClock(clock);
        auto app = std::make_unique<AppState>();
        setUpApp(*app);
        const SensorSettings fresh;
        SensorSettings& s = app->sensorSettings[3];
        s.SensSEM1 = fresh.SensSEM1;
        s.SensSEM2 = fresh.SensSEM2;
        s.SensFC1 = fresh.SensFC1;
        s.SensFC2 = fresh.SensFC2;
        s.SEMHV = fresh.SEMHV;
        app->sensorSettings[3].Collector = collector;
        sim::SimulatedSensor sensor(3);
        sensor.model().noise = 0.0;
        qint64 now = 0;
        RecordingNeighbours fakes;
        commandsTo(fakes, sensor, now);
        CPendrixZTXDoc doc(*app, fakes.all());
        doc.AttachSensor(3, 0);
        RecipeRecord recipe = trendRecipe({4, 28});
        recipe.trendUnitY = 1; // Pa
        app->recipes[5] = recipe;
        doc.recipeNo = 5;
        ASSERT_EQ(doc.SetRecipe(), 1);
        doc.SendSensorSettings();
        for (const char* command : {"F1", "S1", "ST"})
            ASSERT_EQ(fakes.onCommand(command), 1) << command;
        doc.ResetMeasurementData();
        doc.Measuring = 1;
        const QByteArray frame = sensor.execute("RD", now).frame;
        doc.SetReceiveBuffer(frame, CTime::GetCurrentTime());
        ASSERT_EQ(doc.CheckMeasureReply(int(frame.size()), 0), 0);
        doc.OnReceiveData();
        ASSERT_EQ(doc.RecordCount(), 1u);
        const int masses[] = {4, 28};
        for (size_t k = 0; k < 2; ++k) {
            const double modelled = sensor.physics().signalAt(masses[k], now);
            // The reply keeps three digits of the current.
            EXPECT_NEAR(doc.records[0].values[k] / modelled, 1.0, 0.02)
                << "collector " << collector << " mass " << masses[k] << ": " << doc.records[0].values[k]
                << " Pa against " << modelled << " Pa";
        }
    }
}

// The protection compares and sums the current the document evaluates for
// the record, in A whatever the recipe's unit: with the baseline in effect
// a channel's current less Ch20's (never below 1e-14 A), and a Pa recipe
// watching the same currents as an A recipe.
TEST(SimulatorProtection, TheCheckTakesTheEvaluatedCurrentInAmperes)
{
    struct Case
    {
        const char* what;
        int unitY;
        bool baseline;
        double background; // Ch20's current
        double expected;   // the current the row integrates over one second
    };
    const Case cases[] = {
        {"A, no baseline", 0, false, 1e-9, 5e-9},
        {"A, baseline", 0, true, 1e-9, 4e-9},
        {"Pa, baseline", 1, true, 1e-9, 4e-9},
        {"A, baseline above the channel", 0, true, 8e-9, 1e-14},
        {"Pa, baseline above the channel", 1, true, 8e-9, 1e-14},
    };
    for (const Case& c : cases) {
        ManualClock clock(CTime(1700000000), 1000);
        ScopedClockOverride useClock(clock);
        auto app = std::make_unique<AppState>();
        setUpApp(*app);
        app->sensorSettings[3].Collector = 1;
        sim::SimulatedSensor sensor(3);
        qint64 now = 0;
        QString error;
        for (const QList<QByteArray>& words : QList<QList<QByteArray>>{
                 {"noise", "0"}, {"current", "28", "5e-9"}, {"current", "2", QByteArray::number(c.background)}})
            ASSERT_TRUE(sim::applySetting(sensor, words, now, &error)) << error.toStdString();
        RecordingNeighbours fakes;
        commandsTo(fakes, sensor, now);
        CPendrixZTXDoc doc(*app, fakes.all());
        doc.AttachSensor(3, 0);
        RecipeRecord r = trendRecipe({28});
        r.channelMass[19] = 2;
        r.channelOn[19] = 1;
        r.trendUnitY = qint8(c.unitY);
        app->recipes[5] = r;
        doc.recipeNo = 5;
        ASSERT_EQ(doc.SetRecipe(), 1) << c.what;
        ASSERT_EQ(fakes.onCommand("F1"), 1);
        ASSERT_EQ(fakes.onCommand("ST"), 1);
        doc.BaselineInEffect = c.baseline ? 1 : 0;
        doc.ProtectionSwitches.trendWatch = 1;
        doc.protection[0] = {28, float(c.expected * 0.9), 0, 0, 0};
        doc.ResetMeasurementData();
        doc.Measuring = 1;
        for (int i = 0; i < 2; ++i) {
            const QByteArray frame = sensor.execute("RD", now).frame;
            doc.SetReceiveBuffer(frame, CTime::GetCurrentTime());
            ASSERT_EQ(doc.CheckMeasureReply(int(frame.size()), 0), 0) << c.what;
            doc.OnReceiveData();
            now += 1000;
            clock.advance(1000);
        }
        EXPECT_NEAR(doc.protection[0].measurementIntegralLimit, c.expected, c.expected * 1e-3) << c.what;
        EXPECT_EQ(fakes.count("log pressure ch 1 level 4 set 1 kind 0"), 1) << c.what;
    }
}
