// The coefficient command, the statement lists and their bound values, and
// the connection string of the results database.
#include "inspection/inspect_statements.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

TEST(CoefficientCommand, ThreeTruncatedDigitsAndTheBand)
{
    struct Case
    {
        int family;
        double measured;
        const char* command; // nullptr: none sent
    };
    const Case cases[] = {
        {1, 0.004, "CO1255"},  {1, 0.0021, "CO2385"}, {2, 0.0005, "CO1005"}, {2, 0.001, "CO5004"},
        {2, 0.0004, "CO1255"}, {1, 0.0004, "CO1256"}, {1, 0.0, nullptr},     {1, -1.0, nullptr},
        {1, 0.06, nullptr},    {1, 0.00005, nullptr}, {1, 0.049, "CO1024"},
    };
    for (const Case& c : cases) {
        const auto got = tpCoefficientCommand(c.family, c.measured);
        if (c.command) {
            ASSERT_TRUE(got) << c.measured;
            EXPECT_EQ(*got, QByteArray(c.command)) << c.measured;
        } else {
            EXPECT_FALSE(got) << c.measured;
        }
    }
}

TEST(Statements, EveryStatementBindsItsValueAndId)
{
    EXPECT_EQ(inspectStatementText(QStringLiteral("5種/He_トレンド")),
              QStringLiteral("update Vorna set \"5種/He_トレンド\"=? where ID=?"));
}

TEST(Statements, TpCalibOfKind2WritesTheIgLiteralTheInitialTpAndCo)
{
    const auto list = tpCalibFirstStatements(2, 0.0004, tpCoefficientCommand(2, 0.0004));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].column, QStringLiteral("全圧補正_IG指示値"));
    EXPECT_DOUBLE_EQ(list[0].value, 0.0005);
    EXPECT_EQ(list[1].column, QStringLiteral("全圧補正_初期TP値"));
    EXPECT_DOUBLE_EQ(list[1].value, 0.0004);
    EXPECT_EQ(list[2].column, QStringLiteral("全圧値補正_CO値"));
    EXPECT_TRUE(list[2].integer);
    EXPECT_EQ(list[2].integerValue, 1255);
    EXPECT_DOUBLE_EQ(tpCalibFirstStatements(1, 0.004, std::nullopt)[0].value, 0.005);
    EXPECT_EQ(tpCalibFirstStatements(1, 0.0, std::nullopt).size(), 2u);
}

TEST(Statements, ValuesAreBoundAsTheirPercentETextRoundsThem)
{
    EXPECT_DOUBLE_EQ(roundedE(1.23456789e-9), 1.234568e-9);
    EXPECT_DOUBLE_EQ(tpCalibSecondStatements(2.0000004e-3)[0].value, 2.0e-3);
}

TEST(Statements, SensCurrentThenVoltageOrTheCurrentAgain)
{
    const auto step1 = sensStatements(1, 1, 3e-9, -1.2);
    ASSERT_EQ(step1.size(), 2u);
    EXPECT_EQ(step1[0].column, QStringLiteral("感度確認/FC_400uA"));
    EXPECT_EQ(step1[1].column, step1[0].column);
    const auto step2 = sensStatements(1, 2, 3e-7, semVoltageValue(1200, 800, 2000));
    EXPECT_EQ(step2[0].column, QStringLiteral("感度確認/SEM_400uA_5e-7A以上"));
    EXPECT_EQ(step2[1].column, QStringLiteral("感度確認/SEM_400uA_-1kV以内"));
    EXPECT_DOUBLE_EQ(step2[1].value, -1.2);
    EXPECT_EQ(sensStatements(3, 6, 1, 1)[0].column, QStringLiteral("感度確認/SEM_FIL1_500uA_,6,25e-6A以上"));
    EXPECT_EQ(sensStatements(3, 6, 1, 1)[1].column, QStringLiteral("感度確認/SEM_FIL1_500uA_-1,5kV以内"));
    EXPECT_EQ(sensStatements(5, 2, 1, 1)[1].column, QStringLiteral("感度確認/SEM_10uA_-1,5kV以内"));
    EXPECT_TRUE(sensStatements(4, 3, 1, 1).empty());
    EXPECT_TRUE(sensStatements(0, 1, 1, 1).empty());
}

TEST(Statements, TheSemVoltageIsHeldToItsRange)
{
    EXPECT_DOUBLE_EQ(semVoltageValue(600, 800, 2000), -0.8);
    EXPECT_DOUBLE_EQ(semVoltageValue(2500, 800, 2000), -2.0);
    EXPECT_DOUBLE_EQ(semVoltageValue(1234, 800, 2000), -1.234);
}

TEST(AccessId, DigitsOnlyOneToEighteen)
{
    for (const char* good : {"0", "0012", "123456789012345678"})
        EXPECT_TRUE(accessIdValid(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "12a", " 12", "1 or 1=1", "1234567890123456789", "-1", "１２"})
        EXPECT_FALSE(accessIdValid(QString::fromUtf8(bad))) << bad;
}

TEST(ConnectionString, SqliteGetsAnEncodedUriOthersAPlainSafePath)
{
    EXPECT_EQ(*inspectConnectionString(QStringLiteral("SQLite3"), QStringLiteral("/tmp/検査 db.sqlite")),
              QStringLiteral("Driver={SQLite3};Database=file:/tmp/%E6%A4%9C%E6%9F%BB%20db.sqlite?mode=rw"));
    EXPECT_EQ(*inspectConnectionString(QStringLiteral("Other"), QStringLiteral("/tmp/a.db")),
              QStringLiteral("Driver={Other};Database=/tmp/a.db"));
    EXPECT_FALSE(inspectConnectionString(QStringLiteral("Other"), QStringLiteral("/tmp/a;PWD=x")));
    EXPECT_FALSE(inspectConnectionString(QStringLiteral("Other"), QStringLiteral("/tmp/{a}")));
    EXPECT_FALSE(inspectConnectionString(QStringLiteral("Other"), QStringLiteral("/tmp/a\nb")));
    // The URI form needs no refusal: "?" and "#" are encoded.
    EXPECT_EQ(*inspectConnectionString(QStringLiteral("SQLite"), QStringLiteral("/a?b#c;")),
              QStringLiteral("Driver={SQLite};Database=file:/a%3Fb%23c%3B?mode=rw"));
}

} // namespace
