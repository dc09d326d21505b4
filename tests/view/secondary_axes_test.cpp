// The secondary axes: their compact places, log and linear ticks and labels,
// the k0/Lx start of the trend axis, and the name and unit texts.
#include "view/secondary_axes.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {
constexpr int T = 52, Bt = 352; // a 300-pixel plot

YScale scaleFor(YLimits l, bool log)
{
    YScale s;
    updateSecondaryScale(s, l, log, Bt - T);
    return s;
}
std::vector<QString> labelTexts(const SubAxisPlan& p)
{
    std::vector<QString> out;
    for (const auto& l : p.labels)
        out.push_back(l.text);
    return out;
}
} // namespace

TEST(SecondaryAxes, AbsentAxesLeaveNoGap)
{
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(secondaryAxisOffsets({true, false, true}, 15), (V{{1, 15}, {3, 50}}));
    EXPECT_EQ(secondaryAxisOffsets({false, true, false}, 2), (V{{2, 2}}));
    EXPECT_EQ(secondaryAxisOffsets({true, true, true}, 2), (V{{1, 2}, {2, 37}, {3, 72}}));
    EXPECT_EQ(secondaryAxisOffsets({false, false, false}, 15), V{});
}

TEST(SecondaryAxes, LogScaleLabelsInnerDecadesAndMinorTicksByThreshold)
{
    const YLimits l{1, -3, 1, -7};
    const YScale s = scaleFor(l, true);
    const SubAxisPlan scan = planSubAxisLog(l, s, T, Bt, 50.0f);
    EXPECT_FLOAT_EQ(scan.P, 75.0f);
    EXPECT_TRUE(scan.topTick);
    EXPECT_TRUE(scan.bottomTick);
    EXPECT_EQ(scan.ticks.size(), 5u); // -7..-3
    EXPECT_EQ(labelTexts(scan), (std::vector<QString>{"-6 ", "-5 ", "-4 "}));
    EXPECT_FALSE(scan.minor.empty());
    EXPECT_FALSE(planSubAxisLog(l, s, T, Bt, 70.0f).minor.empty());
    // The same decades on 240 pixels: P = 60, minor ticks on the strip only.
    const YScale s60 = [&] {
        YScale x;
        updateSecondaryScale(x, l, true, 240);
        return x;
    }();
    EXPECT_FALSE(planSubAxisLog(l, s60, T, T + 240, 50.0f).minor.empty());
    EXPECT_TRUE(planSubAxisLog(l, s60, T, T + 240, 70.0f).minor.empty());
}

TEST(SecondaryAxes, ExponentZeroReadsBlankZero)
{
    EXPECT_EQ(subAxisExponentText(0), " 0");
    EXPECT_EQ(subAxisExponentText(-6), "-6 ");
    EXPECT_EQ(subAxisExponentText(3), "+3 ");
    EXPECT_EQ(subAxisExponentText(-12), "-12");
}

TEST(SecondaryAxes, LinearFiveToOneLabelsFourThreeTwo)
{
    const YLimits l{5, 0, 1, 0};
    const YScale s = scaleFor(l, false);
    EXPECT_EQ(labelTexts(planScanSubAxisLinear(l, s, T, Bt)), (std::vector<QString>{"4", "3", "2"}));
    EXPECT_EQ(labelTexts(planTrendSubAxisLinear(l, s, T, Bt)), (std::vector<QString>{"4", "3", "2"}));
}

TEST(SecondaryAxes, TrendLinearStartTable)
{
    struct Case
    {
        YLimits l;
        int k0, Lx;
    };
    const Case cases[] = {
        {{1, 0, 1, -3}, 9, -1},   // Mmax 1, Mmin >= 0, Emax >= Emin
        {{1, 2, -3, 0}, 9, 1},    // Mmax 1, Mmin < 0, Emax > Emin
        {{4, -2, -1, 0}, 0, -1},  // Mmax >= 1, Mmin -1, Emax < Emin, Mmax not 1
        {{1, -2, -2, 0}, 0, 0},   // Mmax 1, Mmin < 0, Emax < Emin: the third row
        {{-3, -2, -1, 0}, -1, -1}, // Mmax <= -1
        {{5, 0, 1, 0}, 4, 0},     // any other case
    };
    for (const Case& c : cases) {
        const LinearStart s = trendLinearStart(c.l);
        EXPECT_EQ(s.k0, c.k0) << c.l.maxMantissa << " " << c.l.minMantissa;
        EXPECT_EQ(s.Lx, c.Lx);
    }
}

TEST(SecondaryAxes, NamesAndUnits)
{
    EXPECT_EQ(subAxisName(1, false), "T.P.");
    EXPECT_EQ(subAxisName(2, false), "Ana1");
    EXPECT_EQ(subAxisName(2, true), "Rat1");
    EXPECT_EQ(subAxisName(3, true), "Rat2");
    EXPECT_EQ(subAxisUnit(1, 0, 1, false), "(Torr)");
    EXPECT_EQ(subAxisUnit(2, 1, 0, false), "(deg)");
    EXPECT_EQ(subAxisUnit(2, 2, 0, false), "");
    EXPECT_EQ(subAxisUnit(3, 0, 2, false), "(mbar)");
    EXPECT_EQ(subAxisUnit(2, 0, 0, true), "");
}
