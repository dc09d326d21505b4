#include "protocol/sensor_frame.h"
#include "protocol/table_replies.h"

#include <gtest/gtest.h>

TEST(TableReplies, DacTableOfFamilyZero)
{
    std::array<qint32, ztx::kDacHexValues> dac{};
    for (int k = 0; k < ztx::kDacHexValues; ++k)
        dac[k] = 20 * k;
    dac[7] = -2;
    const QByteArray frame = ztx::buildDacHexReply(9, dac);
    ASSERT_EQ(frame.size(), ztx::kDacHexReplyLength);
    EXPECT_EQ(ztx::checkFrame(frame.constData(), frame.size(), 9, 1288), ztx::FrameStatus::Ok);
    EXPECT_EQ(frame.mid(3 + 5 * 1, 4), QByteArray("0014"));
    EXPECT_EQ(frame.mid(3 + 5 * 7, 4), QByteArray("FFFE"));
    EXPECT_EQ(frame.mid(3 + 5 * 255, 4), QByteArray("13EC"));
    EXPECT_EQ(frame.mid(1286, 2), QByteArray("\r\n"));

    std::array<qint32, ztx::kDacHexValues> parsed{};
    ASSERT_TRUE(ztx::parseDacHexReply(frame.constData(), frame.size(), &parsed));
    EXPECT_EQ(parsed, dac);
    QByteArray bad = frame;
    bad[3 + 5 * 3] = 'G';
    EXPECT_FALSE(ztx::parseDacHexReply(bad.constData(), bad.size(), &parsed));
    EXPECT_FALSE(ztx::parseDacHexReply(frame.constData(), frame.size() - 1, &parsed));
}

TEST(TableReplies, DacTableRows)
{
    EXPECT_EQ(ztx::dacRowsReplyLength(5), 389);
    EXPECT_EQ(ztx::dacRowsReplyLength(10), 749);
    EXPECT_EQ(ztx::dacRowsInReply(389), 5);
    EXPECT_EQ(ztx::dacRowsInReply(749), 10);
    EXPECT_EQ(ztx::dacRowsInReply(750), 0);

    qint32 values[100];
    for (int i = 0; i < 100; ++i)
        values[i] = 20 * (101 + i) - 10;
    values[42] = -5;
    const QByteArray frame = ztx::buildDacRowsReply(1, 101, values, 10);
    ASSERT_EQ(frame.size(), 749);
    // Field c of row r at 23 + 72r + 7c: mass 101 + 10r + c.
    EXPECT_EQ(frame.mid(23, 5), QByteArray(" 2010"));
    EXPECT_EQ(frame.mid(23 + 72 * 4 + 7 * 2, 5), QByteArray("   -5"));
    EXPECT_EQ(frame.mid(23 + 72 * 9 + 7 * 9, 5), QByteArray(" 3990"));

    std::array<qint32, 100> parsed{};
    int rows = 0;
    ASSERT_TRUE(ztx::parseDacRowsReply(frame.constData(), frame.size(), &parsed, &rows));
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(parsed[0], 2010);
    EXPECT_EQ(parsed[42], -5);
    EXPECT_EQ(parsed[99], 3990);

    const QByteArray half = ztx::buildDacRowsReply(1, 1, values, 5);
    ASSERT_EQ(half.size(), 389);
    ASSERT_TRUE(ztx::parseDacRowsReply(half.constData(), half.size(), &parsed, &rows));
    EXPECT_EQ(rows, 5);
    QByteArray blank = frame;
    blank.replace(23, 5, "     ");
    EXPECT_FALSE(ztx::parseDacRowsReply(blank.constData(), blank.size(), &parsed, &rows));
}

TEST(TableReplies, ResolutionTable)
{
    std::array<int, ztx::kResolutionPerReply> values{};
    for (int i = 0; i < 100; ++i)
        values[i] = 80 + i;
    const QByteArray frame = ztx::buildResolutionReply(1, 2, values);
    ASSERT_EQ(frame.size(), ztx::kResolutionReplyLength);
    EXPECT_EQ(frame.mid(27, 3), QByteArray(" 80"));
    EXPECT_EQ(frame.mid(27 + 52 * 3 + 5 * 4, 3), QByteArray("114"));
    std::array<int, ztx::kResolutionPerReply> parsed{};
    ASSERT_TRUE(ztx::parseResolutionReply(frame.constData(), frame.size(), &parsed));
    EXPECT_EQ(parsed, values);

    QByteArray letters = frame;
    letters.replace(27, 3, "abc");
    ASSERT_TRUE(ztx::parseResolutionReply(letters.constData(), letters.size(), &parsed));
    EXPECT_EQ(parsed[0], 0); // no digits read as 0
    EXPECT_FALSE(ztx::parseResolutionReply(frame.constData(), 542, &parsed));
}

TEST(TableReplies, ParameterCommandsAndFirstFields)
{
    struct Case
    {
        const char* command;
        int p;
    } cases[] = {
        {"DP21", 84},  {"DP38", 84},  {"DP41", 89},  {"DP58", 89},  {"DP61", 85},  {"DP78", 85},  {"DP81", 90},
        {"DP98", 90},  {"DP501", 84}, {"DP538", 84}, {"DP541", 89}, {"DP578", 89}, {"DP601", 85}, {"DP641", 90},
        {"DP678", 90}, {"DP29", -1},  {"DP30", -1},  {"DP20", -1},  {"DP99", -1},  {"DP579", -1}, {"DP580", -1},
        {"DP701", -1}, {"DP500", -1}, {"DP1", -1},   {"DPX1", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ztx::parameterFirstField(c.command), c.p) << c.command;

    EXPECT_EQ(ztx::parameterFieldOffset(84, 1), 84);
    EXPECT_EQ(ztx::parameterFieldOffset(84, 5), 84 + 28);
    EXPECT_EQ(ztx::parameterFieldOffset(84, 6), 84 + 36);
    EXPECT_EQ(ztx::parameterFieldOffset(84, 11), 84 + 82);
    EXPECT_EQ(ztx::parameterFieldOffset(84, 101), 84 + 820);
    EXPECT_EQ(ztx::parameterFieldOffset(84, 105), 84 + 848);
}

TEST(TableReplies, ParameterMaximumByHighestMass)
{
    // Field i holds i, so the maximum names the last field each layout reads.
    std::array<int, ztx::kParameterFields> values{};
    for (int i = 0; i < ztx::kParameterFields; ++i)
        values[i] = i + 1;
    const QByteArray frame = ztx::buildParameterReply(1, 89, values);
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_EQ(ztx::checkFrame(frame.constData(), frame.size(), 1), ztx::FrameStatus::Ok);
    struct Case
    {
        int highestMass;
        int k;
        int maximum;
    } cases[] = {
        {50, 0, 54},   {50, 1, 0},  {100, 2, 100}, {100, 3, 4},   {200, 0, 100},
        {200, 1, 105}, {300, 3, 6}, {300, 7, 6},   {300, 1, 100}, {400, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ztx::parameterReplyMaximum(frame.constData(), frame.size(), 89, c.k, c.highestMass), c.maximum)
            << c.highestMass << " k=" << c.k;

    // Fields beyond a short reply add nothing; blanks then digits read as the number.
    const qsizetype cut = ztx::parameterFieldOffset(89, 10) + 4;
    EXPECT_EQ(ztx::parameterReplyMaximum(frame.constData(), cut, 89, 0, 100), 9);
    QByteArray text = frame;
    text.replace(89, 5, "  123");
    EXPECT_EQ(ztx::parameterReplyMaximum(text.constData(), text.size(), 89, 1, 100), 123);
    text.replace(89, 5, "-0999");
    EXPECT_EQ(ztx::parameterReplyMaximum(text.constData(), 94, 89, 1, 100), 0);
}
