// Writing and reading a full store of 300,000 records, beside a plain
// sequential write and read of as many bytes in the same run, and the cost
// of appending one streamed record.
//
//   bench_datafiles_throughput [records]
#include "datafiles/data_file.h"
#include "datafiles/streamed_data_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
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

std::unique_ptr<DataFileDocument> makeDocument(int mode, int records, int values)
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
        for (int ch = 1; ch <= values; ++ch)
            doc->measured[size_t(ch)] = 1;
    }
    doc->records.resize(size_t(records));
    for (int i = 0; i < records; ++i) {
        CZTXData& r = doc->records[size_t(i)];
        r.allocate(values, mode == 1);
        r.time = 1706700000 + i;
        r.elapsed[0] = double(i);
        for (int j = 0; j < values; ++j)
            r.values[size_t(j)] = 1.0e-10f * float(j + i % 7);
        std::memcpy(r.substrate.data(), "  12", 5);
        r.stepId = i % 100;
    }
    doc->recordCount = records;
    return doc;
}

double plainWrite(const QString& path, qint64 bytes)
{
    std::vector<char> chunk(1 << 20, 'x');
    const auto start = Clock::now();
    QSaveFile f(path);
    f.open(QIODevice::WriteOnly);
    for (qint64 left = bytes; left > 0; left -= qint64(chunk.size()))
        f.write(chunk.data(), std::min<qint64>(left, qint64(chunk.size())));
    f.commit();
    return secondsSince(start);
}

double plainRead(const QString& path)
{
    std::vector<char> chunk(1 << 20);
    const auto start = Clock::now();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    unsigned sum = 0;
    for (qint64 n; (n = f.read(chunk.data(), qint64(chunk.size()))) > 0;)
        for (qint64 i = 0; i < n; i += 4096)
            sum += unsigned(chunk[size_t(i)]);
    const double s = secondsSince(start);
    if (sum == 1)
        std::puts("");
    return s;
}

// The same bytes read whole into fresh memory, as a reader that keeps what it reads must.
double plainReadWhole(const QString& path)
{
    const auto start = Clock::now();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    std::unique_ptr<char[]> all(new char[size_t(f.size())]);
    const qint64 n = f.read(all.get(), f.size());
    const double s = secondsSince(start);
    if (n < 0 || all[0] == 1)
        std::puts("");
    return s;
}

void report(const char* what, qint64 bytes, double ours, double plain)
{
    const double mb = double(bytes) / 1.0e6;
    std::printf("%-26s %9.1f MB  %8.3f s  %8.1f MB/s   plain %8.3f s  %8.1f MB/s   ratio %.2f  %s\n", what, mb, ours,
                mb / ours, plain, mb / plain, plain / ours, plain / ours >= 0.5 ? "ok" : "BELOW TARGET");
}

void fileRun(const QTemporaryDir& dir, const char* name, int mode, int records, int values)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    auto doc = makeDocument(mode, records, values);
    DataFileContext ctx;
    // A first save gives the size; then the plain run, so that the timed
    // save does not meet the plain run's dirty pages, nor the other way round.
    saveDataFile(path, *doc, ctx);
    const qint64 bytes = QFile(path).size();
    QFile::remove(path);
    const double plainW = plainWrite(path + ".plain", bytes);
    const double plainR = plainRead(path + ".plain");
    const double plainWhole = plainReadWhole(path + ".plain");
    auto start = Clock::now();
    if (saveDataFile(path, *doc, ctx) != ArchiveStatus::Ok)
        std::printf("%s: save failed\n", name);
    const double written = secondsSince(start);
    doc.reset();

    auto back = std::make_unique<DataFileDocument>();
    start = Clock::now();
    const DataFileLoadResult result = openDataFile(path, *back, ctx);
    const double read = secondsSince(start);
    if (!result.opened() || back->recordCount != records)
        std::printf("%s: read back %d records\n", name, back->recordCount);

    char label[64];
    std::snprintf(label, sizeof label, "%s write", name);
    report(label, bytes, written, plainW);
    std::snprintf(label, sizeof label, "%s read", name);
    report(label, bytes, read, plainR);
    std::snprintf(label, sizeof label, "%s read (whole)", name);
    report(label, bytes, read, plainWhole);
    QFile::remove(path + ".plain");
    QFile::remove(path);
}

void appendRun(const QTemporaryDir& dir)
{
    auto doc = makeDocument(2, 0, 20);
    recipeSet<qint8>(doc->recipe, rcp::SaveMode, 3);
    auto source = makeDocument(2, 1, 20);
    DataFileContext ctx;
    StreamedDataFile file;
    file.create(dir.filePath("append.ztt"), *doc, ctx);
    std::vector<double> micros;
    const int n = 10000;
    micros.reserve(n);
    doc->records.reserve(n);
    for (int i = 0; i < n; ++i) {
        doc->records.push_back(source->records[0]);
        const auto start = Clock::now();
        file.append(*doc, ctx, ZtxFileMain);
        micros.push_back(secondsSince(start) * 1.0e6);
        ++doc->recordCount;
    }
    file.finish(*doc);
    std::sort(micros.begin(), micros.end());
    const double median = micros[micros.size() / 2];
    std::printf("%-26s %d records  median %.2f us  p99 %.2f us  %s\n", "stream append", n, median,
                micros[micros.size() * 99 / 100], median < 50.0 ? "ok" : "ABOVE TARGET");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300000;
    QTemporaryDir dir;
    fileRun(dir, "trend 20 ch", 2, records, 20);
    fileRun(dir, "scan 1-100 amu", 1, records, 100);
    appendRun(dir);
    return 0;
}
