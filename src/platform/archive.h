// The binary archive of the data files, byte for byte as the Windows framework
// writes it: little-endian values packed without gaps, strings behind a
// length prefix, times as a marker plus 64-bit seconds.
//
// Errors are sticky statuses instead of exceptions: once a read or write has
// failed every later call does nothing and returns false, so a file-format
// reader may check ok() once after a group of reads.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

class QIODevice;

namespace ztx {

enum class ArchiveStatus
{
    Ok,
    EndOfFile, // a read ran past the end of the data
    DiskFull,  // a write failed because the disk (or quota) is full
    FileError, // any other read or write failure of the device
    BadFormat, // the bytes cannot be what was asked for (e.g. an impossible string length)
};

// The framework's text for a status. With a file name the texts that name a
// file carry it ("Disk full while accessing %1."); without one they say
// "the file". Ok gives an empty text.
QString archiveStatusText(ArchiveStatus status, const QString& fileName = QString());

// Writes into a 4096-byte buffer and through to the device when the buffer is
// full, on flush() and on destruction (so the device must outlive the writer).
// A file device is flushed to the system as well, so a full disk shows up at
// flush() and not later.
class ArchiveWriter
{
public:
    static constexpr qsizetype BufferSize = 4096;

    explicit ArchiveWriter(QIODevice* device);
    // Writes to the end of bytes instead of a device; nothing can fail. For
    // records put together in memory before they go to a file in one write.
    explicit ArchiveWriter(QByteArray* bytes);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void writeU8(quint8 v);
    void writeI8(qint8 v);
    void writeU16(quint16 v);
    void writeI16(qint16 v);
    void writeU32(quint32 v);
    void writeI32(qint32 v);
    void writeU64(quint64 v);
    void writeI64(qint64 v);
    void writeFloat(float v);
    void writeDouble(double v);
    void writeBytes(QByteArrayView raw);      // raw bytes, no length
    void writeString(QByteArrayView text);    // length prefix, then the bytes
    void writeTime(qint64 secondsSinceEpoch); // uint32 0x8000000A, then int64 seconds

    // Writes the buffer to the device; false (and a sticky status) on failure.
    bool flush();

    ArchiveStatus status() const { return status_; }
    bool ok() const { return status_ == ArchiveStatus::Ok; }

private:
    template <typename T>
    void writeValue(T v);
    void put(const void* data, qsizetype n);
    bool writeThrough(const char* data, qsizetype n);
    void fail(ArchiveStatus s);

    QIODevice* device_ = nullptr;
    QByteArray* bytes_ = nullptr;
    char buffer_[BufferSize];
    qsizetype used_ = 0;
    ArchiveStatus status_ = ArchiveStatus::Ok;
};

// Reads from a device (from its current position) or from bytes in memory.
// Never reads past the end: a short read sets EndOfFile and leaves the
// variable of the failed read untouched. A string length larger than what is
// left (when that is known) is EndOfFile without allocating; on a device of
// unknown size the bytes are gathered chunk by chunk, and lengths above
// MaxStringBytes are BadFormat. Bytes that a device has not delivered when
// asked for count as the end of the file.
class ArchiveReader
{
public:
    static constexpr qint64 MaxStringBytes = qint64(256) * 1024 * 1024;

    explicit ArchiveReader(QIODevice* device);
    explicit ArchiveReader(QByteArrayView bytes); // the bytes must outlive the reader
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    bool readU8(quint8& v);
    bool readI8(qint8& v);
    bool readU16(quint16& v);
    bool readI16(qint16& v);
    bool readU32(quint32& v);
    bool readI32(qint32& v);
    bool readU64(quint64& v);
    bool readI64(qint64& v);
    bool readFloat(float& v);
    bool readDouble(double& v);
    bool readBytes(char* out, qint64 n); // exactly n bytes or EndOfFile
    QByteArray readBytes(qint64 n);      // empty on failure
    // Up to n bytes, as many as there are, without an end-of-file status (for
    // trailing fields that a file may hold incomplete). Returns the count,
    // or -1 when the status is not Ok or the device fails.
    qint64 readUpTo(char* out, qint64 n);
    // The 8-bit forms, and the wide form (UTF-16LE units) converted to code page 932.
    bool readString(QByteArray& text);
    // The 12-byte form; a first uint32 other than the marker is itself a
    // 32-bit seconds value (sign-extended) and nothing more is read.
    bool readTime(qint64& secondsSinceEpoch);

    qint64 position() const;  // offset in the bytes, or the device position
    qint64 size() const;      // total size of the source when known, else -1
    qint64 remaining() const; // size() - position() when known, else -1
    bool atEnd() const;

    ArchiveStatus status() const { return status_; }
    bool ok() const { return status_ == ArchiveStatus::Ok; }

private:
    template <typename T>
    bool readValue(T& v);
    bool canTake(qint64 n);
    bool get(void* out, qint64 n);
    bool readLength(qint64& length, bool& wide);
    bool lengthAfterWord(quint16 w, qint64& length);
    bool readPayload(QByteArray& out, qint64 n);
    void fail(ArchiveStatus s);

    QIODevice* device_ = nullptr;
    QByteArrayView bytes_;
    qint64 offset_ = 0; // read position in bytes_, or bytes read from a sequential device
    ArchiveStatus status_ = ArchiveStatus::Ok;
};

} // namespace ztx
