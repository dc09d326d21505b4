#include "datafiles/streamed_data_file.h"

#include "datafiles/data_file_header.h"
#include "datafiles/data_file_io.h"
#include "datafiles/scan_body.h"
#include "datafiles/trend_body.h"

#include <QFile>

#include <cerrno>

namespace ztx {

ArchiveStatus StreamedDataFile::failed(const QString& error, int errnum)
{
    error_ = error;
    const bool full = errnum == ENOSPC || errnum == EDQUOT || error.contains(fileErrorReason(ENOSPC))
                      || error.contains(fileErrorReason(EDQUOT));
    return full ? ArchiveStatus::DiskFull : ArchiveStatus::FileError;
}

ArchiveStatus StreamedDataFile::open(const QString& path)
{
    file_.close();
    path_ = path;
    error_.clear();
    AppendFile created;
    if (!created.open(path))
        return failed(created.errorString(), created.errorNumber());
    created.close();
    return ArchiveStatus::Ok;
}

ArchiveStatus StreamedDataFile::writeStart(DataFileDocument& doc, const DataFileContext& ctx)
{
    const QByteArray start = archiveBytes([&](ArchiveWriter& w) {
        writeFileHeader(w, doc);
        if (doc.measureMode == 1)
            writeScanBody(w, doc, ctx);
        else
            writeTrendBody(w, doc, ctx);
    });
    QString error;
    // The start goes in whole or not at all; the records then follow it.
    if (!writeFileDurably(path_, start, &error))
        return failed(error);
    if (!file_.open(path_))
        return failed(file_.errorString(), file_.errorNumber());
    return ArchiveStatus::Ok;
}

ArchiveStatus StreamedDataFile::create(const QString& path, DataFileDocument& doc, const DataFileContext& ctx)
{
    const ArchiveStatus opened = open(path);
    return opened == ArchiveStatus::Ok ? writeStart(doc, ctx) : opened;
}

ArchiveStatus StreamedDataFile::append(DataFileDocument& doc, const DataFileContext& ctx, int fileType)
{
    // The record goes to the system in one write; its bytes are put
    // together in memory that the records before it have left.
    record_.resize(0);
    {
        ArchiveWriter w(&record_);
        if (doc.measureMode == 1)
            writeScanRecords(w, doc, ctx, fileType);
        else
            writeTrendRecords(w, doc, ctx, fileType);
        w.flush();
    }
    if (!file_.append(record_))
        return failed(file_.errorString(), file_.errorNumber());
    return ArchiveStatus::Ok;
}

ArchiveStatus StreamedDataFile::finish(const DataFileDocument& doc)
{
    const QByteArray trailer = archiveBytes([&](ArchiveWriter& w) { writeFileTrailer(w, doc); });
    const bool appended = file_.append(trailer);
    const QString error = file_.errorString();
    const int errnum = file_.errorNumber();
    if (!file_.close() || !appended)
        return appended ? failed(file_.errorString(), file_.errorNumber()) : failed(error, errnum);
    return ArchiveStatus::Ok;
}

void StreamedDataFile::discard()
{
    file_.close();
    if (!path_.isEmpty())
        QFile::remove(path_);
}

} // namespace ztx
