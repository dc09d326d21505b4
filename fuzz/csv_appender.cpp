// Arbitrary bytes as an existing CSV file handed to the run's appender, and
// as the header a CSV twin is created with: the rows go at the end, the End
// Time line is rewritten only where one of the same length stands among the
// header lines, and no other byte of the file changes.
#include "fuzz_check.h"
#include "datafiles/csv_file.h"
#include "datafiles/csv_lines.h"
#include "datafiles/csv_twin.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {


const QString& csvFile()
{
    static const QString path = QStringLiteral("/tmp/ztx-fuzz-csv-%1.CSV").arg(::getpid());
    return path;
}

const QString& twinFile()
{
    static const QString path = QStringLiteral("/tmp/ztx-fuzz-twin-%1.CSV").arg(::getpid());
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    fuzz::check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// `after` is `before` with `rows` behind it, but for at most one End Time
// line of the same length among the first `searched` bytes, rewritten in
// place to `endTime`.
void checkKeptBut(const QByteArray& before, const QByteArray& after, const QByteArray& rows, const QByteArray& endTime,
                  qsizetype searched)
{
    fuzz::check(after.size() == before.size() + rows.size());
    fuzz::check(after.endsWith(rows));
    const QByteArray kept = after.left(before.size());
    if (kept == before)
        return;
    const qsizetype at = ztx::findEndTimeLine(before.left(searched));
    fuzz::check(at >= 0);
    fuzz::check(kept.mid(at, endTime.size()) == endTime);
    fuzz::check(kept.left(at) == before.left(at));
    fuzz::check(kept.mid(at + endTime.size()) == before.mid(at + endTime.size()));
}

// The twin made with the input as its header takes two rows of two seconds.
void twinOf(const QByteArray& header)
{
    ztx::CsvTwinFile twin;
    QFile::remove(twinFile());
    fuzz::check(twin.create(twinFile(), header) == ztx::CsvTwinFile::Created::Open);
    const QByteArray first = "       1  ,2026/01/05 08:15:00,1.0E-09\r\n";
    const QByteArray second = "       2  ,2026/01/05 08:15:01,2.0E-09\r\n";
    fuzz::check(twin.appendRow(ztx::csvEndTimeLine(1767600900), first));
    const QByteArray endTime = ztx::csvEndTimeLine(1767600901);
    fuzz::check(twin.appendRow(endTime, second));
    twin.close();
    // The twin searches the whole header it was made with.
    checkKeptBut(header, readAll(twinFile()), first + second, endTime, header.size());
}

} // namespace

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray before(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(csvFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(before) != before.size())
            return 0;
    }
    const QByteArray endTime = ztx::csvEndTimeLine(1767600000);
    const QByteArray row = "       7  ,2026/01/05 08:15:00,1.234E-09,5.678E-10\r\n";
    QString error;
    check(ztx::appendCsvRecord(csvFile(), endTime, row, &error) == ztx::CsvAppendStatus::Appended);

    // The appender searches the first 64 KiB it reads back.
    checkKeptBut(before, readAll(csvFile()), row, endTime, 64 * 1024);
    twinOf(before);
    return 0;
}
