// The filament, the Local and Remote operating modes with the remote polling
// of timer 21, and the hourly ON-time jobs of timer 45.
#include "measure/run_control.h"

#include "measure/pendrix_doc.h"
#include "protocol/status_replies.h"

namespace ztx {

namespace {

// The FIL button's operation flags ("FILButton"): FIL + 2 RF + 4 SEM.
constexpr int kSelectFilament = 1;
constexpr int kSelectRf = 2;
constexpr int kSelectSem = 4;

constexpr qint64 kOnTimeCheckSeconds = 3600;

} // namespace

int RunControl::PowerSelection() const
{
    const int n = doc_.SensorNo();
    if (n < 1 || n > kSensors)
        return 0;
    return doc_.app().sensorSettings[size_t(n)].FILButton;
}

bool RunControl::SemInFilamentOperation() const
{
    return (PowerSelection() & kSelectSem) != 0;
}

// ---------------------------------------------------------------- filament

void RunControl::SwitchFilament(bool on, bool enableMes)
{
    const int selection = PowerSelection();
    if (on) {
        // A filament that did not come on is not reported as on.
        if (selection & kSelectFilament) {
            if (!doc_.SetFilament(1))
                return;
            doc_.FilamentPower = 1;
            frame().SetFilamentLamp(LampOn);
        }
        if (selection & kSelectRf) {
            if (SendCommand("R1", QStringLiteral("RF Power ON"))) {
                doc_.RfPower = 1;
                frame().SetRfLamp(LampOn);
            }
        }
        doc_.FilamentOn = 1;
        if (enableMes && MesStartAllowed())
            frame().EnableMesButton(true);
        StartStatusWatch();
        boards().Version2Event(AnalogOutEvent::FilamentOn, &doc_);
        return;
    }
    if (selection & kSelectFilament) {
        if (doc_.SetFilament(0)) {
            doc_.FilamentPower = 0;
            frame().SetFilamentLamp(LampOff);
        }
    }
    if (selection & kSelectRf) {
        if (SendCommand("R0", QStringLiteral("RF Power OFF"))) {
            doc_.RfPower = 0;
            frame().SetRfLamp(LampOff);
        }
    }
    doc_.FilamentOn = 0;
    frame().EnableMesButton(false);
    if (!doc_.Measuring)
        StopStatusWatch();
    boards().Version2Event(AnalogOutEvent::FilamentOff, &doc_);
}

void RunControl::OnFilButton()
{
    doc_.SensorError = 0;
    if (doc_.Measuring || doc_.DegasRunning) {
        // The filament stays as it is while a run uses it.
        frame().CheckFilButton(doc_.FilamentOn != 0);
        return;
    }
    doc_.SwitchingInProgress = 1;
    frame().EnableFilButton(false);
    if (!doc_.FilamentOn) {
        SwitchFilament(true, true);
        if (doc_.FilamentOn && SemInFilamentOperation() && doc_.SensorTypeCopy.hasSem) {
            if (doc_.SetSemHighVoltage(1)) {
                doc_.SemPower = 1;
                window().SetSemLamp(LampOn);
            }
        }
    } else {
        if (doc_.SemPower) {
            if (doc_.SetSemHighVoltage(0)) {
                doc_.SemPower = 0;
                window().SetSemLamp(LampOff);
            }
        }
        SwitchFilament(false, false);
    }
    doc_.SwitchingInProgress = 0;
    frame().EnableFilButton(true);
    frame().CheckFilButton(doc_.FilamentOn != 0);
    boards().Version2Event(AnalogOutEvent::FilButton, &doc_);
}

// ---------------------------------------------------------------- operating mode

void RunControl::OnLocalMode()
{
    const QString question =
        QStringLiteral("Although measurement is continuing, would you like to change to Local mode?");
    if (doc_.DegasRunning) {
        if (MessageBox(question, QString(), BoxYesNo | BoxIconQuestion) == AnswerYes && !degasStopPressed_)
            StopDegasRun();
        return;
    }
    if (!app().AutoMesFlag || doc_.RemoteMode != 1)
        return;
    if (doc_.Measuring) {
        if (MessageBox(question, QString(), BoxYesNo | BoxIconQuestion) != AnswerYes)
            return;
        StartStopMeasurement(false, StopCause::ModeChange);
    }
    const int n = sensor();
    KillTimer(IDT_REMOTE_POLL);
    doc_.RemoteMode = 0;
    doc_.SensorError = 0;
    plc().WriteCalibStatusWord(n, 0);
    plc().WriteDegasCompWord(n, 0);
    window().ApplyLocalRemoteMode(0, 0);
    if (app().HostCOMFlag)
        host().ResetSensor(n);
    boards().Version2Event(AnalogOutEvent::LocalRemoteMode, &doc_);
}

void RunControl::OnRemoteMode()
{
    if (!app().AutoMesFlag || doc_.RemoteMode != 0)
        return;
    // The plant reads pressures; a run in ion current or ppm cannot be handed over.
    const int unit = doc_.ValueSet();
    if (unit == 0 || unit == 2) {
        MessageBox(
            QStringLiteral("Remote mode needs the vertical axis in pressure; it cannot be used with [A] or [ppm]."),
            QString(), BoxOk | BoxIconExclamation);
        return;
    }
    if (doc_.Measuring) {
        if (MessageBox(QStringLiteral("Although measurement is continuing, would you like to change to Remote mode?"),
                       QString(), BoxYesNo | BoxIconQuestion)
            != AnswerYes)
            return;
        StartStopMeasurement(false, StopCause::ModeChange);
    }
    const int n = sensor();
    doc_.RemoteMode = 1;
    doc_.SensorError = 0;
    doc_.RequestBlock = 0;
    window().ApplyLocalRemoteMode(1, 0);
    if (app().HostCOMFlag)
        host().ResetSensor(n);
    boards().Version2Event(AnalogOutEvent::LocalRemoteMode, &doc_);
    SetTimer(IDT_REMOTE_POLL, kRemotePollMs);
}

void RunControl::RemotePollTick()
{
    if (!app().AutoMesFlag || doc_.RemoteMode != 1)
        return;
    const int n = sensor();
    // A refused start during the automatic sequence asks the degas to stop,
    // as the PLC's degas request word 2 does.
    if (!plc().CheckStartConditions(n) && (app().PlcFlag || app().AutoStartFlag))
        doc_.DegasStopFlag = 1;
    if (doc_.DegasStopFlag) {
        doc_.DegasStopFlag = 0;
        if (doc_.DegasRunning && !degasStopPressed_)
            StopDegasRun();
    }
    // While a box of this window waits for its answer the plant's requests
    // wait too: a start that fails shows its one box, and no second run
    // starts (and fails) inside the first box's loop.
    const bool boxOpen = window().BoxOpen();
    if (app().PlcFlag && !boxOpen)
        doc_.AutoMeasureFilamentControl();
    // The version-2 board's digital inputs start and stop sensor 1's runs.
    if (n == 1 && app().AnaOut2Flag && app().AnaOut2Ready && !boxOpen)
        doc_.CheckExternalStartStop();

    // The PLC asks for an hour meter reset by a flag; each request is sent
    // once and answered until the flag drops again.
    if (n >= 1 && n <= kSensors) {
        SensorRuntime& rt = app().sensorState[size_t(n)];
        for (int k = 0; k < 2; ++k) {
            quint8& rearm = k == 0 ? m_fr1Rearm[size_t(n)] : m_fr2Rearm[size_t(n)];
            if (rt.filamentResetFlag[size_t(k)] == 1) {
                if (rearm) {
                    rearm = 0;
                    const int ok = k == 0 ? SendCommand("FR1", QStringLiteral("Resetting of FIL1 ON integral time"))
                                          : SendCommand("FR2", QStringLiteral("Resetting of FIL2 ON integral time"));
                    if (ok)
                        rt.filamentResetAnswer[size_t(k)] = 1;
                }
            } else if (rt.filamentResetFlag[size_t(k)] == 0) {
                rt.filamentResetAnswer[size_t(k)] = 0;
                rearm = 1;
            }
        }
    }
    if (!app().PlcFlag && !app().AutoStartFlag && !link().IsGaugePending(n))
        commands().RequestGauge();
    SetTimer(IDT_REMOTE_POLL, kRemotePollMs);
}

// ---------------------------------------------------------------- ON-time jobs

void RunControl::OnTimeTick()
{
    const qint64 now = NowSeconds();
    if (doc_.FilamentOn && now - m_lastFilamentTimeCheck > kOnTimeCheckSeconds)
        SaveFilamentOnTime();
    if (doc_.SemPower && now - m_lastLsCheck > kOnTimeCheckSeconds)
        PollLsStatus();
    SetTimer(IDT_ON_TIME, kOnTimeJobsMs);
}

void RunControl::SaveFilamentOnTime()
{
    m_lastFilamentTimeCheck = NowSeconds();
    SendHourMeterCheck(false);
}

void RunControl::PollLsStatus()
{
    m_lastLsCheck = NowSeconds();
    SendHourMeterCheck(true);
}

void RunControl::SendHourMeterCheck(bool semHours)
{
    const int n = sensor();
    if (n < 1 || n > kSensors)
        return;
    const bool second = doc_.filament == 1;
    const QByteArray command = semHours ? "LS" : (second ? "LF2" : "LF1");
    QByteArray reply;
    if (commands().SendCommandLen(command, int(kHourMeterReplyLength), reply) != kHourMeterReplyLength)
        return;
    const auto hours = parseHourMeterReply(reply.constData(), reply.size());
    if (!hours)
        return;
    const SensorSettings& s = app().sensorSettings[size_t(n)];
    const int limit = semHours ? s.Sem_Time_Alarm : (second ? s.Fil2_Time_Alarm : s.Fil1_Time_Alarm);
    const qint32 raised = limit > 0 && *hours >= limit ? 1 : 0;
    if (!semHours)
        app().sensorState[size_t(n)].filamentOnTime[second ? 1 : 0] = *hours;
    qint32& flag = semHours ? m_semTimeAlarm : m_filamentTimeAlarm;
    if (raised != flag) {
        flag = raised;
        frame().SetOnTimeAlarm(semHours ? 1 : 0, raised != 0);
    }
}

} // namespace ztx
