// A whole data file: the store that the document's serialisation writes and
// the open of a file as a document, with the messages the operator is shown.
#pragma once

#include "datafiles/data_file_document.h"
#include "platform/archive.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

class QIODevice;

namespace ztx {

// Header, the body of the document's mode and, for scan and trend files, the
// trailer. With device an analog store records where its end time lies.
void writeDataFile(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx, QIODevice* device = nullptr);

// A whole-file save: written beside the target and put in its place only
// when every byte is written.
ArchiveStatus saveDataFile(const QString& path, DataFileDocument& doc, const DataFileContext& ctx);

enum class DataFileOpenStatus
{
    Opened,
    CannotOpen,       // the file cannot be opened for reading
    NotADataFile,     // empty, or a signature that is none of ours
    UnexpectedFormat, // the file ends early or holds what cannot be
};

struct DataFileMessage
{
    QString text;
    QString caption; // empty: the program's title
};

struct DataFileLoadResult
{
    DataFileOpenStatus status = DataFileOpenStatus::CannotOpen;
    bool signatureAccepted = false;        // the views redraw once ("Reading" was due)
    std::vector<DataFileMessage> messages; // to show in order; the failure message last
    qint32 declaredRecords = 0;            // the count block of a scan or trend file (0: streamed)
    bool recordsCut = false;               // the table or the memory ran out: the records so far stay

    bool opened() const { return status == DataFileOpenStatus::Opened; }
};

// Reads a whole file from memory into a newly created document.
DataFileLoadResult loadDataFile(QByteArrayView bytes, DataFileDocument& doc, const DataFileContext& ctx,
                                const QString& path = QString());
DataFileLoadResult openDataFile(const QString& path, DataFileDocument& doc, const DataFileContext& ctx);

// Hands the bytes of a whole file to read: a long file in place through a
// mapping, or read whole where the file system cannot map. False (and read
// not called) when the file cannot be opened for reading.
bool withFileBytes(const QString& path, const std::function<void(QByteArrayView bytes)>& read);

} // namespace ztx
