// The page geometry, the shared frame and the axes on the recording canvas.
#include "print_docs.h"

#include "print/print_axes.h"
#include "print/recording_canvas.h"
#include "settings/app_helpers.h"
#include "view/threshold_y.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct GeometryCase
{
    int h, v, margin;
    PrintRect page;
    bool portrait;
    int normal, small, legend;
};

class PageGeometry : public ::testing::TestWithParam<GeometryCase>
{
};

TEST_P(PageGeometry, RectangleOrientationAndFonts)
{
    const GeometryCase& k = GetParam();
    const PrintPageGeometry g = computePageGeometry(k.h, k.v, k.margin, k.margin, k.margin, k.margin);
    EXPECT_EQ(g.page, k.page);
    EXPECT_EQ(g.portrait, k.portrait);
    EXPECT_EQ(g.normal.height, k.normal);
    EXPECT_EQ(g.bold.height, k.normal);
    EXPECT_EQ(g.bold.weight, 700);
    EXPECT_EQ(g.vertical.height, k.normal);
    EXPECT_EQ(g.vertical.escapement, -900);
    EXPECT_EQ(g.small.height, k.small);
    EXPECT_EQ(g.legend.height, k.legend);
    EXPECT_FLOAT_EQ(g.aspect, k.portrait ? 1.0f : g.scaleX / g.scaleY);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageGeometry,
    ::testing::Values(GeometryCase{210, 297, 1000, {254, -254, 1846, -2716}, true, 44, 36, 20},
                      GeometryCase{297, 210, 1000, {254, -254, 2716, -1846}, false, 44, 36, 32},
                      GeometryCase{200, 200, 1000, {254, -254, 1746, -1746}, false, 26, 22, 19},
                      GeometryCase{210, 297, 9, {0, 0, 2100, -2970}, true, 53, 44, 27},
                      GeometryCase{210, 297, 0, {0, 0, 2100, -2970}, true, 53, 44, 27}));

TEST(PageGeometry, ScalesPensDashAndHeaderColumnOfA4)
{
    const PrintPageGeometry g = computePageGeometry(210, 297, 1000, 1000, 1000, 1000);
    EXPECT_FLOAT_EQ(g.scaleX, 0.1592f);
    EXPECT_FLOAT_EQ(g.scaleY, 0.2462f);
    EXPECT_FLOAT_EQ(penUnit(g), 0.2462f * 4);
    const PrintPens p = makePrintPens(g, 0xFFFFFF, 0, false);
    EXPECT_EQ(p.frame.width, 9);
    EXPECT_EQ(p.axis.width, 4);
    EXPECT_EQ(p.bar.width, 4);
    EXPECT_EQ(p.grid.width, 1);
    EXPECT_EQ(p.mark.width, 2);
    EXPECT_EQ(p.bar.color, 0x7F7F7Fu);
    EXPECT_EQ(makePrintPens(g, 0, 0, true).bar.width, 2);

    PrintDocs d(MeasureTrend);
    PrintInput in = d.input();
    RecordingCanvas rc;
    PrintContext c(rc, in, *d.doc, g);
    EXPECT_EQ(dashPeriod(c), 15);
    c.graph = {100, -100, 135, -200};
    rc.SelectPen(c.pens.grid);
    printDashedH(c, -150, 100, 135);
    ASSERT_EQ(rc.orders.size(), 3u);
    EXPECT_EQ(rc.orders[0].x0, 100);
    EXPECT_EQ(rc.orders[0].x1, 107);
    EXPECT_EQ(rc.orders[1].x0, 115);
    EXPECT_EQ(rc.orders[2].x0, 130);
    EXPECT_EQ(rc.orders[2].x1, 135); // the last piece ends at the edge
    rc.orders.clear();
    printHeader(c);
    EXPECT_EQ(rc.orders.front().x0, 540);
}

TEST(PrintColours, HalveAndDim)
{
    EXPECT_EQ(HalveColorOf(0xFFFFFF), 0x7F7F7Fu);
    EXPECT_EQ(HalveColorOf(0x010101), 0u);
    EXPECT_EQ(DimColor(0xFF), 191u);
}

struct HeaderCase
{
    QString path;
    QString first;
};

TEST(PrintHeader, FileNameRecipeAndLineSteps)
{
    for (const HeaderCase& k : {HeaderCase{QString(), QStringLiteral("Data File Name :  , Sensor 3")},
                                HeaderCase{QStringLiteral("C:\\data\\S1_a.zts"), QStringLiteral("Data File Name : S1_a.zts , Sensor 3")},
                                HeaderCase{QStringLiteral("/data/S1_a.zts"), QStringLiteral("Data File Name : S1_a.zts , Sensor 3")}}) {
        PrintDocs d(MeasureTrend);
        d.doc->PathName = k.path;
        const PrintInput in = d.input();
        RecordingCanvas rc;
        PrintContext c(rc, in, *d.doc, computePageGeometry(210, 297, 1000, 1000, 1000, 1000));
        printHeader(c);
        ASSERT_EQ(rc.orders.size(), 3u);
        EXPECT_EQ(rc.orders[0].text, k.first);
        EXPECT_EQ(rc.orders[1].text, QStringLiteral("Recipe No :  5 , Recipe Name : Trend1"));
        EXPECT_EQ(rc.orders[2].text, QString()); // the empty comment
        const int h = c.g.small.height;
        EXPECT_EQ(rc.orders[0].y0, -254);
        EXPECT_EQ(rc.orders[1].y0, -254 - int(h * 1.2));
        EXPECT_EQ(rc.orders[2].y0, -254 - 2 * int(h * 1.2));
    }
}

// A context whose graph is `height` units high for the axis cases.
struct AxisRig
{
    PrintDocs d{MeasureTrend};
    PrintInput in;
    RecordingCanvas rc;
    std::unique_ptr<PrintContext> c;

    AxisRig(YAxisEntry row, bool log, int height, int graph = 0)
    {
        d.doc->yAxis[size_t(graph)] = row;
        d.doc->logScale[size_t(graph)] = log ? 1 : 0;
        in = d.input();
        c = std::make_unique<PrintContext>(rc, in, *d.doc, computePageGeometry(210, 297, 1000, 1000, 1000, 1000));
        c->pens = makePrintPens(c->g, 0xFF0000, 0, false);
        c->graph = {500, -500, 1500, -500 - height};
    }
    int texts(const QString& t) const
    {
        int n = 0;
        for (const PrintOrder& o : rc.orders)
            n += o.kind == PrintOrder::Text && o.text == t;
        return n;
    }
    int linesOfWidth(int w) const
    {
        int n = 0;
        for (const PrintOrder& o : rc.orders)
            n += o.kind == PrintOrder::Line && o.pen.width == w;
        return n;
    }
};

TEST(PrintYAxis, LogarithmicDecadesGridAndSubTicks)
{
    AxisRig r({1, -5, 1, -10}, true, 1000);
    PrintYAxis(*r.c);
    EXPECT_EQ(r.c->gridY, (std::vector<int>{-1300, -1100, -900, -700}));
    EXPECT_EQ(r.texts(QStringLiteral("1x10")), 6);
    for (int e = -10; e <= -5; ++e)
        EXPECT_EQ(r.texts(QString::asprintf("%2d", e)), 1) << e;
    EXPECT_EQ(r.linesOfWidth(r.c->pens.axis.width), 40); // 2..9 in five decades
}

TEST(PrintYAxis, LabelStepFollowsTheDecadeHeight)
{
    AxisRig tall({1, -5, 1, -10}, true, 150);
    PrintYAxis(*tall.c);
    EXPECT_EQ(tall.texts(QStringLiteral("1x10")), 6);
    EXPECT_EQ(tall.linesOfWidth(tall.c->pens.axis.width), 0);
    AxisRig low({1, -5, 1, -10}, true, 75);
    PrintYAxis(*low.c);
    // The two ends and every second decade inside: -8 and -6.
    EXPECT_EQ(low.texts(QStringLiteral("1x10")), 4);
}

TEST(PrintYAxis, PartialEndDecadesAreLabelledOnlyWhenTallEnough)
{
    AxisRig r({3, -5, 5, -9}, true, 1000); // P = 1000 / log10(3e-5/5e-9) = 264.6
    PrintYAxis(*r.c);
    EXPECT_EQ(r.texts(QStringLiteral("3x10")), 1);  // log10(3) x P = 126 > 30
    EXPECT_EQ(r.texts(QStringLiteral("5x10")), 1);  // (1 - log10 5) x P = 79 > 30
    AxisRig s({3, -5, 5, -9}, true, 150);           // P = 39.7: 18.9 and 11.9
    PrintYAxis(*s.c);
    EXPECT_EQ(s.texts(QStringLiteral("3x10")), 0);
    EXPECT_EQ(s.texts(QStringLiteral("5x10")), 0);
}

TEST(PrintYAxis, LinearTicksLabelsAndExponents)
{
    AxisRig r({1, -5, 1, -6}, false, 1000);
    PrintYAxis(*r.c);
    for (int k = 2; k <= 9; ++k)
        EXPECT_EQ(r.texts(QStringLiteral("%1x10").arg(k)), 1) << k;
    EXPECT_EQ(r.texts(QStringLiteral("1x10")), 2); // top and bottom
    EXPECT_EQ(r.c->gridY.size(), 8u);              // no second tick at the bottom
    EXPECT_EQ(r.texts(QStringLiteral("-5")), 1);
    EXPECT_GE(r.texts(QStringLiteral("-6")), 2);
}

TEST(PrintYAxis, AnAxisThatCannotBeScaledDrawsNothing)
{
    AxisRig r({0, -5, 0, -10}, true, 1000);
    PrintYAxis(*r.c);
    EXPECT_TRUE(r.rc.orders.empty());
    EXPECT_TRUE(r.c->gridY.empty());
}

TEST(PrintSubAxes, ScanGaugeBarBelowAndAboveItsRange)
{
    for (const float v : {1e-14f, 1e-2f, 0.0f, std::nanf("")}) {
        AxisRig r({1, -4, 1, -12}, true, 1000, 1);
        PrintScanSubAxis(*r.c, 1, 16, v);
        const auto fills = r.rc.ofKind(PrintOrder::Fill);
        if (v == 1e-2f) {
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0]->y0, r.c->graph.top);
            EXPECT_EQ(fills[0]->y1, r.c->graph.bottom);
        } else if (v == 1e-14f) {
            EXPECT_TRUE(fills.empty());
        } else {
            EXPECT_TRUE(fills.empty()) << v;
        }
        EXPECT_NE(r.rc.findText(QStringLiteral("T.P.")), nullptr);
        EXPECT_NE(r.rc.findText(QStringLiteral("(Pa)")), nullptr);
    }
}

TEST(PrintSubAxes, LinearTrendAxisAcrossZero)
{
    AxisRig r({5, 0, -5, 0}, false, 1000, 2);
    PrintTrendSubAxis(*r.c, 2, 16);
    for (int k = -4; k <= 4; ++k)
        EXPECT_NE(r.rc.findText(QString::number(k)), nullptr) << k;
    EXPECT_EQ(r.rc.findText(QStringLiteral("5")), nullptr);
    EXPECT_EQ(r.rc.findText(QStringLiteral("-5")), nullptr);
}

TEST(PrintSubAxes, ThresholdHeights)
{
    PrintDocs d(MeasureTrend);
    EXPECT_EQ(ValueToYPrint(*d.doc, 21, 0, 0, 0, -500, -1500), 0);
    d.doc->Recipe.channelThresholds.values[1][0][0] = 0.0f;
    EXPECT_EQ(ValueToYPrint(*d.doc, 1, 0, 0, 0, -500, -1500), -1500);
}

TEST(PrintTexts, ElapsedHoursAreNeverWrapped)
{
    EXPECT_EQ(printElapsed(7509), QStringLiteral("   2:05:09"));
    EXPECT_EQ(printElapsed(27 * 3600), QStringLiteral("  27:00:00"));
    EXPECT_EQ(printElapsed(36000000), QStringLiteral("10000:00:00"));
    EXPECT_EQ(printElapsed(3725), QStringLiteral("   1:02:05"));
}

} // namespace
