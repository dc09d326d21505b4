#include "protocol/measure_reply.h"
#include "protocol/number_codes.h"
#include "protocol/sensor_frame.h"

#include <gtest/gtest.h>

namespace {

ztx::MeasureTail tail(double tp, bool error = false, bool alarm = false)
{
    ztx::MeasureTail t;
    t.totalPressure = tp;
    t.analog1 = 1.25;
    t.analog2 = 9.99;
    t.errorMark = error;
    t.alarmMark = alarm;
    return t;
}

ztx::TrendReply trend()
{
    ztx::TrendReply reply;
    reply.values[0] = 1.23e-10;
    reply.values[4] = 4.56e-12;
    reply.values[19] = 7.89e-9;
    reply.tail = tail(9.6e-5);
    return reply;
}

} // namespace

TEST(MeasureReply, TrendLayout)
{
    const QByteArray frame = ztx::buildTrendReply(3, trend());
    ASSERT_EQ(frame.size(), ztx::kTrendReplyLength);
    EXPECT_EQ(frame.mid(3, 6), QByteArray("12310,"));
    EXPECT_EQ(frame.mid(3 + 6 * 1, 5), QByteArray("00000")); // a channel that is off
    EXPECT_EQ(frame.mid(3 + 6 * 4, 5), QByteArray("45612"));
    EXPECT_EQ(frame.mid(123, 17), QByteArray("9605,125,999,0000"));
    EXPECT_EQ(ztx::checkFrame(frame.constData(), frame.size(), 3), ztx::FrameStatus::Ok);
    // The reading rule of the calibration processing: characters 3..7 and 123..126.
    EXPECT_DOUBLE_EQ(*ztx::decodeIonCurrent(frame.constData(), frame.size(), 3), 1.23e-10);
    EXPECT_DOUBLE_EQ(*ztx::decodeTotalPressure(frame.constData(), frame.size(), 123), 9.6e-5);

    ztx::TrendReply parsed;
    ASSERT_TRUE(ztx::parseTrendReply(frame.constData(), frame.size(), &parsed));
    EXPECT_DOUBLE_EQ(parsed.values[19], 7.89e-9);
    EXPECT_DOUBLE_EQ(parsed.values[1], 0.0);
    EXPECT_DOUBLE_EQ(parsed.tail.analog1, 1.25);
    EXPECT_FALSE(parsed.tail.errorMark);
}

TEST(MeasureReply, ScanLayout)
{
    EXPECT_EQ(ztx::scanReplyLength(1, 300), 1832);
    EXPECT_EQ(ztx::scanReplyLength(10, 10), 38);
    EXPECT_EQ(ztx::scanReplyLength(10, 9), -1);
    EXPECT_EQ(ztx::scanReplyLength(0, 401), -1);

    ztx::ScanReply scan;
    scan.firstMass = 1;
    scan.lastMass = 50;
    scan.values.assign(50, 1e-12);
    scan.values[27] = 3.4e-9; // mass 28
    scan.tail = tail(1e-4);
    const QByteArray frame = ztx::buildScanReply(2, scan);
    ASSERT_EQ(frame.size(), ztx::scanReplyLength(1, 50));
    EXPECT_EQ(frame.mid(3, 6), QByteArray("001050"));
    EXPECT_EQ(frame.mid(9 + 6 * 27, 5), QByteArray("34009"));
    ztx::ScanReply parsed;
    ASSERT_TRUE(ztx::parseScanReply(frame.constData(), frame.size(), &parsed));
    EXPECT_EQ(parsed.values.size(), 50u);
    EXPECT_DOUBLE_EQ(parsed.values[27], 3.4e-9);
    EXPECT_DOUBLE_EQ(parsed.tail.totalPressure, 1e-4);
    // A length that does not match the mass range in the frame is refused.
    EXPECT_FALSE(ztx::parseScanReply(frame.constData(), frame.size() - 6, &parsed));
    scan.values.pop_back();
    EXPECT_TRUE(ztx::buildScanReply(2, scan).isEmpty());
}

TEST(MeasureReply, AnalogLayout)
{
    ztx::AnalogReply analog;
    analog.pointIndex = 8181;
    analog.values.fill(2e-11);
    analog.tail = tail(2e-5);
    const QByteArray frame = ztx::buildAnalogReply(4, analog);
    ASSERT_EQ(frame.size(), ztx::kAnalogReplyLength);
    EXPECT_EQ(frame.mid(3, 4), QByteArray("8181"));
    EXPECT_EQ(frame.mid(127, 4), QByteArray("2005"));
    ztx::AnalogReply parsed;
    ASSERT_TRUE(ztx::parseAnalogReply(frame.constData(), frame.size(), &parsed));
    EXPECT_EQ(parsed.pointIndex, 8181);
    EXPECT_DOUBLE_EQ(parsed.values[19], 2e-11);

    analog.pointIndex = 0; // counts as the first point
    const QByteArray first = ztx::buildAnalogReply(4, analog);
    ASSERT_TRUE(ztx::parseAnalogReply(first.constData(), first.size(), &parsed));
    EXPECT_EQ(parsed.pointIndex, 1);
}

TEST(MeasureReply, LengthsByMode)
{
    EXPECT_EQ(ztx::measureReplyLength(1, 1, 100), 632);
    EXPECT_EQ(ztx::measureReplyLength(2, 0, 0), 146);
    EXPECT_EQ(ztx::measureReplyLength(3, 0, 0), 150);
    EXPECT_EQ(ztx::measureReplyLength(4, 0, 0), 146);
    EXPECT_EQ(ztx::measureReplyLength(5, 0, 0), -1);
    EXPECT_EQ(ztx::measureReplyLength(6, 0, 0), 146);
}

TEST(MeasureReply, DocumentCheck)
{
    const QByteArray good = ztx::buildTrendReply(3, trend());
    ztx::TrendReply marked = trend();
    marked.tail.errorMark = true;
    marked.tail.alarmMark = true;
    const QByteArray error = ztx::buildTrendReply(3, marked);
    QByteArray badSum = good;
    badSum[141] = badSum[141] == '0' ? '1' : '0';
    QByteArray badMark = good;
    badMark[136] = '7';
    badMark = ztx::buildFrame(3, badMark.mid(3, badMark.size() - 9));

    struct Case
    {
        QByteArray frame;
        int sensor;
        qsizetype expectedLength;
        int result;
    } cases[] = {
        {good, 3, 146, 0},  {error, 3, 146, 1},    {badSum, 3, 146, -1},         {good, 4, 146, -1},
        {good, 3, 150, -1}, {badMark, 3, 146, -1}, {good.left(100), 3, 146, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ztx::checkMeasureReply(c.frame.constData(), c.frame.size(), c.sensor, c.expectedLength), c.result);

    ztx::MeasureTail t;
    ASSERT_EQ(ztx::checkMeasureReply(error.constData(), error.size(), 3, 146, &t), 1);
    EXPECT_TRUE(t.alarmMark);
}
