#include "protocol/sensor_frame.h"
#include "protocol/status_replies.h"

#include <gtest/gtest.h>

namespace {

template <typename Parse>
auto parsed(const QByteArray& frame, Parse parse)
{
    return parse(frame.constData(), frame.size());
}

} // namespace

TEST(StatusReplies, LengthsOfEveryShortReply)
{
    struct Case
    {
        QByteArray frame;
        qsizetype length;
    } cases[] = {
        {ztx::buildHourMeterReply(1, 1234), 14},
        {ztx::buildOffsetStatusReply(1, '3', "ADJ FC"), 21},
        {ztx::buildStatusBlockReply(1, 0, {"1", "2", "3", "4"}), 75},
        {ztx::buildDegasReply(1, {0, 0.0}), 20},
        {ztx::buildGaugeReply(1, 2.5), 13},
        {ztx::buildSensorStatusReply(1, {}), 15},
        {ztx::buildVersionReply(1, "1.31"), 14},
        {ztx::buildSerialReply(1, "SIM-01-00001"), 22},
        {ztx::buildAddressReply(1, {192, 168, 1, 11}), 25},
        {ztx::buildTuningCheckReply(1, true), 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.frame.size(), c.length) << c.frame.toStdString();
        EXPECT_EQ(ztx::checkFrame(c.frame.constData(), c.frame.size(), 1, c.length), ztx::FrameStatus::Ok);
    }
}

TEST(StatusReplies, HourMeters)
{
    EXPECT_EQ(ztx::buildHourMeterReply(2, 1234).mid(3, 5), QByteArray("01234"));
    EXPECT_EQ(*parsed(ztx::buildHourMeterReply(2, 1234), ztx::parseHourMeterReply), 1234);
    EXPECT_FALSE(parsed(ztx::buildFrame(2, "0123"), ztx::parseHourMeterReply));    // 13 bytes
    EXPECT_FALSE(parsed(ztx::buildFrame(2, "012345"), ztx::parseHourMeterReply));  // 15 bytes
    EXPECT_EQ(*parsed(ztx::buildFrame(2, "12 45"), ztx::parseHourMeterReply), 12); // leading digits
    EXPECT_FALSE(parsed(ztx::buildFrame(2, " 1234"), ztx::parseHourMeterReply));
}

TEST(StatusReplies, OffsetStatusAndReadings)
{
    const QByteArray ds = ztx::buildOffsetStatusReply(1, '3', "ADJ FC");
    EXPECT_EQ(ds[3], ztx::kAck);
    EXPECT_EQ(ds[14], '3');
    EXPECT_EQ(*parsed(ds, ztx::parseOffsetStatusReply), '3');
    EXPECT_FALSE(parsed(ds.left(20), ztx::parseOffsetStatusReply));

    EXPECT_EQ(ztx::statusReadingText(1234), QByteArray("1234(04D2h)"));
    EXPECT_EQ(ztx::statusReadingText(7), QByteArray("   7(0007h)"));
    const QByteArray block = ztx::buildStatusBlockReply(
        1, 2,
        {ztx::statusReadingText(1), ztx::statusReadingText(2), ztx::statusReadingText(3), ztx::statusReadingText(4)});
    EXPECT_EQ(block.mid(21, 11), ztx::statusReadingText(1));
    EXPECT_EQ(block.mid(57, 11), ztx::statusReadingText(4));
    std::array<QByteArray, 4> readings;
    ASSERT_TRUE(ztx::parseStatusBlockReply(block.constData(), block.size(), &readings));
    EXPECT_EQ(readings[2], ztx::statusReadingText(3));
    EXPECT_FALSE(ztx::parseStatusBlockReply(block.constData(), 74, &readings));
}

TEST(StatusReplies, DegasGaugeAndStatus)
{
    const QByteArray degas = ztx::buildDegasReply(1, {45, 12.34});
    EXPECT_EQ(degas.mid(3, 11), QByteArray("\x06"
                                           "045,12.34,"));
    const auto status = parsed(degas, ztx::parseDegasReply);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->powerPercent, 45);
    EXPECT_DOUBLE_EQ(status->emissionMilliamps, 12.34);
    EXPECT_EQ(ztx::buildDegasReply(1, {0, 3.0}).mid(8, 5), QByteArray("03.00"));

    EXPECT_DOUBLE_EQ(*parsed(ztx::buildGaugeReply(1, 6.14), ztx::parseGaugeReply), 6.14);
    EXPECT_FALSE(parsed(SensorReplyFrame::nak(1), ztx::parseGaugeReply));

    ztx::SensorStatus es;
    es.errorBits = ztx::kErrorFilament | ztx::kErrorTpInterlock;
    es.rfOn = true;
    const QByteArray esFrame = ztx::buildSensorStatusReply(1, es);
    EXPECT_EQ(esFrame.mid(4, 5), QByteArray("12010"));
    const auto back = parsed(esFrame, ztx::parseSensorStatusReply);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->errorBits, 18);
    EXPECT_TRUE(back->rfOn);
    EXPECT_FALSE(back->filamentOn);
}

TEST(StatusReplies, VersionSerialAddressTuning)
{
    EXPECT_EQ(*parsed(ztx::buildVersionReply(1, "1.31"), ztx::parseVersionReply), QByteArray("1.31"));
    struct Case
    {
        const char* version;
        bool atLeast131;
    } cases[] = {{"1.31", true},  {"1.4", true},   {"2.00", true}, {"1.30", false}, {"1.3", false},
                 {"0.99", false}, {"x.31", false}, {"131", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ztx::versionAtLeast(c.version, 1, 31), c.atLeast131) << c.version;

    EXPECT_EQ(*parsed(ztx::buildSerialReply(1, "AB12"), ztx::parseSerialReply), QByteArray("AB12"));
    const auto address = parsed(ztx::buildAddressReply(1, {192, 168, 1, 11}), ztx::parseAddressReply);
    ASSERT_TRUE(address);
    EXPECT_EQ((*address)[3], 11);
    const QByteArray bad = "300.001.002.003";
    EXPECT_FALSE(ztx::parseAddressText(bad.constData(), bad.size(), 0));

    const QByteArray due = ztx::buildTuningCheckReply(1, true);
    EXPECT_TRUE(ztx::tuningDue(due.constData(), due.size()));
    const QByteArray notDue = ztx::buildTuningCheckReply(1, false);
    EXPECT_FALSE(ztx::tuningDue(notDue.constData(), notDue.size()));
    EXPECT_FALSE(ztx::tuningDue(due.constData(), 5));
}
