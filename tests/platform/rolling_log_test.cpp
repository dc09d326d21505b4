#include "platform/clock.h"
#include "platform/durable_file.h"
#include "platform/rolling_log.h"

#include "common/immutable_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using ztx::LogFileName;
using ztx::RollingLog;
using ztx::RollingLogOptions;
using WriteResult = ztx::RollingLog::WriteResult;

namespace {

const QDate kToday(2026, 12, 27);

class RollingLogTest : public ::testing::Test
{
protected:
    RollingLogTest() : clock_(ztx::CTime(2026, 12, 27, 10, 0, 0)), use_(clock_) {}

    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    void make(const QString& name, qint64 size, char fill = 'x') const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(QByteArray(size, fill)), size);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

    RollingLogOptions options(quint64 limit = std::numeric_limits<quint64>::max()) const
    {
        RollingLogOptions o;
        o.folder = dir_.path();
        o.name = LogFileName(QStringLiteral("S01_"));
        o.folderLimitBytes = limit;
        o.header = "Time      Sensor\r\n";
        return o;
    }

    QTemporaryDir dir_;
    ztx::ManualClock clock_;
    ztx::ScopedClockOverride use_;
};

} // namespace

TEST(LogFileName, WritesTheDatedNumberedName)
{
    const LogFileName name(QStringLiteral("S01_"));
    EXPECT_EQ(name.baseName(kToday), "S01_261227");
    EXPECT_EQ(name.fileName(kToday, 1), "S01_261227_01.TXT");
    EXPECT_EQ(name.fileName(kToday, 99), "S01_261227_99.TXT");
    EXPECT_EQ(name.fileName(kToday, 100), "S01_261227_100.TXT");
    EXPECT_EQ(LogFileName("ED_", ".TXT", "yyyyMMdd").fileName(kToday, 2), "ED_20261227_02.TXT");
}

TEST(LogFileName, ParsesOnlyItsOwnNames)
{
    const LogFileName name(QStringLiteral("S01_"));
    struct Case
    {
        const char* file;
        int number; // 0: not of this pattern
        QDate day;
    };
    const Case cases[] = {
        {"S01_261227_01.TXT", 1, kToday},
        {"s01_261227_02.txt", 2, kToday}, // the system's names ignore case
        {"S01_991231_07.TXT", 7, QDate(2099, 12, 31)},
        {"S01_000101_01.TXT", 1, QDate(2000, 1, 1)},
        {"S01_261227_100.TXT", 100, kToday},
        {"S01_261227_1.TXT", 0, {}},
        {"S01_261227_001.TXT", 0, {}},
        {"S01_261227_00.TXT", 0, {}},
        {"S01_261227_+1.TXT", 0, {}},
        {"S01_261327_01.TXT", 0, {}}, // no 13th month
        {"S01_2612270_01.TXT", 0, {}},
        {"S011_261227_01.TXT", 0, {}},
        {"S1_261227_01.TXT", 0, {}},
        {"cmd_S01_261227_01.TXT", 0, {}},
        {"S01_X_261227_01.TXT", 0, {}},
        {"S01_261227_01.TXT.bak", 0, {}},
        {"S01_261227_01", 0, {}},
        {"S01_.TXT", 0, {}},
        {"other.txt", 0, {}},
    };
    for (const Case& c : cases) {
        const auto parts = name.parse(QString::fromLatin1(c.file));
        if (c.number == 0) {
            EXPECT_FALSE(parts) << c.file;
        } else {
            ASSERT_TRUE(parts) << c.file;
            EXPECT_EQ(parts->number, c.number) << c.file;
            EXPECT_EQ(parts->day, c.day) << c.file;
        }
    }
}

TEST_F(RollingLogTest, AFileOf1400000BytesSendsTheNextLineToTheNextNumber)
{
    struct Case
    {
        qint64 size;
        const char* expected;
    };
    const Case cases[] = {{1'399'999, "S01_261227_01.TXT"}, {1'400'000, "S01_261227_02.TXT"}};
    for (const Case& c : cases) {
        for (const QString& f : files())
            QFile::remove(path(f));
        make("S01_261227_01.TXT", c.size);
        RollingLog log(options());
        ASSERT_EQ(log.write("10:00:00  line\r\n"), WriteResult::Written) << qPrintable(log.errorString());
        EXPECT_TRUE(read(c.expected).endsWith("10:00:00  line\r\n")) << c.size;
        EXPECT_EQ(QFileInfo(path("S01_261227_01.TXT")).size() > c.size, c.size < 1'400'000);
    }
    // The new file starts with the header, the full one got nothing more.
    EXPECT_EQ(read("S01_261227_02.TXT"), "Time      Sensor\r\n10:00:00  line\r\n");
    EXPECT_EQ(QFileInfo(path("S01_261227_01.TXT")).size(), 1'400'000);
}

TEST_F(RollingLogTest, RollsWhileWritingAndContinuesAfterARestart)
{
    make("S01_261227_01.TXT", 1'399'990);
    {
        RollingLog log(options());
        // 1,399,990 + 16 = 1,400,006: the second line already goes to _02.
        ASSERT_EQ(log.write("0123456789abcd\r\n"), WriteResult::Written);
        ASSERT_EQ(log.write("second line...\r\n"), WriteResult::Written);
        EXPECT_EQ(QFileInfo(path("S01_261227_01.TXT")).size(), 1'400'006);
        EXPECT_EQ(log.currentPath(), path("S01_261227_02.TXT"));
    }
    // A restart goes on with the day's highest file, not with _01.
    RollingLog again(options());
    EXPECT_EQ(again.currentPath(), path("S01_261227_02.TXT"));
    ASSERT_EQ(again.write("after restart\r\n"), WriteResult::Written);
    EXPECT_EQ(read("S01_261227_02.TXT"), "Time      Sensor\r\nsecond line...\r\nafter restart\r\n");
}

TEST_F(RollingLogTest, RestartStepsOverFullFilesAndGaps)
{
    make("S01_261227_01.TXT", 10);
    make("S01_261227_05.TXT", 1'400'000);
    make("S01_261226_09.TXT", 10); // another day does not count
    RollingLog log(options());
    EXPECT_EQ(log.currentPath(), path("S01_261227_06.TXT"));
}

TEST_F(RollingLogTest, ANewDayStartsAtOne)
{
    RollingLog log(options());
    make("S01_261227_01.TXT", 1'400'000);
    ASSERT_EQ(log.write("a\r\n"), WriteResult::Written);
    EXPECT_EQ(read("S01_261227_02.TXT"), "Time      Sensor\r\na\r\n");

    clock_.setTime(ztx::CTime(2026, 12, 28, 0, 0, 0));
    ASSERT_EQ(log.write("b\r\n"), WriteResult::Written);
    EXPECT_EQ(read("S01_261228_01.TXT"), "Time      Sensor\r\nb\r\n");
}

TEST_F(RollingLogTest, TrimDeletesOnlyItsOwnOldestFiles)
{
    make("S01_261225_01.TXT", 300);
    make("S01_261226_01.TXT", 300);
    make("S01_261226_02.TXT", 300);
    make("other.txt", 5000);
    make("S011_261201_01.TXT", 300);
    make("S1_261201_01.TXT", 300);
    make("cmd_S01_261201_01.TXT", 300);
    make("s01_261201_01.TXT.bak", 300);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("S01_261201_01.TXT"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
    make("sub/S01_261201_01.TXT", 300);
    // Ages by the names, not by the modification times: make the newest name the oldest file.
    QFile newest(path("S01_261226_02.TXT"));
    ASSERT_TRUE(newest.open(QIODevice::ReadWrite));
    ASSERT_TRUE(newest.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    newest.close();

    // 900 own bytes against a limit of 600: the two oldest names go, 300 < 600 is left.
    RollingLog log(options(600));
    ASSERT_EQ(log.write("line\r\n"), WriteResult::Written) << qPrintable(log.errorString());
    EXPECT_EQ(files(), QStringList({"S011_261201_01.TXT", "S01_261226_02.TXT", "S01_261227_01.TXT", "S1_261201_01.TXT",
                                    "cmd_S01_261201_01.TXT", "other.txt", "s01_261201_01.TXT.bak"}));
    EXPECT_TRUE(QFileInfo(path("sub/S01_261201_01.TXT")).isFile());
    EXPECT_TRUE(QFileInfo(path("S01_261201_01.TXT")).isDir());
}

TEST_F(RollingLogTest, ATotalEqualToTheLimitIsTrimmed)
{
    make("S01_261225_01.TXT", 400);
    make("S01_261226_01.TXT", 600);
    RollingLog log(options(1000));
    log.setFolderLimit(1000);
    ASSERT_TRUE(log.trimFolder());
    EXPECT_EQ(files(), QStringList({"S01_261226_01.TXT"}));
    ASSERT_TRUE(log.trimFolder()); // 600 < 1000: nothing more goes
    EXPECT_EQ(files(), QStringList({"S01_261226_01.TXT"}));
}

TEST_F(RollingLogTest, ATinyLimitStartsTheCurrentFileAnewWithItsHeader)
{
    make("S01_261227_01.TXT", 50);
    RollingLog log(options(1000));
    log.setFolderLimit(10);
    EXPECT_EQ(log.folderLimit(), 10u);
    ASSERT_EQ(log.write("line\r\n"), WriteResult::Written);
    EXPECT_EQ(read("S01_261227_01.TXT"), "Time      Sensor\r\nline\r\n");
}

TEST_F(RollingLogTest, NoLimitAndManualTrimLeaveFilesUntilAsked)
{
    make("S01_261225_01.TXT", 5000);
    {
        RollingLog log(options());
        ASSERT_EQ(log.write("a\r\n"), WriteResult::Written);
        EXPECT_TRUE(QFile::exists(path("S01_261225_01.TXT")));
    }
    RollingLogOptions manual = options(100);
    manual.trimBeforeEachWrite = false;
    RollingLog log(manual);
    ASSERT_EQ(log.write("b\r\n"), WriteResult::Written);
    EXPECT_TRUE(QFile::exists(path("S01_261225_01.TXT")));
    ASSERT_TRUE(log.trimFolder());
    EXPECT_EQ(files(), QStringList({"S01_261227_01.TXT"}));
}

TEST_F(RollingLogTest, AnUnusableFolderFailsWithoutFallingBackElsewhere)
{
    make("plain", 1);
    RollingLogOptions o = options();
    o.folder = path("plain/LOG");
    RollingLog log(o);
    QString error;
    EXPECT_EQ(log.write("line\r\n", &error), WriteResult::Failed);
    EXPECT_TRUE(error.contains(path("plain/LOG"))) << qPrintable(error);
    EXPECT_EQ(log.errorString(), error);
    EXPECT_EQ(files(), QStringList({"plain"}));

    o.folder.clear();
    RollingLog noFolder(o);
    EXPECT_EQ(noFolder.write("line\r\n"), WriteResult::Failed);
    EXPECT_FALSE(QFile::exists("S01_261227_01.TXT"));
}

TEST_F(RollingLogTest, CreatesItsFolderOnTheFirstWrite)
{
    RollingLogOptions o = options();
    o.folder = path("AlarmLog");
    o.name = LogFileName("A_");
    RollingLog log(o);
    ASSERT_EQ(log.write("x\r\n"), WriteResult::Written);
    EXPECT_EQ(read("AlarmLog/A_261227_01.TXT"), "Time      Sensor\r\nx\r\n");
}


TEST_F(RollingLogTest, AnUndeletableOldFileIsReportedButTheLineIsWritten)
{
    make("S01_261225_01.TXT", 500);
    ImmutableFile stuck(path("S01_261225_01.TXT"));
    if (!stuck.ok())
        GTEST_SKIP() << "this file system cannot make a file undeletable";
    RollingLog log(options(100));
    QString error;
    EXPECT_EQ(log.write("line\r\n", &error), WriteResult::WrittenButTrimFailed);
    EXPECT_TRUE(error.contains(path("S01_261225_01.TXT"))) << qPrintable(error);
    EXPECT_TRUE(read("S01_261227_01.TXT").endsWith("line\r\n"));
}

TEST_F(RollingLogTest, LatestFileOfAPattern)
{
    const LogFileName name(QStringLiteral("S01_"));
    EXPECT_TRUE(ztx::latestLogFile(dir_.path(), name).isEmpty());
    make("S01_261226_07.TXT", 1);
    make("S01_261227_02.TXT", 1);
    make("S01_261227_10.TXT", 1);
    make("S01_261227_9.TXT", 1);
    make("S01_261228_zz.TXT", 1);
    make("S01_x.TXT", 1);
    make("S02_261229_01.TXT", 1);
    EXPECT_EQ(ztx::latestLogFile(dir_.path(), name), path("S01_261227_10.TXT"));
    EXPECT_EQ(ztx::latestLogFile(dir_.path(), name, QDate(2026, 12, 26)), path("S01_261226_07.TXT"));
    EXPECT_TRUE(ztx::latestLogFile(dir_.path(), name, QDate(2026, 12, 25)).isEmpty());
    EXPECT_EQ(ztx::highestLogNumber(dir_.path(), name, kToday), 10);
    EXPECT_EQ(ztx::highestLogNumber(dir_.path(), name, QDate(2026, 12, 25)), 0);
}

TEST_F(RollingLogTest, ThreadsWriteWholeLinesAcrossARoll)
{
    make("S01_261227_01.TXT", 1'399'000);
    RollingLog log(options());
    constexpr int kThreads = 4;
    constexpr int kLines = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i)
                log.write(QByteArray::number(t) + ':' + QByteArray::number(i).rightJustified(4, '0') + "\r\n");
        });
    for (std::thread& t : threads)
        t.join();

    const QByteArray first = read("S01_261227_01.TXT").mid(1'399'000);
    const QByteArray second = read("S01_261227_02.TXT");
    ASSERT_TRUE(second.startsWith("Time      Sensor\r\n"));
    // Lines of 8 bytes: 1,399,000 + 125 * 8 = 1,400,000, so the 125th line is the last of _01.
    EXPECT_EQ(first.size(), 125 * 8);
    QList<QByteArray> lines = (first + second.mid(18)).split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray());
    EXPECT_EQ(lines.size(), kThreads * kLines);
    QSet<QByteArray> seen;
    for (const QByteArray& line : lines) {
        EXPECT_EQ(line.size(), 7) << line.constData();
        seen.insert(line);
    }
    EXPECT_EQ(seen.size(), kThreads * kLines);
}

// The current file stays open between records; whatever another program does
// to it in between is seen at the next record.
TEST_F(RollingLogTest, TheFileHeldOpenFollowsWhatOthersDoToIt)
{
    struct Case
    {
        const char* what;
        std::function<void(const QDir&)> change;
        const char* file;     // where the next record goes
        QByteArray contents;  // that file afterwards
    };
    const Case cases[] = {
        {"deleted", [](const QDir& d) { QFile::remove(d.filePath("S01_261227_01.TXT")); }, "S01_261227_01.TXT",
         "Time      Sensor\r\nb\r\n"},
        {"replaced",
         [](const QDir& d) {
             QFile::rename(d.filePath("S01_261227_01.TXT"), d.filePath("moved.TXT"));
             QFile f(d.filePath("S01_261227_01.TXT"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("yyy");
         },
         "S01_261227_01.TXT", "yyyb\r\n"},
        {"filled by another writer",
         [](const QDir& d) {
             QFile f(d.filePath("S01_261227_01.TXT"));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(QByteArray(1'400'000, 'z'));
         },
         "S01_261227_02.TXT", "Time      Sensor\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        for (const QString& f : files())
            QFile::remove(path(f));
        RollingLog log(options());
        ASSERT_EQ(log.write("a\r\n"), WriteResult::Written) << c.what;
        c.change(QDir(dir_.path()));
        ASSERT_EQ(log.write("b\r\n"), WriteResult::Written) << c.what;
        EXPECT_EQ(read(c.file), c.contents) << c.what;
        EXPECT_EQ(log.lastWrittenPath(), path(c.file)) << c.what;
    }
}

TEST_F(RollingLogTest, AFailedWriteIsReportedAndTheNextRecordTriesAgain)
{
    RollingLog log(options());
    ASSERT_EQ(log.write("a\r\n"), WriteResult::Written);
    ztx::injectFileFault(path("S01_"), ztx::FileFault::Write, ENOSPC);
    QString error;
    EXPECT_EQ(log.write("lost line\r\n", &error), WriteResult::Failed);
    EXPECT_TRUE(error.contains(path("S01_261227_01.TXT"))) << qPrintable(error);
    ztx::clearFileFaults();
    ASSERT_EQ(log.write("c\r\n"), WriteResult::Written);
    EXPECT_EQ(read("S01_261227_01.TXT"), "Time      Sensor\r\na\r\nc\r\n");
}
