#include "frames/gui/child_frame.h"

#include "connection/sensor_connection.h"
#include "frames/command_ids.h"
#include "frames/gui/dlg_select_mes_mode.h"
#include "frames/gui/frame_update_ticker.h"
#include "datafiles/gui/save_file_dialog.h"
#include "calibration/gui/dlg_cali_end.h"
#include "calibration/gui/dlg_sem_adj_cond.h"
#include "calibration/auto_mass_calibration_run.h"
#include "calibration/gui/document_calibration_commands.h"
#include "calibration/gui/dlg_integral_result.h"
#include "calibration/gui/dlg_sem_adj_init.h"
#include "calibration/he_conditions.h"
#include "settings/connection_rules.h"
#include "calibration/he_initial_value.h"
#include "frames/gui/main_frame.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"
#include "settings/he_proof_settings.h"
#include "platform/codepage.h"
#include "print/gui/print_job.h"
#include "view/gui/dlg_line_and_comment.h"
#include "interfaces/edpms_client.h"
#include "interfaces/gui/dlg_edpms_set.h"
#include "interfaces/gui/plant_links.h"
#include "measure/csv_document.h"
#include "frames/gui/message_windows.h"
#include "measure/pendrix_doc.h"
#include "measure/run_control.h"
#include "measure/run_timers.h"
#include "platform/app_profile.h"
#include "platform/gui/beep.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/message_service.h"
#include "recipes/recipe_record.h"
#include "sensorlink/sensor_link.h"
#include "settings/app_state.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QCloseEvent>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace ztx {

namespace {

QString barName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

} // namespace

// ---------------------------------------------------------------- child message

class CDlgChildMsg : public FixedTextBox
{
public:
    explicit CDlgChildMsg(QWidget* parent) : FixedTextBox(144, 134, 50, 120, 30, parent)
    {
        setWindowTitle(QStringLiteral("TarnovaRGA"));
    }
};

// ---------------------------------------------------------------- frame

CChildFrame::CChildFrame(CPendrixZTXDoc& doc, CMainFrame& mainFrame, Links links)
    : doc_(doc), mainFrame_(mainFrame), links_(std::move(links)), sensorNo_(doc.SensorNo())
{
    setObjectName(QStringLiteral("SensorWindow%1").arg(sensorNo_));
    // The connection closes the window; Qt must not delete it on its own.
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (links_.recipes)
        documentCommands_ = std::make_unique<DocumentRecipeCommands>(*links_.recipes, doc_);
    calibrationCommands_ = std::make_unique<DocumentCalibrationCommands>(doc_, this);
    // The protection dialog runs as the window's other dialogs do.
    calibrationCommands_->runProtectionDialog = [this](QDialog& d) { return runModal ? runModal(d) : d.exec(); };
    // The control panel's result reaches the window's hourly ON-time checks.
    calibrationCommands_->runControl = [this] { return runControl_.get(); };
    documentChain_.add(documentCommands_.get());
    documentChain_.add(calibrationCommands_.get());

    // A main window is a top-level window unless told otherwise.
    inner_ = new QMainWindow(this, Qt::Widget);
    inner_->setWindowFlags(Qt::Widget);
    inner_->setObjectName(QStringLiteral("SensorWindowBars"));
    // The bars dock in this order, each on a row of its own at the top:
    // Display, Recipe, Sensor Control, Tools, Mode.
    displayBar_ = addToolBar(IDR_DISPLAYBAR, QStringLiteral("Display setting"), displayBarButtons());
    inner_->addToolBarBreak(Qt::TopToolBarArea);
    recipeBar_ = addToolBar(IDR_RECIPEBAR, QStringLiteral("Recipe setting"), recipeBarButtons());
    inner_->addToolBarBreak(Qt::TopToolBarArea);
    controlBar_ = new QToolBar(QStringLiteral("Sensor Control"), inner_);
    controlBar_->setObjectName(QStringLiteral("SensorControlBar"));
    controlBar_->setAllowedAreas(Qt::TopToolBarArea);
    bar_ = new SensorControlBar(controlBar_);
    controlBar_->addWidget(bar_);
    inner_->addToolBar(Qt::TopToolBarArea, controlBar_);
    inner_->addToolBarBreak(Qt::TopToolBarArea);
    toolsBar_ = addToolBar(IDR_TOOLSBAR, QStringLiteral("Tools"), toolsBarButtons());
    inner_->addToolBarBreak(Qt::TopToolBarArea);
    modeBar_ = addToolBar(IDR_MODEBAR, QStringLiteral("Mode"), modeBarButtons());
    if (app().InspectionFlag)
        addInspectionBars();
    // Check groups: the six recipe kinds, log and linear, Local and Remote.
    makeCheckGroup({ID_RECIPE_SCAN, ID_RECIPE_TREND, ID_RECIPE_ANALOG, ID_RECIPE_CALIB, ID_RECIPE_DEGAS,
                    ID_RECIPE_HE_LEAK});
    makeCheckGroup({ID_Y_LOG, ID_Y_LINEAR});
    makeCheckGroup({ID_LOCAL_MODE, ID_REMOTE_MODE});
    loadBarState();
    view_ = new CPendrixZTXView(doc_, mainFrame_.graphPens(), inner_);
    installPrintRoutes(*view_, this);
    inner_->setCentralWidget(view_);
    setWidget(inner_);

    RunControl::Ports ports;
    ports.frame = this;
    ports.view = view_;
    ports.link = this;
    ports.files = &runFiles_;
    runControl_ = std::make_unique<RunControl>(doc_, ports);
    view_->setRunControl(runControl_.get());
    timers_.setHandler([this](int id) {
        if (!detached_)
            runControl_->OnTimer(id);
    });

    connect(bar_->filButton(), &QPushButton::clicked, this, [this] { OnFilButton(); });
    connect(bar_->mesButton(), &QPushButton::clicked, this, [this] { OnMesButton(); });
    registerCommands();
    FrameUpdateTicker::instance().add(this, [this] { OnUpdateFilMesButtons(); });
    if (app().InspectionFlag)
        setUpInspection();
    registerMassCalibration();
    OnUpdateFilMesButtons();

    // A data file's window is no sensor's window: it stays out of both.
    if (!doc_.fromFile && sensorNo_ >= 1 && sensorNo_ <= 32) {
        app().SensorFrame[size_t(sensorNo_)] = this;
        mainFrame_.setSensorWindow(sensorNo_, this);
    }
    UpdateMinimumSize();
    resize(640, 420);
}

QSize CChildFrame::OnGetMinMaxInfo()
{
    return app().GraphOnly ? QSize(100, 100) : QSize(350, 320);
}

void CChildFrame::UpdateMinimumSize()
{
    setMinimumSize(OnGetMinMaxInfo());
}

void CChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || detached_)
        return;
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const bool restored = (before & (Qt::WindowMinimized | Qt::WindowMaximized))
                          && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    if (restored && app().GraphOnly) {
        mainFrame_.LayoutOnlyGraph();
        view_->UpdateAllViews();
    }
}

CChildFrame::~CChildFrame()
{
    detach();
}

AppState& CChildFrame::app()
{
    return doc_.app();
}

void CChildFrame::detach()
{
    if (detached_)
        return;
    detached_ = true;
    // A redraw that still arrives for the closing window draws nothing.
    view_->OnDestroy();
    // The view outlives the run control by a little while it is torn down.
    view_->setRunControl(nullptr);
    DestroyWindow();
    timers_.KillAll();
    FrameUpdateTicker::instance().remove(this);
    tearDownInspection();
    if (sensorNo_ >= 1 && sensorNo_ <= 32) {
        if (mainFrame_.sensorWindow(sensorNo_) == this)
            mainFrame_.setSensorWindow(sensorNo_, nullptr);
        if (app().SensorFrame[size_t(sensorNo_)] == this)
            app().SensorFrame[size_t(sensorNo_)] = nullptr;
    }
    delete childMessage_;
    delete stopNotice_;
    reports_.DestroyAll();
    errWarn_.DestroyAll();
}

void CChildFrame::DestroyWindow()
{
    reports_.DestroyAll();
    saveBarState();
    // The state and maintenance windows stay (they are not the frame's to
    // close here), but no callback of theirs may reach a frame that is gone.
    if (unitMaint_)
        unitMaint_->owner = nullptr;
    // Sensor 1's window takes the version-2 board to its idle outputs.
    if (AnalogBoards* boards = doc_.neighbours().boards)
        boards->Version2Event(AnalogOutEvent::WindowDestroyed, &doc_);
    CloseAnaPipeProtectMessage();
}

QAction* CChildFrame::addBarAction(QToolBar* bar, int id, const QString& text, bool checkable)
{
    // The window's own buttons go to its own commands first, as a frame's
    // bars did, whichever window is active.
    auto* a = new QAction(text, this);
    a->setData(id);
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [this, id] {
        if (!barCommandState(id).enabled)
            return;
        for (CommandTarget* t : barTargets()) {
            if (t->onCommand(id))
                break;
        }
        OnUpdateFilMesButtons();
    });
    bar->addAction(a);
    if (QWidget* w = bar->widgetForAction(a))
        w->setObjectName(QStringLiteral("id_%1").arg(id));
    barActions_.emplace_back(id, a);
    return a;
}

QToolBar* CChildFrame::addToolBar(int id, const QString& title, const std::vector<BarButton>& buttons)
{
    auto* bar = new QToolBar(title, inner_);
    bar->setObjectName(barName(id));
    bar->setIconSize(QSize(kBarButtonWidth, kBarButtonHeight));
    for (const BarButton& b : buttons) {
        if (!b.id) {
            bar->addSeparator();
            continue;
        }
        QAction* a = addBarAction(bar, b.id, QString::fromLatin1(b.tip), false);
        a->setIcon(barButtonIcon(b));
        a->setToolTip(QString::fromLatin1(b.tip));
        a->setStatusTip(QString::fromLatin1(b.prompt));
    }
    inner_->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

void CChildFrame::addInspectionBars()
{
    // The inspection tool bar on a row of its own, the inspection bar to
    // its right on the same row.
    inner_->addToolBarBreak(Qt::TopToolBarArea);
    inspectionToolBar_ = addToolBar(IDR_INSPECTION_TOOLBAR, QStringLiteral("Inspection"), inspectionBarButtons());
    inspectionBar_ = new QToolBar(QStringLiteral("Inspection bar"), inner_);
    inspectionBar_->setObjectName(barName(IDD_INSPECTION_BAR));
    auto* box = new QWidget(inspectionBar_);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 0, 4, 0);
    auto* database = new QCheckBox(QStringLiteral("Database"), box);
    database->setObjectName(barName(IDC_INSPECTION_DATABASE));
    // Results go to the inspection database unless the operator says otherwise.
    database->setChecked(true);
    auto* label = new QLabel(QStringLiteral("Access ID"), box);
    auto* accessId = new QLineEdit(box);
    accessId->setObjectName(barName(IDC_INSPECTION_ACCESS_ID));
    accessId->setFixedWidth(dluX(60));
    row->addWidget(database);
    row->addWidget(label);
    row->addWidget(accessId);
    // The bar's spare width stays to the right of the edit.
    row->addStretch(1);
    inspectionBar_->addWidget(box);
    inner_->addToolBar(Qt::TopToolBarArea, inspectionBar_);
}

void CChildFrame::makeCheckGroup(std::initializer_list<int> ids)
{
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const int id : ids) {
        if (QAction* a = barAction(id)) {
            a->setCheckable(true);
            group->addAction(a);
        }
    }
}

CommandTarget* CChildFrame::viewCommands()
{
    return view_ ? &viewCommands_ : nullptr;
}

bool CChildFrame::ViewCommands::onCommand(int id)
{
    CPendrixZTXView* view = frame_.view_;
    if (!view)
        return false;
    view->DrawHeldRecord();
    return view->commands().onCommand(id);
}

bool CChildFrame::ViewCommands::onUpdate(int id, CCmdUI& ui)
{
    return frame_.view_ && frame_.view_->commands().onUpdate(id, ui);
}

bool CChildFrame::ViewCommands::hasCommand(int id) const
{
    return frame_.view_ && frame_.view_->commands().hasCommand(id);
}

bool CChildFrame::RunCommand(int id)
{
    for (CommandTarget* t : barTargets())
        if (t->onCommand(id))
            return true;
    return false;
}

std::vector<CommandTarget*> CChildFrame::barTargets()
{
    // The window's own chain: view, document, frame.
    std::vector<CommandTarget*> targets;
    for (CommandTarget* t : {viewCommands(), documentCommands(), frameCommands()})
        if (t)
            targets.push_back(t);
    return targets;
}

CommandState CChildFrame::barCommandState(int id)
{
    CommandState state;
    const std::vector<CommandTarget*> targets = barTargets();
    for (CommandTarget* t : targets)
        state.enabled = state.enabled || t->hasCommand(id);
    for (CommandTarget* t : targets) {
        CCmdUI ui(id);
        if (!t->onUpdate(id, ui))
            continue;
        if (ui.enabled())
            state.enabled = *ui.enabled();
        state.check = ui.check();
        break;
    }
    return state;
}

QAction* CChildFrame::barAction(int id) const
{
    for (const auto& [i, a] : barActions_)
        if (i == id)
            return a;
    return nullptr;
}

bool CChildFrame::RemoteAllowed()
{
    const AppState& a = app();
    if (a.SettingsLocked || doc_.fromFile || doc_.ExternalRun || doc_.SwitchingInProgress)
        return false;
    const int mode = doc_.measureMode;
    if (a.EdpmsFlag)
        return doc_.AnalogInputKind == 0 && a.AutoMesFlag;
    if (a.PlcFlag || a.AutoStartFlag) {
        const int last = a.LastConnectedSensor;
        const CPendrixZTXDoc* lastDoc = last >= 1 && last <= 32 ? a.SensorDocument[size_t(last)] : nullptr;
        const bool calibAddress =
            lastDoc && lastDoc->neighbours().plc && lastDoc->neighbours().plc->CalibStartAddress(last) != 0;
        return mode == MeasureTrend || (mode == MeasureScan && a.ScanModePLCEnableFlag)
               || (mode == MeasureCalibration && calibAddress);
    }
    return doc_.AnalogInputKind == 0 && (mode == MeasureScan || mode == MeasureTrend || mode == MeasureHeLeak)
           && a.AutoMesFlag;
}

void CChildFrame::OnMeasurementMode()
{
    CDlgSelectMesMode dialog(this);
    dialog.m_mode = doc_.RemoteMode ? 1 : 0;
    // Remote is offered where the Remote command would be enabled.
    dialog.m_allowed = RemoteAllowed() ? 2 : 1;
    const int result = runModal ? runModal(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    dialog.takeValues();
    const auto apply = [&](CChildFrame& frame) {
        if (dialog.m_mode == 1)
            frame.runControl_->OnRemoteMode();
        else
            frame.runControl_->OnLocalMode();
    };
    apply(*this);
    if (!dialog.m_others)
        return;
    AppState& a = app();
    for (int n = 1; n <= 32; ++n) {
        if (n == sensorNo_ || !a.SensorConnected[size_t(n)])
            continue;
        if (CChildFrame* other = a.SensorFrame[size_t(n)])
            apply(*other);
    }
}

void CChildFrame::registerCommands()
{
    registerBarCommands();
    registerKindCommands();
    commands_.on(ID_DISPLAY_SETTING, [this] { view_->OnDisplaySetting(); });
    commands_.onUpdate(ID_DISPLAY_SETTING, [this](CCmdUI& ui) {
        ui.Enable(CPendrixZTXView::DisplaySettingEnabled(doc_.measureMode, app().SettingsLocked != 0));
    });
    commands_.on(ID_SENSOR_UNIT_MAINT, [this] { OnSensorUnitMaint(); });
    commands_.onUpdate(ID_SENSOR_UNIT_MAINT, [this](CCmdUI& ui) { ui.Enable(SensorUnitMaintEnabled()); });
    commands_.on(ID_INPUT_COMMENT, [this] { OnInputComment(); });
    commands_.on(ID_HE_CALIB_INITIAL, [this] { OnHeCalibInitial(); });
    commands_.onUpdate(ID_HE_CALIB_INITIAL, [this](CCmdUI& ui) { ui.Enable(HeCalibInitialEnabled()); });
    commands_.on(ID_HE_CALIB_CONDITIONS, [this] { OnHeCalibConditions(); });
    // Saving is the document's; the dialog is this window's.
    commands_.on(ID_FILE_SAVE, [this] { doc_.OnFileSave(); });
    commands_.onUpdate(ID_FILE_SAVE,
                       [this](CCmdUI& ui) { ui.Enable(!app().SettingsLocked && saveEnabled(doc_)); });
    commands_.on(ID_FILE_SAVE_AS, [this] { doc_.OnFileSaveAs(); });
    commands_.onUpdate(ID_FILE_SAVE_AS,
                       [this](CCmdUI& ui) { ui.Enable(!app().SettingsLocked && saveAsEnabled(doc_)); });
    commands_.on(ID_EDPMS_SETTING, [this] {
        OnEdpmsSetting(doc_, dynamic_cast<CEdpmsTcp*>(doc_.neighbours().edpms), this);
    });
    commands_.onUpdate(ID_EDPMS_SETTING, [this](CCmdUI& ui) { ui.Enable(EdpmsSettingEnabled(doc_)); });
    if (links_.plant) {
        commands_.on(ID_ANALOG_OUT_WINDOW, [this] { links_.plant->OnAnalogOutSettingInWindow(doc_); });
        commands_.on(ID_ANALOG_OUT2_WINDOW, [this] { links_.plant->OnAnalogOut2SettingInWindow(doc_); });
    }
    commands_.on(ID_LOCAL_MODE, [this] { runControl_->OnLocalMode(); });
    commands_.onUpdate(ID_LOCAL_MODE, [this](CCmdUI& ui) {
        ui.Enable(!app().SettingsLocked && !doc_.fromFile && !doc_.ExternalRun && app().AutoMesFlag);
    });
    commands_.on(ID_REMOTE_MODE, [this] { runControl_->OnRemoteMode(); });
    commands_.onUpdate(ID_REMOTE_MODE, [this](CCmdUI& ui) { ui.Enable(RemoteAllowed()); });
    commands_.on(ID_MEASUREMENT_MODE, [this] { OnMeasurementMode(); });
    commands_.onUpdate(ID_MEASUREMENT_MODE,
                       [this](CCmdUI& ui) { ui.Enable(!app().SettingsLocked && !doc_.fromFile && app().AutoMesFlag); });
    commands_.on(ID_FILAMENT_ON_OFF, [this] { OnFilButton(); });
    commands_.onUpdate(ID_FILAMENT_ON_OFF, [this](CCmdUI& ui) {
        ui.Enable(!app().SettingsLocked && !doc_.fromFile && !doc_.Measuring && doc_.measureMode != MeasureDegas
                  && !doc_.RemoteMode && !m_unitMaintOpen);
        ui.SetCheck(doc_.FilamentOn ? 1 : 0);
    });
    commands_.on(ID_MES_START_STOP, [this] { runControl_->OnMesStartStop(); });
    commands_.onUpdate(ID_MES_START_STOP, [this](CCmdUI& ui) {
        // After an abort only a stop gets through (the run control's rule).
        ui.Enable(!app().SettingsLocked && !doc_.fromFile && doc_.FilamentOn && doc_.measureMode != MeasureDegas
                  && !doc_.RemoteMode && !m_unitMaintOpen
                  && (doc_.Measuring || (!doc_.SensorError && !doc_.Aborted)));
        ui.SetCheck(doc_.Measuring ? 1 : 0);
    });
    commands_.on(ID_ERR_WARN_DISPLAY, [this] { errWarn_.OnErrWarnDisplay(doc_); });
    commands_.onUpdate(ID_ERR_WARN_DISPLAY, [this](CCmdUI& ui) { ui.Enable(errWarn_.Enabled(doc_)); });
}

void CChildFrame::CloseErrWarnDisplay()
{
    errWarn_.CloseErrWarnDisplay();
}

void CChildFrame::OnFilButton()
{
    if (!detached_)
        runControl_->OnFilButton();
    OnUpdateFilMesButtons();
}

void CChildFrame::OnMesButton()
{
    if (!detached_)
        runControl_->OnMesButton();
    OnUpdateFilMesButtons();
}

void CChildFrame::OnUpdateFilMesButtons()
{
    const bool locked = app().SettingsLocked != 0;
    bar_->filButton()->setEnabled(!locked && m_filEnable && !doc_.fromFile);
    bar_->mesButton()->setEnabled(!locked && m_mesEnable && !doc_.fromFile);
    // The window's Close is grey under the lock.
    for (const auto& [id, a] : barActions_) {
        const CommandState state = barCommandState(id);
        // Only a change costs Qt's change events and the bar's repaint.
        if (a->isEnabled() != state.enabled)
            a->setEnabled(state.enabled);
        if (state.check && a->isCheckable() && a->isChecked() != (*state.check != 0))
            a->setChecked(*state.check != 0);
    }
    const bool closable = !locked;
    if (bool(windowFlags() & Qt::WindowCloseButtonHint) != closable)
        setWindowFlag(Qt::WindowCloseButtonHint, closable);
}

// ---- lamps

void CChildFrame::SetFilamentLamp(int s)
{
    bar_->setLamp(IDC_LAMP_FILAMENT, s);
}
void CChildFrame::SetRfLamp(int s)
{
    bar_->setLamp(IDC_LAMP_RF, s);
}
void CChildFrame::SetSemLamp(int s)
{
    bar_->setLamp(IDC_LAMP_SEM, s);
}
void CChildFrame::SetMeasureLamp(int s)
{
    bar_->setLamp(IDC_LAMP_MEASURE, s);
}
void CChildFrame::SetPPErrorLamp(int s)
{
    bar_->setLamp(IDC_LAMP_PP_ERROR, s);
}
void CChildFrame::SetPPWarningLamp(int s)
{
    bar_->setLamp(IDC_LAMP_PP_WARNING, s);
}
void CChildFrame::SetTpInterlockLamp(int s)
{
    bar_->setLamp(IDC_LAMP_TP_INTERLOCK, s);
}
void CChildFrame::SetTpSetpointLamp(int s)
{
    bar_->setLamp(IDC_LAMP_TP_SETPOINT, s);
}
void CChildFrame::SetExtInterlockLamp(int s)
{
    bar_->setLamp(IDC_LAMP_EXT_INTERLOCK, s);
}

// ---- buttons

void CChildFrame::EnableFilButton(bool enable)
{
    // In automatic Remote operation FIL stays off.
    if (enable && app().AutoMesFlag && doc_.RemoteMode)
        return;
    m_filEnable = enable ? 1 : 0;
    OnUpdateFilMesButtons();
}

void CChildFrame::EnableMesButton(bool enable)
{
    m_mesEnable = enable ? 1 : 0;
    OnUpdateFilMesButtons();
}

void CChildFrame::CheckFilButton(bool pressed)
{
    bar_->filButton()->setChecked(pressed);
}

void CChildFrame::CheckMesButton(bool pressed)
{
    bar_->mesButton()->setChecked(pressed);
}

void CChildFrame::ApplyLocalRemoteMode(int remote, int tpArg)
{
    AppState& a = app();
    if (!a.AutoMesFlag)
        return;
    const int n = sensorNo_;
    if (QAction* r = barAction(ID_REMOTE_MODE))
        r->setChecked(remote == 1);
    if (QAction* l = barAction(ID_LOCAL_MODE))
        l->setChecked(remote != 1);
    if (remote == 1) {
        m_filEnable = 0;
        m_mesEnable = 0;
    } else {
        if (doc_.FilamentOn && !doc_.Aborted)
            m_mesEnable = 1;
        m_filEnable = doc_.measureMode == MeasureDegas ? 0 : 1;
        PlcLink* plc = doc_.neighbours().plc;
        doc_.ClearDeviceAlarms(2);
        if (!doc_.FilamentPower)
            SetFilamentLamp(LampOff);
        if (!doc_.RfPower)
            SetRfLamp(LampOff);
        if (!doc_.SemPower)
            SetSemLamp(LampOff);
        if (plc)
            plc->ClearSensorWords(n, 2);
        if (doc_.measureMode == MeasureScan)
            doc_.ResetScanAlarmOutputs(0, 2);
        else
            doc_.ResetTrendAlarmOutputs(0, 2);
    }
    doc_.SendTotalPressureSettings(tpArg);
    if (!doc_.Measuring)
        view_->UpdateAllViews();
    OnUpdateFilMesButtons();
}

void CChildFrame::StartStopMeasurement(bool start)
{
    if (!detached_)
        runControl_->StartStopMeasurement(start);
}

void CChildFrame::SwitchFilament(bool on, bool enableMes)
{
    if (!detached_)
        runControl_->SwitchFilament(on, enableMes);
}

// ---- the windows the frame owns

void CChildFrame::ShowSemAdjStateWindow()
{
    if (!semAdjStat_)
        semAdjStat_ = makeSemAdjStat(doc_, this);
    semAdjStat_->show();
    semAdjStat_->UpdateState();
}

void CChildFrame::CloseSemAdjStateWindow()
{
    if (semAdjStat_ && semAdjStat_->isVisible()) {
        delete semAdjStat_;
        mainFrame_.repaint();
    }
}

void CChildFrame::StartSemAdjStateTimer()
{
    SetTimer(13, kSemAdjStateMs);
}

void CChildFrame::StopSemAdjStateTimer()
{
    KillTimer(13);
}

void CChildFrame::ShowAnaPipeProtectMessage(const std::vector<int>& rows, bool stop)
{
    // A new request replaces the message shown.
    if (anaPipe_ && anaPipe_->isVisible())
        delete anaPipe_;
    anaPipe_ = new CDlgAnaPipeProtectMsg(this);
    anaPipe_->setRows(rows, stop, doc_.protection, &app().gasNames, sensorNo_);
    anaPipe_->show();
    anaPipe_->centreOver(&mainFrame_);
}

void CChildFrame::CloseAnaPipeProtectMessage()
{
    if (anaPipe_ && anaPipe_->isVisible()) {
        delete anaPipe_;
        mainFrame_.repaint();
    }
}

bool CChildFrame::SensorUnitMaintEnabled()
{
    m_sensorNo = doc_.SensorNo();
    const CChildFrame* registered = m_sensorNo >= 1 && m_sensorNo <= 32 ? app().SensorFrame[size_t(m_sensorNo)] : nullptr;
    const bool open = registered ? registered->m_unitMaintOpen != 0 : m_unitMaintOpen != 0;
    // The settings lock is not consulted here.
    return !doc_.fromFile && !doc_.LinkFault && !doc_.RfPower && !doc_.Measuring && !doc_.FilamentPower && !open;
}

void CChildFrame::OnSensorUnitMaint()
{
    m_sensorNo = doc_.SensorNo();
    CChildFrame* registered = m_sensorNo >= 1 && m_sensorNo <= 32 ? app().SensorFrame[size_t(m_sensorNo)] : nullptr;
    if (!registered)
        registered = this;
    registered->m_unitMaintOpen = 0;
    auto* window = new CDlgSensUnitMaint(doc_, this);
    unitMaint_ = window;
    window->owner = this;
    window->runBox = runModal;
    if (maintenanceWindowMade)
        maintenanceWindowMade(*window);
    window->show();
    // Its opening sends "CM0", which pumps events while it waits: either
    // frame may have gone meanwhile.
    const QPointer<CChildFrame> guard(this);
    const QPointer<CChildFrame> registeredGuard(registered);
    window->OnInitDialog();
    if (!guard || detached_ || !registeredGuard)
        return;
    registered->m_unitMaintOpen = 1;
    registered->EnableFilButton(false);
}

void CChildFrame::MaintenanceWindowClosed()
{
    if (detached_)
        return;
    const int n = doc_.SensorNo();
    CChildFrame* registered = n >= 1 && n <= 32 ? app().SensorFrame[size_t(n)] : nullptr;
    if (!registered)
        registered = this;
    registered->m_unitMaintOpen = 0;
    registered->EnableFilButton(true);
}

bool CChildFrame::HeCalibInitialEnabled()
{
    return !app().SettingsLocked && !doc_.fromFile && !doc_.Measuring;
}

void CChildFrame::OnHeCalibInitial()
{
    CDlgSemAdjInit dialog(this);
    const QByteArray& set = doc_.HeSetDate;
    dialog.m_year = set.mid(0, 4).toInt();
    dialog.m_month = set.mid(5, 2).toInt();
    dialog.m_day = set.mid(8, 2).toInt();
    const HeCurrentOffer offer = heCurrentOffer(doc_.HeInitialCurrent);
    dialog.m_mantissa = offer.mantissa;
    dialog.m_exponent = offer.exponent;
    dialog.m_sensorNo = sensorNo_;
    dialog.showValues();
    const int result = runHeDialog ? runHeDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    const QByteArray date = formatText("%4d/%02d/%02d", dialog.m_year, dialog.m_month, dialog.m_day);
    if (date != doc_.HeSetDate) {
        doc_.HeSetDate = date;
        if (sensorNo_ >= 1 && sensorNo_ <= 32)
            app().sensorState[size_t(sensorNo_)].HeTargetDate = heDateText(CTime::GetCurrentTime());
        doc_.HeElapsedDays = doc_.GetElapsedDays();
        if (doc_.HeElapsedDays == 0)
            ztx::MessageBox(QStringLiteral("The number of elapsed days is not correct. Set the number of elapsed days at 1."),
                            MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Fault of the number of elapsed days"));
        else if (doc_.HeElapsedDays < 0)
            ztx::MessageBox(QStringLiteral("The date on which the initial set current was set is later than the "
                                           "current date. \nSet the number of elapsed days at 1."),
                            MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Fault of date"));
        if (doc_.HeElapsedDays <= 0)
            doc_.HeElapsedDays = 1;
    }
    doc_.HeInitialCurrent = heCurrentOf(dialog.m_mantissa, dialog.m_exponent);
    doc_.HeTargetCurrent = heTargetCurrent(doc_.HeInitialCurrent, doc_.HeElapsedDays);
    const QString file = heProofFile.isEmpty() ? programFile(QStringLiteral("HeProof.INI")) : heProofFile;
    // A file that cannot be written keeps its old text; the values stay
    // in the document for the run.
    if (!writeHeInitialValue(file, sensorNo_, doc_.HeInitialCurrent, doc_.HeSetDate))
        ztx::MessageBox(QStringLiteral("%1 could not be written.").arg(file), MB_OK | MB_ICONEXCLAMATION);
    view_->UpdateAllViews();
}

void CChildFrame::ShowIntegralResult(int first, int last, const std::vector<double>& values)
{
    ztx::ShowIntegralResult(doc_, this, first, last, values, runIntegralResultDialog);
}

void CChildFrame::OnHeCalibConditions()
{
    const bool trend = doc_.measureMode == MeasureTrend;
    CDlgSemAdjCond dialog(this);
    dialog.m_autoCalib = doc_.SemAdjFlag ? 1 : 0;
    dialog.m_initialCurrentText = heCurrentText(doc_.HeInitialCurrent);
    dialog.m_targetCurrentText = heCurrentText(doc_.HeTargetCurrent);
    dialog.m_setDateText = QString::fromLatin1(doc_.HeSetDate);
    for (size_t k = 0; k < 6; ++k)
        dialog.m_hours[k] = doc_.SemAdjTime[k];
    dialog.m_measuring = doc_.Measuring && trend ? 1 : 0;
    dialog.m_calibrating = trend && doc_.SemAdjFlag && doc_.HeCalibState == 1 ? 1 : 0;
    dialog.m_calibrateNow = 0;
    dialog.m_sensorNo = sensorNo_;
    // A pass needs currents on the trend axis, a switched-on channel of
    // m/z 4 (which becomes the He channel) and the SEM high voltage.
    const HeStartCheck check =
        checkHeCalibrationStart(doc_.Recipe, {doc_.Recipe.trendUnitY, doc_.pressureUnit, doc_.SemPower != 0});
    if (check.ok)
        doc_.HeChannelIndex = check.heChannel;
    dialog.m_calibratePermitted = check.ok ? 1 : 0;
    dialog.OnInitDialog();
    const int result = runHeConditionsDialog ? runHeConditionsDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;

    const int g = dialog.m_autoCalib;
    const CTime now = CTime::GetCurrentTime();
    if (dialog.m_measuring && g != doc_.SemAdjFlag && g != 0) {
        // Switched on during a Trend measurement: today's target and a
        // schedule that may start with this hour.
        const QByteArray today = heDateText(now);
        QByteArray* current = sensorNo_ >= 1 && sensorNo_ <= 32 ? &app().sensorState[size_t(sensorNo_)].HeTargetDate
                                                                 : nullptr;
        if (current && today != *current) {
            *current = today;
            doc_.HeCalibState = 0;
            int days = doc_.GetElapsedDays();
            if (days == 0)
                ztx::MessageBox(QStringLiteral("The number of elapsed days is not correct. Set the number of elapsed "
                                               "days at 1."),
                                MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Measurement"));
            else if (days < 0)
                ztx::MessageBox(QStringLiteral("The date on which the initial set current was set is later than the "
                                               "current date. \nSet the number of elapsed days at 1."),
                                MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Measurement"));
            if (days <= 0)
                days = 1;
            doc_.HeElapsedDays = days;
            doc_.HeTargetCurrent = heTargetCurrent(doc_.HeInitialCurrent, days);
        }
        doc_.ResetHePassForStart(now);
    }
    if (trend && doc_.SemAdjFlag && doc_.HeCalibState == 1 && g == 0) {
        // Switched off while a pass runs.
        if (ztx::MessageBox(QStringLiteral("He sensitivity calibration is being calibrated. \nDo you want not to "
                                           "calibrate He sensitivity?"),
                            MB_YESNO | MB_ICONEXCLAMATION, QStringLiteral("Confirmation of setting"))
            == IDYES) {
            doc_.SemAdjFlag = 0;
            addHeCalibResult(doc_, 1, now);
            doc_.HeCalibState = 2;
            StopSemAdjStateTimer();
            CloseSemAdjStateWindow();
        }
    } else {
        doc_.SemAdjFlag = g;
    }
    if (trend && doc_.SemAdjFlag && doc_.HeCalibState != 1) {
        // A changed start hour starts the day's schedule afresh.
        bool changed = false;
        for (size_t k = 0; k < 6; ++k) {
            if (dialog.m_hours[k] != doc_.SemAdjTime[k]) {
                doc_.SemAdjTime[k] = dialog.m_hours[k];
                changed = true;
            }
        }
        if (changed && doc_.HeCalibState != 0)
            doc_.HeCalibState = 0;
    } else {
        for (size_t k = 0; k < 6; ++k)
            doc_.SemAdjTime[k] = dialog.m_hours[k];
    }
    const QString file = heProofFile.isEmpty() ? programFile(QStringLiteral("HeProof.INI")) : heProofFile;
    if (!writeHeConditions(file, sensorNo_, doc_.SemAdjFlag, doc_.SemAdjTime))
        ztx::MessageBox(QStringLiteral("%1 could not be written.").arg(file), MB_OK | MB_ICONEXCLAMATION);
    if (dialog.m_calibrateNow)
        doc_.HeCalibNow = 1;
    view_->UpdateAllViews();
}

void CChildFrame::OnInputComment()
{
    CDlgCmntInput dialog(this);
    dialog.m_commentText = fromCp932(doc_.comment);
    dialog.showValues();
    const int result = runCommentDialog ? runCommentDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    doc_.InputComment(dialog.m_commentText);
}

// ---- messages and boxes

FixedTextBox* CChildFrame::childMessageBox() const
{
    return childMessage_;
}

void CChildFrame::ShowChildMessage(const QString& text)
{
    if (childMessage_ && childMessage_->isVisible())
        delete childMessage_;
    childMessage_ = new CDlgChildMsg(this);
    childMessage_->show();
    childMessage_->SetMessage(text);
    childMessage_->repaint();
}

void CChildFrame::CloseChildMessage()
{
    if (childMessage_ && childMessage_->isVisible())
        delete childMessage_;
}

int CChildFrame::MessageBox(const QString& text, const QString& caption, int kind)
{
    // The window may be gone when the box returns: the count is left alone then.
    QPointer<CChildFrame> self(this);
    ++boxesOpen_;
    const int answer = ztx::MessageBox(text, unsigned(kind), caption);
    if (self)
        --self->boxesOpen_;
    return answer;
}

std::optional<QString> CChildFrame::AskSavePath(const QString& caption, const QString& defaultName,
                                                const QString& defaultSuffix, const QStringList& filters)
{
    if (askSavePath)
        return askSavePath(caption, defaultName);
    return askSaveFilePath(caption, defaultName, defaultSuffix, filters);
}

void CChildFrame::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

void CChildFrame::ShowRecipe(int slot)
{
    if (documentCommands_)
        documentCommands_->ShowRecipeSlot(slot);
}

void CChildFrame::SetTimer(int id, int ms)
{
    if (!detached_)
        timers_.SetTimer(id, unsigned(std::max(ms, 0)));
}

void CChildFrame::HoldTrend(int ms)
{
    if (!detached_)
        runControl_->HoldTrend(ms);
}

void CChildFrame::KillTimer(int id)
{
    timers_.KillTimer(id);
}

void CChildFrame::StartWindowTimers()
{
    if (!detached_ && runControl_)
        runControl_->StartWindowTimers();
}

void CChildFrame::ShowStopNotice(const QString& text, const QString& caption)
{
    if (!detached_)
        runControl_->ShowStopNotice(text, caption);
}

void CChildFrame::OpenStopNotice(const QString& text, const QString& caption)
{
    delete stopNotice_;
    stopNotice_ = new CDlgMessage(this);
    stopNotice_->m_message = text;
    stopNotice_->m_caption = caption;
    stopNotice_->m_acknowledged = 0;
    stopNotice_->Create();
}

bool CChildFrame::StopNoticeAcknowledged()
{
    return !stopNotice_ || stopNotice_->m_acknowledged != 0;
}

void CChildFrame::DestroyStopNotice()
{
    delete stopNotice_;
}

void CChildFrame::OpenSensorErrorReport(int sensorNo, int errorBits)
{
    reports_.OpenSensorErrorReport(sensorNo, errorBits);
}

bool CChildFrame::SensorErrorReportAcknowledged()
{
    return reports_.SensorErrorReportAcknowledged();
}

void CChildFrame::DestroySensorErrorReport()
{
    reports_.DestroySensorErrorReport();
}

void CChildFrame::ShowInterlockStatus(int sensorNo, int errorBits)
{
    reports_.ShowInterlockStatus(sensorNo, errorBits);
}

void CChildFrame::CloseSensorErrorWindow()
{
    reports_.CloseSensorErrorWindow();
}

void CChildFrame::SetOnTimeAlarm(int which, bool raised)
{
    // Filament TotalUsageTime Error (12) or SEM TotalUsageTime Error (13).
    if (AlarmLog* log = doc_.neighbours().log)
        log->WriteSensorAlarm(sensorNo_, 12 + which, raised ? 1 : 0, 0);
}

// ---- link

bool CChildFrame::StartMeasurement(int sensor)
{
    return links_.connections && links_.connections->StartMeasurement(sensor) != 0;
}

void CChildFrame::StopMeasurement(int sensor)
{
    if (links_.connections)
        links_.connections->StopMeasurement(sensor);
}

bool CChildFrame::IsBusy(int sensor)
{
    const SensorLinkState* state = links_.link ? links_.link->state(sensor) : nullptr;
    return state && (state->requestPending.load() || state->statusCheckInProgress.load());
}

void CChildFrame::SetStatusCheckInProgress(int sensor, bool running)
{
    if (SensorLinkState* state = links_.link ? links_.link->state(sensor) : nullptr)
        state->statusCheckInProgress.store(running ? 1 : 0);
}

bool CChildFrame::IsExchangeRunningHere(int sensor)
{
    SensorLock* lock = links_.link ? links_.link->locks().sensor(sensor) : nullptr;
    return lock && lock->isHeldByThisThread();
}

bool CChildFrame::IsGaugePending(int sensor)
{
    const SensorLinkState* state = links_.link ? links_.link->state(sensor) : nullptr;
    return state && state->gaugeRequestPending.load();
}

void CChildFrame::AppendCommError(int sensor, const QByteArray& text)
{
    if (links_.link)
        links_.link->commLog().appendCommError(sensor, text);
}

// ---- bars

void CChildFrame::loadBarState()
{
    const QByteArray stored = AppProfile::instance().GetProfileString("BarState", "ToolBarState2");
    // A state of another layout or a damaged text leaves the default layout.
    if (!stored.isEmpty() && !inner_->restoreState(QByteArray::fromBase64(stored))) {
        for (QToolBar* b : {displayBar_, recipeBar_, controlBar_, toolsBar_})
            b->show();
    }
    // The Sensor Control bar belongs at the top whatever the state said.
    if (inner_->toolBarArea(controlBar_) != Qt::TopToolBarArea)
        inner_->addToolBar(Qt::TopToolBarArea, controlBar_);
    applyModeBarRule();
}

void CChildFrame::saveBarState()
{
    const QByteArray state = inner_->saveState().toBase64();
    AppProfile::instance().WriteProfileString("BarState", "ToolBarState2", QByteArrayView(state));
}

void CChildFrame::applyModeBarRule()
{
    // The Mode bar only with automatic measurement over the standard link.
    modeBar_->setVisible(app().AutoMesFlag && app().CommunicationType == 0);
}

void CChildFrame::SetRecipeModeButtons()
{
    SetRecipeModeButtons(doc_.measureMode);
}

void CChildFrame::SetRecipeModeButtons(int kind)
{
    if (kind < 1 || kind > 6)
        return;
    if (QAction* a = barAction(kRecipeKindButtons[size_t(kind)]))
        a->setChecked(true);
}

void CChildFrame::SetYScaleButtons(int log)
{
    if (QAction* a = barAction(log == 0 ? ID_Y_LINEAR : ID_Y_LOG))
        a->setChecked(true);
}

void CChildFrame::ResetPowerLamps()
{
    m_filEnable = 0;
    SetFilamentLamp(LampInactive);
    SetRfLamp(LampInactive);
    SetSemLamp(LampInactive);
}

void CChildFrame::ToggleBar(QToolBar* bar)
{
    // A hidden bar is docked again first, then shown; a shown one hidden.
    if (bar->isHidden()) {
        if (bar->isFloating() || inner_->toolBarArea(bar) == Qt::NoToolBarArea)
            inner_->addToolBar(Qt::TopToolBarArea, bar);
        bar->show();
    } else {
        bar->hide();
    }
    view_->UpdateAllViews();
}

void CChildFrame::registerBarCommands()
{
    const std::array<std::pair<int, QToolBar*>, 5> toggles = {{{ID_TOGGLE_DISPLAY_BAR, displayBar_},
                                                               {ID_TOGGLE_CONTROL_BAR, controlBar_},
                                                               {ID_TOGGLE_RECIPE_BAR, recipeBar_},
                                                               {ID_TOGGLE_TOOLS_BAR, toolsBar_},
                                                               {ID_TOGGLE_MODE_BAR, modeBar_}}};
    for (const auto& [id, bar] : toggles) {
        commands_.on(id, [this, b = bar] { ToggleBar(b); });
        commands_.onUpdate(id, [this, id = id, b = bar](CCmdUI& ui) {
            if (app().SettingsLocked || (id == ID_TOGGLE_MODE_BAR && !app().AutoMesFlag)) {
                ui.Enable(false);
                return;
            }
            ui.Enable(true);
            ui.SetCheck(b->isHidden() ? 0 : 1);
        });
    }
}

void CChildFrame::HideAllBars()
{
    // The five bars of the window; the inspection bars stay as they are.
    for (QToolBar* b : {displayBar_, recipeBar_, controlBar_, toolsBar_, modeBar_})
        b->hide();
}

void CChildFrame::ShowAllBars()
{
    for (QToolBar* b : {displayBar_, recipeBar_, controlBar_, toolsBar_})
        b->show();
    applyModeBarRule();
}

void CChildFrame::RedrawNow()
{
    view_->repaint();
}

void CChildFrame::RedrawInFullSoon()
{
    const int drawn = view_->layoutCount();
    QMetaObject::invokeMethod(
        this,
        [this, drawn] {
            if (view_->layoutCount() == drawn)
                view_->UpdateAllViews();
        },
        Qt::QueuedConnection);
}

void CChildFrame::ClearSelectedTrendChannel()
{
    // None, as the view starts.
    view_->m_listAllSel = -1;
    view_->m_listSelSel = -1;
}

void CChildFrame::UpdateViewSysColors()
{
    view_->UpdateSysColors();
}

// ---- closing

bool CChildFrame::closeRefused()
{
    const AppState& a = app();
    if (!a.PlcFlag && !a.CCLinkFlg)
        return false;
    if (a.RvltMode && a.PlcFlag && doc_.RemoteMode)
        return true;
    if (doc_.measureMode == MeasureCalibration && doc_.RemoteMode && doc_.PlcCalibStatus > 1) {
        ztx::MessageBox(QStringLiteral("Chenge [Local] mode."), MB_OK, QStringLiteral("Infomation"));
        return true;
    }
    return false;
}

void CChildFrame::ShowCalibrationEnd(bool success)
{
    Beep(0, 0);
    // Without a parent, and nothing of the window is touched after it: the
    // window may be closed while the dialog is open.
    CDlgCaliEnd dialog;
    dialog.m_success = success ? 1 : 0;
    dialog.OnInitDialog();
    dialog.exec();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (detached_) {
        event->accept();
        return;
    }
    event->ignore();
    if (closeRefused())
        return;
    // The connection closes the document (which stops the sensor) and then
    // this window.
    if (links_.close)
        links_.close(sensorNo_);
}

} // namespace ztx
