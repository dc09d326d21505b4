// The analog and calibration pictures of a 1600 x 900 sensor window on the
// offscreen platform, each beside a baseline measured in the same run:
// - Analog: the work of one analog frame (LayoutAnalogView with the whole
//   sweep, all four layers and 30 calibration marks) against a plain loop
//   that fills the same 8,192 rectangles into an image of the same size;
//   target at most 2 x the plain loop.
// - Calibration while following: the live update of a frame that needs only
//   a segment against the full redraw of the same document, with 1,800
//   records at the 1-hour span and 100,000 records at the 1-day span
//   (I = 72); target at most 0.1 x the full redraw.
//
//   bench_mode_pictures [repetitions]
#include "bench_timing.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "view/analog_sweep.h"
#include "view/calib_window.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace ztx;
using bench::timeIt;
using bench::Timing;

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

struct Window
{
    explicit Window(int kind)
    {
        pens = buildGraphPens(app.colorTable, app.TrendChannelBoldFlags, Qt::black);
        doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->measureMode = kind;
        doc->Recipe.mode = qint8(kind);
        doc->recipeNo = 3;
        doc->DisplayReady = 1;
        doc->logScale = {1, 1, 1, 1};
        for (auto& e : doc->yAxis)
            e = {1, -4, 1, -12};
        view = std::make_unique<CPendrixZTXView>(*doc, pens);
        view->resize(kWidth, kHeight);
        view->OnInitialUpdate();
    }
    AppState app;
    GraphPenSet pens;
    std::unique_ptr<CPendrixZTXDoc> doc;
    std::unique_ptr<CPendrixZTXView> view;
};

void analog(int repetitions)
{
    Window w(KindAnalog);
    CPendrixZTXDoc& d = *w.doc;
    d.dispFirstMassAnalog = 1;
    d.dispLastMassAnalog = 410; // the whole sweep: points 0..8191
    d.analogMassCount = 410;
    d.dispAnalogNum = 1;
    d.Measuring = 1;
    d.LatestAnalogIndex = 4000;
    d.cursorAnalog = 5000;
    d.analogStartTime = 1700000000;
    for (int k = 0; k < STRUCT_Data_Analog::Points; ++k)
        d.displaySweep.point[size_t(k)] = float(1e-11 * (1.0 + (k % 200)));
    for (int m = 0; m <= 400; ++m)
        d.calibration[size_t(m)].dac = 20 * m;
    for (int i = 0; i < 30; ++i) {
        CalibrationPoint& p = d.calibration[size_t(10 * i + 5)];
        p.set = 1;
        p.pointDac = 20 * (10 * i + 5);
    }
    w.view->OnDraw();
    const Timing frame = timeIt(repetitions, [&] { w.view->LayoutAnalogView(); }, 1);

    // The plain loop: the same 8,192 bars (places, heights and colour as
    // the picture's Bar layer), one fillRect each.
    QImage plain(w.view->m_memBitmap.size(), QImage::Format_RGB32);
    const float unit = w.view->m_massScale.m_xUnitWidth;
    const int barWidth = analogBarWidth(unit);
    const int bottom = w.view->m_graphPaintBottom;
    const YScale scale = w.view->m_yScales.graph[0];
    std::vector<QRect> bars;
    for (int k = 0; k < STRUCT_Data_Analog::Points; ++k) {
        const int x = analogBarX(k, 0, unit);
        const int top = analogBarTop(d.displaySweep.point[size_t(k)], scale, bottom);
        bars.push_back(QRect(QPoint(x, top), QPoint(x + barWidth - 1, bottom - 1)));
    }
    const QColor barColour = w.pens.BarBrush.color();
    const Timing loop = timeIt(repetitions, [&] {
        QPainter p(&plain);
        p.fillRect(plain.rect(), Qt::white);
        for (const QRect& r : bars)
            p.fillRect(r, barColour);
    }, 1);
    std::printf("analog frame (LayoutAnalogView, 8192 points, 4 layers, 30 marks): median %.3f ms, p99 %.3f ms\n",
                frame.median, frame.p99);
    std::printf("plain fillRect loop, 8192 bars:                                  median %.3f ms, p99 %.3f ms\n",
                loop.median, loop.p99);
    std::printf("ratio analog / plain: median %.2f, p99 %.2f (target <= 2)\n", frame.median / loop.median,
                frame.p99 / loop.p99);
}

void calibration(int repetitions, int records, int span, const char* label)
{
    Window w(KindCalibration);
    CPendrixZTXDoc& d = *w.doc;
    d.hScale = span;
    d.CalibPhase = 20;
    d.records.resize(size_t(records) + 1);
    for (int i = 0; i <= records; ++i) {
        CZTXData& r = d.records[size_t(i)];
        r.time = 1700000000 + i;
        r.elapsed[ZtxFileMain] = i;
        r.values = {float(1e-9 * (1.0 + 0.1 * (i % 17)))};
    }
    // One record short of the last: the frame that adds it needs no
    // decimated point (the step's multiples are elsewhere).
    const int step = calibDecimationStep(kTrendSpanSeconds[size_t(span)]);
    int n = records;
    while (step > 1 && calibDecimatedIndex(n + 1, step) == n)
        --n;
    d.recordCount = n;
    w.view->OnDraw();
    const Timing full = timeIt(repetitions, [&] { w.view->DrawCalibGraph(); }, 1);
    int frame = 0;
    const Timing live = timeIt(repetitions, [&] {
        // Each frame brings a new current, time and total pressure, so every
        // value text of the panel changes as in a run.
        ++frame;
        CZTXData& newest = d.records[size_t(n)];
        newest.values[0] = float(1e-9 * (1.0 + 0.01 * (frame % 50)));
        newest.time = 1700000000 + n + (frame % 2);
        d.TotalPressure = float(1e-4 * (1.0 + 0.01 * (frame % 50)));
        d.recordCount = n + 1;
        w.view->DrawCalibPanel();
    }, 1);
    std::printf("calibration %s: full redraw median %.3f ms (p99 %.3f), live update median %.3f ms (p99 %.3f), "
                "ratio %.3f (target <= 0.1)\n",
                label, full.median, full.p99, live.median, live.p99, live.median / full.median);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int repetitions = argc > 1 ? std::max(5, std::atoi(argv[1])) : 100;
    analog(repetitions);
    calibration(repetitions, 1800, 7, "1,800 records, 1-hour span (L <= S)");
    calibration(repetitions, 100000, 11, "100,000 records, 1-day span (L > S, I = 72)");
    return 0;
}
