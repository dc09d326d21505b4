// SensorCommLog: the per-sensor communication logs. Each sensor has a
// communication log "S%02d_yyMMdd_NN.TXT" (exchanges of fixed reply length,
// and the "<CommError> " entries of the commands that failed) and a command
// log "cmd_S%02d_yyMMdd_NN.TXT" (every text sent and every reply received by
// the multi-piece exchanges, which the maintenance window shows), both in
// the QMASSLOG folder. Lines are appended only while [QMASSLOG] "QLogFlag"
// is on; a file that grows past 1,399,999 bytes continues in the next
// number, and the folder is kept under "QLogDirSize" by deleting its oldest
// file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

namespace ztx {

class RollingLog;

class SensorCommLog
{
public:
    enum class Kind
    {
        Communication,
        Command
    };
    enum class Direction
    {
        Sent,
        Received
    };

    SensorCommLog(const QString& folder, bool enabled, qint64 folderLimit);
    ~SensorCommLog();

    bool enabled() const { return enabled_.load(); }
    void setEnabled(bool on) { enabled_.store(on); }
    qint64 folderLimit() const { return folderLimit_.load(); }
    void setFolderLimit(qint64 bytes) { folderLimit_.store(bytes); }
    QString folder() const { return folder_; }

    // Sensor n's current file of that kind: the file last written, or where
    // the next line would go (today's highest part).
    QString path(int n, Kind kind);
    void setPath(int n, Kind kind, const QString& path);

    // "%H:%M:%S " + "S:" or "R:" + the bytes with CR and LF shown as "[CR]"
    // and "[LF]", closed by CR LF. False when logging is off or the write failed.
    bool writeExchangeLine(int n, Kind kind, Direction direction, QByteArrayView bytes);
    // "%H:%M:%S " + a note of the link itself, closed by CR LF.
    bool writeNoteLine(int n, Kind kind, QByteArrayView text);
    // "<CommError> " + message + "\n\n", written as a text-mode file does.
    bool appendCommError(int n, QByteArrayView message);

    // Points sensor n's command-log path at the highest-numbered part
    // ("_%02d.TXT") of the same name and day in its folder; leaves it
    // unchanged when there is none.
    void SelectLatestCmdLogFile(int n);

    // The last write failure, for the caller's report.
    QString lastError() const;

private:
    bool append(int n, Kind kind, QByteArrayView bytes);
    RollingLog& rolling(int n, Kind kind);
    void trimFolder();

    QString folder_;
    std::atomic<bool> enabled_;
    std::atomic<qint64> folderLimit_;
    mutable std::mutex mutex_;
    std::array<std::unique_ptr<RollingLog>, 33> commLogs_;
    std::array<std::unique_ptr<RollingLog>, 33> cmdLogs_;
    std::array<QString, 33> commPaths_;
    std::array<QString, 33> cmdPaths_;
    QString lastError_;
    // The bytes of the folder's logs as last listed plus those written
    // since; -1 until the folder is listed.
    qint64 folderBytes_ = -1;
    std::chrono::steady_clock::time_point listedAt_;
    static constexpr std::chrono::seconds kRelistAfter{5};
};

} // namespace ztx
