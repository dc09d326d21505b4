// The graph rectangle of every kind, the graph-only geometry, the Y-range
// button places and the left and right edges with and without the panel.
#include "view/graph_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

using namespace ztx;

TEST(GraphGeometry, VerticalGeometryByKind)
{
    struct Case
    {
        int kind, top, bottom, height, paintBottom;
    };
    const Case cases[] = {
        {KindScan, 52, 548, 496, 498},        {KindTrend, 52, 538, 486, 488},
        {KindHeLeak, 52, 538, 486, 488},      {KindAnalog, 52, 558, 506, 508},
        {KindCalibration, 52, 528, 476, 478},
    };
    for (const Case& c : cases) {
        GraphGeometry g;
        applyVerticalGeometry(g, c.kind, 600);
        EXPECT_EQ(g.m_graphTop, c.top) << c.kind;
        EXPECT_EQ(g.m_graphBottom, c.bottom) << c.kind;
        EXPECT_EQ(g.m_graphHeight, c.height) << c.kind;
        EXPECT_EQ(g.m_graphPaintBottom, c.paintBottom) << c.kind;
    }
}

TEST(GraphGeometry, GraphOnlyFillsTheWindow)
{
    GraphGeometry g;
    applyGraphOnlyGeometry(g, 640, 480);
    EXPECT_EQ(g, (GraphGeometry{476, 478, 2, 478, 620, 10, 630}));
}

TEST(GraphGeometry, YRangeButtonsAroundTheGraph)
{
    GraphGeometry g;
    g.m_graphLeft = 127;
    g.m_graphBottom = 538;
    const auto p = yRangeButtonPlaces(g);
    const int want[8][3] = {{1050, 77, 2},    {1030, 77, 12},   {1051, 102, 2},   {1033, 102, 12},
                            {1031, 77, 550},  {1032, 77, 560},  {1034, 102, 550}, {1035, 102, 560}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(p[size_t(i)].id, want[i][0]);
        EXPECT_EQ(p[size_t(i)].x, want[i][1]);
        EXPECT_EQ(p[size_t(i)].y, want[i][2]);
    }
}

TEST(GraphGeometry, ScanPanelNeedsItsWidth)
{
    // 2-graph: 400 is too narrow for the panel, 401 is enough.
    EXPECT_EQ(scanHorizontal(400, true, true, 0, false).left, 107);
    EXPECT_FALSE(scanHorizontal(400, true, true, 0, false).panel);
    EXPECT_EQ(scanHorizontal(401, true, true, 0, false).left, 247);
    EXPECT_EQ(scanHorizontal(401, true, true, 0, true).right, 401 - 37);
    // Single spectrum with two secondary axes: W > 370.
    EXPECT_EQ(scanHorizontal(370, true, false, 2, false).left, 107);
    EXPECT_EQ(scanHorizontal(371, true, false, 2, false).left, 187);
    EXPECT_EQ(scanHorizontal(600, true, false, 2, false).right, 600 - 87);
    EXPECT_EQ(scanHorizontal(600, false, false, 0, false).left, 107);
}

TEST(GraphGeometry, TrendAndAnalogEdges)
{
    EXPECT_EQ(trendHorizontal(800, true, false, 0).left, 207);
    EXPECT_EQ(trendHorizontal(300, true, false, 0).left, 127);
    EXPECT_EQ(trendHorizontal(301, true, false, 0).left, 207);
    EXPECT_EQ(trendHorizontal(450, true, true, 0).left, 127);
    EXPECT_EQ(trendHorizontal(800, false, false, 2).right, 800 - 80);
    EXPECT_EQ(analogHorizontal(301, true).left, 180);
    EXPECT_EQ(analogHorizontal(300, true).left, 110);
    EXPECT_EQ(analogHorizontal(300, true).right, 288);
}

TEST(GraphGeometry, PictureSizeAndSpanIndex)
{
    int w = 0, h = 0;
    EXPECT_FALSE(pictureSize(75, 300, false, w, h));
    EXPECT_FALSE(pictureSize(300, 25, false, w, h));
    ASSERT_TRUE(pictureSize(76, 26, false, w, h));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    ASSERT_TRUE(pictureSize(300, 200, true, w, h));
    EXPECT_EQ(w, 300);
    // A span index outside the table is the first span, not the nearest end.
    for (const auto& [in, out] : {std::pair{-1, 0}, {0, 0}, {17, 17}, {18, 0}, {1000, 0}, {INT_MIN, 0}})
        EXPECT_EQ(validSpanIndex(in), out) << in;
    EXPECT_EQ(kTrendSpanSeconds[7], 3600);
}
