// The joining of "Open Data File(Combine)" against opening the same files one
// after another, in time and in the memory of the records, for three trend
// files of 20 channels and three scan files of m/z 1-100.
//
//   bench_peripheral_windows [records per file]
#include "datafiles/data_file.h"
#include "datafiles/data_file_combine.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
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
    // Baseline: the three files opened one after another.
    Clock::time_point t0 = Clock::now();
    std::vector<std::unique_ptr<DataFileDocument>> opened;
    for (const QString& p : paths) {
        opened.push_back(std::make_unique<DataFileDocument>());
        if (!openDataFile(p, *opened.back(), {}).opened())
            std::printf("%s: cannot open %s\n", what, qPrintable(p));
    }
    const double openSeconds = secondsSince(t0);
    qint64 openBytes = 0;
    for (const auto& d : opened)
        openBytes += recordBytes(*d);
    opened.clear();

    // The joining as the command does it: every file read and judged, room
    // made once, then the later files' records moved behind the first's.
    t0 = Clock::now();
    auto joined = std::make_unique<DataFileDocument>();
    openDataFile(paths[0], *joined, {});
    std::vector<std::unique_ptr<DataFileDocument>> later;
    qint64 total = joined->recordCount;
    for (int f = 1; f < 3; ++f) {
        later.push_back(std::make_unique<DataFileDocument>());
        openDataFile(paths[f], *later.back(), {});
        if (joinRefusal(*joined, f == 1 ? *joined : *later[size_t(f - 2)], *later.back(), paths[0], paths[f - 1],
                        paths[f]))
            std::printf("%s: refused %s\n", what, qPrintable(paths[f]));
        total += later.back()->recordCount;
    }
    joined->records.reserve(size_t(total));
    for (int f = 1; f < 3; ++f) {
        DataFileMessage m;
        if (appendDataFile(*joined, *later[size_t(f - 1)], paths[0], paths[f - 1], paths[f], {}, &m)
            != CombineStatus::Joined)
            std::printf("%s: not joined: %s\n", what, qPrintable(m.text));
    }
    const double joinSeconds = secondsSince(t0);
    const qint64 joinBytes = recordBytes(*joined);
    std::printf("%-6s 3 x %d records: join %.3f s, three opens %.3f s, ratio %.2f (target <= 1.30)\n", what,
                records, joinSeconds, openSeconds, joinSeconds / openSeconds);
    std::printf("%-6s records in memory: joined %.1f MB, three opened %.1f MB, ratio %.2f (target <= 1.10)\n", what,
                double(joinBytes) / 1e6, double(openBytes) / 1e6, double(joinBytes) / double(openBytes));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    run("trend", 2, 20, records, dir);
    run("scan", 1, 100, records, dir);
    std::printf("graph-only layout resize: not measured by this program\n");
    return 0;
}
