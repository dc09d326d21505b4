// An automatic data file that a run writes record by record: header and body
// when it is opened, then each record in the stream form, handed to the
// system at once, so that a stopped program loses at most the record it was
// writing; the trailer when it is finished.
#pragma once

#include "datafiles/data_file_document.h"
#include "platform/archive.h"
#include "platform/durable_file.h"

#include <QByteArray>
#include <QString>

namespace ztx {

class StreamedDataFile
{
public:
    // The file is created (emptied when it exists) and nothing is written
    // yet; a failure here is one of the folder or the name, not of the disk.
    ArchiveStatus open(const QString& path);
    // Header and body of the document's mode, put in place of the file
    // opened; a document in the append condition gives up its records here,
    // as the new file starts with none.
    ArchiveStatus writeStart(DataFileDocument& doc, const DataFileContext& ctx);
    // open, then writeStart.
    ArchiveStatus create(const QString& path, DataFileDocument& doc, const DataFileContext& ctx);
    // The record at the document's record count, with the elapsed time of fileType.
    ArchiveStatus append(DataFileDocument& doc, const DataFileContext& ctx, int fileType);
    // The trailer, then the file is closed.
    ArchiveStatus finish(const DataFileDocument& doc);
    // Closed and taken off the disk: a file whose opening could not be completed.
    void discard();

    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return path_; }
    // The last failure, naming the file and the reason.
    QString errorString() const { return error_; }

private:
    ArchiveStatus failed(const QString& error, int errnum = 0);

    AppendFile file_;
    QByteArray record_; // the record being written, kept for the next one's room
    QString path_;
    QString error_;
};

} // namespace ztx
