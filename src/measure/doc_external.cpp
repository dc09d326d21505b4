// What the document does for the plant around the sensor: the total pressure
// of the gauge with the automatic start and stop, the SEM interlock, the
// analyser protection, the PLC's measurement and filament requests and the
// external start and stop inputs.
#include "measure/pendrix_doc.h"

#include "measure/analog_input_conversion.h"
#include "platform/number_text.h"

#include <algorithm>

using namespace ztx;

namespace {

// The start and end pressures (Pa) of the automatic measurement for a gauge
// kind; a VKDR gauge takes the pair of its range code (the 1D pair for a
// code that names none).
PressurePair autoPressures(const AnalogInputAutoSetting& a, int gaugeKind, int rangeCode)
{
    switch (gaugeKind) {
    case 1: return {a.RemotePressPG, a.RemotePressPGEnd};
    case 2: return {a.RemotePressJT1, a.RemotePressJT1End};
    case 5: {
        const size_t slot = size_t(std::max(0, vkdrRangeSlot(rangeCode)));
        return {a.RemotePressVKDR[slot], a.RemotePressVKDREnd[slot]};
    }
    default: return {a.RemotePress, a.RemotePressEnd};
    }
}

} // namespace

void CPendrixZTXDoc::OnTotalPressure(float pressure)
{
    TotalPressure = pressure;
    if (measureMode == MeasureCalibration) {
        const int start = plc().ReadCalibStartWord(sensorNo);
        if (Measuring && start != 0 && PlcCalibStatus == 0) {
            plc().WriteCalibStatusWord(sensorNo, 1);
            PlcCalibStatus = 1;
        } else if (!Measuring && start == 0 && PlcCalibStatus >= 2) {
            plc().WriteCalibStatusWord(sensorNo, 0);
            ClearDeviceAlarms(0);
            PlcCalibStatus = 0;
        }
    }
    plc().CheckStartConditions(sensorNo);

    if (!app_.PlcFlag && !app_.AutoStartFlag && app_.AutoMesFlag && RemoteMode && !fromFile) {
        const AnalogInputAutoSetting& a = AnalogInputAuto;
        const PressurePair limits = autoPressures(a, gaugeType, AnalogInput.ch[0].PRange);
        const double pa = UnitFactor != 0.0f ? pressure / UnitFactor : pressure;
        const qint64 now = CTime::GetCurrentTime().GetTime();
        const qint64 delay = a.MesDelayTime;
        // The pressure must stay on its side for the whole delay.
        AutoStartSince = !Measuring && pa <= limits.start ? (AutoStartSince ? AutoStartSince : now) : 0;
        AutoStopSince =
            Measuring && !ExternalStartHeld && pa >= limits.end ? (AutoStopSince ? AutoStopSince : now) : 0;
        // A box of the window holds the start until it is answered.
        if (AutoStartSince && now - AutoStartSince >= delay && !window().BoxOpen()) {
            AutoStartSince = 0;
            window().StartStopMeasurement(true);
        } else if (AutoStopSince && now - AutoStopSince >= delay) {
            AutoStopSince = 0;
            window().StartStopMeasurement(false);
        }
    }
    view().RedrawIfFollowing();
}

bool CPendrixZTXDoc::CheckSemInterlock(double totalPressurePa)
{
    if (!semInterlock || collector == 1 || !Measuring || !(semInterlockPressure > 0.0f)
        || !(totalPressurePa > semInterlockPressure))
        return false;
    window().StartStopMeasurement(false);
    window().ShowStopNotice(QStringLiteral("Over SEM interlock value. Stop measurement."),
                            QString::fromLatin1("SEM interlock " + formatText("Sensor%d", sensorNo)));
    return true;
}

void CPendrixZTXDoc::CheckAnalyserProtection(const std::function<std::optional<double>(int mass)>& currentAt)
{
    const bool watched = (measureMode == MeasureScan && ProtectionSwitches.scanWatch)
                         || (measureMode == MeasureTrend && ProtectionSwitches.trendWatch);
    if (!watched || recordCount == 0)
        return;
    const CZTXData& rec = records[size_t(recordCount - 1)];
    const double t = double(rec.time);
    // The integral steps from the previous record of this run only: the
    // first record of a run (or of a new segment of it) starts afresh, so the
    // pause before it never counts as measured charge.
    if (recordCount < 2)
        ProtectionState.forgetPreviousFrame();
    const ProtectionOutcome out =
        checkAnalyserProtection(protection, ProtectionSwitches, collector == 1, t, currentAt, ProtectionState);
    for (const ProtectionEvent& e : out.events)
        log().WritePressureAlarm(this, e.row, e.level, e.set, e.value, JudgementPlain);
    if (!out.stopRows.empty()) {
        window().StartStopMeasurement(false);
        window().ShowAnaPipeProtectMessage(out.stopRows, true);
        return;
    }
    if (out.showWarnings)
        window().ShowAnaPipeProtectMessage(out.warningRows, false);
    else if (out.closeWarnings)
        window().CloseAnaPipeProtectMessage();
}

void CPendrixZTXDoc::ReadErrorStatus(int errorBits)
{
    if (errorBits != 0) {
        RequestBlock = 1;
        MeasurementRequest = 0;
        FilamentRequest = 0;
        return;
    }
    RequestBlock = 0;
    Aborted = 0;
    if (app_.HostCOMFlag && host().RowState(sensorNo) == 2 && (measureMode != MeasureTrend || !Measuring))
        host().SetSensorState(sensorNo, 0);
}

void CPendrixZTXDoc::FollowDeviceAlarms(int present, int scope)
{
    for (int code = DeviceAlarmCommunication; code <= DeviceAlarmExternalInterlock; ++code) {
        const qint32 bit = qint32(1) << code;
        if (!(scope & bit) || bool(present & bit) == bool(RaisedDeviceAlarms & bit))
            continue;
        RaisedDeviceAlarms ^= bit;
        plc().SetSensorStatus(sensorNo, code, (present & bit) ? 1 : 0, 0);
    }
}

void CPendrixZTXDoc::ClearDeviceAlarms(int reason)
{
    RaisedDeviceAlarms = 0;
    plc().SetSensorStatus(sensorNo, DeviceAlarmClearAll, 0, reason);
}

bool CPendrixZTXDoc::IsExternalRunActive() const
{
    return ExternalEnable[0] && ExternalEnable[1] && ExternalRun;
}

void CPendrixZTXDoc::AutoMeasureFilamentControl()
{
    if (!app_.PlcFlag || measureMode != MeasureTrend || !RemoteMode)
        return;
    // The link turns the request words into edges of the document's request
    // states (and drops both states while the requests are blocked).
    const PlcLink::OnOffRequests req = plc().ReadOnOffRequests(sensorNo);
    if (req.measurementOn && !Measuring) {
        window().StartStopMeasurement(true);
        plc().WritePlcLog(sensorNo, "MES ON");
    } else if (req.measurementOff && Measuring) {
        window().StartStopMeasurement(false);
        plc().WritePlcLog(sensorNo, "MES OFF");
    }
    if (req.filamentOn && app_.SensorConnected[size_t(sensorNo)] && !ExternalRun) {
        window().KillTimer(IDT_REMOTE_POLL);
        window().SwitchFilament(true, true);
        plc().WritePlcLog(sensorNo, "FIL ON");
        int h = 0, m = 0, s = 0;
        plc().ReadRequestTime(sensorNo, h, m, s);
        RequestTimeText = formatText("%d:%02d:%02d", h, m, s);
    } else if (req.filamentOff && Measuring) {
        window().SwitchFilament(false, false);
        plc().WritePlcLog(sensorNo, "FIL OFF");
    }
}

void CPendrixZTXDoc::CheckExternalStartStop()
{
    const bool mes = boards().InputDiBit(1);
    const bool fil = boards().InputDiBit(0);
    ExternalStartHeld = mes;
    if (mes) {
        if (!Measuring && fil) {
            if (!FilamentOn)
                window().SwitchFilament(true, true);
            window().StartStopMeasurement(true);
        }
        return;
    }
    if (Measuring)
        window().StartStopMeasurement(false);
    if (fil != (FilamentOn != 0))
        window().SwitchFilament(fil, fil);
}
