#include "view/analog_sweep.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ztx;

namespace {

std::array<int, kDacTableSize> evenTable(int step)
{
    std::array<int, kDacTableSize> d{};
    for (int m = 0; m < kDacTableSize; ++m)
        d[size_t(m)] = step * m;
    return d;
}

} // namespace

TEST(AnalogSweep, PointRangeOfTheDisplayedMasses)
{
    struct Case
    {
        int first, last, maximum, p0, p1;
    } cases[] = {
        {3, 3, 409, 40, 59},       // one mass shows its 20 points
        {1, 10, 409, 0, 199},
        {10, 5, 409, 80, 99},      // first above last reads as last
        {1, 500, 300, 0, 5999},    // past the sensor's maximum
        {0, 0, 409, 0, 19},        // nothing stored yet
        {400, 420, 999, 7980, 8179},
    };
    for (const Case& c : cases) {
        const AnalogPointRange r = analogPointRange(c.first, c.last, c.maximum);
        EXPECT_EQ(r.first, c.p0) << c.first << ".." << c.last;
        EXPECT_EQ(r.last, c.p1) << c.first << ".." << c.last;
    }
}

TEST(AnalogSweep, TheAnalogMaximumIsTheFilesCountOrTheSensorsSweepLength)
{
    struct Case
    {
        int massCount, sweepLength, units;
    } cases[] = {
        {300, 100, 300}, // a data file's count wins
        {0, 100, 100},   // a live sensor sweeps 100 units and no further
        {0, 0, 409},     // neither known: the whole sweep buffer
        {0, 500, 409},
        {600, 0, 409},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analogMaximumUnits(c.massCount, c.sweepLength), c.units) << c.massCount << " " << c.sweepLength;
}

TEST(AnalogSweep, MassAtTheCursorFromTheDacTable)
{
    const auto even = evenTable(20);
    EXPECT_DOUBLE_EQ(dacToMass(100, even), 5.0);
    EXPECT_FLOAT_EQ(float(dacToMass(105, even)), 5.25f);

    auto flatLow = even;
    flatLow[1] = flatLow[2] = 40;
    EXPECT_DOUBLE_EQ(dacToMass(10, flatLow), 2.0);

    auto flatHigh = even;
    flatHigh[399] = flatHigh[400] = 7980;
    EXPECT_DOUBLE_EQ(dacToMass(8000, flatHigh), 399.0);

    auto shifted = even;
    shifted[1] = 100;
    shifted[2] = 120;
    // Below mass 1 the conversion itself gives 0.
    EXPECT_DOUBLE_EQ(dacToMass(0, shifted), 0.0);
    EXPECT_DOUBLE_EQ(shownMass(dacToMass(0, shifted)), 0.0);
    EXPECT_DOUBLE_EQ(shownMass(2.0), 2.0);
}

TEST(AnalogSweep, BrokenDacTablesGiveFiniteMasses)
{
    std::array<int, kDacTableSize> zero{};
    std::array<int, kDacTableSize> falling{};
    for (int m = 0; m < kDacTableSize; ++m)
        falling[size_t(m)] = 8191 - 20 * m;
    std::array<int, kDacTableSize> wild = evenTable(20);
    wild[200] = 99999;
    wild[201] = -5;
    for (const auto* table : {&zero, &falling, &wild})
        for (int c : {-10, 0, 1, 4000, 8191, 9000})
            EXPECT_TRUE(std::isfinite(dacToMass(c, *table))) << c;
}

TEST(AnalogSweep, BarTopsClampToThePlotAndValuesWithoutPlaceLieOnTheBase)
{
    YScale log;
    log.log = 1;
    log.origin = -12.0f;
    log.scale = 10.0f;
    const int base = 100;
    EXPECT_EQ(analogBarTop(0.0f, log, base), base);
    EXPECT_EQ(analogBarTop(-1e-9f, log, base), base);
    EXPECT_EQ(analogBarTop(std::nanf(""), log, base), base);
    EXPECT_EQ(analogBarTop(1e-10f, log, base), 80);
    EXPECT_EQ(analogBarTop(1.0f, log, base), 2);
    EXPECT_EQ(analogBarTop(1e-14f, log, base), base);

    YScale lin;
    lin.origin = 1.0f;
    lin.scale = 2.0f;
    EXPECT_EQ(analogBarTop(0.5f, lin, base), base);
    EXPECT_EQ(analogBarTop(11.0f, lin, base), 80);
}

TEST(AnalogSweep, BarPlacesAndClicks)
{
    EXPECT_EQ(analogBarWidth(4.0f), 4);
    EXPECT_EQ(analogBarWidth(4.01f), 5);
    EXPECT_EQ(analogBarWidth(0.3f), 1);
    EXPECT_EQ(analogBarX(45, 40, 2.5f), 14);
    // [left, right): the right edge is outside.
    EXPECT_EQ(analogPointAtClick(300, 100, 300, 2.5f, 40), -1);
    EXPECT_EQ(analogPointAtClick(99, 100, 300, 2.5f, 40), -1);
    EXPECT_EQ(analogPointAtClick(100, 100, 300, 2.5f, 40), 40);
    EXPECT_EQ(analogPointAtClick(112, 100, 300, 2.5f, 40), 44);
    EXPECT_EQ(analogPointAtClick(150, 100, 300, 0.0f, 40), -1);
}
