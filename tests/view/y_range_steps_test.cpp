#include "view/y_range_steps.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

YAxisEntry entry(int mx, int ex, int mn, int en)
{
    return {mx, ex, mn, en};
}

std::string text(const std::optional<YAxisEntry>& e)
{
    if (!e)
        return "refused";
    return std::to_string(e->maxMantissa) + "e" + std::to_string(e->maxExponent) + " " +
           std::to_string(e->minMantissa) + "e" + std::to_string(e->minExponent);
}

constexpr int Pa = 0, Torr = 1, mbar = 2;

} // namespace

TEST(YRangeSteps, CapsAndFloorsByValueSetUnitAndGauge)
{
    struct Case
    {
        int valueSet, unit, gauge;
        YRangeLimits want;
    };
    const Case cases[] = {
        {0, Pa, 0, {2, 2, -14}},   {0, Torr, 2, {2, 5, -14}}, {1, Pa, 0, {2, 2, -14}},  {1, Pa, 2, {2, 5, -14}},
        {1, Torr, 0, {0, 0, -15}}, {1, mbar, 2, {0, 3, -15}}, {2, mbar, 0, {8, 8, -8}}, {2, Pa, 2, {8, 8, -8}},
    };
    for (const Case& c : cases) {
        const YRangeLimits l = yRangeLimits(c.valueSet, c.unit, c.gauge);
        EXPECT_EQ(l.carryCap, c.want.carryCap) << c.valueSet << " " << c.unit << " " << c.gauge;
        EXPECT_EQ(l.exponentCap, c.want.exponentCap) << c.valueSet << " " << c.unit << " " << c.gauge;
        EXPECT_EQ(l.floor, c.want.floor) << c.valueSet << " " << c.unit << " " << c.gauge;
    }
}

// Every button at the edges of every row of the limits table.
TEST(YRangeSteps, EveryButtonAtEveryCapAndFloor)
{
    using S = YRangeStep;
    struct Case
    {
        S step;
        int valueSet, unit, gauge;
        YAxisEntry in;
        const char* want;
    };
    const Case cases[] = {
        // The mantissa carry stops at the cap without the gauge widening.
        {S::MaxMantissaUp, 0, Pa, 0, entry(9, 2, 1, -12), "refused"},
        {S::MaxMantissaUp, 0, Pa, 2, entry(9, 2, 1, -12), "refused"},
        {S::MaxMantissaUp, 0, Pa, 0, entry(9, 1, 1, -12), "1e2 1e-12"},
        {S::MaxMantissaUp, 0, Pa, 0, entry(4, 2, 1, -12), "5e2 1e-12"},
        {S::MaxMantissaUp, 1, Pa, 0, entry(9, 2, 1, -12), "refused"},
        {S::MaxMantissaUp, 1, Torr, 2, entry(9, 0, 1, -12), "refused"},
        {S::MaxMantissaUp, 1, mbar, 0, entry(9, -1, 1, -12), "1e0 1e-12"},
        {S::MaxMantissaUp, 2, Pa, 0, entry(9, 8, 1, -4), "refused"},
        {S::MaxMantissaUp, 2, Pa, 0, entry(9, 7, 1, -4), "1e8 1e-4"},
        // The exponent button goes to the widened cap with gauge kind 2.
        {S::MaxExponentUp, 0, Pa, 0, entry(1, 2, 1, -12), "refused"},
        {S::MaxExponentUp, 0, Pa, 2, entry(1, 2, 1, -12), "1e3 1e-12"},
        {S::MaxExponentUp, 0, Pa, 2, entry(1, 5, 1, -12), "refused"},
        {S::MaxExponentUp, 1, Pa, 2, entry(3, 4, 1, -12), "3e5 1e-12"},
        {S::MaxExponentUp, 1, Torr, 0, entry(9, 0, 1, -12), "refused"},
        {S::MaxExponentUp, 1, Torr, 2, entry(9, 0, 1, -12), "9e1 1e-12"},
        {S::MaxExponentUp, 1, mbar, 2, entry(9, 3, 1, -12), "refused"},
        {S::MaxExponentUp, 2, Pa, 2, entry(1, 8, 1, -4), "refused"},
        {S::MaxExponentUp, 2, Pa, 0, entry(1, 7, 1, -4), "1e8 1e-4"},
        // The floors of the minimum.
        {S::MinMantissaDown, 0, Pa, 0, entry(1, -4, 1, -14), "refused"},
        {S::MinMantissaDown, 0, Pa, 0, entry(1, -4, 1, -13), "1e-4 9e-14"},
        {S::MinMantissaDown, 0, Pa, 0, entry(1, -4, 3, -14), "1e-4 2e-14"},
        {S::MinMantissaDown, 1, Pa, 0, entry(1, -4, 1, -14), "refused"},
        {S::MinMantissaDown, 1, Torr, 0, entry(1, -4, 1, -15), "refused"},
        {S::MinMantissaDown, 1, mbar, 0, entry(1, -4, 1, -14), "1e-4 9e-15"},
        {S::MinMantissaDown, 2, Pa, 0, entry(1, 2, 1, -8), "refused"},
        {S::MinExponentDown, 0, Pa, 0, entry(1, -4, 5, -14), "refused"},
        {S::MinExponentDown, 0, Pa, 0, entry(1, -4, 5, -13), "1e-4 5e-14"},
        {S::MinExponentDown, 1, Torr, 0, entry(1, -4, 1, -15), "refused"},
        {S::MinExponentDown, 1, mbar, 0, entry(1, -4, 1, -14), "1e-4 1e-15"},
        {S::MinExponentDown, 2, Pa, 0, entry(1, 2, 1, -8), "refused"},
        {S::MinExponentDown, 2, Pa, 0, entry(1, 2, 1, -7), "1e2 1e-8"},
        // The order of maximum above minimum, compared in double.
        {S::MaxMantissaDown, 0, Pa, 0, entry(3, -9, 1, -9), "2e-9 1e-9"},
        {S::MaxMantissaDown, 0, Pa, 0, entry(2, -9, 1, -9), "refused"},
        {S::MaxMantissaDown, 0, Pa, 0, entry(1, -8, 1, -9), "9e-9 1e-9"},
        {S::MinMantissaUp, 0, Pa, 0, entry(3, -9, 1, -9), "3e-9 2e-9"},
        {S::MinMantissaUp, 0, Pa, 0, entry(3, -9, 2, -9), "refused"},
        {S::MinMantissaUp, 0, Pa, 0, entry(5, -8, 9, -9), "5e-8 1e-8"},
        {S::MaxExponentDown, 0, Pa, 0, entry(2, -8, 1, -9), "2e-9 1e-9"},
        {S::MaxExponentDown, 0, Pa, 0, entry(1, -8, 1, -9), "refused"},
        {S::MinExponentUp, 0, Pa, 0, entry(2, -8, 1, -9), "2e-8 1e-8"},
        {S::MinExponentUp, 0, Pa, 0, entry(1, -8, 1, -9), "refused"},
        // Stored mantissas outside 1..9 are taken as 1 before the step.
        {S::MaxMantissaUp, 0, Pa, 0, entry(0, -4, 1, -12), "2e-4 1e-12"},
        {S::MinMantissaDown, 0, Pa, 0, entry(1, -4, 12, -14), "refused"},
        {S::MinMantissaUp, 0, Pa, 0, entry(1, -4, -3, -12), "1e-4 2e-12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(stepYRange(c.step, c.in, c.valueSet, c.unit, c.gauge)), c.want)
            << int(c.step) << " set " << c.valueSet << " unit " << c.unit << " gauge " << c.gauge << " from "
            << text(c.in);
}
