#include "measure/record_scroll.h"
#include "view/graph_geometry.h"
#include "view/navigation.h"
#include "view/view_command_ids.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(ScrollConvention, PositionToIndexAndBack)
{
    struct Case
    {
        int pos, n, index;
    };
    for (const Case c : {Case{0, 500, 0}, Case{32767, 500, 499}, Case{16383, 500, 249}, Case{16384, 3, 1},
                         Case{32766, 3, 1}, Case{32767, 3, 2}, Case{5000, 1, 0}, Case{5000, 0, 0}})
        EXPECT_EQ(scrollPosToIndex(c.pos, c.n), c.index) << c.pos << " " << c.n;

    struct Back
    {
        int index, n, pos;
    };
    for (const Back b : {Back{0, 500, 0}, Back{499, 500, 32767}, Back{249, 500, 16350}, Back{1, 3, 16383},
                         Back{0, 1, 32767}, Back{0, 0, 32767}})
        EXPECT_EQ(scrollIndexToPos(b.index, b.n), b.pos) << b.index << " " << b.n;
}

TEST(ScrollConvention, LineMovesUseSinglePrecision)
{
    // Record 597 of 623: the single-precision position after a line move is
    // one above the double-precision one the other handlers use.
    EXPECT_EQ(scrollIndexToPos(597, 623, false), 31449);
    EXPECT_EQ(scrollIndexToPos(597, 623, true), 31450);
    EXPECT_EQ(scrollIndexToPos(0, 1, true), 32767);
    EXPECT_EQ(scrollIndexToPos(622, 623, true), 32767);
}

TEST(Navigation, TrendLineAndPageSteps)
{
    // 500 records over 1000 s at the 600 s span.
    EXPECT_EQ(timeLineStep(600, 1000, 500), 29);
    EXPECT_EQ(5 * timeLineStep(600, 1000, 500), 145);
    EXPECT_EQ(timeLineStep(600, 0, 500), 1);
    EXPECT_EQ(timeLineStep(30, 100000, 10), 1);
    EXPECT_EQ(movedIndex(SB_LINELEFT, 499, 29, 145, 500), 470);
    EXPECT_EQ(movedIndex(SB_PAGELEFT, 100, 29, 145, 500), 0);
    EXPECT_EQ(movedIndex(SB_PAGERIGHT, 400, 29, 145, 500), 499);
    EXPECT_EQ(movedIndex(SB_THUMBTRACK, 400, 29, 145, 500), 400);
}

TEST(Navigation, HalfWindowOfTheSpan)
{
    // 600 s at 1000 ms: the window's centre lies 300 records before its end.
    EXPECT_EQ(halfWindowRecords(600, 1000), 300);
    EXPECT_EQ(halfWindowRecords(30, 500), 30);
    EXPECT_FALSE(halfWindowRecords(600, 0).has_value());
}

TEST(Navigation, ScanExpandAndShrink)
{
    struct Case
    {
        XRange in;
        int cursor;
        XRange expand;
    };
    for (const Case c : {Case{{10, 13}, 12, {11, 12}}, Case{{11, 12}, 12, {12, 12}}, Case{{2, 41}, 5, {2, 22}},
                         Case{{12, 12}, 12, {12, 12}}, Case{{100, 140}, 99, {89, 109}},
                         Case{{150, 199}, 199, {176, 200}}})
        EXPECT_EQ(expandedScan(c.in, c.cursor, 200), c.expand) << c.in.first << ".." << c.in.last;

    EXPECT_EQ(shrunkScan({10, 13}, 12, 200), (XRange{9, 15}));
    EXPECT_EQ(shrunkScan({2, 2}, 2, 200), (XRange{2, 4}));
    EXPECT_EQ(shrunkScan({200, 200}, 200, 200), (XRange{198, 200}));
    EXPECT_EQ(shrunkScan({50, 50}, 50, 200), (XRange{49, 51}));
    // Near the bottom the range starts at 2; near the top it ends at the maximum.
    EXPECT_EQ(shrunkScan({3, 7}, 4, 200), (XRange{2, 14}));
    EXPECT_EQ(shrunkScan({190, 194}, 196, 200), (XRange{191, 200}));
}

TEST(Navigation, AnalogExpandShrinkAndFit)
{
    EXPECT_EQ(expandedAnalog({1, 40}, 5, 300), (XRange{1, 21}));
    EXPECT_EQ(shrunkAnalog({10, 12}, 11, 300), (XRange{8, 14}));
    EXPECT_EQ(shrunkAnalog({1, 3}, 1, 300), (XRange{1, 7}));
    EXPECT_EQ(shrunkAnalog({290, 298}, 297, 300), (XRange{283, 300}));
    EXPECT_EQ(fittedAnalog(45, 1999, 300), (XRange{3, 100}));
    EXPECT_EQ(fittedAnalog(45, 99999, 300), (XRange{3, 300}));
}

TEST(Navigation, ShiftsKeepTheWidthAtTheLimits)
{
    const XLimits scan{1, 100};
    EXPECT_EQ(shiftedLeft({5, 9}, scan), (XRange{4, 8}));
    EXPECT_EQ(shiftedLeft({1, 9}, scan), (XRange{1, 9}));
    EXPECT_EQ(shiftedRight({95, 100}, scan), (XRange{95, 100}));
    EXPECT_EQ(shiftedLeftWide({10, 19}, scan), (XRange{5, 14}));
    EXPECT_EQ(shiftedLeftWide({3, 12}, scan), (XRange{1, 10}));
    EXPECT_EQ(shiftedLeftWide({7, 7}, scan), (XRange{6, 6}));
    EXPECT_EQ(shiftedRightWide({90, 99}, scan), (XRange{91, 100}));
    EXPECT_EQ(shiftedRightWide({7, 7}, scan), (XRange{8, 8}));
    // Analog keeps to 1 .. the analog maximum.
    EXPECT_EQ(shiftedLeft({1, 5}, XLimits{1, 300}), (XRange{1, 5}));
    EXPECT_EQ(shiftedLeft({2, 5}, XLimits{1, 300}), (XRange{1, 4}));
}

TEST(Navigation, FittingSpanOfAMeasurement)
{
    EXPECT_EQ(fittingSpanIndex(kTrendSpanSeconds, 20.0 * 86400), 13); // "7days"
    EXPECT_EQ(std::string(kTrendSpanNames[13]), "7days");
    EXPECT_EQ(fittingSpanIndex(kTrendSpanSeconds, 25.0), 0);
    EXPECT_EQ(fittingSpanIndex(kTrendSpanSeconds, 600.0), 4);
    EXPECT_EQ(fittingSpanIndex(kTrendSpanSeconds, 601.0), 5);
}

TEST(Navigation, StoredSweepNumbers)
{
    EXPECT_EQ(storedSweepNumber(QStringLiteral("1,2"), 20), 12);
    EXPECT_EQ(storedSweepNumber(QStringLiteral("3"), 5), 3);
    EXPECT_FALSE(storedSweepNumber(QStringLiteral("99"), 5));
    EXPECT_FALSE(storedSweepNumber(QStringLiteral("0"), 5));
    EXPECT_FALSE(storedSweepNumber(QStringLiteral("x"), 5));
    EXPECT_FALSE(storedSweepNumber(QString(), 5));
    EXPECT_FALSE(storedSweepNumber(QStringLiteral("99999999999999999999999"), 5));
}

TEST(Navigation, TwoGraphRatioToggles)
{
    TwoGraphState s{false, 3};
    std::vector<int> widths;
    for (int i = 0; i < 6; ++i) {
        s = nextScanTwoGraph(s);
        widths.push_back(s.on ? s.ratio : 0);
    }
    EXPECT_EQ(widths, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(nextScanTwoGraph(s), (TwoGraphState{true, 1}));

    TwoGraphState t{true, 5};
    t = nextTrendTwoGraph(t);
    EXPECT_EQ(t, (TwoGraphState{false, 2}));
    EXPECT_EQ(nextTrendTwoGraph(t), (TwoGraphState{true, 2}));
    EXPECT_EQ(nextTrendTwoGraph({true, 2}), (TwoGraphState{true, 3}));
    EXPECT_EQ(barRatioOf(0), 2);
    EXPECT_EQ(barRatioOf(6), 2);
    EXPECT_EQ(barRatioOf(5), 5);
    EXPECT_EQ(trendInScanRatioOf(0), 2);
    EXPECT_EQ(trendInScanRatioOf(1), 1);
}

TEST(Navigation, NearestCurvePoint)
{
    const std::vector<int> xs{2, 10, 20, 30};
    EXPECT_EQ(nearestCurvePoint(xs, 14, false), 1);
    EXPECT_EQ(nearestCurvePoint(xs, 15, false), 2); // a tie picks the later point
    EXPECT_EQ(nearestCurvePoint(xs, 0, false), 0);
    EXPECT_EQ(nearestCurvePoint(xs, 0, true), 1);
    EXPECT_EQ(nearestCurvePoint(std::vector<int>{}, 5, false), -1);
}

TEST(Navigation, CommandEnablingByKindAndLock)
{
    // Kinds 1 Scan, 2 Trend, 3 Analog, 4 Calibration, 5 Degas, 6 He leak.
    struct Row
    {
        int id;
        const char* kinds; // '1'..'6' enabled
    };
    const Row rows[] = {{ID_LEFT_SHIFT, "13"},       {ID_RIGHT_SHIFT, "13"},      {ID_LEFT_SHIFT_WIDE, "13"},
                        {ID_RIGHT_SHIFT_WIDE, "13"}, {ID_EXPAND_X, "12346"},      {ID_SHRINK_X, "12346"},
                        {ID_FITTING, "1236"},        {ID_CURSOR_LEFT, "1236"},    {ID_CURSOR_RIGHT, "1236"},
                        {ID_NUMERIC_DISPLAY, "1236"}, {ID_LATEST_DATA, "126"},    {ID_GRAPH_RATIO, "126"}};
    for (const Row& r : rows)
        for (int kind = 1; kind <= 6; ++kind)
            for (const bool lock : {false, true}) {
                const bool want = !lock && std::string(r.kinds).find(char('0' + kind)) != std::string::npos;
                EXPECT_EQ(viewCommandEnabled(r.id, {kind, lock, true, true}), want)
                    << r.id << " kind " << kind << " lock " << lock;
            }
    for (const int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        for (const int kind : {1, 2, 6}) {
            EXPECT_EQ(viewCommandEnabled(id, {kind, false, true, false}), true);
            EXPECT_EQ(viewCommandEnabled(id, {kind, false, false, true}), false);
            EXPECT_EQ(viewCommandEnabled(id, {kind, true, true, true}), false);
        }
        EXPECT_EQ(viewCommandEnabled(id, {3, false, false, true}), true);
        EXPECT_EQ(viewCommandEnabled(id, {3, false, true, false}), false);
        EXPECT_EQ(viewCommandEnabled(id, {4, false, true, true}), false);
        EXPECT_EQ(viewCommandEnabled(id, {5, false, true, true}), false);
    }
    EXPECT_FALSE(viewCommandEnabled(32786, {1, false, true, true}).has_value());
}
