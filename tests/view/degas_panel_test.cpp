#include "view/degas_panel.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

// Built after the test environment fixed the time zone.
CTime morning()
{
    return CTime(2024, 3, 15, 9, 0, 0);
}

DegasPanelInput running(qint64 elapsed, qint64 duration, float current = 2.5f, int power = 20)
{
    DegasPanelInput in;
    in.now = morning();
    in.runStart = morning().GetTime() - elapsed;
    in.duration = duration;
    in.emissionCurrent = current;
    in.power = power;
    return in;
}

} // namespace

TEST(DegasPanel, NoRunShowsTheWholeDurationFromNow)
{
    DegasPanelInput in;
    in.now = morning();
    in.duration = 60;
    in.emissionCurrent = 5.0f; // the last reply's, not shown while idle
    in.power = 7;
    const DegasPanelTexts t = degasPanelTexts(in);
    EXPECT_EQ(t.clock, "03 / 15 - 09:00:00");
    EXPECT_EQ(t.end, "03 / 15 - 09:01:00 ");
    EXPECT_EQ(t.elapsed, "00:00:00");
    EXPECT_EQ(t.remaining, "0:01:00");
    EXPECT_EQ(t.current, "  0.0mA  Power    7%   ");
}

TEST(DegasPanel, CurrentShowsOnlyBetweenTheFirstAndLastThirtySeconds)
{
    struct Case
    {
        qint64 elapsed, duration;
        const char* current;
    } cases[] = {
        {30, 600, "  0.0mA  Power   20%   "},  {31, 600, "  2.5mA  Power   20%   "},
        {569, 600, "  2.5mA  Power   20%   "}, {570, 600, "  0.0mA  Power   20%   "},
        {0, 60, "  0.0mA  Power   20%   "},   {30, 60, "  0.0mA  Power   20%   "},
        {31, 60, "  0.0mA  Power   20%   "},   {59, 60, "  0.0mA  Power   20%   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(degasPanelTexts(running(c.elapsed, c.duration)).current, c.current)
            << c.elapsed << " of " << c.duration;
}

TEST(DegasPanel, RunningTimesCountFromTheStart)
{
    const DegasPanelTexts t = degasPanelTexts(running(3723, 7200));
    EXPECT_EQ(t.elapsed, "01:02:03");
    EXPECT_EQ(t.remaining, "0:57:57");
    // The end is the start plus the duration, not now plus it.
    EXPECT_EQ(t.end, "03 / 15 - 09:57:57 ");
}

TEST(DegasPanel, RemainingShowsLongRunsInFullAndNeverGoesNegative)
{
    EXPECT_EQ(degasPanelTexts(running(0, 100 * 3600)).remaining, "100:00:00");
    // The 30-second run-out after Stop can outlast a short schedule.
    EXPECT_EQ(degasPanelTexts(running(95, 60)).remaining, "0:00:00");
    EXPECT_EQ(degasRemainingText(-1), "0:00:00");
    EXPECT_EQ(degasRemainingText(3599), "0:59:59");
}
