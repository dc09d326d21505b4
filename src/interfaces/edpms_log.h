// The EDPMS traffic log: "ED_yymmdd_NN.TXT" in the program folder's
// EDPMSLOG/, one line per text sent or received and per connection event:
// "%H:%M:%S ", "S:", "R:" or nothing, the text with every CR shown as "[CR]",
// CR LF. The file is prepared only when the log was on at start; switching it
// on later writes nothing until the next start, switching it off stops the
// writing at once. The folder is trimmed on the owner's schedule, never
// outside the log's own folder and files.
//
// Used from the GUI thread and the worker; safe from both.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace ztx {

class RollingLog;

class EdpmsLog
{
public:
    enum class Mark { None, Sent, Received };
    // Told the reason of a line that could not be written, once per reason.
    using FailureReport = std::function<void(const QString& reason)>;

    EdpmsLog(const QString& folder, bool onAtStart, quint64 folderLimit, FailureReport report = {});
    ~EdpmsLog();
    EdpmsLog(const EdpmsLog&) = delete;
    EdpmsLog& operator=(const EdpmsLog&) = delete;

    void write(Mark mark, QByteArrayView text);
    // The folder trim: every tenth send tick and after each connection attempt.
    void rollCheck();

    void setEnabled(bool on) { enabled_.store(on); }
    bool enabled() const { return enabled_.load(); }
    void setFolderLimit(quint64 bytes);
    bool prepared() const { return log_ != nullptr; }
    // The file the next line goes to; empty when the log was off at start.
    QString currentPath() const;

private:
    void reportOnce(const QString& reason);

    std::unique_ptr<RollingLog> log_;
    std::atomic<bool> enabled_;
    FailureReport report_;
    std::mutex mutex_;
    std::set<QString> reported_;
};

// The line as written: time, mark, text with "[CR]", CR LF.
QByteArray edpmsLogLine(const QByteArray& time, EdpmsLog::Mark mark, QByteArrayView text);

} // namespace ztx
