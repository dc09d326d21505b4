#include "inspection/inspection_procedures.h"

#include "inspection/inspect_statements.h"
#include "platform/codepage.h"

#include "platform/durable_file.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cfloat>

namespace ztx {

namespace {

using P = InspectProcedure;

struct CommandRow
{
    int id;
    InspectProcedure procedure;
    int timer;
};

const CommandRow kCommands[] = {
    {ID_INSPECT_INITIALIZE_ALL, P::InitializeAll, 0},
    {ID_INSPECT_GC1_GC2, P::Gc1Gc2, 101},
    {ID_INSPECT_DEGAS, P::Degas, 102},
    {ID_INSPECT_LEAK_TEST, P::LeakTest, 103},
    {ID_INSPECT_TP_CALIB, P::TpCalib, 104},
    {ID_INSPECT_SENS, P::Sens, 105},
    {ID_INSPECT_LINEARITY, P::Linearity, 106},
    {ID_INSPECT_RESIDUAL_GAS, P::Inspect, 107},
    {ID_INSPECT_RESOLUTION_CHECK, P::ResolutionCheck, 108},
    {ID_INSPECT_MACH, P::RfUnit, 109},
    {ID_INSPECT_BASE, P::Base, 110},
    {ID_INSPECT_GC1, P::Gc1, 111},
    {ID_INSPECT_LOCAL, P::Local, 112},
    {ID_INSPECT_ZB, P::Zb, 113},
    {ID_INSPECT_PARAMETER, P::Parameter, 114},
    {ID_INSPECT_MASS, P::Mass, 115},
    {ID_INSPECT_RESO, P::Reso, 116},
};

constexpr int kStartMs = 100;
constexpr int kTickMs = 100;
constexpr int kCountdownMs = 1000;
constexpr int kAnalogMode = 3;

// The selections of each SENS step: filament (F1 0, F2 1), collector (FC 1,
// SEM 0), emission index; -1 leaves it unchanged.
struct SensSelection
{
    int filament;
    int collector;
    int emission;
};

const SensSelection kSensSelections[4][6] = {
    {{0, 1, 1}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
    {{1, 1, -1}, {1, 0, -1}, {0, 1, -1}, {0, 0, -1}},
    {{1, 1, 2}, {1, 1, 1}, {1, 0, 1}, {0, 1, 2}, {0, 1, 1}, {0, 0, 1}},
    {{0, 1, -1}, {0, 0, -1}},
};

// The settings dialog and section of a procedure; SENS by the sensor kind.
std::optional<InspectDialogKind> dialogOf(InspectProcedure p, int family)
{
    switch (p) {
    case P::Degas: return InspectDialogKind::Degas;
    case P::LeakTest: return InspectDialogKind::LeakTest;
    case P::TpCalib: return InspectDialogKind::TpCalib;
    case P::Linearity: return InspectDialogKind::Linearity;
    case P::Inspect: return InspectDialogKind::Inspect;
    case P::Base: return InspectDialogKind::Base;
    case P::Local: return InspectDialogKind::Local;
    case P::Zb: return InspectDialogKind::ZB;
    case P::Parameter: return InspectDialogKind::Parameter;
    case P::Mass: return InspectDialogKind::Mass;
    case P::Reso: return InspectDialogKind::Resolution;
    case P::Sens:
        switch (family) {
        case 1: return InspectDialogKind::SensPDW;
        case 2: return InspectDialogKind::Sens;
        case 3: return InspectDialogKind::SensKDW;
        case 4:
        case 5: return InspectDialogKind::SensTDW;
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

// The selections of MASS and RESO by kind and SEM; -1 leaves one unchanged.
// The filament power selection is 1 in every row.
struct TuningSelection
{
    int kind;
    int withSem; // -1 either
    int semPower;
    int filament;
    int collector;
    int emission;
    int semHv;
};

const TuningSelection kTuningSelections[] = {
    {1, 1, 1, -1, 0, 0, 800},  {1, 0, -1, -1, 1, 0, -1},    {2, 1, 1, 1, 0, -1, 1200},   {2, 0, -1, 1, 1, -1, -1},
    {3, -1, 1, 1, 0, 1, 1200}, {4, -1, 1, -1, 0, -1, 1200}, {5, -1, 1, -1, 0, -1, 1200},
};

} // namespace

InspectProcedure inspectProcedureOfCommand(int id)
{
    for (const CommandRow& r : kCommands)
        if (r.id == id)
            return r.procedure;
    return P::Count;
}

int inspectTimerOf(InspectProcedure p)
{
    for (const CommandRow& r : kCommands)
        if (r.procedure == p)
            return r.timer;
    return 0;
}

InspectProcedure inspectProcedureOfTimer(int id)
{
    for (const CommandRow& r : kCommands)
        if (r.timer != 0 && r.timer == id)
            return r.procedure;
    return P::Count;
}

SweepMaximum baseSweepMaximum(const std::function<float(int)>& point, int lo, int hi, int highestMass)
{
    constexpr int kPoints = 8192;
    const int a = std::min(lo / 20 + 1, highestMass);
    const int b = std::min(hi / 20 + 1, highestMass);
    const int first = std::clamp(20 * (a - 1), 0, kPoints - 1);
    const int end = std::clamp(20 * b, 0, kPoints);
    SweepMaximum m{first, FLT_MIN};
    for (int i = first; i < end; ++i) {
        const float v = point(i);
        if (v > m.value) {
            m.value = v;
            m.index = i;
        }
    }
    return m;
}

QString baseResultText(const SweepMaximum& m)
{
    return QStringLiteral("最大値\nDAC=%1 Ii=%2").arg(m.index).arg(QString::fromLatin1(formatE("%e", double(m.value))));
}

InspectionProcedures::InspectionProcedures(InspectHost& host) : host_(host) {}

InspectionProcedures::~InspectionProcedures()
{
    *alive_ = false;
}

QString InspectionProcedures::SettingsFile() const
{
    return host_.ProgramFile(inspectFileName(host_.SensorType()));
}

// ---------------------------------------------------------------- commands

void InspectionProcedures::OnCommand(int id)
{
    const InspectProcedure p = inspectProcedureOfCommand(id);
    switch (p) {
    case P::InitializeAll: OnInspectInitializeAll(); break;
    case P::Gc1Gc2:
    case P::Gc1: OnGcCommand(p); break;
    case P::Degas:
    case P::LeakTest:
    case P::TpCalib:
    case P::Sens:
    case P::Linearity:
    case P::Inspect:
    case P::Zb:
    case P::Parameter:
    case P::Base:
    case P::Mass:
    case P::Reso:
    case P::Local: OnSettingsCommand(p); break;
    case P::ResolutionCheck:
    case P::RfUnit: OnWindowCommand(p); break;
    default: break;
    }
}

bool InspectionProcedures::CommandEnabled(int id) const
{
    const InspectProcedure own = inspectProcedureOfCommand(id);
    if (own == P::Count || host_.SettingsLocked())
        return false;
    for (size_t i = 0; i < procedures_.size(); ++i)
        if (InspectProcedure(i) != own && procedures_[i].state != 0)
            return false;
    if (own == P::Gc1Gc2 && !host_.HasSem())
        return false;
    if ((own == P::Linearity || own == P::Zb) && host_.HeadFamily() != 1)
        return false;
    return true;
}

bool InspectionProcedures::AccessIdDemand()
{
    if (!host_.DatabaseChecked() || accessIdValid(host_.AccessIdText()))
        return true;
    host_.MessageBox(QString::fromUtf8(kAccessIdMessage), QString(), kInspectBoxOk);
    return false;
}

void InspectionProcedures::OnInspectInitializeAll()
{
    Procedure& busy = (*this)[P::InitializeAll];
    if (busy.state != 0)
        return;
    busy.state = 10;
    const std::shared_ptr<bool> alive = alive_;
    const int answer = host_.MessageBox(QStringLiteral("全初期化します。よろしいですか？"), QStringLiteral("確認"),
                                        kInspectBoxYesNoQuestion);
    if (!*alive)
        return;
    if (answer == kInspectAnswerYes) {
        // A refused command has been reported by the command layer; the
        // sequence goes on.
        const struct
        {
            const char* command;
            int waitMs;
        } steps[] = {{"CM0", 100}, {"IN2", 2000}, {"IN2", 5000}, {"CM2", 0}};
        for (const auto& s : steps) {
            host_.SendCommand(QByteArray(s.command), QString::fromLatin1(s.command));
            if (!*alive)
                return;
            if (s.waitMs > 0 && (!host_.Wait(s.waitMs) || !*alive))
                return;
        }
        host_.MessageBox(QStringLiteral("全初期化しました。電源をOFFして再度ONしてください。"), QString(), kInspectBoxOk);
        if (!*alive)
            return;
    }
    busy.state = 0;
}

void InspectionProcedures::OnGcCommand(InspectProcedure which)
{
    Procedure& p = (*this)[which];
    if (p.state != 0)
        return;
    const QString text =
        which == P::Gc1Gc2
            ? QStringLiteral(
                "GC1とGC2を連続して行います。\n分析管圧力が1e-3Pa以下であることを確認して下さい。\nよろしいですか？")
            : QStringLiteral("GC1を行います。\n分析管圧力が1e-3Pa以下であることを確認して下さい。\nよろしいですか？");
    const std::shared_ptr<bool> alive = alive_;
    const int answer = host_.MessageBox(text, QStringLiteral("確認"), kInspectBoxYesNoQuestion);
    if (!*alive || answer != kInspectAnswerYes || p.state != 0)
        return;
    p.state = 10;
    Arm(which, kStartMs);
}

void InspectionProcedures::OnSettingsCommand(InspectProcedure which)
{
    Procedure& p = (*this)[which];
    if (p.state != 0)
        return;
    const std::optional<InspectDialogKind> kind = dialogOf(which, host_.HeadFamily());
    if (!kind)
        return;
    const bool demandsId = which == P::TpCalib || which == P::Sens || which == P::Base || which == P::Local;
    if (demandsId && !AccessIdDemand())
        return;
    const QString file = SettingsFile();
    InspectDialogValues values = readInspectSection(*kind, file);
    values.sensorNo = host_.SensorNo();
    values.saveOnly = 0;
    // The window keeps what the file held even when the dialog is cancelled.
    p.settings = values;
    const std::shared_ptr<bool> alive = alive_;
    const int result = host_.RunSettingsDialog(*kind, values);
    if (!*alive || result != kInspectIdOk)
        return;
    p.settings = values;
    if (which == P::Degas || which == P::LeakTest || which == P::Local) {
        if (!host_.ApplyInspectRecipe(values.recipe[0])) {
            if (!*alive)
                return;
            // The refused recipe leaves the procedure unstarted.
            writeInspectSection(*kind, values, file);
            return;
        }
        if (!*alive)
            return;
        if (which == P::Degas)
            host_.ClearDegasStartTime();
    }
    if (!writeInspectSection(*kind, values, file) && !writeFailureShown_) {
        writeFailureShown_ = true;
        host_.MessageBox(QStringLiteral("%1 could not be written.").arg(file), QString(),
                         kInspectBoxOk | kInspectBoxExclamation);
        if (!*alive)
            return;
    }
    if (which == P::Sens || which == P::Inspect || which == P::Base)
        p.step = 0;
    if (values.saveOnly == 0) {
        p.state = 10;
        p.stopSent = 0;
        Arm(which, kStartMs);
    }
}

void InspectionProcedures::OnWindowCommand(InspectProcedure which)
{
    Procedure& p = (*this)[which];
    if (p.state != 0)
        return;
    const int command = which == P::ResolutionCheck ? ID_INSPECT_RESOLUTION_CHECK : ID_INSPECT_MACH;
    const std::shared_ptr<bool> alive = alive_;
    if (!host_.OpenInspectWindow(command) || !*alive)
        return;
    p.state = 10;
    Arm(which, kStartMs);
}

// ---------------------------------------------------------------- ticks

void InspectionProcedures::Arm(InspectProcedure p, int ms)
{
    host_.SetTimer(inspectTimerOf(p), ms);
}

void InspectionProcedures::OnTimer(int id)
{
    switch (inspectProcedureOfTimer(id)) {
    case P::Gc1Gc2:
    case P::Gc1: TickGc(inspectProcedureOfTimer(id)); break;
    case P::Zb: TickZb(); break;
    case P::Parameter: TickParameter(); break;
    case P::Base: TickBase(); break;
    case P::Mass:
    case P::Reso: TickTuningRun(inspectProcedureOfTimer(id)); break;
    case P::Degas: TickDegas(); break;
    case P::LeakTest: TickLeakTest(); break;
    case P::TpCalib: TickTpCalib(); break;
    case P::Sens: TickSens(); break;
    case P::Linearity: TickLinearity(); break;
    case P::Inspect: TickInspect(); break;
    case P::Local: TickLocal(); break;
    default: break;
    }
}

void InspectionProcedures::RefreshInspectionBar()
{
    bool idle = true;
    for (size_t i = 0; i < procedures_.size(); ++i) {
        const InspectProcedure p = InspectProcedure(i);
        // A mass-number calibration or a resolution run keeps the bar free.
        if (p != P::Mass && p != P::Reso && procedures_[i].state != 0)
            idle = false;
    }
    host_.EnableInspectionBar(idle);
}

// The offset adjustments run in the maintenance window on its own timers;
// these steps only open it, start each adjustment and wait for its state.
void InspectionProcedures::TickGc(InspectProcedure which)
{
    Procedure& p = (*this)[which];
    const bool both = which == P::Gc1Gc2;
    const std::shared_ptr<bool> alive = alive_;
    // A window the operator closed has ended the maintenance use itself.
    if (p.state > 10 && host_.MaintenanceClosedByOperator()) {
        EndGc(p, false);
        return;
    }
    switch (p.state) {
    case 10:
        if (!host_.OpenMaintenanceWindow()) {
            if (*alive)
                p.state = 0;
            return;
        }
        if (!*alive)
            return;
        host_.StartMaintenanceOffset(false);
        if (!*alive)
            return;
        p.state = 20;
        break;
    case 20:
        if (host_.MaintenanceOffsetState(false) == 0)
            break;
        p.state = 30;
        break;
    case 30:
        if (!both) {
            EndGc(p, true);
            return;
        }
        host_.StartMaintenanceOffset(true);
        if (!*alive)
            return;
        p.state = 40;
        break;
    case 40:
        if (host_.MaintenanceOffsetState(true) == 0)
            break;
        host_.SendCommand(QByteArrayLiteral("CM2"), QStringLiteral("Vorna標準"));
        if (!*alive)
            return;
        host_.EndMaintenance();
        p.state = 50;
        break;
    case 50:
        host_.DestroyMaintenanceWindow();
        p.state = 0;
        return;
    default: return;
    }
    if (p.state != 0)
        Arm(which, kTickMs);
}

void InspectionProcedures::EndGc(Procedure& p, bool sendEnd)
{
    const std::shared_ptr<bool> alive = alive_;
    if (sendEnd) {
        host_.SendCommand(QByteArrayLiteral("CM2"), QStringLiteral("Vorna標準"));
        if (!*alive)
            return;
        host_.EndMaintenance();
    }
    host_.DestroyMaintenanceWindow();
    p.state = 0;
}

// BASE: the DC amplifier's background with FC (step 1) and with SEM
// (step 2), each the maximum of one Analog run, answered in its box.
void InspectionProcedures::TickBase()
{
    Procedure& p = (*this)[P::Base];
    const std::shared_ptr<bool> alive = alive_;
    const size_t k = size_t(std::clamp(p.step - 1, 0, 1));
    int delay = kTickMs;
    switch (p.state) {
    case 10:
        ++p.step;
        if (p.step >= 3) {
            p.state = 0;
            return;
        }
        p.state = 20;
        break;
    case 20:
        FilamentOff();
        p.state = 25;
        break;
    case 25:
        // Also for a step that is not enabled.
        host_.SetFilamentPowerSelection(0);
        host_.SetSemPowerSelection(p.step == 1 ? 0 : 1);
        p.state = 30;
        break;
    case 30:
        if (p.settings.enable[k] != 1) {
            p.state = 10;
            break;
        }
        host_.SetCollector(p.step == 1 ? 1 : 0);
        p.state = 40;
        break;
    case 40:
    case 41:
    case 42:
    case 50:
    case 60:
    case 70:
    case 80:
        if (!AnalogRun(p, p.settings.recipe[k], p.settings.measTime[k], 85, delay))
            return;
        break;
    case 85:
        m_baseMaximum = baseSweepMaximum([this](int i) { return host_.SweepPoint(i); }, host_.AnalogDac(false),
                                         host_.AnalogDac(true), host_.HighestMass());
        host_.OpenResultBox(baseResultText(m_baseMaximum), QStringLiteral("Sensor%1").arg(host_.SensorNo()));
        if (!*alive)
            return;
        p.state = 86;
        break;
    case 86:
        if (!host_.ResultBoxAnswered())
            break;
        host_.DestroyResultBox();
        WriteResults(baseStatements(p.step, double(m_baseMaximum.value)));
        if (!*alive)
            return;
        p.state = 90;
        break;
    case 90:
        host_.OpenPrompt(p.settings.waitTime[k]);
        p.state = 100;
        break;
    case 100: Countdown(p, 10, inspectTimerOf(P::Base)); return;
    default: return;
    }
    Arm(P::Base, delay);
}

void InspectionProcedures::TickZb()
{
    Procedure& p = (*this)[P::Zb];
    const std::shared_ptr<bool> alive = alive_;
    switch (p.state) {
    case 10:
        if (FilamentOffThen(p, 20))
            Arm(P::Zb, kTickMs);
        return;
    case 20: {
        host_.SendCommand(QByteArrayLiteral("CM0"), QStringLiteral("CM0"));
        if (!*alive)
            return;
        // The texts go out as typed: the dialog has refused anything after
        // their numbers, and leading zeros are kept.
        const QByteArray command = "ZB1," + p.settings.mz + ',' + p.settings.vs;
        QByteArray reply;
        const int ok = host_.SendCommandMulti(command, reply, 65536);
        if (!*alive)
            return;
        // A refused command is never shown as done.
        host_.MessageBox(ok == 1 ? QStringLiteral("OK") : QStringLiteral("NG"), QString(), kInspectBoxOk);
        if (!*alive)
            return;
        host_.SendCommand(QByteArrayLiteral("CM2"), QStringLiteral("CM2"));
        if (!*alive)
            return;
        p.state = 0;
        return;
    }
    default: return;
    }
}

// PARAMETER: filament off, the readout in one tick, the log of every
// readout since the window opened.
void InspectionProcedures::TickParameter()
{
    Procedure& p = (*this)[P::Parameter];
    const std::shared_ptr<bool> alive = alive_;
    switch (p.state) {
    case 10:
        if (!FilamentOffThen(p, 20))
            return;
        break;
    case 20:
        ReadParameters();
        if (!*alive)
            return;
        p.state = 30;
        break;
    case 30:
        // The procedure ends whether or not the log could be written.
        p.state = 0;
        WriteReadoutLog();
        return;
    default: return;
    }
    Arm(P::Parameter, kTickMs);
}

// The whole readout within one tick; every exchange serves events while it
// waits, so the window may go during any of them.
void InspectionProcedures::ReadParameters()
{
    const std::shared_ptr<bool> alive = alive_;
    // A refused command has been reported by the command layer; the
    // readout goes on.
    host_.SendCommand(QByteArrayLiteral("CM0"), QStringLiteral("CM0"));
    if (!*alive)
        return;
    const ParameterExchange exchange = [&](const QByteArray& command, QByteArray& reply) {
        host_.SendCommandMulti(command, reply, 65536);
        return *alive;
    };
    for (const char* unused : {"DP1", "DP2", "DP3"}) {
        QByteArray reply;
        if (!exchange(QByteArray(unused), reply))
            return;
    }
    const int type = host_.SensorType();
    if (!readParameterList(type, host_.HighestMass(), exchange, m_readoutMaxima, m_readoutText))
        return;
    host_.ShowReadoutResult(parameterResultLines(type, m_readoutMaxima));
    if (!*alive)
        return;
    host_.SendCommand(QByteArrayLiteral("CM2"), QStringLiteral("CM2"));
}

void InspectionProcedures::WriteReadoutLog()
{
    const Procedure& p = (*this)[P::Parameter];
    const QString path =
        parameterLogPath(host_.DataFolder(), host_.SensorNo(), host_.NowSeconds(), fromCp932(p.settings.text[0]));
    if (!writeFileDurably(path, textModeBytes(m_readoutText)))
        host_.MessageBox(path + QStringLiteral("\n保存できませんでした。"), QString(),
                         kInspectBoxOk | kInspectBoxExclamation);
}

// States 40 to 80 of BASE, MASS and RESO: the settings download, RF on,
// the filament, the wait for the button, the recipe, the Analog run and its
// stop after the measuring time; 80 goes on to `after`. False when the tick
// ended the procedure or the window went.
bool InspectionProcedures::AnalogRun(Procedure& p, int recipe, int measTime, int after, int& delay)
{
    const std::shared_ptr<bool> alive = alive_;
    switch (p.state) {
    case 40:
        host_.SendSensorSettings();
        host_.SendTotalPressureSettings(1);
        host_.UpdateAllViews();
        p.state = 41;
        break;
    case 41:
        host_.SendCommand(QByteArrayLiteral("R1"), QStringLiteral("R1"));
        if (!*alive)
            return false;
        p.state = 42;
        break;
    case 42:
        FilamentOn();
        if (!*alive)
            return false;
        p.state = 50;
        delay = 3000;
        break;
    case 50:
        if (host_.MesButtonEnabled())
            p.state = 60;
        break;
    case 60:
        if (!Apply(p, recipe))
            return false;
        p.state = 70;
        break;
    case 70:
        Start(p, true);
        p.state = 80;
        break;
    case 80:
        if (WaitForEnd(p, measTime, true))
            p.state = after;
        break;
    default: return false;
    }
    return true;
}

// MASS and RESO: one Analog run of the procedure's recipe with the
// selections of the sensor kind; no results.
void InspectionProcedures::TickTuningRun(InspectProcedure which)
{
    Procedure& p = (*this)[which];
    const std::shared_ptr<bool> alive = alive_;
    int delay = kTickMs;
    switch (p.state) {
    case 10:
        FilamentOff();
        p.state = 30;
        break;
    case 30: {
        const int family = host_.HeadFamily();
        const bool sem = host_.HasSem();
        const TuningSelection* row = nullptr;
        for (const TuningSelection& s : kTuningSelections)
            if (s.kind == family && (s.withSem < 0 || s.withSem == int(sem)))
                row = &s;
        if (!row) {
            p.state = 0;
            return;
        }
        host_.SetFilamentPowerSelection(1);
        if (row->semPower >= 0)
            host_.SetSemPowerSelection(row->semPower);
        if (row->filament >= 0)
            host_.SetFilamentChoice(row->filament);
        host_.SetCollector(row->collector);
        if (row->emission >= 0)
            host_.SetEmissionIndex(row->emission);
        if (row->semHv >= 0)
            host_.SetSemHv(row->semHv);
        p.state = 40;
        break;
    }
    case 40:
    case 41:
    case 42:
    case 50:
    case 60:
    case 70:
    case 80:
        if (!AnalogRun(p, p.settings.recipe[0], p.settings.measTime[0], 90, delay))
            return;
        break;
    case 90: p.state = 0; return;
    default: return;
    }
    Arm(which, delay);
}

void InspectionProcedures::FilamentOn()
{
    if (host_.FilamentOn() == 0)
        host_.SwitchFilament(true, true);
}

void InspectionProcedures::FilamentOff()
{
    if (host_.FilamentOn() == 1)
        host_.SwitchFilament(false, false);
}

bool InspectionProcedures::FilamentOffThen(Procedure& p, int next)
{
    const std::shared_ptr<bool> alive = alive_;
    FilamentOff();
    if (!*alive)
        return false;
    p.state = next;
    return true;
}

void InspectionProcedures::Start(Procedure& p, bool analogStops)
{
    host_.OnMesStartStop();
    host_.SetRunWait(1);
    if (analogStops && host_.MeasureMode() == kAnalogMode) {
        m_measureStartTime = host_.NowSeconds();
        p.stopSent = 0;
    }
}

bool InspectionProcedures::WaitForEnd(Procedure& p, int measTime, bool analogStops)
{
    if (analogStops && host_.MeasureMode() == kAnalogMode && p.stopSent == 0
        && host_.NowSeconds() - m_measureStartTime >= measTime) {
        host_.OnMesStartStop();
        p.stopSent = 1;
    }
    if (host_.RunWait() != 2)
        return false;
    host_.SetRunWait(0);
    return true;
}

void InspectionProcedures::Countdown(Procedure& p, int next, int timer)
{
    InspectPrompt* prompt = host_.Prompt();
    const int remaining = prompt ? prompt->remaining() - 1 : 0;
    if (prompt)
        prompt->setRemaining(remaining);
    if (prompt && prompt->stopFlag() == 1) {
        host_.ClosePrompt();
        p.state = 0;
    } else if (remaining < 1) {
        host_.ClosePrompt();
        p.state = next;
    }
    host_.SetTimer(timer, kCountdownMs);
}

bool InspectionProcedures::Apply(Procedure& p, int recipe)
{
    const std::shared_ptr<bool> alive = alive_;
    const bool ok = host_.ApplyInspectRecipe(recipe);
    if (!*alive)
        return false;
    if (!ok)
        p.state = 0;
    return ok;
}

void InspectionProcedures::WriteResults(std::vector<InspectStatement> statements)
{
    if (!host_.DatabaseChecked())
        return;
    InspectWrite write;
    write.accessId = host_.AccessIdText();
    if (!accessIdValid(write.accessId)) {
        host_.MessageBox(QString::fromUtf8(kAccessIdMessage), QString(), kInspectBoxOk);
        return;
    }
    write.statements = std::move(statements);
    host_.WriteResults(write);
}

void InspectionProcedures::TickDegas()
{
    Procedure& p = (*this)[P::Degas];
    switch (p.state) {
    case 10:
        host_.DegasStartStop();
        host_.SetRunWait(1);
        p.state = 20;
        break;
    case 20:
        if (host_.RunWait() == 2) {
            host_.SetRunWait(0);
            p.state = 0;
        }
        break;
    default: return;
    }
    Arm(P::Degas, kTickMs);
}

// LEAKTEST and LOCAL: filament on, the button, the start two seconds
// later, the end of the run; `last` is what follows the end. Every tick
// but the one that ends re-arms, at 2000 ms before the start, else 100 ms.
void InspectionProcedures::TickFilamentRun(InspectProcedure which, const std::function<void(Procedure&)>& last)
{
    Procedure& p = (*this)[which];
    switch (p.state) {
    case 10: FilamentOn(); p.state = 20; break;
    case 20:
        if (host_.MesButtonEnabled())
            p.state = 30;
        break;
    case 30: Start(p, false); p.state = 40; break;
    case 40:
        if (WaitForEnd(p, 0, false))
            p.state = 50;
        break;
    default:
        if (p.state < 50)
            return;
        const int before = p.state;
        last(p);
        if (p.state == before)
            return;
        break;
    }
    if (p.state != 0)
        Arm(which, p.state == 30 ? 2000 : kTickMs);
}

void InspectionProcedures::TickLeakTest()
{
    TickFilamentRun(P::LeakTest, [](Procedure& p) {
        if (p.state == 50)
            p.state = 0;
    });
}

void InspectionProcedures::TickLocal()
{
    TickFilamentRun(P::Local, [this](Procedure& p) {
        if (p.state == 50) {
            p.state = 60;
            WriteResults(localStatements(m_localResults));
        } else if (p.state == 60) {
            p.state = 0;
        }
    });
}

void InspectionProcedures::TickLinearity()
{
    Procedure& p = (*this)[P::Linearity];
    int delay = kTickMs;
    switch (p.state) {
    case 10: FilamentOn(); p.state = 20; delay = 3000; break;
    case 20:
        if (host_.MesButtonEnabled())
            p.state = 30;
        break;
    case 30:
        if (!Apply(p, p.settings.recipe[0]))
            return;
        p.state = 40;
        break;
    case 40: Start(p, false); p.state = 50; break;
    case 50:
        if (WaitForEnd(p, 0, false))
            p.state = 60;
        break;
    case 60:
        FilamentOff();
        p.state = 0;
        delay = 2000;
        break;
    default: return;
    }
    Arm(P::Linearity, delay);
}

void InspectionProcedures::TickInspect()
{
    Procedure& p = (*this)[P::Inspect];
    const size_t k = size_t(std::clamp(p.step - 1, 0, 4));
    int delay = kTickMs;
    switch (p.state) {
    case 10:
        ++p.step;
        if (p.step >= 6) {
            p.state = 0;
            return;
        }
        p.state = 11;
        break;
    case 11: p.state = p.settings.enable[k] == 0 ? 10 : 20; break;
    case 20: FilamentOn(); p.state = 30; delay = 3000; break;
    case 30:
        if (host_.MesButtonEnabled())
            p.state = 40;
        break;
    case 40:
        if (!Apply(p, p.settings.recipe[k]))
            return;
        p.state = 60;
        break;
    case 60: Start(p, true); p.state = 70; break;
    case 70:
        if (WaitForEnd(p, p.settings.analogMeasTime, true))
            p.state = 80;
        break;
    case 80:
        host_.OpenPrompt(p.settings.waitTime[k]);
        p.state = 90;
        break;
    case 90: Countdown(p, 10, inspectTimerOf(P::Inspect)); return;
    default: return;
    }
    Arm(P::Inspect, delay);
}

void InspectionProcedures::TickTpCalib()
{
    Procedure& p = (*this)[P::TpCalib];
    int delay = kTickMs;
    switch (p.state) {
    case 10: FilamentOff(); p.state = 20; delay = 2000; break;
    case 20:
        // The coefficient back to 1.00 before the first measurement.
        host_.SendCommand(QByteArrayLiteral("CO1005"), QStringLiteral("CO"));
        p.state = 30;
        delay = 3000;
        break;
    case 30: FilamentOn(); p.state = 40; delay = 3000; break;
    case 40:
        if (host_.MesButtonEnabled())
            p.state = 50;
        break;
    case 50:
        if (!Apply(p, p.settings.recipe[0]))
            return;
        p.state = 60;
        break;
    case 60: Start(p, false); p.state = 70; break;
    case 70:
        if (WaitForEnd(p, 0, false))
            p.state = 80;
        break;
    case 80: FilamentOff(); p.state = 90; delay = 2000; break;
    case 90: {
        p.state = 100;
        const std::optional<QByteArray> command = tpCoefficientCommand(host_.HeadFamily(), m_measuredTotalPressure);
        const std::shared_ptr<bool> alive = alive_;
        if (command)
            host_.SendCommand(*command, QStringLiteral("CO"));
        else
            host_.MessageBox(QString::fromUtf8(kCoefficientRefusedMessage), QString(),
                             kInspectBoxOk | kInspectBoxExclamation);
        if (!*alive)
            return;
        WriteResults(tpCalibFirstStatements(host_.HeadFamily(), m_measuredTotalPressure, command));
        if (!*alive)
            return;
        break;
    }
    case 100: FilamentOn(); p.state = 110; break;
    case 110:
        host_.OpenPrompt(p.settings.waitTime[0]);
        p.state = 120;
        break;
    case 120: Countdown(p, 130, inspectTimerOf(P::TpCalib)); return;
    case 130:
        if (!Apply(p, p.settings.recipe[1]))
            return;
        p.state = 140;
        break;
    case 140: Start(p, false); p.state = 150; break;
    case 150:
        if (WaitForEnd(p, 0, false)) {
            p.state = 160;
            const std::shared_ptr<bool> alive = alive_;
            WriteResults(tpCalibSecondStatements(m_measuredTotalPressure));
            if (!*alive)
                return;
        }
        break;
    case 160: p.state = 0; return;
    default: return;
    }
    Arm(P::TpCalib, delay);
}

void InspectionProcedures::TickSens()
{
    Procedure& p = (*this)[P::Sens];
    const int family = host_.HeadFamily();
    const int last = sensStepCount(family);
    const size_t k = size_t(std::clamp(p.step - 1, 0, kInspectMaxSteps - 1));
    int delay = kTickMs;
    switch (p.state) {
    case 10:
        ++p.step;
        if (p.step > last) {
            p.state = 0;
            return;
        }
        p.state = 20;
        break;
    case 20: FilamentOff(); p.state = 30; break;
    case 30: {
        if (p.settings.enable[k] != 1) {
            p.state = 10;
            break;
        }
        const int row = sensKindRow(family);
        if (row >= 0) {
            const SensSelection& s = kSensSelections[row][k];
            host_.SetFilamentChoice(s.filament);
            host_.SetCollector(s.collector);
            if (s.emission >= 0)
                host_.SetEmissionIndex(s.emission);
        }
        p.state = 40;
        break;
    }
    case 40:
        host_.SendSensorSettings();
        host_.SendTotalPressureSettings(1);
        host_.UpdateAllViews();
        FilamentOn();
        p.state = 50;
        delay = 3000;
        break;
    case 50:
        if (host_.MesButtonEnabled())
            p.state = 60;
        break;
    case 60:
        if (!Apply(p, p.settings.recipe[k]))
            return;
        p.state = 70;
        break;
    case 70: Start(p, false); p.state = 80; break;
    case 80:
        if (WaitForEnd(p, 0, false))
            p.state = 90;
        break;
    case 90: {
        p.state = 100;
        const std::shared_ptr<bool> alive = alive_;
        const double voltage = semVoltageValue(host_.SemHv(), host_.SemLowVolt(), host_.SemHighVolt());
        WriteResults(sensStatements(family, p.step, m_sensResult, voltage));
        if (!*alive)
            return;
        host_.OpenPrompt(p.settings.waitTime[k]);
        break;
    }
    case 100: Countdown(p, 10, inspectTimerOf(P::Sens)); return;
    default: return;
    }
    Arm(P::Sens, delay);
}

// ---------------------------------------------------------------- captures

void InspectionProcedures::CaptureTrendRecord(double reportedTotalPressure,
                                              const std::function<std::optional<double>(int mass)>& channel)
{
    const int tp = state(P::TpCalib);
    if (tp == 70 || tp == 150)
        m_measuredTotalPressure = reportedTotalPressure;
    if (state(P::Sens) == 80)
        if (const std::optional<double> v = channel(28))
            m_sensResult = *v;
    if (state(P::Local) == 40) {
        const int masses[5] = {4, 18, 28, 32, 44};
        for (size_t i = 0; i < 5; ++i)
            if (const std::optional<double> v = channel(masses[i]))
                m_localResults[i] = *v;
    }
}

// ---------------------------------------------------------------- progress

InspectionProgress InspectionProcedures::Progress() const
{
    InspectionProgress out;
    const auto fill = [&](InspectionProgress::Procedure slot, InspectProcedure p, int texts) {
        const Procedure& src = (*this)[p];
        InspectionProgress::Entry& e = out.procedure[size_t(slot)];
        e.state = src.state;
        // Procedures of one step are on step 1.
        e.step = std::max(src.step, 1);
        for (int i = 0; i < texts && i < 5; ++i)
            e.texts[size_t(i)] = fromCp932(src.settings.text[size_t(i)]);
    };
    fill(InspectionProgress::LeakTest, P::LeakTest, 1);
    fill(InspectionProgress::TpCalib, P::TpCalib, 2);
    fill(InspectionProgress::Sens, P::Sens, 5);
    fill(InspectionProgress::Linearity, P::Linearity, 1);
    fill(InspectionProgress::Inspect, P::Inspect, 5);
    fill(InspectionProgress::Base, P::Base, 2);
    fill(InspectionProgress::Local, P::Local, 1);
    fill(InspectionProgress::Mass, P::Mass, 1);
    fill(InspectionProgress::Resolution, P::Reso, 1);
    return out;
}

} // namespace ztx
