#include "view/calib_window.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ztx;

namespace {

// n records of value v, `period` seconds apart from 0.
std::vector<CZTXData> records(int n, double period, float v = 1e-9f)
{
    std::vector<CZTXData> r(size_t(std::max(0, n)));
    for (int i = 0; i < n; ++i) {
        r[size_t(i)].time = 1000 + qint64(std::floor(i * period));
        r[size_t(i)].elapsed[ZtxFileMain] = i * period;
        r[size_t(i)].values = {v};
    }
    return r;
}

CalibWindow window(const std::vector<CZTXData>& r, int span, int width, bool follow = true, int scroll = 0)
{
    CalibWindowInput in;
    in.records = r;
    in.spanSeconds = span;
    in.divisions = 3;
    in.graphWidth = width;
    in.follow = follow;
    in.scrollIndex = scroll;
    CalibWindow w;
    computeCalibWindow(in, w);
    return w;
}

} // namespace

TEST(CalibWindow, DecimationStepByTheSpan)
{
    EXPECT_EQ(calibDecimationStep(30), 1);
    EXPECT_EQ(calibDecimationStep(1800), 1);
    EXPECT_EQ(calibDecimationStep(3600), 3);
    EXPECT_EQ(calibDecimationStep(86400), 72);
    EXPECT_EQ(calibDecimationStep(7776000), 6480);
    EXPECT_EQ(calibDecimationStep(0), 1);
}

TEST(CalibWindow, AllDataInOneSpanRunFromTheLeftEdgeWithTheReserve)
{
    const auto r = records(11, 1.0);
    const CalibWindow w = window(r, 30, 620);
    EXPECT_EQ(w.kind, CalibWindowCase::AllFit);
    EXPECT_EQ(w.first, 0);
    EXPECT_EQ(w.last, 10);
    EXPECT_DOUBLE_EQ(w.pixelsPerSecond, 600.0 / 30.0);
    ASSERT_FALSE(w.points.empty());
    EXPECT_EQ(w.points.front().x, 2);
    EXPECT_EQ(w.points[3].x, 62);
    // The last point is the newest record at p x L + 2.
    EXPECT_EQ(w.points.back().record, 10);
    EXPECT_EQ(w.points.back().x, 202);
    EXPECT_EQ(w.divisionX(1), 202);
    EXPECT_EQ(w.divisionX(2), 402);
}

TEST(CalibWindow, FollowingStepsBackFromTheLastDecimatedIndex)
{
    // 1-hour span, I = 3, 4000 records a second apart: the window starts at
    // the earliest multiple of 3 within 3600 s of the newest record.
    const auto r = records(4000, 1.0);
    const CalibWindow w = window(r, 3600, 1220);
    EXPECT_EQ(w.kind, CalibWindowCase::Following);
    EXPECT_EQ(w.step, 3);
    EXPECT_EQ(w.first, 399);
    EXPECT_EQ(w.last, 3999);
    EXPECT_EQ(w.points.front().record, 399);
    EXPECT_EQ(w.points.front().x, 2);
    // 399, 402, ..., 3996 and the newest.
    EXPECT_EQ(w.points.back().record, 3999);
    EXPECT_EQ(w.points[w.points.size() - 2].record, 3996);
    EXPECT_EQ(w.points.back().x, int(std::trunc(3600.0 * 1200.0 / 3600.0 + 2.0)));
}

TEST(CalibWindow, ScrolledWindowEndsAtTheRightEdgeBeforeTheNewestRecord)
{
    const auto r = records(201, 1.0);
    // Scroll index 100 of 200: t0 = trunc(100 / 200 x 200) - 30 = 70.
    const CalibWindow w = window(r, 30, 600, false, 100);
    EXPECT_EQ(w.kind, CalibWindowCase::Scrolled);
    EXPECT_DOUBLE_EQ(w.pixelsPerSecond, 20.0);
    EXPECT_EQ(w.first, 70);
    EXPECT_EQ(w.last, 100);
    EXPECT_EQ(w.points.back().record, 100);
    EXPECT_EQ(w.points.back().x, 602);
    // Scrolled to the very end: the window stops one before the newest.
    const CalibWindow end = window(r, 30, 600, false, 200);
    EXPECT_EQ(end.first, 170);
    EXPECT_EQ(end.last, 199);
    // Scrolled to the start: from record 0.
    EXPECT_EQ(window(r, 30, 600, false, 0).first, 0);
}

TEST(CalibWindow, RecordsFasterThanOneASecondAreThinnedToThePointBuffer)
{
    // The 30-minute span with I = 1 and ten records a second.
    const auto r = records(30000, 0.1);
    const CalibWindow w = window(r, 1800, 1220);
    EXPECT_LE(int(w.points.size()), kCalibPointCapacity);
    EXPECT_GT(w.step, 1);
    EXPECT_EQ(w.last, 29999);
    EXPECT_EQ(w.points.back().record, 29999);
    EXPECT_LE(calibTime(r[size_t(w.first)]), 2999.9 - 1800.0 + 0.1 * w.step);
}

TEST(CalibWindow, ReferenceByMethod)
{
    EXPECT_FALSE(calibReference(0, 0.0f, 0, 1e-9f, true));
    EXPECT_EQ(calibReference(0, 0.0f, 0, 1e-9f, false), 0.0f);
    EXPECT_EQ(calibReference(0, 2e-9f, 0, 1e-9f, true), 2e-9f);
    EXPECT_EQ(calibReference(1, 0.0f, 0, 1e-9f, true), 0.0f);
    EXPECT_EQ(calibReference(1, 0.0f, 1000, 2e-12f, true), 1000.0f * 2e-12f);
    EXPECT_FALSE(calibReference(2, 2e-9f, 10, 1e-9f, false));
    // The dotted lines in single precision.
    EXPECT_EQ(calibReferenceHigh(1e-9f), 1e-9f * 1.15f);
    EXPECT_EQ(calibReferenceLow(1e-9f), 1e-9f * 0.85f);
}

TEST(CalibWindow, WindowMappingClampsToTheGraphAndPutsZeroOnTheBase)
{
    // Two decades over 200 pixels from 1e-10 at the bottom line 300.
    EXPECT_EQ(calibWindowY(1e-9, true, -10.0f, 100.0f, 100, 300), 200);
    EXPECT_EQ(calibWindowY(1e-3, true, -10.0f, 100.0f, 100, 300), 100);
    EXPECT_EQ(calibWindowY(0.0, true, -10.0f, 100.0f, 100, 300), 300);
    EXPECT_EQ(calibWindowY(-1.0, true, -10.0f, 100.0f, 100, 300), 300);
    EXPECT_EQ(calibWindowY(std::nan(""), false, 0.0f, 1.0f, 100, 300), 300);
    EXPECT_EQ(calibDecimatedIndex(10, 3), 9);
    EXPECT_EQ(calibDecimatedIndex(11, 3), 9);
}
