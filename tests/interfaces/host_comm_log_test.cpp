// The host communication log: its lines, its files and its folder.
#include "interfaces/host_comm_log.h"

#include "common/temp_home.h"
#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class HostCommLogTest : public ::testing::Test
{
protected:
    TempHome home;
    ManualClock clock{CTime(2026, 12, 27, 9, 5, 7)};
    ScopedClockOverride useClock{clock};
    QString folder = home.file(QStringLiteral("HOSTCOMMLOG"));
};

} // namespace

TEST(HostLogTexts, OnlyTheFirstOfEachControlByteIsShown)
{
    EXPECT_EQ(hostSentLogText("da1NONE2\r\n"), "da1NONE2[CR][LF]");
    EXPECT_EQ(hostSentLogText("a\r\nb\r\n\x06"), "a[CR][LF]b\r\n\x06");
    EXPECT_EQ(hostReceivedLogText("\x06\x15x\x06\x15\r\n\r\n"), "[AK][NK]x\x06\x15[CR][LF]\r\n");
}

TEST_F(HostCommLogTest, WriteAndReadLinesInTheProgramFoldersLog)
{
    HostCommLog log;
    ASSERT_TRUE(log.prepare());
    EXPECT_EQ(log.path(), QDir(folder).filePath(QStringLiteral("H_261227_01.TXT")));
    log.logSent("da1NONE2\r\n");
    log.logReceived("DA01E6\r\n");
    log.logTooLong();
    log.logSendError(7, "er\r\n");
    log.logReceiveError(8, {});
    log.logWriteMessage(QStringLiteral("Communication is not started."));
    EXPECT_EQ(readFile(log.path()),
              "09:05:07 S:da1NONE2[CR][LF]\r\n\r\n"
              "09:05:07 R(8):DA01E6[CR][LF]\r\n"
              "09:05:07 <CommError> R:too long\r\n"
              "09:05:07 <CommError> S:false ReturnERR(7) -> (er[CR][LF])\r\n\r\n"
              "09:05:07 <CommError> R:false ReturnERR(8) -> (don't receive)\r\n"
              "09:05:07 <CommError> Communication is not started.\r\n\r\n");
}

TEST_F(HostCommLogTest, OffWritesNothingButTheNameIsPrepared)
{
    HostCommLog log(folder);
    log.setEnabled(false);
    ASSERT_TRUE(log.prepare());
    EXPECT_TRUE(log.path().endsWith(QStringLiteral("H_261227_01.TXT")));
    log.logSent("x");
    log.beforeRead();
    EXPECT_FALSE(QFile::exists(log.path()));
}

TEST_F(HostCommLogTest, FullFileNextDayAndTheHighestOfTheDay)
{
    QDir().mkpath(folder);
    home.write(QStringLiteral("HOSTCOMMLOG/H_261227_03.TXT"), QByteArray(1'399'999, 'a'));
    home.write(QStringLiteral("HOSTCOMMLOG/H_261227_02.TXT"), "b");
    HostCommLog log(folder);
    ASSERT_TRUE(log.prepare());
    EXPECT_TRUE(log.path().endsWith(QStringLiteral("H_261227_03.TXT")));
    log.logReceived("DA01E6\r\n");
    log.beforeRead();
    EXPECT_TRUE(log.path().endsWith(QStringLiteral("H_261227_04.TXT")));

    clock.setTime(CTime(2026, 12, 28, 0, 0, 1));
    home.write(QStringLiteral("HOSTCOMMLOG/H_261228_05.TXT"), "c");
    log.beforeRead();
    EXPECT_TRUE(log.path().endsWith(QStringLiteral("H_261228_05.TXT")));
}

TEST_F(HostCommLogTest, TrimTakesOnlyTheLogsOwnOldestFiles)
{
    QDir().mkpath(folder);
    home.write(QStringLiteral("HOSTCOMMLOG/H_261225_01.TXT"), QByteArray(600, 'a'));
    home.write(QStringLiteral("HOSTCOMMLOG/H_261226_01.TXT"), QByteArray(600, 'b'));
    home.write(QStringLiteral("HOSTCOMMLOG/notes.txt"), QByteArray(5000, 'n'));
    home.write(QStringLiteral("other.TXT"), QByteArray(5000, 'o'));
    HostCommLog log(folder);
    log.setFolderLimit(1200);
    ASSERT_TRUE(log.prepare());
    log.beforeRead();
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("HOSTCOMMLOG/H_261225_01.TXT"))));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("HOSTCOMMLOG/H_261226_01.TXT"))));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("HOSTCOMMLOG/notes.txt"))));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("other.TXT"))));
}

TEST_F(HostCommLogTest, AFolderThatCannotBeMadeMeansNoLog)
{
    home.write(QStringLiteral("blocker"), "file, not a folder");
    HostCommLog log(home.file(QStringLiteral("blocker/HOSTCOMMLOG")));
    EXPECT_FALSE(log.prepare());
    log.logSent("x");
    log.beforeRead();
    EXPECT_EQ(home.read(QStringLiteral("blocker")), "file, not a folder");
}
