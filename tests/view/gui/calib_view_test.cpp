#include "view_rig.h"

#include "platform/gui/gdi_rules.h"
#include "view/trend_window.h"

#include <QScrollBar>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

constexpr COLORREF kBack = 0xFFFFFF, kCalibP = 0xFF0000, kMark = 0x0000FF, kGrid = 0x808080;

struct CalibRig : ViewRig
{
    explicit CalibRig(int span = 0) : ViewRig(KindCalibration, 900, 600)
    {
        app.colorTable.Back = kBack;
        app.colorTable.CalibP = kCalibP;
        app.colorTable.Mark = kMark;
        app.colorTable.Grid = kGrid;
        pens = buildGraphPens(app.colorTable, app.TrendChannelBoldFlags, Qt::black);
        doc->hScale = span;
        doc->Recipe.run.calibrationMethod = 0;
        doc->Recipe.run.calibrationCurrent = 1e-8f;
        doc->Recipe.run.calibrationMass = 28;
        doc->CalibPhase = 20;
        draw();
    }
    // Records one `period` apart, all of value v.
    void records(int n, double period, float v = 1e-8f)
    {
        doc->records.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            CZTXData& r = doc->records[size_t(i)];
            r.time = 1700000000 + qint64(i * period);
            r.elapsed[ZtxFileMain] = i * period;
            r.values = {v};
        }
        doc->recordCount = n;
    }
    void add(float v, double period = 1.0)
    {
        const int n = doc->recordCount;
        CZTXData r;
        r.time = 1700000000 + qint64(n * period);
        r.elapsed[ZtxFileMain] = n * period;
        r.values = {v};
        doc->records.push_back(r);
        doc->recordCount = n + 1;
    }
    QRgb mem(int x, int y) const { return view->m_memBitmap.pixel(x, y) & 0xFFFFFF; }
    int memY(double v) const
    {
        return pictureValueY(v, true, view->AxisOrigin(0), view->AxisScale(0), view->m_graphPaintBottom);
    }
    bool rowHas(int y, COLORREF c) const
    {
        for (int x = 3; x < view->m_graphWidth; ++x)
            if (mem(x, y) == rgbOf(c))
                return true;
        return false;
    }
};

} // namespace

TEST(CalibView, WithoutRecordsTheGraphShowsItsGridAndAnEmptyPanel)
{
    CalibRig rig;
    GdiTextRecord texts;
    rig.doc->CalibPhase = 30;
    rig.view->m_scrollMain->setValue(100);
    rig.view->DrawCalibGraph();
    EXPECT_EQ(rig.view->m_scrollMain->value(), kFollowNewestThumb);
    EXPECT_FALSE(rig.view->m_scrollMain->isEnabled());
    EXPECT_EQ(texts.textAt(5, 80), QStringLiteral("Target"));
    EXPECT_EQ(texts.textAt(40, 80), QStringLiteral(": 1.00e-08A "));
    EXPECT_EQ(texts.textAt(5, 100), QStringLiteral(" 28 "));
    EXPECT_EQ(texts.textAt(40, 100), QStringLiteral(": - - - - - - - -"));
    EXPECT_EQ(texts.textAt(5, 130), QStringLiteral("SEM"));
    EXPECT_TRUE(texts.textAt(40, 130).startsWith(QStringLiteral(": ")));
    EXPECT_TRUE(texts.textAt(40, 130).endsWith(QStringLiteral("kV")));
    // The division lines of the 30-second span at (W - 20) / 3 with the
    // labels of the span's row, entry j - 1 at line j.
    const int q = (rig.view->m_graphWidth - 20) / 3;
    EXPECT_EQ(rig.mem(2 + q, 10), rgbOf(kGrid));
    EXPECT_EQ(texts.textAt(2 + q + 5, rig.view->m_graphHeight - 18),
              QString::fromLatin1(rig.app.TrendSpanLabels[0][0]));
    // From phase 30 the reference line of the target and its dotted +-15 %.
    EXPECT_TRUE(rig.rowHas(rig.memY(1e-8), kMark));
    EXPECT_TRUE(rig.rowHas(rig.memY(1e-8 * 1.15), kMark));
    EXPECT_TRUE(rig.rowHas(rig.memY(1e-8 * 0.85), kMark));
}

TEST(CalibView, ReferenceLinesByMethodOnALogAxis)
{
    CalibRig rig;
    rig.doc->CalibPhase = 30;
    rig.doc->Recipe.run.calibrationCurrent = 0.0f;
    rig.view->DrawCalibGraph();
    for (int y = 2; y <= rig.view->m_graphPaintBottom; ++y)
        ASSERT_FALSE(rig.rowHas(y, kMark)) << y;
    // Method 1: at the gain times the Faraday-cup reference (a zero product
    // lies on the base, under the picture's edge).
    rig.doc->Recipe.run.calibrationMethod = 1;
    rig.doc->Recipe.run.semGain = 1000;
    rig.doc->FcMeanCurrent = 1e-11f;
    rig.view->DrawCalibGraph();
    EXPECT_TRUE(rig.rowHas(rig.memY(1000.0f * 1e-11f), kMark));
    EXPECT_TRUE(rig.rowHas(rig.memY(1000.0f * 1e-11f * 1.15f), kMark));
    // Before phase 30 there are none.
    rig.doc->CalibPhase = 20;
    rig.view->DrawCalibGraph();
    EXPECT_FALSE(rig.rowHas(rig.memY(1000.0f * 1e-11f), kMark));
}

TEST(CalibView, LiveFramesExtendTheCurveOnTheWindowOnly)
{
    CalibRig rig;
    rig.records(5, 1.0, 1e-8f);
    rig.view->DrawCalibGraph();
    const QImage picture = rig.view->m_memBitmap.copy();
    const QImage surface = rig.view->surface().copy();
    const int refreshes = rig.view->refreshCount();
    rig.add(1e-6f);
    GdiTextRecord texts;
    rig.view->DrawCalibPanel();
    // The memory picture is untouched; the segment ends at the newest
    // value's window point.
    EXPECT_TRUE(rig.view->m_memBitmap == picture);
    EXPECT_EQ(rig.view->refreshCount(), refreshes + 1);
    const float p = float(rig.view->m_graphWidth - 20) / 30.0f;
    const int x = int(std::trunc(p * 5.0f + float(rig.view->m_graphLeft)));
    const int y = calibWindowY(1e-6, true, rig.view->AxisOrigin(0), rig.view->AxisScale(0), rig.view->m_graphTop,
                               rig.view->m_graphBottom);
    EXPECT_EQ(rig.view->m_calib.lastPoint, QPoint(x, y));
    // The segment's pixels (a line leaves out its end point) are the only
    // ones of the graph that changed, all in the curve's colour.
    int changed = 0;
    const QRect graph(rig.view->m_graphLeft, rig.view->m_graphTop, rig.view->m_graphWidth, rig.view->m_graphHeight);
    for (int yy = graph.top(); yy < graph.bottom(); ++yy)
        for (int xx = graph.left(); xx < graph.right(); ++xx)
            if (rig.surfaceAt(xx, yy) != (surface.pixel(xx, yy) & 0xFFFFFF)) {
                ++changed;
                EXPECT_EQ(rig.surfaceAt(xx, yy), rgbOf(kCalibP)) << xx << "," << yy;
            }
    EXPECT_GT(changed, 10);
    // Method 0: the live update writes the T.P. line the full redraw does not.
    EXPECT_EQ(texts.textAt(5, 160).left(7), QStringLiteral("T.P. : "));
    EXPECT_EQ(texts.textAt(40, 100), QStringLiteral(": 1.00e-06A "));
    texts.clear();
    rig.view->DrawCalibGraph();
    EXPECT_EQ(texts.textAt(5, 160), QString());

    // Phase 30 redraws the whole picture on every frame.
    rig.doc->CalibPhase = 30;
    const QImage before = rig.view->m_memBitmap.copy();
    rig.add(1e-6f);
    rig.view->DrawCalibPanel();
    EXPECT_FALSE(rig.view->m_memBitmap == before);
}

// The live update leaves out the texts the window already shows; what it
// leaves on the window outside the graph must read as a full redraw of the
// same frame writes it, both while all data fit and while following.
TEST(CalibView, LiveTextsMatchAFullRedrawOfTheSameFrame)
{
    // 30 s with all data in it; 60 s following (a decimated point every
    // frame); 1 h following (I = 3: segments between decimated points).
    for (const auto& [span, count] : {std::pair{0, 5}, std::pair{1, 70}, std::pair{7, 3700}}) {
        CalibRig rig(span);
        rig.doc->Recipe.run.calibrationMethod = 1;
        rig.doc->Recipe.run.semGain = 1000;
        rig.records(count, 1.0);
        rig.view->DrawCalibGraph();
        for (int i = 0; i < 12; ++i) {
            rig.doc->TotalPressure = float(1e-4 * (1 + i % 5));
            rig.add(float(1e-8 * (1 + i % 4)));
            rig.view->DrawCalibPanel();
        }
        const QImage live = rig.view->surface().copy();
        rig.view->DrawCalibGraph();
        const QImage full = rig.view->surface().copy();
        const QRect graph(rig.view->PictureOrigin(), QSize(rig.view->m_graphWidth + 4, rig.view->m_graphHeight + 4));
        // The present value's cell is taller than the gap above the legend
        // lines: the live update writes over them, the full redraw draws
        // them again after it.
        const QRect legend(40, 113, 61, 2);
        int differ = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                if (!graph.contains(x, y) && !legend.contains(x, y) && live.pixel(x, y) != full.pixel(x, y))
                    ++differ;
        EXPECT_EQ(differ, 0) << "span " << span;
    }
}

TEST(CalibView, OneRecordOrAStalePointRedrawsInFull)
{
    CalibRig rig;
    rig.records(1, 1.0);
    rig.view->DrawCalibGraph();
    const int refreshes = rig.view->refreshCount();
    rig.view->DrawCalibPanel();
    EXPECT_EQ(rig.view->refreshCount(), refreshes + 1);
    EXPECT_EQ(rig.mem(10, 10), rgbOf(kBack));
    // A resize leaves a fresh (face-coloured) picture and no valid point:
    // the next frame redraws everything instead of drawing from it.
    rig.add(1e-8f);
    rig.add(1e-8f);
    rig.view->OnSize(rig.view->width(), rig.view->height());
    EXPECT_NE(rig.mem(10, 10), rgbOf(kBack));
    rig.view->DrawCalibPanel();
    EXPECT_EQ(rig.mem(10, 10), rgbOf(kBack));
    EXPECT_TRUE(rig.view->m_calib.valid);
}

TEST(CalibView, TheScrollBarIsEnabledAtTheFirstFrameLongerThanTheSpan)
{
    CalibRig rig;
    rig.records(31, 1.0);
    rig.view->DrawCalibGraph();
    EXPECT_FALSE(rig.view->m_scrollMain->isEnabled());
    rig.add(1e-8f); // L = 31 > 30
    rig.view->DrawCalibPanel();
    EXPECT_TRUE(rig.view->m_scrollMain->isEnabled());
    EXPECT_EQ(rig.view->m_scrollMain->value(), kFollowNewestThumb);
    EXPECT_EQ(rig.view->m_calib.window.kind, CalibWindowCase::Following);
}

TEST(CalibView, WhileFollowingADecimatedPointRedrawsTheMemoryPicture)
{
    // The 1-hour span: I = 3.
    CalibRig rig(7);
    rig.records(3700, 1.0);
    rig.view->DrawCalibGraph();
    ASSERT_EQ(rig.view->m_calib.window.step, 3);
    // Record 3700 (index 3700 = 3 x 1233 + 1) is no decimated point.
    rig.records(3701, 1.0);
    QImage before = rig.view->m_memBitmap.copy();
    rig.view->DrawCalibPanel();
    EXPECT_TRUE(rig.view->m_memBitmap == before);
    rig.records(3702, 1.0);
    rig.view->DrawCalibPanel();
    EXPECT_TRUE(rig.view->m_memBitmap == before);
    // Index 3702 = 3 x 1234: the picture is rebuilt and the last drawn
    // point is the newest value at the reserve's edge.
    rig.records(3703, 1.0, 1e-6f);
    rig.view->DrawCalibPanel();
    EXPECT_FALSE(rig.view->m_memBitmap == before);
    EXPECT_EQ(rig.view->m_calib.lastPoint.x(), rig.view->m_graphLeft + rig.view->m_graphWidth - 22);
}

// A calibration run of ten minutes in phase 30 on the 30-minute span, kept
// as a picture when ZTX_SHOTS names a folder.
TEST(CalibView, ACalibrationRunPicture)
{
    CalibRig rig(6);
    rig.doc->CalibPhase = 30;
    rig.doc->TotalPressure = 2.5e-4f;
    rig.records(600, 1.0);
    for (int i = 0; i < 600; ++i)
        rig.doc->records[size_t(i)].values = {float(1e-8 * (0.6 + 0.4 * (1.0 - std::exp(-i / 120.0)) +
                                                            0.02 * std::sin(i / 7.0)))};
    rig.setScale(0, 0, 1, -7, 1, -9);
    rig.draw();
    GdiTextRecord texts;
    rig.add(1.01e-8f);
    rig.doc->CalibPhase = 40;
    rig.view->DrawCalibPanel();
    EXPECT_EQ(texts.textAt(40, 100), QStringLiteral(": 1.01e-08A "));
    EXPECT_TRUE(rig.rowHas(rig.memY(1e-8), kMark));
    const QString dir = qEnvironmentVariable("ZTX_SHOTS");
    if (!dir.isEmpty())
        rig.view->surface().save(dir + QStringLiteral("/calibration-view.png"));
}
