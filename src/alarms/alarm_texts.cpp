#include "alarms/alarm_texts.h"

#include <array>

namespace ztx {

namespace {

// "External Interlcok" is the text the plant's records have always shown.
constexpr std::array<const char*, 14> kSensorAlarmTexts = {
    "Communication Error", "Filament Error",  "RF Error",        "SEM Error",      "T.P. Interlock",
    "External Interlcok",  "T.P. Setpoint",   "SEM Interlock",   "Disk Full",      "Degas Error",
    "Calib Error",         "Mass Calib Error", "Filament TotalUsageTime Error", "SEM TotalUsageTime Error",
};

constexpr std::array<const char*, 6> kLevelTexts = {
    "Error Lower", "Warning Lower", "Warning Upper", "Error Upper", "Current Ion Warning Value", "Integral Value",
};

constexpr std::array<const char*, 4> kNumberedLevelTexts = {"Warning1", "Warning2", "Error1", "Error2"};

constexpr std::array<const char*, 6> kKindWords = {
    "", "Idle", "Process", "EndOfStepMax", "EndOfStepMin", "EndOfStepAve",
};

constexpr std::array<const char*, 11> kClearReasonSuffixes = {
    " (Mes. Stop)",           " (Sensor Shutoff)",      " (Mes. Mode Change)",    " (DV State Change)",
    " (Stop Output)",         " (Max Threshold Reset)", " (Min Threshold Reset)", " (Ave Threshold Reset)",
    " (Discharge Off)",       " (Idle Off)",            " (Process Off)",
};

template <size_t N>
QByteArray pick(const std::array<const char*, N>& texts, int index)
{
    return index >= 0 && size_t(index) < N ? QByteArray(texts[size_t(index)]) : QByteArray();
}

} // namespace

QByteArray sensorAlarmText(int code)
{
    if (code == kSensorAlarmClearAll)
        return QByteArrayLiteral("VEXMIRA Alarm Clear");
    return pick(kSensorAlarmTexts, code);
}

bool sensorAlarmRepeats(int code)
{
    return code == 0 || code == 7 || code == 8;
}

QByteArray sensorClearSuffix(int reason)
{
    switch (reason) {
    case 1:
        return QByteArrayLiteral(" (Sensor Shutoff)");
    case 2:
        return QByteArrayLiteral(" (Mes. Mode Change)");
    case 3:
        return QByteArrayLiteral(" (Rcp Change)");
    default:
        return {};
    }
}

QByteArray alarmLevelText(int level, bool numbered)
{
    if (numbered && level >= 0 && level < 4)
        return pick(kNumberedLevelTexts, level);
    return pick(kLevelTexts, level);
}

QByteArray judgementKindWord(int kind)
{
    return kind >= 1 ? pick(kKindWords, kind) : QByteArray();
}

QByteArray clearText(int negativeChannel)
{
    if (negativeChannel == -1)
        return QByteArrayLiteral("Error Clear");
    if (negativeChannel == -2)
        return QByteArrayLiteral("Warning Clear");
    return QByteArrayLiteral("Error & Warning Clear");
}

QByteArray clearReasonSuffix(int reason)
{
    return pick(kClearReasonSuffixes, reason);
}

QByteArray scanClearReasonSuffix(int reason)
{
    return reason >= 0 && reason <= 4 ? clearReasonSuffix(reason) : QByteArray();
}

int errorLevelBits(bool numbered)
{
    // Normal naming: Error Lower and Error Upper; numbered: Error1 and Error2.
    return numbered ? 0x4 | 0x8 : 0x1 | 0x8;
}

int warningLevelBits(bool numbered)
{
    return kAllLevelBits & ~errorLevelBits(numbered);
}

} // namespace ztx
