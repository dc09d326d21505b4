// The abnormal ends of a run: communication errors, sensor faults found by the
// status check, interlock faults in automatic Remote operation, and the
// notices the operator must acknowledge.
#include "measure/run_control.h"

#include "measure/pendrix_doc.h"
#include "protocol/sensor_commands.h"
#include "protocol/status_replies.h"

#include <utility>

namespace ztx {

namespace {

// Faults of the head itself; the interlock bits (total pressure, external)
// stop only the measurement of a sensor the plant runs.
constexpr int kHeadFaultBits = kErrorFilament | kErrorSem | kErrorRf;
constexpr int kInterlockBits = kErrorTpInterlock | kErrorExternal;

// The device alarms (bit 1 << `SensorAlarmType` code) of the fault bits the
// sensor reports.
int deviceAlarmsOf(int errorBits)
{
    static constexpr std::pair<int, int> kCodeOfBit[] = {
        {kErrorFilament, DeviceAlarmFilament},   {kErrorRf, DeviceAlarmRf},
        {kErrorSem, DeviceAlarmSem},             {kErrorTpInterlock, DeviceAlarmTpInterlock},
        {kErrorExternal, DeviceAlarmExternalInterlock},
    };
    int alarms = 0;
    for (const auto& [bit, code] : kCodeOfBit)
        if (errorBits & bit)
            alarms |= 1 << code;
    return alarms;
}

} // namespace

bool RunControl::AbortHoldsMes() const
{
    return doc_.SensorError != 0 || doc_.Aborted != 0;
}

bool RunControl::MesStartAllowed() const
{
    // In automatic Remote operation the plant starts and stops the runs: MES
    // stays disabled after a run it ended, or a filament it switched on.
    if (doc_.app().AutoMesFlag && doc_.RemoteMode)
        return false;
    return doc_.FilamentOn != 0 && !AbortHoldsMes();
}

bool RunControl::HePassUnderway() const
{
    return mode() == MeasureTrend && doc_.SemAdjFlag && doc_.HeCalibState == 1;
}

bool RunControl::EndHePass(bool send, const QString& faultText)
{
    if (mode() != MeasureTrend || !doc_.SemAdjFlag)
        return true;
    if (doc_.HeCalibState == 1) {
        if (!faultText.isEmpty()
            && MessageBox(faultText.arg(sensor()), QStringLiteral("Stops He sensitivity calibration processing"),
                          BoxOk | BoxIconError | BoxTaskModal)
                   == AnswerGone)
            return false;
        doc_.semHv = doc_.HeRangeCorrected(doc_.SavedSemSetting);
        if (send)
            SendCommand(command::semSetting(doc_.semHv, doc_.SensorTypeCopy.kind == 2),
                        QStringLiteral("SEM voltage setting"));
        // A fault cuts the pass short with the saved setting adopted; the
        // operator's own stop leaves no entry.
        if (!faultText.isEmpty())
            doc_.AddHeCalibHistory(2);
        doc_.HeCalibState = 2;
    } else if (doc_.HeCalibState != 2) {
        return true;
    }
    KillTimer(IDT_SEMADJ_STATE);
    frame().CloseSemAdjStateWindow();
    return true;
}

void RunControl::EndRunAbnormally(bool linkWorks)
{
    // The host row turns to ERR before the stop: the stop sets a running row
    // (state 1) to 0, and a fault must never be read as an idle sensor.
    if (doc_.Measuring && mode() == MeasureTrend && app().HostCOMFlag)
        host().SetSensorState(sensor(), 2);
    if (doc_.Measuring && !stopping_) {
        abnormalEnd_ = true;
        StartStopMeasurement(false, StopCause::Fault);
    }
    if (doc_.DegasRunning) {
        // A sensor that still answers gets its degas power taken away; after
        // a communication error the run just ends.
        const Watch watch = Watched();
        if (linkWorks)
            SwitchDegasPowerOff();
        if (watch.gone())
            return;
        EndDegasRun(false);
    }
}

void RunControl::ResetPlantAfterFault(bool wasMeasuringTrend, AnalogOutEvent boardsEvent)
{
    const int n = sensor();
    if (wasMeasuringTrend && app().HostCOMFlag)
        host().SetSensorState(n, 2);
    plc().WriteModeWord(n, 0);
    boards().Version2Event(boardsEvent, &doc_);
}

void RunControl::OnCommError(bool checksumError)
{
    // Once per error: the failed exchange, and the stop it causes, report once.
    if (doc_.CommErrorReported)
        return;
    doc_.CommErrorReported = 1;
    doc_.LinkFault = 1;
    const int n = sensor();
    const bool measuringTrend = doc_.Measuring && mode() == MeasureTrend;

    EndRunAbnormally(false);
    // The plant hears of the fault first; a box waits for someone to read it,
    // and nothing it holds may wait with it.
    ResetPlantAfterFault(measuringTrend, AnalogOutEvent::CommError);
    // A silent sensor is the device alarm of code 0, raised once here and
    // ended by the first status it answers again.
    doc_.FollowDeviceAlarms(kCommunicationDeviceAlarms, kCommunicationDeviceAlarms);
    const QString text = checksumError ? QStringLiteral("The communication error occurred. (CheckSum Err)")
                                       : QStringLiteral("The communication error occurred. ");
    link().AppendCommError(n, text.toLatin1());
    if (!EndHePass(false, QStringLiteral("Communication error has occurred in sensor %1. Stop He sensitivity "
                                         "calibration processing.")))
        return;
    MessageBox(text, QStringLiteral("Communication error Sensor %1").arg(n), BoxOk | BoxIconError | BoxTaskModal);
}

void RunControl::CheckSensorStatus()
{
    const int n = sensor();
    if (link().IsExchangeRunningHere(n)) {
        // A synchronous command waits for its reply and its pumped events
        // brought us here: the sensor is not silent, only busy. Ask again
        // shortly, once that exchange is over.
        SetTimer(IDT_STATUS_WATCH, kStatusCheckRetryMs);
        m_statusWatchArmed = 1;
        return;
    }
    // A worker asks, so a silent sensor's tries never hold the window, the
    // plant outputs or the other sensors; the reply comes to OnStatusReply.
    if (commands().RequestStatus())
        return;
    link().SetStatusCheckInProgress(n, true);
    QByteArray reply;
    const int length = commands().SendCommandLen("ES", int(kSensorStatusReplyLength), reply);
    link().SetStatusCheckInProgress(n, false);
    OnStatusReply(length == kSensorStatusReplyLength ? reply : QByteArray());
}

void RunControl::OnStatusReply(const QByteArray& reply)
{
    link().SetStatusCheckInProgress(sensor(), false);
    const auto status = reply.size() == kSensorStatusReplyLength
                            ? parseSensorStatusReply(reply.constData(), reply.size())
                            : std::nullopt;
    if (!status) {
        OnCommError(false);
        return;
    }
    // The sensor answers again: a later failure is a new error to report.
    doc_.CommErrorReported = 0;
    doc_.LinkFault = 0;
    doc_.FilamentPower = status->filamentOn ? 1 : 0;
    doc_.RfPower = status->rfOn ? 1 : 0;
    doc_.SemPower = status->semOn ? 1 : 0;
    const int bits = status->errorBits;
    // The plant and the alarm log hear of each fault, and of its end, before
    // any box opens; an answer at all ends a communication alarm.
    doc_.FollowDeviceAlarms(deviceAlarmsOf(bits), kCommunicationDeviceAlarms | kStatusDeviceAlarms);
    // The PLC's requests wait while the sensor reports a fault.
    const bool wasAborted = doc_.Aborted != 0;
    doc_.ReadErrorStatus(bits);
    frame().SetFilamentLamp(bits & kErrorFilament ? LampError : (status->filamentOn ? LampOn : LampOff));
    frame().SetRfLamp(bits & kErrorRf ? LampError : (status->rfOn ? LampOn : LampOff));
    window().SetSemLamp(bits & kErrorSem ? LampError : (status->semOn ? LampOn : LampOff));
    window().SetTpInterlockLamp(bits & kErrorTpInterlock ? LampOn : (doc_.TpInterlockActive ? LampOff : LampInactive));
    frame().SetExtInterlockLamp(bits & kErrorExternal ? LampOn : LampOff);

    if (bits == 0) {
        doc_.Aborted = 0;
        frame().CloseSensorErrorWindow();
        // The fault that held MES back is gone.
        if (wasAborted && !doc_.Measuring && !doc_.SwitchingInProgress && MesStartAllowed())
            frame().EnableMesButton(true);
        return;
    }
    // A fault is acted on once, until the sensor reports no fault again.
    if (doc_.Aborted)
        return;
    if ((bits & kHeadFaultBits) == 0 && (bits & kInterlockBits) && app().AutoMesFlag && doc_.RemoteMode)
        AbortMeasurement(bits);
    else
        AbortRun(bits);
}

void RunControl::AbortRun(int errorBits)
{
    const int n = sensor();
    const bool measuringTrend = doc_.Measuring && mode() == MeasureTrend;
    frame().CloseSensorErrorWindow();
    doc_.SensorError = 1;
    doc_.Aborted = 1;
    if (!EndHePass(true,
                   QStringLiteral("Trouble has occurred in sensor %1. Stops He sensitivity calibration processing.")))
        return;
    if (mode() == MeasureCalibration && doc_.Measuring && doc_.CalibPhase > 0) {
        doc_.semHv = doc_.SavedSemSetting;
        graph().UpdateAllViews();
        plc().WriteCalibStatusWord(n, 3);
        plc().SetSensorStatus(n, 10, 1, 0);
        doc_.PlcCalibStatus = 3;
        SendCommand("SS", QString::fromUtf8("コレクター選択"));
    }
    EndRunAbnormally(true);
    ResetPlantAfterFault(measuringTrend, AnalogOutEvent::RunAborted);
    if (!doc_.ErrorReportOpen) {
        doc_.ErrorReportOpen = 1;
        frame().OpenSensorErrorReport(n, errorBits);
        SetTimer(IDT_WAIT_DIALOG1, kAcknowledgePollMs);
        graph().UpdateAllViews();
    }
}

void RunControl::AbortMeasurement(int errorBits)
{
    const bool measuringTrend = doc_.Measuring && mode() == MeasureTrend;
    doc_.SensorError = 1;
    doc_.Aborted = 1;
    if (!EndHePass(true,
                   QStringLiteral("Trouble has occurred in sensor %1. Stops He sensitivity calibration processing.")))
        return;
    EndRunAbnormally(true);
    ResetPlantAfterFault(measuringTrend, AnalogOutEvent::RunAborted);
    frame().ShowInterlockStatus(sensor(), errorBits & kInterlockBits);
}

void RunControl::ErrorReportTick()
{
    if (doc_.ErrorReportOpen != 1)
        return;
    if (frame().SensorErrorReportAcknowledged()) {
        frame().DestroySensorErrorReport();
        doc_.ErrorReportOpen = 0;
    } else {
        SetTimer(IDT_WAIT_DIALOG1, kAcknowledgePollMs);
    }
}

void RunControl::ShowStopNotice(const QString& text, const QString& caption)
{
    frame().OpenStopNotice(text, caption);
    SetTimer(IDT_STOP_NOTICE, kAcknowledgePollMs);
}

void RunControl::StopNoticeTick()
{
    if (frame().StopNoticeAcknowledged())
        frame().DestroyStopNotice();
    else
        SetTimer(IDT_STOP_NOTICE, kAcknowledgePollMs);
}

} // namespace ztx
