#include "datafiles/streamed_data_file.h"

#include "datafiles/data_file_header.h"
#include "datafiles/data_file_io.h"
#include "datafiles/scan_body.h"
#include "datafiles/trend_body.h"

#include <cerrno>

namespace ztx {

ArchiveStatus StreamedDataFile::failed(const QString& error)
{
    error_ = error;
    const bool full = error.contains(fileErrorReason(ENOSPC)) || error.contains(fileErrorReason(EDQUOT));
    return full ? ArchiveStatus::DiskFull : ArchiveStatus::FileError;
}

ArchiveStatus StreamedDataFile::create(const QString& path, DataFileDocument& doc, const DataFileContext& ctx)
{
    file_.close();
    path_ = path;
    error_.clear();
    const QByteArray start = archiveBytes([&](ArchiveWriter& w) {
        writeFileHeader(w, doc);
        if (doc.measureMode == 1)
            writeScanBody(w, doc, ctx);
        else
            writeTrendBody(w, doc, ctx);
    });
    QString error;
    if (!writeFileDurably(path, start, &error) || !file_.open(path))
        return failed(error.isEmpty() ? file_.errorString() : error);
    return ArchiveStatus::Ok;
}

ArchiveStatus StreamedDataFile::append(DataFileDocument& doc, const DataFileContext& ctx, int fileType)
{
    const QByteArray record = archiveBytes([&](ArchiveWriter& w) {
        if (doc.measureMode == 1)
            writeScanRecords(w, doc, ctx, fileType);
        else
            writeTrendRecords(w, doc, ctx, fileType);
    });
    if (!file_.append(record))
        return failed(file_.errorString());
    return ArchiveStatus::Ok;
}

ArchiveStatus StreamedDataFile::finish(const DataFileDocument& doc)
{
    const QByteArray trailer = archiveBytes([&](ArchiveWriter& w) { writeFileTrailer(w, doc); });
    const bool appended = file_.append(trailer);
    const QString error = file_.errorString();
    if (!file_.close() || !appended)
        return failed(appended ? file_.errorString() : error);
    return ArchiveStatus::Ok;
}

} // namespace ztx
