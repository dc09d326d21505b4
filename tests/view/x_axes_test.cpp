// The X axes: mass label steps and grid, the scan 2-graph split, the analog
// axis through the DAC table, and the time label windows and formats.
#include "view/x_axes.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(XAxes, MassStepByPixelsPerMass)
{
    struct Case
    {
        float u;
        int step;
    };
    // q = trunc(50 / u): 0 -> 1, 1-2 -> 2, 3-5 -> 5, 6-10 -> 10, 11-20 -> 20,
    // 21-25 -> 25, 26-50 -> 50, above -> 100.
    const Case cases[] = {{60.0f, 1}, {50.0f, 2}, {25.0f, 2}, {16.7f, 2}, {16.6f, 5}, {10.0f, 5}, {8.0f, 10}, {5.0f, 10},
                          {4.9f, 10}, {4.5f, 20}, {2.5f, 20}, {2.0f, 25}, {1.9f, 50}, {1.0f, 50}, {0.98f, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(massLabelStep(c.u), c.step) << c.u;
}

TEST(XAxes, MassAxisOfTheSpectrum)
{
    const MassAxisPlan a = planMassAxis({1, 100}, 100, 900, 800);
    EXPECT_FLOAT_EQ(a.u, 8.0f);
    EXPECT_EQ(a.step, 10);
    ASSERT_EQ(a.labels.size(), 10u);
    EXPECT_EQ(a.labels.front().mass, 10);
    EXPECT_EQ(a.labels.back().mass, 100);
    // The centre of mass 10's bar: (10 - 1) x 8 + 100 + 4.
    EXPECT_EQ(a.labels.front().x, 176);
    ASSERT_EQ(a.grid.size(), 10u);
    EXPECT_EQ(a.grid.front(), 176 - 100 + 2);
    EXPECT_EQ(planMassAxis({1, 300}, 100, 700, 600).step, 25);
    const MassAxisPlan b = planMassAxis({1, 10}, 100, 700, 600);
    EXPECT_EQ(b.step, 1);
    EXPECT_EQ(b.labels.size(), 10u);
}

TEST(XAxes, MassRangeOutOfOrderFallsBackToTheRecipe)
{
    EXPECT_EQ(saneMassRange(5, 50, 1, 100).first, 5);
    EXPECT_EQ(saneMassRange(60, 50, 1, 100).first, 1);
    EXPECT_EQ(saneMassRange(2, 401, 2, 200).last, 200);
    EXPECT_EQ(saneMassRange(0, 50, 3, 90).first, 3);
    const MassRange r = saneMassRange(60, 50, 90, 10);
    EXPECT_EQ(r.first, 1);
    EXPECT_EQ(r.last, 400);
}

TEST(XAxes, TheShownAnalogRangeEndsAtTheAnalogMaximum)
{
    struct Case
    {
        int first, last, maximum, shownFirst, shownLast;
    } cases[] = {
        {2, 200, 100, 2, 100}, // the profile's default on a sensor of 100 units
        {2, 60, 100, 2, 60},
        {150, 200, 100, 100, 100}, // wholly beyond: the last unit alone
        {2, 200, 409, 2, 200},
        {60, 50, 100, 1, 50}, // out of order: the recipe's 1..50
    };
    for (const Case& c : cases) {
        const MassRange r = shownAnalogRange(c.first, c.last, 1, 50, c.maximum);
        EXPECT_EQ(r.first, c.shownFirst) << c.first << ".." << c.last << " of " << c.maximum;
        EXPECT_EQ(r.last, c.shownLast) << c.first << ".." << c.last << " of " << c.maximum;
    }
}

TEST(XAxes, ScanSplitByTheWidthRatio)
{
    const ScanSplit s = planScanSplit(600, 400, 3);
    EXPECT_EQ(s.r, 203);
    EXPECT_EQ(s.spectrumRight, 399);
    EXPECT_EQ(s.spectrumWidth, 395);
    EXPECT_EQ(s.trendLeft, 401);
    EXPECT_EQ(s.trendRight, 604);
    EXPECT_EQ(s.trendWidth, 199);
    EXPECT_EQ(s.bottom, 404);
    // Ratio 1: the peak trend over all; 0 from a stored setting reads as 1.
    for (int ratio : {1, 0, -3}) {
        const ScanSplit w = planScanSplit(600, 400, ratio);
        EXPECT_EQ(w.ratio, 1);
        EXPECT_EQ(w.r, 606);
        EXPECT_LT(w.spectrumRight, 0);
    }
}

TEST(XAxes, AnalogTicksOnlyWhereNeighbouringDacValuesDiffer)
{
    std::array<qint32, 401> dac{};
    for (int m = 0; m < 401; ++m)
        dac[size_t(m)] = (m - 1) * 20 + 10;
    dac[6] = dac[5]; // a repeated value: no boundary between 5 and 6
    // Masses 1..10 on 600 pixels: 60 per mass, S = 1.
    const AnalogAxisPlan a = planAnalogAxis({1, 10}, 100, 700, 600, dac, [](int) { return 8; });
    EXPECT_EQ(a.step, 1);
    EXPECT_FLOAT_EQ(a.u, 3.0f);
    // Boundaries 1|2 .. 9|10 less the one of 5|6; the 6|7 one moved (dac 6 repeated).
    EXPECT_EQ(a.ticks.size(), 8u);
    const int boundary12 = int(((double(dac[1]) + dac[2]) * 0.5 + 0.5) * 3.0 + 100);
    EXPECT_EQ(a.ticks.front(), boundary12);
    EXPECT_EQ(a.grid.front(), boundary12 - 100 + 2);
    ASSERT_FALSE(a.labels.empty());
    EXPECT_EQ(a.labels.front().mass, 1);
}

TEST(XAxes, TimeLabelWindowBySpanAndFollowing)
{
    // Five minutes of data, a ten-minute span: first to last.
    TimeWindow w = labelWindow(1000, 1300, 600, true);
    EXPECT_EQ(w.start, 1000);
    EXPECT_EQ(w.end, 1300);
    // Two hours, one-hour span: following ends at the last record...
    w = labelWindow(1000, 8200, 3600, true);
    EXPECT_EQ(w.start, 8200 - 3600);
    EXPECT_EQ(w.end, 8200);
    // ...scrolled starts at the first shown record.
    w = labelWindow(1000, 8200, 3600, false);
    EXPECT_EQ(w.start, 1000);
    EXPECT_EQ(w.end, 4600);
}

TEST(XAxes, TimeLabelFormatsByWidth)
{
    EXPECT_STREQ(trendLabelFormats(201).start, "%m/%d-%H:%M:%S ");
    EXPECT_STREQ(trendLabelFormats(201).end, " %m/%d-%H:%M:%S");
    EXPECT_STREQ(trendLabelFormats(150).start, "%m/%d-%H:%M:%S ");
    EXPECT_EQ(trendLabelFormats(150).end, nullptr);
    EXPECT_TRUE(trendLabelFormats(150).startFromElapsed);
    EXPECT_EQ(trendLabelFormats(90).start, nullptr);
    EXPECT_EQ(trendLabelFormats(100).start, nullptr);
    EXPECT_STREQ(scan2LabelFormats(200).start, "%H:%M:%S ");
    EXPECT_STREQ(scan2LabelFormats(200).end, " %m/%d-%H:%M:%S");
    EXPECT_STREQ(scan2LabelFormats(150).start, "%H:%M:%S ");
    EXPECT_STREQ(scan2LabelFormats(150).end, " %H:%M:%S");
    EXPECT_STREQ(scan2LabelFormats(221).start, "%m/%d-%H:%M:%S ");
    EXPECT_EQ(scan2LabelFormats(120).start, nullptr);
}

TEST(XAxes, ElapsedStartLabelMovesOnWhenFollowingPastTheSpan)
{
    EXPECT_EQ(elapsedStartLabel(5000, 10.0, 100.0, 60, true), 5000 + 10 + 30);
    EXPECT_EQ(elapsedStartLabel(5000, 10.0, 100.0, 60, false), 5010);
    EXPECT_EQ(elapsedStartLabel(5000, 10.5, 40.0, 60, true), 5010);
}

TEST(XAxes, LocalTimeTextsInTheFixedZone)
{
    const CTime t(2026, 3, 4, 5, 6, 7);
    EXPECT_EQ(formatLocalTime(t.GetTime(), "%m/%d-%H:%M:%S "), "03/04-05:06:07 ");
    EXPECT_EQ(formatLocalTime(t.GetTime(), " %H:%M:%S"), " 05:06:07");
}
