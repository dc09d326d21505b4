#include "platform/archive.h"

#include "common/sequential_bytes.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using ztx::ArchiveReader;
using ztx::ArchiveStatus;
using ztx::ArchiveWriter;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

QByteArray written(const std::function<void(ArchiveWriter&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        ArchiveWriter w(&buffer);
        write(w);
        EXPECT_TRUE(w.flush());
        EXPECT_TRUE(w.ok());
    }
    return buffer.data();
}

// The same bytes behind the three kinds of source the reader knows.
struct Sources
{
    explicit Sources(const QByteArray& bytes) : data(bytes), buffer(&data), pipe(bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        readers.push_back(std::make_unique<ArchiveReader>(QByteArrayView(data)));
        readers.push_back(std::make_unique<ArchiveReader>(&buffer));
        readers.push_back(std::make_unique<ArchiveReader>(&pipe));
    }
    QByteArray data;
    QBuffer buffer;
    SequentialBytes pipe;
    std::vector<std::unique_ptr<ArchiveReader>> readers;
};

} // namespace

TEST(Archive, PrimitivesAreLittleEndianAndPacked)
{
    const QByteArray bytes = written([](ArchiveWriter& w) {
        w.writeU8(0x81);
        w.writeI8(-2);
        w.writeU16(0x1234);
        w.writeI16(-2);
        w.writeU32(0x89ABCDEF);
        w.writeI32(-100000);
        w.writeU64(0x0102030405060708ull);
        w.writeI64(-1);
        w.writeFloat(1.0f);
        w.writeDouble(-2.5);
        w.writeBytes("ab");
    });
    EXPECT_EQ(bytes, hex("81fe"
                         "3412"
                         "feff"
                         "efcdab89"
                         "6079feff"
                         "0807060504030201"
                         "ffffffffffffffff"
                         "0000803f"
                         "00000000000004c0"
                         "6162"));

    ArchiveReader r{QByteArrayView(bytes)};
    quint8 u8 = 0;
    qint8 i8 = 0;
    quint16 u16 = 0;
    qint16 i16 = 0;
    quint32 u32 = 0;
    qint32 i32 = 0;
    quint64 u64 = 0;
    qint64 i64 = 0;
    float f = 0;
    double d = 0;
    char raw[2] = {};
    ASSERT_TRUE(r.readU8(u8) && r.readI8(i8) && r.readU16(u16) && r.readI16(i16) && r.readU32(u32) && r.readI32(i32)
                && r.readU64(u64) && r.readI64(i64) && r.readFloat(f) && r.readDouble(d) && r.readBytes(raw, 2));
    EXPECT_EQ(u8, 0x81);
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u32, 0x89ABCDEFu);
    EXPECT_EQ(i32, -100000);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_EQ(i64, -1);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, -2.5);
    EXPECT_EQ(QByteArray(raw, 2), "ab");
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.position(), bytes.size());
}

TEST(Archive, StringLengthFormsAtTheirBoundaries)
{
    struct Case
    {
        qsizetype length;
        const char* prefix;
    };
    const Case cases[] = {
        {0, "00"},
        {1, "01"},
        {254, "fe"},
        {255, "ffff00"},
        {256, "ff0001"},
        {65533, "fffdff"},
        {65534, "ffffff"
                "feff0000"},
        {65535, "ffffff"
                "ffff0000"},
        {70000, "ffffff"
                "70110100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        QByteArray text(c.length, 'x');
        if (c.length > 0)
            text[c.length - 1] = 'z';
        const QByteArray bytes = written([&](ArchiveWriter& w) { w.writeString(text); });
        EXPECT_EQ(bytes, hex(c.prefix) + text);

        Sources sources(bytes);
        for (auto& r : sources.readers) {
            QByteArray back("old");
            EXPECT_TRUE(r->readString(back));
            EXPECT_EQ(back, text);
            EXPECT_TRUE(r->ok());
            EXPECT_TRUE(r->atEnd());
        }
    }
}

TEST(Archive, ReaderTakesLengthsInTheWiderFormsThanNeeded)
{
    // Another writer may use a longer prefix than needed; the length still counts.
    const struct
    {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"ff0300"
         "616263",
         "abc"},
        {"ffffff"
         "02000000"
         "6162",
         "ab"},
        {"ffffff"
         "ffffffff"
         "0100000000000000"
         "61",
         "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QByteArray bytes = hex(c.bytes);
        ArchiveReader reader{QByteArrayView(bytes)};
        QByteArray text;
        EXPECT_TRUE(reader.readString(text));
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(Archive, WideStringsBecomeCodePage932)
{
    const struct
    {
        const char* bytes;
        QByteArray text;
    } cases[] = {
        // "Aソ表": two characters whose second byte is 0x5C in code page 932.
        {"fffeff"
         "03"
         "4100"
         "bd30"
         "6888",
         QByteArray("A\x83\x5c\x95\x5c")},
        {"fffeff"
         "00",
         QByteArray()},
        // A character the code page lacks becomes "?".
        {"fffeff"
         "02"
         "ac20"
         "4200",
         QByteArray("?B")},
        // The wide form with the 16-bit length prefix.
        {"fffeff"
         "ff"
         "0200"
         "4230"
         "4430",
         QByteArray("\x82\xa0\x82\xa2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        Sources sources(hex(c.bytes));
        for (auto& r : sources.readers) {
            QByteArray text;
            EXPECT_TRUE(r->readString(text));
            EXPECT_EQ(text, c.text);
            EXPECT_TRUE(r->atEnd());
        }
    }

    // 300 wide units need the 16-bit prefix of the wide form.
    QByteArray bytes = hex("fffeff"
                           "ff"
                           "2c01");
    for (int i = 0; i < 300; ++i)
        bytes += hex("5c00");
    ArchiveReader r{QByteArrayView(bytes)};
    QByteArray text;
    EXPECT_TRUE(r.readString(text));
    EXPECT_EQ(text, QByteArray(300, '\\'));
}

TEST(Archive, TimeIsTheMarkerAndSixtyFourBitSeconds)
{
    const qint64 seconds = 1700000000; // 2023-11-14 22:13:20 UTC
    const QByteArray bytes = written([&](ArchiveWriter& w) { w.writeTime(seconds); });
    EXPECT_EQ(bytes, hex("0a000080"
                         "00f1536500000000"));
    ArchiveReader r{QByteArrayView(bytes)};
    qint64 back = 0;
    EXPECT_TRUE(r.readTime(back));
    EXPECT_EQ(back, seconds);

    // Without the marker the first four bytes are the time, sign-extended,
    // and the next bytes belong to the next field.
    const QByteArray old = hex("ffffffff"
                               "07");
    ArchiveReader oldReader{QByteArrayView(old)};
    EXPECT_TRUE(oldReader.readTime(back));
    EXPECT_EQ(back, -1);
    EXPECT_EQ(oldReader.position(), 4);
}

namespace {

// One archive with every form, and the reads that take it apart again.
QByteArray everyForm()
{
    return written([](ArchiveWriter& w) {
        w.writeU8(7);
        w.writeI16(-3);
        w.writeI32(123456);
        w.writeI64(-9);
        w.writeFloat(0.5f);
        w.writeDouble(1e-5);
        w.writeString("short");
        w.writeString(QByteArray(255, 'm'));
        w.writeTime(86400);
        w.writeBytes(hex("fffeff"
                         "02"
                         "4100"
                         "4200"));
        w.writeString(QByteArray(65534, 'l'));
    });
}

ArchiveStatus readEveryForm(ArchiveReader& r)
{
    quint8 u8;
    qint16 i16;
    qint32 i32;
    qint64 i64;
    float f;
    double d;
    QByteArray s;
    qint64 t;
    const bool all = r.readU8(u8) && u8 == 7 && r.readI16(i16) && i16 == -3 && r.readI32(i32) && i32 == 123456
                     && r.readI64(i64) && i64 == -9 && r.readFloat(f) && f == 0.5f && r.readDouble(d) && d == 1e-5
                     && r.readString(s) && s == "short" && r.readString(s) && s == QByteArray(255, 'm') && r.readTime(t)
                     && t == 86400 && r.readString(s) && s == "AB" && r.readString(s) && s == QByteArray(65534, 'l');
    if (all) {
        EXPECT_TRUE(r.atEnd());
        return r.status();
    }
    // Reads that succeed with other values than written are a fault of their own.
    return r.ok() ? ArchiveStatus::BadFormat : r.status();
}

} // namespace

TEST(Archive, EveryCutGivesEndOfFile)
{
    const QByteArray whole = everyForm();
    {
        Sources sources(whole);
        for (auto& r : sources.readers)
            EXPECT_EQ(readEveryForm(*r), ArchiveStatus::Ok);
    }
    // Every cut inside the small fields and the prefixes, and a few inside the long string.
    std::vector<qsizetype> cuts;
    const qsizetype longStart = whole.size() - 65534 - 7;
    for (qsizetype n = 0; n <= longStart + 7; ++n)
        cuts.push_back(n);
    for (qsizetype n : {qsizetype(1), qsizetype(4096), qsizetype(65533)})
        cuts.push_back(longStart + 7 + n);
    for (qsizetype n : cuts) {
        SCOPED_TRACE(n);
        Sources sources(whole.left(n));
        for (auto& r : sources.readers)
            ASSERT_EQ(readEveryForm(*r), ArchiveStatus::EndOfFile);
    }
}

TEST(Archive, StatusIsStickyAndAFailedReadChangesNothing)
{
    const QByteArray bytes = hex("0102");
    ArchiveReader r{QByteArrayView(bytes)};
    quint32 v = 99;
    EXPECT_FALSE(r.readU32(v));
    EXPECT_EQ(v, 99u);
    EXPECT_EQ(r.status(), ArchiveStatus::EndOfFile);
    EXPECT_EQ(r.position(), 0);
    quint8 b = 0;
    EXPECT_FALSE(r.readU8(b)); // the two bytes are there, but the archive has failed
    EXPECT_EQ(r.status(), ArchiveStatus::EndOfFile);
}

TEST(Archive, BogusStringLengthsAllocateNothing)
{
    const struct
    {
        const char* bytes;
        ArchiveStatus known;      // memory and a file: the remaining size is known
        ArchiveStatus sequential; // a pipe: only the cap protects
    } cases[] = {
        {"ffffff"
         "ffffffff"
         "ffffffffffffff7f"
         "6162",
         ArchiveStatus::EndOfFile, ArchiveStatus::BadFormat},
        {"ffffff"
         "ffffffff"
         "ffffffffffffffff"
         "6162",
         ArchiveStatus::BadFormat, ArchiveStatus::BadFormat},
        {"ffffff"
         "00000010"
         "6162",
         ArchiveStatus::EndOfFile, ArchiveStatus::EndOfFile}, // 256 MiB: at the cap
        {"ffffff"
         "01000010"
         "6162",
         ArchiveStatus::EndOfFile, ArchiveStatus::BadFormat}, // one byte over
        {"fffeff"
         "ffffff"
         "ffffff7f"
         "6162",
         ArchiveStatus::EndOfFile, ArchiveStatus::BadFormat},
        {"05"
         "61626364",
         ArchiveStatus::EndOfFile, ArchiveStatus::EndOfFile},
        {"fffeff"
         "03"
         "41004200",
         ArchiveStatus::EndOfFile, ArchiveStatus::EndOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        Sources sources(hex(c.bytes));
        for (size_t i = 0; i < sources.readers.size(); ++i) {
            QByteArray text("kept");
            EXPECT_FALSE(sources.readers[i]->readString(text));
            EXPECT_EQ(text, "kept");
            EXPECT_EQ(sources.readers[i]->status(), i == 2 ? c.sequential : c.known);
        }
    }
}

TEST(Archive, ReadUpToTakesWhatIsThereWithoutFailing)
{
    const QByteArray bytes = hex("616263");
    Sources sources(bytes);
    for (auto& r : sources.readers) {
        char out[8] = {};
        EXPECT_EQ(r->readUpTo(out, 2), 2);
        EXPECT_EQ(r->readUpTo(out, 8), 1);
        EXPECT_EQ(out[0], 'c');
        EXPECT_EQ(r->readUpTo(out, 8), 0);
        EXPECT_TRUE(r->ok());
    }
}

TEST(Archive, SizeAndRemainingFollowTheSource)
{
    const QByteArray bytes = hex("0102030405");
    Sources sources(bytes);
    quint16 v;
    for (auto& r : sources.readers)
        ASSERT_TRUE(r->readU16(v));
    EXPECT_EQ(sources.readers[0]->size(), 5);
    EXPECT_EQ(sources.readers[0]->remaining(), 3);
    EXPECT_EQ(sources.readers[1]->size(), 5);
    EXPECT_EQ(sources.readers[1]->remaining(), 3);
    EXPECT_EQ(sources.readers[2]->size(), -1);
    EXPECT_EQ(sources.readers[2]->remaining(), -1);
    EXPECT_EQ(sources.readers[2]->position(), 2);
}

TEST(Archive, WriterHoldsBytesUntilFlushOrAFullBuffer)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        ArchiveWriter w(&buffer);
        w.writeBytes(QByteArray(ArchiveWriter::BufferSize - 1, 'a'));
        EXPECT_EQ(buffer.data().size(), 0);
        w.writeU16(0x4242); // no longer fits: the buffer goes out first
        EXPECT_EQ(buffer.data().size(), ArchiveWriter::BufferSize - 1);
        EXPECT_TRUE(w.flush());
        EXPECT_EQ(buffer.data().size(), ArchiveWriter::BufferSize + 1);
        w.writeString("tail");
        EXPECT_EQ(buffer.data().size(), ArchiveWriter::BufferSize + 1);
    }
    EXPECT_EQ(buffer.data().size(), ArchiveWriter::BufferSize + 6); // written on destruction
    EXPECT_EQ(buffer.data().right(7), hex("4242") + "\x04tail");
}

TEST(Archive, RecordsReachTheFileAtEachFlush)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("run.zts"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ArchiveWriter w(&file);
    w.writeString("record");
    ASSERT_TRUE(w.flush());
    QFile check(file.fileName());
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "\x06record");
}

TEST(Archive, FullDiskIsNamed)
{
    QFile full("/dev/full");
    if (!full.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "no /dev/full here";
    ArchiveWriter w(&full);
    w.writeString("data");
    EXPECT_FALSE(w.flush());
    EXPECT_EQ(w.status(), ArchiveStatus::DiskFull);
    EXPECT_EQ(ztx::archiveStatusText(w.status(), "D:/Data/a.zts"), "Disk full while accessing D:/Data/a.zts.");
    w.writeU8(1); // sticky: nothing more is tried
    EXPECT_EQ(w.status(), ArchiveStatus::DiskFull);
}

TEST(Archive, DeviceThatCannotBeUsedIsAFileError)
{
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    ArchiveWriter w(&readOnly);
    w.writeU8(1);
    EXPECT_FALSE(w.flush());
    EXPECT_EQ(w.status(), ArchiveStatus::FileError);

    QBuffer closed;
    ArchiveReader r(&closed);
    quint8 b;
    EXPECT_FALSE(r.readU8(b));
    EXPECT_EQ(r.status(), ArchiveStatus::FileError);
}

TEST(Archive, StatusTexts)
{
    using ztx::archiveStatusText;
    EXPECT_EQ(archiveStatusText(ArchiveStatus::Ok), QString());
    EXPECT_EQ(archiveStatusText(ArchiveStatus::EndOfFile), "Unexpected file format.");
    EXPECT_EQ(archiveStatusText(ArchiveStatus::BadFormat), "Unexpected file format.");
    EXPECT_EQ(archiveStatusText(ArchiveStatus::DiskFull), "Disk full while accessing the file.");
    EXPECT_EQ(archiveStatusText(ArchiveStatus::FileError, "a.ztt"),
              "An unexpected error occurred while accessing a.ztt.");
}
