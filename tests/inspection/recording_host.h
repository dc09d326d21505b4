// A recording `InspectHost`: the window, document and program as the
// inspection procedures see them, with what they did written down.
#pragma once

#include "inspection/inspect_host.h"
#include "inspection/inspection_procedures.h"

#include <QDir>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class RecordingPrompt : public ztx::InspectPrompt
{
public:
    int stop = 0;
    int left = 0;
    int waiting = 0;
    int stopFlag() const override { return stop; }
    int remaining() const override { return left; }
    void setRemaining(int s) override { left = s; }
};

class RecordingHost : public ztx::InspectHost
{
public:
    QString folder;
    int sensorNo = 1, family = 1, sensorType = 3, measureMode = 2, filamentOn = 0, semHv = 1200, semLow = 800,
        semHigh = 2000;
    bool hasSem = true, mesEnabled = true, databaseChecked = true, locked = false, refuseRecipes = false;
    int filamentChoice = -9, collector = -9, emission = -9, runWait = 0;
    QString accessId = QStringLiteral("12");
    qint64 now = 1000;
    std::map<int, int> recipeModes;
    // What happened, in order: "fil on", "mes", "degas", "recipe 5", "CO1005/CO", "settings", "tp 1", "views",
    // "prompt 3", "close prompt".
    QStringList log;
    std::map<int, int> armed; // timer -> ms of its last arming
    QStringList boxes;
    std::vector<int> boxAnswers;
    std::vector<ztx::InspectWrite> writes;
    std::vector<int> waits;
    std::function<int(ztx::InspectDialogKind, ztx::InspectDialogValues&)> dialog;
    std::function<void()> onWait;
    std::unique_ptr<RecordingPrompt> prompt;
    std::vector<int> commandResults;
    // Whether OpenInspectWindow makes its window.
    bool windowOpens = true;

    int SensorNo() const override { return sensorNo; }
    int HeadFamily() const override { return family; }
    int SensorType() const override { return sensorType; }
    bool HasSem() const override { return hasSem; }
    int SemLowVolt() const override { return semLow; }
    int SemHighVolt() const override { return semHigh; }
    int MeasureMode() const override { return measureMode; }
    int FilamentOn() const override { return filamentOn; }
    void SetFilamentChoice(int f) override { filamentChoice = f; }
    void SetCollector(int c) override { collector = c; }
    void SetEmissionIndex(int e) override { emission = e; }
    int SemHv() const override { return semHv; }
    int filamentPower = -9, semPower = -9;
    void SetFilamentPowerSelection(int on) override { filamentPower = on; }
    void SetSemPowerSelection(int on) override { semPower = on; }
    void SetSemHv(int v) override { semHv = v; }
    int RecipeMode(int r) const override
    {
        auto it = recipeModes.find(r);
        return it == recipeModes.end() ? 0 : it->second;
    }
    bool ApplyInspectRecipe(int r) override
    {
        log << QStringLiteral("recipe %1").arg(r);
        return !refuseRecipes;
    }
    void ClearDegasStartTime() override { log << QStringLiteral("clear degas time"); }
    void SwitchFilament(bool on, bool) override
    {
        log << (on ? QStringLiteral("fil on") : QStringLiteral("fil off"));
        filamentOn = on ? 1 : 0;
    }
    bool MesButtonEnabled() const override { return mesEnabled; }
    void OnMesStartStop() override { log << QStringLiteral("mes"); }
    void DegasStartStop() override { log << QStringLiteral("degas"); }
    int RunWait() const override { return runWait; }
    void SetRunWait(int v) override { runWait = v; }
    void SetTimer(int id, int ms) override { armed[id] = ms; }
    void KillTimer(int id) override { armed.erase(id); }
    qint64 NowSeconds() const override { return now; }
    int SendCommand(const QByteArray& text, const QString& label) override
    {
        log << QString::fromLatin1(text) + QLatin1Char('/') + label;
        if (commandResults.empty())
            return 1;
        const int r = commandResults.front();
        commandResults.erase(commandResults.begin());
        return r;
    }
    // Logged as "multi <text>"; the reply and result from `multi` (an
    // acknowledgement with an empty reply without it).
    std::function<int(const QByteArray& text, QByteArray& reply)> multi;
    int SendCommandMulti(const QByteArray& text, QByteArray& reply, int) override
    {
        log << QStringLiteral("multi ") + QString::fromLatin1(text);
        reply.clear();
        return multi ? multi(text, reply) : 1;
    }
    void SendSensorSettings() override { log << QStringLiteral("settings"); }
    void SendTotalPressureSettings(int w) override { log << QStringLiteral("tp %1").arg(w); }
    void UpdateAllViews() override { log << QStringLiteral("views"); }
    bool Wait(int ms) override
    {
        waits.push_back(ms);
        if (onWait)
            onWait();
        return alive;
    }
    bool alive = true;
    int MessageBox(const QString& text, const QString&, unsigned) override
    {
        boxes << text;
        if (boxAnswers.empty())
            return 1;
        const int a = boxAnswers.front();
        boxAnswers.erase(boxAnswers.begin());
        return a;
    }
    bool DatabaseChecked() const override { return databaseChecked; }
    QString AccessIdText() const override { return accessId; }
    bool SettingsLocked() const override { return locked; }
    bool barEnabled = true;
    void EnableInspectionBar(bool e) override { barEnabled = e; }
    int RunSettingsDialog(ztx::InspectDialogKind kind, ztx::InspectDialogValues& v) override
    {
        log << QStringLiteral("dialog");
        return dialog ? dialog(kind, v) : 2;
    }
    bool OpenInspectWindow(int command) override
    {
        log << QStringLiteral("window %1").arg(command);
        return windowOpens;
    }
    ztx::InspectPrompt* OpenPrompt(int w) override
    {
        log << QStringLiteral("prompt %1").arg(w);
        prompt = std::make_unique<RecordingPrompt>();
        prompt->left = w;
        prompt->waiting = w;
        return prompt.get();
    }
    ztx::InspectPrompt* Prompt() override { return prompt.get(); }
    void ClosePrompt() override
    {
        if (prompt)
            log << QStringLiteral("close prompt");
        prompt.reset();
    }
    void WriteResults(const ztx::InspectWrite& w) override { writes.push_back(w); }
    QString ProgramFile(const QString& name) const override { return QDir(folder).filePath(name); }
    // Ends with its separator, as the application's folder texts do.
    QString dataFolder;
    QString DataFolder() const override { return dataFolder; }
    // Every showing of the readout's result window, its lines.
    std::vector<std::vector<QByteArray>> readoutShown;
    void ShowReadoutResult(const std::vector<QByteArray>& lines) override
    {
        log << QStringLiteral("result window");
        readoutShown.push_back(lines);
    }

    int dacFirst = 0, dacLast = 0, highestMass = 300;
    std::vector<float> sweep = std::vector<float>(8192, 0.0f);
    int AnalogDac(bool last) const override { return last ? dacLast : dacFirst; }
    int HighestMass() const override { return highestMass; }
    float SweepPoint(int i) const override { return sweep.at(size_t(i)); }
    // "box <title>: <text>", "box destroyed".
    bool resultBoxOpen = false, resultBoxAnswered = false;
    void OpenResultBox(const QString& text, const QString& title) override
    {
        log << QStringLiteral("box %1: %2").arg(title, text);
        resultBoxOpen = true;
        resultBoxAnswered = false;
    }
    bool ResultBoxAnswered() const override { return resultBoxAnswered; }
    void DestroyResultBox() override
    {
        log << QStringLiteral("box destroyed");
        resultBoxOpen = false;
    }

    // A recording maintenance window: "maint open", "start FC", "start SEM",
    // "maint end", "maint destroy" go to the log; each adjustment's state is
    // what the test sets.
    bool maintOpens = true, maintOpen = false, maintClosedByOperator = false;
    int fcState = 2, semState = 2;
    bool OpenMaintenanceWindow() override
    {
        log << QStringLiteral("maint open");
        maintOpen = maintOpens;
        maintClosedByOperator = false;
        return maintOpens;
    }
    int MaintenanceOffsetState(bool sem) const override { return sem ? semState : fcState; }
    void StartMaintenanceOffset(bool sem) override
    {
        log << (sem ? QStringLiteral("start SEM") : QStringLiteral("start FC"));
        (sem ? semState : fcState) = 0;
    }
    bool MaintenanceClosedByOperator() const override { return maintClosedByOperator; }
    void EndMaintenance() override { log << QStringLiteral("maint end"); }
    void DestroyMaintenanceWindow() override
    {
        log << QStringLiteral("maint destroy");
        maintOpen = false;
    }
};

// One tick as the run control gives it: the timer killed, the step run;
// the delay it was re-armed with, -1 when it was not.
inline int tickProcedure(RecordingHost& host, ztx::InspectionProcedures& procs, ztx::InspectProcedure p)
{
    const int id = ztx::inspectTimerOf(p);
    host.armed.erase(id);
    procs.OnTimer(id);
    auto it = host.armed.find(id);
    return it == host.armed.end() ? -1 : it->second;
}
