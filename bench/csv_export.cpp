// Export of a full trend record store (300,000 records of 20 channels with
// total pressure and both analog inputs) as CSV text: our writer, as Save As
// Text runs it (header, head line, every row, the file put in place and
// synced), beside a plain writer of the same rows (snprintf of every field
// into a buffer, one write call per 64 KiB). Both files must be identical.
// Prints the rows per second of each and their ratio.
#include "datafiles/csv_file.h"
#include "datafiles/recipe_image.h"
#include "platform/clock.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

using namespace ztx;

namespace {

constexpr int kRecords = 300000;
constexpr qint64 kFirstTime = 1767568500; // 2026-01-05 08:15:00 JST
constexpr size_t kChunk = 64 * 1024;

std::unique_ptr<DataFileDocument> makeDocument()
{
    auto doc = std::make_unique<DataFileDocument>();
    doc->sensorNo = 3;
    doc->measureMode = 2;
    doc->chamberName = "Chamber-A";
    doc->equipmentName = "EQ1";
    recipeSet<qint8>(doc->recipe, rcp::Mode, 2);
    for (int c = 0; c < 20; ++c) {
        recipeSet<qint16>(doc->recipe, rcp::ChannelMass + 2 * c, qint16(2 + 2 * c));
        recipeSet<qint32>(doc->recipe, rcp::ChannelOn + 4 * c, 1);
    }
    doc->trendSwitches = {1, 1, 1};
    doc->trendIntervalMs = 500;
    doc->records.resize(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        CZTXData& r = doc->records[size_t(i)];
        r.allocate(23, false);
        r.time = kFirstTime + i / 2;
        r.elapsed.fill(0.5 * i);
        for (int v = 0; v < 23; ++v)
            r.values[size_t(v)] = float(1.0e-9 * (1.0 + 0.37 * v) * (1.0 + std::sin(0.001 * i + v)));
    }
    doc->recordCount = kRecords;
    return doc;
}

// The plain writer: the same lines made with snprintf, field by field.
class PlainWriter
{
public:
    explicit PlainWriter(const char* path) : fd_(::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644)) {}
    ~PlainWriter()
    {
        flush();
        ::close(fd_);
    }
    void add(const char* text, size_t n)
    {
        std::memcpy(buf_ + used_, text, n);
        used_ += n;
        if (used_ >= kChunk)
            flush();
    }
    void flush()
    {
        if (used_ && ::write(fd_, buf_, used_) != ssize_t(used_))
            std::perror("write");
        used_ = 0;
    }

private:
    int fd_;
    char buf_[kChunk + 4096];
    size_t used_ = 0;
};

void plainRows(const DataFileDocument& doc, PlainWriter& out)
{
    std::tm base{};
    const std::time_t first = std::time_t(doc.records[0].time);
    localtime_r(&first, &base);
    const qint64 baseTicks = qint64(timegm(&base)) * 10000000;
    char line[1024];
    for (int i = 0; i < doc.recordCount; ++i) {
        const CZTXData& r = doc.records[size_t(i)];
        const double e = r.elapsed[0];
        const double h = std::floor(e / 3600.0);
        const double m = std::floor((e - 3600.0 * h) / 60.0);
        char elapsed[64];
        std::snprintf(elapsed, sizeof elapsed, "%03d:%02d:%06.3f", int(h), int(m),
                      double(float(e - 3600.0 * h - 60.0 * m)));
        const qint64 ticks = baseTicks + qint64(e * 10000000.0);
        const std::time_t secs = std::time_t(ticks / 10000000);
        std::tm t{};
        gmtime_r(&secs, &t);
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "%u/%u/%u  %u:%u:%u:%u", unsigned(t.tm_year + 1900), unsigned(t.tm_mon + 1),
                      unsigned(t.tm_mday), unsigned(t.tm_hour), unsigned(t.tm_min), unsigned(t.tm_sec),
                      unsigned(ticks % 10000000 / 10000));
        char a1[32], a2[32], tp[32];
        std::snprintf(tp, sizeof tp, "%.2E", double(r.values[20]));
        std::snprintf(a1, sizeof a1, "%.2E", double(r.values[21]));
        std::snprintf(a2, sizeof a2, "%.2E", double(r.values[22]));
        int n = std::snprintf(line, sizeof line, "%8d  ,%s,%s ,%s ,%s ,%s ", i + 1, elapsed, stamp, a1, a2, tp);
        for (int c = 0; c < 20; ++c)
            n += std::snprintf(line + n, sizeof line - size_t(n), ", %.2E", double(r.values[size_t(c)]));
        line[n++] = '\r';
        line[n++] = '\n';
        out.add(line, size_t(n));
    }
}

double seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main()
{
    qputenv("TZ", "JST-9");
    tzset();
    const auto doc = makeDocument();
    const CsvContext ctx;
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.CSV"));
    const QString plain = dir.filePath(QStringLiteral("plain.CSV"));

    double bestOurs = 1e9, bestPlain = 1e9;
    QByteArray header;
    for (int round = 0; round < 3; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        {
            CsvWholeFile file;
            CsvHeaderFields fields;
            fields.dataFileName = "/data/S3_260105_081500.ztt";
            fields.startTime = doc->records.front().time;
            fields.endTime = doc->records.back().time;
            if (!file.create(ours) || !writeTrendCsv(file, *doc, ctx, false, fields) || !file.commit()) {
                std::fprintf(stderr, "export failed: %s\n", qPrintable(file.errorString()));
                return 1;
            }
        }
        bestOurs = std::min(bestOurs, seconds(t0));

        // The plain writer gets the same header and head line, made by ours.
        if (header.isEmpty()) {
            const QByteArray text = readAll(ours);
            header = text.left(text.indexOf("\r\n       1  ,") + 2);
        }
        t0 = std::chrono::steady_clock::now();
        {
            PlainWriter out(plain.toLocal8Bit().constData());
            out.add(header.constData(), size_t(header.size()));
            plainRows(*doc, out);
        }
        bestPlain = std::min(bestPlain, seconds(t0));
    }

    const bool same = readAll(ours) == readAll(plain);
    const double oursRate = kRecords / bestOurs;
    const double plainRate = kRecords / bestPlain;
    std::printf("csv export of %d trend records, 20 channels (best of 3)\n", kRecords);
    std::printf("  ours (Save As Text, file synced): %10.0f rows/s  %.3f s\n", oursRate, bestOurs);
    std::printf("  plain snprintf writer:            %10.0f rows/s  %.3f s\n", plainRate, bestPlain);
    std::printf("  ratio ours/plain: %.2f (target at least 0.70)\n", oursRate / plainRate);
    std::printf("  files identical: %s\n", same ? "yes" : "NO");
    return same ? 0 : 2;
}
