#include "view/bar_graph.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(BarGraph, PartsOfA396PixelGraphAtRatio2)
{
    const TrendTwoParts p = planTrendTwoParts(396, 300, 2);
    EXPECT_EQ(p.d, 202);
    EXPECT_EQ(p.trendPart, QRect(QPoint(0, 0), QPoint(195, 303))); // (0, 0, 196, H + 4)
    EXPECT_EQ(p.barPart, QRect(QPoint(198, 0), QPoint(399, 303))); // (198, 0, 400, H + 4)
    EXPECT_EQ(p.trendWidth, 192);
    EXPECT_EQ(p.barWidth, 198);
    EXPECT_FLOAT_EQ(barUnitWidth(p.barWidth, 6), 33.0f);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(barLeft(k, 33.0f, 198), k * 33 + 200);
}

TEST(BarGraph, StoredRatiosOutsideTheTableReadAs2)
{
    for (const int bad : {0, 1, 6, -3})
        EXPECT_EQ(planTrendTwoParts(396, 300, bad).d, 202) << bad;
    EXPECT_EQ(planTrendTwoParts(396, 300, 5).d, int(400 / 5.0 + 2.0));
}

TEST(BarGraph, NoBarGivesAZeroWidth)
{
    EXPECT_EQ(barUnitWidth(198, 0), 0.0f);
}

TEST(BarGraph, OutlinedFromJustOver4Pixels)
{
    EXPECT_FALSE(barOutlined(4.0f));
    EXPECT_EQ(drawnBarWidth(4.0f), 4);
    EXPECT_TRUE(barOutlined(4.5f));
    EXPECT_EQ(drawnBarWidth(4.5f), 5);
    EXPECT_EQ(drawnBarWidth(33.0f), 33);
}

TEST(BarGraph, LevelPositions)
{
    const LevelX x = levelX(1, 33.0f, 198);
    EXPECT_EQ(x.x0, 233);
    EXPECT_EQ(x.x1, 241);
    EXPECT_EQ(x.xc, 249);
    EXPECT_EQ(x.x2, 257);
}

TEST(BarGraph, TheOneRangeLine)
{
    const std::array<int, 4> y{200, 150, 80, 40}; // EL, WL, WH, EH
    struct Case
    {
        std::array<bool, 4> on;
        std::optional<std::pair<int, int>> line;
    };
    const Case cases[] = {
        {{true, false, false, true}, std::make_pair(40, 200)},  // EL + EH
        {{true, true, true, false}, std::make_pair(80, 200)},   // EL + WH
        {{false, true, true, true}, std::make_pair(40, 150)},   // WL with EH preferred
        {{false, true, true, false}, std::make_pair(80, 150)},  // WL + WH
        {{false, false, true, false}, std::make_pair(80, 300)}, // WH alone: to the bottom
        {{false, false, false, true}, std::make_pair(40, 300)},
        {{true, true, false, false}, std::nullopt},             // no upper level
        {{false, false, false, false}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto r = levelRangeLine(c.on, y, 300);
        ASSERT_EQ(r.has_value(), c.line.has_value());
        if (r) {
            EXPECT_EQ(r->top, c.line->first);
            EXPECT_EQ(r->bottom, c.line->second);
        }
    }
}

TEST(BarGraph, LabelChoiceByWidth)
{
    // Widest label 20 pixels, text 14 high.
    EXPECT_EQ(barLabelKind(31.0f, 20, 14), BarLabels::Horizontal);
    EXPECT_EQ(barLabelKind(30.0f, 20, 14), BarLabels::Vertical);
    EXPECT_EQ(barLabelKind(19.0f, 20, 14), BarLabels::Vertical);
    EXPECT_EQ(barLabelKind(18.0f, 20, 14), BarLabels::None);
}
