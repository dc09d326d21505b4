// The run control of a sensor window: the timers that pace the sensor's
// measurement cycle, the start and stop of a run and what its replies do, the
// filament and the Local/Remote mode, the abnormal ends of a run (sensor
// faults and communication errors), the degassing run of the degas panel and
// the hourly ON-time jobs. The sensor window owns one; every tick of its timer
// host comes to OnTimer.
//
// One sample of a Trend run: the trend timer ticks -> the run control asks
// the document's command layer for a data read -> the worker's reply reaches
// the document through the main frame -> the next tick asks again. While the
// reply is late, ticks only come back after 40 ms (see run_timers.h).
#pragma once

#include "measure/run_control_ports.h"
#include "measure/run_timers.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>

class CPendrixZTXDoc;

namespace ztx {

class SensorWindow;
class GraphView;
class SensorCommands;
class PlcLink;
class HostLink;
class AnalogBoards;
enum class AnalogOutEvent : int;
struct AppState;

class RunControl
{
public:
    struct Ports
    {
        RunControlFrame* frame = nullptr;
        RunControlView* view = nullptr;
        RunLink* link = nullptr;
        RunFiles* files = nullptr;
    };

    // Why a run is stopped. Only a stop the operator or the program asks for
    // questions a He sensitivity calibration pass; the end of the run's time,
    // an external stop and a change of operating mode stop it without asking,
    // and a fault has ended the pass itself.
    enum class StopCause
    {
        Operator,
        RunEnd,
        External,
        ModeChange,
        Fault
    };

    // The window timers are the document's window's (its SetTimer/KillTimer).
    RunControl(CPendrixZTXDoc& doc, Ports ports);
    explicit RunControl(CPendrixZTXDoc& doc) : RunControl(doc, Ports()) {}
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;

    CPendrixZTXDoc& document() { return doc_; }
    // The ports it runs on. A harness may put a port of its own in front of
    // the window's, one that passes every call on.
    const Ports& ports() const { return ports_; }
    void setPorts(const Ports& ports) { ports_ = ports; }

    // The timers a sensor window runs from its opening: the ON-time jobs,
    // the chamber line with a PLC or CC-Link link, the remote polling in
    // automatic Remote operation.
    void StartWindowTimers();

    // ---- `CChildFrame::OnTimer`
    void OnTimer(int id);

    // ---- start and stop of a run
    // Button 1022 (MES) and command 32847 ("&Mes. Start/Stop").
    void OnMesButton();
    void OnMesStartStop();
    void StartStopMeasurement(bool start, StopCause cause = StopCause::Operator);
    // WM_SENSOR_RUN_STATE: 1 after an acknowledged start, 0 after a stop
    // (also when the stop command failed).
    void OnStartStopReply(int started);
    // Leaves the measuring state without a stop exchange (a refused or failed
    // start); `redraw` redraws the views afterwards.
    void ResetMeasuringState(bool redraw);

    // ---- filament
    // Button 1010 (FIL) and command 32846 ("&Filament On/Off").
    void OnFilButton();
    void SwitchFilament(bool on, bool enableMes);

    // ---- operating mode (commands 32873, 32874)
    void OnLocalMode();
    void OnRemoteMode();

    // ---- abnormal ends
    void OnCommError(bool checksumError);
    void CheckSensorStatus();
    // The reply of the status check's "ES" a worker read (empty when every
    // try failed).
    void OnStatusReply(const QByteArray& reply);
    void AbortRun(int errorBits);
    void AbortMeasurement(int errorBits);
    // A `CDlgMessage` notice, polled by timer 24 until acknowledged.
    void ShowStopNotice(const QString& text, const QString& caption);

    // ---- degassing: button 1029 of the degas panel, and its timer 5
    void DegasStartStop();
    void DegasStep();

    // ---- the hourly ON-time jobs of timer 45
    void SaveFilamentOnTime();
    void PollLsStatus();

    // Holds the trend polling for `ms` (the settle time of a SEM change).
    void HoldTrend(int ms);

    // Procedures of other parts that run in this window's ticks.
    void setInspectionStep(std::function<void(int id)> step) { inspectionStep_ = std::move(step); }
    void setAutoMassCalibStep(std::function<void()> step) { autoMassCalibStep_ = std::move(step); }

    // ---- the window's run-control fields
    // The trend-cycle flags: [1] a trend request went out in this cycle
    // (cleared by timer 12), [3] the trend-hold flag (cleared by timer 14).
    std::array<qint32, 4> TrendCycleFlags{};
    // The inspection procedures' handshake: a step sets 1 when it starts a
    // run, the stop reply turns 1 into 2.
    qint32 m_inspectRunWait = 0;
    qint32 m_statusWatchArmed = 0;
    qint32 m_analogPollMs = kAnalogPollMs;
    // Last runs of the two hourly jobs (s since 1970) and their alarm flags.
    qint64 m_lastFilamentTimeCheck = 0;
    qint64 m_lastLsCheck = 0;
    qint32 m_filamentTimeAlarm = 0;
    qint32 m_semTimeAlarm = 0;
    // "FR1"/"FR2" may go out again for a sensor (by sensor number 0..32).
    std::array<quint8, 33> m_fr1Rearm{};
    std::array<quint8, 33> m_fr2Rearm{};

    bool TrendHold() const { return TrendCycleFlags[3] != 0; }
    bool Stopping() const { return stopping_; }

private:
    // neighbours
    SensorWindow& window();
    GraphView& graph();
    SensorCommands& commands();
    PlcLink& plc();
    HostLink& host();
    AnalogBoards& boards();
    RunControlFrame& frame();
    RunControlView& view();
    RunLink& link();
    RunFiles& files();
    AppState& app();
    int sensor() const;
    int mode() const;

    // The wall clock, in seconds since 1970.
    static qint64 NowSeconds();
    void SetTimer(int id, int ms);
    void KillTimer(int id);
    // What a box's caller looks at afterwards: this run control (and so its
    // window, which owns it) and its document.
    struct Watch
    {
        std::weak_ptr<const char> self, document;
        bool gone() const { return self.expired() || document.expired(); }
    };
    Watch Watched() const;
    // The window's box; AnswerGone when this run control, its window or its
    // document went while the box was open.
    int MessageBox(const QString& text, const QString& caption, int kind);
    int SendCommand(const QByteArray& text, const QString& label);

    // ticks
    void PollTick(int id);
    void StatusWatchTick();
    void ErrorReportTick();
    void StopNoticeTick();
    void RemotePollTick();
    void OnTimeTick();

    // the poll timer of the document's mode (0 for none) and its period
    int PollTimerId() const;
    int PollPeriodMs() const;
    void ArmPollTimer();
    void KillPollTimers();
    void StartStatusWatch();
    void StopStatusWatch();
    void SetMeasuringFlag(bool on);
    // The window title of a running (or stopped) run.
    void SetRunTitle(bool measuring);
    void LeaveMeasuringState();
    bool CsvFolderReady();

    // faults
    void EndRunAbnormally(bool linkWorks);
    // The host link, the PLC's mode word and the boards' row of the fault.
    void ResetPlantAfterFault(bool wasMeasuringTrend, AnalogOutEvent boardsEvent);
    bool HePassUnderway() const;
    // A run the sensor's fault aborted holds MES back until the operator has
    // switched the filament or the mode (the sensor-error flag) and the
    // sensor reports no fault any more (the abort flag).
    bool AbortHoldsMes() const;
    // MES may start a run: the filament is on and no abort holds it back.
    bool MesStartAllowed() const;
    // Ends a He pass that a stop or fault cuts short: the saved SEM setting
    // comes back (sent when `send`), `faultText` (with %1 the sensor) is shown
    // first when not empty.
    // False when the fault's box outlived this run control.
    [[nodiscard]] bool EndHePass(bool send, const QString& faultText);
    bool SemInFilamentOperation() const;
    int PowerSelection() const;

    // degas
    void StartDegasRun();
    void StopDegasRun();
    void EndDegasRun(bool interrupted);
    bool SwitchDegasPowerOff();
    int DegasStepPower(qint64 elapsedSeconds) const;

    void SendHourMeterCheck(bool semHours);

    CPendrixZTXDoc& doc_;
    Ports ports_;
    // Watched across each box: gone, and the box's caller returns.
    std::shared_ptr<const char> alive_ = std::make_shared<const char>();
    bool stopping_ = false;
    bool abnormalEnd_ = false;
    bool degasStopPressed_ = false;
    std::function<void(int)> inspectionStep_;
    std::function<void()> autoMassCalibStep_;
};

// The degas power (percent) `elapsedSeconds` into a degassing run of the
// recipe's degas mode (0 SLOW, 1 FAST, 2 FF, 3 FM): SLOW climbs 1 % every
// 10 s from 1 % up to the maximum; the others give the maximum at once.
int DegasRampPower(int degasMode, int maxPower, qint64 elapsedSeconds);

} // namespace ztx
