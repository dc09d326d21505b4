// The simulated sensor's state: what each command changes and what later
// replies show of it.
#include "sensor_bench.h"

#include "protocol/field_reading.h"
#include "protocol/sensor_commands.h"
#include "protocol/status_replies.h"
#include "protocol/table_replies.h"

namespace {

char offsetStatus(SensorBench& bench)
{
    const QByteArray reply = bench.send("DS");
    return ztx::parseOffsetStatusReply(reply.constData(), reply.size()).value_or('?');
}

int hours(SensorBench& bench, const char* command)
{
    const QByteArray reply = bench.send(command);
    return ztx::parseHourMeterReply(reply.constData(), reply.size()).value_or(-1);
}

} // namespace

TEST(SimulatedState, OffsetAdjustmentReportsAdjustingThenDone)
{
    SensorBench bench;
    EXPECT_EQ(offsetStatus(bench), '0');
    bench.sendAll({"SF", "R1", "SD3", "GC1"});
    const char expected[] = {'3', '3', '1', '1'};
    for (char status : expected)
        EXPECT_EQ(offsetStatus(bench), status);
    bench.sendAll({"GC2"});
    EXPECT_EQ(offsetStatus(bench), '3');
    bench.sendAll({"GC0"});
    EXPECT_EQ(offsetStatus(bench), '0');
    bench.set("offset-polls 0");
    bench.sendAll({"GC1"});
    EXPECT_EQ(offsetStatus(bench), '1');
}

TEST(SimulatedState, AnOffsetSequenceAnswersItsCharactersThenRepeatsTheLast)
{
    SensorBench bench;
    bench.set("offset-sequence x331");
    // Before an adjustment the status is the idle one.
    EXPECT_EQ(offsetStatus(bench), '0');
    for (const char* start : {"GC1", "GC2"}) {
        bench.sendAll({start});
        std::string seen;
        for (int poll = 0; poll < 6; ++poll)
            seen += offsetStatus(bench);
        EXPECT_EQ(seen, "x33111") << start;
    }
    bench.sendAll({"GC0"});
    EXPECT_EQ(offsetStatus(bench), '0');
}

TEST(SimulatedState, AStatusReadingIsSetByTheScript)
{
    SensorBench bench;
    bench.set("status-reading 9 1234");
    const QByteArray reply = bench.send("DP122");
    std::array<QByteArray, 4> readings;
    ASSERT_TRUE(ztx::parseStatusBlockReply(reply.constData(), reply.size(), &readings));
    EXPECT_EQ(readings[1], ztx::statusReadingText(1234));
    EXPECT_EQ(readings[0], ztx::statusReadingText(1000 + 211 * 8));
}

TEST(SimulatedState, AParameterReadoutsFirstFieldIsSetByTheScript)
{
    SensorBench bench;
    bench.set("parameter DP541 250");
    bench.set("parameter DP22 -7");
    bench.sendAll({"CM0"});
    const QByteArray high = bench.send("DP541");
    EXPECT_EQ(ztx::parameterReplyMaximum(high.constData(), high.size(), 89, 0, 100), 250);
    const QByteArray low = bench.send("DP22");
    EXPECT_EQ(ztx::readLeadingInteger(low.constData(), low.size(), 84, 5), -7);
    // Only readout commands and values a field can show.
    for (const char* bad : {"parameter DP29 1", "parameter DP41 100000", "parameter DP501", "parameter DP501 x"}) {
        QString error;
        EXPECT_FALSE(ztx::sim::applySetting(bench.sensor, QByteArray(bad).split(' '), bench.nowMs, &error)) << bad;
    }
}

TEST(SimulatedState, HourMetersRunWhileOnAndReset)
{
    SensorBench bench;
    EXPECT_EQ(hours(bench, "LF1"), 1234);
    bench.sendAll({"F1", "S1"});
    bench.wait(2 * 3600 * 1000);
    EXPECT_EQ(hours(bench, "LF1"), 1236);
    EXPECT_EQ(hours(bench, "LF2"), 56);
    EXPECT_EQ(hours(bench, "LS"), 791);
    bench.sendAll({"FR1", "SR"});
    EXPECT_EQ(hours(bench, "LF1"), 0);
    EXPECT_EQ(hours(bench, "LS"), 0);
    bench.sendAll({"FB"});
    bench.wait(3600 * 1000);
    EXPECT_EQ(hours(bench, "LF2"), 57);
}

TEST(SimulatedState, DacTableWrittenByBlocksIsReadBackInTheHeadsForm)
{
    std::array<qint32, 401> table{};
    for (int m = 0; m <= 400; ++m)
        table[m] = 20 * m + 3;
    for (int family : {0, 1}) {
        SensorBench bench(1, sensorModel(family, family == 0 ? 255 : 100));
        ASSERT_TRUE(bench.acknowledged(ztx::command::dacTableBlock(table.data(), 1, 60)));
        ASSERT_TRUE(bench.acknowledged(ztx::command::dacTableBlock(table.data(), 61, 100)));
        const QByteArray reply = bench.send("DP1");
        if (family == 0) {
            std::array<qint32, ztx::kDacHexValues> values{};
            ASSERT_TRUE(ztx::parseDacHexReply(reply.constData(), reply.size(), &values));
            EXPECT_EQ(values[1], 23);
            EXPECT_EQ(values[100], 2003);
            EXPECT_EQ(values[101], 20 * 101 - 10); // not written: nominal
        } else {
            std::array<qint32, 100> values{};
            int rows = 0;
            ASSERT_TRUE(ztx::parseDacRowsReply(reply.constData(), reply.size(), &values, &rows));
            EXPECT_EQ(values[0], 23);
            EXPECT_EQ(values[99], 2003);
        }
        EXPECT_TRUE(bench.acknowledged("IN1"));
        EXPECT_EQ(bench.sensor.state().dac[1], 10);
    }
    SensorBench bench;
    EXPECT_FALSE(bench.acknowledged("MAMN001DA001"));
    EXPECT_FALSE(bench.acknowledged("MAMN401DA0010"));
    EXPECT_FALSE(bench.acknowledged("MA"));
}

TEST(SimulatedState, ResolutionPointsShapeTheTableReadInModeTwo)
{
    SensorBench bench;
    const int positions[10] = {2, 50, 80, 110, 140, 170, 210, 240, 270, 300};
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(bench.acknowledged(ztx::command::resolutionPoint(i + 1, positions[i], 100 + 10 * i)));
    EXPECT_FALSE(bench.acknowledged("OU11002OD128"));
    EXPECT_FALSE(bench.acknowledged("OU01002OD256"));
    std::array<int, 400> table{};
    for (int k = 1; k <= 4; ++k) {
        const QByteArray reply = bench.send(QByteArray("DP4") + char('0' + k));
        std::array<int, ztx::kResolutionPerReply> block{};
        ASSERT_TRUE(ztx::parseResolutionReply(reply.constData(), reply.size(), &block)) << k;
        std::copy(block.begin(), block.end(), table.begin() + (k - 1) * 100);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(table[positions[i] - 1], 100 + 10 * i) << positions[i];
    EXPECT_EQ(table[0], 100);   // before the first point
    EXPECT_EQ(table[399], 190); // after the last
}

TEST(SimulatedState, ParameterReadoutInCommandModeZero)
{
    SensorBench bench;
    bench.sendAll({"CM0"});
    for (const char* command : {"DP21", "DP98", "DP41", "DP501", "DP678"}) {
        const QByteArray reply = bench.send(command);
        const int p = ztx::parameterFirstField(command);
        ASSERT_GT(p, 0);
        for (int highestMass : {50, 100, 200, 300}) {
            for (int k = 0; k < 4; ++k)
                EXPECT_LE(ztx::parameterReplyMaximum(reply.constData(), reply.size(), p, k, highestMass), 200);
            EXPECT_GT(ztx::parameterReplyMaximum(reply.constData(), reply.size(), p, 0, highestMass), 0);
        }
    }
    bench.sensor.state().parameterPeaks["DP21"] = 250;
    const QByteArray high = bench.send("DP21");
    EXPECT_EQ(ztx::parameterReplyMaximum(high.constData(), high.size(), 84, 0, 100), 250);
    EXPECT_EQ(bench.send("DP29"), SensorReplyFrame::nak(1));
}

TEST(SimulatedState, IdentityAndAddress)
{
    SensorBench bench(3);
    const QByteArray version = bench.send("VR");
    EXPECT_EQ(*ztx::parseVersionReply(version.constData(), version.size()), QByteArray("1.31"));
    const QByteArray serial = bench.send("DP9");
    EXPECT_EQ(*ztx::parseSerialReply(serial.constData(), serial.size()), QByteArray("SIM-03-00001"));
    EXPECT_TRUE(bench.acknowledged("192.168.010.023"));
    const QByteArray address = bench.send("IP");
    EXPECT_EQ(*ztx::parseAddressReply(address.constData(), address.size()), (std::array<int, 4>{192, 168, 10, 23}));
    EXPECT_FALSE(bench.acknowledged("192.168.010.256"));

    const QByteArray zr = bench.send("ZR");
    EXPECT_TRUE(ztx::tuningDue(zr.constData(), zr.size()));
    EXPECT_TRUE(bench.acknowledged("ZB1,007,104"));
    const QByteArray after = bench.send("ZR");
    EXPECT_FALSE(ztx::tuningDue(after.constData(), after.size()));
}

TEST(SimulatedState, SettingsLandInTheState)
{
    SensorBench bench;
    bench.sendAll({"SS",      "SE1200", "FB", "IE400",  "RH8",    "IH01",   "MO6",   "FM001LM052", "SD2", "IV070",
                   "CH20044", "E1",     "W1", "TP2503", "EP1002", "CO5004", "AM044", "RF8000",     "TA3", "CD11236"});
    const ztx::sim::SensorState& st = bench.sensor.state();
    EXPECT_EQ(st.collector, ztx::sim::Collector::Multiplier);
    EXPECT_EQ(st.semSetting, 1200);
    EXPECT_EQ(st.filament, 2);
    EXPECT_EQ(st.emissionCode, QByteArray("400"));
    EXPECT_EQ(st.amplification, 8);
    EXPECT_EQ(st.mode, 6);
    EXPECT_EQ(st.lastMass, 52);
    EXPECT_EQ(st.channels[19], 44);
    EXPECT_TRUE(st.errorOutput && st.warningOutput);
    EXPECT_DOUBLE_EQ(st.tpInterlock, 2.5e-3);
    EXPECT_DOUBLE_EQ(st.tpSetpoint, 1e-2);
    EXPECT_DOUBLE_EQ(st.tpCoefficient, 0.5);
    EXPECT_EQ(st.rfUnitSetting, 8000);
    EXPECT_DOUBLE_EQ(st.semFactor, 1.23e6);
    bench.sendAll({"E0", "W0", "TP0000", "RF0", "IN2", "IN2"});
    EXPECT_FALSE(st.errorOutput || st.warningOutput);
    EXPECT_DOUBLE_EQ(st.tpInterlock, 0.0);
    EXPECT_EQ(st.initialisations, 2);
    EXPECT_FALSE(bench.acknowledged("SD6"));
}
