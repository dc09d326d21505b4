// The CSV twin of an automatic data file of the folder trees: created with
// its header when its data file opens, kept open for its whole life, one row
// per record appended to its data file, after which the header's End Time
// line is overwritten in place with the time of that row's record (when it
// shows another second than before). A row costs the same however many rows
// came before it.
#pragma once

#include "platform/durable_file.h"

#include <QByteArray>
#include <QString>

namespace ztx {

class CsvTwinFile
{
public:
    enum class Created
    {
        Open,        // the header is written; rows may follow
        CannotOpen,  // no file: the twin stays closed and takes no rows
        WriteFailed, // the file opened but its header could not be written
    };

    // Creates the file at path with the header lines (CR LF each) and finds
    // its End Time line there.
    Created create(const QString& path, const QByteArray& header);
    // The row appended, then the End Time line rewritten (when the header
    // holds one of the same length). False with errorString() set.
    bool appendRow(const QByteArray& endTimeLine, const QByteArray& row);
    // Closing a twin that is not open does nothing.
    void close();

    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return file_.path(); }
    QString errorString() const { return file_.errorString(); }
    // The last failure was a full disk or a used-up quota.
    bool diskFull() const;

private:
    AppendFile file_;
    qint64 endTimeAt_ = -1;
    qsizetype endTimeLength_ = 0;
    QByteArray endTimeShown_; // the End Time line as the file holds it
};

} // namespace ztx
