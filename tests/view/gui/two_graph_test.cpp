// The two 2-graph pictures on a real view: the trend bar graph (bars of
// the cursor record, outlines, threshold levels) and the scan peak trend
// (parts, the shown-scan mark, bold lines, the click that picks a scan).
// Positions and colours are read from the picture; no glyph pixels.
#include "view_rig.h"

#include "measure/record_scroll.h"
#include "view/bar_graph.h"
#include "view/navigation.h"
#include "view/threshold_y.h"
#include "view/trend_window.h"

#include <QScrollBar>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

QColor colourOf(quint32 colorref)
{
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF));
}

QColor dimOf(quint32 colorref)
{
    return QColor(int((colorref & 0xFF) * 3 / 4), int(((colorref >> 8) & 0xFF) * 3 / 4),
                  int(((colorref >> 16) & 0xFF) * 3 / 4));
}

QColor at(const QImage& img, int x, int y)
{
    return img.pixelColor(x, y);
}

// A Trend document of `channels` channels with a bar each; record i of
// channel c holds value(i, c).
void barDocument(CPendrixZTXDoc& doc, int channels, int n, const std::function<float(int, int)>& value)
{
    doc.Recipe.run.trendIntervalAuto = 0;
    doc.Recipe.run.trendIntervalTenths = 10;
    doc.measuredCount = channels;
    doc.BarGraph.bar[0] = 1;
    doc.BarGraph.ratio = 2;
    for (int c = 1; c <= channels; ++c) {
        doc.Recipe.channelOn[c - 1] = 1;
        doc.Recipe.channelMass[c - 1] = qint16(c + 1);
        doc.measured[size_t(c)] = 1;
        doc.TrendChannelShownFlags[size_t(c - 1)] = 1;
        doc.BarGraph.bar[size_t(c)] = 1;
    }
    doc.records.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1700000000 + i;
        r.elapsed[ZtxFileMain] = i;
        r.values.resize(size_t(channels));
        for (int c = 0; c < channels; ++c)
            r.values[size_t(c)] = value(i, c);
    }
    doc.recordCount = n;
}

int barTopY(ViewRig& rig, float v)
{
    return pictureValueY(v, true, rig.view->AxisOrigin(0), rig.view->AxisScale(0), rig.view->m_graphPaintBottom);
}

} // namespace

TEST(TrendBarGraph, BarsOfTheCursorRecordOutlinedInTheDimmedColour)
{
    ViewRig rig(KindTrend, 900, 600);
    barDocument(*rig.doc, 6, 40, [](int i, int c) { return 1e-9f * float(c + 1) * float(i + 1); });
    rig.doc->TrendCursor = 10;
    rig.draw();
    CPendrixZTXView& v = *rig.view;
    const TrendTwoParts parts = planTrendTwoParts(v.m_graphWidth, v.m_graphHeight, 2);
    EXPECT_EQ(v.m_barPartRect, parts.barPart);
    EXPECT_EQ(v.m_trendPartWidth, parts.trendWidth);
    const float bw = barUnitWidth(parts.barWidth, 6);
    EXPECT_FLOAT_EQ(v.m_massScale.m_xUnitWidth, bw);
    ASSERT_TRUE(barOutlined(bw));
    const int L = v.m_barPartRect.left();
    const int B = v.m_graphPaintBottom;
    const QImage& pic = v.m_memBitmap;
    const auto checkBars = [&](int record) {
        for (int k = 0; k < 6; ++k) {
            const int x = barLeft(k, bw, L);
            const int top = barTopY(rig, 1e-9f * float(k + 1) * float(record + 1));
            ASSERT_LT(top + 3, B);
            const quint32 c = rig.app.colorTable.ch[size_t(k + 1)];
            EXPECT_EQ(at(pic, x, top + 2), dimOf(c)) << "outline of bar " << k;
            EXPECT_EQ(at(pic, x + drawnBarWidth(bw) / 2, top + 2), colourOf(c)) << "fill of bar " << k;
            if (top > 4)
                EXPECT_EQ(at(pic, x + drawnBarWidth(bw) / 2, top - 2), colourOf(rig.app.colorTable.Back));
        }
    };
    checkBars(10);
    // The bars follow the cursor.
    v.OnCursorLeft();
    EXPECT_EQ(rig.doc->TrendCursor, 9);
    checkBars(9);
    rig.doc->TrendCursor = -1;
    v.DrawTrendGraph2();
    checkBars(39);
    // The trend part's own area keeps its background, the gap is the face.
    EXPECT_EQ(at(pic, v.m_barPartRect.left() - 1, 10), v.m_faceColor);
}

TEST(TrendBarGraph, ThinBarsArePlainFills)
{
    ViewRig rig(KindTrend, 520, 600);
    barDocument(*rig.doc, 20, 5, [](int, int) { return 1e-7f; });
    rig.doc->BarGraph.ratio = 5;
    rig.draw();
    CPendrixZTXView& v = *rig.view;
    const float bw = v.m_massScale.m_xUnitWidth;
    ASSERT_LE(bw, 4.0f);
    ASSERT_GT(bw, 1.0f);
    const int top = barTopY(rig, 1e-7f);
    const int x = barLeft(3, bw, v.m_barPartRect.left());
    EXPECT_EQ(at(v.m_memBitmap, x, top + 2), colourOf(rig.app.colorTable.ch[4])) << "no outline";
}

TEST(TrendBarGraph, NoBarLeavesBackgroundAndGrid)
{
    ViewRig rig(KindTrend, 900, 600);
    barDocument(*rig.doc, 3, 5, [](int, int) { return 1e-7f; });
    for (int c = 1; c <= 3; ++c)
        rig.doc->BarGraph.bar[size_t(c)] = 0;
    rig.draw();
    CPendrixZTXView& v = *rig.view;
    EXPECT_EQ(v.m_massScale.m_xUnitWidth, 0.0f);
    const QRect inner = v.m_barPartRect.adjusted(3, 3, -3, -3);
    const QColor back = colourOf(rig.app.colorTable.Back);
    const QColor grid = rig.pens.GridPen.color();
    for (int y = inner.top(); y <= inner.bottom(); y += 3)
        for (int x = inner.left(); x <= inner.right(); x += 3) {
            const QColor c = at(v.m_memBitmap, x, y);
            ASSERT_TRUE(c == back || c == grid) << x << "," << y;
        }
}

TEST(TrendBarGraph, ThresholdLevelsAndTheRangeLine)
{
    ViewRig rig(KindTrend, 900, 600);
    // Bars low on the graph, the levels above them.
    barDocument(*rig.doc, 3, 5, [](int, int) { return 1e-11f; });
    rig.doc->BarGraph.pressureWarning = 1;
    rig.doc->Recipe.PressureWarningActive = 1;
    rig.doc->Recipe.trendUnitY = 1;
    auto& th = rig.doc->Recipe.channelThresholds;
    // Ch1: Error Low and Error High.
    th.enables[1][0] = th.enables[1][3] = 1;
    th.values[1][1][0] = 1e-9f;
    th.values[1][1][3] = 1e-6f;
    // Ch2: Warning High alone.
    th.enables[2][2] = 1;
    th.values[2][1][2] = 1e-7f;
    rig.draw();
    CPendrixZTXView& v = *rig.view;
    const float bw = v.m_massScale.m_xUnitWidth;
    const int L = v.m_barPartRect.left();
    const int B = v.m_graphPaintBottom;
    const std::array<float, 5> o{v.AxisOrigin(0), v.AxisOrigin(1), v.AxisOrigin(2), v.AxisOrigin(3), 0};
    const std::array<float, 5> s{v.AxisScale(0), v.AxisScale(1), v.AxisScale(2), v.AxisScale(3), 0};
    const auto y = [&](int ch, int level) { return ValueToY(*rig.doc, ch, level, 1, B, o[0], s[0], o, s, 1); };
    const QImage& pic = v.m_memBitmap;
    const QColor dim1 = dimOf(rig.app.colorTable.ch[1]);
    const QColor dim2 = dimOf(rig.app.colorTable.ch[2]);
    const QColor back = colourOf(rig.app.colorTable.Back);
    const auto lineNear = [&](int x, int yl, const QColor& c) {
        return at(pic, x, yl) == c || at(pic, x, yl - 1) == c || at(pic, x, yl + 1) == c;
    };
    const LevelX x0 = levelX(0, bw, L);
    const int el = y(1, 0), eh = y(1, 3);
    ASSERT_LT(eh, el);
    EXPECT_TRUE(lineNear((x0.x1 + x0.xc) / 2, el, dim1)) << "Error Low";
    EXPECT_TRUE(lineNear((x0.x1 + x0.xc) / 2, eh, dim1)) << "Error High";
    EXPECT_TRUE(lineNear(x0.xc, (el + eh) / 2, dim1) || at(pic, x0.xc - 1, (el + eh) / 2) == dim1) << "range line";
    EXPECT_EQ(at(pic, x0.x0 + 1, (el + eh) / 2), back) << "only the range line between the levels";
    EXPECT_EQ(at(pic, x0.xc, eh - 6), back) << "nothing above Error High";

    const LevelX x1 = levelX(1, bw, L);
    const int wh = y(2, 2);
    EXPECT_TRUE(lineNear((x1.x1 + x1.xc) / 2, wh, dim2));
    // The vertical line runs from Warning High to the bottom.
    const int below = (wh + barTopY(rig, 1e-11f)) / 2;
    EXPECT_TRUE(at(pic, x1.xc, below) == dim2 || at(pic, x1.xc - 1, below) == dim2);
    // Channel 3 has no enabled level: above its bar the background alone.
    const LevelX x2 = levelX(2, bw, L);
    EXPECT_EQ(at(pic, x2.xc, wh), back);
}

// ---------------------------------------------------------------- scan 2-graph

namespace {

void peakDocument(CPendrixZTXDoc& doc, int n, int ratio)
{
    doc.Recipe.scanFirstMass = 1;
    doc.Recipe.scanLastMass = 50;
    doc.dispFirstMassScan = 1;
    doc.dispLastMassScan = 50;
    doc.pointsCount = 50;
    doc.Recipe.run.scanIntervalAuto = 0;
    doc.Recipe.run.scanIntervalTenths = 10;
    doc.TrendInScan.show = 1;
    doc.TrendInScan.ratio = ratio;
    doc.TrendInScan.on[28] = 1;
    doc.TrendInScan.value[28] = 28;
    doc.hScale = 0; // 30 s
    doc.records.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1700000000 + i;
        r.elapsed[ZtxFileMain] = i;
        r.values.assign(50, 1e-9f);
        r.values[27] = 1e-6f;
    }
    doc.recordCount = n;
    if (n > 0)
        doc.ShownRecordIndex = quint32(n - 1);
}

int columnCount(const QImage& img, int x, int y0, int y1, const QColor& c)
{
    int k = 0;
    for (int y = y0; y <= y1; ++y)
        k += img.pixelColor(x, y) == c;
    return k;
}

} // namespace

TEST(ScanTwoGraph, PartsByRatioAndTheEmptyForm)
{
    ViewRig rig(KindScan, 900, 600);
    peakDocument(*rig.doc, 0, 2);
    rig.draw();
    CPendrixZTXView& v = *rig.view;
    EXPECT_GT(v.m_spectrumPartRect.width(), 0);
    EXPECT_EQ(v.m_scrollLower->value(), kScrollRange);
    EXPECT_FALSE(v.m_scrollLower->isEnabled());
    const QColor back = colourOf(rig.app.colorTable.Back);
    EXPECT_EQ(at(v.m_memBitmap, v.m_trendPartRect.left() + 10, 10), back);
    EXPECT_EQ(at(v.m_memBitmap, v.m_spectrumPartRect.left() + 10, 10), back);

    // Ratio 1: the peak trend takes the whole picture.
    rig.doc->TrendInScan.ratio = 1;
    rig.draw();
    EXPECT_LE(v.m_trendPartRect.left(), 2);
    EXPECT_EQ(at(v.m_memBitmap, 20, 10), back);
}

// The 2-graph picture is drawn afresh in every pixel, the face around the
// two parts included: a picture soiled before the drawing comes out as the
// clean one, at every width ratio, with and without records, and with the
// bars of a scan scrolled to.
TEST(ScanTwoGraph, EveryPixelOfThePictureIsDrawnAfresh)
{
    for (const int ratio : {1, 2, 3})
        for (const int n : {0, 40}) {
            ViewRig rig(KindScan, 900, 600);
            peakDocument(*rig.doc, n, ratio);
            rig.draw();
            CPendrixZTXView& v = *rig.view;
            // What the drawers copy to the window.
            const QRect picture(0, 0, v.m_graphWidth + 4, v.m_graphHeight + 4);
            const auto drawn = [&](bool soiled) {
                if (soiled)
                    v.m_memBitmap.fill(QColor(255, 0, 255));
                v.DrawScan2Latest();
                return v.m_memBitmap.copy(picture);
            };
            const QImage clean = drawn(false);
            EXPECT_EQ(drawn(true), clean) << "ratio " << ratio << ", " << n << " records";
            if (n > 0) {
                // The scan scrolled to: its bars stand in the spectrum part.
                v.OnHScroll(SB_THUMBTRACK, scrollIndexToPos(7, n), v.m_scrollMain);
                const QImage at = v.m_memBitmap.copy(picture);
                v.m_memBitmap.fill(QColor(255, 0, 255));
                v.DrawScan2At();
                EXPECT_EQ(v.m_memBitmap.copy(picture), at) << "ratio " << ratio;
            }
        }
}

TEST(ScanTwoGraph, TheShownScanMarkAndABoldLine)
{
    ViewRig rig(KindScan, 900, 600);
    peakDocument(*rig.doc, 1, 2);
    rig.draw();
    CPendrixZTXView& v = *rig.view;
    const QColor mark = rig.pens.MarkDotPen.color();
    const int x0 = v.m_trendPartRect.left() + 2;
    EXPECT_GT(columnCount(v.m_memBitmap, x0, 2, v.m_graphPaintBottom, mark), v.m_graphHeight / 4)
        << "one record: the mark at x0";

    // Twenty records at 1 s in 30 s: all fit; the mark on the shown scan.
    peakDocument(*rig.doc, 20, 2);
    rig.doc->ShownRecordIndex = 5;
    rig.app.trendGraphColorSlots.bold[28] = 1;
    rig.view->m_scrollMain->setValue(scrollIndexToPos(5, 20));
    rig.draw();
    const TrendWindow& w = v.m_peakWindow;
    ASSERT_EQ(w.kind, TrendWindowCase::AllFit);
    const int xm = w.scale.pictureX(5.0) + v.m_trendPartRect.left();
    EXPECT_GT(columnCount(v.m_memBitmap, xm, 2, v.m_graphPaintBottom, mark), v.m_graphHeight / 4);
    // The m/z 28 line at its y, three pixels thick.
    const int y = pictureValueY(1e-6, true, v.AxisOrigin(0), v.AxisScale(0), v.m_graphPaintBottom);
    const QColor line = colourOf(rig.app.trendGraphColorSlots.color[28]);
    const int x = (w.points[2].x + w.points[3].x) / 2;
    int thick = 0;
    for (int dy = -3; dy <= 3; ++dy)
        thick += at(v.m_memBitmap, x, y + dy) == line;
    EXPECT_EQ(thick, 3);
}

TEST(ScanTwoGraph, AClickInThePeakTrendPicksTheNearerScan)
{
    ViewRig rig(KindScan, 900, 600);
    peakDocument(*rig.doc, 20, 2);
    rig.draw();
    CPendrixZTXView& v = *rig.view;
    const TrendWindow& w = v.m_peakWindow;
    ASSERT_GE(w.points.size(), 10u);
    const int y = (v.m_graphTop + v.m_graphBottom) / 2;
    // Client x of picture x p: p + m_graphLeft - 2.
    const auto clientX = [&](int px) { return px + v.m_graphLeft - 2; };
    const int a = w.points[6].x, b = w.points[7].x;
    v.SelectByClick(clientX(a + (b - a) / 2 - 1 + ((b - a) % 2 ? 1 : 0)), y);
    const int picked = int(rig.doc->ShownRecordIndex);
    EXPECT_TRUE(picked == 6 || picked == 7);
    v.SelectByClick(clientX(a + 1), y);
    EXPECT_EQ(rig.doc->ShownRecordIndex, 6u);
    EXPECT_EQ(v.m_scrollMain->value(), scrollIndexToPos(6, 20));
    if ((b - a) % 2 == 0) {
        v.SelectByClick(clientX(a + (b - a) / 2), y);
        EXPECT_EQ(rig.doc->ShownRecordIndex, 7u) << "a tie picks the later point";
    }
    EXPECT_EQ(rig.doc->ShownScan[28], 1e-6f) << "the spectrum reloaded";
}
