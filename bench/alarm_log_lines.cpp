// The alarm log's cost per judgement line against the platform's rolling log
// writing the same bytes, both in a folder that already holds 200 earlier
// log files of the pattern (the limiter lists them before every line).
//
// Each judgement line goes through CLog::WritePressureAlarm (text, latches,
// lock, file, sink); right after it the same bytes go through a RollingLog
// of the same options in a second folder of its own. The two alternate line
// by line, so load from other programs falls on both alike.
// Target: a line costs at most 1.3 times the plain write.
//
// Beside them, in a third folder of 200 files, the former way of writing a
// line (the folder listed, the file opened, appended and closed for every
// line) gives the baseline of the absolute targets: an alarm line below
// 0.2 ms, and a communication-log line (SensorCommLog, 32 sensors' logs
// in one folder) below 20 us. The program exits 1 when a target is missed.
//
//   bench_alarm_log_lines [lines]      (10000 unless given)
#include "alarms/alarm_line_sink.h"
#include "alarms/alarm_log.h"
#include "alarms/alarm_lines.h"
#include "measure/pendrix_doc.h"
#include "platform/durable_file.h"
#include "platform/private_profile.h"
#include "platform/rolling_log.h"
#include "recipes/recipe_store.h"
#include "sensorlink/comm_log.h"
#include "settings/app_state.h"
#include "settings/chamber_names.h"
#include "settings/program_settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the last line, as the alarm list would take it.
class LastLineSink : public ztx::AlarmLineSink
{
public:
    void sendLine(const QByteArray& line, bool, bool) override { last = line; }
    void postLine(const QByteArray& line, bool, bool) override { last = line; }
    QByteArray last;
};

// 200 earlier files of the pattern, a few kilobytes each: older days, so
// the lines of today go to a file of their own.
void fillWithEarlierFiles(const QString& folder)
{
    QDir().mkpath(folder);
    const ztx::LogFileName& name = CLog::LogFileName();
    const QDate today = QDate::currentDate();
    const QByteArray body(4096, 'x');
    for (int i = 0; i < 200; ++i) {
        QFile f(QDir(folder).filePath(name.fileName(today.addDays(-1 - i / 4), 1 + i % 4)));
        f.open(QIODevice::WriteOnly);
        f.write(body);
    }
}

struct Figures
{
    double median = 0;
    double p99 = 0;
};

Figures figures(std::vector<double> us)
{
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)]};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    const int lines = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;

    QTemporaryDir home;
    qputenv("ZTX_HOME", home.path().toLocal8Bit());
    const QString logFolder = home.filePath(QStringLiteral("AlarmLog"));
    const QString plainFolder = home.filePath(QStringLiteral("plain"));
    fillWithEarlierFiles(logFolder);
    fillWithEarlierFiles(plainFolder);

    ztx::AppState app;
    static_cast<ztx::ProgramSettings&>(app) = ztx::readProgramSettings(ztx::PrivateProfileFile::fromBytes(""));
    app.chamberNames =
        ztx::ReadChamberNames(ztx::PrivateProfileFile::fromBytes("[ChamberName]\r\nChamberName3=CH-A\r\n"));
    app.gasNames.setDefaultNames();
    app.gasNames.setName(28, "N2        ");

    // A Trend document of sensor 3 with twenty channels and its judged record.
    CPendrixZTXDoc doc(app);
    doc.AttachSensor(3, 0);
    doc.Recipe = ztx::neutralRecipeRecord();
    doc.Recipe.mode = ztx::MeasureTrend;
    doc.measureMode = ztx::MeasureTrend;
    doc.Recipe.trendUnitY = 1;
    doc.measuredCount = 0;
    for (int c = 1; c <= 20; ++c) {
        doc.Recipe.channelMass[c - 1] = qint16(c == 5 ? 28 : c + 10);
        doc.Recipe.channelOn[c - 1] = 1;
        doc.measured[size_t(c)] = 1;
        ++doc.measuredCount;
    }
    doc.TotalPressure = 1.23e-4f;
    doc.records.assign(1, CZTXData{});
    for (int c = 1; c <= 20; ++c)
        doc.records[0].values.push_back(float(c) * 4.56e-6f);
    doc.recordCount = 1;

    LastLineSink sink;
    CLog log(CLog::kAlarmLogKind, app);
    log.setSink(&sink);
    if (!log.isOn()) {
        std::fprintf(stderr, "bench_alarm_log_lines: the alarm log is off\n");
        return 1;
    }

    // The plain roller: the same folder rules, header and limit.
    ztx::RollingLogOptions options;
    options.folder = plainFolder;
    options.name = CLog::LogFileName();
    options.folderLimitBytes = log.AlarmLogSizeLimit();
    options.header = QByteArray(ztx::kAlarmLogHeader) + "\r\n";
    ztx::RollingLog plain(options);

    // The former write: list the folder, then open, append and close.
    const QString formerFolder = home.filePath(QStringLiteral("former"));
    fillWithEarlierFiles(formerFolder);
    const QString formerPath =
        QDir(formerFolder).filePath(CLog::LogFileName().fileName(QDate::currentDate(), 1));

    std::vector<double> lineUs, plainUs, formerUs;
    lineUs.reserve(size_t(lines));
    plainUs.reserve(size_t(lines));
    formerUs.reserve(size_t(lines));
    for (int i = 0; i < lines; ++i) {
        // Levels and channels change from line to line; every other line is
        // the end of the alarm before it.
        const int ch = 1 + (i / 2) % 20;
        const int level = (i / 40) % 4;
        const int set = (i + 1) % 2;
        auto t0 = Clock::now();
        log.WritePressureAlarm(&doc, ch, level, set, 0.0f, 0);
        const auto t1 = Clock::now();
        const QByteArray bytes = sink.last + "\r\n";
        const auto t2 = Clock::now();
        if (plain.write(bytes) != ztx::RollingLog::WriteResult::Written) {
            std::fprintf(stderr, "bench_alarm_log_lines: the plain write failed\n");
            return 1;
        }
        const auto t3 = Clock::now();
        [[maybe_unused]] const auto listed = ztx::listLogFiles(formerFolder, CLog::LogFileName());
        if (!ztx::AppendFile::appendOnce(formerPath, bytes)) {
            std::fprintf(stderr, "bench_alarm_log_lines: the former write failed\n");
            return 1;
        }
        const auto t4 = Clock::now();
        lineUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        plainUs.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
        formerUs.push_back(std::chrono::duration<double, std::micro>(t4 - t3).count());
    }

    // The communication log: one exchange line of a data read, sensors in
    // turn, against the former open-append-close of the same line.
    const QString commFolder = home.filePath(QStringLiteral("QMASSLOG"));
    QDir().mkpath(commFolder);
    ztx::SensorCommLog comm(commFolder, true, 200LL * 1024 * 1024);
    const QByteArray sent("#03RD0000\r");
    const QString commFormer = QDir(commFolder).filePath(QStringLiteral("former.TXT"));
    std::vector<double> commUs, commFormerUs;
    commUs.reserve(size_t(lines));
    commFormerUs.reserve(size_t(lines));
    for (int i = 0; i < lines; ++i) {
        const int n = 1 + i % 32;
        const auto t0 = Clock::now();
        if (!comm.writeExchangeLine(n, ztx::SensorCommLog::Kind::Communication, ztx::SensorCommLog::Direction::Sent,
                                    sent)) {
            std::fprintf(stderr, "bench_alarm_log_lines: the communication log failed\n");
            return 1;
        }
        const auto t1 = Clock::now();
        if (!ztx::AppendFile::appendOnce(commFormer, "12:00:00 S:#03RD0000[CR]\r\n")) {
            std::fprintf(stderr, "bench_alarm_log_lines: the former communication line failed\n");
            return 1;
        }
        const auto t2 = Clock::now();
        commUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        commFormerUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }

    const Figures a = figures(lineUs), p = figures(plainUs), f = figures(formerUs);
    const Figures c = figures(commUs), cf = figures(commFormerUs);
    std::printf("alarm log, %d judgement lines, 200 earlier files in the folder\n", lines);
    std::printf("  CLog::WritePressureAlarm:  median %7.1f us   p99 %7.1f us\n", a.median, a.p99);
    std::printf("  RollingLog::write:         median %7.1f us   p99 %7.1f us\n", p.median, p.p99);
    std::printf("  former list+open+append+close: median %7.1f us   p99 %7.1f us (baseline)\n", f.median, f.p99);
    std::printf("  ratio: median %.2f, p99 %.2f (target <= 1.3)\n", a.median / p.median, a.p99 / p.p99);
    std::printf("communication log, %d exchange lines over 32 sensors\n", lines);
    std::printf("  SensorCommLog::writeExchangeLine: median %7.1f us   p99 %7.1f us\n", c.median, c.p99);
    std::printf("  former open+append+close:         median %7.1f us   p99 %7.1f us (baseline)\n", cf.median,
                cf.p99);
    const bool alarmMet = a.median < 200.0;
    const bool commMet = c.median < 20.0;
    std::printf("target (alarm line < 200 us: %s; communication-log line < 20 us: %s): %s\n",
                alarmMet ? "met" : "NOT met", commMet ? "met" : "NOT met", alarmMet && commMet ? "met" : "NOT met");
    return alarmMet && commMet ? 0 : 1;
}
