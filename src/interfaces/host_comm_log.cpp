#include "interfaces/host_comm_log.h"

#include "platform/clock.h"
#include "platform/durable_file.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMutexLocker>

namespace ztx {

Q_LOGGING_CATEGORY(lcHostLog, "ztx.interfaces.hostlog")

namespace {

void replaceFirst(QByteArray& text, char byte, QByteArrayView shown)
{
    const qsizetype at = text.indexOf(byte);
    if (at >= 0)
        text.replace(at, 1, shown);
}

QByteArray stamp() { return CTime::GetCurrentTime().Format("%H:%M:%S"); }

} // namespace

QByteArray hostSentLogText(QByteArrayView bytes)
{
    QByteArray text = bytes.toByteArray();
    replaceFirst(text, '\r', "[CR]");
    replaceFirst(text, '\n', "[LF]");
    return text;
}

QByteArray hostReceivedLogText(QByteArrayView bytes)
{
    QByteArray text = bytes.toByteArray();
    replaceFirst(text, '\x06', "[AK]");
    replaceFirst(text, '\x15', "[NK]");
    replaceFirst(text, '\r', "[CR]");
    replaceFirst(text, '\n', "[LF]");
    return text;
}

HostCommLog::HostCommLog(QString folder)
    : folder_(folder.isEmpty() ? programFile(QStringLiteral("HOSTCOMMLOG")) : std::move(folder))
{
    RollingLogOptions options;
    options.folder = folder_;
    options.name = LogFileName(QStringLiteral("H_"));
    options.folderLimitBytes = 4000000;
    // The folder is trimmed before each read, not before each line.
    options.trimBeforeEachWrite = false;
    log_ = std::make_unique<RollingLog>(options);
}

HostCommLog::~HostCommLog() = default;

void HostCommLog::setFolderLimit(quint64 bytes) { log_->setFolderLimit(bytes); }

quint64 HostCommLog::folderLimit() const { return log_->folderLimit(); }

QString HostCommLog::folder() const { return folder_; }

bool HostCommLog::prepare()
{
    if (!QDir().mkpath(folder_)) {
        usable_.store(false);
        if (!toldUnusable_.exchange(true))
            qCWarning(lcHostLog) << "cannot create the host log folder" << folder_ << "- no host log is written";
        return false;
    }
    usable_.store(true);
    QMutexLocker lock(&pathMutex_);
    listed_ = false;
    path_ = log_->currentPath();
    return true;
}

QString HostCommLog::path() const
{
    QMutexLocker lock(&pathMutex_);
    return path_;
}

void HostCommLog::beforeRead()
{
    if (!enabled() || !usable_.load())
        return;
    QMutexLocker lock(&pathMutex_);
    constexpr qint64 kListingAgeMs = 1000;
    if (!listed_ || knownBytes_ >= log_->folderLimit() || sinceListing_.elapsed() >= kListingAgeMs) {
        QString error;
        if (!log_->trimFolder(&error))
            qCWarning(lcHostLog) << error;
        knownBytes_ = 0;
        for (const LogFileEntry& entry : listLogFiles(folder_, log_->name()))
            knownBytes_ += quint64(entry.size);
        listed_ = true;
        sinceListing_.restart();
    }
    path_ = log_->currentPath();
}

void HostCommLog::write(const QByteArray& line)
{
    if (!enabled() || !usable_.load())
        return;
    QString error;
    // A line that cannot be written is lost; the reason is kept here.
    const QByteArray bytes = textModeBytes(line);
    if (log_->write(bytes, &error) == RollingLog::WriteResult::Failed) {
        qCWarning(lcHostLog) << "host log line lost:" << error;
        return;
    }
    QMutexLocker lock(&pathMutex_);
    knownBytes_ += quint64(bytes.size());
}

void HostCommLog::logSent(QByteArrayView bytes) { write(stamp() + " S:" + hostSentLogText(bytes) + "\n\n"); }

void HostCommLog::logSendFailed(QByteArrayView bytes)
{
    write(stamp() + " <CommError> S:false(" + hostSentLogText(bytes) + ")\n\n");
}

void HostCommLog::logSendError(int error, QByteArrayView bytes)
{
    write(stamp() + " <CommError> S:false ReturnERR(" + QByteArray::number(error) + ") -> ("
          + hostSentLogText(bytes) + ")\n\n");
}

void HostCommLog::logWriteMessage(const QString& message)
{
    write(stamp() + " <CommError> " + message.toLatin1() + "\n\n");
}

void HostCommLog::logReceived(QByteArrayView bytes)
{
    write(stamp() + " R(" + QByteArray::number(bytes.size()) + "):" + hostReceivedLogText(bytes) + "\n");
}

void HostCommLog::logReceiveError(int error, QByteArrayView bytes)
{
    const QByteArray shown = bytes.isEmpty() ? QByteArray("don't receive") : hostReceivedLogText(bytes);
    write(stamp() + " <CommError> R:false ReturnERR(" + QByteArray::number(error) + ") -> (" + shown + ")\n");
}

void HostCommLog::logReadMessage(const QString& message)
{
    write(stamp() + " <CommError> " + message.toLatin1() + "\n");
}

void HostCommLog::logTooLong() { write(stamp() + " <CommError> R:too long\n"); }
void HostCommLog::logDropped(qsizetype lines)
{
    write(stamp() + " <CommError> R:dropped(" + QByteArray::number(lines) + ")\n");
}

} // namespace ztx
