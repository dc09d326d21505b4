#include "view/threshold_y.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ztx;

namespace {

struct Rig
{
    AppState app;
    CPendrixZTXDoc doc{app};
    std::array<float, 5> origin{-12.0f, -8.0f, 0.0f, -3.0f, 0.0f};
    std::array<float, 5> scale{50.0f, 40.0f, 10.0f, 20.0f, 0.0f};

    Rig()
    {
        doc.logScale = {1, 1, 0, 1};
        doc.Recipe.channelThresholds.values[3][1][2] = 1e-9f; // Ch3, pressure, Warning High
        doc.Recipe.channelThresholds.values[3][1][0] = 0.0f;
        doc.Recipe.channelThresholds.values[21][0][3] = 5.0f; // Ratio1, Error High
        doc.Recipe.channelThresholds.values[22][0][3] = 1e-2f; // Ratio2
    }
    int y(int channel, int level, int set)
    {
        return ValueToY(doc, channel, level, 1, 400, origin[0], scale[0], origin, scale, set);
    }
};

} // namespace

TEST(ValueToY, MainAndSecondaryAxes)
{
    Rig r;
    // log10(1e-9) = -9: three decades over the origin.
    EXPECT_EQ(r.y(3, 2, 1), 400 - 150);
    // Channel 22 is Ratio1 on graph 2, linear.
    EXPECT_EQ(r.y(22, 3, 0), 400 - 50);
    // Channel 23 is Ratio2 on graph 3, log: log10(1e-2) + 3 = 1 decade.
    EXPECT_EQ(r.y(23, 3, 0), 400 - 20);
}

TEST(ValueToY, Channel21AndZeroOnALogAxis)
{
    Rig r;
    EXPECT_EQ(r.y(21, 3, 0), 0);
    EXPECT_EQ(r.y(3, 0, 1), 400) << "a threshold of 0 lies on the bottom line";
    r.doc.Recipe.channelThresholds.values[3][1][0] = -5.0f;
    EXPECT_EQ(r.y(3, 0, 1), 400);
    r.doc.Recipe.channelThresholds.values[3][1][0] = 1.0f; // far above the top
    EXPECT_EQ(r.y(3, 0, 1), 2);
    EXPECT_EQ(r.y(3, 7, 1), 0) << "no such level";
}

TEST(ValueToYPrint, ThroughTheScaleLimits)
{
    Rig r;
    // Pressure, graph 0: 1e-4 .. 1e-12 log.
    r.doc.yAxis[1 * 4 + 0] = {1, -4, 1, -12};
    // Ratio1 takes value set 0, graph 2: 0 .. 1e1 linear.
    r.doc.yAxis[0 * 4 + 2] = {1, 1, 0, 0};
    EXPECT_NEAR(ValueToYPrint(r.doc, 3, 2, 1, 1, 1000, 200), 500, 1);
    EXPECT_EQ(ValueToYPrint(r.doc, 22, 3, 1, 0, 1000, 200), 600);
    EXPECT_EQ(ValueToYPrint(r.doc, 21, 3, 1, 0, 1000, 200), 0);
    EXPECT_EQ(ValueToYPrint(r.doc, 3, 0, 1, 1, 1000, 200), 200) << "0 on a log axis: the bottom";
    r.doc.Recipe.channelThresholds.values[3][1][2] = 1.0f;
    EXPECT_EQ(ValueToYPrint(r.doc, 3, 2, 1, 1, 1000, 200), 1000) << "clipped to the top";
}
