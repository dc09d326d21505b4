#include "sensorlink/comm_log.h"

#include "platform/clock.h"
#include "platform/durable_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCommLog, "ztx.sensorlink.commlog")

namespace ztx {

namespace {
constexpr qint64 kPartLimit = 1399999;

QString stemOf(const QString& fileName)
{
    const qsizetype last = fileName.lastIndexOf(u'_');
    return last < 0 ? fileName : fileName.left(last);
}

int partOf(const QString& fileName)
{
    const qsizetype last = fileName.lastIndexOf(u'_');
    if (last < 0 || !fileName.endsWith(QStringLiteral(".TXT"), Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int part = fileName.mid(last + 1, fileName.size() - last - 5).toInt(&ok);
    return ok ? part : 0;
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
// The folder is kept under its limit one file per write: the oldest of the
// communication and command logs goes once the total reaches the limit.
void trimFolder(const QString& folder, qint64 limit)
{
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("S??_*.TXT"), QStringLiteral("cmd_S??_*.TXT")}, QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();
    if (total >= limit && !files.isEmpty())
        QFile::remove(files.first().absoluteFilePath());
}
} // namespace

int highestLogPart(const QString& folder, const QString& stem)
{
    const QStringList names = QDir(folder).entryList({stem + QStringLiteral("_*.TXT")}, QDir::Files);
    int highest = 0;
    for (const QString& name : names) {
        if (stemOf(name).compare(stem, Qt::CaseInsensitive) == 0)
            highest = qMax(highest, partOf(name));
    }
    return highest;
}

QString withLogPart(const QString& path, int part)
{
    const qsizetype last = path.lastIndexOf(u'_');
    if (last < 0)
        return path;
    return path.left(last) + QString::asprintf("_%02d.TXT", part);
}

SensorCommLog::SensorCommLog(const QString& folder, bool enabled, qint64 folderLimit)
    : folder_(folder), enabled_(enabled), folderLimit_(folderLimit)
{
}

QString& SensorCommLog::slot(int n, Kind kind)
{
    auto& paths = kind == Kind::Command ? cmdPaths_ : commPaths_;
    return paths[static_cast<size_t>(qBound(0, n, 32))];
}

QString SensorCommLog::firstPathOfToday(int n, Kind kind) const
{
    const QByteArray day = CTime::GetCurrentTime().Format("%y%m%d");
    const QString name = QString::asprintf("%sS%02d_%s_01.TXT", kind == Kind::Command ? "cmd_" : "", n,
                                           day.constData());
    QString path = QDir(folder_).filePath(name);
    const int latest = highestLogPart(folder_, stemOf(name));
    if (latest >= 1)
        path = withLogPart(path, latest);
    return path;
}

QString SensorCommLog::path(int n, Kind kind)
{
    if (n < 1 || n > 32)
        return {};
    std::lock_guard lock(mutex_);
    QString& current = slot(n, kind);
    if (current.isEmpty())
        current = firstPathOfToday(n, kind);
    return current;
}

void SensorCommLog::setPath(int n, Kind kind, const QString& path)
{
    if (n < 1 || n > 32)
        return;
    std::lock_guard lock(mutex_);
    slot(n, kind) = path.left(kMaxPath);
}

void SensorCommLog::advance(QString& path, int n, Kind kind)
{
    // A new day starts at its first part (or the day's last one after a restart).
    const QString today = CTime::GetCurrentTime().FormatText("%y%m%d");
    const QString stem = stemOf(QFileInfo(path).fileName());
    if (path.isEmpty() || !stem.endsWith(today))
        path = firstPathOfToday(n, kind);
    QFileInfo info(path);
    while (info.exists() && info.size() > kPartLimit) {
        path = withLogPart(path, partOf(info.fileName()) + 1);
        info = QFileInfo(path);
    }
}

bool SensorCommLog::append(int n, Kind kind, QByteArrayView bytes)
{
    if (!enabled() || n < 1 || n > 32)
        return false;
    std::lock_guard lock(mutex_);
    QDir().mkpath(folder_);
    QString& current = slot(n, kind);
    advance(current, n, kind);
    trimFolder(folder_, folderLimit());
    QString error;
    if (!AppendFile::appendOnce(current, bytes, &error)) {
        qCWarning(lcCommLog) << error;
        lastError_ = error;
        return false;
    }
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
    QString& current = slot(n, Kind::Command);
    if (current.isEmpty())
        current = firstPathOfToday(n, Kind::Command);
    const QFileInfo info(current);
    const int latest = highestLogPart(info.absolutePath(), stemOf(info.fileName()));
    if (latest >= 1)
        current = withLogPart(current, latest);
}

QString SensorCommLog::lastError() const
{
    std::lock_guard lock(mutex_);
    return lastError_;
}

} // namespace ztx
