#include "platform/archive.h"

#include "platform/codepage.h"

#include <QFileDevice>
#include <QIODevice>
#include <QLoggingCategory>
#include <QtEndian>

#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <type_traits>

namespace ztx {

Q_LOGGING_CATEGORY(lcArchive, "ztx.platform.archive")

namespace {

constexpr quint32 TimeMarker = 0x8000000A;
constexpr quint16 WideMarker = 0xFFFE;
// Strings from a source of unknown size arrive in chunks of this size, so
// the buffer grows only with the bytes that really come.
constexpr qint64 StringChunk = 64 * 1024;

// The unsigned integer of the same size, in which a value travels.
template <typename T>
using Wire = std::conditional_t<
    sizeof(T) == 1, quint8,
    std::conditional_t<sizeof(T) == 2, quint16, std::conditional_t<sizeof(T) == 4, quint32, quint64>>>;

QString nameOrDefault(const QString& fileName)
{
    return fileName.isEmpty() ? QStringLiteral("the file") : fileName;
}

} // namespace

QString archiveStatusText(ArchiveStatus status, const QString& fileName)
{
    switch (status) {
    case ArchiveStatus::Ok: return QString();
    case ArchiveStatus::EndOfFile:
    case ArchiveStatus::BadFormat: return QStringLiteral("Unexpected file format.");
    case ArchiveStatus::DiskFull: return QStringLiteral("Disk full while accessing %1.").arg(nameOrDefault(fileName));
    case ArchiveStatus::FileError:
        return QStringLiteral("An unexpected error occurred while accessing %1.").arg(nameOrDefault(fileName));
    }
    return QString();
}

// ---------------------------------------------------------------- writer

ArchiveWriter::ArchiveWriter(QIODevice* device) : device_(device)
{
    if (!device_ || !device_->isWritable())
        status_ = ArchiveStatus::FileError;
}

ArchiveWriter::ArchiveWriter(QByteArray* bytes) : bytes_(bytes)
{
    if (!bytes_)
        status_ = ArchiveStatus::FileError;
}

ArchiveWriter::~ArchiveWriter()
{
    flush();
}

void ArchiveWriter::fail(ArchiveStatus s)
{
    if (status_ == ArchiveStatus::Ok) {
        status_ = s;
        qCWarning(lcArchive) << "archive write failed:" << archiveStatusText(s)
                             << (device_ ? device_->errorString() : QString());
    }
}

bool ArchiveWriter::writeThrough(const char* data, qsizetype n)
{
    if (bytes_) {
        bytes_->append(data, n);
        return true;
    }
    errno = 0;
    const qint64 written = device_->write(data, n);
    if (written == n)
        return true;
    const int savedErrno = errno;
    const auto* file = qobject_cast<const QFileDevice*>(device_);
    const bool full =
        (file && file->error() == QFileDevice::ResourceError) || savedErrno == ENOSPC || savedErrno == EDQUOT;
    fail(full ? ArchiveStatus::DiskFull : ArchiveStatus::FileError);
    return false;
}

void ArchiveWriter::put(const void* data, qsizetype n)
{
    if (!ok() || n <= 0)
        return;
    const char* p = static_cast<const char*>(data);
    if (n > BufferSize - used_) {
        if (used_ > 0 && !writeThrough(buffer_, used_))
            return;
        used_ = 0;
        if (n >= BufferSize) {
            writeThrough(p, n);
            return;
        }
    }
    std::memcpy(buffer_ + used_, p, size_t(n));
    used_ += n;
}

bool ArchiveWriter::flush()
{
    if (!ok())
        return false;
    if (used_ > 0) {
        const qsizetype n = used_;
        used_ = 0;
        if (!writeThrough(buffer_, n))
            return false;
    }
    // A file keeps its own buffer; push it to the system now so that a full
    // disk is reported here and the record is on disk when flush() returns.
    if (auto* file = qobject_cast<QFileDevice*>(device_)) {
        errno = 0;
        if (!file->flush()) {
            const bool full = file->error() == QFileDevice::ResourceError || errno == ENOSPC || errno == EDQUOT;
            fail(full ? ArchiveStatus::DiskFull : ArchiveStatus::FileError);
            return false;
        }
    }
    return true;
}

template <typename T>
void ArchiveWriter::writeValue(T v)
{
    const Wire<T> le = qToLittleEndian(std::bit_cast<Wire<T>>(v));
    put(&le, sizeof le);
}

void ArchiveWriter::writeU8(quint8 v)
{
    writeValue(v);
}
void ArchiveWriter::writeI8(qint8 v)
{
    writeValue(v);
}
void ArchiveWriter::writeU16(quint16 v)
{
    writeValue(v);
}
void ArchiveWriter::writeI16(qint16 v)
{
    writeValue(v);
}
void ArchiveWriter::writeU32(quint32 v)
{
    writeValue(v);
}
void ArchiveWriter::writeI32(qint32 v)
{
    writeValue(v);
}
void ArchiveWriter::writeU64(quint64 v)
{
    writeValue(v);
}
void ArchiveWriter::writeI64(qint64 v)
{
    writeValue(v);
}
void ArchiveWriter::writeFloat(float v)
{
    writeValue(v);
}
void ArchiveWriter::writeDouble(double v)
{
    writeValue(v);
}

void ArchiveWriter::writeBytes(QByteArrayView raw)
{
    put(raw.data(), raw.size());
}

void ArchiveWriter::writeString(QByteArrayView text)
{
    const quint64 n = quint64(text.size());
    if (n < 0xFF) {
        writeU8(quint8(n));
    } else if (n < WideMarker) {
        writeU8(0xFF);
        writeU16(quint16(n));
    } else if (n < 0xFFFFFFFFull) {
        writeU8(0xFF);
        writeU16(0xFFFF);
        writeU32(quint32(n));
    } else {
        writeU8(0xFF);
        writeU16(0xFFFF);
        writeU32(0xFFFFFFFF);
        writeI64(qint64(n));
    }
    writeBytes(text);
}

void ArchiveWriter::writeTime(qint64 secondsSinceEpoch)
{
    writeU32(TimeMarker);
    writeI64(secondsSinceEpoch);
}

// ---------------------------------------------------------------- reader

ArchiveReader::ArchiveReader(QIODevice* device) : device_(device)
{
    if (!device_ || !device_->isReadable())
        status_ = ArchiveStatus::FileError;
}

ArchiveReader::ArchiveReader(QByteArrayView bytes) : bytes_(bytes) {}

void ArchiveReader::fail(ArchiveStatus s)
{
    if (status_ == ArchiveStatus::Ok)
        status_ = s;
}

qint64 ArchiveReader::position() const
{
    if (device_ && !device_->isSequential())
        return device_->pos();
    return offset_;
}

qint64 ArchiveReader::size() const
{
    if (!device_)
        return bytes_.size();
    return device_->isSequential() ? -1 : device_->size();
}

qint64 ArchiveReader::remaining() const
{
    const qint64 total = size();
    return total < 0 ? -1 : qMax<qint64>(0, total - position());
}

bool ArchiveReader::atEnd() const
{
    if (!device_)
        return offset_ >= bytes_.size();
    return device_->atEnd();
}

qint64 ArchiveReader::readUpTo(char* out, qint64 n)
{
    if (!ok() || n <= 0)
        return ok() ? 0 : -1;
    if (!device_) {
        const qint64 take = qMin(n, qint64(bytes_.size()) - offset_);
        std::memcpy(out, bytes_.data() + offset_, size_t(take));
        offset_ += take;
        return take;
    }
    qint64 total = 0;
    while (total < n) {
        const qint64 got = device_->read(out + total, n - total);
        if (got < 0) {
            fail(ArchiveStatus::FileError);
            return -1;
        }
        if (got == 0)
            break;
        total += got;
    }
    offset_ += total;
    return total;
}

// Fails (EndOfFile) when n bytes are known not to be there, so nothing is
// read and nothing is allocated for them.
bool ArchiveReader::canTake(qint64 n)
{
    if (!ok())
        return false;
    if (n < 0) {
        fail(ArchiveStatus::BadFormat);
        return false;
    }
    const qint64 left = remaining();
    if (left >= 0 && left < n) {
        fail(ArchiveStatus::EndOfFile);
        return false;
    }
    return true;
}

bool ArchiveReader::get(void* out, qint64 n)
{
    if (!canTake(n))
        return false;
    const qint64 got = readUpTo(static_cast<char*>(out), n);
    if (got < 0)
        return false;
    if (got < n) {
        fail(ArchiveStatus::EndOfFile);
        return false;
    }
    return true;
}

// Reads into a local first, so a failed read leaves the caller's variable as it was.
template <typename T>
bool ArchiveReader::readValue(T& v)
{
    Wire<T> t;
    if (!get(&t, sizeof t))
        return false;
    v = std::bit_cast<T>(qFromLittleEndian(t));
    return true;
}

bool ArchiveReader::readU8(quint8& v)
{
    return readValue(v);
}
bool ArchiveReader::readI8(qint8& v)
{
    return readValue(v);
}
bool ArchiveReader::readU16(quint16& v)
{
    return readValue(v);
}
bool ArchiveReader::readI16(qint16& v)
{
    return readValue(v);
}
bool ArchiveReader::readU32(quint32& v)
{
    return readValue(v);
}
bool ArchiveReader::readI32(qint32& v)
{
    return readValue(v);
}
bool ArchiveReader::readU64(quint64& v)
{
    return readValue(v);
}
bool ArchiveReader::readI64(qint64& v)
{
    return readValue(v);
}
bool ArchiveReader::readFloat(float& v)
{
    return readValue(v);
}
bool ArchiveReader::readDouble(double& v)
{
    return readValue(v);
}

bool ArchiveReader::readBytes(char* out, qint64 n)
{
    return get(out, n);
}

QByteArray ArchiveReader::readBytes(qint64 n)
{
    QByteArray out;
    if (!readPayload(out, n))
        return QByteArray();
    return out;
}

// Reads n bytes into out without trusting n: against the remaining size when
// that is known, chunk by chunk otherwise.
bool ArchiveReader::readPayload(QByteArray& out, qint64 n)
{
    if (!canTake(n))
        return false;
    if (remaining() >= 0) {
        out.resize(qsizetype(n));
        return get(out.data(), n);
    }
    if (n > MaxStringBytes) {
        fail(ArchiveStatus::BadFormat);
        return false;
    }
    out.clear();
    while (out.size() < n) {
        const qint64 chunk = qMin(StringChunk, n - out.size());
        const qsizetype at = out.size();
        out.resize(at + qsizetype(chunk));
        if (!get(out.data() + at, chunk))
            return false;
    }
    return true;
}

// After 0xFF and a uint16 w: w itself below 0xFFFF, else a uint32 below
// 0xFFFFFFFF, else an int64.
bool ArchiveReader::lengthAfterWord(quint16 w, qint64& length)
{
    quint32 d = 0;
    qint64 q = 0;
    if (w < 0xFFFF)
        length = w;
    else if (!readU32(d))
        return false;
    else if (d < 0xFFFFFFFF)
        length = d;
    else if (!readI64(q))
        return false;
    else if (q >= 0)
        length = q;
    else {
        fail(ArchiveStatus::BadFormat);
        return false;
    }
    return true;
}

bool ArchiveReader::readLength(qint64& length, bool& wide)
{
    wide = false;
    quint8 b;
    quint16 w = 0;
    if (!readU8(b) || (b == 0xFF && !readU16(w)))
        return false;
    if (b == 0xFF && w == WideMarker) {
        // The wide form: a whole length prefix again, counting 16-bit units.
        wide = true;
        if (!readU8(b) || (b == 0xFF && !readU16(w)))
            return false;
    }
    if (b < 0xFF) {
        length = b;
        return true;
    }
    return lengthAfterWord(w, length);
}

bool ArchiveReader::readString(QByteArray& text)
{
    qint64 length = 0;
    bool wide = false;
    if (!readLength(length, wide))
        return false;
    if (wide && length > (std::numeric_limits<qint64>::max() / 2)) {
        fail(ArchiveStatus::BadFormat);
        return false;
    }
    QByteArray raw;
    if (!readPayload(raw, wide ? length * 2 : length))
        return false;
    if (!wide) {
        text = raw;
        return true;
    }
    QString units(qsizetype(length), Qt::Uninitialized);
    for (qsizetype i = 0; i < qsizetype(length); ++i)
        units[i] = QChar(qFromLittleEndian<quint16>(raw.constData() + 2 * i));
    text = toCp932(units);
    return true;
}

bool ArchiveReader::readTime(qint64& secondsSinceEpoch)
{
    quint32 first;
    if (!readU32(first))
        return false;
    if (first != TimeMarker) {
        secondsSinceEpoch = qint32(first);
        return true;
    }
    qint64 seconds;
    if (!readI64(seconds))
        return false;
    secondsSinceEpoch = seconds;
    return true;
}

} // namespace ztx
