// `InspectHost`: what the inspection procedures of one sensor window reach of
// the window, its document and the program. The sensor window implements
// it; the procedures, their handlers and their step machines see nothing
// else, so they run headless against a recording host in tests.
#pragma once

#include "inspection/inspect_settings.h"
#include "inspection/inspect_statements.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace ztx {

// The next-step prompt of the window (`CDlgInspectNextMessage`), as the
// step machines count it down.
class InspectPrompt
{
public:
    virtual ~InspectPrompt() = default;
    virtual int stopFlag() const = 0;
    virtual int remaining() const = 0;
    // The count into its edit.
    virtual void setRemaining(int seconds) = 0;
};

class InspectHost
{
public:
    virtual ~InspectHost() = default;

    // ---- the document
    virtual int SensorNo() const = 0;
    // 1 PDW, 2 MDW, 3 KDW, 4 "TDW2-201F", 5 other TDW, 0 other.
    virtual int HeadFamily() const = 0;
    // The type index that names Inspect<n>.INI.
    virtual int SensorType() const = 0;
    virtual bool HasSem() const = 0;
    virtual int SemLowVolt() const = 0;
    virtual int SemHighVolt() const = 0;
    virtual int MeasureMode() const = 0;
    virtual int FilamentOn() const = 0;
    // The selections the SENS steps set; the emission index also goes to
    // the application's copy.
    virtual void SetFilamentChoice(int filament) = 0;
    virtual void SetCollector(int collector) = 0;
    virtual void SetEmissionIndex(int index) = 0;
    virtual int SemHv() const = 0;
    // The power selections of the filament and of the SEM high voltage and
    // the SEM voltage, each with the application's copy where it has one.
    virtual void SetFilamentPowerSelection(int on) = 0;
    virtual void SetSemPowerSelection(int on) = 0;
    virtual void SetSemHv(int volts) = 0;
    // The mode byte of recipe r of the table (0 when r names no recipe).
    virtual int RecipeMode(int r) const = 0;
    // Recipe r on the sensor; false when the document refused it (after
    // its own box).
    virtual bool ApplyInspectRecipe(int r) = 0;
    // The degas run's start time back to none.
    virtual void ClearDegasStartTime() = 0;

    // ---- the window and its run control
    virtual void SwitchFilament(bool on, bool enableMes) = 0;
    virtual bool MesButtonEnabled() const = 0;
    virtual void OnMesStartStop() = 0;
    virtual void DegasStartStop() = 0;
    // The measurement handshake: a step sets 1, the end of the run 2.
    virtual int RunWait() const = 0;
    virtual void SetRunWait(int value) = 0;
    virtual void SetTimer(int id, int ms) = 0;
    virtual void KillTimer(int id) = 0;
    // Seconds since 1970 (the injected clock).
    virtual qint64 NowSeconds() const = 0;

    // ---- the sensor
    // 1 when acknowledged; a failure is reported by the command layer.
    virtual int SendCommand(const QByteArray& text, const QString& label) = 0;
    virtual int SendCommandMulti(const QByteArray& text, QByteArray& reply, int capacity) = 0;
    virtual void SendSensorSettings() = 0;
    virtual void SendTotalPressureSettings(int what) = 0;
    virtual void UpdateAllViews() = 0;
    // A pumped wait (events are served meanwhile); false when the window
    // went during it.
    virtual bool Wait(int ms) = 0;

    // ---- boxes, bars and the settings lock
    virtual int MessageBox(const QString& text, const QString& caption, unsigned type) = 0;
    virtual bool DatabaseChecked() const = 0;
    virtual QString AccessIdText() const = 0;
    virtual bool SettingsLocked() const = 0;
    // 2647 and 2648 enabled (2648 only while 2647 is checked) or both off.
    virtual void EnableInspectionBar(bool enable) = 0;

    // ---- the windows the window layer owns
    // The settings dialog of `kind` on `values`; IDOK or IDCANCEL.
    virtual int RunSettingsDialog(InspectDialogKind kind, InspectDialogValues& values) = 0;
    // The modeless window of command 32974 (resolution check) or 32966 (RF
    // unit) made, put into its program-wide slot and shown, owned by the
    // window; its Close ends the procedure. False when none was made.
    virtual bool OpenInspectWindow(int command) = 0;
    // A new prompt in the sensor's slot, shown with the count.
    virtual InspectPrompt* OpenPrompt(int waitSeconds) = 0;
    virtual InspectPrompt* Prompt() = 0;
    virtual void ClosePrompt() = 0;
    // One write of the results database (nothing when the list is empty).
    virtual void WriteResults(const InspectWrite& write) = 0;

    // ---- the background measurement (BASE)
    // The DAC table's value of the current recipe's first (last false) or
    // last Analog mass.
    virtual int AnalogDac(bool last) const = 0;
    // The sensor's highest mass number in use (50, 100, 200 or 300).
    virtual int HighestMass() const = 0;
    // Point i (0..8191) of the current analog sweep.
    virtual float SweepPoint(int i) const = 0;
    // The result box in the sensor's slot: made modeless and shown, asked
    // whether OK or Cancel answered it, destroyed.
    virtual void OpenResultBox(const QString& text, const QString& title) = 0;
    virtual bool ResultBoxAnswered() const = 0;
    virtual void DestroyResultBox() = 0;

    // ---- the sensor unit maintenance window, as the offset adjustments
    // of GC1+GC2 and GC1 drive it
    // Opens the window (it sends "CM0" itself) in inspection mode: no
    // pressure confirmation. False when it could not be opened.
    virtual bool OpenMaintenanceWindow() = 0;
    // The FC (sem false) or SEM adjustment's state: 0 running, any other
    // value done; a window the operator closed counts as done.
    virtual int MaintenanceOffsetState(bool sem) const = 0;
    // The state to 0 and the adjustment started.
    virtual void StartMaintenanceOffset(bool sem) = 0;
    // True when the window was closed by its own Cancel (which has sent
    // "CM2", cleared the flag and enabled FIL).
    virtual bool MaintenanceClosedByOperator() const = 0;
    // The maintenance-open flag 0 and FIL enabled.
    virtual void EndMaintenance() = 0;
    // The window ended without a command, the member none.
    virtual void DestroyMaintenanceWindow() = 0;

    // ---- files
    // The program folder's file `name`.
    virtual QString ProgramFile(const QString& name) const = 0;
    // The sensor's data folder, ending with its separator.
    virtual QString DataFolder() const = 0;

    // ---- the parameter readout
    // The readout's result window (no owner): the open one refilled, else a
    // new one; shown with `lines`.
    virtual void ShowReadoutResult(const std::vector<QByteArray>& lines) = 0;
};

} // namespace ztx
