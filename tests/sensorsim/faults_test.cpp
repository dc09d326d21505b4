// Fault injection: what a sensor does to its replies when a test asks.
#include "sensor_bench.h"

#include "protocol/measure_reply.h"
#include "protocol/status_replies.h"

#include <QStringList>

namespace {

// How each reply of a sequence came back: "-" nothing, "A" ACK, "N" NAK,
// "S" wrong checksum, "L" right checksum but not ACK-frame length.
QString replies(SensorBench& bench, const QList<QByteArray>& commands)
{
    QString out;
    for (const QByteArray& command : commands) {
        const QByteArray reply = bench.send(command);
        const ztx::FrameStatus status = ztx::checkFrame(reply.constData(), reply.size(), 1);
        if (reply.isEmpty())
            out += '-';
        else if (status == ztx::FrameStatus::BadChecksum)
            out += 'S';
        else if (status == ztx::FrameStatus::Ok && reply.size() != ztx::kAckFrameLength)
            out += 'L';
        else
            out += SensorReplyFrame::isAck(reply.constData(), reply.size()) ? 'A' : 'N';
    }
    return out;
}

} // namespace

TEST(SimulatedFaults, EachFaultShapesTheReplies)
{
    struct Case
    {
        const char* setting;
        QList<QByteArray> commands;
        const char* expected;
    } cases[] = {
        {"drop 2", {"ST", "ST", "ST", "SP"}, "--AA"},
        {"second-try on", {"ST", "ST", "SP", "SP", "SP"}, "-A-A-"},
        {"corrupt 1", {"ST", "ST"}, "SA"},
        {"wrong-length 1", {"ST", "ST"}, "LA"},
        {"nak ST", {"ST", "SP", "ST"}, "NAN"},
        {"nak S*", {"ST", "SP", "F1"}, "NNA"},
        {"loss 100", {"ST", "SP"}, "--"},
        {"loss 0", {"ST", "SP"}, "AA"},
    };
    for (const auto& c : cases) {
        SensorBench bench;
        bench.set(c.setting);
        EXPECT_EQ(replies(bench, c.commands), QString::fromLatin1(c.expected)) << c.setting;
    }
}

TEST(SimulatedFaults, DroppedRepliesStillRunTheCommand)
{
    SensorBench bench;
    bench.set("drop 1");
    EXPECT_TRUE(bench.send("ST").isEmpty());
    EXPECT_TRUE(bench.sensor.state().running);
    EXPECT_EQ(bench.sensor.received().size(), 1);
}

TEST(SimulatedFaults, RefusedCommandsAreNotRun)
{
    SensorBench bench;
    bench.set("nak ST");
    EXPECT_FALSE(bench.acknowledged("ST"));
    EXPECT_FALSE(bench.sensor.state().running);
    bench.set("nak-clear");
    EXPECT_TRUE(bench.acknowledged("ST"));
}

TEST(SimulatedFaults, DelayAndRandomLoss)
{
    SensorBench bench;
    bench.set("delay 250");
    EXPECT_EQ(bench.outgoing("ST").delayMs, 250);

    SensorBench lossy;
    lossy.set("scenario lossy");
    int lost = 0;
    for (int i = 0; i < 1000; ++i)
        lost += lossy.send("SP").isEmpty() ? 1 : 0;
    EXPECT_GT(lost, 60);
    EXPECT_LT(lost, 140);
}

TEST(SimulatedFaults, ErrorAndAlarmMarksAndErrorBits)
{
    SensorBench bench;
    bench.sendAll({"MO2", "CH01028", "F1", "ST"});
    QByteArray reply = bench.send("RD");
    EXPECT_EQ(ztx::checkMeasureReply(reply.constData(), reply.size(), 1, 146), 0);
    bench.set("error-mark on");
    reply = bench.send("RD");
    EXPECT_EQ(ztx::checkMeasureReply(reply.constData(), reply.size(), 1, 146), 1);
    bench.set("error-mark off");
    bench.set("alarm-mark on");
    ztx::MeasureTail tail;
    reply = bench.send("RD");
    EXPECT_EQ(ztx::checkMeasureReply(reply.constData(), reply.size(), 1, 146, &tail), 0);
    EXPECT_TRUE(tail.alarmMark);
    bench.set("error-bits 18");
    reply = bench.send("ES");
    const auto status = ztx::parseSensorStatusReply(reply.constData(), reply.size());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->errorBits, 0x18);
    reply = bench.send("RD");
    EXPECT_EQ(ztx::checkMeasureReply(reply.constData(), reply.size(), 1, 146), 1);
}
