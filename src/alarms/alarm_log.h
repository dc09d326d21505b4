// `CLog`: the alarm log, one object for the whole run (kind 2). Every alarm
// event of the system becomes one line in the dated, numbered files
// "A_yyMMdd_NN.TXT" of the program folder's AlarmLog folder, and every line
// written is handed to the alarm list window through the sink.
//
// The five writers decide from their latches whether an event is written at
// all (a device alarm that is already raised, a clear with nothing to
// clear), build the line and update the latches. The files go through the
// platform's rolling log: from file 01 of the day on over the full ones, a
// new day's first line into that day's highest file, and the least recently
// written of the log's own files deleted, one per line, while the folder
// holds its limit (files of other names and subfolders are never counted or
// deleted: they are not the log's).
//
// Safe to use from several threads: one lock covers each writer's latch
// decision, file append and latch update; the sink is called after the lock
// is released, and the wait for an outstanding show request of the device
// writer holds no lock of the log.
#pragma once

#include "alarms/alarm_line_sink.h"
#include "measure/document_neighbours.h"
#include "platform/rolling_log.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace ztx {
struct AppState;
}

class CLog : public ztx::AlarmLog
{
public:
    // The only kind the system creates.
    static constexpr int kAlarmLogKind = 2;
    // The smallest folder limit; a smaller setting is raised to it with a box.
    static constexpr quint64 kMinimumFolderLimit = 1000;

    // The "Size error" box: an OK box without owner.
    using SizeErrorBox = std::function<void(const QString& text, const QString& caption)>;
    // A file problem the operator should hear of (never as a box): called
    // once for each new cause, not for every line that meets it again.
    using FileProblem = std::function<void(const QString& text)>;

    // Reads [ALMLOG] from the application's settings, creates the folder and
    // names the first file. The state outlives the log.
    CLog(int kind, const ztx::AppState& app, SizeErrorBox sizeErrorBox = {}, FileProblem fileProblem = {});
    ~CLog() override;
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    // ---- the five writers
    // A device alarm of sensor 1..32: `SensorAlarmType` 0..13, or -1 (every
    // device alarm cleared, `reason` 1..3 names why); set 0 reports its end.
    void WriteSensorAlarm(int sensor, int code, int set, int reason) override;
    void WritePressureAlarm(CPendrixZTXDoc* doc, int ch, int level, int set, float value, int kind) override;
    void WriteScanPressureAlarm(CPendrixZTXDoc* doc, int mass, int level, int set) override;
    void WriteGasPeakAlarm(CPendrixZTXDoc* doc, int ok, const QByteArray& text) override;
    void WriteCalcAlarm(CPendrixZTXDoc* doc, int ok, const QByteArray& text) override;

    // ---- what the readers use
    // Latched device alarms of sensor 1..32 (bit 1 << code); 0 outside.
    int SensorAlarmBits(int sensor) const override;
    // The folder of the files with its closing separator; empty while the
    // log is off.
    QString AlarmLogFolder() const;
    // The name pattern of the files, for every reader of today's files.
    static const ztx::LogFileName& LogFileName();

    bool isOn() const { return logSwitch_ != 0; }
    int kind() const { return kind_; }
    quint64 AlarmLogSizeLimit() const { return sizeLimit_; }
    // The file the next line goes to; empty while the log is off.
    QString AlarmLogFilePath();

    // The alarm list's side; null detaches. The old sink is told first, so
    // a worker waiting on it goes on.
    void setSink(ztx::AlarmLineSink* sink);

private:
    void Init(const ztx::AppState& app);
    // The append steps of one line: trim, choose the file, header when new,
    // the line and CR LF. False when the line did not reach the file.
    bool appendLocked(const QByteArray& line);
    void reportProblemLocked(const QString& text);
    QByteArray headLocked(int sensor);
    void sendLine(const QByteArray& line, bool raised, bool inFile);
    void postLine(const QByteArray& line, bool raised, bool inFile);
    void writeClearLine(CPendrixZTXDoc& doc, int sensor, int ch, int reason, int set, int kind);
    void writeJudgementLine(CPendrixZTXDoc& doc, int sensor, int ch, int level, int set, float value, int kind);
    void writeMessageLine(CPendrixZTXDoc* doc, int ok, const QByteArray& text);

    const ztx::AppState& app_;
    const int kind_;
    SizeErrorBox sizeErrorBox_;
    FileProblem fileProblem_;

    int logSwitch_ = 0;
    quint64 sizeLimit_ = kMinimumFolderLimit;
    QString folder_;
    std::unique_ptr<ztx::RollingLog> files_;

    mutable std::mutex mutex_;
    // `SensorAlarmBits`, `AlarmLatchTable` and `ScanAlarmLatchTable`, by
    // sensor 1..32 (index 0 unused).
    std::array<qint32, 33> sensorAlarmBits_{};
    std::array<std::array<std::array<qint32, 23>, 33>, 6> alarmLatchTable_{};
    std::array<std::array<qint32, 303>, 33> scanAlarmLatchTable_{};
    QString lastProblem_;

    // Readers (every sink call) share it; setSink takes it alone.
    mutable std::shared_mutex sinkGuard_;
    ztx::AlarmLineSink* sink_ = nullptr;
};
