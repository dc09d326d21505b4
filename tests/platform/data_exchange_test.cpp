#include "platform/data_exchange.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>

using namespace ztx;

TEST(DataExchange, IntegerTexts)
{
    struct Case
    {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"12", 12},
        {"  -14\t", -14},
        {"+3", 3},
        {"\t 0 ", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"", {}},
        {"  ", {}},
        {"-", {}},
        {"12abc", {}},
        {"1 2", {}},
        {"0x10", {}},
        {"1.0", {}},
        {"--1", {}},
        {"\xef\xbc\x91", {}}, // a full-width digit is no digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseIntegerText(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(DataExchange, IntegerEditsGiveTheFrameworkMessages)
{
    EXPECT_EQ(exchangeInteger(u"abc").message, QStringLiteral("Enter an integer."));
    EXPECT_FALSE(exchangeInteger(u"abc").ok());
    EXPECT_EQ(exchangeInteger(u"0", 1, 100).message, QStringLiteral("Enter an integer between 1 and 100."));
    EXPECT_EQ(exchangeInteger(u"x", 1, 100).message, QStringLiteral("Enter an integer."));
    EXPECT_EQ(exchangeInteger(u" 99999999999", 1, 100).message, QStringLiteral("Enter an integer between 1 and 100."));
    EXPECT_EQ(exchangeInteger(u"-99999999999", 1, 100).message, QStringLiteral("Enter an integer between 1 and 100."));
    EXPECT_EQ(exchangeInteger(u"99999999999").message, QStringLiteral("Enter an integer."));
    EXPECT_EQ(exchangeInteger(u"+", 1, 100).message, QStringLiteral("Enter an integer."));
    const auto ok = exchangeInteger(u" 100 ", 1, 100);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(*ok.value, 100);
    EXPECT_TRUE(ok.message.isEmpty());
    EXPECT_EQ(checkTextLength(QByteArray(41, 'a'), 40), QStringLiteral("Enter no more than 40 characters."));
    EXPECT_TRUE(checkTextLength(QByteArray(40, 'a'), 40).isEmpty());
}

TEST(DataExchange, NumbersAreReadInTheCLocaleWhateverTheProcessLocale)
{
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case
    {
        const char* text;
        bool ok;
    };
    const Case cases[] = {{"0.5", true},  {" 1e-3 ", true}, {"0,5", false},   {"1e99", false},   {"inf", false},
                          {"nan", false}, {"", false},      {"3.4e38", true}, {"3.5e38", false}, {"1.5x", false}};
    for (const Case& c : cases) {
        const auto e = exchangeNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(e.ok(), c.ok) << c.text;
        if (!c.ok)
            EXPECT_EQ(e.message, QStringLiteral("Enter a number.")) << c.text;
    }
    EXPECT_DOUBLE_EQ(*parseNumberText(u"0.5"), 0.5);
    if (german)
        std::setlocale(LC_ALL, "C");
}
