// A program folder, a clock, the settings and one sensor document for the
// alarm log: everything a CLog reads, set up as a test needs it, and a sink
// that keeps every line it is handed.
#pragma once

#include "common/temp_home.h"
#include "measure/document_fakes.h"

#include "alarms/alarm_line_sink.h"
#include "alarms/alarm_log.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "platform/private_profile.h"
#include "settings/app_state.h"
#include "settings/chamber_names.h"

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

// Lines print as text in failure messages.
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toStdString() << '"';
}

class RecordingSink : public ztx::AlarmLineSink
{
public:
    struct Line
    {
        QByteArray text;
        bool raised = false;
        bool posted = false;
        bool inFile = true;
    };

    void sendLine(const QByteArray& line, bool raised, bool inFile) override { add({line, raised, false, inFile}); }
    void postLine(const QByteArray& line, bool raised, bool inFile) override { add({line, raised, true, inFile}); }
    void waitWhileShowPending() override
    {
        std::lock_guard lock(mutex_);
        ++waits_;
    }

    std::vector<Line> lines() const
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    int waits() const
    {
        std::lock_guard lock(mutex_);
        return waits_;
    }

private:
    void add(Line line)
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int waits_ = 0;
};

class AlarmLogRig
{
public:
    static constexpr int kSensor = 3;

    AlarmLogRig() : clock(ztx::CTime(2025, 3, 14, 14, 3, 27)), clockOverride(clock)
    {
        setUpApp(app);
        settings("");
    }

    // The program settings file and PLCIF.INI as the start-up reads them.
    void settings(const QByteArray& programIni, const QByteArray& plcIf = "[ChamberName]\r\nChamberName3=CH-A\r\n")
    {
        static_cast<ztx::ProgramSettings&>(app) =
            ztx::readProgramSettings(ztx::PrivateProfileFile::fromBytes(programIni));
        app.chamberNames = ztx::ReadChamberNames(ztx::PrivateProfileFile::fromBytes(plcIf));
        app.gasNames.setDefaultNames();
        app.gasNames.setName(28, "N2        ");
        app.gasNames.setName(44, "CO2       ");
    }

    std::unique_ptr<CLog> makeLog()
    {
        auto log = std::make_unique<CLog>(CLog::kAlarmLogKind, app, [this](const QString& text, const QString& caption) {
            boxes.push_back({text, caption});
        });
        log->setSink(&sink);
        return log;
    }

    // A Trend document of sensor 3: the given channels (1..20) recorded,
    // Ch n on mass `masses[n - 1]` (0: the channel's number + 10), then TP,
    // Ratio1 and Ratio2 when asked; its judged record holds `values`.
    CPendrixZTXDoc& trendDocument(std::initializer_list<int> channels, bool tp, bool ratio1, bool ratio2,
                                  std::vector<float> values)
    {
        doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->AttachSensor(kSensor, 0);
        doc->Recipe = ztx::neutralRecipeRecord();
        doc->Recipe.mode = ztx::MeasureTrend;
        doc->measureMode = ztx::MeasureTrend;
        doc->Recipe.trendUnitY = 1;
        doc->measuredCount = 0;
        for (int c : channels) {
            doc->Recipe.channelMass[c - 1] = qint16(c == 5 ? 28 : c + 10);
            doc->Recipe.channelOn[c - 1] = 1;
            doc->measured[size_t(c)] = 1;
            ++doc->measuredCount;
        }
        doc->trendSwitches.tp = tp;
        doc->trendSwitches.analog1 = ratio1;
        doc->trendSwitches.analog2 = ratio2;
        doc->Recipe.run.ratio1On = ratio1;
        doc->Recipe.run.ratio2On = ratio2;
        doc->TotalPressure = 1.23e-4f;
        doc->pressureUnit = 0;
        setRecord(std::move(values));
        return *doc;
    }

    // A Scan document of sensor 3 over masses first..first+values-1.
    CPendrixZTXDoc& scanDocument(int firstMass, std::vector<float> values)
    {
        doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->AttachSensor(kSensor, 0);
        doc->Recipe = ztx::neutralRecipeRecord();
        doc->Recipe.mode = ztx::MeasureScan;
        doc->measureMode = ztx::MeasureScan;
        doc->Recipe.scanFirstMass = qint16(firstMass);
        doc->Recipe.scanLastMass = qint16(firstMass + int(values.size()) - 1);
        doc->Recipe.unitY = 1;
        doc->TotalPressure = 1.23e-4f;
        setRecord(std::move(values));
        return *doc;
    }

    void setRecord(std::vector<float> values)
    {
        doc->records.assign(1, CZTXData{});
        doc->records[0].values = std::move(values);
        doc->recordCount = 1;
    }

    QByteArray file(const QString& name) const { return home.read(QStringLiteral("AlarmLog/") + name); }
    // The lines of a log file without their CR LF; the header included.
    QList<QByteArray> lines(const QString& name) const
    {
        QList<QByteArray> out = file(name).split('\n');
        if (!out.isEmpty() && out.back().isEmpty())
            out.removeLast();
        for (QByteArray& l : out)
            if (l.endsWith('\r'))
                l.chop(1);
        return out;
    }
    void makeFile(const QString& name, qint64 size) const
    {
        QDir().mkpath(home.file(QStringLiteral("AlarmLog")));
        QFile f(home.file(QStringLiteral("AlarmLog/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.resize(size));
    }

    TempHome home;
    ztx::ManualClock clock;
    ztx::ScopedClockOverride clockOverride;
    ztx::AppState app;
    std::unique_ptr<CPendrixZTXDoc> doc;
    RecordingSink sink;
    std::vector<std::pair<QString, QString>> boxes;
};
