#include "datafiles/csv_file.h"

#include "platform/durable_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ztx {

namespace {

// The End Time line is one of the first lines of every header; a file whose
// first lines do not hold it has none.
constexpr int kHeaderLinesSearched = 64;
constexpr qsizetype kHeaderBytesRead = 64 * 1024;

QString describe(const QString& path, const QString& reason)
{
    return QStringLiteral("%1: %2").arg(path, reason);
}

} // namespace

CsvWholeFile::CsvWholeFile()
{
    buffer_.reserve(kChunk + 16 * 1024);
}

CsvWholeFile::~CsvWholeFile()
{
    if (file_.isOpen())
        file_.cancelWriting();
}

bool CsvWholeFile::create(const QString& path)
{
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly)) {
        fail(file_.errorString());
        return false;
    }
    return true;
}

void CsvWholeFile::fail(const QString& reason)
{
    if (!failed_)
        error_ = describe(file_.fileName(), reason);
    failed_ = true;
}

bool CsvWholeFile::flush()
{
    if (failed_)
        return false;
    if (buffer_.isEmpty())
        return true;
    if (file_.write(buffer_) != buffer_.size()) {
        fail(file_.errorString());
        buffer_.clear();
        return false;
    }
    buffer_.resize(0);
    return true;
}

bool CsvWholeFile::written()
{
    if (buffer_.size() < kChunk)
        return !failed_;
    return flush();
}

bool CsvWholeFile::commit()
{
    if (!file_.isOpen())
        return false;
    if (!flush()) {
        file_.cancelWriting();
        file_.commit();
        return false;
    }
    if (!file_.commit()) {
        fail(file_.errorString());
        return false;
    }
    // The name of the new file is made to last as well; a folder that cannot
    // be synced leaves the bytes in place, so it is not a failed export.
    syncFolder(QFileInfo(file_.fileName()).absolutePath());
    return true;
}

// ---------------------------------------------------------------------------

template <class Format>
static bool writeRecordRows(CsvWholeFile& file, const DataFileDocument& doc, const Format& format,
                            const CsvHeaderFields& fields)
{
    format.appendHeader(file.lines(), fields);
    format.appendHeadLine(file.lines());
    if (!file.written())
        return false;
    const qint32 count = std::min<qint64>(doc.recordCount, qint64(doc.records.size()));
    if (count <= 0)
        return true;
    const CsvStampBase stamp(doc.records[0].time);
    for (qint32 i = 0; i < count; ++i) {
        const CZTXData& rec = doc.records[size_t(i)];
        const double elapsed = rec.elapsed[ZtxFileMain];
        format.appendRow(file.lines(), rec, i + 1, elapsed, stamp, CsvRowForm::SaveAsText);
        if (!file.written())
            return false;
    }
    return true;
}

bool writeScanCsv(CsvWholeFile& file, const DataFileDocument& doc, const CsvContext& ctx, bool hostInfo,
                  const CsvHeaderFields& fields)
{
    return writeRecordRows(file, doc, CsvScanFormat(doc, ctx, hostInfo), fields);
}

bool writeTrendCsv(CsvWholeFile& file, const DataFileDocument& doc, const CsvContext& ctx, bool hostInfo,
                   const CsvHeaderFields& fields)
{
    return writeRecordRows(file, doc, CsvTrendFormat(doc, ctx, hostInfo), fields);
}

bool writeAnalogCsv(CsvWholeFile& file, const DataFileDocument& doc, const CsvHeaderFields& fields)
{
    const CsvAnalogFormat format(doc);
    format.appendHeader(file.lines(), fields);
    format.appendHeadLine(file.lines());
    if (!file.written())
        return false;
    const CsvAnalogFormat::StepRange steps = format.steps();
    for (int j = steps.first; j <= steps.last; ++j) {
        format.appendRow(file.lines(), j);
        if (!file.written())
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------

qsizetype findEndTimeLine(QByteArrayView head)
{
    static const QByteArray label = csvEndTimeLabelField();
    qsizetype pos = 0;
    for (int line = 0; line < kHeaderLinesSearched && pos < head.size(); ++line) {
        if (head.sliced(pos).startsWith(label))
            return pos;
        const qsizetype eol = head.indexOf('\n', pos);
        if (eol < 0)
            break;
        pos = eol + 1;
    }
    return -1;
}

CsvAppendStatus appendCsvRecord(const QString& path, const QByteArray& endTimeLine, const QByteArray& row,
                                QString* error)
{
    // The row goes in first, in one append that is cut back out when it does
    // not go in whole; End Time changes only once the row it names is there.
    // A file this call makes and cannot fill is taken away again: an empty
    // CSV beside the run's data file would read as a run without records.
    const bool existed = QFileInfo::exists(path);
    AppendFile out;
    if (!out.open(path)) {
        if (error)
            *error = out.errorString();
        return CsvAppendStatus::CannotOpen;
    }
    if (!out.append(row)) {
        if (error)
            *error = out.errorString();
        const CsvAppendStatus status = out.diskFull() ? CsvAppendStatus::DiskFull : CsvAppendStatus::WriteFailed;
        if (!existed) {
            out.close();
            QFile::remove(path);
        }
        return status;
    }
    if (!out.close()) {
        if (error)
            *error = out.errorString();
        return out.diskFull() ? CsvAppendStatus::DiskFull : CsvAppendStatus::WriteFailed;
    }

    QFile f(path);
    const auto failed = [&](CsvAppendStatus status) {
        if (error)
            *error = describe(path, f.errorString());
        return status;
    };
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return failed(CsvAppendStatus::WriteFailed);
    const QByteArray head = f.read(kHeaderBytesRead);
    const qsizetype pos = findEndTimeLine(head);
    if (pos >= 0) {
        const qsizetype eol = head.indexOf('\n', pos);
        // Only a line of the same length is overwritten, so that every line
        // after it stays where it is.
        if (eol >= 0 && eol + 1 - pos == endTimeLine.size()) {
            if (!f.seek(pos) || f.write(endTimeLine) != endTimeLine.size())
                return failed(CsvAppendStatus::WriteFailed);
        }
    }
    f.close();
    if (f.error() != QFileDevice::NoError)
        return failed(CsvAppendStatus::WriteFailed);
    return CsvAppendStatus::Appended;
}

} // namespace ztx
