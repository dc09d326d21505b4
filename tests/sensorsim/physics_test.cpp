// The simulated gas and collectors: good enough that every measurement mode
// of the workstation sees what it looks for.
#include "sensor_bench.h"

#include "protocol/measure_reply.h"
#include "protocol/status_replies.h"
#include "sensorsim/gas_physics.h"

#include <cmath>

namespace {

ztx::ScanReply scan(SensorBench& bench)
{
    const QByteArray reply = bench.send("RD");
    ztx::ScanReply parsed;
    EXPECT_TRUE(ztx::parseScanReply(reply.constData(), reply.size(), &parsed));
    return parsed;
}

ztx::TrendReply trend(SensorBench& bench)
{
    const QByteArray reply = bench.send("RD");
    ztx::TrendReply parsed;
    EXPECT_TRUE(ztx::parseTrendReply(reply.constData(), reply.size(), &parsed));
    return parsed;
}

double emission(SensorBench& bench, const char* command)
{
    const QByteArray reply = bench.send(command);
    const auto status = ztx::parseDegasReply(reply.constData(), reply.size());
    return status ? status->emissionMilliamps : -1.0;
}

} // namespace

TEST(SimulatedPhysics, SpectrumHasThePeaksOverANoiseFloorThatFollowsPressure)
{
    SensorBench bench;
    bench.sendAll({"MO1", "FM001LM050", "SF", "F1", "ST"});
    const ztx::ScanReply quiet = scan(bench);
    ASSERT_EQ(quiet.values.size(), 50u);
    const auto at = [](const ztx::ScanReply& s, int mass) { return s.values[static_cast<size_t>(mass - 1)]; };
    for (int peak : {2, 4, 18, 28, 32, 40, 44}) {
        EXPECT_GT(at(quiet, peak), 5 * at(quiet, 10)) << peak;
        EXPECT_GT(at(quiet, peak), at(quiet, peak + 1)) << peak;
    }
    bench.set("pressure 28 4e-3");
    const ztx::ScanReply loud = scan(bench);
    EXPECT_GT(at(loud, 10), 10 * at(quiet, 10));

    bench.sendAll({"F0"});
    EXPECT_LT(scan(bench).values[27], 1e-15); // no emission, no ions
}

TEST(SimulatedPhysics, MultiplierCurrentIsFaradayCurrentTimesGain)
{
    SensorBench bench;
    bench.set("noise 0");
    bench.sendAll({"MO4", "CH01028", "F1", "SF", "ST"});
    const double fc = trend(bench).values[0];
    bench.sendAll({"SS", "S1", "SE800"});
    const double sem800 = trend(bench).values[0];
    bench.sendAll({"SE600"});
    const double sem600 = trend(bench).values[0];
    EXPECT_NEAR(sem800 / fc, ztx::sim::GasPhysics::semGain(800), 0.01 * ztx::sim::GasPhysics::semGain(800));
    EXPECT_NEAR(sem800 / sem600, 10.0, 0.1);
    bench.sendAll({"S0"});
    EXPECT_LT(trend(bench).values[0], 1e-15);
    // The gain grows by a little over 1 % per setting unit, so single steps
    // can land inside a +-15 % window.
    EXPECT_NEAR(ztx::sim::GasPhysics::semGain(801) / ztx::sim::GasPhysics::semGain(800), 1.0116, 0.001);
}

TEST(SimulatedPhysics, LeakScenarioRaisesTheHeliumSignal)
{
    SensorBench bench;
    bench.sendAll({"MO6", "CH01004", "CH02028", "F1", "ST"});
    const ztx::TrendReply before = trend(bench);
    bench.set("scenario leak");
    bench.wait(60000);
    const ztx::TrendReply after = trend(bench);
    EXPECT_GT(after.values[0], 5 * before.values[0]);
    EXPECT_NEAR(after.values[1] / before.values[1], 1.0, 0.05);
}

TEST(SimulatedPhysics, OverpressureTripsTheTotalPressureInterlock)
{
    SensorBench bench;
    bench.sendAll({"MO2", "CH01028", "TP1003", "EP5005", "F1", "ST"});
    ztx::MeasureTail tail;
    QByteArray reply = bench.send("RD");
    EXPECT_EQ(ztx::checkMeasureReply(reply.constData(), reply.size(), 1, 146, &tail), 0);
    EXPECT_TRUE(tail.alarmMark); // about 9e-5 Pa is above the 5e-5 Pa set point
    bench.set("scenario overpressure");
    bench.wait(30000);
    reply = bench.send("RD");
    EXPECT_EQ(ztx::checkMeasureReply(reply.constData(), reply.size(), 1, 146, &tail), 1);
    EXPECT_GT(tail.totalPressure, 1e-3);
    const QByteArray es = bench.send("ES");
    const auto status = ztx::parseSensorStatusReply(es.constData(), es.size());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->errorBits, ztx::kErrorTpInterlock);
    EXPECT_FALSE(status->filamentOn);
}

TEST(SimulatedPhysics, AnalogSweepPeaksAtTheDacPositionsAndWraps)
{
    SensorBench bench;
    bench.sendAll({"MO3", "FM001LM005", "SF", "F1", "ST"});
    // One sweep over positions 1..5 is DAC points 0..99, 20 points a read.
    const auto readSweep = [&](std::vector<int>* starts) {
        std::vector<double> sweep(100, 0.0);
        for (int i = 0; i < 5; ++i) {
            const QByteArray reply = bench.send("RD");
            ztx::AnalogReply parsed;
            EXPECT_TRUE(ztx::parseAnalogReply(reply.constData(), reply.size(), &parsed));
            if (starts != nullptr)
                starts->push_back(parsed.pointIndex);
            for (int j = 0; j < 20 && parsed.pointIndex - 1 + j < 100; ++j)
                sweep[static_cast<size_t>(parsed.pointIndex - 1 + j)] = parsed.values[j];
        }
        return sweep;
    };
    std::vector<int> starts;
    std::vector<double> sweep = readSweep(&starts);
    EXPECT_EQ(starts, (std::vector<int>{1, 21, 41, 61, 81}));
    const auto peak = [&](int from, int to) {
        return static_cast<int>(std::max_element(sweep.begin() + from, sweep.begin() + to) - sweep.begin());
    };
    // Mass 2 sits at DAC 30 and mass 4 at DAC 70 in the nominal table.
    EXPECT_EQ(peak(0, 50), 30);
    EXPECT_EQ(peak(50, 100), 70);

    // The sweep starts again after its end, and follows a new table.
    ASSERT_TRUE(bench.acknowledged("MAMN002DA0036"));
    starts.clear();
    sweep = readSweep(&starts);
    EXPECT_EQ(starts.front(), 1);
    EXPECT_EQ(peak(0, 50), 36);
}

TEST(SimulatedPhysics, DegasEmissionRisesWhilePowered)
{
    SensorBench bench;
    bench.sendAll({"DM1"});
    const double first = emission(bench, "DG050");
    bench.wait(2000);
    const double early = emission(bench, "DG050");
    bench.wait(30000);
    const double late = emission(bench, "DG050");
    EXPECT_LT(first, early);
    EXPECT_LT(early, late);
    EXPECT_NEAR(late, 10.0, 0.1);
    EXPECT_NEAR(emission(bench, "DG000"), 10.0, 0.1); // power off: the emission falls from here
    bench.wait(30000);
    EXPECT_LT(emission(bench, "DG000"), 0.1);
    EXPECT_FALSE(bench.sensor.state().degasMode);
}

TEST(SimulatedPhysics, GaugeVoltageIsWhatWasSet)
{
    SensorBench bench;
    bench.set("gauge 6.14");
    const QByteArray reply = bench.send("GV");
    EXPECT_DOUBLE_EQ(*ztx::parseGaugeReply(reply.constData(), reply.size()), 6.14);
}
