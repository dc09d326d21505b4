#include "recipes/threshold_rules.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>

using namespace ztx;

namespace {

struct FormatCase
{
    float value;
    const char* text;
};

TEST(ThresholdText, FormatThresholdHasNineCharactersWithTwoExponentDigits)
{
    const FormatCase cases[] = {
        {0.000012f, " 1.20e-05"}, {0.0f, " 0.00e+00"},  {-2500.0f, "-2.50e+03"}, {123456.0f, " 1.23e+05"},
        {-0.5f, "-5.00e-01"},     {1.234e-5f, " 1.23e-05"}, {FLT_MAX, " 3.40e+38"}, {1e-45f, " 1.40e-45"},
        {std::numeric_limits<float>::infinity(), " 3.40e+38"},
        {-std::numeric_limits<float>::infinity(), "-3.40e+38"},
        {std::numeric_limits<float>::quiet_NaN(), " 0.00e+00"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatThreshold(c.value), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(readThresholdText(FormatThreshold(1.234e-5f)), 1.23e-5f);
}

TEST(ThresholdText, FormatPercentHasOneDecimalAndHoldsTheNonFinite)
{
    const FormatCase cases[] = {
        {12.34f, "12.3"}, {0.04f, "0.0"},  {0.05f, "0.1"}, {-7.0f, "-7.0"},  {150.0f, "150.0"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0"},
        {std::numeric_limits<float>::infinity(), "340282346638528859811704183484516925440.0"},
        {-std::numeric_limits<float>::infinity(), "-340282346638528859811704183484516925440.0"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatPercent(c.value), QString::fromLatin1(c.text)) << c.text;
    // What a shown infinity reads back as is the largest float, never infinity.
    EXPECT_EQ(readThresholdText(FormatPercent(std::numeric_limits<float>::infinity())), FLT_MAX);
}

struct ReadCase
{
    const char* text;
    float value;
};

TEST(ThresholdText, ReadingTakesTheLeadingNumberHeldWithinTheFloatRange)
{
    const ReadCase cases[] = {
        {" 1.20e-05", 1.2e-5f}, {"abc", 0.0f},      {"", 0.0f},         {"  -3.5e2xyz", -350.0f},
        {"1e39", FLT_MAX},      {"-1e39", -FLT_MAX}, {"inf", 0.0f},      {"-inf", 0.0f},
        {"nan", 0.0f},          {"1e400", 0.0f},     {"+7", 7.0f},       {"9", 9.0f},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(readThresholdText(QString::fromLatin1(c.text)), c.value) << c.text;
    // Only the first 255 characters count.
    EXPECT_EQ(readThresholdText(QString(254, ' ') + "12"), 1.0f);
}

TEST(ThresholdText, ReadingIgnoresTheProcessLocale)
{
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before ? before : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale here";
    EXPECT_EQ(readThresholdText(u"2.5"), 2.5f);
    EXPECT_EQ(readThresholdText(u"2,5"), 2.0f);
    EXPECT_EQ(FormatThreshold(2.5f), " 2.50e+00");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ThresholdText, UnitLabelsAndValueSets)
{
    EXPECT_EQ(thresholdUnitLabel(0, 1), "A");
    EXPECT_EQ(thresholdUnitLabel(1, 0), "Pa");
    EXPECT_EQ(thresholdUnitLabel(1, 1), "Torr");
    EXPECT_EQ(thresholdUnitLabel(1, 2), "mbar");
    EXPECT_EQ(thresholdUnitLabel(1, 7), "mbar");
    EXPECT_EQ(thresholdUnitLabel(2, 0), "ppm");
    EXPECT_EQ(thresholdUnitLabel(5, 0), "ppm");
    EXPECT_EQ(shownValueSet(1), 1);
    EXPECT_EQ(shownValueSet(-1), 2);
    EXPECT_EQ(shownValueSet(3), 2);
}

TEST(ThresholdText, StagedModeIsTrendWithALinkAndNoMultiAlarm)
{
    EXPECT_TRUE(stagedAlarmMode(2, 1, 0, 0));
    EXPECT_TRUE(stagedAlarmMode(2, 0, 1, 2));
    EXPECT_FALSE(stagedAlarmMode(2, 1, 0, 1));
    EXPECT_FALSE(stagedAlarmMode(2, 0, 0, 0));
    EXPECT_FALSE(stagedAlarmMode(1, 1, 1, 0));
    EXPECT_FALSE(stagedAlarmMode(6, 1, 0, 0));
}

class ChannelRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rowOn.fill(1);
        rowOn[0] = 0;
        // Every row valid and enabled in the edited set.
        for (int r = 1; r < kThresholdRows; ++r)
            setRow(r, 1, 2, 3, 4);
    }
    void setRow(int row, float el, float wl, float wh, float eh, int vs = 1)
    {
        const float v[4] = {el, wl, wh, eh};
        for (int l = 0; l < 4; ++l) {
            table.values[row][vs][l] = v[l];
            table.enables[row][l] = 1;
        }
    }
    QString failure(int mode = 1) const
    {
        const auto f = ValidateChannelThresholds(table, rowOn, 1, mode);
        return f ? f->message : QString();
    }

    ThresholdTable table{};
    std::array<qint32, kThresholdRows> rowOn{};
};

struct RuleCase
{
    float el, wl, wh, eh;
    const char* message; // empty: passes
    int level;
};

TEST_F(ChannelRules, FirstBrokenRuleOfAUsedRowInOrder)
{
    const RuleCase cases[] = {
        {0, 1, 2, 3, "The value of 0 or less cannot be set to the Error(Low) of Ch3.", 0},
        {1, 1, -2, 3, "The value of 0 or less cannot be set to the Warning(Hi) of Ch3.", 2},
        {2, 1, 3, 4, "Please set lower pressure than Warning(Low) to Error(Low) of Ch3.", 0},
        {1, 1, 2, 3, "", 0},
        {1, 1, 1, 2, "Please set lower pressure than Warning(Hi) to Error(Low) of Ch3.", 0},
        {1, 3, 2, 4, "Please set lower pressure than Warning(Hi) to Warning(Low) of Ch3.", 1},
        {1, 2, 5, 4, "Please set lower pressure than Error(Hi) to Warning(Hi) of Ch3.", 2},
    };
    for (const RuleCase& c : cases) {
        setRow(3, c.el, c.wl, c.wh, c.eh);
        const auto f = ValidateChannelThresholds(table, rowOn, 1, 1);
        if (!*c.message) {
            EXPECT_FALSE(f) << f->message.toStdString();
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(f->message, c.message);
        EXPECT_EQ(f->row, 3);
        EXPECT_EQ(f->level, c.level);
    }
}

TEST_F(ChannelRules, RulesFiveAndSixNeedOnlyTheirOwnLevels)
{
    // Warning(Hi) off: only rules 5 and 6 compare with Error(Hi).
    setRow(4, 5, 1, 9, 3);
    table.enables[4][2] = 0;
    EXPECT_EQ(failure(), "Please set lower pressure than Warning(Low) to Error(Low) of Ch4.");
    table.enables[4][1] = 0;
    EXPECT_EQ(failure(), "Please set lower pressure than Error(Hi) to Error(Low) of Ch4.");
    table.enables[4][0] = 0;
    table.enables[4][1] = 1;
    table.values[4][1][1] = 4;
    EXPECT_EQ(failure(), "Please set lower pressure than Error(Hi) to Warning(Low) of Ch4.");
}

TEST_F(ChannelRules, RatioRowsHaveOrderRulesOnlyAndTheirOwnTexts)
{
    setRow(21, 2, 1, 0, 0);
    table.enables[21][2] = table.enables[21][3] = 0;
    EXPECT_EQ(failure(), "Please set lower value than Warning(Low) to Error(Low) of Ratio1.");
    setRow(21, 0, 1, 2, 3);
    EXPECT_EQ(failure(), "") << "a ratio level of 0 passes";
    setRow(22, 1, 2, 5, 4);
    EXPECT_EQ(failure(), "Please set lower value than Error(Hi) to Warning(Hi) of Ratio2.");
    EXPECT_EQ(failure(kHeLeakModeIndex), "") << "He leak test stops before the ratio rows";
    setRow(20, 0, 1, 2, 3);
    EXPECT_EQ(failure(kHeLeakModeIndex), "The value of 0 or less cannot be set to the Error(Low) of Ch20.");
}

TEST_F(ChannelRules, OffRowsDisabledLevelsAndOtherValueSetsAreNotLookedAt)
{
    setRow(5, 9, 1, 0, -1);
    rowOn[5] = 0;
    EXPECT_EQ(failure(), "");
    rowOn[5] = 1;
    for (int l = 0; l < 4; ++l)
        table.enables[5][l] = 0;
    EXPECT_EQ(failure(), "");
    setRow(6, 0, 0, 0, 0, 0);
    setRow(6, -1, 5, 1, 0, 2);
    setRow(6, 1, 2, 3, 4, 1);
    EXPECT_EQ(failure(), "");
}

TEST(ScanRules, LowestFailingMassOfTheSweepNamedAsAChannel)
{
    ScanThresholdTable table{};
    std::array<qint32, kScanRuleMasses + 1> sweep{};
    for (int m = 10; m <= 50; ++m)
        sweep[size_t(m)] = 1;
    table.enables[47][0] = 1;
    auto f = ValidateScanThresholds(table, sweep, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->message, "The value of 0 or less cannot be set to the Error(Low) of Ch47.");
    EXPECT_EQ(f->row, 47);
    table.enables[20][1] = 1;
    table.enables[20][2] = 1;
    table.values[20][1][1] = 3;
    table.values[20][1][2] = 3;
    EXPECT_EQ(ValidateScanThresholds(table, sweep, 1)->row, 47) << "equal warnings pass";
    table.values[20][1][1] = 4;
    EXPECT_EQ(ValidateScanThresholds(table, sweep, 1)->message,
              "Please set lower pressure than Warning(Hi) to Warning(Low) of Ch20.");
    // Outside the sweep nothing is reported; mass 300 is the last one looked at.
    ScanThresholdTable outside{};
    outside.enables[5][0] = 1;
    outside.enables[301][0] = 1;
    EXPECT_FALSE(ValidateScanThresholds(outside, sweep, 1));
    sweep[300] = 1;
    outside.enables[300][3] = 1;
    EXPECT_EQ(ValidateScanThresholds(outside, sweep, 1)->message,
              "The value of 0 or less cannot be set to the Error(Hi) of Ch300.");
}

TEST(ThresholdScroll, ChannelRowsStayWithinOneToSixteen)
{
    EXPECT_EQ(scrollChannelRows(14, ChannelScroll::FiveDown), 16);
    EXPECT_EQ(scrollChannelRows(3, ChannelScroll::FiveUp), 1);
    EXPECT_EQ(scrollChannelRows(6, ChannelScroll::FiveUp), 1);
    EXPECT_EQ(scrollChannelRows(7, ChannelScroll::FiveUp), 2);
    EXPECT_EQ(scrollChannelRows(15, ChannelScroll::OneDown), 16);
    EXPECT_EQ(scrollChannelRows(2, ChannelScroll::OneUp), 1);
    EXPECT_FALSE(scrollChannelRows(16, ChannelScroll::OneDown));
    EXPECT_FALSE(scrollChannelRows(16, ChannelScroll::FiveDown));
    EXPECT_FALSE(scrollChannelRows(1, ChannelScroll::OneUp));
    EXPECT_FALSE(scrollChannelRows(1, ChannelScroll::FiveUp));
}

TEST(ThresholdScroll, ScanPagesWithinTheSensorsMasses)
{
    EXPECT_EQ(scrollScanMasses(91, 100, ScanScroll::PageDown), 96);
    EXPECT_FALSE(scrollScanMasses(96, 100, ScanScroll::PageDown));
    EXPECT_EQ(scrollScanMasses(56, 64, ScanScroll::PageDown), 60);
    EXPECT_EQ(scrollScanMasses(60, 64, ScanScroll::PageUp), 55);
    EXPECT_FALSE(scrollScanMasses(1, 64, ScanScroll::PageUp));
    EXPECT_EQ(scrollScanMasses(1, 64, ScanScroll::First), 1);
    EXPECT_EQ(scrollScanMasses(60, 64, ScanScroll::Last), 60);
    int top = 1;
    std::vector<int> seen{top};
    while (auto next = scrollScanMasses(top, 50, ScanScroll::PageDown))
        seen.push_back(top = *next);
    EXPECT_EQ(seen, (std::vector<int>{1, 6, 11, 16, 21, 26, 31, 36, 41, 46}));
    // A sensor type beyond what the dialog can show is held at its ends.
    EXPECT_EQ(scanDialogMaxMass(3), 5);
    EXPECT_EQ(scanDialogMaxMass(400), 300);
    EXPECT_EQ(scrollScanMasses(1, 400, ScanScroll::Last), 296);
    EXPECT_EQ(scrollScanMasses(1, 0, ScanScroll::Last), 1);
    EXPECT_FALSE(scrollScanMasses(1, 2, ScanScroll::PageDown));
}

} // namespace
