// Small helpers shared by the data-file codecs: bulk floats, the reads that go
// only as far as the file goes, text cleaning, step ids, dwell times and the
// local-time elapsed seconds of scan records.
#pragma once

#include "platform/archive.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <functional>

namespace ztx {

// An archive reader over the part of a file from pos on. commit() moves pos
// past what was read, so a caller can try a record on its own reader and keep
// the position only when the record was complete.
class SectionReader : public ArchiveReader
{
public:
    SectionReader(QByteArrayView file, qint64& pos) : ArchiveReader(file.sliced(pos)), pos_(pos), start_(pos) {}
    void commit() { pos_ = start_ + position(); }

private:
    qint64& pos_;
    qint64 start_;
};

// The bytes that write puts into an archive, for writers that hand a whole
// record or file to the system in one write.
QByteArray archiveBytes(const std::function<void(ArchiveWriter&)>& write);

void writeFloats(ArchiveWriter& w, const float* values, qsizetype n);
bool readFloats(ArchiveReader& r, float* values, qsizetype n);
void writeZeros(ArchiveWriter& w, qsizetype n);

// Reads min(n, remaining) bytes into out, like a raw read that stops at the end
// of the file without an error; returns the count read.
qint64 readUpTo(ArchiveReader& r, char* out, qint64 n);
void skipUpTo(ArchiveReader& r, qint64 n);

// A substrate number or lot id stays only when a NUL ends it inside its field
// and every byte before the NUL is printable ASCII; otherwise it becomes empty.
void cleanRecordText(char* text, int size);

// Step ids travel as "%ld" text and come back like atol (no number gives 0).
QByteArray stepIdText(qint32 stepId);
qint32 stepIdFromText(QByteArrayView text);

// Dwell time per value of the speed index (header field 11).
int dwellMsOfSpeed(int speed);

// Seconds of the local calendar time of t: differences follow the local wall
// clock, daylight-saving changes included. The zone offset is cached per
// quarter hour, which keeps reading a long file fast.
class LocalCalendar
{
public:
    qint64 seconds(qint64 t);

private:
    qint64 offsetAt(qint64 t) const;
    qint64 block_ = -1;
    qint64 blockOffset_ = 0;
    bool blockValid_ = false;
};

} // namespace ztx
