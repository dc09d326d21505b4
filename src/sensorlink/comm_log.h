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
#include <mutex>

namespace ztx {

class SensorCommLog
{
public:
    enum class Kind { Communication, Command };
    enum class Direction { Sent, Received };

    // The longest path the log keeps for a sensor.
    static constexpr int kMaxPath = 260;

    SensorCommLog(const QString& folder, bool enabled, qint64 folderLimit);

    bool enabled() const { return enabled_.load(); }
    void setEnabled(bool on) { enabled_.store(on); }
    qint64 folderLimit() const { return folderLimit_.load(); }
    void setFolderLimit(qint64 bytes) { folderLimit_.store(bytes); }
    QString folder() const { return folder_; }

    // The current file of sensor n's log of that kind: today's first part,
    // or the highest part of today found in the folder, until a write moves it.
    QString path(int n, Kind kind);
    void setPath(int n, Kind kind, const QString& path);

    // "%H:%M:%S " + "S:" or "R:" + the bytes with CR and LF shown as "[CR]"
    // and "[LF]", closed by CR LF. False when logging is off or the write failed.
    bool writeExchangeLine(int n, Kind kind, Direction direction, QByteArrayView bytes);
    // "<CommError> " + message + "\n\n", written as a text-mode file does.
    bool appendCommError(int n, QByteArrayView message);

    // Points sensor n's command-log path at the highest-numbered part
    // ("_%02d.TXT") among the files of the same name in its folder; leaves
    // it unchanged when there is none.
    void SelectLatestCmdLogFile(int n);

    // The last write failure, for the caller's report.
    QString lastError() const;

private:
    bool append(int n, Kind kind, QByteArrayView bytes);
    QString& slot(int n, Kind kind);
    QString firstPathOfToday(int n, Kind kind) const;
    void advance(QString& path, int n, Kind kind);

    QString folder_;
    std::atomic<bool> enabled_;
    std::atomic<qint64> folderLimit_;
    mutable std::mutex mutex_;
    std::array<QString, 33> commPaths_;
    std::array<QString, 33> cmdPaths_;
    QString lastError_;
};

// The highest part number among "<stem>_NN.TXT" files in `folder` (names
// compared without regard to case), or 0 when there is none. `stem` is the
// file name up to its last "_".
int highestLogPart(const QString& folder, const QString& stem);

// `path` with its part number (between the last "_" and ".TXT") set to `part`.
QString withLogPart(const QString& path, int part);

} // namespace ztx
