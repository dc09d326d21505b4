// What the simulated sensor answers: the lengths and layouts the workstation
// relies on, frame by frame.
#include "sensor_bench.h"

#include "protocol/measure_reply.h"
#include "protocol/number_codes.h"
#include "protocol/status_replies.h"
#include "protocol/table_replies.h"

namespace {

ztx::FrameStatus frameStatus(const QByteArray& reply, int sensorNo)
{
    return ztx::checkFrame(reply.constData(), reply.size(), sensorNo);
}

} // namespace

TEST(SimulatedReplies, LengthsByCommandAndHead)
{
    struct Case
    {
        int family;
        int highestMass;
        const char* setup; // commands acknowledged before, blank-separated
        const char* command;
        qsizetype length;
    } cases[] = {
        {0, 255, "", "DP1", 1288},
        {1, 50, "", "DP1", 389},
        {1, 100, "", "DP1", 749},
        {2, 300, "", "DP1", 749},
        {2, 300, "", "DP2", 749},
        {2, 300, "", "DP3", 749},
        {2, 400, "", "DP13", 749},
        {1, 100, "", "LF1", 14},
        {1, 100, "", "LF2", 14},
        {1, 100, "", "LS", 14},
        {1, 100, "", "DS", 21},
        {1, 100, "GC1", "DS", 21},
        {1, 100, "", "DP120", 75},
        {1, 100, "", "DP123", 75},
        {1, 100, "", "DG000", 20},
        {1, 100, "DM1", "DG040", 20},
        {1, 100, "", "GV", 13},
        {1, 100, "", "ES", 15},
        {1, 100, "", "VR", 14},
        {1, 100, "", "DP9", 22},
        {1, 100, "", "IP", 25},
        {1, 100, "", "ZR", 12},
        {1, 100, "CM2", "DP41", 553},
        {1, 100, "MO2 CH01028 ST", "RD", 146},
        {1, 100, "MO4 CH01028 ST", "RD", 146},
        {1, 100, "MO6 CH01004 ST", "RD", 146},
        {1, 100, "MO3 FM001LM010 ST", "RD", 150},
        {1, 300, "MO1 FM001LM300 ST", "RD", 1832},
    };
    for (const auto& c : cases) {
        SensorBench bench(7, sensorModel(c.family, c.highestMass));
        for (const QByteArray& setup : QByteArray(c.setup).split(' ')) {
            if (!setup.isEmpty()) {
                ASSERT_TRUE(bench.acknowledged(setup)) << setup.constData();
            }
        }
        const QByteArray reply = bench.send(c.command);
        EXPECT_EQ(reply.size(), c.length) << c.command << " after " << c.setup;
        EXPECT_EQ(frameStatus(reply, 7), ztx::FrameStatus::Ok) << c.command;
    }
}

TEST(SimulatedReplies, DacTableOfFamilyZeroEndsWithItsChecksum)
{
    SensorBench bench(1, sensorModel(0, 255));
    const QByteArray reply = bench.send("DP1");
    ASSERT_EQ(reply.size(), 1288);
    const quint16 sum = ztx::frameChecksum(reply.constData(), 1282);
    char text[4];
    ztx::writeChecksumText(sum, text);
    EXPECT_EQ(reply.mid(1282, 4), QByteArray(text, 4));
    EXPECT_EQ(reply.mid(1286), QByteArray("\r\n"));
}

TEST(SimulatedReplies, StatusReadingsStandAtTheirOffsets)
{
    SensorBench bench;
    bench.sensor.state().statusReadings[9] = 4095;
    const QByteArray reply = bench.send("DP122");
    ASSERT_EQ(reply.size(), 75);
    EXPECT_EQ(reply.mid(21, 11), QByteArray("2688(0A80h)")); // AD08
    EXPECT_EQ(reply.mid(33, 11), QByteArray("4095(0FFFh)"));
    std::array<QByteArray, 4> readings;
    ASSERT_TRUE(ztx::parseStatusBlockReply(reply.constData(), reply.size(), &readings));
    EXPECT_EQ(readings[3], ztx::statusReadingText(1000 + 211 * 11));
    EXPECT_EQ(bench.send("DP124"), SensorReplyFrame::nak(1));
}

TEST(SimulatedReplies, TrendValuesDecodeToWhatTheyWereSetTo)
{
    SensorBench bench(2);
    bench.set("current 28 1.23e-10");
    bench.set("current 4 4.56e-12");
    bench.set("total-pressure 9.6e-5");
    bench.sendAll({"MO2", "CH01028", "CH02004", "ST"});
    const QByteArray reply = bench.send("RD");
    ASSERT_EQ(reply.size(), 146);
    EXPECT_DOUBLE_EQ(*ztx::decodeIonCurrent(reply.constData(), reply.size(), 3), 1.23e-10);
    EXPECT_DOUBLE_EQ(*ztx::decodeIonCurrent(reply.constData(), reply.size(), 9), 4.56e-12);
    EXPECT_DOUBLE_EQ(*ztx::decodeTotalPressure(reply.constData(), reply.size(), 123), 9.6e-5);
    EXPECT_EQ(reply.mid(15, 5), QByteArray("00000")); // channel 3 is off
    EXPECT_EQ(ztx::checkMeasureReply(reply.constData(), reply.size(), 2, 146), 0);
}

TEST(SimulatedReplies, FactorReadoutInCommandModeZero)
{
    SensorBench bench;
    bench.sendAll({"CD02348", "CD11236"});
    EXPECT_EQ(bench.send("DP2").size(), 749); // mode CM2: the DAC table
    bench.sendAll({"CM0"});
    const QByteArray reply = bench.send("DP2");
    EXPECT_TRUE(reply.contains("CD(FC)="));
    EXPECT_DOUBLE_EQ(*ztx::fcFactorFromReadout(reply.constData(), reply.size()), 2.34e8);
    bench.sendAll({"CD01233"});
    const QByteArray again = bench.send("DP2");
    EXPECT_DOUBLE_EQ(*ztx::fcFactorFromReadout(again.constData(), again.size()), 1.23e3);
}

TEST(SimulatedReplies, RefusalsAndEchoes)
{
    SensorBench bench(5);
    const QByteArray nak = SensorReplyFrame::nak(5);
    EXPECT_EQ(bench.send("XX"), nak);
    EXPECT_EQ(bench.send(""), nak);
    EXPECT_EQ(bench.send("RD"), nak);    // no measurement running
    EXPECT_EQ(bench.send("DG050"), nak); // no degas mode
    EXPECT_EQ(bench.send("CH21028"), nak);
    EXPECT_EQ(bench.send("MO7"), nak);
    EXPECT_EQ(bench.send("DP21"), nak); // parameters need mode CM0

    // A command with a wrong checksum is refused and logged as such.
    const ztx::sim::Outgoing bad = bench.sensor.receive(QByteArray("#05ST0000\r\n"), bench.nowMs);
    ASSERT_EQ(bad.datagrams.size(), 1);
    EXPECT_EQ(bad.datagrams.first(), nak);
    EXPECT_FALSE(bench.sensor.received().last().frameOk);
    EXPECT_EQ(bench.sensor.received().last().problem, QByteArray("bad checksum"));
    EXPECT_FALSE(bench.sensor.state().running);

    // The reply carries the number written in the frame.
    const ztx::sim::Outgoing other = bench.sensor.receive(SensorCommandFrame::build(9, "ST"), bench.nowMs);
    EXPECT_EQ(other.datagrams.first(), SensorReplyFrame::ack(9));
}

TEST(SimulatedReplies, LongListingsComeInPieces)
{
    SensorBench bench;
    const ztx::sim::Outgoing six = bench.outgoing("DP201");
    ASSERT_EQ(six.datagrams.size(), 6);
    const QByteArray joined = six.datagrams.join();
    EXPECT_EQ(frameStatus(joined, 1), ztx::FrameStatus::Ok);
    EXPECT_EQ(bench.outgoing("DP305").datagrams.size(), 3);
    EXPECT_EQ(bench.outgoing("DP2").datagrams.size(), 1);
}
