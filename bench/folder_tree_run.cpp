// A PLC-linked trend run of 20 channels with the automatic CSV output on:
// every frame goes to the date, lot, glass and hour files and to their four
// CSV twins. Prints the median and p99 per frame, a baseline of the same
// bytes written to eight files with plain write and flush calls (in blocks
// of frames that alternate with the run's), and the
// median of the first and the last thousand frames (a twin row must cost the
// same however many rows came before it). The frames come at the fastest
// trend pace, ten a second, so one row in ten moves its twin's End Time on
// by a second; the hour files rotate on the way.
//
//   bench_folder_tree_run [frames, default 100000]
#include "bench_documents.h"
#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "protocol/measure_reply.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace ztx;

namespace {

class LinkedPlc : public PlcLink
{
public:
    void ReadLotGlassIds(int, QByteArray& lotId, QByteArray& glassId, int&) override
    {
        lotId = "LOT-0001";
        glassId = "   1";
    }
    bool LotIdFlag(int) override { return true; }
    bool SubNoFlag(int) override { return true; }
};

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

qint64 bytesBelow(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    // Fewer frames for a run under a profiler; the first and last thousand
    // need at least two thousand.
    const int frameCount = argc > 1 ? std::max(2000, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    auto app = bench::appWithOneSensorType();
    app->PlcFlag = 1;
    app->Auto_CSV_Save_Flag = 1;
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    QDir(dir.path()).mkpath(QStringLiteral("csv"));
    app->Auto_CSV_Save_Path = toCp932(dir.path() + QStringLiteral("/csv/"));
    app->sensorSettings[1].SaveFolder = dir.path() + QStringLiteral("/data/");

    RecipeRecord r = bench::trendRecipeOf20Channels();
    r.dataSaveMode = SaveAuto;
    app->recipes[1] = r;

    LinkedPlc plc;
    DocumentNeighbours n;
    n.plc = &plc;
    CPendrixZTXDoc doc(*app, n);
    doc.AttachSensor(1, 0);
    doc.recipeNo = 1;
    doc.SetRecipe();
    doc.ResetMeasurementData();
    doc.lotLinked = 1;
    doc.Measuring = 1;
    if (!doc.OpenRunStartFiles()) {
        std::printf("the run's files could not be opened\n");
        return 1;
    }

    const std::vector<QByteArray> frames = bench::trendFramesOf20Channels(1);
    const qint64 firstSecond = CTime::GetCurrentTime().GetTime();
    const qint64 startBytes = bytesBelow(dir.path());
    std::vector<double> micros;
    micros.reserve(frameCount);
    int framesDone = 0;
    const auto runFrames = [&](int count) {
        for (int k = 0; k < count && framesDone < frameCount; ++k, ++framesDone) {
            const int i = framesDone;
            const QByteArray& frame = frames[size_t(i) % frames.size()];
            const CTime frameTime(firstSecond + i / 10);
            const auto start = std::chrono::steady_clock::now();
            doc.SetReceiveBuffer(frame, frameTime);
            if (doc.CheckMeasureReply(int(frame.size()), 0) == 0)
                doc.OnReceiveData();
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    };

    // The baseline: the same bytes per frame, in eight appends of an eighth
    // each, every one flushed. Its frames alternate with the run's in blocks
    // of a thousand, so that the load of other programs on the machine
    // falls on both alike; the bytes per frame are those of the first block.
    constexpr int kBlock = 1000;
    runFrames(kBlock);
    const qint64 blockBytes = (bytesBelow(dir.path()) - startBytes) / kBlock;
    std::vector<FILE*> files;
    for (int k = 0; k < 8; ++k)
        files.push_back(std::fopen(QFile::encodeName(dir.path() + QStringLiteral("/base%1").arg(k)).constData(), "ab"));
    const std::vector<char> bytes(size_t(std::max<qint64>((blockBytes + 7) / 8, 1)), 'x');
    std::vector<double> baseline;
    baseline.reserve(frameCount);
    const auto runBaseline = [&](int count) {
        for (int k = 0; k < count && int(baseline.size()) < frameCount; ++k) {
            const auto start = std::chrono::steady_clock::now();
            for (FILE* f : files) {
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fflush(f);
            }
            baseline.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    };
    runBaseline(kBlock);
    while (framesDone < frameCount) {
        runFrames(kBlock);
        runBaseline(kBlock);
    }
    for (FILE* f : files)
        std::fclose(f);
    qint64 baselineBytes = 0;
    for (int k = 0; k < 8; ++k)
        baselineBytes += QFileInfo(dir.path() + QStringLiteral("/base%1").arg(k)).size();
    const qint64 perFrame = (bytesBelow(dir.path()) - baselineBytes - startBytes) / frameCount;
    doc.Measuring = 0;
    doc.FinishRunFiles();

    const double median = medianOf(micros);
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    const double p99 = sorted[size_t(double(sorted.size()) * 0.99)];
    const double first = medianOf(std::vector<double>(micros.begin(), micros.begin() + 1000));
    const double last = medianOf(std::vector<double>(micros.end() - 1000, micros.end()));
    const double base = medianOf(baseline);
    std::printf("PLC-linked trend run, 20 channels, 4 data files and 4 CSV twins, %d frames\n", frameCount);
    std::printf("bytes written per frame: %lld (the baseline writes %lld)\n", static_cast<long long>(perFrame),
                static_cast<long long>(8 * bytes.size()));
    std::printf("per frame: median %.1f us, p99 %.1f us\n", median, p99);
    std::printf("baseline (8 plain appends with flush): median %.1f us; ratio %.2f (target <= 2)\n", base,
                median / base);
    std::printf("first 1000 frames median %.1f us, last 1000 %.1f us; ratio %.2f (target <= 1.2)\n", first, last,
                last / first);
    return 0;
}
