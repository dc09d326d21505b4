// Two figures of the peripheral windows, each beside a baseline measured in
// the same run:
//   - the joining of "Open Data File(Combine)" against opening the same files
//     one after another, in time and in the memory of the records, for three
//     trend files of 20 channels and three scan files of m/z 1-100;
//   - the graph-only layout on the offscreen platform: a resize of the main
//     window with 32 tiled trend windows of 3,600 records each (the layout
//     and every redraw it causes, until the events are done) against 32 full
//     redraws of the same pictures at the new tile size, in the GUI thread's
//     CPU time; beside it, for comparison, 32 redraws repeated at a size
//     already drawn, which the pictures make cheaper by what they keep.
//
//   bench_peripheral_windows [records per file] [resizes] [picture.png]
// With a picture file named, the main window with its 32 tiles is rendered
// into it after the runs.
#include "app/gui/pendrix_ztx_app.h"
#include "datafiles/data_file.h"
#include "datafiles/data_file_combine.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace ztx;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::unique_ptr<DataFileDocument> makeDocument(int mode, int records, int values, qint64 start)
{
    auto doc = std::make_unique<DataFileDocument>();
    doc->measureMode = mode;
    recipeSet<quint8>(doc->recipe, rcp::Mode, quint8(mode));
    if (mode == 1) {
        recipeSet<qint16>(doc->recipe, rcp::ScanFirstMass, 1);
        recipeSet<qint16>(doc->recipe, rcp::ScanLastMass, qint16(values));
        doc->pointsCount = values;
    } else {
        doc->measuredCount = values;
        for (int ch = 1; ch <= values; ++ch) {
            doc->measured[size_t(ch)] = 1;
            recipeSet<qint32>(doc->recipe, rcp::ChannelOn + 4 * (ch - 1), 1);
            recipeSet<qint16>(doc->recipe, rcp::ChannelMass + 2 * (ch - 1), qint16(2 * ch));
        }
    }
    doc->records.resize(size_t(records));
    for (int i = 0; i < records; ++i) {
        CZTXData& r = doc->records[size_t(i)];
        r.allocate(values, mode == 1);
        r.time = start + i;
        r.elapsed[0] = double(i);
        for (int j = 0; j < values; ++j)
            r.values[size_t(j)] = 1.0e-10f * float(j + i % 7);
        std::memcpy(r.lotId.data(), "LOT", 4);
    }
    doc->recordCount = records;
    return doc;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

constexpr int kJoinRounds = 5;

qint64 recordBytes(const DataFileDocument& doc)
{
    qint64 bytes = qint64(doc.records.capacity()) * qint64(sizeof(CZTXData));
    for (const CZTXData& r : doc.records)
        bytes += qint64(r.values.heapCapacity() + r.calcValues.heapCapacity()) * qint64(sizeof(float));
    return bytes;
}

void run(const char* what, int mode, int values, int records, const QTemporaryDir& dir)
{
    QStringList paths;
    for (int f = 0; f < 3; ++f) {
        auto doc = makeDocument(mode, records, values, 1706700000 + qint64(f) * (records + 3600));
        const QString path = dir.filePath(QStringLiteral("%1_%2.dat").arg(QLatin1String(what)).arg(f));
        if (saveDataFile(path, *doc, {}) != ArchiveStatus::Ok) {
            std::printf("%s: cannot write %s\n", what, qPrintable(path));
            return;
        }
        paths << path;
    }
    // Five rounds, each the baseline and then the join; the medians of
    // both, so that one slow moment of a shared machine decides nothing.
    std::vector<double> openTimes, joinTimes;
    qint64 openBytes = 0, joinBytes = 0;
    for (int round = 0; round < kJoinRounds; ++round) {
        // Baseline: the three files opened one after another.
        Clock::time_point t0 = Clock::now();
        std::vector<std::unique_ptr<DataFileDocument>> opened;
        for (const QString& p : paths) {
            opened.push_back(std::make_unique<DataFileDocument>());
            if (!openDataFile(p, *opened.back(), {}).opened())
                std::printf("%s: cannot open %s\n", what, qPrintable(p));
        }
        openTimes.push_back(secondsSince(t0));
        openBytes = 0;
        for (const auto& d : opened)
            openBytes += recordBytes(*d);
        opened.clear();

        // The joining as the command does it: room for the records of every
        // file from the counts of their headers, the first file read, each
        // later one read straight behind the records before it and judged.
        t0 = Clock::now();
        auto joined = std::make_unique<DataFileDocument>();
        qint64 room = 0;
        for (const QString& p : paths)
            withFileBytes(p, [&room](QByteArrayView bytes) { room += declaredRecordCount(bytes, {}); });
        joined->records.reserve(size_t(room));
        openDataFile(paths[0], *joined, {});
        for (int f = 1; f < 3; ++f) {
            const qint32 held = joined->recordCount;
            auto header = std::make_unique<DataFileDocument>();
            loadBehind(*joined, *header, {}, [&](DataFileDocument& next, const DataFileContext& behind) {
                return openDataFile(paths[f], next, behind);
            });
            if (std::optional<DataFileMessage> refused =
                    acceptBehind(*joined, held, *header, paths[0], paths[f - 1], paths[f]))
                std::printf("%s: refused: %s\n", what, qPrintable(refused->text));
        }
        joinTimes.push_back(secondsSince(t0));
        joinBytes = recordBytes(*joined);
    }
    const double openSeconds = median(openTimes), joinSeconds = median(joinTimes);
    std::printf("%-6s 3 x %d records: join %.3f s, three opens %.3f s (medians of %d), ratio %.2f (target <= 1.30)\n",
                what, records, joinSeconds, openSeconds, kJoinRounds, joinSeconds / openSeconds);
    std::printf("%-6s records in memory: joined %.1f MB, three opened %.1f MB, ratio %.2f (target <= 1.10)\n", what,
                double(joinBytes) / 1e6, double(openBytes) / 1e6, double(joinBytes) / double(openBytes));
}

// ---------------------------------------------------------------- graph-only resize

constexpr int kTiles = 32;
constexpr int kTileRecords = 3600;
constexpr int kChannels = 20;

// The GUI thread's own CPU time: what the other programs on a shared
// machine take does not count in it.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// A Trend window of sensor n measuring, with an hour of records, one a
// second, of 20 channels, shown over the span of an hour. (A tile of a
// sensor that is only connected shows a grey field, not its curves.)
void fillTrendDocument(CPendrixZTXDoc& doc, int n)
{
    doc.AttachSensor(n, 0);
    doc.recipeNo = 1;
    doc.measureMode = 2;
    doc.Recipe.mode = 2;
    doc.Recipe.trendUnitY = 1;
    doc.Recipe.run.trendIntervalAuto = 0;
    doc.Recipe.run.trendIntervalTenths = 10;
    doc.hScale = 7; // one hour
    doc.logScale[0] = 1;
    doc.yAxis[4] = {1, -3, 1, -11};
    doc.dispTrendNum = 0; // the graph alone, no value panel
    doc.measuredCount = kChannels;
    for (int c = 0; c < kChannels; ++c) {
        doc.Recipe.channelOn[c] = 1;
        doc.Recipe.channelMass[c] = qint16(2 + 2 * c);
        doc.measured[size_t(c + 1)] = 1;
        doc.TrendChannelShownFlags[size_t(c)] = 1;
    }
    doc.records.resize(kTileRecords);
    for (int i = 0; i < kTileRecords; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1767225600 + i;
        r.elapsed[0] = i;
        r.values.resize(kChannels);
        for (int c = 0; c < kChannels; ++c)
            r.values[size_t(c)] = float(1e-9 * (1 + 20 * c) * (1.0 + 0.3 * std::sin(0.01 * i + c))
                                        * (1.0 + 0.02 * std::sin(1.7 * i + c)));
    }
    doc.recordCount = kTileRecords;
    doc.DisplayReady = 1;
    doc.Measuring = 1;
}

void graphOnlyResize(int resizes, const QString& picture)
{
    CPendrixZTXApp app;
    std::vector<std::unique_ptr<CPendrixZTXDoc>> docs;
    CMainFrame frame(app);
    frame.CreateGraphPens();
    frame.OnSysColorChange();
    frame.resize(1600, 1000);
    std::vector<CChildFrame*> tiles;
    for (int n = 1; n <= kTiles; ++n) {
        docs.push_back(std::make_unique<CPendrixZTXDoc>(app));
        fillTrendDocument(*docs.back(), n);
        app.SensorDocument[size_t(n)] = docs.back().get();
        app.SensorConnected[size_t(n)] = 1;
        auto* child = new CChildFrame(*docs.back(), frame, {});
        child->SetTitle(QStringLiteral("Sensor %1  PDW100 ").arg(n));
        frame.mdiArea()->addSubWindow(child);
        child->show();
        tiles.push_back(child);
    }
    frame.show();
    QApplication::processEvents();
    frame.ToggleOnlyGraph();
    QApplication::processEvents();

    // The same 32 pictures in views of their own, outside any window: the
    // baseline draws them at the size the tiles' views have just taken, as
    // the first redraw at that size (nothing the pictures keep from the
    // last redraw at the same size is of use).
    std::vector<std::unique_ptr<CPendrixZTXView>> alone;
    for (const auto& doc : docs) {
        alone.push_back(std::make_unique<CPendrixZTXView>(*doc, frame.graphPens()));
        alone.back()->setAttribute(Qt::WA_DontShowOnScreen);
        alone.back()->show();
    }
    QApplication::processEvents();

    // Two main-window sizes, each resize going to the other one; each
    // baseline is measured at the tile size the resize has just made.
    const QSize sizes[2] = {QSize(1600, 1000), QSize(1440, 880)};
    std::vector<double> resizeMs, firstMs, againMs;
    const auto drawsSoFar = [&tiles] {
        int n = 0;
        for (const CChildFrame* c : tiles)
            n += c->view()->layoutCount();
        return n;
    };
    int draws = 0;
    for (int k = 0; k < resizes; ++k) {
        const int before = drawsSoFar();
        double t0 = threadCpuMs();
        frame.resize(sizes[(k + 1) % 2]);
        QApplication::processEvents();
        resizeMs.push_back(threadCpuMs() - t0);
        draws += drawsSoFar() - before;

        t0 = threadCpuMs();
        for (size_t i = 0; i < tiles.size(); ++i)
            alone[i]->resize(tiles[i]->view()->size()); // resized, a view redraws in full
        QApplication::processEvents();
        firstMs.push_back(threadCpuMs() - t0);

        t0 = threadCpuMs();
        for (CChildFrame* c : tiles)
            c->view()->UpdateAllViews();
        QApplication::processEvents();
        againMs.push_back(threadCpuMs() - t0);
    }
    const QSize cell = tiles.back()->size();
    const double resize = median(resizeMs), first = median(firstMs), again = median(againMs);
    std::printf("graph-only resize, %d tiles of %d records (last tile %dx%d), GUI thread CPU: resize %.2f ms, "
                "%d full redraws at the new size %.2f ms, ratio %.2f (target <= 1.30); full redraws per tile and "
                "resize %.2f\n",
                kTiles, kTileRecords, cell.width(), cell.height(), resize, kTiles, first, resize / first,
                double(draws) / double(kTiles * resizes));
    std::printf("graph-only resize against %d redraws repeated at the same size %.2f ms: ratio %.2f\n", kTiles, again,
                resize / again);
    if (!picture.isEmpty() && !frame.grab().save(picture))
        std::printf("cannot write %s\n", qPrintable(picture));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int resizes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
    QTemporaryDir dir;
    run("trend", 2, 20, records, dir);
    run("scan", 1, 100, records, dir);
    graphOnlyResize(resizes, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    return 0;
}
