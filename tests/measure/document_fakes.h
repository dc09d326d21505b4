// Recording neighbours of a sensor document and a small application state:
// every call a document makes on its window, view, link, alarm log and plant
// links lands in one journal in order, so a test reads what happened.
#pragma once

#include "measure/pendrix_doc.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class RecordingNeighbours : public ztx::MainFrame,
                            public ztx::SensorWindow,
                            public ztx::GraphView,
                            public ztx::SensorCommands,
                            public ztx::AlarmLog,
                            public ztx::PlcLink,
                            public ztx::HostLink,
                            public ztx::AnalogBoards
{
public:
    std::vector<std::string> journal;
    // Answers the command layer gives; by default every command is acknowledged.
    std::function<int(const QByteArray&)> onCommand;
    int messageAnswer = ztx::AnswerYes;
    int scrollMain = 0x7FFF;
    bool doorValveClosed = true;
    int idleProcess = 0;
    int discharge = 0;

    ztx::DocumentNeighbours all()
    {
        ztx::DocumentNeighbours n;
        n.window = this;
        n.view = this;
        n.commands = this;
        n.log = this;
        n.plc = this;
        n.host = this;
        n.boards = this;
        n.mainFrame = this;
        return n;
    }

    void note(const std::string& s) { journal.push_back(s); }
    int count(const std::string& s) const
    {
        int n = 0;
        for (const auto& j : journal)
            n += j == s;
        return n;
    }
    int countPrefix(const std::string& p) const
    {
        int n = 0;
        for (const auto& j : journal)
            n += j.rfind(p, 0) == 0;
        return n;
    }
    std::vector<std::string> withPrefix(const std::string& p) const
    {
        std::vector<std::string> out;
        for (const auto& j : journal)
            if (j.rfind(p, 0) == 0)
                out.push_back(j);
        return out;
    }

    // window
    void SetPPErrorLamp(int s) override { note("lamp error " + std::to_string(s)); }
    void SetPPWarningLamp(int s) override { note("lamp warning " + std::to_string(s)); }
    void SetTpSetpointLamp(int s) override { note("lamp setpoint " + std::to_string(s)); }
    void CloseErrWarnDisplay() override { note("close error display"); }
    void StartStopMeasurement(bool start) override { note(start ? "start" : "stop"); }
    std::function<void(int slot)> onShowRecipe;
    void ShowRecipe(int slot) override
    {
        note("show recipe " + std::to_string(slot));
        if (onShowRecipe)
            onShowRecipe(slot);
    }
    int MessageBox(const QString& text, const QString& caption, int) override
    {
        note("box " + text.toStdString() + " | " + caption.toStdString());
        return messageAnswer;
    }
    // view
    void RefreshScanGraph() override { note("view scan"); }
    void DrawTrendGraph() override { note("view trend"); }
    void LayoutAnalogView() override { note("view analog"); }
    void DrawCalibPanel() override { note("view calib"); }
    int ScrollMainPos() const override { return scrollMain; }
    // commands
    int SendCommand(const QByteArray& text, const QString& label) override
    {
        note("cmd " + text.toStdString() + " | " + label.toStdString());
        return onCommand ? onCommand(text) : 1;
    }
    // alarm log
    void WritePressureAlarm(CPendrixZTXDoc*, int ch, int level, int set, float, int kind) override
    {
        note("log pressure ch " + std::to_string(ch) + " level " + std::to_string(level) + " set " + std::to_string(set)
             + " kind " + std::to_string(kind));
    }
    void WriteScanPressureAlarm(CPendrixZTXDoc*, int mass, int level, int set) override
    {
        note("log scan mass " + std::to_string(mass) + " level " + std::to_string(level) + " set "
             + std::to_string(set));
    }
    void WriteGasPeakAlarm(CPendrixZTXDoc*, int ok, const QByteArray& text) override
    {
        note("log gas " + std::to_string(ok) + " " + text.toStdString());
    }
    void WriteCalcAlarm(CPendrixZTXDoc*, int ok, const QByteArray& text) override
    {
        note("log calc " + std::to_string(ok) + " " + text.toStdString());
    }
    // PLC
    void WriteChannelAlarmWord(int, int ch, int filter) override
    {
        note("plc channel " + std::to_string(ch) + (filter ? " filter " + std::to_string(filter) : ""));
    }
    void WriteChannelAlarmBits(int, int ch) override { note("plc bits " + std::to_string(ch)); }
    void RewriteAlarmWords(int, int filter) override { note("plc rewrite " + std::to_string(filter)); }
    void ClearAlarmWords(int) override { note("plc clear"); }
    bool DoorValveClosed(int) override { return doorValveClosed; }
    int ReadIdleProcessWord(int) override { return idleProcess; }
    int ReadDischargeWord(int) override { return discharge; }
    // saving: the main window's recent-file list and the save dialog, which
    // answers with savePathAnswer (cancel by default)
    std::optional<QString> savePathAnswer;
    void AddRecentFile(const QString& path) override { note("recent " + path.toStdString()); }
    std::optional<QString> AskSavePath(const QString& caption, const QString& name, const QString& suffix,
                                       const QStringList& filters) override
    {
        note("ask " + caption.toStdString() + " | " + name.toStdString() + " | " + suffix.toStdString() + " | "
             + filters.join(QStringLiteral(";;")).toStdString());
        return savePathAnswer;
    }
    // The sensors' data folders in a temporary folder of this object.
    void useDataFolder(ztx::AppState& app)
    {
        for (auto& s : app.sensorSettings)
            s.SaveFolder = dataDir.path() + QLatin1Char('/');
    }
    QTemporaryDir dataDir;
};

// An application state with one sensor type (row 0, masses 1..100) and
// empty recipes.
inline void setUpApp(ztx::AppState& app)
{
    ztx::SensorTypeRecord& t = app.sensorTypes.rows[0];
    std::snprintf(t.name, sizeof(t.name), "MDW101");
    t.kind = 1;
    t.lowestMass = 1;
    t.highestMass = 100;
    t.maximumMass = 100;
    t.hasSem = 1;
    t.semLowPosition = 0;
    t.semLowVolt = 800;
    t.semHighPosition = 100;
    t.semHighVolt = 2000;
    t.hasFaradayCup = 1;
    t.degasAllowed = 1;
    app.sensorTypes.count = 1;
    app.sensorSettings[3].SensSEM1 = 1e-5f;
    app.sensorSettings[3].SensSEM2 = 1e-10f; // SEM factor 1e5 Pa/A
    app.sensorSettings[3].Collector = 0;
}

// A Trend recipe with channels (mass, on) of `channels` and an Error High of
// `errorHigh` (value set 0, ion current) on Ch1.
inline ztx::RecipeRecord trendRecipe(std::vector<int> masses, float errorHigh = 0.0f)
{
    ztx::RecipeRecord r = ztx::neutralRecipeRecord();
    r.setName("trend");
    r.mode = ztx::MeasureTrend;
    r.speedIndex = 3;
    r.trendUnitY = 0;
    for (size_t k = 0; k < masses.size(); ++k) {
        r.channelMass[k] = qint16(masses[k]);
        r.channelOn[k] = 1;
    }
    if (errorHigh > 0) {
        r.PressureWarningActive = 1;
        r.judgmentCount1 = 1;
        r.channelThresholds.values[1][0][ztx::ThresholdLevel::ErrorHigh] = errorHigh;
        r.channelThresholds.enables[1][ztx::ThresholdLevel::ErrorHigh] = 1;
    }
    return r;
}
