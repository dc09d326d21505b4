#include "datafiles/csv_twin.h"

#include "datafiles/csv_file.h"

#include <QFile>

#include <cerrno>

namespace ztx {

CsvTwinFile::Created CsvTwinFile::create(const QString& path, const QByteArray& header)
{
    file_.close();
    endTimeAt_ = -1;
    endTimeLength_ = 0;
    endTimeShown_.clear();
    if (!file_.open(path))
        return Created::CannotOpen;
    if (!file_.append(header)) {
        file_.close();
        QFile::remove(path);
        return Created::WriteFailed;
    }
    // The header is this twin's own, so its End Time line stays where it was
    // found for as long as the file is open.
    const qsizetype at = findEndTimeLine(header);
    if (at >= 0) {
        const qsizetype eol = header.indexOf('\n', at);
        if (eol >= 0) {
            endTimeAt_ = at;
            endTimeLength_ = eol + 1 - at;
            endTimeShown_ = header.mid(at, endTimeLength_);
        }
    }
    return Created::Open;
}

bool CsvTwinFile::appendRow(const QByteArray& endTimeLine, const QByteArray& row)
{
    if (!file_.isOpen())
        return true;
    // The row first: a program stopped between the two leaves an End Time
    // of the row before, never of a row that is not there. Only a line of
    // the same length is overwritten, so that no byte after it moves;
    // otherwise the row goes on alone.
    if (!file_.append(row))
        return false;
    // Rows of the same second leave the line as it stands on the disk.
    if (endTimeAt_ < 0 || endTimeLine.size() != endTimeLength_ || endTimeLine == endTimeShown_)
        return true;
    if (!file_.overwriteAt(endTimeAt_, endTimeLine))
        return false;
    endTimeShown_ = endTimeLine;
    return true;
}

void CsvTwinFile::close()
{
    file_.close();
    endTimeAt_ = -1;
    endTimeShown_.clear();
}

bool CsvTwinFile::diskFull() const
{
    return file_.diskFull();
}

} // namespace ztx
