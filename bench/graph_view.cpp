// The trend window of 1600 x 900 pixels with 20 channels shown, drawn on the
// offscreen platform: the full redraw and the refresh after one new sample,
// beside a naive picture that draws every record of the same 20 curves into
// the same image; the heap of a 300,000-record store with its window against
// the records' payload; and the GUI thread's CPU time with four windows fed
// one sample per second each.
#include "bench_documents.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/trend_picture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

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

struct Timing
{
    double median = 0;
    double p99 = 0;
};

Timing timeIt(int repetitions, const std::function<void()>& work)
{
    std::vector<double> ms;
    ms.reserve(size_t(repetitions));
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))]};
}

// One trend window over one document: the document appends records through
// its trend processing and calls the window's picture, as in a run.
class TrendWindowUnderTest : public GraphView
{
public:
    TrendWindowUnderTest(AppState& app, int periodTenths, int spanIndex) : app_(app), clock_(CTime(1700000000), 1000)
    {
        RecipeRecord r = bench::trendRecipeOf20Channels();
        r.run.trendIntervalAuto = 0;
        r.run.trendIntervalTenths = periodTenths;
        app.recipes[1] = r;
        DocumentNeighbours nb;
        nb.view = this;
        doc = std::make_unique<CPendrixZTXDoc>(app, nb);
        doc->AttachSensor(1, 0);
        doc->recipeNo = 1;
        doc->SetRecipe();
        doc->ResetMeasurementData();
        doc->DisplayReady = 1;
        doc->logScale = {1, 1, 1, 1};
        doc->TrendChannelShownFlags.fill(1);
        periodMs_ = periodTenths * 100;
        frames_ = bench::trendFramesOf20Channels(1);
        pens_ = buildGraphPens(app.colorTable, app.TrendChannelBoldFlags, QColor(Qt::black));

        surface = QImage(kWidth, kHeight, QImage::Format_RGB32);
        surface.fill(QColor(240, 240, 240));
        picture = QImage(kWidth, kHeight, QImage::Format_RGB32);
        in_.doc = doc.get();
        in_.app = &app;
        in_.pens = &pens_;
        in_.frame = frame();
        in_.images = {&surface, &picture};
        in_.style.fontNormal.setPixelSize(16);
        in_.style.fontSmall.setPixelSize(14);
        in_.style.face = QColor(240, 240, 240);
        in_.style.text = Qt::black;
        in_.spanIndex = spanIndex;
        for (int g = 0; g < 4; ++g) {
            in_.scales.origin[size_t(g)] = -12.0f;
            in_.scales.scale[size_t(g)] = float(in_.frame.height) / 8.0f;
        }
        for (int k = 1; k < 8; ++k)
            yGrid_.push_back(in_.frame.paintBottom - int(k * in_.scales.scale[0]));
        in_.scales.yGrid = yGrid_;
    }

    // Records appended without drawing (filling the store of a long run).
    void appendQuietly(int count)
    {
        drawing_ = false;
        for (int i = 0; i < count; ++i)
            appendSample();
        drawing_ = true;
    }
    // One record through the trend processing; the document draws it.
    void appendSample()
    {
        ScopedClockOverride use(clock_);
        clock_.advance(periodMs_);
        const QByteArray& f = frames_[size_t(sample_++) % frames_.size()];
        doc->SetReceiveBuffer(f, CTime::GetCurrentTime());
        if (doc->CheckMeasureReply(int(f.size()), 0) == 0)
            doc->OnReceiveData();
    }
    void fullRedraw() { drawTrendPicture(in_, state_); }

    void DrawTrendGraph() override
    {
        if (drawing_)
            drawTrendPicture(in_, state_);
    }

    std::unique_ptr<CPendrixZTXDoc> doc;
    QImage surface;
    QImage picture;

private:
    static GraphFrame frame()
    {
        GraphFrame f;
        f.top = 52;
        f.bottom = kHeight - 62;
        f.height = kHeight - 114;
        f.paintBottom = kHeight - 112;
        f.left = 207;
        f.right = kWidth - 10;
        f.width = f.right - f.left;
        f.clientWidth = kWidth;
        f.clientHeight = kHeight;
        return f;
    }

    AppState& app_;
    ManualClock clock_;
    qint64 periodMs_ = 1000;
    int sample_ = 0;
    bool drawing_ = true;
    std::vector<QByteArray> frames_;
    GraphPenSet pens_;
    std::vector<int> yGrid_;
    TrendPictureInput in_;
    TrendPictureState state_;
};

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    auto app = bench::appWithOneSensorType();
    bool ok = true;

    // 300,000 records at 30 s under the 90-day span: the window follows the
    // newest record and its left edge is interpolated.
    const size_t heapBefore = heapInUse();
    TrendWindowUnderTest longRun(*app, 300, 17);
    longRun.appendQuietly(300000);
    std::printf("records            %u at 30 s, span 90 days, %d x %d pixels, 20 channels\n",
                longRun.doc->RecordCount(), kWidth, kHeight);
    QImage naive(kWidth, kHeight, QImage::Format_RGB32);
    const Timing baseLong = timeIt(kRepetitions, [&] { naivePicture(*longRun.doc, naive); });
    std::printf("%-44s median %8.3f ms  p99 %8.3f ms\n", "naive picture, 300,000 records", baseLong.median,
                baseLong.p99);
    const Timing fullLong = timeIt(kRepetitions, [&] { longRun.fullRedraw(); });
    report("full redraw, 300,000 records", fullLong, baseLong, 30);
    ok = ok && fullLong.median < 30;
    const size_t heapAfterFirst = heapInUse();
    const Timing refreshLong = timeIt(kRepetitions, [&] { longRun.appendSample(); });
    report("one-sample refresh, 300,000 records", refreshLong, baseLong, 1);
    ok = ok && refreshLong.median < 1;
    for (int i = 0; i < 3; ++i)
        longRun.fullRedraw();
    const size_t heapAfter = heapInUse();

    const int values = int(longRun.doc->records[0].values.size());
    const double payload = 8 + 5 * 8 + 4.0 * values + CZTXData::SubstrateBytes + CZTXData::LotIdBytes + 4 + 4 + 4;
    const double heapRatio = double(heapAfter - heapBefore) / (payload * longRun.doc->RecordCount());
    std::printf("heap in use        %.1f MB for a payload of %.1f MB: %.2f times (target at most 1.5); "
                "growth over the repetitions %lld bytes\n",
                double(heapAfter - heapBefore) / 1e6, payload * longRun.doc->RecordCount() / 1e6, heapRatio,
                (long long)(heapAfter) - (long long)(heapAfterFirst));
    ok = ok && heapRatio <= 1.5;

    // 3,600 records at 1 s under the 1-hour span: all data fit.
    TrendWindowUnderTest hour(*app, 10, 7);
    hour.appendQuietly(3599);
    const Timing baseHour = timeIt(kRepetitions, [&] { naivePicture(*hour.doc, naive); });
    std::printf("%-44s median %8.3f ms  p99 %8.3f ms\n", "naive picture, 3,600 records", baseHour.median,
                baseHour.p99);
    const Timing fullHour = timeIt(kRepetitions, [&] { hour.fullRedraw(); });
    report("full redraw, 3,600 records", fullHour, baseHour, 30);
    ok = ok && fullHour.median < 30;
    const Timing refreshHour = timeIt(kRepetitions, [&] { hour.appendSample(); });
    report("one-sample refresh, 3,600 records", refreshHour, baseHour, 1);
    ok = ok && refreshHour.median < 1;

    // Four windows, one sample per second each for 60 s: the GUI thread's CPU.
    std::vector<std::unique_ptr<TrendWindowUnderTest>> four;
    for (int k = 0; k < 4; ++k) {
        four.push_back(std::make_unique<TrendWindowUnderTest>(*app, 10, 7));
        four.back()->appendQuietly(3600);
        four.back()->fullRedraw();
    }
    const double cpuStart = threadCpuSeconds();
    for (int second = 0; second < 60; ++second)
        for (auto& w : four)
            w->appendSample();
    const double cpu = threadCpuSeconds() - cpuStart;
    std::printf("four windows       %.3f s of GUI-thread CPU in 60 s: %.2f %% of one core (target below 10 %%)\n", cpu,
                cpu / 60.0 * 100.0);
    ok = ok && cpu / 60.0 < 0.10;
    return ok ? 0 : 1;
}
