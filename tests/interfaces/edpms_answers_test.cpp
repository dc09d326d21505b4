#include "interfaces/edpms_answers.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(EdpmsAnswers, OneReceiveHandsOnItsWholeMessagesOnly)
{
    const auto messages = splitEdpmsReceive("1ACK\r2NAK\r3AC");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "1ACK");
    EXPECT_EQ(messages[1], "2NAK");
}

TEST(EdpmsAnswers, AtMostTenMessagesOfAtMost600Characters)
{
    QByteArray many;
    for (int i = 0; i < 12; ++i)
        many += "1ACK\r";
    EXPECT_EQ(splitEdpmsReceive(many).size(), 10u);

    QByteArray big(700, 'x');
    big[0] = '1';
    const auto one = splitEdpmsReceive(big);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), 600);
    // NUL bytes are characters like any other.
    const auto nul = splitEdpmsReceive(QByteArray("1ACK\0\r2ACK\r", 11));
    ASSERT_EQ(nul.size(), 2u);
    EXPECT_EQ(nul[0].size(), 5);
}

TEST(EdpmsAnswers, UnitsAreTheDigitsBeforeTheMark)
{
    struct Case
    {
        const char* text;
        EdpmsAnswer::Kind kind;
        int unit;
    };
    const Case cases[] = {
        {"3ACK", EdpmsAnswer::Ack, 3},  {"8NAK", EdpmsAnswer::Nak, 8},   {"9ACK", EdpmsAnswer::Ack, 9},
        {"AACK", EdpmsAnswer::Ack, 0}, {"xACK", EdpmsAnswer::Ack, 0},   {"10ACK", EdpmsAnswer::Other, 0},
        {"3ACKx", EdpmsAnswer::Ack, 3}, {"ACK", EdpmsAnswer::Other, 0},  {"3AC", EdpmsAnswer::Other, 0},
        {"TIME_SET", EdpmsAnswer::TimeSet, 0}, {"", EdpmsAnswer::Other, 0},
    };
    for (const Case& c : cases) {
        const EdpmsAnswer a = classifyEdpmsMessage(c.text);
        EXPECT_EQ(a.kind, c.kind) << c.text;
        EXPECT_EQ(a.unit, c.unit) << c.text;
    }
}

TEST(EdpmsAnswers, ClockSettingIsCheckedFieldByField)
{
    const auto good = parseEdpmsTimeSet("TIME_SET 20240131123456789");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->year, 2024);
    EXPECT_EQ(good->month, 1);
    EXPECT_EQ(good->day, 31);
    EXPECT_EQ(good->hour, 12);
    EXPECT_EQ(good->minute, 34);
    EXPECT_EQ(good->second, 56);
    EXPECT_EQ(good->millisecond, 789);
    EXPECT_TRUE(parseEdpmsTimeSet("TIME_SET 20240229000000000"));
    const char* bad[] = {
        "TIME_SET 20241301123456789",  // month 13
        "TIME_SET 20230229000000000",  // 29 February of a common year
        "TIME_SET 20240231000000000",  // 31 February
        "TIME_SET 20240131240000000",  // hour 24
        "TIME_SET 20240131126000000",  // minute 60
        "TIME_SET 20240131125960000",  // second 60
        "TIME_SET 20240100000000000",  // day 0
        "TIME_SET 2024013112345678",   // 25 characters
        "TIME_SET 2024O131123456789",  // a letter
        "TIME_SET -0240131123456789",
    };
    for (const char* text : bad)
        EXPECT_FALSE(parseEdpmsTimeSet(text)) << text;
}

TEST(EdpmsAnswers, ClockAnswerCarriesTheTimeBefore)
{
    EdpmsTimeFields t{2024, 1, 31, 9, 5, 7, 42};
    EXPECT_EQ(edpmsTimeSetReply(true, t), "ACK:20240131090507042\r");
    EXPECT_EQ(edpmsTimeSetReply(false, t), "NAK:20240131090507042\r");
}
