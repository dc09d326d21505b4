// The main Y axis: scale, label step, end labels, decade ticks, grid list,
// minor ticks, linear ticks and the secondary scales.
#include "view/y_axis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace ztx;

namespace {
// A 300-pixel plot from 52 to 352.
constexpr int T = 52, Bt = 352;

std::set<int> exponentsOf(const YAxisPlan& p)
{
    std::set<int> s;
    for (const auto& e : p.exponents)
        s.insert(e.value);
    return s;
}
bool hasTick(const std::vector<int>& ticks, int y)
{
    return std::find(ticks.begin(), ticks.end(), y) != ticks.end();
}
} // namespace

TEST(YAxis, LogTwelveToFourOnThreeHundredPixels)
{
    const YAxisPlan p = planYAxis({1, -4, 1, -12}, true, T, Bt);
    EXPECT_FLOAT_EQ(p.P, 37.5f);
    EXPECT_EQ(p.C, 1);
    EXPECT_FLOAT_EQ(p.scale.origin, -12.0f);
    EXPECT_FLOAT_EQ(p.scale.scale, 37.5f);
    std::set<int> want;
    for (int e = -12; e <= -4; ++e)
        want.insert(e);
    EXPECT_EQ(exponentsOf(p), want);
    // Seven decade ticks inside the plot (-11..-5), each in the grid list in
    // picture coordinates, and no minor ticks.
    ASSERT_EQ(p.grid.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const int y = int(float(Bt) - float(i + 1) * 37.5f);
        EXPECT_EQ(p.grid[size_t(i)], y - T + 2);
        EXPECT_TRUE(hasTick(p.majorTicks, y));
    }
    EXPECT_TRUE(hasTick(p.majorTicks, T));
    EXPECT_TRUE(hasTick(p.majorTicks, Bt));
    EXPECT_TRUE(p.minorTicks.empty());
}

TEST(YAxis, LogWideRangeLabelsEveryOtherDecade)
{
    const YAxisPlan p = planYAxis({1, 2, 1, -14}, true, T, Bt);
    EXPECT_FLOAT_EQ(p.P, 18.75f);
    EXPECT_EQ(p.C, 2);
    std::set<int> want{2};
    for (int e = -14; e <= 0; e += 2)
        want.insert(e);
    EXPECT_EQ(exponentsOf(p), want);
    EXPECT_EQ(p.grid.size(), 15u); // every decade -13..1
}

TEST(YAxis, LogNarrowRangeHasMinorAndShortEndTicks)
{
    const YAxisPlan p = planYAxis({1, -6, 1, -8}, true, T, Bt);
    EXPECT_FLOAT_EQ(p.P, 150.0f);
    // Short ticks at both ends and at 2..9 x 10^-8 and 2..9 x 10^-7.
    EXPECT_EQ(p.minorTicks.size(), 2u + 16u);
    EXPECT_EQ(std::count(p.minorTicks.begin(), p.minorTicks.end(), T), 1);
    EXPECT_EQ(std::count(p.minorTicks.begin(), p.minorTicks.end(), Bt), 1);
    const int y2e8 = int(float(Bt) - (std::log10(2e-8f) + 8.0f) * 150.0f);
    EXPECT_TRUE(hasTick(p.minorTicks, y2e8));
}

TEST(YAxis, LogEndsWithoutUnitMantissasHaveNoEndTicks)
{
    const YAxisPlan p = planYAxis({3, -5, 5, -9}, true, T, Bt);
    EXPECT_FALSE(hasTick(p.majorTicks, T));
    EXPECT_FALSE(hasTick(p.majorTicks, Bt));
    const bool topLabel = p.P * std::log10(3.0f) > 15.0f;
    const bool bottomLabel = p.P * (1.0f - std::log10(5.0f)) > 15.0f;
    const bool topHas = std::any_of(p.mantissas.begin(), p.mantissas.end(), [](auto& t) { return t.y == T; });
    const bool bottomHas = std::any_of(p.mantissas.begin(), p.mantissas.end(), [](auto& t) { return t.y == Bt; });
    EXPECT_EQ(topHas, topLabel);
    EXPECT_EQ(bottomHas, bottomLabel);
    // Decades -8..-5 have ticks.
    EXPECT_EQ(p.grid.size(), 4u);
}

TEST(YAxis, LinearFromOneToTheFifthDownToTheNinth)
{
    const YAxisPlan p = planYAxis({1, -5, 1, -9}, false, T, Bt);
    EXPECT_FLOAT_EQ(p.scale.origin, 1e-9f);
    // Ticks at 9..1 x 10^-6 plus both ends.
    EXPECT_EQ(p.majorTicks.size(), 11u);
    for (const auto& m : p.mantissas)
        if (m.y != T && m.y != Bt)
            EXPECT_LT(m.y, Bt - 12) << m.value;
    for (int g : p.grid)
        EXPECT_LT(g + T - 2, Bt - 2);
    // 1 x 10^-6 lies about 27 pixels above the bottom: labelled, in the grid.
    const int y1 = int(float(Bt) - (1e-6f - 1e-9f) * p.scale.scale);
    EXPECT_TRUE(hasTick(p.majorTicks, y1));
    EXPECT_EQ(p.grid.size(), 9u);
}

TEST(YAxis, LinearTicksBelowAMaximumAboveOne)
{
    const YAxisPlan p = planYAxis({4, -6, 1, -7}, false, T, Bt);
    std::vector<int> labelled;
    for (const auto& m : p.mantissas)
        labelled.push_back(m.value);
    EXPECT_EQ(labelled, (std::vector<int>{4, 3, 2, 1, 1}));
    std::vector<int> exps;
    for (const auto& e : p.exponents)
        exps.push_back(e.value);
    EXPECT_EQ(exps, (std::vector<int>{-6, -6, -6, -6, -7}));
}

TEST(YAxis, TitleByUnitKindAndPressureUnit)
{
    EXPECT_EQ(yAxisTitle(0, 0), "Ion Current(A)");
    EXPECT_EQ(yAxisTitle(1, 0), "Partial Pressure(Pa)");
    EXPECT_EQ(yAxisTitle(1, 1), "Partial Pressure(Torr)");
    EXPECT_EQ(yAxisTitle(1, 2), "Partial Pressure(mbar)");
    EXPECT_EQ(yAxisTitle(2, 0), "Concentration(ppm)");
}

TEST(YAxis, SecondaryScaleWithZeroMantissasKeepsItsValues)
{
    YScale s;
    s.origin = -7.0f;
    s.scale = 75.0f;
    updateSecondaryScale(s, {0, -3, 0, -7}, true, 300);
    EXPECT_FLOAT_EQ(s.origin, -7.0f);
    EXPECT_FLOAT_EQ(s.scale, 75.0f);
    updateSecondaryScale(s, {1, -2, 1, -8}, true, 300);
    EXPECT_FLOAT_EQ(s.origin, -8.0f);
    EXPECT_FLOAT_EQ(s.scale, 50.0f);
    updateSecondaryScale(s, {5, 0, 1, 0}, false, 300);
    EXPECT_FLOAT_EQ(s.origin, 1.0f);
    EXPECT_FLOAT_EQ(s.scale, 75.0f);
}

TEST(YAxis, BadStoredLimitsNeverDivideByZeroNorOverrunTheGrid)
{
    // A range upside down, zero mantissas, exponents far outside.
    const YLimits cases[] = {{1, -9, 1, -4}, {0, -4, 0, -12}, {1, 500, 1, -500}, {9, 3, 9, 3}};
    for (const YLimits& l : cases) {
        for (bool log : {true, false}) {
            const YAxisPlan p = planYAxis(l, log, T, Bt);
            EXPECT_TRUE(std::isfinite(p.scale.scale));
            EXPECT_TRUE(std::isfinite(p.scale.origin));
            EXPECT_LE(p.grid.size(), 20u);
        }
    }
}

TEST(YAxis, ValueToYMapsAndPlacesWhatHasNoLogarithmOnTheBottom)
{
    const YAxisPlan p = planYAxis({1, -4, 1, -12}, true, T, Bt);
    EXPECT_FLOAT_EQ(p.scale.valueToY(1e-8f, 302.0f), 302.0f - 4.0f * 37.5f);
    EXPECT_FLOAT_EQ(p.scale.valueToY(0.0f, 302.0f), 302.0f);
    EXPECT_FLOAT_EQ(p.scale.valueToY(-1.0f, 302.0f), 302.0f);
    EXPECT_FLOAT_EQ(p.scale.valueToY(std::nanf(""), 302.0f), 302.0f);
}
