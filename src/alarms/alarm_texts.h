// The words of the alarm log: the device alarm texts, the level texts in
// both namings, the judgement kinds and the clear texts with the suffixes of
// their reasons. The codes are shared with the measurement control, the PLC
// link and the lamp windows; the texts are the system's own and are written
// into the log files exactly as they stand here.
#pragma once

#include <QByteArray>

namespace ztx {

// `SensorAlarmType`: -1 clears every device alarm of a sensor; 0..13 are the
// device alarms. Empty for any other code.
QByteArray sensorAlarmText(int code);
inline constexpr int kSensorAlarmClearAll = -1;
inline constexpr int kSensorAlarmCodeLast = 13;
// Codes 0..9 are latched; of these, 0, 7 and 8 are written on every raised call.
inline constexpr int kLatchedSensorAlarmLast = 9;
bool sensorAlarmRepeats(int code);

// The reason suffix of the -1 line: 1 " (Sensor Shutoff)", 2 " (Mes. Mode
// Change)", 3 " (Rcp Change)", any other value none.
QByteArray sensorClearSuffix(int reason);

// `AlarmLevel` 0..5. Under numbered naming the threshold levels 0..3 read
// "Warning1", "Warning2", "Error1", "Error2". Empty outside 0..5.
QByteArray alarmLevelText(int level, bool numbered);

// `JudgementKind` 1..5: "Idle", "Process", "EndOfStepMax", "EndOfStepMin",
// "EndOfStepAve"; empty for any other kind.
QByteArray judgementKindWord(int kind);

// The clear lines of channel -1, -2 and any other negative channel (or mass).
QByteArray clearText(int negativeChannel);
// `AlarmClearReason` 0..10; none for any other value.
QByteArray clearReasonSuffix(int reason);
// Scan clear lines take a suffix only for reasons 0..4.
QByteArray scanClearReasonSuffix(int reason);

// The bits of `AlarmLevel` 0..3 that count as errors and as warnings, by
// the naming in force.
int errorLevelBits(bool numbered);
int warningLevelBits(bool numbered);
inline constexpr int kAllLevelBits = 0xF;

} // namespace ztx
