// The rules of the mouse evaluations: the clamp to the trend graph, the
// snap of a released x to a record, the integral question's texts and the
// regions of a double click.
#include "view/mouse_actions.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

std::vector<CZTXData> every(int n, double seconds, qint64 t0 = 1798675200)
{
    std::vector<CZTXData> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        out[size_t(i)].elapsed[ZtxFileMain] = i * seconds;
        out[size_t(i)].time = t0 + qint64(i * seconds);
    }
    return out;
}

} // namespace

TEST(TrendDragArea, ClampsToTheGraphOrToBeforeTheBarPart)
{
    TrendDragArea single{100, 700, 50, 400, false, 0};
    EXPECT_EQ(single.clamp({20, 10}), QPoint(100, 50));
    EXPECT_EQ(single.clamp({900, 500}), QPoint(700, 400));
    EXPECT_EQ(single.clamp({300, 200}), QPoint(300, 200));
    EXPECT_TRUE(single.contains({700, 400}));
    EXPECT_FALSE(single.contains({701, 400}));
    // Beside the bar graph: up to the bar part's left edge - 4.
    TrendDragArea two{100, 700, 50, 400, true, 420};
    EXPECT_EQ(two.clamp({650, 200}), QPoint(516, 200));
    EXPECT_TRUE(two.contains({516, 60}));
    EXPECT_FALSE(two.contains({517, 60}));
}

TEST(RubberBand, NormalisedWhateverTheDragDirection)
{
    EXPECT_EQ(rubberBandRect({300, 80}, {120, 200}), QRect(120, 80, 180, 120));
    EXPECT_EQ(rubberBandRect({120, 200}, {300, 80}), QRect(120, 80, 180, 120));
}

TEST(IntegralSnap, NearestRecordTheLaterOnATieNeverBeyondTheLast)
{
    // 11 records 1 s apart, a scrolled window of 10 s over 100 pixels:
    // record i at x = 100 + 10 i.
    const auto recs = every(11, 1.0);
    IntegralSnapInput in;
    in.records = recs;
    in.spanSeconds = 10;
    in.periodMs = 1000;
    in.width = 100;
    in.graphLeft = 100;
    in.windowFirst = 0;
    in.windowLast = 10;
    in.follow = false;
    struct Case
    {
        int x;
        int record;
    } cases[] = {{100, 0}, {104, 0}, {105, 1}, {106, 1}, {150, 5}, {154, 5}, {155, 6}, {199, 10}, {260, 10}};
    for (const Case& c : cases) {
        in.x = c.x;
        const auto s = snapIntegralEnd(in);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->record, c.record) << c.x;
        EXPECT_EQ(s->x, 100 + 10 * c.record) << c.x;
    }
}

TEST(IntegralSnap, FollowingWindowsLeaveTwentyPixelsAndAFullOneEndsAtTheNewest)
{
    // Following, not full: x = left + e(i) x (w - 20) / S.
    const auto few = every(5, 1.0);
    IntegralSnapInput in{few, 10, 1000, 120, 0, 0, 4, true, 31};
    EXPECT_EQ(snapIntegralEnd(in)->record, 3); // x 30 of record 3
    // Following and full (e(l) - e(f) > S): the newest record at w - 20.
    const auto many = every(30, 1.0);
    IntegralSnapInput full{many, 10, 1000, 120, 0, 18, 29, true, 100};
    EXPECT_EQ(snapIntegralEnd(full)->record, 29);
    full.x = 51;
    EXPECT_EQ(snapIntegralEnd(full)->record, 24); // (24 - 19) x 10 = 50
}

TEST(IntegralQuestion, TimesAndElapsedTexts)
{
    // 01:00:00 local time, a record every 3725 s (1 h 2 min 5 s).
    const auto recs = every(3, 3725.0, 1798675200);
    EXPECT_EQ(integralElapsedText(recs, 0), "   0:00:00");
    EXPECT_EQ(integralElapsedText(recs, 2), "   2:04:10");
    const QString q = integralQuestion(recs, 0, 2);
    EXPECT_EQ(q, QStringLiteral("Execute integral processing in designated range?\n   Measurement time    ") +
                     CTime(1798675200).FormatText("%H:%M:%S") + "  -    " +
                     CTime(1798675200 + 7450).FormatText("%H:%M:%S") + "\n   Elapsed time     0:00:00  -     2:04:10");
    // Hundreds of hours keep their digits.
    const auto longRun = every(2, 400.0 * 3600 + 61);
    EXPECT_EQ(integralElapsedText(longRun, 1), " 400:01:01");
}

TEST(DoubleClickRegions, ByKindAndPlace)
{
    DoubleClickPlace scan;
    scan.graphLeft = 200;
    scan.graphRight = 800;
    scan.graphTop = 52;
    scan.graphBottom = 500;
    scan.graphWidth = 600;
    scan.commentWidth = 80;
    scan.textHeight = 14; // the comment line runs to below y 41
    DoubleClickPlace trend = scan;
    trend.trendLike = true;
    struct Case
    {
        const DoubleClickPlace* place;
        QPoint at;
        DoubleClickTarget target;
    } cases[] = {
        {&scan, {201, 21}, DoubleClickTarget::Comment},
        {&scan, {200, 21}, DoubleClickTarget::None},     // strictly right of the left edge
        {&scan, {279, 40}, DoubleClickTarget::Comment},
        {&scan, {280, 30}, DoubleClickTarget::None},
        {&scan, {230, 41}, DoubleClickTarget::None},
        {&scan, {206, 4}, DoubleClickTarget::Recipe},
        {&scan, {205, 10}, DoubleClickTarget::None},
        {&scan, {250, 3}, DoubleClickTarget::None},
        {&trend, {200, 1}, DoubleClickTarget::Recipe},   // Trend: from the left edge, from y 1
        {&trend, {299, 18}, DoubleClickTarget::Recipe},
        {&trend, {300, 18}, DoubleClickTarget::None},
        {&scan, {151, 47}, DoubleClickTarget::DisplaySetting}, // the Y axis
        {&scan, {150, 300}, DoubleClickTarget::None},
        {&scan, {199, 505}, DoubleClickTarget::DisplaySetting},
        {&trend, {800, 540}, DoubleClickTarget::DisplaySetting}, // the X axis
        {&trend, {800, 541}, DoubleClickTarget::None},
        {&trend, {400, 300}, DoubleClickTarget::None},          // inside the graph
    };
    for (const Case& c : cases)
        EXPECT_EQ(doubleClickTarget(*c.place, c.at), c.target) << c.at.x() << "," << c.at.y();
    // A comment too wide for the line shows no static and opens nothing.
    trend.commentWidth = 530;
    EXPECT_FALSE(commentStaticShown(trend));
    EXPECT_EQ(doubleClickTarget(trend, {300, 25}), DoubleClickTarget::None);
    scan.commentWidth = 530;
    EXPECT_TRUE(commentStaticShown(scan));
}
