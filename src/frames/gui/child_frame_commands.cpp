// The commands of a sensor window that change how its sensor is measured and
// shown: the recipe kind of the Recipe bar, the Y axis of the Display bar,
// the two evaluations of the Tools bar, the baseline subtractions, and the
// rules that enable them and three sensor settings of the run control.
#include "frames/gui/child_frame.h"

#include "frames/command_ids.h"
#include "interfaces/gui/address_commands.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/message_service.h"
#include "settings/app_state.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>

namespace ztx {

namespace {

bool validSensor(int n)
{
    return n >= 1 && n <= 32;
}

} // namespace

int CChildFrame::checkedSensor()
{
    // A live document that lost its sensor number takes the last connected one.
    if (!doc_.fromFile && !validSensor(doc_.sensorNo))
        doc_.sensorNo = app().LastConnectedSensor;
    return doc_.sensorNo;
}

// ---- the recipe kinds

void CChildFrame::OnRecipeKind(int kind)
{
    if (kind < 1 || kind > 6)
        return;
    const int current = doc_.measureMode;
    // A run started from outside owns the sensor: the button goes back.
    if (current != kind && doc_.ExternalRun) {
        if (QAction* a = barAction(kRecipeKindButtons[size_t(kind)]))
            a->setChecked(false);
        if (current == MeasureScan || current == MeasureTrend || current == MeasureHeLeak)
            SetRecipeModeButtons(current);
        return;
    }
    const int n = checkedSensor();
    if (current == kind)
        return;
    const int recipe = validSensor(n) ? app().LastRecipeOfKind(n)[size_t(kind)] : -1;
    RecipeChangeRules rules;
    rules.quietForPlcCalibration = kind == MeasureScan || kind == MeasureTrend || kind == MeasureCalibration;
    rules.storeAsCurrent = kind == MeasureAnalog || kind == MeasureCalibration || kind == MeasureDegas;
    rules.forgetKind = kind;
    if (!validSensor(n)) {
        MessageBox(QStringLiteral("It is a different kind of Sensor."), QStringLiteral("Recipe change"),
                   int(MB_OK | MB_ICONSTOP | MB_TASKMODAL));
        SetRecipeModeButtons(current);
        return;
    }
    // A refused change leaves the kind the document still has pressed;
    // a window that went while a box was open is left alone.
    const QPointer<CChildFrame> alive(this);
    if (!doc_.ApplySelectedRecipe(recipe, rules) && alive && !detached_)
        SetRecipeModeButtons(current);
}

void CChildFrame::OnRecipeScan()
{
    OnRecipeKind(MeasureScan);
}
void CChildFrame::OnRecipeTrend()
{
    OnRecipeKind(MeasureTrend);
}
void CChildFrame::OnRecipeAnalog()
{
    OnRecipeKind(MeasureAnalog);
}
void CChildFrame::OnRecipeCalib()
{
    OnRecipeKind(MeasureCalibration);
}
void CChildFrame::OnRecipeDegas()
{
    OnRecipeKind(MeasureDegas);
}
void CChildFrame::OnRecipeHeLeak()
{
    OnRecipeKind(MeasureHeLeak);
}

bool CChildFrame::RecipeKindEnabled(int kind)
{
    if (kind < 1 || kind > 6)
        return false;
    AppState& a = app();
    const int n = checkedSensor();
    const int mode = doc_.measureMode;
    // Degas is the one kind the settings lock leaves alone.
    if (a.SettingsLocked && kind != MeasureDegas)
        return false;
    if (doc_.fromFile) {
        if (kind == MeasureCalibration || kind == MeasureDegas)
            return false;
        return mode == kind;
    }
    const int recipe = validSensor(n) ? a.LastRecipeOfKind(n)[size_t(kind)] : -1;
    const RecipeRecord* rec = recipe >= 0 ? a.recipes.slot(recipe) : nullptr;
    const bool choosable = rec && rec->sensorType == doc_.SensorType && rec->mode == kind && !doc_.Measuring;
    const bool running = mode == kind && doc_.Measuring;
    const bool switching = doc_.SwitchingInProgress != 0;
    if (a.EdpmsFlag && kind != MeasureTrend)
        return !doc_.RemoteMode && (choosable || running);
    switch (kind) {
    case MeasureTrend: return choosable || running;
    case MeasureAnalog: return (choosable || running) && !switching;
    default: return (choosable && !switching) || running;
    }
}

// ---- the Y axis

void CChildFrame::OnYScaleLinear()
{
    setLogScale(0);
}

void CChildFrame::OnYScaleLog()
{
    setLogScale(1);
}

void CChildFrame::setLogScale(int log)
{
    if (doc_.logScale[0] == log)
        return;
    doc_.logScale[0] = log;
    view_->RedrawYAxisAndGraph();
}

bool CChildFrame::YScaleEnabled(int id)
{
    const int mode = doc_.measureMode;
    const bool kind = mode == MeasureScan || mode == MeasureTrend || mode == MeasureAnalog || mode == MeasureCalibration
                      || mode == MeasureHeLeak;
    // Linear stays available under the lock; log does not.
    return kind && !(id == ID_Y_LOG && app().SettingsLocked);
}

// ---- background and integral processing

void CChildFrame::OnBackground()
{
    doc_.BackgroundMode = doc_.BackgroundMode ? 0 : 1;
    view_->m_mouseMode = 0;
    const QString caption = QStringLiteral("Background processing");
    if (doc_.BackgroundMode) {
        MessageBox(QStringLiteral("Designate the background position.\n  Designating method 1: Double-click after "
                                  "determining a position.\n  Designating method 2: Single click + press [Enter] "
                                  "key after determining position."),
                   caption, int(MB_OK | MB_ICONINFORMATION));
    } else {
        MessageBox(QStringLiteral("Stop background processing."), caption, int(MB_OK | MB_ICONSTOP));
        doc_.FreeBackupRecords();
    }
}

void CChildFrame::OnIntegrate()
{
    doc_.IntegrateMode = doc_.IntegrateMode ? 0 : 1;
    view_->m_mouseMode = 0;
    const QString caption = QStringLiteral("Integral processing");
    if (doc_.IntegrateMode)
        MessageBox(QStringLiteral("Designate the integration range by drag & drop of the mouse."), caption,
                   int(MB_OK | MB_ICONINFORMATION));
    else
        MessageBox(QStringLiteral("Stop integral processing."), caption, int(MB_OK | MB_ICONSTOP));
}

bool CChildFrame::EvaluationEnabled(int id)
{
    if (app().SettingsLocked || !doc_.fromFile || doc_.measureMode != MeasureTrend)
        return false;
    // Never both at once.
    return id == ID_BACKGROUND ? !doc_.IntegrateMode : !doc_.BackgroundMode;
}

// ---- baseline subtraction

void CChildFrame::OnBaselineSubtraction()
{
    const int mass = app().BackgroundMassNo;
    // Channel 20 carries the baseline mass itself and is not examined.
    int conflict = -1;
    for (int c = 0; c < kRecipeChannels - 1; ++c) {
        if (doc_.Recipe.channelMass[size_t(c)] == mass && doc_.Recipe.channelOn[size_t(c)]) {
            conflict = c;
            break;
        }
    }
    const QString caption = QStringLiteral("Confirmation");
    const int question = int(MB_YESNO | MB_ICONQUESTION);
    // Each box may outlive the window (its sensor closed meanwhile).
    const QPointer<CChildFrame> alive(this);
    const auto yes = [&](const QString& text) {
        return MessageBox(text, caption, question) == IDYES && alive && !detached_;
    };
    if (doc_.RecordCount() > 0 && !yes(QStringLiteral("When this setting is changed, data is lost. \nAre you Sure ?")))
        return;
    if (conflict >= 0) {
        if (!yes(QStringLiteral("Mass number of recipes same as mass number used by Baseline subtraction is "
                                "selected. \nI give priority to Baseline subtraction. Are you Sure ?")))
            return;
        doc_.Recipe.channelOn[size_t(conflict)] = 0;
    }
    doc_.ResetMeasurementData();
    doc_.BaselineActive = doc_.BaselineActive ? 0 : 1;
    const int n = doc_.SensorNo();
    if (validSensor(n))
        app().sensorSettings[size_t(n)].TrendBaselineOn[doc_.SensorTypeCopy.kind == 1 ? 0 : 1] = doc_.BaselineActive;
    // The download copies the recipe afresh; the channel given up for the
    // baseline stays off in the copy it sends, or the mass would be
    // measured twice.
    doc_.SetRecipe(conflict);
}

void CChildFrame::OnUpdateBaselineSubtraction(CCmdUI& ui)
{
    const AppState& a = app();
    if (a.SettingsLocked) {
        ui.Enable(false);
        return;
    }
    ui.Enable(!doc_.fromFile && !doc_.Measuring && doc_.measureMode == MeasureTrend && doc_.Recipe.trendUnitY == 1);
    const int n = doc_.SensorNo();
    if (doc_.fromFile)
        doc_.BaselineActive = doc_.BaselineInEffect;
    else if (validSensor(n))
        doc_.BaselineActive = a.sensorSettings[size_t(n)].TrendBaselineOn[doc_.SensorTypeCopy.kind == 1 ? 0 : 1];
    ui.SetCheck(doc_.BaselineActive ? 1 : 0);
}

void CChildFrame::OnBaselineSubtractionScan()
{
    doc_.ScanBaselineActive = doc_.ScanBaselineActive ? 0 : 1;
    const int n = doc_.SensorNo();
    if (validSensor(n))
        app().sensorSettings[size_t(n)].ScanBaselineOn = doc_.ScanBaselineActive;
}

void CChildFrame::OnUpdateBaselineSubtractionScan(CCmdUI& ui)
{
    const AppState& a = app();
    if (a.SettingsLocked) {
        ui.Enable(false);
        return;
    }
    const int unit = doc_.Recipe.unitY;
    ui.Enable(!doc_.fromFile && !doc_.Measuring && doc_.measureMode == MeasureScan && (unit == 0 || unit == 1));
    const int n = doc_.SensorNo();
    if (doc_.fromFile) {
        doc_.ScanBaselineActive = doc_.ScanBaselineSaved();
    } else {
        if (validSensor(n))
            doc_.ScanBaselineActive = a.sensorSettings[size_t(n)].ScanBaselineOn;
        doc_.ScanBaselineSaved() = doc_.ScanBaselineActive;
    }
    ui.SetCheck(doc_.ScanBaselineActive ? 1 : 0);
}

// ---- the table

void CChildFrame::registerKindCommands()
{
    const std::array<void (CChildFrame::*)(), 7> kinds = {nullptr,
                                                          &CChildFrame::OnRecipeScan,
                                                          &CChildFrame::OnRecipeTrend,
                                                          &CChildFrame::OnRecipeAnalog,
                                                          &CChildFrame::OnRecipeCalib,
                                                          &CChildFrame::OnRecipeDegas,
                                                          &CChildFrame::OnRecipeHeLeak};
    for (int kind = 1; kind <= 6; ++kind) {
        const int id = kRecipeKindButtons[size_t(kind)];
        commands_.on(id, [this, f = kinds[size_t(kind)]] { (this->*f)(); });
        commands_.onUpdate(id, [this, kind](CCmdUI& ui) { ui.Enable(RecipeKindEnabled(kind)); });
    }
    commands_.on(ID_Y_LINEAR, [this] { OnYScaleLinear(); });
    commands_.on(ID_Y_LOG, [this] { OnYScaleLog(); });
    for (const int id : {ID_Y_LINEAR, ID_Y_LOG})
        commands_.onUpdate(id, [this, id](CCmdUI& ui) { ui.Enable(YScaleEnabled(id)); });

    commands_.on(ID_BACKGROUND, [this] { OnBackground(); });
    commands_.on(ID_INTEGRATE, [this] { OnIntegrate(); });
    for (const int id : {ID_BACKGROUND, ID_INTEGRATE}) {
        // The Tools bar's button stays pressed while its mode is on.
        if (QAction* a = barAction(id))
            a->setCheckable(true);
        commands_.onUpdate(id, [this, id](CCmdUI& ui) {
            ui.Enable(EvaluationEnabled(id));
            ui.SetCheck((id == ID_BACKGROUND ? doc_.BackgroundMode : doc_.IntegrateMode) ? 1 : 0);
        });
    }

    commands_.on(ID_BASELINE_TREND, [this] { OnBaselineSubtraction(); });
    commands_.onUpdate(ID_BASELINE_TREND, [this](CCmdUI& ui) { OnUpdateBaselineSubtraction(ui); });
    commands_.on(ID_BASELINE_SCAN, [this] { OnBaselineSubtractionScan(); });
    commands_.onUpdate(ID_BASELINE_SCAN, [this](CCmdUI& ui) { OnUpdateBaselineSubtractionScan(ui); });

    // Three sensor settings of the run control.
    commands_.onUpdate(ID_ANY_MASS,
                       [this](CCmdUI& ui) { ui.Enable(!app().SettingsLocked && !doc_.fromFile && !doc_.Measuring); });
    commands_.onUpdate(ID_FC_SENSITIVITY, [this](CCmdUI& ui) {
        ui.Enable(!app().SettingsLocked && !doc_.fromFile && !doc_.Measuring && doc_.SensorTypeCopy.hasFaradayCup
                  && !doc_.FilamentPower);
    });
    commands_.on(ID_OPTIONAL_IP, [this] {
        m_sensorNo = doc_.SensorNo();
        // The dialog runs a nested loop: the window may go while it is open.
        const QPointer<CChildFrame> guard(this);
        OnOptionalIpAddress(
            app(), m_sensorNo,
            [guard]() -> SensorCommands* { return guard ? guard->doc_.neighbours().commands : nullptr; },
            {runModal, this});
    });
    commands_.onUpdate(ID_OPTIONAL_IP, [this](CCmdUI& ui) {
        // The settings lock is not consulted here.
        ui.Enable(!doc_.fromFile && !doc_.LinkFault);
        m_sensorNo = doc_.SensorNo();
    });
}

} // namespace ztx
