#include "measure/he_calibration.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

HeCalibHistory historyOfVoltages(std::initializer_list<float> kv)
{
    HeCalibHistory h;
    for (float v : kv) {
        HeCalibHistoryEntry e;
        e.semVoltage = v;
        h.add(e);
    }
    return h;
}

} // namespace

TEST(HeCalibration, RangeCorrectionTakesTheNewestEntryThenTheMiddle)
{
    const HeSemRange range{100, 300};
    struct Case
    {
        const char* what;
        int setting;
        HeCalibHistory history;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"inside", 150, historyOfVoltages({-1.5f, -2.5f}), std::nullopt},
        {"at the lowest", 100, {}, std::nullopt},
        {"at the highest", 300, {}, std::nullopt},
        {"below, no history", 50, {}, 200},
        {"above, one entry only", 301, historyOfVoltages({-2.5f}), 200},
        {"above, newest entry inside", 400, historyOfVoltages({-1.5f, -2.5f}), 250},
        {"below, newest entry outside", 10, historyOfVoltages({-2.5f, -3.5f}), 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(heRangeCorrection(c.setting, range, c.history, -100), c.expected) << c.what;
}

TEST(HeCalibration, AnEmptyOrReversedRangeKeepsTheSettingAndNeverSteps)
{
    for (const HeSemRange range : {HeSemRange{200, 200}, HeSemRange{300, 100}}) {
        EXPECT_EQ(heRangeCorrection(5000, range, {}, -100), std::nullopt);
        EXPECT_EQ(heNextSetting(true, 1, 200, range, 1e-8, 1e-10), std::nullopt);
        EXPECT_EQ(heNextSetting(false, 2, 200, range, 1e-10, 1e-8), std::nullopt);
    }
}

TEST(HeCalibration, StepsTowardsTheTarget)
{
    const HeSemRange range{1000, 2500};
    struct Case
    {
        const char* what;
        bool kind2;
        int setting;
        double target, measured;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"kind 2, target 12x the measured: +10", true, 1500, 12e-9, 1e-9, 1510},
        {"kind 2, target exactly 10x: +10", true, 1500, 10e-9, 1e-9, 1510},
        {"kind 2, within x10: +1", true, 1500, 9e-9, 1e-9, 1501},
        {"kind 2, +10 capped at the highest", true, 2495, 12e-9, 1e-9, 2500},
        {"kind 2, at the highest: limit", true, 2500, 12e-9, 1e-9, std::nullopt},
        {"kind 2, measured 12x the target: -10", true, 1500, 1e-9, 12e-9, 1490},
        {"kind 2, lowering within x10: -1", true, 1500, 1e-9, 2e-9, 1499},
        {"kind 2, -10 floored at the lowest", true, 1004, 1e-9, 12e-9, 1000},
        {"kind 2, at the lowest: limit", true, 1000, 1e-9, 12e-9, std::nullopt},
        {"other kind, far below: +1", false, 1500, 12e-9, 1e-9, 1501},
        {"other kind, far above: -1", false, 1500, 1e-9, 12e-9, 1499},
    };
    for (const Case& c : cases)
        EXPECT_EQ(heNextSetting(c.kind2, heDirection(c.target, c.measured), c.setting, range, c.target, c.measured),
                  c.expected)
            << c.what;
}

TEST(HeCalibration, CrossingAndDirection)
{
    EXPECT_EQ(heDirection(2.0, 1.0), 1);
    EXPECT_EQ(heDirection(1.0, 2.0), 2);
    EXPECT_EQ(heDirection(1.0, 1.0), 2);
    EXPECT_TRUE(heTargetCrossed(0.5, 1.5, 1.0));
    EXPECT_TRUE(heTargetCrossed(1.5, 0.5, 1.0));
    EXPECT_FALSE(heTargetCrossed(0.5, 0.9, 1.0));
    // Touching the target is no crossing: equality ends the pass on its own.
    EXPECT_FALSE(heTargetCrossed(1.0, 1.5, 1.0));
    EXPECT_FALSE(heTargetCrossed(0.5, 1.0, 1.0));
}

TEST(HeCalibration, RetrialThresholdAndCount)
{
    struct Case
    {
        bool kind2;
        int candidate, saved, retries;
        bool due;
    };
    const Case cases[] = {
        {false, 105, 100, 0, true},  {false, 104, 100, 0, false}, {false, 95, 100, 2, true},
        {false, 95, 100, 3, false},  {true, 1550, 1500, 0, true}, {true, 1549, 1500, 0, false},
        {true, 1450, 1500, 2, true}, {true, 1400, 1500, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(heRetrialDue(c.kind2, c.candidate, c.saved, c.retries), c.due)
            << c.kind2 << " " << c.candidate << " " << c.saved << " " << c.retries;
}
