// The trend window of 1600 x 900 pixels with 20 channels shown, drawn on the
// offscreen platform: the full redraw and the refresh after one new sample,
// beside a naive picture that draws every record of the same 20 curves into
// the same image; the heap of a 300,000-record store with its window against
// the records' payload; and the GUI thread's CPU time with four windows fed
// one sample per second each.
#include "bench_documents.h"
#include "bench_timing.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "protocol/measure_reply.h"
#include "settings/gui/graph_pen_set.h"
#include "view/axis_scales.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTemporaryDir>
#include <QDir>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace ztx;

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kRepetitions = 100;

size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

using bench::Timing;
using bench::timeIt;

// One trend window over one document: the document appends records through
// its trend processing and its view draws them, as in a run.
class TrendWindowUnderTest
{
public:
    TrendWindowUnderTest(AppState& app, int periodTenths, int spanIndex,
                         std::vector<QByteArray> frames = bench::trendFramesOf20Channels(1))
        : clock_(CTime(1700000000), 1000), frames_(std::move(frames))
    {
        RecipeRecord r = bench::trendRecipeOf20Channels();
        r.run.trendIntervalAuto = 0;
        r.run.trendIntervalTenths = periodTenths;
        app.recipes[1] = r;
        pens_ = buildGraphPens(app.colorTable, app.TrendChannelBoldFlags, QColor(Qt::black));
        doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->AttachSensor(1, 0);
        doc->recipeNo = 1;
        doc->SetRecipe();
        doc->ResetMeasurementData();
        doc->RecordsPerStore = 1000000;
        doc->DisplayReady = 1;
        doc->hScale = spanIndex;
        doc->logScale = {1, 1, 1, 1};
        doc->dispTrendNum = 1;
        doc->TrendChannelShownFlags.fill(1);
        for (YAxisEntry& e : doc->yAxis)
            e = YAxisEntry{1, -4, 1, -12};
        periodMs_ = periodTenths * 100;
        view = std::make_unique<CPendrixZTXView>(*doc, pens_);
        view->resize(kWidth, kHeight);
        view->OnInitialUpdate();
    }

    // Records appended before the window draws (the store of a long run).
    void appendQuietly(int count)
    {
        doc->setNeighbours({});
        for (int i = 0; i < count; ++i)
            appendSample();
        DocumentNeighbours nb;
        nb.view = view.get();
        doc->setNeighbours(nb);
        fullRedraw();
    }
    // One record through the trend processing; the document refreshes the picture.
    void appendSample()
    {
        ScopedClockOverride use(clock_);
        before_ = {clock_.currentMSecsSinceEpoch(), clock_.tickCount(), doc->TrendScrollIndex};
        clock_.advance(periodMs_);
        const QByteArray& f = frames_[size_t(sample_++) % frames_.size()];
        doc->SetReceiveBuffer(f, CTime::GetCurrentTime());
        if (doc->CheckMeasureReply(int(f.size()), 0) == 0)
            doc->OnReceiveData();
    }
    // Takes the record of the last `appendSample` out again, with the clock
    // and the scroll index it moved, and draws the rest afresh: the window
    // is as it was before that sample. The record's slot stays for the next.
    void dropNewest()
    {
        doc->recordCount -= 1;
        doc->TrendScrollIndex = before_.scrollIndex;
        clock_.setMSecsSinceEpoch(before_.msecs);
        clock_.setTick(before_.tick);
        fullRedraw();
    }
    // Layout, axes and picture.
    void fullRedraw()
    {
        view->OnDraw();
        if (view->m_yScales.graph[0].scale == 0.0f) {
            // Axes that leave no scale: the scale of the settings above.
            for (YScale& g : view->m_yScales.graph) {
                g.log = 1;
                g.origin = -12.0f;
                g.scale = float(view->m_graphHeight) / 8.0f;
            }
            view->DrawTrendGraph();
        }
    }

    std::unique_ptr<CPendrixZTXDoc> doc;
    std::unique_ptr<CPendrixZTXView> view;

private:
    ManualClock clock_;
    std::vector<QByteArray> frames_;
    qint64 periodMs_ = 1000;
    int sample_ = 0;
    struct
    {
        qint64 msecs = 0;
        quint32 tick = 0;
        quint32 scrollIndex = 0;
    } before_;
    GraphPenSet pens_;
};

// Frames whose 20 values drift by a few per cent from one sample to the
// next, as a gas analyser's partial pressures do, where the frames above
// jump by up to five times between samples: every curve then fills a band
// of the picture, and a refresh redraws most of it.
std::vector<QByteArray> driftingFramesOf20Channels()
{
    std::vector<QByteArray> frames;
    for (int v = 0; v < 4096; ++v) {
        TrendReply reply;
        for (int k = 0; k < 20; ++k)
            reply.values[size_t(k)] = 1e-10 * (1 + k) * (1.0 + 0.3 * std::sin(v * 2.0 * M_PI / 4096.0 * (1 + k % 3) + k))
                                      * (1.0 + 0.02 * std::sin(v * 1.7 + 0.3 * k));
        reply.tail.totalPressure = 1e-4;
        frames.push_back(buildTrendReply(1, reply));
    }
    return frames;
}

// The naive picture: every record of the 20 curves mapped to the same
// rectangle and drawn with QPainter into the same image.
void naivePicture(const CPendrixZTXDoc& doc, QImage& image)
{
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    const int n = int(doc.RecordCount());
    if (n < 2)
        return;
    const double t0 = doc.records[0].elapsed[0];
    const double span = std::max(1e-9, doc.records[size_t(n - 1)].elapsed[0] - t0);
    const QRect r(207, 52, kWidth - 217, kHeight - 114);
    QPolygon line(n);
    for (int c = 0; c < 20; ++c) {
        for (int i = 0; i < n; ++i) {
            const CZTXData& rec = doc.records[size_t(i)];
            const double x = r.left() + (rec.elapsed[0] - t0) / span * r.width();
            const double y = r.bottom() - (std::log10(std::max(1e-30f, rec.values[size_t(c)])) + 12.0) * r.height() / 8.0;
            line[i] = QPoint(int(x), int(y));
        }
        p.setPen(QColor::fromHsv(c * 17, 255, 200));
        p.drawPolyline(line);
    }
}

void report(const char* what, const Timing& t, const Timing& baseline, double target)
{
    std::printf("%-44s median %8.3f ms  p99 %8.3f ms  (%.3f of the naive picture; target below %.0f ms)\n", what,
                t.median, t.p99, t.median / baseline.median, target);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    // A store that fills saves its file under the document's relative name:
    // keep it out of the folder the benchmark was started in.
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());
    auto app = bench::appWithOneSensorType();
    bool ok = true;

    // The naive picture's image is the baseline's, not the window's: it is
    // there before the heap of the store and its window is measured.
    QImage naive(kWidth, kHeight, QImage::Format_RGB32);
    naive.fill(Qt::white);

    // 300,000 records at 30 s under the 90-day span: the window follows the
    // newest record and its left edge is interpolated.
    const size_t heapBefore = heapInUse();
    TrendWindowUnderTest longRun(*app, 300, 17);
    longRun.appendQuietly(300000);
    std::printf("records            %u at 30 s, span 90 days, %d x %d pixels, 20 channels\n",
                longRun.doc->RecordCount(), kWidth, kHeight);
    // Several seconds a picture: fewer repetitions of the naive one.
    const Timing baseLong = timeIt(10, [&] { naivePicture(*longRun.doc, naive); });
    std::printf("%-44s median %8.3f ms  p99 %8.3f ms\n", "naive picture, 300,000 records", baseLong.median,
                baseLong.p99);
    const Timing fullLong = timeIt(kRepetitions, [&] { longRun.fullRedraw(); });
    report("full redraw, 300,000 records", fullLong, baseLong, 30);
    ok = ok && fullLong.median < 30;
    // The heap of the store with its window, and its growth over further redraws.
    const size_t heapAfterFirst = heapInUse();
    for (int i = 0; i < kRepetitions; ++i)
        longRun.fullRedraw();
    const size_t heapAfter = heapInUse();
    const int values = int(longRun.doc->records[0].values.size());
    const double payload = 8 + 5 * 8 + 4.0 * values + CZTXData::SubstrateBytes + CZTXData::LotIdBytes + 4 + 4 + 4;
    const double heapRatio = double(heapAfter - heapBefore) / (payload * longRun.doc->RecordCount());
    const double images = double(longRun.view->surface().sizeInBytes() + longRun.view->m_memBitmap.sizeInBytes());
    std::printf("heap in use        %.1f MB for a payload of %.1f MB: %.2f times (target at most 1.5); "
                "of it the window's two images %.1f MB; growth over %d redraws %lld bytes\n",
                double(heapAfter - heapBefore) / 1e6, payload * longRun.doc->RecordCount() / 1e6, heapRatio,
                images / 1e6, kRepetitions, (long long)(heapAfter) - (long long)(heapAfterFirst));
    // The allocator's own bookkeeping moves by a few hundred bytes from run
    // to run; a block kept per redraw would add at least 2,400 over them.
    ok = ok && heapRatio <= 1.5 && heapAfter <= heapAfterFirst + 1024;

    const Timing refreshLong = timeIt(kRepetitions, [&] { longRun.appendSample(); });
    report("one-sample refresh, 300,000 records", refreshLong, baseLong, 1);
    ok = ok && refreshLong.median < 1;
    const std::vector<QByteArray> drifting = driftingFramesOf20Channels();
    {
        TrendWindowUnderTest longDrift(*app, 300, 17, drifting);
        longDrift.appendQuietly(300000);
        const Timing refresh = timeIt(kRepetitions, [&] { longDrift.appendSample(); });
        report("  the same, values drifting", refresh, baseLong, 1);
        ok = ok && refresh.median < 1;
    }

    // 3,600 records at 1 s under the 1-hour span: all data fit, also with
    // the sample appended (records 0 .. 3,600 s). Each timed sample goes to
    // that window: the sample before it is taken out again and the window
    // drawn afresh, untimed.
    TrendWindowUnderTest hour(*app, 10, 7);
    hour.appendQuietly(3600);
    const Timing baseHour = timeIt(kRepetitions, [&] { naivePicture(*hour.doc, naive); });
    std::printf("%-44s median %8.3f ms  p99 %8.3f ms\n", "naive picture, 3,600 records", baseHour.median,
                baseHour.p99);
    const Timing fullHour = timeIt(kRepetitions, [&] { hour.fullRedraw(); });
    report("full redraw, 3,600 records", fullHour, baseHour, 30);
    ok = ok && fullHour.median < 30;
    // Whether every timed sample found all data fitting and took the refresh.
    const auto allFitRefresh = [](TrendWindowUnderTest& w) {
        const TrendPictureState& t = w.view->m_trend;
        return t.refreshed && t.window.kind == TrendWindowCase::AllFit;
    };
    const auto oneSampleIntoTheHour = [&](TrendWindowUnderTest& w, const char* what) {
        bool first = true, fits = true;
        const Timing t = bench::timeEachAfter(
            kRepetitions,
            [&] {
                if (!first) {
                    fits = fits && allFitRefresh(w);
                    w.dropNewest();
                }
                first = false;
            },
            [&] { w.appendSample(); });
        fits = fits && allFitRefresh(w) && w.doc->RecordCount() == 3601;
        report(what, t, baseHour, 1);
        if (!fits)
            std::printf("  (the sample did not find all data fitting, or was not refreshed)\n");
        return t.median < 1 && fits;
    };
    ok = oneSampleIntoTheHour(hour, "one-sample refresh, 3,600 records") && ok;
    {
        TrendWindowUnderTest hourDrift(*app, 10, 7, drifting);
        hourDrift.appendQuietly(3600);
        ok = oneSampleIntoTheHour(hourDrift, "  the same, values drifting") && ok;
    }
    // Once the hour is full the window follows the newest record: every
    // sample moves every point a little, and the whole curve band is drawn
    // again. The worst case of the hour window.
    {
        TrendWindowUnderTest following(*app, 10, 7);
        following.appendQuietly(3601);
        const Timing refresh = timeIt(kRepetitions, [&] { following.appendSample(); });
        report("one-sample refresh, hour full and following", refresh, baseHour, 1);
        TrendWindowUnderTest followingDrift(*app, 10, 7, drifting);
        followingDrift.appendQuietly(3601);
        const Timing drift = timeIt(kRepetitions, [&] { followingDrift.appendSample(); });
        report("  the same, values drifting", drift, baseHour, 1);
        ok = ok && refresh.median < 1 && drift.median < 1;
    }

    // Four windows, one sample per second each for 60 s: the GUI thread's CPU.
    // The windows are shown, and each second's events (the painting) run.
    std::vector<std::unique_ptr<TrendWindowUnderTest>> four;
    for (int k = 0; k < 4; ++k) {
        four.push_back(std::make_unique<TrendWindowUnderTest>(*app, 10, 7));
        four.back()->appendQuietly(3600);
        four.back()->view->show();
    }
    QCoreApplication::processEvents();
    const double cpuStart = threadCpuSeconds();
    for (int second = 0; second < 60; ++second) {
        for (auto& w : four)
            w->appendSample();
        QCoreApplication::processEvents();
    }
    const double cpu = threadCpuSeconds() - cpuStart;
    std::printf("four windows       %.3f s of GUI-thread CPU in 60 s: %.2f %% of one core (target below 10 %%)\n", cpu,
                cpu / 60.0 * 100.0);
    ok = ok && cpu / 60.0 < 0.10;
    return ok ? 0 : 1;
}
