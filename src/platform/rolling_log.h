// Dated and numbered log files: <prefix><date>_<NN><extension>, for example
// "A_261227_01.TXT" or "S01_261227_03.TXT". A day's numbers run from 01; the
// next number starts once a file is full, and each log keeps its folder under
// a size limit by deleting its own oldest files.
#pragma once

#include "platform/durable_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>

#include <limits>
#include <optional>

namespace ztx {

// The name pattern of one log: a fixed prefix, the date, "_", the number
// written "%02d" (01 .. 99, then 100 ..) and the extension. Prefix and
// extension are matched without regard to case, as the system's file names
// always were; date and number must read back exactly as they are written.
class LogFileName
{
public:
    explicit LogFileName(QString prefix, QString extension = QStringLiteral(".TXT"),
                         QString dateFormat = QStringLiteral("yyMMdd"));

    const QString& prefix() const { return prefix_; }
    const QString& extension() const { return extension_; }
    const QString& dateFormat() const { return dateFormat_; }

    // "S01_261227"
    QString baseName(QDate day) const;
    // "S01_261227_01.TXT"
    QString fileName(QDate day, int number) const;

    struct Parts
    {
        QDate day;
        int number = 0;
    };
    // The day and number of a file name of this pattern; nothing for any other
    // name (another prefix, a longer date, "_1" instead of "_01", ...).
    std::optional<Parts> parse(const QString& fileName) const;

private:
    QString prefix_;
    QString extension_;
    QString dateFormat_;
};

struct LogFileEntry
{
    QString path;
    QDate day;
    int number = 0;
    qint64 size = 0;
    QDateTime lastWrite; // local time; invalid when the status cannot be read
};

// The files of the pattern directly in the folder (never in subfolders, never
// links), oldest first: by the date in the name, then by the number.
QList<LogFileEntry> listLogFiles(const QString& folder, const LogFileName& name);

// The highest number among the day's files of the pattern; 0 when there is none.
int highestLogNumber(const QString& folder, const LogFileName& name, QDate day);

// The path of the latest file of the pattern: the highest number of the given
// day, or with no day the newest of all days. Empty when there is none.
QString latestLogFile(const QString& folder, const LogFileName& name, std::optional<QDate> day = std::nullopt);

// How a log picks the file of its next record.
enum class LogFileChoice
{
    // The day's highest file, moving on while it is full; a restart goes on
    // where the last run stopped.
    DaysHighest,
    // The alarm log's rule: from the log's start on, file 01 of the day and
    // on over the full ones; on a new day the day's highest file, even when
    // full, and the size rule from the next record on.
    FromFirstThenNewDaysHighest,
};

// Which of the log's own files the folder trim deletes.
enum class LogTrimOrder
{
    // The oldest by the date and number in their names, as many as it takes
    // to bring the folder under its limit.
    ByNameUntilUnder,
    // The alarm log's rule: at most one file per record, the one written
    // least recently (to the second, in local time; on a tie the first in
    // the log's order, by the date and number in the names; a file dated
    // after the year 2999 never).
    OneByLastWrite,
};

struct RollingLogOptions
{
    QString folder; // the log's own folder; created on the first write
    LogFileName name{QString()};
    // Bytes (a limit kept in MB is converted by its owner). The maximum, the
    // value of a limit written as -1, never trims.
    quint64 folderLimitBytes = std::numeric_limits<quint64>::max();
    QByteArray header;               // written first into every new file
    bool trimBeforeEachWrite = true; // false: the owner calls trimFolder() when it wants
    LogFileChoice fileChoice = LogFileChoice::DaysHighest;
    LogTrimOrder trimOrder = LogTrimOrder::ByNameUntilUnder;
    AppendFile::Sync sync = AppendFile::Sync::Flush;
};

// Writes one log's records. The date comes from the clock service; the file
// of a day is the highest number that exists (so numbering continues after a
// restart), moving on while that file holds more than kFullSize bytes.
// The current file stays open between records (opening, appending and
// closing it cost several times the line itself); each record is one
// unbuffered append, so readers still see whole lines. Before each record
// the file's name is looked up once: a file deleted, replaced or grown by
// someone else is seen at the next record. The folder is listed when the
// log starts a file, when its count of the folder's bytes reaches the limit,
// and at most once a second otherwise, so that files others add or take
// away are seen. Safe to use from several threads.
class RollingLog
{
public:
    // A file larger than this is full: the next record goes to the next number.
    static constexpr qint64 kFullSize = 1'399'999;

    enum class WriteResult
    {
        Written,              // the record is in the file
        WrittenButTrimFailed, // the record is in the file; an old file could not be deleted
        Failed,               // the record is not in the file
    };

    explicit RollingLog(RollingLogOptions options);

    // Appends the bytes as they are (the caller adds the line end), after the
    // folder trim when trimBeforeEachWrite is set. On anything but Written the
    // reason is in `error` (when given) and in errorString().
    WriteResult write(QByteArrayView bytes, QString* error = nullptr);

    // Deletes the log's own oldest files (by the trim order) while their
    // total is at least the folder limit (down to the current file itself
    // when the limit is that small). Files of any other name and subfolders
    // are never counted or touched. False when a file could not be deleted.
    bool trimFolder(QString* error = nullptr);

    // The file the next record goes to, by today's date and the size rule.
    QString currentPath();

    void setFolderLimit(quint64 bytes);
    quint64 folderLimit() const;
    QString folder() const { return options_.folder; }
    const LogFileName& name() const { return options_.name; }
    QString errorString() const;
    // The file the last record went to; empty before the first.
    QString lastWrittenPath() const;

private:
    QString choosePathLocked();
    QString chooseFromFirstLocked(QDate today);
    bool trimLocked(QString* error);
    bool deleteLocked(const LogFileEntry& entry, QString* error);
    bool folderNeedsTrimLocked() const;
    bool appendLocked(const QString& path, QByteArrayView record, QString* error);
    bool appendToCurrentLocked(QDate today, QByteArrayView record, QString* error, bool* done);
    void closeCurrentLocked();

    mutable QMutex mutex_;
    RollingLogOptions options_;
    QDate day_;
    int number_ = 0;
    QString error_;

    // The file held open between records and what identifies it on disk.
    AppendFile current_;
    QString currentPath_;
    QByteArray currentName_; // currentPath_ as the file system spells it
    QDate currentDay_;
    int currentNumber_ = 0;
    QString lastWritten_;
    quint64 currentDevice_ = 0;
    quint64 currentInode_ = 0;
    // The bytes of the log's own files as last listed plus those written
    // since; -1 until the folder is listed.
    qint64 folderBytes_ = -1;
    qint64 listedAtMs_ = 0; // steady milliseconds of that listing
};

} // namespace ztx
