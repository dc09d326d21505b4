#include "protocol/sensor_frame.h"

#include <gtest/gtest.h>

using ztx::FrameStatus;

namespace {

FrameStatus check(const QByteArray& frame, int sensor = 0, qsizetype length = 0)
{
    return ztx::checkFrame(frame.constData(), frame.size(), sensor, length);
}

} // namespace

// Checksums worked out by hand: the byte sum of "#" .. body, mod 65536, "%04X".
TEST(SensorFrame, BuildsFramesWithHandComputedChecksums)
{
    struct Case
    {
        int sensor;
        QByteArray body;
        QByteArray frame;
    } cases[] = {
        {1, "ST", "#01ST012B\r\n"},
        {12, "SP", "#12SP0129\r\n"},
        {7, "RD", "#07RD0120\r\n"},
        {1, QByteArray(1, ztx::kAck),
         QByteArray("#01\x06"
                    "008A\r\n")},
        {1, QByteArray(1, ztx::kNak),
         QByteArray("#01\x15"
                    "0099\r\n")},
        {1, QByteArray(600, 'z'), "#01" + QByteArray(600, 'z') + "1E74\r\n"}, // sum wraps past 65535
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SensorCommandFrame::build(c.sensor, c.body), c.frame) << c.body.left(8).toStdString();
        EXPECT_EQ(check(c.frame, c.sensor), FrameStatus::Ok);
    }
    EXPECT_EQ(SensorReplyFrame::ack(1).size(), ztx::kAckFrameLength);
    EXPECT_EQ(SensorReplyFrame::nak(3), QByteArray("#03\x15"
                                                   "009B\r\n"));
    EXPECT_TRUE(SensorCommandFrame::build(100, "ST").isEmpty());
    EXPECT_TRUE(SensorCommandFrame::build(-1, "ST").isEmpty());
}

TEST(SensorFrame, CheckNamesWhatIsWrong)
{
    struct Case
    {
        QByteArray frame;
        int sensor;
        qsizetype length;
        FrameStatus expected;
    } cases[] = {
        {"#01ST012B\r\n", 1, 11, FrameStatus::Ok},
        {"#01ST012b\r\n", 0, 0, FrameStatus::BadChecksum}, // lower case never matches
        {"#01ST012C\r\n", 0, 0, FrameStatus::BadChecksum},
        {"#01ST 12B\r\n", 0, 0, FrameStatus::BadChecksum},
        {"#01ST012B\n\r", 0, 0, FrameStatus::NoLineEnd},
        {"#01ST012B\r", 0, 0, FrameStatus::NoLineEnd},
        {"%01ST012B\r\n", 0, 0, FrameStatus::NoStartMark},
        {"#A1ST012B\r\n", 0, 0, FrameStatus::BadSensorNumber},
        {"#01ST012B\r\n", 2, 0, FrameStatus::WrongSensor},
        {"#01ST012B\r\n", 1, 12, FrameStatus::WrongLength},
        {"#0100\r\n", 0, 0, FrameStatus::TooShort},
        {"", 0, 0, FrameStatus::TooShort},
        {"#01008A\r\n", 0, 0, FrameStatus::BadChecksum}, // empty body: sum of "#01" is 0x0084
        {"#010084\r\n", 0, 0, FrameStatus::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(c.frame, c.sensor, c.length), c.expected) << c.frame.toStdString();
    EXPECT_EQ(ztx::checkFrame(nullptr, 11), FrameStatus::TooShort);
}

TEST(SensorFrame, AckAndNakNeedAGoodFrame)
{
    const QByteArray ack = SensorReplyFrame::ack(5);
    const QByteArray nak = SensorReplyFrame::nak(5);
    EXPECT_TRUE(SensorReplyFrame::isAck(ack.constData(), ack.size(), 5));
    EXPECT_FALSE(SensorReplyFrame::isAck(ack.constData(), ack.size(), 6));
    EXPECT_FALSE(SensorReplyFrame::isAck(nak.constData(), nak.size()));
    EXPECT_TRUE(SensorReplyFrame::isNak(nak.constData(), nak.size()));
    QByteArray broken = ack;
    broken[6] = broken[6] == '0' ? '1' : '0';
    EXPECT_FALSE(SensorReplyFrame::isAck(broken.constData(), broken.size()));
    const QByteArray empty = SensorReplyFrame::build(5, "");
    EXPECT_FALSE(SensorReplyFrame::isAck(empty.constData(), empty.size()));
}

TEST(SensorFrame, ParseGivesNumberAndBody)
{
    const QByteArray frame = SensorCommandFrame::build(32, "MN001DA0006");
    SensorCommandFrame command;
    ASSERT_EQ(SensorCommandFrame::parse(frame.constData(), frame.size(), &command), FrameStatus::Ok);
    EXPECT_EQ(command.sensorNo(), 32);
    EXPECT_EQ(command.text(), QByteArray("MN001DA0006"));

    SensorReplyFrame reply;
    const QByteArray bad = "#32XX0000\r\n";
    EXPECT_EQ(SensorReplyFrame::parse(bad.constData(), bad.size(), &reply), FrameStatus::BadChecksum);
    EXPECT_EQ(reply.sensorNo(), 0);
}

TEST(SensorFrame, LongReadoutRepliesComeInPieces)
{
    struct Case
    {
        const char* command;
        int pieces;
    } cases[] = {
        {"DP201", 6}, {"DP299", 6}, {"DP300", 3}, {"DP399", 3}, {"DP2", 1}, {"DP21", 1},
        {"DP3", 1},   {"DP120", 1}, {"DP501", 1}, {"DP41", 1},  {"RD", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ztx::replyDatagramCount(c.command), c.pieces) << c.command;

    const QByteArray frame = SensorReplyFrame::build(1, QByteArray(100, 'x'));
    const QList<QByteArray> pieces = ztx::splitIntoDatagrams(frame, 6);
    ASSERT_EQ(pieces.size(), 6);
    EXPECT_EQ(pieces.join(), frame);
    for (const QByteArray& piece : pieces)
        EXPECT_FALSE(piece.isEmpty());
    EXPECT_EQ(ztx::splitIntoDatagrams("abc", 6).size(), 3);
}
