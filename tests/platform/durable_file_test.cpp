#include "platform/durable_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/file_size_limit.h"

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writePlain(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(WriteFileDurably, ReplacesTheFileAndLeavesNoTemporaryBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("PendrixZTX.RCP");
    writePlain(path, "old contents that are longer");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    QString error;
    ASSERT_TRUE(ztx::writeFileDurably(path, QByteArrayView("new\r\n\0bytes", 12), &error)) << qPrintable(error);
    EXPECT_EQ(readAll(path), QByteArray("new\r\n\0bytes", 12));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PendrixZTX.RCP"});
    // A replaced file keeps its permissions.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::WriteGroup), QFile::Permissions());

    ASSERT_TRUE(ztx::writeFileDurably(path, QByteArrayView()));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(WriteFileDurably, ReportsAFolderThatCannotExist)
{
    QTemporaryDir dir;
    writePlain(dir.filePath("plain"), "x");
    const QString path = dir.filePath("plain/Calib.INI"); // a "folder" that is a regular file
    QString error;
    EXPECT_FALSE(ztx::writeFileDurably(path, "[Calib]\r\n", &error));
    EXPECT_TRUE(error.contains(path)) << qPrintable(error);
    EXPECT_EQ(readAll(dir.filePath("plain")), "x");
}

TEST(WriteFileDurably, AFailedWriteKeepsTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("AnalogOut.INI");
    writePlain(path, "[AO]\r\nKey=old\r\n");
    QString error;
    bool ok = true;
    {
        FileSizeLimit limit(64);
        ok = ztx::writeFileDurably(path, QByteArray(4096, 'n'), &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.contains(path)) << qPrintable(error);
    EXPECT_EQ(readAll(path), "[AO]\r\nKey=old\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"AnalogOut.INI"});
}

TEST(SyncFolder, ReportsAMissingFolder)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(ztx::syncFolder(dir.path(), &error)) << qPrintable(error);
    EXPECT_FALSE(ztx::syncFolder(dir.filePath("missing"), &error));
    EXPECT_TRUE(error.contains(dir.filePath("missing")));
}

TEST(TextModeBytes, EveryLineFeedGetsACarriageReturn)
{
    EXPECT_EQ(ztx::textModeBytes(""), "");
    EXPECT_EQ(ztx::textModeBytes("<CommError> text\n\n"), "<CommError> text\r\n\r\n");
    EXPECT_EQ(ztx::textModeBytes("Sensor1\nThe communication"), "Sensor1\r\nThe communication");
    // As the Windows runtime does: a CR already there is not looked at.
    EXPECT_EQ(ztx::textModeBytes("a\r\nb"), "a\r\r\nb");
    EXPECT_EQ(ztx::textModeBytes(QByteArrayView("\0\n", 2)), QByteArray("\0\r\n", 3));
}

TEST(AppendFile, AppendsRecordsOfSeveralWritersWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("S01_261227_01.TXT");
    writePlain(path, "head\r\n");

    ztx::AppendFile first(path);
    ztx::AppendFile second(path, ztx::AppendFile::Sync::DataSync);
    ASSERT_TRUE(first.isOpen()) << qPrintable(first.errorString());
    ASSERT_TRUE(second.isOpen());
    EXPECT_TRUE(first.append("one\r\n"));
    EXPECT_TRUE(second.append("<CommError> two\r\n"));
    EXPECT_TRUE(first.append("three\r\n"));
    // Handed to the operating system at once: visible before any close.
    EXPECT_EQ(readAll(path), "head\r\none\r\n<CommError> two\r\nthree\r\n");

    ztx::AppendFile moved(std::move(first));
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(moved.append("four\r\n"));
    EXPECT_TRUE(moved.close());
    EXPECT_FALSE(moved.append("five\r\n"));
    EXPECT_TRUE(moved.errorString().contains(path));
    EXPECT_TRUE(readAll(path).endsWith("three\r\nfour\r\n"));
}

TEST(AppendFile, DiskFullIsReportedWithTheFileName)
{
    ztx::AppendFile full("/dev/full");
    ASSERT_TRUE(full.isOpen()) << qPrintable(full.errorString());
    EXPECT_FALSE(full.append("a record\r\n"));
    EXPECT_TRUE(full.errorString().contains("/dev/full")) << qPrintable(full.errorString());
    EXPECT_TRUE(full.errorString().contains("the disk is full")) << qPrintable(full.errorString());

    QString error;
    EXPECT_FALSE(ztx::AppendFile::appendOnce("/dev/full", "x", &error));
    EXPECT_TRUE(error.contains("the disk is full")) << qPrintable(error);
}

TEST(AppendFile, ATornRecordIsTakenBackOut)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("A_261227_01.TXT");
    writePlain(path, "0123456789");
    ztx::AppendFile file(path);
    bool ok = true;
    {
        FileSizeLimit limit(16);
        ok = file.append("a record of twenty b");
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(file.errorString().contains(path)) << qPrintable(file.errorString());
    EXPECT_EQ(readAll(path), "0123456789");
    // The next record follows the last whole one.
    EXPECT_TRUE(file.append("next\r\n"));
    EXPECT_EQ(readAll(path), "0123456789next\r\n");
}

TEST(AppendFile, OpenFailuresNameTheFile)
{
    QTemporaryDir dir;
    writePlain(dir.filePath("plain"), "x");
    const QString underFile = dir.filePath("plain/log.TXT");

    ztx::AppendFile file(underFile);
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(file.errorString().contains(underFile)) << qPrintable(file.errorString());
    EXPECT_FALSE(file.append("x"));

    QString error;
    EXPECT_FALSE(ztx::AppendFile::appendOnce(dir.filePath("missing/log.TXT"), "x", &error));
    EXPECT_TRUE(error.contains(dir.filePath("missing/log.TXT"))) << qPrintable(error);
    EXPECT_FALSE(ztx::AppendFile().open(QString()));

    EXPECT_TRUE(ztx::AppendFile::appendOnce(dir.filePath("new.TXT"), "made\r\n", &error));
    EXPECT_EQ(readAll(dir.filePath("new.TXT")), "made\r\n");
}
