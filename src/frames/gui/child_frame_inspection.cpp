// The inspection procedures of a sensor window in inspection mode: the
// window as their `InspectHost`, the commands of the inspection tool bar,
// the ticks of timers 101..116, the inspection bar's enabling, the captures
// of the trend processing and the procedures' progress for the run save.
#include "frames/gui/child_frame.h"

#include "calibration/gui/dlg_sens_unit_maint.h"
#include "frames/gui/message_windows.h"
#include "inspection/gui/dlg_inspect_mach.h"
#include "inspection/gui/dlg_inspect_next_message.h"
#include "inspection/gui/dlg_inspect_para_result.h"
#include "inspection/gui/dlg_inspect_settings.h"
#include "inspection/gui/dlg_resolution.h"
#include "inspection/gui/inspect_result_database.h"
#include "inspection/inspection_procedures.h"
#include "measure/pendrix_doc.h"
#include "measure/run_control.h"
#include "platform/gui/dialog_controls.h"
#include "platform/program_folder.h"
#include "settings/app_state.h"

#include <QCheckBox>

#include <QDateTime>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <array>

namespace ztx {

namespace {

// The BASE result box of sensor 1..32, one for the program.
QPointer<CDlgMessage>& baseResultSlot(int sensor)
{
    static std::array<QPointer<CDlgMessage>, 33> boxes;
    return boxes[size_t(sensor >= 1 && sensor <= 32 ? sensor : 0)];
}

} // namespace

class CChildFrame::InspectionHost : public InspectHost
{
public:
    explicit InspectionHost(CChildFrame& frame) : f_(frame) {}

    CPendrixZTXDoc& doc() const { return f_.doc_; }
    AppState& app() const { return f_.doc_.app(); }
    int n() const { return f_.doc_.sensorNo; }
    bool validSensor() const { return n() >= 1 && n() <= 32; }

    int SensorNo() const override { return n(); }
    int HeadFamily() const override { return doc().HeadFamily; }
    int SensorType() const override { return doc().SensorType; }
    bool HasSem() const override { return doc().SensorTypeCopy.hasSem != 0; }
    int SemLowVolt() const override { return doc().SensorTypeCopy.semLowVolt; }
    int SemHighVolt() const override { return doc().SensorTypeCopy.semHighVolt; }
    int MeasureMode() const override { return doc().measureMode; }
    int FilamentOn() const override { return doc().FilamentOn; }
    void SetFilamentChoice(int filament) override { doc().filament = filament; }
    void SetCollector(int collector) override { doc().collector = collector; }
    void SetEmissionIndex(int index) override
    {
        doc().emission = index;
        if (validSensor())
            app().sensorState[size_t(n())].emissionIndex = index;
    }
    int SemHv() const override { return doc().semHv; }
    void SetFilamentPowerSelection(int on) override
    {
        doc().FilamentPower = on;
        if (validSensor())
            app().sensorState[size_t(n())].filamentPower = on;
    }
    void SetSemPowerSelection(int on) override
    {
        doc().SemPower = on;
        if (validSensor())
            app().sensorState[size_t(n())].semHvPower = on;
    }
    void SetSemHv(int volts) override { doc().semHv = volts; }
    int RecipeMode(int r) const override
    {
        const RecipeRecord* rec = r >= 0 && r <= 999 ? app().recipes.slot(r) : nullptr;
        return rec ? rec->mode : 0;
    }
    bool ApplyInspectRecipe(int r) override
    {
        const RecipeRecord* rec = r >= 0 && r <= 999 ? app().recipes.slot(r) : nullptr;
        if (!rec || rec->mode < 1 || rec->mode > 6 || !validSensor()) {
            f_.MessageBox(QStringLiteral("Recipe cannot be set."), QString(), int(kInspectBoxExclamation));
            return false;
        }
        doc().recipeNo = r;
        app().LastRecipeOfKind(n())[size_t(rec->mode)] = r;
        app().LastRecipeOfKind(n())[0] = r;
        return doc().SetRecipe() == 1;
    }
    void ClearDegasStartTime() override
    {
        if (!doc().DegasRunning && !doc().Measuring)
            doc().runStartTime = 0;
    }

    void SwitchFilament(bool on, bool enableMes) override { f_.SwitchFilament(on, enableMes); }
    bool MesButtonEnabled() const override { return f_.m_mesEnable != 0; }
    void OnMesStartStop() override { f_.runControl_->OnMesStartStop(); }
    void DegasStartStop() override { f_.runControl_->DegasStartStop(); }
    int RunWait() const override { return f_.runControl_->m_inspectRunWait; }
    void SetRunWait(int value) override { f_.runControl_->m_inspectRunWait = value; }
    void SetTimer(int id, int ms) override { f_.SetTimer(id, ms); }
    void KillTimer(int id) override { f_.KillTimer(id); }
    qint64 NowSeconds() const override { return CTime::GetCurrentTime().GetTime(); }

    int SendCommand(const QByteArray& text, const QString& label) override
    {
        SensorCommands* c = doc().neighbours().commands;
        return c ? c->SendCommand(text, label) : 0;
    }
    int SendCommandMulti(const QByteArray& text, QByteArray& reply, int capacity) override
    {
        SensorCommands* c = doc().neighbours().commands;
        return c ? c->SendCommandMulti(text, reply, capacity) : 0;
    }
    void SendSensorSettings() override { doc().SendSensorSettings(); }
    void SendTotalPressureSettings(int what) override { doc().SendTotalPressureSettings(what); }
    void UpdateAllViews() override
    {
        if (f_.view_)
            f_.view_->UpdateAllViews();
    }
    bool Wait(int ms) override
    {
        const QPointer<CChildFrame> alive(&f_);
        if (f_.inspectWait) {
            f_.inspectWait(ms);
        } else {
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return alive && !f_.detached_;
    }

    int MessageBox(const QString& text, const QString& caption, unsigned type) override
    {
        return f_.MessageBox(text, caption, int(type));
    }
    bool DatabaseChecked() const override
    {
        auto* box = f_.inspectionBar_ ? f_.inspectionBar_->findChild<QCheckBox*>(controlName(IDC_INSPECTION_DATABASE))
                                      : nullptr;
        return box && box->isChecked();
    }
    QString AccessIdText() const override
    {
        auto* edit = f_.inspectionBar_ ? f_.inspectionBar_->findChild<QLineEdit*>(controlName(IDC_INSPECTION_ACCESS_ID))
                                       : nullptr;
        return edit ? edit->text() : QString();
    }
    bool SettingsLocked() const override { return app().SettingsLocked != 0; }
    void EnableInspectionBar(bool enable) override
    {
        if (!f_.inspectionBar_)
            return;
        auto* box = f_.inspectionBar_->findChild<QCheckBox*>(controlName(IDC_INSPECTION_DATABASE));
        auto* edit = f_.inspectionBar_->findChild<QLineEdit*>(controlName(IDC_INSPECTION_ACCESS_ID));
        if (box)
            box->setEnabled(enable);
        if (edit)
            edit->setEnabled(enable && box && box->isChecked());
    }

    int RunSettingsDialog(InspectDialogKind kind, InspectDialogValues& values) override
    {
        // Owned by the window: a window closed while the dialog is open
        // takes the dialog with it, and nothing of either is touched then.
        const QPointer<CDlgInspectSettings> dialog = new CDlgInspectSettings(kind, app(), f_.links_.recipes, &f_);
        dialog->m_values = values;
        dialog->OnInitDialog();
        const QPointer<CChildFrame> alive(&f_);
        const int result = f_.runInspectDialog ? f_.runInspectDialog(*dialog) : dialog->exec();
        if (!alive || !dialog)
            return 0;
        if (result == kInspectIdOk)
            values = dialog->m_values;
        delete dialog.data();
        return result;
    }
    bool OpenInspectWindow(int command) override
    {
        const InspectProcedure which = inspectProcedureOfCommand(command);
        // The window's Close ends the procedure; a window that goes with the
        // sensor window leaves nothing to end.
        auto ended = [procedures = std::weak_ptr<InspectionProcedures>(f_.inspection_), which] {
            if (const auto p = procedures.lock())
                (*p)[which].state = 0;
        };
        if (which == InspectProcedure::ResolutionCheck) {
            auto* window = new CDlgResolution(doc(), &f_);
            lastResolutionWindow() = window;
            window->m_sensorNo = n();
            window->OnInitDialog();
            window->onClosed = ended;
            window->show();
            return true;
        }
        if (which == InspectProcedure::RfUnit) {
            auto* window = new CDlgInspectMach(doc(), &f_);
            lastInspectMachWindow() = window;
            window->m_sensorNo = n();
            window->OnInitDialog();
            window->onClosed = ended;
            window->show();
            return true;
        }
        return false;
    }
    InspectPrompt* OpenPrompt(int waitSeconds) override
    {
        ClosePrompt();
        auto* prompt = new CDlgInspectNextMessage(&f_);
        prompt->m_stop = 0;
        prompt->m_waitSeconds = waitSeconds;
        prompt->m_remainingSeconds = waitSeconds;
        prompt->setWindowTitle(QStringLiteral("Sensor%1").arg(n()));
        prompt->UpdateData();
        prompt->show();
        if (validSensor())
            inspectPromptSlot(n()) = prompt;
        prompt_ = prompt;
        return prompt;
    }
    InspectPrompt* Prompt() override { return prompt_.data(); }
    void ClosePrompt() override
    {
        if (prompt_) {
            if (validSensor() && inspectPromptSlot(n()) == prompt_)
                inspectPromptSlot(n()) = nullptr;
            delete prompt_.data();
        }
        prompt_ = nullptr;
    }
    void WriteResults(const InspectWrite& write) override
    {
        InspectResultDatabase db(programFile(QString::fromLatin1(kAccessIni)),
                                 programFile(QString::fromUtf8(kDefaultDatabaseName)),
                                 [this](const QString& text) { f_.MessageBox(text, QString(), int(kInspectBoxOk)); });
        db.Write(write);
    }
    QString ProgramFile(const QString& name) const override { return programFile(name); }
    QString DataFolder() const override { return validSensor() ? app().SaveFolder(n()) : QString(); }
    void ShowReadoutResult(const std::vector<QByteArray>& lines) override
    {
        // The open window is refilled: it is never made a second time.
        if (!readout_) {
            readout_ = new CDlgInspectParaResult;
            readout_->onClosed = [frame = QPointer<CChildFrame>(&f_)] {
                if (frame && frame->inspectionHost_)
                    frame->inspectionHost_->readout_ = nullptr;
            };
        }
        readout_->m_lines = lines;
        readout_->OnInitDialog();
        readout_->show();
    }

    int AnalogDac(bool last) const override
    {
        const int mass = last ? doc().Recipe.analogLastMass : doc().Recipe.analogFirstMass;
        return doc().calibration[size_t(std::clamp(mass, 0, int(doc().calibration.size()) - 1))].dac;
    }
    int HighestMass() const override { return doc().SensorTypeCopy.highestMass; }
    float SweepPoint(int i) const override
    {
        const auto& points = doc().displaySweep.point;
        return points[size_t(std::clamp(i, 0, int(points.size()) - 1))];
    }
    void OpenResultBox(const QString& text, const QString& title) override
    {
        DestroyResultBox();
        auto* box = new CDlgMessage(&f_);
        box->m_message = text;
        box->m_caption = title;
        box->m_acknowledged = 0;
        box->Create();
        baseResultSlot(n()) = box;
        resultBox_ = box;
    }
    bool ResultBoxAnswered() const override { return !resultBox_ || resultBox_->m_acknowledged != 0; }
    void DestroyResultBox() override
    {
        if (resultBox_) {
            if (baseResultSlot(n()) == resultBox_)
                baseResultSlot(n()) = nullptr;
            delete resultBox_.data();
        }
        resultBox_ = nullptr;
    }

    bool OpenMaintenanceWindow() override
    {
        // One the operator opened already is taken over as it stands.
        if (!f_.unitMaint_ || f_.unitMaint_->closing()) {
            const QPointer<CChildFrame> alive(&f_);
            f_.OnSensorUnitMaint();
            if (!alive || f_.detached_)
                return false;
        }
        if (!f_.unitMaint_ || f_.unitMaint_->closing())
            return false;
        f_.unitMaint_->m_inspectionMode = 1;
        return true;
    }
    int MaintenanceOffsetState(bool sem) const override
    {
        const CDlgSensUnitMaint* w = f_.unitMaint_.data();
        if (!w || w->closing())
            return kMaintStopped;
        return sem ? w->m_semOffsetState : w->m_fcOffsetState;
    }
    void StartMaintenanceOffset(bool sem) override
    {
        CDlgSensUnitMaint* w = f_.unitMaint_.data();
        if (!w || w->closing())
            return;
        (sem ? w->m_semOffsetState : w->m_fcOffsetState) = kMaintRunning;
        sem ? w->OnBnClickedAdjustSemOffset() : w->OnBnClickedAdjustFcOffset();
    }
    bool MaintenanceClosedByOperator() const override { return !f_.unitMaint_ || f_.unitMaint_->closing(); }
    void EndMaintenance() override { f_.MaintenanceWindowClosed(); }
    void DestroyMaintenanceWindow() override
    {
        if (f_.unitMaint_ && !f_.unitMaint_->closing()) {
            f_.unitMaint_->owner = nullptr;
            f_.unitMaint_->DestroyWindow();
        }
        f_.unitMaint_ = nullptr;
    }

    QPointer<CDlgInspectNextMessage> prompt_;
    QPointer<CDlgMessage> resultBox_;
    QPointer<CDlgInspectParaResult> readout_;

private:
    CChildFrame& f_;
};

void CChildFrame::setUpInspection()
{
    inspectionHost_ = std::make_shared<InspectionHost>(*this);
    inspection_ = std::make_shared<InspectionProcedures>(*inspectionHost_);
    runControl_->setInspectionStep([this](int id) {
        if (!detached_ && inspection_)
            inspection_->OnTimer(id);
    });
    for (const BarButton& b : inspectionBarButtons()) {
        if (b.id == 0 || inspectProcedureOfCommand(b.id) == InspectProcedure::Count)
            continue;
        commands_.on(b.id, [this, id = b.id] {
            if (inspection_)
                inspection_->OnCommand(id);
        });
        commands_.onUpdate(b.id, [this, id = b.id](CCmdUI& ui) {
            ui.Enable(inspection_ && inspection_->CommandEnabled(id) && InspectCommandBuilt(id));
        });
    }
    if (inspectionBar_) {
        if (auto* box = inspectionBar_->findChild<QCheckBox*>(controlName(IDC_INSPECTION_DATABASE)))
            connect(box, &QCheckBox::clicked, this, [this] { OnInspectDbCheck(); });
    }
}

bool CChildFrame::InspectCommandBuilt(int id)
{
    switch (inspectProcedureOfCommand(id)) {
    case InspectProcedure::InitializeAll:
    case InspectProcedure::ResolutionCheck:
    case InspectProcedure::RfUnit:
    case InspectProcedure::Gc1Gc2:
    case InspectProcedure::Gc1:
    case InspectProcedure::Zb:
    case InspectProcedure::Parameter:
    case InspectProcedure::Base:
    case InspectProcedure::Mass:
    case InspectProcedure::Reso:
    case InspectProcedure::Degas:
    case InspectProcedure::LeakTest:
    case InspectProcedure::TpCalib:
    case InspectProcedure::Sens:
    case InspectProcedure::Linearity:
    case InspectProcedure::Inspect:
    case InspectProcedure::Local: return true;
    default: return false;
    }
}

void CChildFrame::OnInspectDbCheck()
{
    if (!inspectionBar_)
        return;
    auto* box = inspectionBar_->findChild<QCheckBox*>(controlName(IDC_INSPECTION_DATABASE));
    auto* edit = inspectionBar_->findChild<QLineEdit*>(controlName(IDC_INSPECTION_ACCESS_ID));
    if (box && edit)
        edit->setEnabled(box->isChecked());
}

void CChildFrame::RefreshInspectionBar()
{
    if (inspection_ && !detached_)
        inspection_->RefreshInspectionBar();
}

InspectionProgress CChildFrame::Inspection() const
{
    return inspection_ ? inspection_->Progress() : InspectionProgress{};
}

void CChildFrame::InspectionTrendRecord(double reportedTotalPressure,
                                        const std::function<std::optional<double>(int mass)>& channel)
{
    if (inspection_ && !detached_)
        inspection_->CaptureTrendRecord(reportedTotalPressure, channel);
}

CDlgInspectNextMessage* CChildFrame::inspectPrompt() const
{
    return inspectionHost_ ? inspectionHost_->prompt_.data() : nullptr;
}

CDlgInspectParaResult* CChildFrame::inspectReadoutResult() const
{
    return inspectionHost_ ? inspectionHost_->readout_.data() : nullptr;
}

void CChildFrame::tearDownInspection()
{
    if (inspectionHost_)
        inspectionHost_->ClosePrompt();
}

} // namespace ztx
