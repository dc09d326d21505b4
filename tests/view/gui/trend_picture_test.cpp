#include "view/gui/value_panel.h"

#include "picture_rig.h"

#include "platform/gui/gdi_rules.h"

#include <gtest/gtest.h>

using namespace ztx;
using namespace ztx::test;

namespace {

int countColour(const QImage& img, const QRect& area, const QColor& c)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

} // namespace

TEST(TrendPicture, FollowingCurvesRunFromTheLeftEdgeToTheNewestSample)
{
    PictureRig rig(MeasureTrend);
    rig.trendRecords(2, 200, 0.7, [](int, int c) { return c == 0 ? 1e-8f : 1e-6f; });
    const GraphFrame f = rig.trendFrame(800, 600);
    TrendPictureInput in = rig.trendInput(f);
    TrendPictureState st;
    drawTrendPicture(in, st);
    ASSERT_TRUE(st.drawn);
    EXPECT_EQ(st.window.kind, TrendWindowCase::Following);
    EXPECT_TRUE(st.window.scrolledPicture);
    EXPECT_EQ(st.scroll, TrendScrollAction::Enable);

    const QColor ch1 = colorOf(rig.app.colorTable.ch[1]);
    const QColor ch2 = colorOf(rig.app.colorTable.ch[2]);
    const QColor back = colorOf(rig.app.colorTable.Back);
    const int y1 = int(488 - 4 * (486 / 8.0f)); // 1e-8: four decades up
    const int y2 = int(488 - 6 * (486 / 8.0f));
    const int newest = f.width - 18;
    for (int x = 3; x < newest; ++x) {
        EXPECT_EQ(rig.shown(f, x, y1), ch1) << x;
        EXPECT_EQ(rig.shown(f, x, y2), ch2) << x;
    }
    EXPECT_EQ(rig.shown(f, newest + 2, y1), back);
    EXPECT_EQ(rig.shown(f, f.width - 10, y2), back);
}

TEST(TrendPicture, NoRecordsShowsBackgroundAndGridOnly)
{
    PictureRig rig(MeasureTrend);
    rig.trendRecords(3, 0, 1.0, [](int, int) { return 0.0f; });
    const GraphFrame f = rig.trendFrame(800, 600);
    TrendPictureInput in = rig.trendInput(f);
    TrendPictureState st;
    drawTrendPicture(in, st);
    EXPECT_EQ(st.window.kind, TrendWindowCase::NoRecords);
    EXPECT_EQ(st.scroll, TrendScrollAction::FollowRepaintDisable);
    // Above the row of the grid labels, whose glyphs are left out.
    const QRect inner(f.left + 2, 52 + 2, f.width - 4, f.height - 30);
    const QColor back = colorOf(rig.app.colorTable.Back);
    const QColor grid = rig.pens.GridPen.color();
    const int all = inner.width() * inner.height();
    const int backs = countColour(rig.surface, inner, back);
    const int grids = countColour(rig.surface, inner, grid);
    EXPECT_GT(grids, 0);
    EXPECT_EQ(backs + grids, all) << "nothing but background and grid";
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(countColour(rig.surface, inner, colorOf(rig.app.colorTable.ch[size_t(c)])), 0);
}

TEST(TrendPicture, ARunWithEveryChannelOffDrawsItsGridTwiceOver)
{
    // Its records hold no values at all; the second picture compares them
    // with the first one's, the third after one more record.
    PictureRig rig(MeasureTrend);
    rig.trendRecords(0, 40, 1.0, [](int, int) { return 0.0f; });
    const GraphFrame f = rig.trendFrame(800, 600);
    TrendPictureState st;
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 2) {
            rig.doc->records.push_back(rig.doc->records.back());
            rig.doc->records.back().time += 1;
            rig.doc->recordCount += 1;
        }
        TrendPictureInput in = rig.trendInput(f);
        drawTrendPicture(in, st);
        EXPECT_TRUE(st.drawn) << pass;
    }
    const QRect inner(f.left + 2, 52 + 2, f.width - 4, f.height - 30);
    EXPECT_GT(countColour(rig.surface, inner, rig.pens.GridPen.color()), 0);
}

TEST(TrendPicture, CursorLineOnTheChosenRecordAndTheDottedPen)
{
    PictureRig rig(MeasureTrend);
    rig.trendRecords(1, 31, 1.0, [](int, int) { return 1e-13f; }); // on the bottom line
    rig.doc->TrendCursor = 15;
    const GraphFrame f = rig.trendFrame(800, 600);
    TrendPictureInput in = rig.trendInput(f);
    in.spanIndex = 1; // 60 s: all fit
    TrendPictureState st;
    drawTrendPicture(in, st);
    EXPECT_EQ(st.window.kind, TrendWindowCase::AllFit);
    EXPECT_EQ(st.window.cursorIndex, 15);
    const int x = int(15 * ((f.width - 20) / 60.0) + 2);
    const QColor mark = rig.pens.MarkDotPen.color();
    int marks = 0;
    for (int y = 2; y < f.paintBottom; ++y)
        marks += rig.shown(f, x, y) == mark;
    EXPECT_GT(marks, f.height / 4);
    EXPECT_LT(marks, f.height) << "a dotted line";
}

TEST(TrendPicture, GraphOnlyStatusLineFillsThePicture)
{
    struct Case
    {
        int alarmBits;
        int measuring;
        int connected;
        std::optional<COLORREF> fill;
    };
    for (const Case& c : {Case{4, 1, 1, 0x9696FA}, Case{0, 1, 1, std::nullopt}, Case{0, 0, 1, 0xC8C8C8},
                          Case{0, 0, 0, std::nullopt}}) {
        PictureRig rig(MeasureTrend);
        rig.trendRecords(1, 10, 1.0, [](int, int) { return 1e-8f; });
        rig.alarms.bits = c.alarmBits;
        rig.doc->Measuring = c.measuring;
        rig.app.SensorConnected[1] = c.connected;
        GraphFrame f = rig.trendFrame(600, 400);
        f.graphOnly = true;
        f.top = 2;
        f.bottom = 398;
        f.height = 396;
        f.paintBottom = 398;
        f.left = 10;
        f.right = 590;
        f.width = 580;
        TrendPictureInput in = rig.trendInput(f);
        TrendPictureState st;
        drawTrendPicture(in, st);
        const QColor middle = rig.shown(f, 300, 300);
        if (c.fill)
            EXPECT_EQ(middle, colorOf(*c.fill)) << c.alarmBits << c.measuring << c.connected;
        else
            EXPECT_EQ(middle, colorOf(rig.app.colorTable.Back)) << c.alarmBits << c.measuring << c.connected;
        // The fills also cover the curves.
        const int y = int(398 - 4 * (396 / 8.0f));
        EXPECT_EQ(rig.shown(f, 5, y) == colorOf(rig.app.colorTable.ch[1]), !c.fill.has_value());
    }
}

TEST(TrendPicture, SetPointTrianglePointsAtTheGraphEdge)
{
    PictureRig rig(MeasureTrend);
    rig.trendRecords(1, 5, 1.0, [](int, int) { return 1e-8f; });
    rig.doc->Recipe.PressureWarningActive = 1;
    rig.doc->TrendThresholdMarkFlags[0] = 1;
    rig.doc->Recipe.channelThresholds.enables[1][2] = 1;
    rig.doc->Recipe.channelThresholds.values[1][1][2] = 1e-6f;
    rig.doc->Recipe.channelThresholds.values[1][1][3] = 1e-6f; // not enabled
    const GraphFrame f = rig.trendFrame(800, 600);
    TrendPictureInput in = rig.trendInput(f);
    TrendPictureState st;
    drawTrendPicture(in, st);
    const int y = int(f.bottom - 6 * (f.height / 8.0f) + 0.5);
    const QColor ch1 = colorOf(rig.app.colorTable.ch[1]);
    EXPECT_EQ(rig.surface.pixelColor(f.right + 5, y), ch1);
    EXPECT_EQ(rig.surface.pixelColor(f.right + 5, y + 2), ch1);
    EXPECT_NE(rig.surface.pixelColor(f.right + 1, y), ch1);
    EXPECT_NE(rig.surface.pixelColor(f.right + 5, y + 6), ch1);
}

TEST(TrendPanel, PanelOrLegendByWidth)
{
    PictureRig rig(MeasureTrend);
    rig.trendRecords(1, 5, 1.0, [](int, int) { return 1.234e-5f; });
    rig.doc->dispTrendNum = 1;
    const QColor ch1 = colorOf(rig.app.colorTable.ch[1]);
    struct Case
    {
        int width;
        bool panel;
    };
    for (const Case& c : {Case{301, true}, Case{300, false}}) {
        QImage surface(400, 400, QImage::Format_RGB32);
        surface.fill(Qt::white);
        {
            GdiPainter dc(&surface);
            TrendPanelInput in{rig.doc.get(), &rig.app, &rig.pens, 4, 127, c.width, 0, false, rig.style(), {}};
            drawTrendValuePanel(dc, in);
        }
        EXPECT_EQ(surface.pixelColor(90, 94) == ch1, c.panel) << c.width;
        EXPECT_EQ(surface.pixelColor(90, 95) == ch1, c.panel) << c.width;
        EXPECT_EQ(surface.pixelColor(124, 94) == ch1, c.panel);
        EXPECT_NE(surface.pixelColor(125, 94), ch1) << "the end point is left out";
        EXPECT_EQ(surface.pixelColor(20, 44) == ch1, !c.panel) << c.width;
    }
    EXPECT_TRUE(trendPanelShown(true, 35 * 2 + 301, 2, false));
    EXPECT_FALSE(trendPanelShown(true, 35 * 2 + 300, 2, false));
    EXPECT_FALSE(trendPanelShown(true, 35 * 2 + 450, 2, true));
    EXPECT_FALSE(trendPanelShown(false, 2000, 0, false));
}

TEST(TrendPicture, SteppingSearchHoldsThePictureBack)
{
    PictureRig rig(MeasureTrend);
    rig.trendRecords(1, 101, 1.0, [](int, int) { return 1e-8f; });
    rig.doc->TrendScrollIndex = 100;
    const GraphFrame f = rig.trendFrame(800, 600);
    TrendPictureInput in = rig.trendInput(f);
    in.follow = false;
    TrendPictureState st;
    st.search.lotSearchState = 1;
    st.search.lotBandFirst = 90;
    drawTrendPicture(in, st);
    EXPECT_FALSE(st.drawn);
    EXPECT_EQ(rig.shown(f, 300, 300), QColor(240, 240, 240)) << "nothing copied to the window";
    st.search.lotBandFirst = 40;
    st.search.lotSearchOn = 1;
    st.search.lotBandLast = 80;
    drawTrendPicture(in, st);
    EXPECT_TRUE(st.drawn);
    EXPECT_EQ(st.search.lotSearchState, 2);
    // The band runs from the window's left edge to record 80.
    const QColor band = colorOf(rig.app.colorTable.LotBackColor);
    EXPECT_EQ(rig.shown(f, 20, 300), band);
    EXPECT_EQ(rig.shown(f, int(10 * (f.width / 30.0)) + 10, 300), colorOf(rig.app.colorTable.Back));
}

TEST(TrendPicture, AClickSnapsTheCursorToADrawnRecord)
{
    PictureRig rig(MeasureTrend);
    rig.trendRecords(1, 31, 1.0, [](int, int) { return 1e-8f; });
    const GraphFrame f = rig.trendFrame(800, 600);
    TrendPictureInput in = rig.trendInput(f);
    in.spanIndex = 1; // 60 s, all fit: (width - 20) / 60 px per second from the graph's left
    TrendPictureState st;
    drawTrendPicture(in, st);
    const double pps = (f.width - 20) / 60.0;
    const auto at = [&](double t) { return int(t * pps + f.left); };
    struct Case
    {
        int x;
        int choice;
        int cursor;
    };
    const int half = (at(10) + at(11)) / 2; // exactly between them: the later record
    ASSERT_EQ(half - at(10), at(11) - half);
    for (const Case& c : {Case{at(10), 10, 10}, Case{half, 11, 11},
                          Case{at(30), 30, -1}, Case{at(45), 30, -1}, Case{f.left, 0, 0}}) {
        const auto out = trendCursorFromClick(*rig.doc, st, in.spanIndex, f.left, f.width, true, c.x);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->choice, c.choice) << c.x;
        EXPECT_EQ(out->documentCursor, c.cursor) << c.x;
        EXPECT_EQ(out->snappedX, at(c.choice));
    }
}
