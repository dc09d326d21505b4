// The communication and command logs: their names, line format, parts and
// folder limit, and the choice of the latest command-log part.
#include "common/temp_home.h"

#include "platform/clock.h"
#include "platform/write_failures.h"
#include "sensorlink/comm_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using ztx::SensorCommLog;

namespace {

class CommLogTest : public ::testing::Test
{
protected:
    CommLogTest() : clock_(ztx::CTime(2024, 3, 15, 10, 15, 2)), use_(clock_) {}

    QString logFile(const QString& name) const { return QDir(folder_).filePath(name); }
    QByteArray read(const QString& name) const
    {
        QFile f(logFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void fill(const QString& name, qint64 size) const
    {
        QDir().mkpath(folder_);
        QFile f(logFile(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
    }

    TempHome home_;
    QString folder_ = home_.file("QMASSLOG");
    ztx::ManualClock clock_;
    ztx::ScopedClockOverride use_;
};

TEST_F(CommLogTest, ExchangeLinesShowTheirLineEndsAndGoToTheirSensorsFile)
{
    SensorCommLog log(folder_, true, 4000000);
    ASSERT_TRUE(log.writeExchangeLine(3, SensorCommLog::Kind::Communication, SensorCommLog::Direction::Sent,
                                      "#03DG0000123\r\n"));
    clock_.advance(1000);
    ASSERT_TRUE(log.writeExchangeLine(3, SensorCommLog::Kind::Command, SensorCommLog::Direction::Received,
                                      "#03\x06"
                                      "0ABC\r\n"));
    EXPECT_EQ(read("S03_240315_01.TXT"), QByteArray("10:15:02 S:#03DG0000123[CR][LF]\r\n"));
    EXPECT_EQ(read("cmd_S03_240315_01.TXT"), QByteArray("10:15:03 R:#03\x06"
                                                        "0ABC[CR][LF]\r\n"));
}

TEST_F(CommLogTest, CommErrorEntryIsWrittenAsATextModeFileWritesIt)
{
    SensorCommLog log(folder_, true, 4000000);
    ASSERT_TRUE(log.appendCommError(3, "Sensor3\nThe communication error occurred by Filament ON"));
    EXPECT_EQ(read("S03_240315_01.TXT"),
              QByteArray("<CommError> Sensor3\r\nThe communication error occurred by Filament ON\r\n\r\n"));
}

TEST_F(CommLogTest, NothingIsWrittenWhileTheLogIsOff)
{
    SensorCommLog log(folder_, false, 4000000);
    EXPECT_FALSE(log.appendCommError(3, "x"));
    EXPECT_FALSE(log.writeExchangeLine(3, SensorCommLog::Kind::Command, SensorCommLog::Direction::Sent, "x"));
    EXPECT_FALSE(QFileInfo::exists(folder_));
}

TEST_F(CommLogTest, AFullPartContinuesInTheNextNumber)
{
    fill("S03_240315_01.TXT", 1399999);
    SensorCommLog log(folder_, true, 100000000);
    log.appendCommError(3, "a");
    EXPECT_EQ(QFileInfo(logFile("S03_240315_01.TXT")).size(), 1399999 + 17);
    EXPECT_FALSE(QFileInfo::exists(logFile("S03_240315_02.TXT")));
    log.appendCommError(3, "b");
    EXPECT_EQ(read("S03_240315_02.TXT"), QByteArray("<CommError> b\r\n\r\n"));
    EXPECT_EQ(QFileInfo(log.path(3, SensorCommLog::Kind::Communication)).fileName(), "S03_240315_02.TXT");
}

TEST_F(CommLogTest, TheDaysLastPartIsContinuedAfterARestartAndANewDayStartsAtOne)
{
    fill("S03_240315_01.TXT", 10);
    fill("S03_240315_04.TXT", 10);
    SensorCommLog log(folder_, true, 100000000);
    EXPECT_EQ(QFileInfo(log.path(3, SensorCommLog::Kind::Communication)).fileName(), "S03_240315_04.TXT");
    clock_.advance(24 * 3600 * 1000);
    log.appendCommError(3, "c");
    EXPECT_EQ(QFileInfo(log.path(3, SensorCommLog::Kind::Communication)).fileName(), "S03_240316_01.TXT");
    EXPECT_TRUE(QFileInfo::exists(logFile("S03_240316_01.TXT")));
}

TEST_F(CommLogTest, SelectLatestCmdLogFilePicksTheHighestPart)
{
    for (int part = 1; part <= 7; ++part)
        fill(QString::asprintf("cmd_S05_240315_%02d.TXT", part), 10);
    fill("cmd_S06_240315_09.TXT", 10);
    fill("cmd_S05_240314_08.TXT", 10);
    SensorCommLog log(folder_, true, 100000000);
    log.setPath(5, SensorCommLog::Kind::Command, logFile("cmd_S05_240315_01.TXT"));
    log.SelectLatestCmdLogFile(5);
    EXPECT_EQ(log.path(5, SensorCommLog::Kind::Command), logFile("cmd_S05_240315_07.TXT"));

    // No part of that name: the path stays.
    log.setPath(9, SensorCommLog::Kind::Command, logFile("cmd_S09_240315_01.TXT"));
    log.SelectLatestCmdLogFile(9);
    EXPECT_EQ(log.path(9, SensorCommLog::Kind::Command), logFile("cmd_S09_240315_01.TXT"));
}

TEST_F(CommLogTest, FolderLimitDeletesTheOldestLogOnlyAndOnePerWrite)
{
    fill("S01_240301_01.TXT", 600);
    fill("cmd_S02_240302_01.TXT", 600);
    fill("notes.txt", 5000);
    const QDateTime old(QDate(2024, 3, 1), QTime(8, 0));
    for (const char* name : {"S01_240301_01.TXT", "cmd_S02_240302_01.TXT", "notes.txt"}) {
        QFile f(logFile(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(name[0] == 'S' ? old : old.addDays(1), QFileDevice::FileModificationTime);
    }
    SensorCommLog log(folder_, true, 1000);
    log.appendCommError(3, "d");
    EXPECT_FALSE(QFileInfo::exists(logFile("S01_240301_01.TXT")));
    EXPECT_TRUE(QFileInfo::exists(logFile("cmd_S02_240302_01.TXT")));
    EXPECT_TRUE(QFileInfo::exists(logFile("notes.txt")));
}

// The folder total is counted on from the log's own lines between listings:
// the line that brings it to the limit is followed, at the next write, by
// the oldest file's removal, as if the folder were listed before each line.
TEST_F(CommLogTest, LinesOfTheLogItselfBringTheFolderToItsLimit)
{
    fill("S01_240301_01.TXT", 600);
    QFile old(logFile("S01_240301_01.TXT"));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    old.setFileTime(QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QFileDevice::FileModificationTime);
    old.close();
    SensorCommLog log(folder_, true, 1000);
    // "10:15:02 S:" + 7 bytes + CR LF: lines of 20 bytes, so 600 + 20 lines
    // make 1000 when the twenty-first is written.
    const QByteArray text(7, 'x');
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(log.writeExchangeLine(4, SensorCommLog::Kind::Communication, SensorCommLog::Direction::Sent, text));
        ASSERT_TRUE(QFileInfo::exists(logFile("S01_240301_01.TXT"))) << i;
    }
    EXPECT_EQ(QFileInfo(logFile("S04_240315_01.TXT")).size(), 400);
    ASSERT_TRUE(log.writeExchangeLine(4, SensorCommLog::Kind::Communication, SensorCommLog::Direction::Sent, text));
    EXPECT_FALSE(QFileInfo::exists(logFile("S01_240301_01.TXT")));
    // What is left (420 bytes) is under the limit: nothing more goes.
    ASSERT_TRUE(log.writeExchangeLine(4, SensorCommLog::Kind::Communication, SensorCommLog::Direction::Sent, text));
    EXPECT_TRUE(QFileInfo::exists(logFile("S04_240315_01.TXT")));
}

} // namespace

// A log folder that takes no file: the exchanges go on, and the operator
// hears of it once for the file and its cause, not once per line.
TEST(SensorCommLogFailures, AFolderThatTakesNothingIsReportedOnce)
{
    TempHome home;
    home.write("taken", "a file where the log folder should be");
    std::vector<QString> reports;
    ztx::forgetWriteFailures();
    ztx::setWriteFailureSink([&](const QString& text) { reports.push_back(text); });
    SensorCommLog log(home.file("taken/QMASSLOG"), true, 4000000);
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(log.writeExchangeLine(3, SensorCommLog::Kind::Communication, SensorCommLog::Direction::Sent,
                                           "#03RD1234\r\n"));
    ztx::setWriteFailureSink({});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains(home.file("taken/QMASSLOG"))) << reports[0].toStdString();
}
