// The run control's timers and the start and stop of a run.
#include "measure/run_control.h"

#include "measure/pendrix_doc.h"
#include "measure/run_write_failures.h"
#include "platform/codepage.h"
#include "platform/write_failures.h"

#include <algorithm>

namespace ztx {

namespace {

SensorWindow gNoWindow;
GraphView gNoView;
SensorCommands gNoCommands;
PlcLink gNoPlc;
HostLink gNoHost;
AnalogBoards gNoBoards;
RunControlFrame gNoFrame;
RunControlView gNoRunView;
RunLink gNoLink;
RunFiles gNoFiles;

} // namespace

qint64 RunControl::NowSeconds()
{
    return CTime::GetCurrentTime().GetTime();
}

RunControl::RunControl(CPendrixZTXDoc& doc, Ports ports) : doc_(doc), ports_(ports)
{
    m_fr1Rearm.fill(1);
    m_fr2Rearm.fill(1);
}

SensorWindow& RunControl::window()
{
    return doc_.neighbours().window ? *doc_.neighbours().window : gNoWindow;
}
GraphView& RunControl::graph()
{
    return doc_.neighbours().view ? *doc_.neighbours().view : gNoView;
}
SensorCommands& RunControl::commands()
{
    return doc_.neighbours().commands ? *doc_.neighbours().commands : gNoCommands;
}
PlcLink& RunControl::plc()
{
    return doc_.neighbours().plc ? *doc_.neighbours().plc : gNoPlc;
}
HostLink& RunControl::host()
{
    return doc_.neighbours().host ? *doc_.neighbours().host : gNoHost;
}
AnalogBoards& RunControl::boards()
{
    return doc_.neighbours().boards ? *doc_.neighbours().boards : gNoBoards;
}
RunControlFrame& RunControl::frame()
{
    return ports_.frame ? *ports_.frame : gNoFrame;
}
RunControlView& RunControl::view()
{
    return ports_.view ? *ports_.view : gNoRunView;
}
RunLink& RunControl::link()
{
    return ports_.link ? *ports_.link : gNoLink;
}
RunFiles& RunControl::files()
{
    return ports_.files ? *ports_.files : gNoFiles;
}
AppState& RunControl::app()
{
    return doc_.app();
}
int RunControl::sensor() const
{
    return doc_.SensorNo();
}
int RunControl::mode() const
{
    return doc_.measureMode;
}

void RunControl::SetTimer(int id, int ms)
{
    window().SetTimer(id, ms);
}
void RunControl::KillTimer(int id)
{
    window().KillTimer(id);
}
RunControl::Watch RunControl::Watched() const
{
    return {alive_, doc_.LifeToken()};
}

int RunControl::MessageBox(const QString& text, const QString& caption, int kind)
{
    const Watch watch = Watched();
    const int answer = window().MessageBox(text, caption, kind);
    return watch.gone() ? int(AnswerGone) : answer;
}
int RunControl::SendCommand(const QByteArray& text, const QString& label)
{
    return commands().SendCommand(text, label);
}

void RunControl::StartWindowTimers()
{
    SetTimer(IDT_ON_TIME, kOnTimeJobsMs);
    if (app().PlcFlag || app().CCLinkFlg)
        SetTimer(IDT_CHAMBER_LINE, kChamberLineMs);
    if (app().AutoMesFlag && doc_.RemoteMode)
        SetTimer(IDT_REMOTE_POLL, kRemotePollMs);
}

// ---------------------------------------------------------------- timers

void RunControl::OnTimer(int id)
{
    KillTimer(id);
    // The on-time jobs ask the hour meters synchronously: fired from the
    // events a synchronous exchange of this thread pumps, their request would
    // only be refused, so they too wait until that exchange is over.
    const bool busy = link().IsBusy(sensor()) || (id == IDT_ON_TIME && link().IsExchangeRunningHere(sensor()));
    if (id != IDT_REMOTE_POLL && busy) {
        SetTimer(id, BusyRearmMs(id));
        return;
    }
    switch (id) {
    case IDT_SCAN:
    case IDT_TREND:
    case IDT_ANALOG:
    case IDT_CALIB: PollTick(id); break;
    case IDT_DEGAS_STEP: DegasStep(); break;
    case IDT_STATUS_WATCH: StatusWatchTick(); break;
    case IDT_TREND_CYCLE2: TrendCycleFlags[1] = 0; break;
    case IDT_SEMADJ_STATE:
        frame().ShowSemAdjStateWindow();
        SetTimer(IDT_SEMADJ_STATE, kSemAdjStateMs);
        break;
    case IDT_TREND_SETTLE: TrendCycleFlags[3] = 0; break;
    case IDT_REMOTE_POLL: RemotePollTick(); break;
    case IDT_WAIT_DIALOG1: ErrorReportTick(); break;
    case IDT_STOP_NOTICE: StopNoticeTick(); break;
    case IDT_AUTO_MASS_CALIB:
        if (autoMassCalibStep_)
            autoMassCalibStep_();
        break;
    case IDT_ON_TIME: OnTimeTick(); break;
    case IDT_CHAMBER_LINE:
        view().DrawChamberInfo();
        SetTimer(IDT_CHAMBER_LINE, kChamberLineMs);
        break;
    default:
        // Timers 108 and 109 belong to modeless windows of the inspection
        // and only end here.
        if (IsInspectionTimer(id) && id != 108 && id != 109 && inspectionStep_)
            inspectionStep_(id);
        break;
    }
    if (app().InspectionFlag)
        frame().RefreshInspectionBar();
}

int RunControl::PollTimerId() const
{
    switch (mode()) {
    case MeasureScan: return IDT_SCAN;
    case MeasureTrend:
    case MeasureHeLeak: return IDT_TREND;
    case MeasureAnalog: return IDT_ANALOG;
    case MeasureCalibration: return IDT_CALIB;
    default: return 0;
    }
}

int RunControl::PollPeriodMs() const
{
    switch (PollTimerId()) {
    case IDT_SCAN: return int(std::clamp<qint64>(doc_.ScanPeriodMs(), 1, 0x7FFFFFFF));
    case IDT_TREND: return int(std::clamp<qint64>(doc_.TrendPeriodMs(), 1, 0x7FFFFFFF));
    case IDT_ANALOG: return m_analogPollMs;
    case IDT_CALIB: return kCalibrationPollMs;
    default: return 0;
    }
}

void RunControl::PollTick(int id)
{
    // A tick that outlived its run, or a timer of another mode, asks nothing.
    if (!doc_.Measuring || stopping_ || id != PollTimerId())
        return;
    const int period = PollPeriodMs();
    // While a SEM change settles, the trend timer keeps its pace but asks nothing.
    if (id == IDT_TREND && TrendHold()) {
        SetTimer(id, period);
        return;
    }
    commands().RequestReadData();
    if (id == IDT_TREND) {
        TrendCycleFlags[1] = 1;
        SetTimer(IDT_TREND_CYCLE2, 2 * period);
    }
    SetTimer(id, period);
}

void RunControl::ArmPollTimer()
{
    const int id = PollTimerId();
    if (id == IDT_ANALOG)
        m_analogPollMs = kAnalogPollMs;
    if (id == IDT_CALIB) {
        // The first request waits for the sensor to settle on the new run.
        SetTimer(id, kCalibrationSettleMs + kCalibrationPollMs);
        return;
    }
    if (id != 0)
        SetTimer(id, PollPeriodMs());
}

void RunControl::KillPollTimers()
{
    for (int id = IDT_SCAN; id <= IDT_CALIB; ++id)
        KillTimer(id);
    KillTimer(IDT_TREND_CYCLE2);
}

void RunControl::StartStatusWatch()
{
    if (m_statusWatchArmed)
        return;
    SetTimer(IDT_STATUS_WATCH, kStatusWatchMs);
    m_statusWatchArmed = 1;
}

void RunControl::StopStatusWatch()
{
    KillTimer(IDT_STATUS_WATCH);
    m_statusWatchArmed = 0;
}

void RunControl::StatusWatchTick()
{
    // The watchdog watches a sensor that measures or has its filament on.
    if (!doc_.Measuring && !doc_.FilamentOn) {
        m_statusWatchArmed = 0;
        return;
    }
    SetTimer(IDT_STATUS_WATCH, kStatusWatchMs);
    CheckSensorStatus();
}

void RunControl::HoldTrend(int ms)
{
    TrendCycleFlags[3] = 1;
    SetTimer(IDT_TREND_SETTLE, ms);
}

// ---------------------------------------------------------------- start and stop

void RunControl::SetMeasuringFlag(bool on)
{
    const int n = sensor();
    if (n >= 1 && n <= kSensors)
        app().sensorState[size_t(n)].measuring = on ? 1 : 0;
}

void RunControl::OnMesStartStop()
{
    OnMesButton();
}

void RunControl::StartStopMeasurement(bool start, StopCause cause)
{
    const int n = sensor();
    if (start) {
        if (doc_.Measuring || PollTimerId() == 0)
            return;
        doc_.ResetMeasurementData();
        // Each Analog run has its own sweeps and file: without this a second
        // run of the window appends its sweeps to the first run's file.
        if (mode() == MeasureAnalog) {
            doc_.sweepList.clear();
            doc_.sweepCounter = 1;
            doc_.workingSweep = STRUCT_Data_Analog{};
            doc_.AnalogRunPath.clear();
        }
        doc_.ErrorOutputStopped = 0;
        doc_.WarningOutputStopped = 0;
        doc_.CommErrorReported = 0;
        abnormalEnd_ = false;
        stopping_ = false;
        doc_.Measuring = 1;
        doc_.SwitchingInProgress = 1;
        frame().CheckMesButton(true);
        frame().EnableFilButton(false);
        if (!link().StartMeasurement(n))
            ResetMeasuringState(false);
        return;
    }

    if (!doc_.Measuring || stopping_)
        return;
    if (cause == StopCause::Operator && HePassUnderway()) {
        const int answer =
            MessageBox(QStringLiteral("He sensitivity is being calibrated. Do you want to terminate measurement."),
                       QStringLiteral("Confirmation of end of measurement"), BoxYesNo | BoxIconExclamation);
        if (answer == AnswerGone)
            return;
        if (answer != AnswerYes) {
            frame().CheckMesButton(true);
            return;
        }
    }
    if (cause != StopCause::Fault && !EndHePass(true, QString()))
        return;
    frame().CheckMesButton(false);
    KillPollTimers();
    stopping_ = true;
    doc_.SwitchingInProgress = 1;
    link().StopMeasurement(n);
}

bool RunControl::CsvFolderReady()
{
    const bool csvRun = mode() == MeasureScan || mode() == MeasureTrend;
    if (!csvRun || app().Auto_CSV_Save_Flag != 1 || doc_.Recipe.dataSaveMode == SaveNone)
        return true;
    window().ShowChildMessage(QStringLiteral("Wait. Searching for folder"));
    const bool exists = files().CsvFolderExists(doc_);
    window().CloseChildMessage();
    // The run's CSV file cannot be written: its sensor's alarm-log line,
    // once until the folder is there again.
    const QString folder = fromCp932(app().Auto_CSV_Save_Path);
    if (exists)
        reportWriteSuccess(folder);
    else
        reportRunWriteFailure(doc_, folder, QStringLiteral("the CSV folder does not exist"));
    return exists;
}

void RunControl::OnStartStopReply(int started)
{
    const int n = sensor();
    if (started) {
        doc_.SwitchingInProgress = 0;
        SetMeasuringFlag(true);
        // Before the PLC words and the run's files: a run tied to the
        // plant's lot is a PLC run and writes its folder trees.
        doc_.lotLinked = doc_.LotLinkAtRunStart();
        SetRunTitle(true);
        doc_.runStartTime = NowSeconds();
        if (mode() == MeasureAnalog)
            doc_.analogStartTime = doc_.runStartTime;
        frame().SetMeasureLamp(LampOn);
        plc().WriteModeWord(n, mode() == MeasureTrend ? 1 : 2);
        plc().ClearSensorWords(n, 0);
        // A start the PLC asked for is now running: its stop request counts from here.
        if (doc_.MeasurementRequest == 1)
            doc_.MeasurementRequest = 2;
        const Watch watch = Watched();
        if (!files().OpenRunFiles(doc_)) {
            // Its box may have outlived the window.
            if (watch.gone())
                return;
            StartStopMeasurement(false, StopCause::RunEnd);
        } else if (!CsvFolderReady()) {
            StartStopMeasurement(false, StopCause::RunEnd);
            if (MessageBox(QStringLiteral("CSV data saving file cannot be created. Stop measurement."),
                           QStringLiteral("File error"), BoxOk | BoxIconError | BoxTaskModal)
                == AnswerGone)
                return;
        } else if (!stopping_) {
            // A stop asked for before the start was acknowledged leaves the poll unarmed.
            ArmPollTimer();
            if (mode() == MeasureCalibration) {
                doc_.SavedSemSetting = doc_.semHv;
                StopStatusWatch();
                commands().SetRequestPending(false);
            } else {
                StartStatusWatch();
            }
        }
    } else {
        // A stop the run asked for; a fault's stop leaves the error on the outputs.
        const bool stopAskedFor = stopping_ && !abnormalEnd_;
        LeaveMeasuringState();
        plc().WriteModeWord(n, 0);
        plc().ClearSensorWords(n, 0);
        // The run's end save may retitle it after the file it wrote.
        SetRunTitle(false);
        files().EndRun(doc_, abnormalEnd_);
        // The run's files are finished: the window holds no lot run any more.
        doc_.lotLinked = 0;
        abnormalEnd_ = false;
        if (m_inspectRunWait == 1)
            m_inspectRunWait = 2;
        if (app().HostCOMFlag && host().RowState(n) == 1)
            host().SetSensorState(n, 0);
        boards().Version2Event(stopAskedFor ? AnalogOutEvent::StopReplyAfterStop : AnalogOutEvent::StopReply, &doc_);
    }
    // The selector invalidates the window, which its kind then draws in full;
    // only a Scan window has its scan picture drawn at once.
    view().ShowAnalogScanSelector();
    if (mode() == MeasureScan)
        graph().RefreshScanGraph();
}

void RunControl::SetRunTitle(bool measuring)
{
    doc_.Title = doc_.RunTitle(measuring);
    window().SetTitle(doc_.Title);
}

void RunControl::LeaveMeasuringState()
{
    doc_.Measuring = 0;
    doc_.SwitchingInProgress = 0;
    stopping_ = false;
    SetMeasuringFlag(false);
    doc_.StopTime = NowSeconds();
    if (mode() == MeasureAnalog)
        doc_.analogEndTime = doc_.StopTime;
    KillPollTimers();
    // A filament that stays on stays watched (a calibration run paused the watch).
    if (doc_.FilamentOn)
        StartStatusWatch();
    else
        StopStatusWatch();
    frame().CheckMesButton(false);
    frame().SetMeasureLamp(LampOff);
    frame().EnableFilButton(true);
    frame().EnableMesButton(MesStartAllowed());
}

void RunControl::ResetMeasuringState(bool redraw)
{
    LeaveMeasuringState();
    if (redraw)
        graph().UpdateAllViews();
}

void RunControl::OnMesButton()
{
    if (doc_.Measuring) {
        if (stopping_) {
            frame().CheckMesButton(false);
            return;
        }
        if (mode() == MeasureCalibration && doc_.CalibPhase > 0) {
            doc_.semHv = doc_.SavedSemSetting;
            SendCommand("SS", QString::fromUtf8("コレクター選択"));
        }
        StartStopMeasurement(false, StopCause::Operator);
        return;
    }
    if (PollTimerId() == 0 || AbortHoldsMes()) {
        frame().CheckMesButton(false);
        return;
    }
    if (mode() == MeasureCalibration && SemInFilamentOperation() && doc_.collector == 0) {
        const int answer = MessageBox(QStringLiteral("Sensor pressure is higher than 1e-5Pa?"),
                                      QStringLiteral("Confirm"), BoxYesNo | BoxIconQuestion);
        if (answer == AnswerGone)
            return;
        if (answer != AnswerYes) {
            if (MessageBox(QStringLiteral("Calibration stopped with fail.\nOut of calibration pressure range."),
                           QString(), BoxOk)
                == AnswerGone)
                return;
            frame().CheckMesButton(false);
            return;
        }
        SendCommand("SF", QString::fromUtf8("コレクター選択"));
    }
    StartStopMeasurement(true);
}

} // namespace ztx
