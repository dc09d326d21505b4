#include "interfaces/plc_log.h"

#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/private_profile.h"
#include "platform/program_folder.h"
#include "settings/program_settings.h"

#include <QDir>
#include <QLoggingCategory>

#include <cstdlib>

Q_LOGGING_CATEGORY(lcPlcLog, "ztx.plclog")

CPlcLog::CPlcLog() : CPlcLog(ztx::programSettingsPath(), ztx::programFile(QStringLiteral("PLCLOG"))) {}

CPlcLog::CPlcLog(const QString& settingsFile, const QString& folder)
{
    enabled_ = ztx::GetPrivateProfileInt("PLC", "PlcFlag", 1, settingsFile) != 0;
    if (!enabled_)
        return;
    const QByteArray size = ztx::GetPrivateProfileString("PLC", "PLogDirSize", "12000000", 14, settingsFile);
    const long long bytes = std::strtoll(size.constData(), nullptr, 10);
    if (bytes < 1000) {
        sizeErrorOwed_ = true;
        limit_ = 1000;
    } else {
        limit_ = quint64(bytes);
    }
    // The folder is there from the log's start, before its first line.
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        qCWarning(lcPlcLog).noquote() << "PLC log folder cannot be created:" << folder;
    ztx::RollingLogOptions o;
    o.folder = folder;
    o.name = ztx::LogFileName(QStringLiteral("P_"));
    o.folderLimitBytes = limit_;
    log_ = std::make_unique<ztx::RollingLog>(o);
}

CPlcLog::~CPlcLog() = default;

QString CPlcLog::currentPath()
{
    return log_ ? log_->currentPath() : QString();
}

void CPlcLog::Write(int n, const QByteArray& text)
{
    writeLine(n, text);
}

void CPlcLog::WriteAddress(int n, int address, int value)
{
    writeLine(n, ztx::formatText("adr %d 0x%x", address, value));
}

void CPlcLog::writeLine(int n, const QByteArray& body)
{
    if (!enabled_ || !log_)
        return;
    const QByteArray line = ztx::CTime::GetCurrentTime().Format("%H:%M:%S ") + ztx::formatText("Sensor%d ", n) + body
                            + "\r\n";
    QString error;
    if (log_->write(line, &error) == ztx::RollingLog::WriteResult::Failed) {
        // The line is lost, but not in silence: each cause is named once.
        lastError_ = error;
        if (!reported_.contains(error)) {
            reported_.insert(error);
            qCWarning(lcPlcLog).noquote() << "PLC log line lost:" << error;
        }
        return;
    }
    lastError_.clear();
}
