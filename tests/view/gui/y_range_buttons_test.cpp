#include "view_rig.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

QPushButton* button(ViewRig& rig, int id)
{
    return qobject_cast<QPushButton*>(rig.view->control(id));
}

} // namespace

// Pressure in Torr, the maximum at 9 x 10^0: the mantissa carry is refused
// and changes nothing on the window; with gauge kind 2 the exponent button
// raises it to 9 x 10^1 and the axis is drawn anew.
TEST(YRangeButtons, TheArrowsStepTheMainEntryOfTheValueSetOnly)
{
    ViewRig rig(KindScan, 900, 600);
    rig.doc->Recipe.unitY = 1;
    rig.doc->pressureUnit = 1;
    rig.setScale(1, 0, 9, 0, 1, -9);
    rig.setScale(0, 0, 1, -4, 1, -12);
    rig.draw();
    const QImage before = rig.view->surface().copy();
    const int layouts = rig.view->layoutCount();
    button(rig, 1050)->click();
    EXPECT_EQ(rig.doc->yAxis[4].maxMantissa, 9);
    EXPECT_EQ(rig.doc->yAxis[4].maxExponent, 0);
    EXPECT_TRUE(rig.view->surface() == before);
    button(rig, 1051)->click();
    EXPECT_EQ(rig.doc->yAxis[4].maxExponent, 0);
    rig.doc->gaugeType = 2;
    button(rig, 1051)->click();
    EXPECT_EQ(rig.doc->yAxis[4].maxMantissa, 9);
    EXPECT_EQ(rig.doc->yAxis[4].maxExponent, 1);
    EXPECT_FALSE(rig.view->surface() == before);
    // The step redraws the axis and the graph, not the whole layout.
    EXPECT_EQ(rig.view->layoutCount(), layouts);
    // Value set 0 and the secondary graphs stay as they were.
    EXPECT_EQ(rig.doc->yAxis[0].maxExponent, -4);
    EXPECT_EQ(rig.doc->yAxis[5].maxExponent, -4);
}

TEST(YRangeButtons, MinimumButtonsRefuseBelowTheFloorAndKeepTheOrder)
{
    ViewRig rig(KindTrend, 900, 600);
    rig.doc->Recipe.trendUnitY = 1;
    rig.doc->pressureUnit = 2;
    rig.setScale(1, 0, 3, -9, 1, -15);
    rig.draw();
    const QImage before = rig.view->surface().copy();
    button(rig, 1032)->click();
    button(rig, 1035)->click();
    EXPECT_EQ(rig.doc->yAxis[4].minMantissa, 1);
    EXPECT_EQ(rig.doc->yAxis[4].minExponent, -15);
    EXPECT_TRUE(rig.view->surface() == before);
    rig.setScale(1, 0, 3, -9, 1, -9);
    button(rig, 1030)->click();
    EXPECT_EQ(rig.doc->yAxis[4].maxMantissa, 2);
    button(rig, 1030)->click();
    EXPECT_EQ(rig.doc->yAxis[4].maxMantissa, 2);
    // The other four buttons reach their handlers too.
    button(rig, 1033)->click(); // 2e-10 is not above 1e-9
    EXPECT_EQ(rig.doc->yAxis[4].maxExponent, -9);
    button(rig, 1034)->click(); // 1e-8 is not below 2e-9
    EXPECT_EQ(rig.doc->yAxis[4].minExponent, -9);
    rig.setScale(1, 0, 5, -8, 9, -10);
    button(rig, 1031)->click();
    EXPECT_EQ(rig.doc->yAxis[4].minMantissa, 1);
    EXPECT_EQ(rig.doc->yAxis[4].minExponent, -9);
    button(rig, 1034)->click();
    EXPECT_EQ(rig.doc->yAxis[4].minExponent, -8);
    button(rig, 1033)->click(); // 5e-9 is not above 1e-8
    EXPECT_EQ(rig.doc->yAxis[4].maxExponent, -8);
}

// A Trend window without its value panel writes the legend left of the Y
// axis; the band the axis clears on a step reaches into the legend's colour
// lines, which must be whole again once the step has drawn the window.
TEST(YRangeButtons, AStepKeepsTheTrendLegendsColourLinesWhole)
{
    ViewRig rig(KindTrend, 900, 600);
    rig.doc->dispTrendNum = 0;
    rig.doc->Recipe.trendUnitY = 0;
    rig.doc->measuredCount = 2;
    for (int c = 1; c <= 2; ++c) {
        rig.doc->Recipe.channelOn[size_t(c - 1)] = 1;
        rig.doc->Recipe.channelMass[size_t(c - 1)] = qint16(26 + 2 * c);
        rig.doc->measured[size_t(c)] = 1;
        rig.doc->TrendChannelShownFlags[size_t(c - 1)] = 1;
    }
    rig.doc->records.resize(20);
    for (int i = 0; i < 20; ++i) {
        CZTXData& r = rig.doc->records[size_t(i)];
        r.time = 1700000000 + i;
        r.elapsed[ZtxFileMain] = i;
        r.values = {1e-8f, 1e-7f};
    }
    rig.doc->recordCount = 20;
    rig.draw();
    // The first row's colour line runs from x 5 to 49, 14 below its top at 30.
    const QRgb line = rig.surfaceAt(20, 44);
    ASSERT_NE(line, rgbOf(rig.app.colorTable.Back));
    ASSERT_LT(rig.view->m_graphLeft - 82, 49) << "the axis band reaches the legend";
    ASSERT_EQ(rig.surfaceAt(48, 44), line);
    const QImage before = rig.view->surface().copy(0, 0, 60, 200);

    button(rig, 1051)->click();
    ASSERT_EQ(rig.doc->yAxis[0].maxExponent, -3);
    for (int x = 5; x <= 49; ++x)
        EXPECT_EQ(rig.surfaceAt(x, 44), line) << x;
    EXPECT_TRUE(rig.view->surface().copy(0, 0, 60, 200) == before);
}
