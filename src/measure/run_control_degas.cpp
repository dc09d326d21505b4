// The degassing run of the degas panel: its start and stop (button 1029) and
// the step of timer 5 that sets the power and ends the run.
#include "measure/run_control.h"

#include "measure/pendrix_doc.h"
#include "protocol/sensor_commands.h"
#include "protocol/status_replies.h"
#include "sensorlink/document_command.h"

#include <algorithm>

namespace ztx {

namespace {

// How long the sensor keeps degassing after the operator's Stop, so the
// power has come down before the run counts as ended.
constexpr qint64 kDegasRunOutSeconds = 30;
// A SLOW ramp gains 1 % this often.
constexpr qint64 kSlowRampStepSeconds = 10;
// `CPLCinterface::SetSensorStatus` type of the degas power state.
constexpr int kPlcDegasStatus = 9;

} // namespace

int DegasRampPower(int degasMode, int maxPower, qint64 elapsedSeconds)
{
    const int top = std::clamp(maxPower, 0, 100);
    if (degasMode != 0)
        return top;
    const qint64 ramp = 1 + std::max<qint64>(elapsedSeconds, 0) / kSlowRampStepSeconds;
    return int(std::min<qint64>(ramp, top));
}

int RunControl::DegasStepPower(qint64 elapsedSeconds) const
{
    return DegasRampPower(doc_.Recipe.run.degasMode, doc_.Recipe.run.degasMaxPower, elapsedSeconds);
}

void RunControl::DegasStartStop()
{
    if (doc_.runStartTime != 0 && doc_.DegasRunning)
        StopDegasRun();
    else
        StartDegasRun();
}

void RunControl::StartDegasRun()
{
    StopStatusWatch();
    // Every power of the head goes off first; a refused command leaves the
    // run unstarted (the command layer has told the operator).
    if (doc_.FilamentOn || doc_.FilamentPower) {
        if (!doc_.SetFilament(0))
            return;
        doc_.FilamentPower = 0;
        frame().SetFilamentLamp(LampOff);
    }
    if (doc_.RfPower) {
        if (!SendCommand("R0", QStringLiteral("RF Power OFF")))
            return;
        doc_.RfPower = 0;
        frame().SetRfLamp(LampOff);
    }
    if (doc_.SemPower) {
        if (!doc_.SetSemHighVoltage(0))
            return;
        doc_.SemPower = 0;
        window().SetSemLamp(LampOff);
    }
    frame().EnableFilButton(false);
    if (!SendCommand("DM1", QStringLiteral("Change Degas Mode")))
        return;
    doc_.Measuring = 1;
    doc_.DegasRunning = 1;
    doc_.CommErrorReported = 0;
    plc().WriteDegasCompWord(sensor(), 0);
    SetMeasuringFlag(true);
    doc_.runStartTime = NowSeconds();
    doc_.DegasProcessingTime = (qint64(doc_.Recipe.run.degasHours) * 60 + doc_.Recipe.run.degasMinutes) * 60;
    degasStopPressed_ = false;
    view().SetDegasButtonText(QStringLiteral("Stop"));
    SetTimer(IDT_DEGAS_STEP, kDegasStepMs);
    view().DrawDegasPanel();
}

bool RunControl::SwitchDegasPowerOff()
{
    if (!doc_.DegasPowerFlag)
        return true;
    const int n = sensor();
    QByteArray reply;
    const int length = commands().SendCommandLen(command::degasPower(0), int(kDegasReplyLength), reply);
    if (length == kDegasReplyLength) {
        plc().SetSensorStatus(n, kPlcDegasStatus, 0, 0);
    } else {
        plc().SetSensorStatus(n, kPlcDegasStatus, 1, 0);
        // A degas the PLC asked for reports the failure as its degas alarm alone.
        if (!(app().PlcFlag && doc_.PlcDegasFlag)) {
            const QString text = commandErrorText(n, QStringLiteral("Degas power off"));
            if (MessageBox(text, QStringLiteral("Communication error"), BoxOk | BoxIconError | BoxTaskModal)
                == AnswerGone)
                return false;
            link().AppendCommError(n, text.toLatin1());
        }
    }
    if (!doc_.SetFilament(0))
        return false;
    doc_.FilamentPower = 0;
    frame().SetFilamentLamp(LampOff);
    doc_.DegasPowerFlag = 0;
    return true;
}

void RunControl::StopDegasRun()
{
    view().EnableDegasButton(false);
    SetMeasuringFlag(false);
    doc_.DegasPower = 0;
    degasStopPressed_ = true;
    const Watch watch = Watched();
    SwitchDegasPowerOff();
    if (watch.gone())
        return;
    doc_.DegasProcessingTime = (NowSeconds() - doc_.runStartTime) + kDegasRunOutSeconds;
}

void RunControl::EndDegasRun(bool interrupted)
{
    KillTimer(IDT_DEGAS_STEP);
    doc_.runStartTime = 0;
    doc_.DegasRunning = 0;
    doc_.Measuring = 0;
    SetMeasuringFlag(false);
    degasStopPressed_ = false;
    view().SetDegasButtonText(QStringLiteral("Start"));
    view().EnableDegasButton(true);
    view().DrawDegasPanel();
    if (!interrupted && doc_.RemoteMode && (app().PlcFlag || app().CCLinkFlg))
        plc().WriteDegasCompWord(sensor(), 1);
    doc_.PlcDegasFlag = 0;
    // The inspection's DEGAS waits for the end of its degas run.
    if (m_inspectRunWait == 1)
        m_inspectRunWait = 2;
    if (interrupted)
        MessageBox(QStringLiteral("Degas was stopped."), QString(), BoxOk);
}

void RunControl::DegasStep()
{
    if (doc_.runStartTime == 0 || !doc_.DegasRunning)
        return;
    const qint64 elapsed = NowSeconds() - doc_.runStartTime;
    if (elapsed >= doc_.DegasProcessingTime) {
        // A run that reached its time with the power still on is brought down
        // here, as the operator's Stop would have done.
        const bool interrupted = degasStopPressed_;
        if (!interrupted)
            SwitchDegasPowerOff();
        EndDegasRun(interrupted);
        return;
    }
    if (!degasStopPressed_) {
        const int power = DegasStepPower(elapsed);
        if (power > 0)
            doc_.DegasPowerFlag = 1;
        commands().RequestDegasStatus(command::degasPower(power));
    }
    view().DrawDegasPanel();
    SetTimer(IDT_DEGAS_STEP, kDegasStepMs);
}

} // namespace ztx
