// Drives the archive reader with reads chosen by the input itself: each step
// reads one byte that picks the next read (and, in its high bits, a byte
// count), then performs it. The same bytes are read from memory, from a
// seekable device and from a pipe-like device; all three must agree, and
// every string read must survive a write and a second read unchanged.
#include "platform/archive.h"

#include "../tests/common/sequential_bytes.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using ztx::ArchiveReader;
using ztx::ArchiveStatus;
using ztx::ArchiveWriter;

namespace {

enum Op
{
    U8,
    I8,
    U16,
    I16,
    U32,
    I32,
    U64,
    I64,
    Float,
    Double,
    String,
    Time,
    RawBytes,
    UpTo,
    ByteArray,
    OpCount
};

struct Outcome
{
    bool ok = false;
    QByteArray value; // the raw bits of what was read, so NaNs compare too
    ArchiveStatus status = ArchiveStatus::Ok;
    qint64 position = 0;
};

template <typename T>
QByteArray bits(const T& v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

template <typename T>
bool readInto(ArchiveReader& r, bool (ArchiveReader::*read)(T&), QByteArray& value)
{
    T v{};
    const bool ok = (r.*read)(v);
    value = bits(v);
    return ok;
}

void checkStringRoundTrip(const QByteArray& text)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        ArchiveWriter w(&buffer);
        w.writeString(text);
        if (!w.flush())
            std::abort();
    }
    const QByteArray written = buffer.data();
    ArchiveReader back{QByteArrayView(written)};
    QByteArray again;
    if (!back.readString(again) || again != text || !back.atEnd())
        std::abort();
}

Outcome perform(ArchiveReader& r, quint8 code)
{
    Outcome out;
    const qint64 n = code >> 4;
    switch (code % OpCount) {
    case U8: out.ok = readInto(r, &ArchiveReader::readU8, out.value); break;
    case I8: out.ok = readInto(r, &ArchiveReader::readI8, out.value); break;
    case U16: out.ok = readInto(r, &ArchiveReader::readU16, out.value); break;
    case I16: out.ok = readInto(r, &ArchiveReader::readI16, out.value); break;
    case U32: out.ok = readInto(r, &ArchiveReader::readU32, out.value); break;
    case I32: out.ok = readInto(r, &ArchiveReader::readI32, out.value); break;
    case U64: out.ok = readInto(r, &ArchiveReader::readU64, out.value); break;
    case I64: out.ok = readInto(r, &ArchiveReader::readI64, out.value); break;
    case Float: out.ok = readInto(r, &ArchiveReader::readFloat, out.value); break;
    case Double: out.ok = readInto(r, &ArchiveReader::readDouble, out.value); break;
    case Time: out.ok = readInto(r, &ArchiveReader::readTime, out.value); break;
    case String:
        out.ok = r.readString(out.value);
        if (out.ok)
            checkStringRoundTrip(out.value);
        break;
    case RawBytes: {
        char buf[16];
        out.ok = r.readBytes(buf, n);
        out.value = QByteArray(buf, out.ok ? n : 0);
        break;
    }
    case UpTo: {
        char buf[16];
        const qint64 got = r.readUpTo(buf, n);
        out.ok = got >= 0;
        out.value = QByteArray(buf, qMax<qint64>(got, 0));
        break;
    }
    case ByteArray:
        out.value = r.readBytes(n * 37);
        out.ok = r.ok();
        break;
    }
    out.status = r.status();
    out.position = r.position();
    if (out.ok != r.ok())
        std::abort();
    return out;
}

bool same(const Outcome& a, const Outcome& b)
{
    return a.ok == b.ok && a.value == b.value && a.status == b.status && a.position == b.position;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    SequentialBytes pipe(bytes, 5);

    ArchiveReader memory{QByteArrayView(bytes)};
    ArchiveReader file(&buffer);
    ArchiveReader stream(&pipe);

    for (int step = 0; step < 512; ++step) {
        quint8 codes[3] = {};
        const bool haveCode = memory.readU8(codes[0]);
        if (file.readU8(codes[1]) != haveCode || stream.readU8(codes[2]) != haveCode)
            std::abort();
        if (!haveCode)
            break;
        if (codes[1] != codes[0] || codes[2] != codes[0])
            std::abort();

        const Outcome m = perform(memory, codes[0]);
        const Outcome f = perform(file, codes[0]);
        const Outcome s = perform(stream, codes[0]);
        if (!same(m, f))
            std::abort();
        if (m.ok) {
            if (!same(m, s))
                std::abort();
            if (m.position > qint64(size) || memory.remaining() != qint64(size) - m.position)
                std::abort();
            continue;
        }
        // The pipe cannot know that a long string is not there; it may call
        // a length over its cap a bad format instead of the end of the file.
        const bool agrees =
            s.status == m.status || (m.status == ArchiveStatus::EndOfFile && s.status == ArchiveStatus::BadFormat);
        if (s.ok || !agrees)
            std::abort();
        break;
    }
    return 0;
}
