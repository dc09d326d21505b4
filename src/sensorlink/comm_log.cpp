#include "sensorlink/comm_log.h"

#include "platform/clock.h"
#include "platform/durable_file.h"
#include "platform/rolling_log.h"
#include "platform/write_failures.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCommLog, "ztx.sensorlink.commlog")

namespace ztx {

namespace {

LogFileName logName(int n, SensorCommLog::Kind kind)
{
    return LogFileName(QString::asprintf("%sS%02d_", kind == SensorCommLog::Kind::Command ? "cmd_" : "", n));
}

QByteArray showLineEnds(QByteArrayView bytes)
{
    QByteArray shown;
    shown.reserve(bytes.size() + 16);
    for (char c : bytes) {
        if (c == '\r')
            shown.append("[CR]");
        else if (c == '\n')
            shown.append("[LF]");
        else
            shown.append(c);
    }
    return shown;
}

} // namespace

SensorCommLog::SensorCommLog(const QString& folder, bool enabled, qint64 folderLimit)
    : folder_(folder), enabled_(enabled), folderLimit_(folderLimit)
{}

SensorCommLog::~SensorCommLog() = default;

RollingLog& SensorCommLog::rolling(int n, Kind kind)
{
    auto& logs = kind == Kind::Command ? cmdLogs_ : commLogs_;
    auto& log = logs[static_cast<size_t>(n)];
    if (!log) {
        RollingLogOptions options;
        options.folder = folder_;
        options.name = logName(n, kind);
        // The limit is the whole folder's, over every sensor's logs.
        options.trimBeforeEachWrite = false;
        log = std::make_unique<RollingLog>(options);
    }
    return *log;
}

QString SensorCommLog::path(int n, Kind kind)
{
    if (n < 1 || n > 32)
        return {};
    std::lock_guard lock(mutex_);
    QString& current = (kind == Kind::Command ? cmdPaths_ : commPaths_)[static_cast<size_t>(n)];
    if (current.isEmpty())
        current = rolling(n, kind).currentPath();
    return current;
}

void SensorCommLog::setPath(int n, Kind kind, const QString& path)
{
    if (n < 1 || n > 32)
        return;
    std::lock_guard lock(mutex_);
    (kind == Kind::Command ? cmdPaths_ : commPaths_)[static_cast<size_t>(n)] = path;
}

// The folder is kept under its limit one file per write: the oldest of the
// sensors' communication and command logs goes once their total reaches it.
// Files of any other name are never touched.
//
// Listing the folder (every file's size and time) costs far more than the
// line itself, and with 32 sensors lines come dozens of times a second. So
// the total is counted on from the bytes this log writes and the folder is
// listed again only when that count reaches the limit (the listing then
// decides, as before), or when the last listing is a few seconds old, so
// that files others add or take away are seen.
void SensorCommLog::trimFolder()
{
    const auto now = std::chrono::steady_clock::now();
    const qint64 limit = folderLimit();
    if (folderBytes_ >= 0 && folderBytes_ < limit && now - listedAt_ < kRelistAfter)
        return;
    const QFileInfoList files = QDir(folder_).entryInfoList(
        {QStringLiteral("S??_*.TXT"), QStringLiteral("cmd_S??_*.TXT")}, QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();
    folderBytes_ = total;
    listedAt_ = now;
    if (total < limit || files.isEmpty())
        return;
    if (QFile::remove(files.first().absoluteFilePath()))
        folderBytes_ -= files.first().size();
    else
        qCWarning(lcCommLog) << "cannot delete the old log file" << files.first().absoluteFilePath();
}

bool SensorCommLog::append(int n, Kind kind, QByteArrayView bytes)
{
    if (!enabled() || n < 1 || n > 32)
        return false;
    std::lock_guard lock(mutex_);
    trimFolder();
    RollingLog& log = rolling(n, kind);
    QString error;
    if (log.write(bytes, &error) == RollingLog::WriteResult::Failed) {
        // The record was for where currentPath() says: nothing else writes this log.
        const QString target = log.currentPath();
        // The exchanges go on without their log; the operator and the
        // diagnostic log hear of it once per file and cause, not per line.
        reportWriteFailure(target, error);
        lastError_ = error;
        // Part of the line may be in the file: count the folder again.
        folderBytes_ = -1;
        return false;
    }
    const QString target = log.lastWrittenPath();
    reportWriteSuccess(target);
    if (folderBytes_ >= 0)
        folderBytes_ += bytes.size();
    (kind == Kind::Command ? cmdPaths_ : commPaths_)[static_cast<size_t>(n)] = target;
    return true;
}

bool SensorCommLog::writeExchangeLine(int n, Kind kind, Direction direction, QByteArrayView bytes)
{
    if (!enabled())
        return false;
    QByteArray line = CTime::GetCurrentTime().Format("%H:%M:%S ");
    line.append(direction == Direction::Sent ? "S:" : "R:");
    line.append(showLineEnds(bytes));
    line.append("\r\n");
    return append(n, kind, line);
}

bool SensorCommLog::writeNoteLine(int n, Kind kind, QByteArrayView text)
{
    if (!enabled())
        return false;
    QByteArray line = CTime::GetCurrentTime().Format("%H:%M:%S ");
    line.append(text.data(), text.size());
    line.append("\r\n");
    return append(n, kind, line);
}

bool SensorCommLog::appendCommError(int n, QByteArrayView message)
{
    if (!enabled())
        return false;
    QByteArray entry("<CommError> ");
    entry.append(message.data(), message.size());
    entry.append("\n\n");
    return append(n, Kind::Communication, textModeBytes(entry));
}

void SensorCommLog::SelectLatestCmdLogFile(int n)
{
    if (n < 1 || n > 32)
        return;
    std::lock_guard lock(mutex_);
    QString& current = cmdPaths_[static_cast<size_t>(n)];
    if (current.isEmpty())
        current = rolling(n, Kind::Command).currentPath();
    const QFileInfo info(current);
    const LogFileName name = logName(n, Kind::Command);
    const std::optional<LogFileName::Parts> parts = name.parse(info.fileName());
    if (!parts)
        return;
    const int latest = highestLogNumber(info.absolutePath(), name, parts->day);
    if (latest >= 1)
        current = QDir(info.absolutePath()).filePath(name.fileName(parts->day, latest));
}

QString SensorCommLog::lastError() const
{
    std::lock_guard lock(mutex_);
    return lastError_;
}

} // namespace ztx
