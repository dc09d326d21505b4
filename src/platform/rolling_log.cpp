#include "platform/rolling_log.h"

#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <chrono>

#include <sys/stat.h>

namespace ztx {

namespace {

QString numberText(int number)
{
    return QString::asprintf("%02d", number);
}

bool twoDigitYear(const QString& format)
{
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Files others add or take away are seen by a listing this old at most.
constexpr qint64 kRelistAfterMs = 1000;

} // namespace

LogFileName::LogFileName(QString prefix, QString extension, QString dateFormat)
    : prefix_(std::move(prefix)), extension_(std::move(extension)), dateFormat_(std::move(dateFormat))
{}

QString LogFileName::baseName(QDate day) const
{
    return prefix_ + day.toString(dateFormat_);
}

QString LogFileName::fileName(QDate day, int number) const
{
    return baseName(day) + QLatin1Char('_') + numberText(number) + extension_;
}

std::optional<LogFileName::Parts> LogFileName::parse(const QString& fileName) const
{
    if (!fileName.startsWith(prefix_, Qt::CaseInsensitive) || !fileName.endsWith(extension_, Qt::CaseInsensitive)
        || fileName.size() <= prefix_.size() + extension_.size())
        return std::nullopt;
    const QString middle = fileName.mid(prefix_.size(), fileName.size() - prefix_.size() - extension_.size());
    const qsizetype underscore = middle.lastIndexOf(QLatin1Char('_'));
    if (underscore <= 0)
        return std::nullopt;
    const QString dateText = middle.left(underscore);
    const QString numberPart = middle.mid(underscore + 1);

    bool ok = false;
    const int number = numberPart.toInt(&ok);
    if (!ok || number < 1 || numberText(number) != numberPart)
        return std::nullopt;

    QDate day = QDate::fromString(dateText, dateFormat_);
    if (!day.isValid() || day.toString(dateFormat_) != dateText)
        return std::nullopt;
    // A two-digit year reads as 19yy; the logs are of this century.
    if (twoDigitYear(dateFormat_) && day.year() < 2000)
        day = day.addYears(100);
    return Parts{day, number};
}

QList<LogFileEntry> listLogFiles(const QString& folder, const LogFileName& name)
{
    QList<LogFileEntry> entries;
    if (folder.isEmpty())
        return entries;
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : infos) {
        const auto parts = name.parse(info.fileName());
        if (parts)
            entries.append(LogFileEntry{info.filePath(), parts->day, parts->number, info.size(), info.lastModified()});
    }
    std::sort(entries.begin(), entries.end(), [](const LogFileEntry& a, const LogFileEntry& b) {
        if (a.day != b.day)
            return a.day < b.day;
        if (a.number != b.number)
            return a.number < b.number;
        return a.path < b.path;
    });
    return entries;
}

int highestLogNumber(const QString& folder, const LogFileName& name, QDate day)
{
    int highest = 0;
    for (const LogFileEntry& entry : listLogFiles(folder, name))
        if (entry.day == day)
            highest = std::max(highest, entry.number);
    return highest;
}

QString latestLogFile(const QString& folder, const LogFileName& name, std::optional<QDate> day)
{
    const QList<LogFileEntry> entries = listLogFiles(folder, name);
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        if (!day || it->day == *day)
            return it->path;
    return QString();
}

RollingLog::RollingLog(RollingLogOptions options) : options_(std::move(options))
{
    // The alarm log names today's file 01 when it starts; a first record on
    // a later day is a new day's.
    if (options_.fileChoice == LogFileChoice::FromFirstThenNewDaysHighest) {
        day_ = CTime::GetCurrentTime().date();
        number_ = 1;
    }
}

void RollingLog::setFolderLimit(quint64 bytes)
{
    QMutexLocker lock(&mutex_);
    options_.folderLimitBytes = bytes;
}

quint64 RollingLog::folderLimit() const
{
    QMutexLocker lock(&mutex_);
    return options_.folderLimitBytes;
}

QString RollingLog::errorString() const
{
    QMutexLocker lock(&mutex_);
    return error_;
}

QString RollingLog::currentPath()
{
    QMutexLocker lock(&mutex_);
    return choosePathLocked();
}

QString RollingLog::chooseFromFirstLocked(QDate today)
{
    const QDir dir(options_.folder);
    if (today != day_) {
        // The day's highest file takes the first record of the day as it is.
        day_ = today;
        number_ = std::max(1, highestLogNumber(options_.folder, options_.name, today));
        return dir.filePath(options_.name.fileName(day_, number_));
    }
    for (;;) {
        const QFileInfo info(dir.filePath(options_.name.fileName(day_, number_)));
        if (!info.exists() || info.size() <= kFullSize)
            return info.filePath();
        ++number_;
    }
}

QString RollingLog::choosePathLocked()
{
    const QDate today = CTime::GetCurrentTime().date();
    if (options_.fileChoice == LogFileChoice::FromFirstThenNewDaysHighest)
        return chooseFromFirstLocked(today);
    if (today != day_ || number_ < 1) {
        // A new day, or the first record of this run: go on with the day's
        // highest file, whatever an earlier run left.
        day_ = today;
        number_ = std::max(1, highestLogNumber(options_.folder, options_.name, today));
    }
    const QDir dir(options_.folder);
    for (;;) {
        const QFileInfo info(dir.filePath(options_.name.fileName(day_, number_)));
        if (!info.exists() || info.size() <= kFullSize)
            return info.filePath();
        ++number_;
    }
}

bool RollingLog::trimFolder(QString* error)
{
    QMutexLocker lock(&mutex_);
    return trimLocked(error);
}

bool RollingLog::deleteLocked(const LogFileEntry& entry, QString* error)
{
    QFile file(entry.path);
    // A file someone else removed meanwhile is as good as deleted.
    if (!file.remove() && QFileInfo::exists(entry.path)) {
        error_ = QStringLiteral("Cannot delete the old log file \"%1\": %2").arg(entry.path, file.errorString());
        setError(error, error_);
        return false;
    }
    return true;
}

bool RollingLog::trimLocked(QString* error)
{
    const quint64 limit = options_.folderLimitBytes;
    const QList<LogFileEntry> entries = listLogFiles(options_.folder, options_.name);
    quint64 total = 0;
    for (const LogFileEntry& entry : entries)
        total += quint64(entry.size);
    listedAtMs_ = steadyMs();
    folderBytes_ = qint64(std::min<quint64>(total, quint64(std::numeric_limits<qint64>::max())));
    if (options_.trimOrder == LogTrimOrder::OneByLastWrite) {
        if (total < limit)
            return true;
        // The local date and time to the second, as numbers: the clock on the
        // wall, whatever daylight saving did. The search starts at the end
        // of 2999.
        const auto wallSecond = [](const QDateTime& t) {
            const QDateTime local = t.toLocalTime();
            return local.date().toJulianDay() * 86400 + local.time().msecsSinceStartOfDay() / 1000;
        };
        const LogFileEntry* oldest = nullptr;
        qint64 oldestSecond = QDate(3000, 1, 1).toJulianDay() * 86400;
        for (const LogFileEntry& entry : entries) {
            if (!entry.lastWrite.isValid())
                continue;
            const qint64 second = wallSecond(entry.lastWrite);
            if (second < oldestSecond) {
                oldest = &entry;
                oldestSecond = second;
            }
        }
        if (!oldest)
            return true;
        if (!deleteLocked(*oldest, error))
            return false;
        folderBytes_ -= oldest->size;
        return true;
    }
    for (const LogFileEntry& entry : entries) {
        if (total < limit)
            break;
        if (!deleteLocked(entry, error))
            return false;
        total -= quint64(entry.size);
        folderBytes_ -= entry.size;
    }
    return true;
}

bool RollingLog::folderNeedsTrimLocked() const
{
    const quint64 limit = options_.folderLimitBytes;
    if (limit == std::numeric_limits<quint64>::max())
        return false;
    return folderBytes_ < 0 || quint64(folderBytes_) >= limit || steadyMs() - listedAtMs_ >= kRelistAfterMs;
}

void RollingLog::closeCurrentLocked()
{
    current_.close();
    currentPath_.clear();
    currentName_.clear();
    currentDay_ = QDate();
    currentNumber_ = 0;
    currentDevice_ = currentInode_ = 0;
}

QString RollingLog::lastWrittenPath() const
{
    QMutexLocker lock(&mutex_);
    return lastWritten_;
}

// The common case, a record for the file held open: it is still today's
// file of the log's number, still the file of its name and not yet full.
// Anything else (`*done` false) takes the way through the folder.
bool RollingLog::appendToCurrentLocked(QDate today, QByteArrayView record, QString* error, bool* done)
{
    *done = false;
    if (!current_.isOpen() || today != day_ || currentDay_ != day_ || currentNumber_ != number_)
        return false;
    struct stat st
    {};
    if (::stat(currentName_.constData(), &st) != 0 || quint64(st.st_dev) != currentDevice_
        || quint64(st.st_ino) != currentInode_ || st.st_size == 0 || st.st_size > kFullSize)
        return false;
    *done = true;
    if (!current_.append(record)) {
        setError(error, current_.errorString());
        closeCurrentLocked();
        return false;
    }
    return true;
}

bool RollingLog::appendLocked(const QString& path, QByteArrayView record, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st
    {};
    const bool exists = ::stat(name.constData(), &st) == 0;
    // The file held open is still the one of that name: another program may
    // have deleted, moved or replaced it since the last record.
    if (current_.isOpen()
        && (path != currentPath_ || !exists || quint64(st.st_dev) != currentDevice_
            || quint64(st.st_ino) != currentInode_))
        closeCurrentLocked();
    if (!current_.isOpen()) {
        if (!current_.open(path, options_.sync)) {
            setError(error, current_.errorString());
            closeCurrentLocked();
            return false;
        }
        if (::stat(name.constData(), &st) == 0) {
            currentDevice_ = quint64(st.st_dev);
            currentInode_ = quint64(st.st_ino);
        }
        currentPath_ = path;
        currentName_ = name;
        currentDay_ = day_;
        currentNumber_ = number_;
    }
    if (!current_.append(record)) {
        setError(error, current_.errorString());
        // The next record opens the file again: a folder that was full or
        // read-only for a while takes records again once it is not.
        closeCurrentLocked();
        return false;
    }
    return true;
}

RollingLog::WriteResult RollingLog::write(QByteArrayView bytes, QString* error)
{
    QMutexLocker lock(&mutex_);
    if (options_.folder.isEmpty()) {
        error_ = QStringLiteral("The log \"%1\" has no folder; the record is not written").arg(options_.name.prefix());
        setError(error, error_);
        return WriteResult::Failed;
    }

    QString trimError;
    const bool trimmed = !options_.trimBeforeEachWrite || !folderNeedsTrimLocked() || trimLocked(&trimError);

    bool done = false;
    QString writeError;
    QString path = currentPath_;
    qint64 written = bytes.size();
    bool ok = appendToCurrentLocked(CTime::GetCurrentTime().date(), bytes, &writeError, &done);
    if (!done) {
        path = choosePathLocked();
        const QFileInfo info(path);
        const bool newFile = !info.exists() || info.size() == 0;
        if (newFile && !QDir().mkpath(options_.folder)) {
            error_ = QStringLiteral("Cannot create the log folder \"%1\"").arg(options_.folder);
            setError(error, error_);
            return WriteResult::Failed;
        }
        // Header and first record go out in one write, so a file never holds a
        // header without its record from this writer.
        const QByteArray withHeader =
            newFile && !options_.header.isEmpty() ? options_.header + bytes.toByteArray() : QByteArray();
        const QByteArrayView record = withHeader.isEmpty() ? bytes : QByteArrayView(withHeader);
        ok = appendLocked(path, record, &writeError);
        written = record.size();
    }
    if (!ok) {
        error_ = trimmed ? writeError : writeError + QLatin1String("; ") + trimError;
        setError(error, error_);
        // Part of the record may be in the file: count the folder again.
        folderBytes_ = -1;
        return WriteResult::Failed;
    }
    lastWritten_ = path;
    if (folderBytes_ >= 0)
        folderBytes_ += written;
    if (!trimmed) {
        error_ = trimError;
        setError(error, error_);
        return WriteResult::WrittenButTrimFailed;
    }
    return WriteResult::Written;
}

} // namespace ztx
