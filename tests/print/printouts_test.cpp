// The trend and scan printouts on the recording canvas: what they print of
// the window, where, and what they leave out.
#include "print_docs.h"

#include "print/print_axes.h"
#include "print/recording_canvas.h"
#include "settings/app_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace ztx;

namespace {

constexpr int kL = 254 + 22 * 13; // page left + 22 cx of the small font (36 x 3/5 = 21 wide)

struct Printed
{
    RecordingCanvas rc;
    PrintPageGeometry g = computePageGeometry(210, 297, 1000, 1000, 1000, 1000);

    void print(const PrintInput& in) { printPage(rc, in); }
    // The curve lines of a pen width (legend lines are 5u wide).
    std::vector<const PrintOrder*> curveOf(COLORREF color, int width) const
    {
        std::vector<const PrintOrder*> out;
        for (const PrintOrder& o : rc.orders)
            if (o.kind == PrintOrder::Line && o.pen.color == color && o.pen.width == width)
                out.push_back(&o);
        return out;
    }
    bool hasText(const QString& t) const { return rc.findText(t) != nullptr; }
};

int texts(const RecordingCanvas& rc, const QString& prefix)
{
    int n = 0;
    for (const PrintOrder& o : rc.orders)
        n += o.kind == PrintOrder::Text && o.text.startsWith(prefix);
    return n;
}

TEST(TrendPrintout, ShortRunStartsAtTheLeftEdgeAndLeavesTheReserve)
{
    PrintDocs d(MeasureTrend);
    d.doc->hScale = 0; // 30 s
    d.trendRecords(2, 11, 1.0, [](int, int c) { return c == 0 ? 1e-8f : 1e-6f; });
    Printed p;
    PrintInput in = d.input();
    p.print(in);
    const COLORREF ch1 = d.app.colorTable.ch[1];
    const auto curve = p.curveOf(ch1, int(2 * penUnit(p.g)));
    ASSERT_EQ(curve.size(), 10u);
    EXPECT_EQ(curve.front()->x0, 254 + 22 * 21);
    // W = (R - L) - 200 sx over 30 s; the 10 s record at a third of W.
    const int L = 254 + 22 * 21, R = printRightEdge(PrintContext(p.rc, in, *d.doc, p.g), 0);
    const float W = float(R - L) - p.g.scaleX * 200;
    EXPECT_EQ(curve.back()->x1, int(10 * double(W / 30.0f) + L));
    EXPECT_TRUE(p.hasText(QStringLiteral("Time")));
    EXPECT_TRUE(p.hasText(QStringLiteral("Ion Current(A)")));
    EXPECT_TRUE(p.hasText(QStringLiteral("Start Time")));
    EXPECT_TRUE(p.hasText(QStringLiteral("     10:00  ")) || texts(p.rc, QStringLiteral("   0:00:10")) == 1);
}

TEST(TrendPrintout, FollowingLongWindowStartsSBeforeTheNewestWithTheInterpolatedValue)
{
    PrintDocs d(MeasureTrend);
    d.doc->hScale = 0; // 30 s
    d.doc->logScale[0] = 0;
    d.doc->yAxis[0] = {1, 2, 0, 0}; // linear 0 .. 100
    d.trendRecords(1, 41, 2.0, [](int i, int) { return float(i); }); // 0..80 s, value = i
    Printed p;
    PrintInput in = d.input();
    in.view.windowFirst = 20;
    in.view.windowLast = 40;
    p.print(in);
    const auto curve = p.curveOf(d.app.colorTable.ch[1], int(2 * penUnit(p.g)));
    ASSERT_FALSE(curve.empty());
    // ws = 50 s, at record 25 exactly: value 25.
    const PrintContext c(p.rc, in, *d.doc, p.g);
    const int B = p.g.page.bottom + 4 * 36, T = p.g.page.top - 6 * 36;
    const PrintYMap m = PrintYMap::of({1, 2, 0, 0}, false, T, B);
    EXPECT_EQ(curve.front()->x0, 254 + 22 * 21);
    EXPECT_EQ(curve.front()->y0, m.clamped(25.0));
    EXPECT_TRUE(p.hasText(printTime(1700000000 + 80 - 30, "%m/%d-%H:%M:%S")));
}

TEST(TrendPrintout, EqualTimesAroundTheWindowStartTakeTheEarlierValue)
{
    PrintDocs d(MeasureTrend);
    d.doc->hScale = 0;
    d.doc->logScale[0] = 0;
    d.doc->yAxis[0] = {1, 2, 0, 0};
    d.trendRecords(1, 40, 1.0, [](int i, int) { return float(i); });
    // Records 9 and 10 share a time just before ws = 39 - 30 = 9.
    d.doc->records[9].elapsed[0] = 8.5;
    d.doc->records[10].elapsed[0] = 8.5;
    d.doc->records[9].values[0] = 3.0f;
    d.doc->records[10].values[0] = 70.0f;
    d.doc->records[11].elapsed[0] = 9.5;
    Printed p;
    PrintInput in = d.input();
    p.print(in);
    const auto curve = p.curveOf(d.app.colorTable.ch[1], int(2 * penUnit(p.g)));
    ASSERT_FALSE(curve.empty());
    const int B = p.g.page.bottom + 4 * 36, T = p.g.page.top - 6 * 36;
    const PrintYMap m = PrintYMap::of({1, 2, 0, 0}, false, T, B);
    // The search stops at record 10 (8.5 <= 9); between 10 and 11 the value
    // goes from 70 to 11 over one second, half of it passed.
    EXPECT_EQ(curve.front()->y0, m.clamped(70.0f + (11.0f - 70.0f) / 1.0f * 0.5f));
}

TEST(TrendPrintout, HiddenChannelCountsButIsNotDrawnAndLineWidthZeroIsOnePixel)
{
    PrintDocs d(MeasureTrend);
    d.trendRecords(3, 5, 1.0, [](int, int c) { return float(1e-10 * (c + 1)); });
    d.doc->TrendChannelShownFlags[1] = 0; // Ch2 hidden
    Printed p;
    PrintInput in = d.input();
    in.lineWidth = 0;
    p.print(in);
    EXPECT_FALSE(p.curveOf(d.app.colorTable.ch[1], 0).empty());
    EXPECT_TRUE(p.curveOf(d.app.colorTable.ch[2], 0).empty());
    EXPECT_FALSE(p.curveOf(d.app.colorTable.ch[3], 0).empty());
    // The legend keeps int(5u).
    EXPECT_EQ(p.curveOf(d.app.colorTable.ch[1], int(5 * penUnit(p.g))).size(), 1u);
}

TEST(TrendPrintout, NoRecordsPrintsFrameHeaderAndAxesOnly)
{
    PrintDocs d(MeasureTrend);
    d.trendRecords(2, 0, 1.0, [](int, int) { return 0.0f; });
    Printed p;
    PrintInput in = d.input();
    in.view.windowFirst = 5;
    in.view.windowLast = 9;
    p.print(in);
    EXPECT_TRUE(p.curveOf(d.app.colorTable.ch[1], int(2 * penUnit(p.g))).empty());
    EXPECT_TRUE(p.hasText(QStringLiteral("Start Time")));
    EXPECT_EQ(texts(p.rc, QStringLiteral("Data File Name")), 1);
    EXPECT_FALSE(p.curveOf(0, int(10 * penUnit(p.g))).empty()); // the frame
}

TEST(TrendPrintout, WindowBeyondTheStoreIsHeldToTheNewestRecord)
{
    PrintDocs d(MeasureTrend);
    d.trendRecords(1, 5, 1.0, [](int, int) { return 1e-8f; });
    Printed p;
    PrintInput in = d.input();
    in.view.windowFirst = 7;
    in.view.windowLast = 100000;
    in.view.cursorIndex = 99;
    p.print(in);
    EXPECT_TRUE(p.hasText(printTime(d.doc->records[4].time, "%m/%d-%H:%M:%S")));
}

TEST(TrendPrintout, HostFieldsOnlyWhenShownAndGlassIdByTheAddressMap)
{
    PrintDocs d(MeasureTrend);
    d.trendRecords(1, 3, 1.0, [](int, int) { return 1e-8f; });
    std::memcpy(d.doc->records[2].lotId.data(), "LOT7   ", 7);
    for (const bool glass : {false, true}) {
        Printed p;
        PrintInput in = d.input();
        in.hostInfoShown = true;
        in.lotGlassIdEnable = glass;
        p.print(in);
        EXPECT_TRUE(p.hasText(QStringLiteral("LOT7")));
        EXPECT_TRUE(p.hasText(glass ? QStringLiteral("Glass ID") : QStringLiteral("Substrate No")));
        EXPECT_TRUE(p.hasText(QStringLiteral("Chamber Name")));
    }
    Printed plain;
    plain.print(d.input());
    EXPECT_FALSE(plain.hasText(QStringLiteral("Lot ID")));
}

TEST(TrendTwoGraphPrintout, BarsOfTheCursorRecordBesideTheTrend)
{
    PrintDocs d(MeasureTrend);
    d.trendRecords(2, 5, 1.0, [](int i, int) { return i == 1 ? 1e-3f : 1e-11f; });
    d.doc->SetTrendTwoGraph(true);
    d.doc->BarGraph.ratio = 2;
    d.doc->BarGraph.bar[1] = 1;
    d.doc->BarGraph.bar[2] = 1;
    Printed p;
    PrintInput in = d.input();
    in.view.cursorIndex = 1;
    p.print(in);
    const auto rects = p.rc.ofKind(PrintOrder::Rect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0]->brush.color, d.app.colorTable.ch[1]);
    EXPECT_EQ(rects[0]->pen.color, DimColor(d.app.colorTable.ch[1]));
    EXPECT_EQ(rects[0]->y0, p.g.page.top - 6 * 36); // 1e-5 above the range: the top
}

TEST(ScanPrintout, LabelStepTable)
{
    const std::pair<int, int> table[] = {{0, 1},   {1, 2},   {2, 2},   {3, 5},   {5, 5},   {6, 10},
                                         {10, 10}, {11, 20}, {20, 20}, {21, 25}, {25, 25}, {26, 50},
                                         {32, 50}, {50, 50}, {51, 100}};
    for (const auto& [k, s] : table)
        EXPECT_EQ(scanLabelStep(k), s) << k;
    EXPECT_EQ(int(700.0 / 3.4 * double(0.1592f)), 32);
}

TEST(ScanPrintout, WholeRangeHasNarrowFilledBars)
{
    PrintDocs d(MeasureScan);
    d.scanRecord(1, 400, [](int m) { return m == 28 ? 1e-6f : 1e-10f; });
    Printed p;
    p.print(d.input());
    EXPECT_TRUE(p.rc.ofKind(PrintOrder::Rect).empty());
    const auto fills = p.rc.ofKind(PrintOrder::Fill);
    EXPECT_EQ(fills.size(), 400u);
    EXPECT_EQ(fills[0]->brush.color, d.app.colorTable.Bar);
    EXPECT_TRUE(p.hasText(QStringLiteral("50")));
    EXPECT_TRUE(p.hasText(QStringLiteral("400")));
    EXPECT_FALSE(p.hasText(QStringLiteral("25")));
    EXPECT_TRUE(p.hasText(QStringLiteral("m/z")));
}

TEST(ScanPrintout, FewMassesHaveOutlinedBarsAndAGridLineAtEveryLabel)
{
    PrintDocs d(MeasureScan);
    d.scanRecord(1, 50, [](int m) { return m == 10 ? 0.0f : m == 20 ? 1.0f : 1e-9f; });
    Printed p;
    p.print(d.input());
    const auto rects = p.rc.ofKind(PrintOrder::Rect);
    EXPECT_EQ(rects.size(), 49u); // the log zero has no bar
    EXPECT_EQ(rects[0]->pen.color, HalveColorOf(d.app.colorTable.Bar));
    const int T = p.g.page.top - 8 * 36;
    EXPECT_EQ(rects[18]->y0, T); // mass 20 above the range reaches the top
    for (int m = 5; m <= 50; m += 5)
        EXPECT_TRUE(p.hasText(QString::number(m))) << m;
    EXPECT_FALSE(p.hasText(QStringLiteral("1")));
}

TEST(ScanPrintout, TimeColumnOfTheShownOrNewestScan)
{
    PrintDocs d(MeasureScan);
    d.scanRecord(1, 50, [](int) { return 1e-9f; });
    d.doc->records.resize(3);
    d.doc->records[1].time = 1700000000 + 3725;
    d.doc->records[2].time = 1700000000 + 27 * 3600;
    d.doc->recordCount = 3;
    d.doc->ShownRecordIndex = 1;
    Printed newest;
    newest.print(d.input());
    EXPECT_EQ(texts(newest.rc, QStringLiteral("  27:00:00         ")), 1);
    Printed shown;
    PrintInput in = d.input();
    in.view.followMain = false;
    shown.print(in);
    EXPECT_TRUE(shown.hasText(QStringLiteral("   1:02:05         ") + printTime(1700000000 + 3725, "%m/%d - %H:%M:%S")));
}

TEST(ScanPrintout, RoomForShownAxesOnly)
{
    PrintDocs d(MeasureScan);
    d.scanRecord(1, 50, [](int) { return 1e-9f; });
    d.doc->scanSwitches.tp = 1;
    d.doc->scanSwitches.analog1 = 1;
    d.doc->ScanSubAxisShown = {1, 0, 0};
    Printed p;
    PrintInput in = d.input();
    p.print(in);
    const int R = int(1846.0f - 1 * (p.g.scaleX * 350) - p.g.scaleX * 50);
    const int frame = int(10 * penUnit(p.g));
    const auto right = std::find_if(p.rc.orders.begin(), p.rc.orders.end(), [&](const PrintOrder& o) {
        return o.kind == PrintOrder::Line && o.pen.width == frame && o.x0 == R && o.x1 == R;
    });
    EXPECT_NE(right, p.rc.orders.end());
    // The gauge's box starts at int(sx x 100) right of the graph.
    const int axis = int(5 * penUnit(p.g));
    const auto box = std::find_if(p.rc.orders.begin(), p.rc.orders.end(), [&](const PrintOrder& o) {
        return o.kind == PrintOrder::Line && o.pen.width == axis && o.x0 == R + int(p.g.scaleX * 100);
    });
    EXPECT_NE(box, p.rc.orders.end());
    EXPECT_TRUE(p.hasText(QStringLiteral("T.P.")));
    EXPECT_FALSE(p.hasText(QStringLiteral("Ana1")));
}

TEST(Printouts, ModesWithoutAPrintoutGiveAnEmptyPage)
{
    for (const int mode : {0, 4, 5}) {
        PrintDocs d(mode);
        Printed p;
        p.print(d.input());
        EXPECT_TRUE(p.rc.orders.empty()) << mode;
    }
}

} // namespace
