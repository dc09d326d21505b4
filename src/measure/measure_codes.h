// The codes and sizes the measurement control shares with the windows, the
// alarm log and the plant links: the record store's limits, the scan value
// buffer, the alarm levels and kinds, the lamp states and the timer ids of a
// sensor window.
#pragma once

#include <QtGlobal>

namespace ztx {

// Scan (1), trend (2) and He leak (6) runs keep a record per frame.
inline constexpr bool isRecordMode(int mode)
{
    return mode == 1 || mode == 2 || mode == 6;
}

// The extension of a mode's data files: scan (1), analog (3), else trend
// (trend and He leak).
inline constexpr const char* dataFileExtension(int mode)
{
    return mode == 1 ? ".zts" : mode == 3 ? ".zta" : ".ztt";
}

// The record table of a document: one slot per record, oldest first.
inline constexpr qint64 kRecordSlots = 5184000;
// A run keeps at most this many records in memory (and in one file); the
// next record starts a fresh store.
inline constexpr qint32 kRecordsPerStore = 300000;

// Scan value buffer: elements 0..400 the value at each mass number, then the
// total pressure and the two analog inputs.
inline constexpr int kMassNumbers = 401;
inline constexpr int kScanBufferTotalPressure = 401;
inline constexpr int kScanBufferAnalog1 = 402;
inline constexpr int kScanBufferAnalog2 = 403;
inline constexpr int kScanBufferSize = 404;
// The value a scan buffer holds before any scan has come in.
inline constexpr float kScanBufferEmpty = 1.0e-15f;

// Analog sweep: 20 DAC points per mass unit.
inline constexpr int kAnalogPoints = 8192;
inline constexpr int kAnalogPointsPerMass = 20;

// Trend channel entries of the judgement tables: 1..20 Ch1..Ch20, 21 Ratio1,
// 22 Ratio2; entry 0 carries the output flags.
inline constexpr int kTrendChannels = 20;
inline constexpr int kRatio1Entry = 21;
inline constexpr int kRatio2Entry = 22;
inline constexpr int kJudgementEntries = 23;
// Scan judgement entries by mass number; masses 1..300 are judged.
inline constexpr int kScanJudgementEntries = 303;
inline constexpr int kScanJudgedMassLast = 300;

// `AlarmLevel`: 0..3 the threshold levels, 4 and 5 the analyser protection.
enum AlarmLevel : int
{
    AlarmErrorLower = 0,
    AlarmWarningLower = 1,
    AlarmWarningUpper = 2,
    AlarmErrorUpper = 3,
    AlarmCurrentIonWarning = 4,
    AlarmIntegralValue = 5,
};

// `JudgementKind`: 0 for the plain judgement and the clear lines.
enum JudgementKind : int
{
    JudgementPlain = 0,
    JudgementIdle = 1,
    JudgementProcess = 2,
    JudgementEndOfStepMax = 3,
    JudgementEndOfStepMin = 4,
    JudgementEndOfStepAve = 5,
};
inline constexpr int kJudgementKinds = 6; // index 0 unused in the multi-alarm state

// `AlarmClearReason` as far as the measurement control passes it.
enum AlarmClearReason : int
{
    ClearReasonNone = 0,
    ClearReasonStopOutput = 4, // " (Stop Output)", the lamp windows' buttons
    ClearReasonMaxReset = 5,   // " (Max Threshold Reset)"
    ClearReasonMinReset = 6,   // " (Min Threshold Reset)"
    ClearReasonAveReset = 7,   // " (Ave Threshold Reset)"
};

// `SensorAlarmType` codes of the device alarms the sensor window raises and
// ends as the sensor reports them; the PLC status word uses the same numbers
// as bits. -1 ends every device alarm of a sensor at once.
enum DeviceAlarmCode : int
{
    DeviceAlarmClearAll = -1,
    DeviceAlarmCommunication = 0,
    DeviceAlarmFilament = 1,
    DeviceAlarmRf = 2,
    DeviceAlarmSem = 3,
    DeviceAlarmTpInterlock = 4,
    DeviceAlarmExternalInterlock = 5,
};
// Sets of those codes, bit 1 << code: what the exchanges follow and what the
// status check ("ES") follows.
inline constexpr int kCommunicationDeviceAlarms = 1 << DeviceAlarmCommunication;
inline constexpr int kStatusDeviceAlarms = (1 << DeviceAlarmFilament) | (1 << DeviceAlarmRf) | (1 << DeviceAlarmSem)
                                           | (1 << DeviceAlarmTpInterlock) | (1 << DeviceAlarmExternalInterlock);

// `LampState` of the Sensor Control bar.
enum LampState : int
{
    LampOff = 0,
    LampOn = 1,
    LampError = 2,
    LampInactive = 3
};

// `ChildFrameTimerId`: the timers of a sensor window.
enum ChildFrameTimerId : int
{
    IDT_SCAN = 1,
    IDT_TREND = 2,
    IDT_ANALOG = 3,
    IDT_CALIB = 4,
    IDT_DEGAS_STEP = 5,
    IDT_STATUS_WATCH = 10,
    IDT_TREND_CYCLE2 = 12,
    IDT_SEMADJ_STATE = 13,
    IDT_TREND_SETTLE = 14,
    IDT_REMOTE_POLL = 21,
    IDT_WAIT_DIALOG1 = 23,
    IDT_STOP_NOTICE = 24,
    IDT_AUTO_MASS_CALIB = 40,
    IDT_ON_TIME = 45,
    IDT_CHAMBER_LINE = 46,
};

// Poll periods the sensor window uses where the recipe gives none.
inline constexpr int kBusyRearmMs = 40;
inline constexpr int kAnalogPollMs = 100;
inline constexpr int kCalibrationPollMs = 1000;
inline constexpr int kDegasStepMs = 1000;

// The pressure units and the factor that turns Pa into them.
enum PressureUnitCode : int
{
    UnitPa = 0,
    UnitTorr = 1,
    UnitMbar = 2
};

} // namespace ztx
