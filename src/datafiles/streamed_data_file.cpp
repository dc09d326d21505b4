#include "datafiles/streamed_data_file.h"

#include "datafiles/data_file_header.h"
#include "datafiles/scan_body.h"
#include "datafiles/trend_body.h"

namespace ztx {

StreamedDataFile::~StreamedDataFile()
{
    close();
}

ArchiveStatus StreamedDataFile::create(const QString& path, DataFileDocument& doc, const DataFileContext& ctx)
{
    close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return ArchiveStatus::FileError;
    writer_ = std::make_unique<ArchiveWriter>(&file_);
    writeFileHeader(*writer_, doc);
    if (doc.measureMode == 1)
        writeScanBody(*writer_, doc, ctx);
    else
        writeTrendBody(*writer_, doc, ctx);
    writer_->flush();
    return writer_->status();
}

ArchiveStatus StreamedDataFile::append(DataFileDocument& doc, const DataFileContext& ctx, int fileType)
{
    if (!writer_)
        return ArchiveStatus::FileError;
    if (doc.measureMode == 1)
        writeScanRecords(*writer_, doc, ctx, fileType);
    else
        writeTrendRecords(*writer_, doc, ctx, fileType);
    return writer_->status();
}

ArchiveStatus StreamedDataFile::finish(const DataFileDocument& doc)
{
    if (!writer_)
        return ArchiveStatus::FileError;
    writeFileTrailer(*writer_, doc);
    return close();
}

ArchiveStatus StreamedDataFile::close()
{
    if (!writer_)
        return ArchiveStatus::Ok;
    writer_->flush();
    const ArchiveStatus status = writer_->status();
    writer_.reset();
    file_.close();
    return status;
}

} // namespace ztx
