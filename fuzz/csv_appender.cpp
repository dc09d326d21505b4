// Arbitrary bytes as an existing CSV file handed to the run's appender: the
// row goes at the end, the End Time line is rewritten only where one of the
// same length stands among the header lines, and no other byte of the file
// changes.
#include "fuzz_check.h"
#include "datafiles/csv_file.h"
#include "datafiles/csv_lines.h"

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

    QFile file(csvFile());
    check(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    check(after.size() == before.size() + row.size());
    check(after.endsWith(row));
    // Every byte of the old file stays, but for one End Time line of the
    // same length, rewritten in place.
    const QByteArray kept = after.left(before.size());
    if (kept != before) {
        const qsizetype at = ztx::findEndTimeLine(before.left(4096));
        check(at >= 0);
        check(kept.mid(at, endTime.size()) == endTime);
        check(kept.left(at) == before.left(at));
        check(kept.mid(at + endTime.size()) == before.mid(at + endTime.size()));
    }
    return 0;
}
