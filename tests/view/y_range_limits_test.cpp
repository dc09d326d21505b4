// The exponent limits of the Y axes: one table for the Y-range buttons and
// the graph-only layout's common settings.
#include "view/y_range_limits.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(YRangeLimits, CapsAndFloorsByValueSetPressureUnitAndGaugeKind)
{
    struct Case
    {
        int valueSet, unit, gauge;
        int carryCap, cap, floor;
    };
    const Case cases[] = {
        {0, 0, 0, 2, 2, -14}, {0, 1, 2, 2, 5, -14}, // ion current, whatever the pressure unit
        {1, 0, 0, 2, 2, -14}, {1, 0, 2, 2, 5, -14}, // Pa
        {1, 1, 0, 0, 0, -15}, {1, 1, 2, 0, 3, -15}, // Torr
        {1, 2, 0, 0, 0, -15}, {1, 2, 2, 0, 3, -15}, // mbar
        {2, 0, 0, 8, 8, -8},  {2, 1, 2, 8, 8, -8},  // ppm
        {7, 1, 0, 2, 2, -14},                       // an unknown set reads as ion current
    };
    for (const Case& c : cases) {
        const YExponentLimits l = yExponentLimits(c.valueSet, c.unit, c.gauge);
        EXPECT_EQ(l.carryCap, c.carryCap) << c.valueSet << " " << c.unit << " " << c.gauge;
        EXPECT_EQ(l.cap, c.cap) << c.valueSet << " " << c.unit << " " << c.gauge;
        EXPECT_EQ(l.floor, c.floor) << c.valueSet << " " << c.unit << " " << c.gauge;
    }
}

TEST(YRangeLimits, AnAnalogInputOfTypeOneHasItsOwnCapWhateverTheGaugeKind)
{
    for (int gauge : {0, 2}) {
        EXPECT_EQ(pressureGraphExponentLimits(1, gauge, 1).cap, 3);
        EXPECT_EQ(pressureGraphExponentLimits(1, gauge, 1).floor, -15);
        EXPECT_EQ(pressureGraphExponentLimits(2, gauge, 1).floor, -15);
        EXPECT_EQ(pressureGraphExponentLimits(0, gauge, 1).cap, 3);
        EXPECT_EQ(pressureGraphExponentLimits(0, gauge, 1).floor, -14);
    }
    // Any other type, and the total pressure, go by the pressure row.
    EXPECT_EQ(pressureGraphExponentLimits(1, 0, 2).cap, 0);
    EXPECT_EQ(pressureGraphExponentLimits(1, 2).cap, 3);
    EXPECT_EQ(pressureGraphExponentLimits(0, 2).cap, 5);
    EXPECT_EQ(pressureGraphExponentLimits(0, 0).cap, 2);
}

TEST(YRangeLimits, ClippingTakesTheTopFirstThenTheBottom)
{
    int top = 5, bottom = -15;
    clipExponents(top, bottom, {2, 3, -14});
    EXPECT_EQ(top, 3);
    EXPECT_EQ(bottom, -14);
    top = -20;
    bottom = 9;
    clipExponents(top, bottom, {8, 8, -8});
    EXPECT_EQ(top, -8);
    EXPECT_EQ(bottom, 8);
}
