// `InspectionProcedures`: the inspection procedures of one sensor window.
// Each procedure is a state machine driven by its own window timer (101 to
// 116): a command handler reads the procedure's section of Inspect<n>.INI,
// runs its settings dialog, keeps the settings here, sets the state to 10
// and arms the timer; every tick then runs one step and re-arms the timer
// with the delay the next step needs, until the state is 0 again.
#pragma once

#include "inspection/inspect_host.h"
#include "inspection/parameter_readout.h"
#include "measure/document_neighbours.h"

#include <QByteArray>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace ztx {

enum class InspectProcedure : int
{
    InitializeAll,
    Gc1Gc2,
    Degas,
    LeakTest,
    TpCalib,
    Sens,
    Linearity,
    Inspect,
    ResolutionCheck,
    RfUnit,
    Base,
    Gc1,
    Local,
    Zb,
    Parameter,
    Mass,
    Reso,
    Count
};

// The commands of the inspection tool bar.
inline constexpr int ID_INSPECT_INITIALIZE_ALL = 32964;
inline constexpr int ID_INSPECT_GC1_GC2 = 32965;
inline constexpr int ID_INSPECT_MACH = 32966;
inline constexpr int ID_INSPECT_BASE = 32967;
inline constexpr int ID_INSPECT_DEGAS = 32968;
inline constexpr int ID_INSPECT_LEAK_TEST = 32969;
inline constexpr int ID_INSPECT_TP_CALIB = 32970;
inline constexpr int ID_INSPECT_SENS = 32971;
inline constexpr int ID_INSPECT_LINEARITY = 32972;
inline constexpr int ID_INSPECT_RESIDUAL_GAS = 32973;
inline constexpr int ID_INSPECT_RESOLUTION_CHECK = 32974;
inline constexpr int ID_INSPECT_GC1 = 32975;
inline constexpr int ID_INSPECT_ZB = 32979;
inline constexpr int ID_INSPECT_PARAMETER = 32981;
inline constexpr int ID_INSPECT_LOCAL = 32982;
inline constexpr int ID_INSPECT_RESO = 32985;
inline constexpr int ID_INSPECT_MASS = 32987;

// The procedure of a command (Count for an id that names none), its timer
// (0: none).
InspectProcedure inspectProcedureOfCommand(int id);
int inspectTimerOf(InspectProcedure p);
InspectProcedure inspectProcedureOfTimer(int id);

// Box types and answers of the window's message box.
inline constexpr unsigned kInspectBoxOk = 0x00000000u;
inline constexpr unsigned kInspectBoxYesNoQuestion = 0x00000004u | 0x00000020u;
inline constexpr unsigned kInspectBoxExclamation = 0x00000030u;
inline constexpr int kInspectAnswerYes = 6;
inline constexpr int kInspectIdOk = 1;

// The maximum of the analog sweep over the DAC range lo..hi: a = lo/20 + 1
// and b = hi/20 + 1, each held to the highest mass, give the points
// 20(a - 1) up to but not including 20b, held inside the sweep. It starts
// at the smallest positive normal float at the range's first index; only a
// point strictly greater replaces it.
struct SweepMaximum
{
    int index = 0;
    float value = 0.0f;
};
SweepMaximum baseSweepMaximum(const std::function<float(int)>& point, int lo, int hi, int highestMass);
// "最大値\nDAC=%d Ii=%e" with three exponent digits.
QString baseResultText(const SweepMaximum& m);

class InspectionProcedures
{
public:
    explicit InspectionProcedures(InspectHost& host);
    ~InspectionProcedures();
    InspectionProcedures(const InspectionProcedures&) = delete;
    InspectionProcedures& operator=(const InspectionProcedures&) = delete;

    // One procedure's fields: its state (10 started, 0 idle), the step it
    // is on, the settings its handler took and its stop-sent flag.
    struct Procedure
    {
        int state = 0;
        int step = 0;
        InspectDialogValues settings;
        int stopSent = 0;
    };

    Procedure& operator[](InspectProcedure p) { return procedures_[size_t(p)]; }
    const Procedure& operator[](InspectProcedure p) const { return procedures_[size_t(p)]; }
    int state(InspectProcedure p) const { return procedures_[size_t(p)].state; }

    // ---- the captured results
    double m_measuredTotalPressure = 0.0;
    double m_sensResult = 0.0;
    std::array<double, 5> m_localResults{};
    // Shared by the procedures that stop Analog runs themselves (one runs
    // at a time).
    qint64 m_measureStartTime = 0;
    // The parameter readout's maxima and text.
    std::array<int, kReadoutMaxima> m_readoutMaxima{};
    QByteArray m_readoutText;
    // The last BASE maximum, for the write after the box is answered.
    SweepMaximum m_baseMaximum;

    // ---- commands
    void OnCommand(int id);
    // The one update rule of every inspection command.
    bool CommandEnabled(int id) const;
    // 32964: the confirmation, then "CM0", "IN2", "IN2", "CM2" with their waits.
    void OnInspectInitializeAll();
    // 32965 and 32975: the pressure question, then the offset adjustments.
    void OnGcCommand(InspectProcedure which);
    // A procedure with a settings dialog.
    void OnSettingsCommand(InspectProcedure p);
    // The resolution check and the RF unit: their window, state 10 and the
    // timer that only ends; nothing while the window is open.
    void OnWindowCommand(InspectProcedure p);
    // The Access ID demand (with 2647 checked): false after its box.
    bool AccessIdDemand();

    // ---- ticks
    // A tick of timer id 101..116 that the run control let through.
    void OnTimer(int id);
    // After every tick in inspection mode: 2647 and 2648.
    void RefreshInspectionBar();

    // ---- captures from the trend processing
    // `channel(mass)`: the value of the switched-on channel of that mass in
    // the new record, none when the recipe has none.
    void CaptureTrendRecord(double reportedTotalPressure, const std::function<std::optional<double>(int mass)>& channel);

    // ---- where the procedures stand, for the run save
    InspectionProgress Progress() const;

    // The settings file of the window's sensor model.
    QString SettingsFile() const;

private:
    void TickGc(InspectProcedure which);
    void EndGc(Procedure& p, bool sendEnd);
    void TickZb();
    void TickParameter();
    void ReadParameters();
    void WriteReadoutLog();
    void TickBase();
    void TickTuningRun(InspectProcedure which);
    bool AnalogRun(Procedure& p, int recipe, int measTime, int after, int& delay);
    void TickDegas();
    void TickFilamentRun(InspectProcedure which, const std::function<void(Procedure&)>& last);
    void TickLeakTest();
    void TickLocal();
    void TickLinearity();
    void TickInspect();
    void TickTpCalib();
    void TickSens();

    void FilamentOn();
    void FilamentOff();
    // The filament off, then state `next`; false when the window went.
    bool FilamentOffThen(Procedure& p, int next);
    void Start(Procedure& p, bool analogStops);
    bool WaitForEnd(Procedure& p, int measTime, bool analogStops);
    void Countdown(Procedure& p, int next, int timer);
    // False (and the procedure ended) when the recipe was refused.
    bool Apply(Procedure& p, int recipe);
    void WriteResults(std::vector<InspectStatement> statements);
    void Arm(InspectProcedure p, int ms);

    InspectHost& host_;
    std::array<Procedure, size_t(InspectProcedure::Count)> procedures_;
    // Cleared when the window goes: a handler that waited finds out.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool writeFailureShown_ = false;
};

} // namespace ztx
