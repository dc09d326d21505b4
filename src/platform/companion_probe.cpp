#include "platform/companion_probe.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcCompanion, "ztx.platform.companion", QtInfoMsg)

namespace ztx {

namespace {

// The real user id on the "Uid:" line of a process's status file; -1 when
// it cannot be read.
long long ownerOf(const QString& statusPath)
{
    QFile status(statusPath);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The kernel's files have no size: read until nothing comes.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("Uid:")) {
            const QList<QByteArray> fields = line.mid(4).simplified().split(' ');
            bool ok = false;
            const long long uid = fields.isEmpty() ? -1 : fields.front().toLongLong(&ok);
            return ok ? uid : -1;
        }
    }
    return -1;
}

} // namespace

ProcessCompanionProbe::ProcessCompanionProbe(QString name, QString procRoot)
    : name_(std::move(name)), procRoot_(std::move(procRoot))
{}

bool ProcessCompanionProbe::companionRunning()
{
    const QDir proc(procRoot_);
    if (!proc.exists()) {
        qCWarning(lcCompanion) << "no process list at" << procRoot_ << "- the companion counts as running";
        return true;
    }
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    bool anyRead = false;
    const long long me = static_cast<long long>(getuid());
    for (const QString& entry : entries) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile comm(proc.filePath(entry + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly))
            continue; // the process has just ended
        anyRead = true;
        // The kernel keeps the first 15 bytes of the program name.
        const QByteArray name = comm.read(64).trimmed();
        if (name != name_.toLocal8Bit().left(15))
            continue;
        if (ownerOf(proc.filePath(entry + QStringLiteral("/status"))) == me)
            return true;
    }
    if (!anyRead) {
        qCWarning(lcCompanion) << "the process list could not be read - the companion counts as running";
        return true;
    }
    return false;
}

} // namespace ztx
