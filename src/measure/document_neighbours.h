// The neighbours a sensor document calls: the main window, its sensor
// window, its graph view, the sensor's command layer, the alarm log, the PLC
// link, the host serial link, the EDPMS client and the analog boards.
// Each is a narrow interface whose calls do nothing by default, so a document
// works with any of them missing; the window and plant layers supply the
// real objects and the tests recording ones.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class CPendrixZTXDoc;
struct CZTXData;

namespace ztx {

// Answers of the sensor window's message boxes.
enum MessageAnswer : int
{
    // What the run control's own box reports when the window, its document
    // or the run control went while the box was open: the caller returns
    // at once and touches nothing of them.
    AnswerGone = 0,
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerYes = 6,
    AnswerNo = 7
};
// Buttons and icons of a box, as the window layer's message service takes them.
enum MessageKind : int
{
    BoxOk = 0x0,
    BoxOkCancel = 0x1,
    BoxYesNoCancel = 0x3,
    BoxYesNo = 0x4,
    BoxIconError = 0x10,
    BoxIconQuestion = 0x20,
    BoxIconExclamation = 0x30,
    BoxTaskModal = 0x2000,
};

// `CMainFrame`: what a document shows outside its own window, such as while
// it reads a data file before any sensor window exists for it.
class MainFrame
{
public:
    virtual ~MainFrame() = default;
    // `ShowMainMessage`: the main window's modeless box with the text,
    // replacing one already shown.
    virtual void ShowMainMessage(const QString& /*text*/) {}
    // `CloseMainMessage`: closes that box when it is shown.
    virtual void CloseMainMessage() {}
    // A box owned by the main window.
    virtual int MessageBox(const QString& /*text*/, const QString& /*caption*/, int /*kind*/) { return AnswerOk; }
    // A data file saved or finished joins the recent-file list of the File menus.
    virtual void AddRecentFile(const QString& /*path*/) {}
    // `CMainFrame::OnTile`: leaves the graph-only arrangement and tiles the windows.
    virtual void OnTile() {}
    // `CMainFrame::SaveSensorSettings`: the application's settings of
    // sensor n written to its profile section.
    virtual void SaveSensorSettings(int /*n*/) {}
    // `CMainFrame::CreateGraphPens`: the shared graph pens rebuilt from the
    // colour table and the bold flags, and every sensor window redrawn.
    virtual void CreateGraphPens() {}
};

// The inspection procedures of a sensor window as the run save reads them:
// each procedure's state number, the step it is on (1 for the first) and the
// texts of its steps (the keys TextN of its section, such as "_FC_400uA").
struct InspectionProgress
{
    enum Procedure : int
    {
        LeakTest,
        TpCalib,
        Sens,
        Linearity,
        Inspect,
        Base,
        Local,
        Mass,
        Resolution,
        Procedures
    };
    struct Entry
    {
        int state = 0;
        int step = 1;
        std::array<QString, 5> texts;
    };
    std::array<Entry, Procedures> procedure;
};

// `CChildFrame`: the sensor window that shows the document.
class SensorWindow
{
public:
    virtual ~SensorWindow() = default;
    virtual void SetPPErrorLamp(int /*state*/) {}
    virtual void SetPPWarningLamp(int /*state*/) {}
    virtual void SetTpSetpointLamp(int /*state*/) {}
    virtual void SetTpInterlockLamp(int /*state*/) {}
    virtual void SetSemLamp(int /*state*/) {}
    virtual void CloseErrWarnDisplay() {}
    virtual void SetRecipeModeButtons() {}
    // The Linear/Log check group of the window's Display bar, pressed by the log flag.
    virtual void SetYScaleButtons(int /*logScale*/) {}
    // The filament, RF and SEM lamps to Inactive (a file window).
    virtual void ResetPowerLamps() {}
    virtual void SetExtInterlockLamp(int /*state*/) {}
    virtual void ApplyLocalRemoteMode(int /*remote*/, int /*tpArg*/) {}
    // FALSE stops the running measurement (poll timer, stop exchange, run end).
    virtual void StartStopMeasurement(bool /*start*/) {}
    virtual void ShowChildMessage(const QString& /*text*/) {}
    virtual void CloseChildMessage() {}
    virtual void SetTimer(int /*id*/, int /*ms*/) {}
    virtual void KillTimer(int /*id*/) {}
    // The trend poll held for `ms` after a SEM change (the run control's
    // trend-hold flag and its timer 14).
    virtual void HoldTrend(int /*ms*/) {}
    // The timers a connected window runs for its whole life (ON time,
    // chamber line, remote polling); armed once the document knows the
    // window, so the run control's timers reach it.
    virtual void StartWindowTimers() {}
    // The He calibration state window: shown (made when missing) and closed.
    virtual void ShowSemAdjStateWindow() {}
    virtual void CloseSemAdjStateWindow() {}
    virtual int MessageBox(const QString& /*text*/, const QString& /*caption*/, int /*kind*/) { return AnswerOk; }
    // A box of this window is open: nothing automatic (a PLC request, the
    // start input, the gauge's start) starts a run under it.
    virtual bool BoxOpen() const { return false; }
    virtual void SetTitle(const QString& /*title*/) {}
    // Shows the recipe of recipe-table slot `slot` in the recipe editor,
    // read only (the document's "Show the Recipe").
    virtual void ShowRecipe(int /*slot*/) {}
    // The analyser protection's window: rows in warning (or stopping).
    virtual void ShowAnaPipeProtectMessage(const std::vector<int>& /*rows*/, bool /*stop*/) {}
    virtual void CloseAnaPipeProtectMessage() {}
    // A `CDlgMessage` notice the window closes once acknowledged (timer 24).
    virtual void ShowStopNotice(const QString& /*text*/, const QString& /*caption*/) {}
    // `CChildFrame::SwitchFilament`: filament (with RF and SEM by the power
    // selections) on or off, the MES button enabled with it.
    virtual void SwitchFilament(bool /*on*/, bool /*enableMes*/) {}
    // The save dialog of Save, Save As and Save As Text: the chosen path, or
    // nothing when the operator cancels. Filters are in the file dialog's
    // terms ("Scan data (*.zts)"), the document's own type first.
    virtual std::optional<QString> AskSavePath(const QString& /*caption*/, const QString& /*defaultName*/,
                                               const QString& /*defaultSuffix*/, const QStringList& /*filters*/)
    {
        return std::nullopt;
    }
    // Where the window's inspection procedures stand; none measures by default.
    virtual InspectionProgress Inspection() const { return {}; }
    // A new trend record for the window's inspection procedures: the total
    // pressure as the sensor reported it (before the coefficient) and the
    // value of the record's switched-on channel of a mass (none without one).
    virtual void InspectionTrendRecord(double /*reportedTotalPressure*/,
                                       const std::function<std::optional<double>(int mass)>& /*channel*/)
    {}
    // `CChildFrame::EnableFilButton` and the MES button's enabling.
    virtual void EnableFilButton(bool /*enable*/) {}
    virtual void EnableMesButton(bool /*enable*/) {}
    // The window shown maximized in the main window's area.
    virtual void ShowMaximized() {}
    // Command id carried out along the window's own chain (view, document,
    // frame), as its bar buttons do; false when no part handles it.
    virtual bool RunCommand(int /*id*/) { return false; }
    // The results of an integral over the records first..last, one per
    // value of a record; the integral result dialog shows them.
    virtual void ShowIntegralResult(int /*first*/, int /*last*/, const std::vector<double>& /*values*/) {}
    // The end of a SEM calibration on the operator's side: the beep and the
    // modal end dialog, successful or not.
    virtual void ShowCalibrationEnd(bool /*success*/) {}
};

// `CPendrixZTXView`: the graph view of the sensor window.
class GraphView
{
public:
    virtual ~GraphView() = default;
    virtual void RefreshScanGraph() {}
    virtual void DrawTrendGraph() {}
    virtual void DrawTrendGraph2() {}
    // A new trend or He leak record: the picture of the window's form. A
    // view may draw it later, while nobody can see it.
    virtual void DrawTrendRecord(bool twoGraph) { twoGraph ? DrawTrendGraph2() : DrawTrendGraph(); }
    virtual void LayoutAnalogView() {}
    virtual void DrawCalibPanel() {}
    virtual void RedrawIfFollowing() {}
    // `UpdateAllViews` with no sender: a full relayout and redraw.
    virtual void UpdateAllViews() {}
    // What the window shows changed (a new recipe or kind, a run started or
    // ended): it is laid out and drawn in full at its next paint, once.
    virtual void Invalidate() {}
    // The record scroll bars, 0..0x7FFF; 0x7FFF follows the newest record.
    virtual int ScrollMainPos() const { return 0x7FFF; }
    virtual void SetScrollMainPos(int /*pos*/, bool /*repaint*/) {}
    virtual int ScrollLowerPos() const { return 0x7FFF; }
    virtual void SetScrollLowerPos(int /*pos*/, bool /*repaint*/) {}
};

// The document's command layer on the sensor link.
class SensorCommands
{
public:
    virtual ~SensorCommands() = default;
    // `CPendrixZTXDoc::SendCommand`: 1 when the sensor acknowledged, 0 after
    // the failure has been reported.
    virtual int SendCommand(const QByteArray& /*text*/, const QString& /*label*/) { return 1; }
    // A command that expects a reply of `length` bytes; the reply's length or 0.
    virtual int SendCommandLen(const QByteArray& /*text*/, int length, QByteArray& /*reply*/) { return length; }
    // The acknowledged command without a report of its own: the caller
    // reports with ReportFailure or ReportSuccess. 1 when acknowledged.
    virtual int SendCommandAck(const QByteArray& /*text*/) { return 1; }
    // A command with a reply, tried as the link's settings say, nothing
    // reported: 1 with the reply, 0 when none came.
    virtual int SendCommandTries(const QByteArray& /*text*/, QByteArray& /*reply*/) { return 1; }
    // A command whose reply comes in several frames, written to the command
    // log; `capacity` is the caller's buffer. 1 with the reply, 0 when none came.
    virtual int SendCommandMulti(const QByteArray& /*text*/, QByteArray& /*reply*/, int /*capacity*/ = 65536)
    {
        return 1;
    }
    // A failure the caller found: the PLC status, the box and the
    // "<CommError> " entry, as a failed command reports it.
    virtual void ReportFailure(const QString& /*text*/) {}
    // The sensor answered again: the communication alarm ends.
    virtual void ReportSuccess() {}
    // Only the "<CommError> " entry of a failure, for a report whose box
    // and status the host serial link's rule withholds (the control panel's).
    virtual void LogFailure(const QString& /*text*/) {}
    // The layer's pause between commands; tests shorten it.
    virtual void Pause(int /*ms*/) {}
    // ---- sensor unit maintenance
    // `SelectLatestCmdLogFile`, then the path of the sensor's command log
    // part it chose; empty when the sensor has no log.
    virtual QString LatestCommandLogPath() { return {}; }
    // The worker requests of a measurement cycle.
    virtual bool RequestReadData() { return true; }
    virtual bool RequestDegasStatus(const QByteArray& /*command*/) { return true; }
    virtual bool RequestGauge() { return true; }
    // The status check's "ES" by a worker; its reply comes to the run
    // control's OnStatusReply. False when no worker took it: the check then
    // runs its exchange itself.
    virtual bool RequestStatus() { return false; }
    // The data or degas request waits for its reply.
    virtual void SetRequestPending(bool /*pending*/) {}
};

// `CLog`: the alarm log.
class AlarmLog
{
public:
    virtual ~AlarmLog() = default;
    virtual void WritePressureAlarm(CPendrixZTXDoc* /*doc*/, int /*ch*/, int /*level*/, int /*set*/, float /*value*/,
                                    int /*kind*/)
    {}
    virtual void WriteScanPressureAlarm(CPendrixZTXDoc* /*doc*/, int /*mass*/, int /*level*/, int /*set*/) {}
    virtual void WriteGasPeakAlarm(CPendrixZTXDoc* /*doc*/, int /*ok*/, const QByteArray& /*text*/) {}
    virtual void WriteCalcAlarm(CPendrixZTXDoc* /*doc*/, int /*ok*/, const QByteArray& /*text*/) {}
    // `CLog::WriteSensorAlarm`: the device alarm `type` of the sensor set or
    // cleared (-1 clears them all).
    virtual void WriteSensorAlarm(int /*sensor*/, int /*type*/, int /*set*/, int /*reason*/) {}
    // The latched device alarms of sensor 1..32 (bit 1 << `SensorAlarmType`
    // code 0..9); non-zero marks the sensor in the views and the map.
    virtual int SensorAlarmBits(int /*sensor*/) const { return 0; }
};

// `CPLCinterface`: the PLC link.
class PlcLink
{
public:
    virtual ~PlcLink() = default;
    virtual void ClearSensorWords(int /*sensor*/, int /*scope*/) {}
    virtual void SetSensorStatus(int /*sensor*/, int /*type*/, int /*on*/, int /*extra*/) {}
    virtual bool CheckStartConditions(int /*sensor*/) { return true; }
    // The alarm word of channel 1..22 from the document's judgement state
    // with a level filter (0 all, 1 errors, 2 warnings).
    virtual void WriteChannelAlarmWord(int /*sensor*/, int /*channel*/, int /*filter*/) {}
    // The multi-alarm word of channel 1..22: the real-time and the three
    // end-of-step judgements, a nibble each.
    virtual void WriteChannelAlarmBits(int /*sensor*/, int /*channel*/) {}
    // Rewrites every channel word keeping the latches of `filter` (1 the
    // warnings, 2 the errors); ClearAlarmWords zeroes them.
    virtual void RewriteAlarmWords(int /*sensor*/, int /*filter*/) {}
    virtual void ClearAlarmWords(int /*sensor*/) {}
    virtual void WriteScanAlarmWord(int /*sensor*/, int /*mass*/) {}
    virtual void RewriteScanAlarmWords(int /*sensor*/, int /*filter*/) {}
    virtual void ClearScanAlarmWords(int /*sensor*/) {}
    virtual void WriteGasAlarmWord(int /*sensor*/, int /*gas*/) {}
    // Both gas alarm words from the 32 flags, then UpdateReserved.
    virtual void WriteGasAlarmWords(int /*sensor*/) {}
    virtual void UpdateReserved(int /*sensor*/) {}
    // Masses and unit on the first record, values on every record.
    virtual void WriteMeasurementWords(const CPendrixZTXDoc& /*doc*/, const CZTXData& /*record*/, bool /*first*/) {}
    virtual void WriteCalibStatusWord(int /*sensor*/, int /*value*/) {}
    // The degas completed word: 1 for a nonzero value.
    virtual void WriteDegasCompWord(int /*sensor*/, int /*value*/) {}
    virtual int ReadCalibStartWord(int /*sensor*/) { return 0; }
    // The door valve of the sensor's chamber reads closed.
    virtual bool DoorValveClosed(int /*sensor*/) { return true; }
    // 1 while the chamber is in a process step (discharge and process words).
    virtual int ReadIdleProcessWord(int /*sensor*/) { return 0; }
    virtual int ReadDischargeWord(int /*sensor*/) { return 0; }
    virtual void WriteModeWord(int /*sensor*/, int /*value*/) {}
    // The measurement and filament request words (`ReadOnOffRequests`): the
    // levels read and the four edges of the document's request states.
    struct OnOffRequests
    {
        bool measurement = false;
        bool filament = false;
        bool filamentOn = false;
        bool filamentOff = false;
        bool measurementOn = false;
        bool measurementOff = false;
    };
    virtual OnOffRequests ReadOnOffRequests(int /*sensor*/) { return {}; }
    // The request time word of the sensor, as h, m, s.
    virtual void ReadRequestTime(int /*sensor*/, int& h, int& m, int& s) { h = m = s = 0; }
    // `CPlcLog::Write`.
    virtual void WritePlcLog(int /*sensor*/, const QByteArray& /*text*/) {}
    // The word address `PressAddress` of the sensor's address map (0 for
    // none): the CSV files show the host's total pressure only with one.
    virtual qint32 PressAddress(int /*sensor*/) { return 0; }
    // `CalibStartAddress` of the sensor's address map (0 for none): a
    // calibration may run in Remote operation only with one.
    virtual qint32 CalibStartAddress(int /*sensor*/) { return 0; }
    // The lot and glass identifiers and the process step number from the
    // PLC; without "SubNo_Flag" the identifiers are left as they are.
    virtual void ReadLotGlassIds(int /*sensor*/, QByteArray& /*lotId*/, QByteArray& /*glassId*/, int& /*step*/) {}
    // "LotId_Flag" and "SubNo_Flag" of the sensor's options.
    virtual bool LotIdFlag(int /*sensor*/) { return false; }
    virtual bool SubNoFlag(int /*sensor*/) { return false; }
    // What the sensor window shows of the sensor's address map: the host
    // labels of a trend window and the chamber line of timer 46.
    struct DisplayInfo
    {
        bool lotIdFlag = false;
        bool subNoFlag = false;
        qint32 lotGlassIdEnable = 0;
        qint32 lotIdAddress = 0;  // 0: not configured
        qint32 glassIdAddress = 0;
        qint32 chamberPressAddress = 0;
        qint32 valveAddress = 0;
        float chamberPressurePa = 0.0f; // the last values read from the PLC
        qint32 valveState = 0;
        bool chamberReady = false;
    };
    virtual DisplayInfo SensorDisplayInfo(int /*sensor*/) { return {}; }
};

// `CRemoteCom`: the host serial link.
class HostLink
{
public:
    virtual ~HostLink() = default;
    virtual int RowState(int /*sensor*/) { return 0; }
    virtual void SetSensorState(int /*sensor*/, int /*state*/) {}
    virtual void SetSensorValues(int /*sensor*/, const std::vector<float>& /*values*/) {}
    virtual void SetSensorFlags(int /*sensor*/, const std::vector<int>& /*flags*/) {}
    virtual void ResetSensor(int /*sensor*/) {}
};

// `CEdpmsTcp`: the EDPMS client.
class EdpmsLink
{
public:
    virtual ~EdpmsLink() = default;
    virtual void AddDataLine(CPendrixZTXDoc* /*doc*/) {}
    virtual void BuildResultHeader(CPendrixZTXDoc* /*doc*/) {}
    // The newest trend record's data request: its millisecond, kept by the
    // record's index for the record's data line.
    virtual void StoreRecordMillis(CPendrixZTXDoc* /*doc*/) {}
};

// What happens to a sensor that drives the analog outputs beside the values
// of its records: the rows of the version-2 table (the four outputs, the two
// digital outputs and the status level of sensor 1) and the cases in which a
// board-1 output goes to 0 V. The boards hold the table; the callers only
// name the event.
enum class AnalogOutEvent : int {
    Connected,         // the connection of the sensor completed
    ConnectFailed,     // the connection failed
    FilamentOn,        // `SwitchFilament` switched the filament on
    FilamentOff,       // and off
    FilButton,         // the FIL button, after its switching
    StartAccepted,     // the start check passed
    StopCommand,       // the stop command goes to the sensor
    StopReply,         // the stop reply, no stop asked for in Trend
    StopReplyAfterStop, // the stop reply after a stop asked for
    LocalRemoteMode,   // Local or Remote mode chosen
    RunAborted,        // `AbortRun`, `AbortMeasurement`
    CommError,         // `OnCommError`
    WindowDestroyed,   // the sensor window goes
    DocumentClosed,    // `OnCloseDocument`
    SaveQuestion,      // `SaveModified`
    ProgramEnd,        // the application's exit
};

// `CAnalogOut`, `CAnalogOut2` and the analog inputs.
class AnalogBoards
{
public:
    virtual ~AnalogBoards() = default;
    // The outputs of the event's row for the document's sensor. A null
    // document stands for an event of no document: the failed connection of
    // sensor 1, the program end.
    virtual void Version2Event(AnalogOutEvent /*event*/, const CPendrixZTXDoc* /*doc*/) {}
    virtual void OutputPressure(int /*sensor*/, float /*value*/) {}
    virtual void OutputLogPressure(int /*channel*/, float /*value*/) {}
    virtual void OutputZero(int /*sensor*/) {}
    // `CAnalogOut2::InputDiBit`: the level of digital input `bit`.
    virtual bool InputDiBit(int /*bit*/) { return false; }
};

// All neighbours of one document; a null member means "not there".
struct DocumentNeighbours
{
    MainFrame* mainFrame = nullptr;
    SensorWindow* window = nullptr;
    GraphView* view = nullptr;
    SensorCommands* commands = nullptr;
    AlarmLog* log = nullptr;
    PlcLink* plc = nullptr;
    HostLink* host = nullptr;
    EdpmsLink* edpms = nullptr;
    AnalogBoards* boards = nullptr;
};

} // namespace ztx
