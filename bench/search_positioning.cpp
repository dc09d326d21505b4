// The lot search and the integral rubber band of a 1600 x 900 trend window
// on the offscreen platform, each beside a full redraw of the same window
// measured in the same run: the search of a lot near the end of a combined
// trend of 300,000 records of 20 channels under the 1-day span, from Search
// to the positioned window, and one mouse move of the rubber band.
#include "bench_documents.h"
#include "bench_timing.h"
#include "measure/pendrix_doc.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/dlg_search_set.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace ztx;

namespace {

constexpr int kRecords = 300000;
constexpr int kLots = 10;

double medianMs(int repetitions, const std::function<void()>& work)
{
    return bench::timeIt(repetitions, work).median;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    auto app = bench::appWithOneSensorType();
    app->recipes[1] = bench::trendRecipeOf20Channels();
    const GraphPenSet pens = buildGraphPens(app->colorTable, app->TrendChannelBoldFlags, QColor(Qt::black));
    CPendrixZTXDoc doc(*app);
    doc.AttachSensor(1, 0);
    doc.recipeNo = 1;
    doc.SetRecipe();
    doc.ResetMeasurementData();
    doc.fromFile = true;
    doc.DisplayReady = 1;
    doc.hScale = 11; // 1 day
    doc.logScale = {1, 1, 1, 1};
    doc.TrendChannelShownFlags.fill(1);
    for (YAxisEntry& e : doc.yAxis)
        e = YAxisEntry{1, -4, 1, -12};
    // A record every 10 s, ten lots of 30,000 records.
    doc.records.resize(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1798675200 + qint64(i) * 10;
        r.elapsed[ZtxFileMain] = double(i) * 10;
        r.values.resize(20);
        for (int k = 0; k < 20; ++k)
            r.values[size_t(k)] = float(1e-10 * (1 + k) * (1 + i % 5));
        const QByteArray lot = "LOT" + QByteArray::number(i / (kRecords / kLots));
        std::memcpy(r.lotId.data(), lot.constData(), size_t(lot.size()));
    }
    doc.recordCount = kRecords;
    doc.BuildSpanLists();

    CPendrixZTXView view(doc, pens);
    DocumentNeighbours nb;
    nb.view = &view;
    doc.setNeighbours(nb);
    view.resize(1600, 900);
    view.OnInitialUpdate();
    doc.TrendScrollIndex = 0;
    view.m_scrollMain->setValue(0);
    view.OnDraw();

    const QString lot = QStringLiteral("LOT%1").arg(kLots - 2);
    int thumbSteps = 0;
    view.runModal = [&](QDialog& d) {
        auto& s = static_cast<CDlg_Search_Set&>(d);
        s.OnSearchLot();
        s.m_comboLot->setCurrentIndex(s.m_comboLot->findText(lot));
        s.OnLotSelChange();
        s.OnOK();
        return s.result();
    };
    const auto start = std::chrono::steady_clock::now();
    view.OnSearch();
    const double searchMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    thumbSteps = int(double(view.m_lotBandFirst) / (kRecords - 1) * 32767) + 1;
    // A full picture every time: no picture of the same window to build on.
    const double fullMs = medianMs(20, [&] {
        view.m_trend.valid = false;
        view.DrawTrendGraph();
    });
    const double searchRatio = searchMs / fullMs;
    std::printf("records            %d at 10 s, 20 channels, span 1 day, 1600 x 900 pixels\n", kRecords);
    std::printf("full DrawTrendGraph of the positioned window   median %8.3f ms (baseline)\n", fullMs);
    std::printf("search of %s (band from record %d), about %d thumb steps   %8.3f ms = %.1f redraws "
                "(target at most 100)\n",
                qPrintable(lot), view.m_lotBandFirst, thumbSteps, searchMs, searchRatio);
    std::printf("window first record after the search %d\n", view.m_trend.window.first);

    // The rubber band: a press, then the mouse drawn a few pixels at a time
    // to the right and back as a hand moves it.
    doc.IntegrateMode = 1;
    view.m_mouseMode = 1;
    view.m_dragStart = QPoint(view.m_graphLeft + 200, view.m_graphTop + 50);
    view.m_dragEnd = view.m_dragStart;
    int k = 0;
    const double moveMs = medianMs(200, [&] {
        const int step = k++ % 200;
        const int x = view.m_graphLeft + 500 + 3 * (step < 100 ? step : 200 - step);
        view.OnMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(x, view.m_graphBottom - 40));
    });
    const double moveRatio = moveMs / fullMs;
    std::printf("one rubber-band move (two XOR rectangles)   median %8.3f ms = %.3f of a full redraw "
                "(target at most 0.05)\n",
                moveMs, moveRatio);
    const bool ok = searchRatio <= 100 && moveRatio <= 0.05;
    std::printf("%s\n", ok ? "targets met" : "TARGETS NOT MET");
    return ok ? 0 : 1;
}
