#include "displaysettings/axis_rules.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(AxisRules, TheRulesGiveTheTableRanges)
{
    struct Case
    {
        ExponentRule rule;
        ExponentInputs in;
        ExponentRange range;
    };
    auto in = [](int pu, int gauge, int unit = 0, bool ratio = false, int mode = 1, int type = 0) {
        ExponentInputs e;
        e.pressureUnit = pu;
        e.gaugeKind = gauge;
        e.unitKind = unit;
        e.ppRatio = ratio;
        e.mode = mode;
        e.analogType = type;
        return e;
    };
    const Case cases[] = {
        {ExponentRule::Pressure, in(0, 0), {-14, 2}},
        {ExponentRule::Pressure, in(0, 2), {-14, 5}},
        {ExponentRule::Pressure, in(2, 0), {-15, 0}},
        {ExponentRule::Pressure, in(1, 2), {-15, 3}},
        {ExponentRule::Current, in(1, 0, 1), {-14, 2}},
        {ExponentRule::Main, in(1, 0, 1), {-15, 0}},
        {ExponentRule::Main, in(0, 0, 1), {-14, 2}},
        {ExponentRule::Main, in(0, 0, 2), {-8, 8}},
        {ExponentRule::Analog, in(0, 0, 0, true, 2), {-7, 7}},
        {ExponentRule::Analog, in(0, 0, 0, true, 1), {-14, 2}},
        {ExponentRule::Analog, in(0, 2, 0, false, 1, 1), {-14, 3}},
        {ExponentRule::Analog, in(1, 2, 0, false, 1, 1), {-15, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exponentRange(c.rule, c.in), c.range) << int(c.rule) << " " << c.in.pressureUnit;
}

TEST(AxisRules, TheChecksRunInOrderAndEqualMassesPass)
{
    EXPECT_EQ(validateYAxis({1, 3, 1, 3}, {-14, 2}).value_or(""),
              "Please enlarge the maximum value of the Y axis\n more than minimum value.");
    EXPECT_EQ(validateYAxis({1, 3, 1, -3}, {-14, 2}).value_or(""), "Please enter an integer between -14 and 2.");
    EXPECT_EQ(validateYAxis({1, 0, 1, -15}, {-14, 2}).value_or(""), "Please enter an integer between -14 and 2.");
    EXPECT_FALSE(validateYAxis({2, -14, 9, -15}, {-15, 0}));
    EXPECT_FALSE(validateMassRange(7, 7, 1, 300));
    EXPECT_EQ(validateMassRange(8, 7, 10, 5).value_or(""),
              "Please enlarge the maximum value of the display mass number\n more than minimum value.");
}
