// `CChildFrame`: the window of one connected sensor (or of an opened data
// file) in the main window's MDI area. It carries the Sensor Control bar with
// FIL, MES and the nine lamps, holds the sensor's run control and implements
// its ports, and is the document's `SensorWindow`. Its client is the graph
// view `CPendrixZTXView`.
#pragma once

#include "alarms/gui/err_warn_displays.h"
#include "alarms/gui/sensor_error_reports.h"
#include "calibration/gui/dlg_ana_pipe_protect_msg.h"
#include "calibration/gui/dlg_sens_unit_maint.h"
#include "frames/gui/message_windows.h"
#include "calibration/gui/dlg_sem_adj_stat.h"
#include "frames/gui/sensor_window_bars.h"
#include "frames/gui/sensor_control_bar.h"
#include "frames/gui/sensor_window_lookup.h"
#include "measure/document_neighbours.h"
#include "measure/run_control_ports.h"
#include "measure/run_files.h"
#include "platform/gui/command_table.h"
#include "platform/timer_host.h"
#include "recipes/gui/recipe_openers.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CPendrixZTXDoc;
class QMainWindow;
class QAction;
class QDialog;
class QTimer;
class QToolBar;

namespace ztx {

class DocumentCalibrationCommands;
class AutoMassCalibrationRun;
class CDlgCaliSet;
class CDlgCaliReset;
class CDlgMassCalib;
class CDlgSemAdjCond;
class CDlgInspectNextMessage;
class CDlgInspectParaResult;
class CDlgInspectSettings;
class InspectionProcedures;

struct AppState;
class CMainFrame;
class RunControl;
class PlantLinks;
class SensorConnections;
class SensorLink;

// Template 144: the child message box over a sensor window.
class CDlgChildMsg;

class CChildFrame : public QMdiSubWindow,
                    public SensorWindow,
                    public RunControlFrame,
                    public RunLink,
                    public SensorWindowHandle,
                    public MaintenanceOwner
{
    Q_OBJECT
public:
    struct Links
    {
        SensorLink* link = nullptr;
        SensorConnections* connections = nullptr;
        // The window asks to be closed (the sensor's connection closes it).
        std::function<void(int sensor)> close;
        // The recipe dialogs of the application: "&Recipe..." (32773) of
        // the document. None: the document has no recipe command.
        RecipeDialogHost* recipes = nullptr;
        // The plant links: the window's analog output settings (32859,
        // 32889). None: the two commands are not handled.
        PlantLinks* plant = nullptr;
    };

    CChildFrame(CPendrixZTXDoc& doc, CMainFrame& mainFrame, Links links);
    ~CChildFrame() override;
    CChildFrame(const CChildFrame&) = delete;
    CChildFrame& operator=(const CChildFrame&) = delete;

    CPendrixZTXDoc& document() { return doc_; }
    CPendrixZTXView* view() const { return view_; }
    SensorControlBar* controlBar() const { return bar_; }
    TimerHost& timers() { return timers_; }
    int sensor() const { return sensorNo_; }

    // Before the document goes: the timers die and the frame leaves the
    // main frame's lookup and the application's frame table.
    void detach();

    // ---- the Sensor Control bar's buttons
    void OnFilButton();
    void OnMesButton();
    // `OnUpdateFilMesButtons`: the settings lock, m_filEnable, m_mesEnable;
    // the same pass brings the window's own bar buttons in line.
    void OnUpdateFilMesButtons();
    // 32876: Local or Remote for this sensor and, when asked, for the others.
    void OnMeasurementMode();
    // Whether Remote may be chosen now (the update rule of 32874).
    bool RemoteAllowed();
    // The window's own button of command id on its bars (none when absent).
    QAction* barAction(int id) const;
    QToolBar* modeBar() const { return modeBar_; }
    QToolBar* displayBar() const { return displayBar_; }
    QToolBar* recipeBar() const { return recipeBar_; }
    QToolBar* toolsBar() const { return toolsBar_; }
    QToolBar* sensorControlBar() const { return controlBar_; }
    // In inspection mode only; none otherwise.
    QToolBar* inspectionToolBar() const { return inspectionToolBar_; }
    QToolBar* inspectionBar() const { return inspectionBar_; }
    QMainWindow* barHost() const { return inner_; }

    // ---- the pressing operations of the bars
    // The Recipe bar's button of the document's kind (1..6); another kind
    // presses nothing.
    void SetRecipeModeButtons() override;
    void SetRecipeModeButtons(int kind);
    // Linear (32789) pressed for 0, log (32790) for any other value.
    void SetYScaleButtons(int log) override;
    // A file window: the FIL button stays disabled and the filament, RF and
    // SEM lamps show Inactive.
    void ResetPowerLamps() override;
    // The bar toggles 32799, 32800, 32801, 32867, 32875.
    void ToggleBar(QToolBar* bar);

    // ---- the recipe kinds of the Recipe bar (the run control calls the
    // Scan, Trend, Calibration and Degas ones when it changes the kind)
    void OnRecipeScan();
    void OnRecipeTrend();
    void OnRecipeAnalog();
    void OnRecipeCalib();
    void OnRecipeDegas();
    void OnRecipeHeLeak();
    // Kind 1..6: the remembered recipe of that kind for this sensor.
    void OnRecipeKind(int kind);
    bool RecipeKindEnabled(int kind);
    // 32789 and 32790: the Y axis linear or logarithmic.
    void OnYScaleLinear();
    void OnYScaleLog();
    bool YScaleEnabled(int id);
    // 32863 and 32864: the background position and the integral range of
    // an opened Trend file, chosen with the mouse.
    void OnBackground();
    void OnIntegrate();
    bool EvaluationEnabled(int id);
    // 32896 (Trend) and 32950 (Scan).
    void OnBaselineSubtraction();
    void OnUpdateBaselineSubtraction(CCmdUI& ui);
    void OnBaselineSubtractionScan();
    void OnUpdateBaselineSubtractionScan(CCmdUI& ui);
    // "ToolBarState2": the bars' places and visibility, kept in the
    // profile while a window with a document closes.
    void saveBarState();
    // The dialog 32876 runs; tests answer it.
    std::function<int(QDialog& dialog)> runModal;
    // Mass-number calibration: the right click's point at the Analog cursor
    // (CDlgCaliSet, CDlgCaliReset), 32948 with CDlgMassCalib and the
    // automatic calibration of timer 40, whose choice is kept in
    // `autoMassCalibFile` (the program folder's AutoMassCalib.INI). The
    // runners are the dialogs' modal runs; tests answer them.
    void OnSetCalibrationPoint(int sweepPoint);
    void OnAutoMassCalib();
    bool AutoMassCalibEnabled();
    std::function<int(CDlgCaliSet& dialog)> runCaliSetDialog;
    std::function<int(CDlgCaliReset& dialog)> runCaliResetDialog;
    std::function<int(CDlgMassCalib& dialog)> runMassCalibDialog;
    QString autoMassCalibFile;
    AutoMassCalibrationRun* autoMassCalibration() const { return autoMassCalib_.get(); }
    DocumentCalibrationCommands* calibrationCommands() const { return calibrationCommands_.get(); }
    int m_filEnable = 1;
    int m_mesEnable = 0;
    int m_unitMaintOpen = 0;

    // ---- SensorWindow
    void SetPPErrorLamp(int state) override;
    void SetPPWarningLamp(int state) override;
    void SetTpSetpointLamp(int state) override;
    void SetTpInterlockLamp(int state) override;
    void SetSemLamp(int state) override;
    void ApplyLocalRemoteMode(int remote, int tpArg) override;
    void StartStopMeasurement(bool start) override;
    void ShowChildMessage(const QString& text) override;
    void CloseChildMessage() override;
    void SetTimer(int id, int ms) override;
    void HoldTrend(int ms) override;
    void KillTimer(int id) override;
    void StartWindowTimers() override;
    int MessageBox(const QString& text, const QString& caption, int kind) override;
    bool BoxOpen() const override { return boxesOpen_ > 0; }
    void SetTitle(const QString& title) override;
    void ShowRecipe(int slot) override;
    void ShowStopNotice(const QString& text, const QString& caption) override;
    void SwitchFilament(bool on, bool enableMes) override;
    // The save dialog of Save, Save As and Save As Text over this window.
    std::optional<QString> AskSavePath(const QString& caption, const QString& defaultName,
                                       const QString& defaultSuffix, const QStringList& filters) override;
    // Tests answer the save dialog here; the real dialog otherwise.
    std::function<std::optional<QString>(const QString& caption, const QString& defaultName)> askSavePath;
    void CloseErrWarnDisplay() override;

    // ---- the windows the frame owns
    void ShowSemAdjStateWindow() override;
    void CloseSemAdjStateWindow() override;
    // Timer 13, 1000 ms: its ticks show and refresh the state window.
    void StartSemAdjStateTimer();
    void StopSemAdjStateTimer();
    void ShowAnaPipeProtectMessage(const std::vector<int>& rows, bool stop) override;
    void CloseAnaPipeProtectMessage() override;
    // The end of a SEM sensitivity calibration: the beep and `CDlgCaliEnd`.
    void ShowCalibrationEnd(bool success) override;
    // 32916: the sensor unit maintenance window of this sensor.
    void OnSensorUnitMaint();
    bool SensorUnitMaintEnabled();
    // 32855: the initial value of the He sensitivity calibration, kept in
    // HeProof.INI; `heProofFile` is that file (the program folder's).
    void OnHeCalibInitial();
    // 32856 (always enabled): the conditions of the automatic calibration,
    // kept in HeProof.INI.
    void OnHeCalibConditions();
    bool HeCalibInitialEnabled();
    std::function<int(QDialog& dialog)> runHeDialog;
    std::function<int(CDlgSemAdjCond& dialog)> runHeConditionsDialog;
    QString heProofFile;
    // 32842: the comment of the measurement in the comment dialog.
    void OnInputComment();
    // The He calibration state window is made here; tests record what was asked.
    std::function<CDlgSemAdjStat*(const CPendrixZTXDoc& doc, QWidget* parent)> makeSemAdjStat =
        [](const CPendrixZTXDoc& doc, QWidget* parent) { return new CDlgSemAdjStat(doc, parent); };
    // The comment dialog; tests answer it.
    std::function<int(QDialog& dialog)> runCommentDialog;
    // The integral result of the mouse's range (its dialog, "Save" writes
    // the "_IR.TXT" file); tests answer the dialog.
    void ShowIntegralResult(int first, int last, const std::vector<double>& values) override;
    std::function<int(QDialog& dialog)> runIntegralResultDialog;
    CDlgSemAdjStat* semAdjStateWindow() const { return semAdjStat_; }
    CDlgAnaPipeProtectMsg* anaPipeProtectWindow() const { return anaPipe_; }
    CDlgSensUnitMaint* sensorUnitMaintWindow() const { return unitMaint_; }
    // Each maintenance window as it is made, before it opens (tests give it
    // their box runner).
    std::function<void(CDlgSensUnitMaint& window)> maintenanceWindowMade;
    // The maintenance window's Cancel: the sensor's flag and FIL.
    void MaintenanceWindowClosed() override;
    int m_sensorNo = 0;

    // ---- RunControlFrame
    void SetFilamentLamp(int state) override;
    void SetRfLamp(int state) override;
    void SetMeasureLamp(int state) override;
    void SetExtInterlockLamp(int state) override;
    void EnableFilButton(bool enable) override;
    void EnableMesButton(bool enable) override;
    void ShowMaximized() override { showMaximized(); }
    bool RunCommand(int id) override;
    void CheckFilButton(bool pressed) override;
    void CheckMesButton(bool pressed) override;
    void OpenSensorErrorReport(int sensorNo, int errorBits) override;
    bool SensorErrorReportAcknowledged() override;
    void DestroySensorErrorReport() override;
    void ShowInterlockStatus(int sensorNo, int errorBits) override;
    void CloseSensorErrorWindow() override;
    // The ON-time alarm of the filament (0) or the SEM (1) goes to the alarm log.
    void SetOnTimeAlarm(int which, bool raised) override;
    void OpenStopNotice(const QString& text, const QString& caption) override;
    bool StopNoticeAcknowledged() override;
    void DestroyStopNotice() override;

    // ---- RunLink
    bool StartMeasurement(int sensor) override;
    void StopMeasurement(int sensor) override;
    bool IsBusy(int sensor) override;
    void SetStatusCheckInProgress(int sensor, bool running) override;
    bool IsExchangeRunningHere(int sensor) override;
    bool IsGaugePending(int sensor) override;
    void AppendCommError(int sensor, const QByteArray& text) override;

    // ---- SensorWindowHandle
    RunControl* runControl() override { return runControl_.get(); }
    QWidget* windowWidget() override { return this; }
    void HideAllBars() override;
    void ShowAllBars() override;
    void RedrawNow() override;
    void RedrawInFullSoon() override;
    // `OnGetMinMaxInfo`: 350 x 320, or 100 x 100 while the main window
    // shows the graph-only layout.
    QSize OnGetMinMaxInfo();
    void UpdateMinimumSize() override;
    void ClearSelectedTrendChannel() override;
    // The system colours changed: the view reads them again and redraws.
    void UpdateViewSysColors() override;
    CommandTarget* frameCommands() override { return &commands_; }
    CommandTarget* viewCommands() override;
    CommandTarget* documentCommands() override { return &documentChain_; }

    FixedTextBox* childMessageBox() const;
    // The sensor error report and the interlock status window.
    SensorErrorReports& sensorErrorReports() { return reports_; }
    // The three Error & Warning displays of command 32843.
    ErrWarnDisplays& errWarnDisplays() { return errWarn_; }
    CDlgMessage* stopNotice() const { return stopNotice_; }

    // ---- the inspection procedures (inspection mode only)
    InspectionProcedures* inspection() const { return inspection_.get(); }
    // 2647 clicked: 2648 follows it.
    void OnInspectDbCheck();
    void RefreshInspectionBar() override;
    InspectionProgress Inspection() const override;
    void InspectionTrendRecord(double reportedTotalPressure,
                               const std::function<std::optional<double>(int mass)>& channel) override;
    CDlgInspectNextMessage* inspectPrompt() const;
    // The parameter readout's result window while it is open.
    CDlgInspectParaResult* inspectReadoutResult() const;
    // The settings dialogs and the pumped waits of the procedures; tests
    // answer them. Default: the dialog's modal run, a served wait.
    std::function<int(CDlgInspectSettings& dialog)> runInspectDialog;
    std::function<void(int ms)> inspectWait;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A window restored from minimised or maximised while the graph-only
    // layout is on puts the grid back and redraws.
    void changeEvent(QEvent* event) override;

private:
    // The view's commands as the window's bars and the menus reach them (the
    // first target of the window's chain): a command first draws a record
    // the view held back while it could not be seen, since the handlers of
    // the view, the document and the frame build on its last picture.
    class ViewCommands : public CommandTarget
    {
    public:
        explicit ViewCommands(CChildFrame& frame) : frame_(frame) {}
        bool onCommand(int id) override;
        bool onUpdate(int id, CCmdUI& ui) override;
        bool hasCommand(int id) const override;

    private:
        CChildFrame& frame_;
    };

    void registerCommands();
    // The steps of the window's destruction: the error displays and the
    // sensor error window, the bar state, the version-2 board's idle state
    // and the analyser protection message.
    void DestroyWindow();
    bool closeRefused();
    QAction* addBarAction(QToolBar* bar, int id, const QString& text, bool checkable);
    QToolBar* addToolBar(int id, const QString& title, const std::vector<BarButton>& buttons);
    void makeCheckGroup(std::initializer_list<int> ids);
    void addInspectionBars();
    std::vector<CommandTarget*> barTargets();
    CommandState barCommandState(int id);
    void loadBarState();
    void applyModeBarRule();
    void registerBarCommands();
    void registerKindCommands();
    void setLogScale(int log);
    // The document's sensor number, the last connected sensor's for a live
    // document that has none.
    int checkedSensor();
    AppState& app();

    CPendrixZTXDoc& doc_;
    // The boxes of this window open now (nested ones included).
    int boxesOpen_ = 0;
    CMainFrame& mainFrame_;
    Links links_;
    int sensorNo_ = 0;
    QMainWindow* inner_ = nullptr;
    SensorControlBar* bar_ = nullptr;
    CPendrixZTXView* view_ = nullptr;
    DocumentRunFiles runFiles_;
    std::unique_ptr<RunControl> runControl_;
    TimerHost timers_;
    CommandTable commands_;
    ViewCommands viewCommands_{*this};
    std::unique_ptr<DocumentRecipeCommands> documentCommands_;
    std::unique_ptr<DocumentCalibrationCommands> calibrationCommands_;
    std::unique_ptr<AutoMassCalibrationRun> autoMassCalib_;
    void registerMassCalibration();
    // The document's position of the chain: its recipe, then its
    // calibration commands.
    CommandTargetList documentChain_;
    QToolBar* displayBar_ = nullptr;
    QToolBar* recipeBar_ = nullptr;
    QToolBar* controlBar_ = nullptr;
    QToolBar* toolsBar_ = nullptr;
    QToolBar* modeBar_ = nullptr;
    QToolBar* inspectionToolBar_ = nullptr;
    QToolBar* inspectionBar_ = nullptr;
    std::vector<std::pair<int, QAction*>> barActions_;
    QPointer<FixedTextBox> childMessage_;
    QPointer<CDlgMessage> stopNotice_;
    QPointer<CDlgSemAdjStat> semAdjStat_;
    QPointer<CDlgAnaPipeProtectMsg> anaPipe_;
    QPointer<CDlgSensUnitMaint> unitMaint_;
    // `SensorErrorReport` and `InterlockStatusWindow`.
    SensorErrorReports reports_{this};
    ErrWarnDisplays errWarn_{this};
    bool detached_ = false;
    // The inspection procedures and the window as their host.
    class InspectionHost;
    void setUpInspection();
    void tearDownInspection();
    static bool InspectCommandBuilt(int id);
    std::shared_ptr<InspectionHost> inspectionHost_;
    std::shared_ptr<InspectionProcedures> inspection_;
};

} // namespace ztx
