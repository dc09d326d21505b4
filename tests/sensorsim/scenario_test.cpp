// Scenario scripts and named scenarios.
#include "sensor_bench.h"

#include "protocol/status_replies.h"
#include "sensorsim/scenario.h"

TEST(SimulatorScenario, SensorLists)
{
    struct Case
    {
        const char* text;
        QList<int> sensors;
        bool ok;
    } cases[] = {
        {"1", {1}, true},
        {"1-4", {1, 2, 3, 4}, true},
        {"1-3,7", {1, 2, 3, 7}, true},
        {"3,1-2,3", {3, 1, 2}, true},
        {"32", {32}, true},
        {"0", {}, false},
        {"33", {}, false},
        {"4-2", {}, false},
        {"1-2-3", {}, false},
        {"a", {}, false},
        {"", {}, false},
    };
    for (const auto& c : cases) {
        QList<int> sensors;
        EXPECT_EQ(ztx::sim::parseSensorList(c.text, &sensors), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(sensors, c.sensors) << c.text;
        }
    }
}

TEST(SimulatorScenario, ScriptLines)
{
    const QByteArray script = "# a scripted run\n"
                              "scenario leak\n"
                              "sensor 2-3 drop 2   # two lost replies\n"
                              "\n"
                              "at 1.5 sensor 1 error-bits 10\n"
                              "at 10 nak ST\n";
    QList<ztx::sim::ScriptLine> lines;
    QString error;
    ASSERT_TRUE(ztx::sim::parseScript(script, &lines, &error)) << error.toStdString();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].atMs, -1);
    EXPECT_EQ(lines[0].words, (QList<QByteArray>{"scenario", "leak"}));
    EXPECT_EQ(lines[1].sensors, (QList<int>{2, 3}));
    EXPECT_EQ(lines[1].words, (QList<QByteArray>{"drop", "2"}));
    EXPECT_EQ(lines[2].atMs, 1500);
    EXPECT_EQ(lines[2].lineNo, 5);
    EXPECT_TRUE(lines[3].sensors.isEmpty());
}

TEST(SimulatorScenario, ScriptFaultsNameTheirLine)
{
    struct Case
    {
        const char* script;
        const char* message;
    } cases[] = {
        {"drop 1\nfly away\n", "line 2: unknown setting fly"},
        {"drop x\n", "line 1: bad value for drop"},
        {"\n\nat -1 drop 1\n", "line 3: bad time"},
        {"sensor 40 drop 1\n", "line 1: bad sensor list"},
        {"scenario storm\n", "line 1: unknown scenario storm"},
        {"at 5\n", "line 1: no setting"},
    };
    for (const auto& c : cases) {
        QList<ztx::sim::ScriptLine> lines;
        QString error;
        EXPECT_FALSE(ztx::sim::parseScript(c.script, &lines, &error)) << c.script;
        EXPECT_EQ(error.toStdString(), c.message);
    }
}

TEST(SimulatorScenario, SettingsReachTheSensor)
{
    SensorBench bench;
    bench.set("family 0");
    bench.set("highest-mass 50");
    bench.set("version 1.20");
    bench.set("serial AB-1234");
    bench.set("pressure 40 1e-4");
    bench.set("analog1 2.5");
    bench.set("tuning-due off");
    bench.set("powers on");
    const ztx::sim::SimulatedSensor& s = bench.sensor;
    EXPECT_EQ(s.model().dacFamily, 0);
    EXPECT_EQ(s.model().highestMass, 50);
    EXPECT_EQ(s.model().version, QByteArray("1.20"));
    EXPECT_EQ(s.serialText(), QByteArray("AB-1234"));
    EXPECT_DOUBLE_EQ(bench.sensor.physics().partialPressure(40), 1e-4);
    EXPECT_DOUBLE_EQ(s.state().analog1Volts, 2.5);
    EXPECT_FALSE(s.state().tuningDue);
    EXPECT_TRUE(s.state().filamentOn && s.state().rfOn && s.state().semOn);

    bench.set("scenario lossy");
    EXPECT_DOUBLE_EQ(bench.sensor.faults().lossPercent, 10.0);
    bench.set("scenario normal");
    EXPECT_DOUBLE_EQ(bench.sensor.faults().lossPercent, 0.0);
    EXPECT_DOUBLE_EQ(bench.sensor.physics().partialPressure(40), 5e-7);
    EXPECT_EQ(ztx::sim::scenarioNames(), (QStringList{"normal", "leak", "overpressure", "lossy"}));
}

TEST(SimulatorScenario, AGaugeCycleAlternatesItsTwoVoltagesEachHalfPeriod)
{
    SensorBench bench;
    bench.set("gauge-cycle 3.0 4.5 20");
    const auto gaugeAt = [&](qint64 ms) {
        bench.nowMs = ms;
        const QByteArray reply = bench.send("GV");
        const auto volts = ztx::parseGaugeReply(reply.constData(), reply.size());
        return volts ? *volts : -1.0;
    };
    const qint64 start = bench.nowMs;
    const std::pair<qint64, double> expected[] = {{0, 3.0},     {9900, 3.0},  {10000, 4.5},
                                                  {19900, 4.5}, {20000, 3.0}, {30500, 4.5}};
    for (const auto& [ms, volts] : expected)
        EXPECT_NEAR(gaugeAt(start + ms), volts, 0.01) << ms << " ms";

    bench.set("gauge-cycle 2.0 0 0");
    EXPECT_NEAR(gaugeAt(start + 40000), 2.0, 0.01);
    for (const char* bad : {"gauge-cycle 3.0 4.5", "gauge-cycle 3.0 4.5 -1", "gauge-cycle a 4.5 20"}) {
        QString error;
        EXPECT_FALSE(ztx::sim::applySetting(bench.sensor, QByteArray(bad).split(' '), 0, &error)) << bad;
    }
}
