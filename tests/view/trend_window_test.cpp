#include "view/trend_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace ztx;

namespace {

// Records whose time is t(i) and whose one value is v(i).
std::vector<CZTXData> records(int n, const std::function<double(int)>& t,
                              const std::function<float(int)>& v = [](int i) { return float(i); })
{
    std::vector<CZTXData> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        out[size_t(i)].elapsed[ZtxFileMain] = t(i);
        out[size_t(i)].values = {v(i)};
    }
    return out;
}

TrendWindow window(const std::vector<CZTXData>& recs, int span, qint64 period, int width, bool follow,
                   int scrollIndex = 0, int cursor = -1, TrendSearchState* search = nullptr)
{
    TrendSearchState none;
    TrendWindowInput in{recs, span, period, width, follow, scrollIndex, cursor};
    TrendWindow w;
    computeTrendWindow(in, search ? *search : none, w);
    return w;
}

} // namespace

TEST(TrendDrawStep, FollowsSpanAndPeriod)
{
    struct Case
    {
        int span;
        qint64 period;
        int step;
    };
    for (const Case& c : {Case{30, 1000, 1}, Case{3600, 1000, 3}, Case{1200, 1000, 1}, Case{7776000, 500, 12960},
                          Case{3600, 0, 1}, Case{3600, -5, 1}, Case{30, 100000, 1}})
        EXPECT_EQ(trendDrawStep(c.span, c.period), c.step) << c.span << " s at " << c.period << " ms";
}

TEST(TrendWindowCases, FollowingWithMoreDataThanTheSpanInterpolatesTheLeftEdge)
{
    const auto recs = records(100, [](int i) { return 0.7 * i; });
    const int width = 400;
    const TrendWindow w = window(recs, 30, 1000, width, true);
    ASSERT_EQ(w.kind, TrendWindowCase::Following);
    EXPECT_TRUE(w.scrolledPicture);
    EXPECT_EQ(w.first, 56); // 69.3 - 39.2 is the first span of at least 30 s
    EXPECT_EQ(w.last, 99);
    ASSERT_FALSE(w.points.empty());
    EXPECT_EQ(w.points.front().x, 2);
    EXPECT_TRUE(w.points.front().interpolated);
    EXPECT_NEAR(w.points.front().value(recs, 0), 56.0 + 0.1 / 0.7, 1e-3);
    EXPECT_EQ(w.points.back().record, 99);
    EXPECT_EQ(w.points.back().x, width - 18);
    ASSERT_TRUE(w.cursorX.has_value());
    EXPECT_EQ(*w.cursorX, width - 18);
    EXPECT_EQ(w.cursorIndex, 99);
}

TEST(TrendWindowCases, FollowingWithAStepEndsAtTheNewestMultipleOfTheStep)
{
    // 3600 s at 1 s: step 3; 5000 records; the newest is 4999, the last
    // multiple of 3 is 4998.
    const auto recs = records(5000, [](int i) { return double(i); });
    const TrendWindow w = window(recs, 3600, 1000, 1000, true);
    ASSERT_EQ(w.kind, TrendWindowCase::Following);
    EXPECT_EQ(w.step, 3);
    EXPECT_EQ(w.first % 3, 0);
    EXPECT_EQ(w.points.back().record, 4998);
    EXPECT_EQ(w.last, 4999);
}

TEST(TrendWindowCases, ScrolledWindowEndsWithAnInterpolatedPointOnTheRightEdge)
{
    const auto recs = records(200, [](int i) { return 0.7 * i; });
    const int width = 300;
    const TrendWindow w = window(recs, 30, 1000, width, false, 199);
    ASSERT_EQ(w.kind, TrendWindowCase::Scrolled);
    EXPECT_TRUE(w.scrolledPicture);
    EXPECT_EQ(w.first, 156); // the first record at or after 139 - 30 s
    EXPECT_EQ(w.last, 199);
    const TrendPoint& edge = w.points.back();
    EXPECT_TRUE(edge.interpolated);
    EXPECT_EQ(edge.x, int(std::trunc(30 * (double(width) / 30) + 2)));
    EXPECT_NEAR(edge.value(recs, 0), 198.0 + 0.6 / 0.7, 1e-3);
    EXPECT_EQ(w.points[w.points.size() - 2].record, 198);
    // The cursor follows the newest record, which lies outside: no line.
    EXPECT_FALSE(w.cursorX.has_value());
    EXPECT_EQ(w.cursorIndex, 199);
}

TEST(TrendWindowCases, ScrolledCursorInsideTheWindowGetsItsLine)
{
    const auto recs = records(200, [](int i) { return double(i); });
    const TrendWindow w = window(recs, 30, 1000, 300, false, 199, 180);
    ASSERT_EQ(w.kind, TrendWindowCase::Scrolled);
    EXPECT_EQ(w.first, 169);
    ASSERT_TRUE(w.cursorX.has_value());
    EXPECT_EQ(*w.cursorX, 11 * 10 + 2);
    EXPECT_EQ(w.cursorIndex, 180);
}

TEST(TrendWindowCases, OneRecordAndNone)
{
    const auto one = records(1, [](int) { return 0.0; });
    const TrendWindow w1 = window(one, 30, 1000, 400, true);
    EXPECT_EQ(w1.kind, TrendWindowCase::AllFit);
    ASSERT_EQ(w1.points.size(), 1u);
    ASSERT_TRUE(w1.cursorX.has_value());
    EXPECT_EQ(*w1.cursorX, 2);

    const TrendWindow w0 = window({}, 30, 1000, 400, true);
    EXPECT_EQ(w0.kind, TrendWindowCase::NoRecords);
    EXPECT_TRUE(w0.points.empty());
    EXPECT_EQ(w0.first, 0);
    EXPECT_FALSE(w0.cursorX.has_value());
}

TEST(TrendWindowCases, AllFitUsesTheReserveAndTheGridSpacing)
{
    const auto recs = records(31, [](int i) { return double(i); });
    const TrendWindow w = window(recs, 60, 1000, 320, true, 0, 15);
    ASSERT_EQ(w.kind, TrendWindowCase::AllFit);
    EXPECT_FALSE(w.scrolledPicture);
    EXPECT_EQ(w.points[30].x, 30 * 5 + 2);
    EXPECT_EQ(*w.cursorX, 15 * 5 + 2);
    EXPECT_EQ(w.gridX(1, 4), 75 + 2);
    EXPECT_EQ(w.gridX(3, 4), 225 + 2);
}

TEST(TrendWindowFaults, DenseRecordsAreThinnedIntoThePointBuffer)
{
    // A combined file: 100,000 records 10 ms apart under a 1 s period.
    const auto recs = records(100000, [](int i) { return 0.01 * i; });
    for (bool follow : {true, false}) {
        const TrendWindow w = window(recs, 600, 1000, 1580, follow, 60000);
        EXPECT_LE(int(w.points.size()), kTrendPointCapacity) << follow;
        EXPECT_GT(w.step, 1);
        EXPECT_GT(int(w.points.size()), 1000) << "thinned, not cut";
        EXPECT_EQ(w.points.front().x, 2);
        EXPECT_GE(w.points.back().x, follow ? 1580 - 18 - 2 : 1580 + 2 - 2);
    }
}

TEST(TrendWindowFaults, WalksStopAtTheFirstAndTheLastRecord)
{
    // Times that start late: the backward walk would pass record 0.
    const auto late = records(10, [](int i) { return 1000.0 + i; });
    const TrendWindow w = window(late, 30, 1000, 400, true);
    EXPECT_EQ(w.kind, TrendWindowCase::Following);
    EXPECT_EQ(w.first, 0);
    EXPECT_FALSE(w.points.front().interpolated);

    // Sparse records: the forward walk would pass the last record.
    const auto sparse = records(5, [](int i) { return 1000.0 * i; });
    const TrendWindow s = window(sparse, 30, 1000, 400, false, 4);
    EXPECT_EQ(s.kind, TrendWindowCase::Scrolled);
    EXPECT_LE(s.first, 4);
    EXPECT_LE(s.last, 4);
    for (const TrendPoint& p : s.points) {
        EXPECT_LE(p.record, 4);
        EXPECT_LE(p.partner, 4);
    }
}

TEST(TrendWindowFaults, EqualTimesAtAnEdgeTakeTheLeftValue)
{
    const auto recs = records(2, [](int) { return 5.0; }, [](int i) { return i == 0 ? 3.0f : 7.0f; });
    TrendPoint edge{0, 2, true, 1, 0.5, 0.0};
    EXPECT_EQ(edge.value(recs, 0), 3.0f);
    EXPECT_EQ(edge.value(recs, 4), 0.0f) << "a slot beyond the record reads 0";
}

TEST(TrendSearchStepping, AScrolledWindowBeforeTheBandIsNotDrawn)
{
    const auto recs = records(101, [](int i) { return double(i); });
    struct Case
    {
        int lotState, lotBand, dateState, dateBand;
        bool stop;
        int lotAfter, dateAfter;
    };
    // The window starts at record 70.
    for (const Case& c : {Case{1, 100, 0, 0, true, 1, 0}, Case{1, 50, 0, 0, false, 2, 0}, Case{3, 70, 0, 0, false, 4, 0},
                          Case{0, 0, 3, 71, true, 0, 3}, Case{0, 0, 1, 10, false, 0, 2},
                          Case{1, 10, 1, 300, false, 2, 1}, Case{2, 300, 0, 0, false, 2, 0}}) {
        TrendSearchState s;
        s.lotSearchState = c.lotState;
        s.lotBandFirst = c.lotBand;
        s.dateSearchState = c.dateState;
        s.dateBandFirst = c.dateBand;
        const TrendWindow w = window(recs, 30, 1000, 300, false, 100, -1, &s);
        EXPECT_EQ(w.first, 70);
        EXPECT_EQ(w.searchStop, c.stop) << c.lotState << "/" << c.dateState;
        EXPECT_EQ(w.points.empty(), c.stop);
        EXPECT_EQ(s.lotSearchState, c.lotAfter);
        EXPECT_EQ(s.dateSearchState, c.dateAfter);
        EXPECT_EQ(s.searchFirstIndex, 70);
    }
}

TEST(TrendSearchStepping, AStepRunStartsFromTheLastFirstIndex)
{
    const auto recs = records(101, [](int i) { return double(i); });
    TrendSearchState s;
    s.lotSearchState = 1;
    s.lotBandFirst = 0;
    s.searchFirstIndex = 90; // the walk goes on from one step before it
    const TrendWindow w = window(recs, 30, 1000, 300, false, 100, -1, &s);
    EXPECT_EQ(w.first, 89);
    EXPECT_EQ(s.searchFirstIndex, 89);
}

TEST(TrendValueY, MapsClampsAndPlacesBadValuesOnTheBottomLine)
{
    const float origin = -12.0f, scale = 37.5f;
    const int bottom = 302;
    struct Case
    {
        double v;
        bool log;
        int y;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{1e-12, true, 302}, Case{1e-8, true, 302 - 150}, Case{1e-3, true, 2}, Case{0.0, true, 302},
                          Case{-1e-6, true, 302}, Case{nan, true, 302}, Case{1e-30, true, 302},
                          Case{std::numeric_limits<double>::infinity(), true, 2}, Case{nan, false, 302},
                          Case{-12.0 + 1.0, false, 264}})
        EXPECT_EQ(pictureValueY(c.v, c.log, origin, scale, bottom), c.y) << c.v << " log " << c.log;
}

TEST(SetPointMarks, RoundAndStayInsideTheGraph)
{
    // Graph 52..538, origin 1e-12, 60.75 px per decade.
    EXPECT_EQ(setPointMarkY(1e-8, true, -12.0f, 60.75f, 52, 538), std::optional<int>(538 - 243));
    EXPECT_EQ(setPointMarkY(0.0, true, -12.0f, 60.75f, 52, 538), std::nullopt);
    EXPECT_EQ(setPointMarkY(1e-2, true, -12.0f, 60.75f, 52, 538), std::nullopt);
    EXPECT_EQ(setPointMarkY(1e-12, true, -12.0f, 60.75f, 52, 538), std::optional<int>(538));
    EXPECT_EQ(setPointMarkY(2.5, false, 0.0f, 1.0f, 52, 538), std::optional<int>(536));
}

TEST(SearchBands, FillByWhereTheBandLies)
{
    const auto recs = records(100, [](int i) { return double(i); });
    struct Case
    {
        int bf, bl;
        std::optional<int> x, width;
    };
    // Window 20..60 at 5 px/s, graph 300 wide.
    for (const Case& c : {Case{10, 40, 0, 102}, Case{10, 60, 0, 308}, Case{10, 15, {}, {}}, Case{30, 50, 52, 102},
                          Case{30, 80, 52, 308}, Case{60, 80, {}, {}}, Case{20, 60, 2, 202}}) {
        const auto fill = searchBandFill(recs, c.bf, c.bl, 20, 60, 5.0, 300);
        ASSERT_EQ(fill.has_value(), c.x.has_value()) << c.bf << ".." << c.bl;
        if (fill) {
            EXPECT_EQ(fill->x, *c.x);
            EXPECT_EQ(fill->width, *c.width);
        }
    }
}

TEST(TrendClick, SnapsToTheNearestDrawnRecord)
{
    // 11 records 1 s apart under a 30 s span at 10 px/s from x 100.
    const auto recs = records(11, [](int i) { return double(i); });
    TrendClickInput in{recs, 30, 1, 320, 100, 0, 10, true, 0};
    struct Case
    {
        int x, choice;
    };
    for (const Case& c : {Case{135, 4}, Case{134, 3}, Case{100, 0}, Case{90, 0}, Case{199, 10}, Case{200, 10},
                          Case{260, 10}}) {
        in.clickX = c.x;
        const auto snap = snapTrendClick(in);
        ASSERT_TRUE(snap);
        EXPECT_EQ(snap->choice, c.choice) << c.x;
        EXPECT_EQ(snap->snappedX, 100 + 10 * c.choice);
    }
}

TEST(TrendClick, ScrolledWindowCutOnTheRight)
{
    // Window 70..100 of 1 s records, 10 px/s over 300 px from x 127.
    const auto recs = records(200, [](int i) { return 0.5 + i; });
    TrendClickInput in{recs, 30, 1, 300, 127, 70, 101, false, 0};
    struct Case
    {
        int x, choice;
    };
    for (const Case& c : {Case{127, 70}, Case{132, 71}, Case{131, 70}, Case{426, 100}, Case{500, 100}}) {
        in.clickX = c.x;
        EXPECT_EQ(snapTrendClick(in)->choice, c.choice) << c.x;
    }
}

TEST(TrendClick, FollowingWindowCutOnTheLeftNeverPicksARecordLeftOfTheGraph)
{
    const auto recs = records(100, [](int i) { return 0.7 * i; });
    const TrendWindow w = window(recs, 30, 1000, 400, true);
    TrendClickInput in{recs, 30, w.step, 400, 127, w.first, w.last, true, 127};
    const auto snap = snapTrendClick(in);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->choice, w.first + 1);
    in.clickX = 127 + 400 - 18;
    EXPECT_EQ(snapTrendClick(in)->choice, 99);
}
