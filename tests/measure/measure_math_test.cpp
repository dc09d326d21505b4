#include "datafiles/measure_math.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ztx;

TEST(MeasurePeriod, ScanAndTrendExamples)
{
    struct Case
    {
        bool automatic;
        int values;
        int speed;
        int interval;
        qint64 ms;
    };
    const Case cases[] = {
        {true, 50, 2, 0, 10000},                         // 50 spectrum values at speed 2
        {false, 50, 2, 15, 1500}, {true, 4, 3, 0, 2000}, // 4 channels at speed 3
        {false, 4, 3, 15, 1500},  {true, 3, 0, 0, 150},   {true, 3, 4, 0, 3000},
        {true, 3, 5, 0, 6000},    {true, 3, -1, 0, 6000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(measurePeriodMs(c.automatic, c.values, c.speed, c.interval), c.ms)
            << c.values << " values, speed " << c.speed;
}

TEST(GaugePressure, KindsAndUnits)
{
    EXPECT_DOUBLE_EQ(gaugePressure(2, 6.143, 0), 100.0);
    EXPECT_DOUBLE_EQ(gaugePressure(3, 7.75, 0), 100.0);
    EXPECT_NEAR(gaugePressure(2, 6.143 - 1.286, 0), 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(gaugePressure(0, 4.5, 0), 4.5);
    EXPECT_DOUBLE_EQ(gaugePressure(1, 2.0, 1), 2.0 * 0.0075);
    EXPECT_DOUBLE_EQ(gaugePressure(3, 7.75, 2), 1.0);
}

TEST(SemVoltage, IntegerInterpolationDividesFirst)
{
    // (2000 - 800) / (100 - 0) = 12 exactly; (1000 - 800) / 30 = 6 (6.67 cut).
    EXPECT_EQ(semVoltageAt(0, 800, 100, 2000, 50), 1400);
    EXPECT_EQ(semVoltageAt(0, 800, 30, 1000, 10), 860);
    EXPECT_EQ(semVoltageAt(0, -800, 100, -2000, 100), -2000);
    EXPECT_EQ(semVoltageAt(5, 700, 5, 900, 10), 700);
}

TEST(ValueInSet, CurrentPressureAndPpm)
{
    EXPECT_DOUBLE_EQ(valueInSet(0, 2e-9, 1e5, 1.0, 0), 2e-9);
    EXPECT_DOUBLE_EQ(valueInSet(1, 2e-9, 1e5, 0.0075, 0), 2e-9 * 1e5 * 0.0075);
    EXPECT_DOUBLE_EQ(valueInSet(2, 2e-9, 1e5, 1.0, 2e-3), 2e-4 / 2e-3 * 1e6);
    EXPECT_EQ(valueInSet(2, 2e-9, 1e5, 1.0, 0.0), 0.0);
}

TEST(TickSpan, CountsWrapsOfTheTick)
{
    TickSpan span;
    span.restart(0xFFFFF000u);
    EXPECT_NEAR(span.elapsed(0xFFFFF800u), 2.048, 1e-9);
    // Over the wrap: 4096 ms after the start.
    EXPECT_NEAR(span.elapsed(0x00000000u), 4.096, 0.002);
    EXPECT_NEAR(span.elapsed(0x00001000u), 8.192, 0.002);
}

TEST(DegasPower, RampsByMode)
{
    struct Case
    {
        int mode;
        int max;
        qint64 elapsed;
        int power;
    };
    const Case cases[] = {
        {0, 30, 0, 1},  {0, 30, 9, 1},  {0, 30, 10, 2},   {0, 30, 1000, 30}, {1, 30, 0, 30},
        {2, 50, 5, 50}, {3, 40, 0, 40}, {1, 150, 0, 100}, {0, 0, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(degasPowerAt(c.mode, c.max, c.elapsed), c.power) << c.mode << " " << c.elapsed;
}
