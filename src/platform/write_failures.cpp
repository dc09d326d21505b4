#include "platform/write_failures.h"

#include <QLoggingCategory>

#include <map>
#include <mutex>
#include <set>

Q_LOGGING_CATEGORY(lcWriteFailures, "ztx.writes")

namespace ztx {

namespace {

struct Reports
{
    std::mutex mutex;
    std::map<QString, std::set<QString>> causesOf; // by file
    WriteFailureSink sink;
};

Reports& reports()
{
    static Reports r;
    return r;
}

} // namespace

QString writeFailureText(const QString& path, const QString& cause)
{
    // Most causes name their file already.
    if (cause.contains(path))
        return cause;
    return QStringLiteral("Cannot write %1: %2").arg(path, cause);
}

bool reportWriteFailure(const QString& path, const QString& cause)
{
    Reports& r = reports();
    WriteFailureSink sink;
    {
        std::lock_guard lock(r.mutex);
        if (!r.causesOf[path].insert(cause).second)
            return false;
        sink = r.sink;
    }
    const QString text = writeFailureText(path, cause);
    qCWarning(lcWriteFailures).noquote() << text;
    if (sink)
        sink(text);
    return true;
}

void reportWriteSuccess(const QString& path)
{
    Reports& r = reports();
    std::lock_guard lock(r.mutex);
    r.causesOf.erase(path);
}

void setWriteFailureSink(WriteFailureSink sink)
{
    Reports& r = reports();
    std::lock_guard lock(r.mutex);
    r.sink = std::move(sink);
}

void forgetWriteFailures()
{
    Reports& r = reports();
    std::lock_guard lock(r.mutex);
    r.causesOf.clear();
}

} // namespace ztx
