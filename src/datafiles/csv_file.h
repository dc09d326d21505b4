// Writing CSV files: a whole file of a document, and the appending of one
// record to a run's CSV file with the End Time line rewritten in place.
#pragma once

#include "datafiles/csv_lines.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace ztx {

// A CSV file written whole. The lines gather in a buffer that goes to the
// file each time it holds 64 KiB; the file takes its name only when every
// byte was written, so a failed export never leaves a cut file behind and
// never destroys the file it was to replace.
class CsvWholeFile
{
public:
    static constexpr qsizetype kChunk = 64 * 1024;

    CsvWholeFile();
    ~CsvWholeFile();
    CsvWholeFile(const CsvWholeFile&) = delete;
    CsvWholeFile& operator=(const CsvWholeFile&) = delete;

    // Creates the file (an existing one is replaced at commit).
    bool create(const QString& path);
    // Lines are appended here; call written() after each.
    QByteArray& lines() { return buffer_; }
    // Hands a full buffer to the file; false once a write has failed.
    bool written();
    // Writes the rest, syncs and puts the file in place of the old one.
    bool commit();

    // The failure, naming the file and the reason.
    QString errorString() const { return error_; }

private:
    bool flush();
    void fail(const QString& reason);

    QSaveFile file_;
    QByteArray buffer_;
    QString error_;
    bool failed_ = false;
};

// Header block, head line and the row of every record (scan and trend:
// records 1 to the record count, elapsed times of the main file and stamps
// from the first record) or of every DAC step (analog). False when the file
// reports a write failure.
bool writeScanCsv(CsvWholeFile& file, const DataFileDocument& doc, const CsvContext& ctx, bool hostInfo,
                  const CsvHeaderFields& fields);
bool writeTrendCsv(CsvWholeFile& file, const DataFileDocument& doc, const CsvContext& ctx, bool hostInfo,
                   const CsvHeaderFields& fields);
bool writeAnalogCsv(CsvWholeFile& file, const DataFileDocument& doc, const CsvHeaderFields& fields);

enum class CsvAppendStatus
{
    Appended,    // the row is at the end of the file
    CannotOpen,  // the file could not be opened; nothing was written
    WriteFailed, // the file opened, but a write or the close failed
    DiskFull,    // the row did not fit on the disk (or in the quota)
};

// Opens the file (creating it when missing, never truncating), rewrites the
// header's End Time line with endTimeLine when the file has one of the same
// length, and appends row at the end. A file without an End Time line (one
// replaced or emptied since its header was written) gets the row only; no
// other byte of the file is touched.
CsvAppendStatus appendCsvRecord(const QString& path, const QByteArray& endTimeLine, const QByteArray& row,
                                QString* error = nullptr);

// The byte offset of the End Time line among the header lines of a file's
// start, or -1 when there is none.
qsizetype findEndTimeLine(QByteArrayView head);

} // namespace ztx
