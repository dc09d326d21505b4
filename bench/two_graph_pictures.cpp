// The two 2-graph pictures of a 1600 x 900 window on the offscreen
// platform, each beside a baseline measured in the same run:
// - the trend bar graph (20 channels, 23 bars, 300,000 records, 90 days),
//   full redraw and the redraw after one appended record, against the
//   single trend picture of the same document;
// - the scan peak trend (m/z 1-100, 20 peaks and the sub signal, 300,000
//   records, 90 days) against the single trend picture of a trend document
//   with as many records, channels and the same span, and a THUMBTRACK move
//   of the record bar (spectrum reload and redraw) within the same bound;
// - the resident size after 1,000 redraws of each picture.
#include "bench_documents.h"
#include "bench_timing.h"
#include "measure/pendrix_doc.h"
#include "measure/record_scroll.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/pendrix_ztx_view.h"
#include "view/navigation.h"

#include <QApplication>
#include <QScrollBar>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

using namespace ztx;

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kRecords = 300000;
constexpr int kRepetitions = 60;

using bench::timeIt;
using bench::Timing;

long residentKb()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

float wave(int i, int c)
{
    return 1e-9f * float(c + 1) * (1.5f + float((i * 7 + c * 13) % 100) / 100.0f);
}

struct Window
{
    std::unique_ptr<CPendrixZTXDoc> doc;
    std::unique_ptr<CPendrixZTXView> view;
};

void common(CPendrixZTXDoc& doc, int mode)
{
    doc.measureMode = mode;
    doc.Recipe.mode = qint8(mode);
    doc.recipeNo = 1;
    doc.DisplayReady = 1;
    doc.hScale = 17; // 90 days
    doc.logScale = {1, 1, 1, 1};
    for (YAxisEntry& e : doc.yAxis)
        e = YAxisEntry{1, -4, 1, -12};
}

Window open(AppState& app, const GraphPenSet& pens, std::unique_ptr<CPendrixZTXDoc> doc)
{
    Window w;
    w.doc = std::move(doc);
    w.view = std::make_unique<CPendrixZTXView>(*w.doc, pens);
    w.view->resize(kWidth, kHeight);
    w.view->OnInitialUpdate();
    w.view->OnDraw();
    (void)app;
    return w;
}

// A trend document of `channels` channels (and the three signals when
// `withSignals`), a record every 26 s.
std::unique_ptr<CPendrixZTXDoc> trendDocument(AppState& app, int channels, bool withSignals, bool bars)
{
    auto doc = std::make_unique<CPendrixZTXDoc>(app);
    common(*doc, KindTrend);
    doc->Recipe.run.trendIntervalAuto = 0;
    doc->Recipe.run.trendIntervalTenths = 260;
    doc->measuredCount = channels;
    for (int c = 1; c <= channels; ++c) {
        doc->Recipe.channelOn[c - 1] = 1;
        doc->Recipe.channelMass[c - 1] = qint16(c + 1);
        doc->measured[size_t(c)] = 1;
        doc->TrendChannelShownFlags[size_t(c - 1)] = 1;
    }
    const int values = channels + (withSignals ? 3 : 0);
    if (withSignals) {
        doc->trendSwitches.tp = doc->trendSwitches.analog1 = doc->trendSwitches.analog2 = 1;
        doc->subGraphShown = {1, 1, 1};
    }
    if (bars) {
        doc->BarGraph.bar.fill(1);
        doc->BarGraph.ratio = 3;
    }
    doc->records.resize(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        CZTXData& r = doc->records[size_t(i)];
        r.time = 1700000000 + qint64(i) * 26;
        r.elapsed[ZtxFileMain] = double(i) * 26;
        r.values.resize(size_t(values));
        for (int c = 0; c < values; ++c)
            r.values[size_t(c)] = wave(i, c);
    }
    doc->recordCount = kRecords;
    return doc;
}

std::unique_ptr<CPendrixZTXDoc> scanDocument(AppState& app)
{
    auto doc = std::make_unique<CPendrixZTXDoc>(app);
    common(*doc, KindScan);
    doc->Recipe.run.scanIntervalAuto = 0;
    doc->Recipe.run.scanIntervalTenths = 260;
    doc->Recipe.scanFirstMass = 1;
    doc->Recipe.scanLastMass = 100;
    doc->dispFirstMassScan = 1;
    doc->dispLastMassScan = 100;
    doc->pointsCount = 100;
    doc->scanSwitches.tp = 1;
    doc->TrendInScan.show = 1;
    doc->TrendInScan.ratio = 2;
    for (int k = 0; k < 20; ++k) {
        doc->TrendInScan.on[size_t(2 + k * 4)] = 1;
        doc->TrendInScan.value[size_t(2 + k * 4)] = 2 + k * 4;
    }
    doc->TrendInScan.on[301] = 1;
    doc->TrendInScan.value[301] = 1;
    doc->records.resize(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        CZTXData& r = doc->records[size_t(i)];
        r.time = 1700000000 + qint64(i) * 26;
        r.elapsed[ZtxFileMain] = double(i) * 26;
        r.values.resize(101);
        for (int m = 0; m < 101; ++m)
            r.values[size_t(m)] = wave(i, m % 21);
    }
    doc->recordCount = kRecords;
    return doc;
}

// One more record, as the document's trend processing appends it.
void appendRecord(CPendrixZTXDoc& doc)
{
    CZTXData r = doc.records.back();
    r.time += 26;
    r.elapsed[ZtxFileMain] += 26;
    doc.records.push_back(std::move(r));
    doc.recordCount = int(doc.records.size());
}

bool report(const char* what, const Timing& t, const Timing& base, double target)
{
    const double rm = t.median / base.median, rp = t.p99 / base.p99;
    std::printf(
        "%-46s median %8.3f ms  p99 %8.3f ms   baseline %8.3f / %8.3f ms   ratio %.2f / %.2f (target <= %.2f)\n", what,
        t.median, t.p99, base.median, base.p99, rm, rp, target);
    return rm <= target && rp <= target;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    auto app = bench::appWithOneSensorType();
    const GraphPenSet pens = buildGraphPens(app->colorTable, app->TrendChannelBoldFlags, QColor(Qt::black));
    bool ok = true;

    // Trend: the bar graph beside the trend against the single trend.
    Window trend2 = open(*app, pens, trendDocument(*app, 20, true, true));
    std::printf("trend 2-graph      %d records, 20 channels and 3 signals, 23 bars, 90 days, %d x %d\n", kRecords,
                kWidth, kHeight);
    // A full picture each time: both forms would otherwise redraw only the
    // columns that changed. The two forms in turns (each switched to
    // untimed), so that their ratio holds when the machine's pace changes.
    const std::vector<Timing> full = bench::timeInTurns(kRepetitions,
                                                        {[&] {
                                                             trend2.view->m_trend.valid = false;
                                                             trend2.view->DrawTrendGraph();
                                                         },
                                                         [&] {
                                                             trend2.view->m_trend.valid = false;
                                                             trend2.view->DrawTrendGraph2();
                                                         }},
                                                        {[&] {
                                                             trend2.doc->SetTrendTwoGraph(false);
                                                             trend2.view->OnDraw();
                                                         },
                                                         [&] {
                                                             trend2.doc->SetTrendTwoGraph(true);
                                                             trend2.view->OnDraw();
                                                         }});
    const Timing& single = full[0];
    const Timing& two = full[1];
    ok = report("trend 2-graph full redraw", two, single, 1.25) && ok;
    trend2.doc->SetTrendTwoGraph(false);
    trend2.view->OnDraw();
    const Timing singleAppend = timeIt(kRepetitions, [&] {
        appendRecord(*trend2.doc);
        trend2.view->DrawTrendGraph();
    });
    trend2.doc->SetTrendTwoGraph(true);
    trend2.view->OnDraw();
    const Timing twoAppend = timeIt(kRepetitions, [&] {
        appendRecord(*trend2.doc);
        trend2.view->DrawTrendGraph2();
    });
    ok = report("trend 2-graph after one appended record", twoAppend, singleAppend, 1.25) && ok;

    // Scan: the peak trend against a trend picture of the same size.
    Window scan2 = open(*app, pens, scanDocument(*app));
    Window trend = open(*app, pens, trendDocument(*app, 21, false, false));
    std::printf("scan 2-graph       %d records of m/z 1-100, 20 peaks and the sub signal, 90 days\n", kRecords);
    // Each scan picture in turns with the baseline: their ratio holds when
    // the machine's pace changes during the run.
    const auto base = [&] {
        trend.view->m_trend.valid = false;
        trend.view->DrawTrendGraph();
    };
    const std::vector<Timing> peak = bench::timeInTurns(kRepetitions, {base, [&] { scan2.view->DrawScan2Latest(); }});
    ok = report("scan 2-graph DrawScan2Latest", peak[1], peak[0], 1.5) && ok;
    int k = 0;
    const std::vector<Timing> thumb =
        bench::timeInTurns(kRepetitions, {base, [&] {
                                              const int pos = 1000 + (k++ * 397) % 30000;
                                              scan2.view->OnHScroll(SB_THUMBTRACK, pos, scan2.view->m_scrollMain);
                                          }});
    ok = report("scan 2-graph THUMBTRACK move", thumb[1], thumb[0], 1.5) && ok;

    // The resident size over 1,000 redraws of each picture.
    const auto growth = [&](const char* what, const std::function<void()>& draw) {
        draw();
        const long before = residentKb();
        for (int i = 0; i < 1000; ++i)
            draw();
        const long grown = residentKb() - before;
        std::printf("%-46s resident size grows by %ld kB over 1,000 redraws (target below 1024)\n", what, grown);
        return grown < 1024;
    };
    ok = growth("trend 2-graph", [&] { trend2.view->DrawTrendGraph2(); }) && ok;
    ok = growth("scan 2-graph", [&] { scan2.view->DrawScan2Latest(); }) && ok;
    return ok ? 0 : 1;
}
