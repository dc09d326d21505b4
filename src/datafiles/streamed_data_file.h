// An automatic data file that a run writes record by record: header and body
// when it is opened, then each record in the stream form, written and flushed
// at once, so that a stopped program loses at most the record it was
// writing; the trailer when it is finished.
#pragma once

#include "datafiles/data_file_document.h"
#include "platform/archive.h"

#include <QFile>
#include <QString>

#include <memory>

namespace ztx {

class StreamedDataFile
{
public:
    StreamedDataFile() = default;
    ~StreamedDataFile();
    StreamedDataFile(const StreamedDataFile&) = delete;
    StreamedDataFile& operator=(const StreamedDataFile&) = delete;

    // Creates (or replaces) the file and writes the header and the body of
    // the document's mode; a document in the append condition gives up its
    // records here, as the new file starts with none.
    ArchiveStatus create(const QString& path, DataFileDocument& doc, const DataFileContext& ctx);
    // The record at the document's record count, with the elapsed time of fileType.
    ArchiveStatus append(DataFileDocument& doc, const DataFileContext& ctx, int fileType);
    // The trailer, then the file is closed.
    ArchiveStatus finish(const DataFileDocument& doc);

    bool isOpen() const { return writer_ != nullptr; }
    QString path() const { return file_.fileName(); }

private:
    ArchiveStatus close();

    QFile file_;
    std::unique_ptr<ArchiveWriter> writer_;
};

} // namespace ztx
