// The document's control panel and total-pressure setting commands.
#include "calibration/control_panel_rules.h"
#include "calibration/gui/dlg_any_mass.h"
#include "calibration/gui/dlg_con_pane.h"
#include "calibration/gui/dlg_total_pressure.h"
#include "calibration/gui/document_calibration_commands.h"
#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "measure/run_control.h"
#include "platform/gui/message_service.h"
#include "platform/number_text.h"
#include "platform/value_text.h"
#include "protocol/sensor_commands.h"
#include "settings/app_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace ztx {

namespace {

// The commands of the sensor window's menu handled here.
constexpr int ID_CONTROL_PANEL = 32772;
constexpr int ID_TP_INTERLOCK = 32844;
constexpr int ID_TP_SETPOINT = 32845;
constexpr int ID_ANY_MASS = 32869;
constexpr int ID_SEM_INTERLOCK = 32872;
constexpr int ID_TP_COEFFICIENT = 32881;

// The panel's way to the sensor: the document's command layer while the
// sensor window lives, nothing once it has gone.
class DocumentPanelLink : public ControlPanelLink
{
public:
    DocumentPanelLink(CPendrixZTXDoc& doc, QWidget* window) : doc_(doc), window_(window), hadWindow_(window) {}

    bool alive() const override { return !hadWindow_ || window_; }
    int SendCommandTries(const QByteArray& text, QByteArray& reply) override
    {
        SensorCommands* c = commands();
        return c ? c->SendCommandTries(text, reply) : 0;
    }
    int SendCommandMulti(const QByteArray& text, QByteArray& reply) override
    {
        SensorCommands* c = commands();
        return c ? c->SendCommandMulti(text, reply, 4000) : 0;
    }
    int SendCommand(const QByteArray& text, const QString& label) override
    {
        SensorCommands* c = commands();
        return c ? c->SendCommand(text, label) : 0;
    }
    void SetCommStatus(bool failed) override
    {
        if (alive())
            doc_.FollowDeviceAlarms(failed ? kCommunicationDeviceAlarms : 0, kCommunicationDeviceAlarms);
    }
    bool HostReportsSensor() const override
    {
        return alive() && doc_.app().HostCOMFlag && doc_.Measuring && doc_.measureMode == MeasureTrend;
    }
    void LogCommError(const QString& text) override
    {
        if (SensorCommands* c = commands())
            c->LogFailure(text);
    }
    void Pause(int ms) override
    {
        if (SensorCommands* c = commands())
            c->Pause(ms);
    }

private:
    SensorCommands* commands() const { return alive() ? doc_.neighbours().commands : nullptr; }

    CPendrixZTXDoc& doc_;
    QPointer<QWidget> window_;
    bool hadWindow_;
};

} // namespace

// The panel and its way to the sensor, kept from one opening to the next.
struct DocumentCalibrationCommands::ControlPanel
{
    ControlPanel(CPendrixZTXDoc& doc, QWidget* window) : link(doc, window), dialog(new CDlgConPane(link, window)) {}
    ~ControlPanel() { delete dialog.data(); }
    ControlPanel(const ControlPanel&) = delete;
    ControlPanel& operator=(const ControlPanel&) = delete;

    DocumentPanelLink link;
    // Gone with the sensor window, its parent.
    QPointer<CDlgConPane> dialog;
    // An opening is running (the panel pumps events while it reads).
    bool opening = false;
};

namespace {

// Fills a pressure dialog from the document's value and runs it; true on
// OK while the sensor window still stands.
bool runPressureDialog(const std::function<int(QDialog&)>& run, PressureSettingDialog& dlg, const CPendrixZTXDoc& doc,
                       float pascals, int active, QWidget* parent)
{
    dlg.m_strPressure = pressureDialogText(pascals, doc.pressureUnit);
    dlg.m_bActive = active;
    dlg.m_nSensor = doc.SensorNo();
    dlg.m_nUnit = doc.pressureUnit;
    dlg.OnInitDialog();
    const QPointer<QWidget> window(parent);
    return (run ? run(dlg) : dlg.exec()) == QDialog::Accepted && (!parent || window);
}

bool measuringNow(const CPendrixZTXDoc& doc)
{
    const int n = doc.SensorNo();
    const bool app = n >= 1 && n <= kSensors && doc.app().sensorState[size_t(n)].measuring;
    return app || doc.Measuring;
}

} // namespace

void DocumentCalibrationCommands::addControlPanelCommands()
{
    on(ID_CONTROL_PANEL, [this] { OnControlPanel(); });
    onUpdate(ID_CONTROL_PANEL, [](CCmdUI& ui) { ui.Enable(true); });
    on(ID_TP_INTERLOCK, [this] { OnTpInterlock(); });
    onUpdate(ID_TP_INTERLOCK, [this](CCmdUI& ui) { ui.Enable(TpInterlockEnabled()); });
    on(ID_TP_SETPOINT, [this] { OnTpSetpoint(); });
    onUpdate(ID_TP_SETPOINT, [this](CCmdUI& ui) { ui.Enable(TpSetpointEnabled()); });
    on(ID_SEM_INTERLOCK, [this] { OnSemInterlock(); });
    onUpdate(ID_SEM_INTERLOCK, [this](CCmdUI& ui) { ui.Enable(SemInterlockEnabled()); });
    on(ID_TP_COEFFICIENT, [this] { OnTpCoefficient(); });
    onUpdate(ID_TP_COEFFICIENT, [this](CCmdUI& ui) { ui.Enable(TpCoefficientEnabled()); });
    // The sensor window's update rule of 32869 stays the frame's.
    on(ID_ANY_MASS, [this] { OnAnyMassNumber(); });
}

void DocumentCalibrationCommands::OnControlPanel()
{
    CPendrixZTXDoc& d = doc_;
    AppState& app = d.app();
    const int n = d.SensorNo();
    const bool known = n >= 1 && n <= kSensors;
    const SensorTypeRecord& type = d.SensorTypeCopy;
    if (controlPanel_ && controlPanel_->opening)
        return; // Ctrl+C again while the panel reads its hour meters
    if (!controlPanel_ || !controlPanel_->dialog)
        controlPanel_ = std::make_shared<ControlPanel>(d, parent_);
    // Held here: closing the window while the panel waits may end this target.
    const std::shared_ptr<ControlPanel> panel = controlPanel_;
    struct Opening
    {
        bool& on;
        explicit Opening(bool& flag) : on(flag) { on = true; }
        ~Opening() { on = false; }
    } opening(panel->opening);
    const DocumentPanelLink& link = panel->link;
    CDlgConPane& dlg = *panel->dialog;
    dlg.Reset();

    dlg.m_bFilamentOn = d.FilamentOn;
    dlg.m_nMode = d.measureMode;
    dlg.m_bMeasuring = measuringNow(d) ? 1 : 0;
    dlg.m_bSemHvOn = d.SemPower;
    dlg.m_nSensor = n;
    dlg.m_bFilButtonFil = d.filamentButtonBits[0];
    dlg.m_bFilButtonRf = d.filamentButtonBits[1];
    dlg.m_bFilButtonSem = d.filamentButtonBits[2];
    dlg.m_bFromFile = d.fromFile ? 1 : 0;

    const SemSlider slider = SemSlider::of(type);
    dlg.m_nPosMin = slider.posMin;
    dlg.m_nVoltMin = slider.voltMin;
    dlg.m_nPosMax = slider.posMax;
    dlg.m_nVoltMax = slider.voltMax;
    dlg.m_nVoltStep = slider.step;
    dlg.m_nSliderPos = slider.clamp(d.semHv);

    // These corrections stay also when the panel is cancelled.
    dlg.m_nCollector = d.collector;
    dlg.m_hasSem = type.hasSem != 0;
    if (!type.hasSem) {
        d.collector = 1;
        dlg.m_nCollector = 1;
        if (known && !d.fromFile)
            app.sensorSettings[size_t(n)].FILButton &= ~4;
        dlg.m_bFilButtonSem = 0;
    }
    if (d.measureMode != MeasureCalibration && type.hasFaradayCup) {
        dlg.m_bFcAllowed = 1;
    } else {
        dlg.m_bFcAllowed = 0;
        d.collector = 0;
        dlg.m_nCollector = 0;
    }
    dlg.m_filamentCount = type.filamentCount;
    if (type.filamentCount != 2 && d.filament == 1)
        d.filament = 0;
    dlg.m_nFilament = d.filament;

    dlg.m_nSensorType = d.SensorType;
    dlg.m_nAmpGain = d.ampRange;
    dlg.m_nEmission = d.emission;
    dlg.m_nFil1AlarmHours = d.Fil1TimeAlarm;
    dlg.m_nFil2AlarmHours = d.Fil2TimeAlarm;
    dlg.m_nSemAlarmHours = d.SemTimeAlarm;
    dlg.m_nHeadFamily = type.familyCode();
    const RecipeStore& recipes = app.recipes;
    dlg.m_highEmissionAllowed = d.recipeNo >= 0 && d.recipeNo < 1000 && recipes[d.recipeNo].emissionCharacter == 'F';

    dlg.OnInitDialog();
    if (!link.alive())
        return;
    const int result = runSettingDialog ? runSettingDialog(dlg) : dlg.exec();
    // The window (and the document with it) may have gone while the panel
    // waited for a reply: nothing more is touched then.
    if (!link.alive() || result != QDialog::Accepted || d.fromFile)
        return;

    d.filamentButtonBits = {dlg.m_bFilButtonFil, dlg.m_bFilButtonRf, dlg.m_bFilButtonSem};
    if (known)
        app.sensorSettings[size_t(n)].FILButton = dlg.m_bFilButtonFil + 2 * dlg.m_bFilButtonRf
                                                  + 4 * dlg.m_bFilButtonSem;
    // A sensor type whose slider cannot be set keeps the SEM setting it had.
    if (slider.usable())
        d.semHv = dlg.m_nSliderPos;
    if (dlg.m_nCollector >= 0)
        d.collector = dlg.m_nCollector;
    if (dlg.m_nFilament >= 0)
        d.filament = dlg.m_nFilament;
    if (dlg.m_nAmpGain >= 0)
        d.ampRange = dlg.m_nAmpGain;
    if (panelStoresEmission(d.HeadFamily) && !measuringNow(d) && dlg.m_nEmission >= 0)
        d.emission = dlg.m_nEmission;
    d.Fil1TimeAlarm = dlg.m_nFil1AlarmHours;
    d.Fil2TimeAlarm = dlg.m_nFil2AlarmHours;
    d.SemTimeAlarm = dlg.m_nSemAlarmHours;

    if (RunControl* rc = runControl ? runControl() : nullptr) {
        if (rc->m_filamentTimeAlarm)
            rc->SaveFilamentOnTime();
        if (rc->m_semTimeAlarm)
            rc->PollLsStatus();
        rc->m_lastFilamentTimeCheck = 0;
        rc->m_lastLsCheck = 0;
    }
    if (!link.alive())
        return;
    d.SendSensorSettings();
    d.SendTotalPressureSettings(1);
    if (!link.alive())
        return;
    if (GraphView* view = d.neighbours().view)
        view->UpdateAllViews();
    if (app.EdpmsFlag && d.measureMode == MeasureTrend)
        if (EdpmsLink* edpms = d.neighbours().edpms)
            edpms->BuildResultHeader(&d);
    // StoreSettingsToApp writes the sensor's profile section as well.
    d.StoreSettingsToApp();
    d.SaveSensorSettingsToProfile();
}

// ---- the total-pressure settings

bool DocumentCalibrationCommands::TpInterlockEnabled() const
{
    const CPendrixZTXDoc& d = doc_;
    if (d.fromFile || d.FilamentOn || !d.SensorTypeCopy.totalPressureAvailable)
        return false;
    return !(d.HeadFamily == 1 && d.RemoteMode && d.app().AutoMesFlag);
}

bool DocumentCalibrationCommands::TpSetpointEnabled() const
{
    const CPendrixZTXDoc& d = doc_;
    return !d.fromFile && !measuringNow(d) && d.SensorTypeCopy.totalPressureAvailable && !d.AutoInterlockControl;
}

bool DocumentCalibrationCommands::SemInterlockEnabled() const
{
    return TpSetpointEnabled() && doc_.SensorTypeCopy.hasSem;
}

bool DocumentCalibrationCommands::TpCoefficientEnabled() const
{
    const CPendrixZTXDoc& d = doc_;
    return !d.fromFile && !measuringNow(d) && d.SensorTypeCopy.totalPressureAvailable;
}

void DocumentCalibrationCommands::OnTpInterlock()
{
    CPendrixZTXDoc& d = doc_;
    CDlgTpSet dlg(0, parent_);
    if (!runPressureDialog(runSettingDialog, dlg, d, d.TpInterlockPressure, d.TpInterlockActive, parent_))
        return;
    // The interlock may change while the sensor measures.
    d.TpInterlockActive = dlg.m_bActive;
    d.TpInterlockPressure = pressureFromDialogText(dlg.m_strPressure, d.pressureUnit);
    d.SendTotalPressureSettings(2);
    d.SaveSensorSettingsToProfile();
}

void DocumentCalibrationCommands::OnTpSetpoint()
{
    CPendrixZTXDoc& d = doc_;
    CDlgTpSet dlg(1, parent_);
    if (!runPressureDialog(runSettingDialog, dlg, d, d.TpSetpointPressure, d.TpSetpointActive, parent_))
        return;
    if (measuringNow(d) || d.AutoInterlockControl) {
        ztx::MessageBox(QStringLiteral("Condition cannot be set."), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL,
                        QStringLiteral("Total pressure setpoint setting"));
        return;
    }
    d.TpSetpointActive = dlg.m_bActive;
    d.TpSetpointPressure = pressureFromDialogText(dlg.m_strPressure, d.pressureUnit);
    d.SendTotalPressureSettings(3);
    d.SaveSensorSettingsToProfile();
}

void DocumentCalibrationCommands::OnSemInterlock()
{
    CPendrixZTXDoc& d = doc_;
    CDlgSEMInterlockSet dlg(parent_);
    if (!runPressureDialog(runSettingDialog, dlg, d, d.semInterlockPressure, d.semInterlock, parent_))
        return;
    if (measuringNow(d) || d.AutoInterlockControl) {
        ztx::MessageBox(QStringLiteral("Condition cannot be set."), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL,
                        QStringLiteral("SEM Interlock"));
        return;
    }
    d.semInterlock = dlg.m_bActive;
    d.semInterlockPressure = pressureFromDialogText(dlg.m_strPressure, d.pressureUnit);
    d.SaveSensorSettingsToProfile();
}

void DocumentCalibrationCommands::OnTpCoefficient()
{
    CPendrixZTXDoc& d = doc_;
    const int n = d.SensorNo();
    if (n < 1 || n > kSensors)
        return;
    SensorSettings& s = d.app().sensorSettings[size_t(n)];
    CDlgTpCoef dlg(parent_);
    dlg.m_strCoefficient = QString::fromLatin1(formatText("%.2f", double(s.TpCoef)));
    dlg.showValues();
    const QPointer<QWidget> window(parent_);
    if ((runSettingDialog ? runSettingDialog(dlg) : dlg.exec()) != QDialog::Accepted || (parent_ && !window))
        return;
    s.TpCoef = float(textToDouble(dlg.m_strCoefficient.toLatin1()));
    // The next total pressures read take it at once.
    d.TpCoefficient = s.TpCoef;
    // StoreSettingsToApp writes the sensor's profile section, "TpCoef%d" with it.
    d.StoreSettingsToApp();
}

// ---- the [ANY] button's mass number

void DocumentCalibrationCommands::OnAnyMassNumber()
{
    CPendrixZTXDoc& d = doc_;
    const int n = d.SensorNo();
    if (n < 1 || n > kSensors)
        return;
    SensorSettings& s = d.app().sensorSettings[size_t(n)];
    CDlgANYMass dlg(parent_);
    dlg.m_nMass = s.ANYMassNo;
    dlg.m_nLower = d.SensorTypeCopy.lowestMass;
    dlg.m_nUpper = d.SensorTypeCopy.maximumMass;
    dlg.OnInitDialog();
    const QPointer<QWidget> window(parent_);
    if ((runSettingDialog ? runSettingDialog(dlg) : dlg.exec()) != QDialog::Accepted || (parent_ && !window))
        return;
    SensorCommands* commands = d.neighbours().commands;
    if (!commands || !commands->SendCommand(command::anyMass(dlg.m_nMass), QStringLiteral("Setting ANY mass number")))
        return;
    // Kept only once the sensor took it.
    s.ANYMassNo = dlg.m_nMass;
    if (MainFrame* frame = d.neighbours().mainFrame)
        frame->SaveSensorSettings(n);
}

} // namespace ztx
