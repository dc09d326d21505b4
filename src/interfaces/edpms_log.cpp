#include "interfaces/edpms_log.h"

#include "platform/clock.h"
#include "platform/rolling_log.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEdpmsLog, "ztx.interfaces.edpms.log")

namespace ztx {

QByteArray edpmsLogLine(const QByteArray& time, EdpmsLog::Mark mark, QByteArrayView text)
{
    QByteArray line = time;
    line += mark == EdpmsLog::Mark::Sent ? "S:" : mark == EdpmsLog::Mark::Received ? "R:" : "";
    for (char c : text) {
        if (c == '\r')
            line += "[CR]";
        else
            line += c;
    }
    line += "\r\n";
    return line;
}

EdpmsLog::EdpmsLog(const QString& folder, bool onAtStart, quint64 folderLimit, FailureReport report)
    : enabled_(onAtStart), report_(std::move(report))
{
    if (!onAtStart)
        return;
    RollingLogOptions options;
    options.folder = folder;
    options.name = LogFileName(QStringLiteral("ED_"));
    options.folderLimitBytes = folderLimit;
    options.trimBeforeEachWrite = false;
    log_ = std::make_unique<RollingLog>(std::move(options));
}

EdpmsLog::~EdpmsLog() = default;

void EdpmsLog::write(Mark mark, QByteArrayView text)
{
    if (!log_ || !enabled_.load())
        return;
    const QByteArray line = edpmsLogLine(CTime::GetCurrentTime().Format("%H:%M:%S "), mark, text);
    QString error;
    if (log_->write(line, &error) == RollingLog::WriteResult::Failed)
        reportOnce(error);
}

void EdpmsLog::rollCheck()
{
    if (!log_)
        return;
    QString error;
    if (!log_->trimFolder(&error))
        reportOnce(error);
}

void EdpmsLog::setFolderLimit(quint64 bytes)
{
    if (log_)
        log_->setFolderLimit(bytes);
}

QString EdpmsLog::currentPath() const
{
    return log_ ? log_->currentPath() : QString();
}

void EdpmsLog::reportOnce(const QString& reason)
{
    qCWarning(lcEdpmsLog).noquote() << "EDPMS log:" << reason;
    {
        std::lock_guard lock(mutex_);
        if (!reported_.insert(reason).second)
            return;
    }
    if (report_)
        report_(reason);
}

} // namespace ztx
