// The calculated channels and AND alarms of a recipe as the calculation
// dialogs edit them: the texts of their fixed fields, the list rows, the
// table operations and the checks of the formula and of the AND lists. No
// widgets here; the dialogs call these and the tests call them directly.
#pragma once

#include "recipes/recipe_record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace ztx {

using CalcChannelTable = std::array<CalcChannelEntry, kCalcChannels>;
using AndAlarmTable = std::array<AndAlarmEntry, kAndAlarms>;

// Formula, description and AND list: 32-byte fields holding 31 bytes of
// code page 932 and a terminator.
inline constexpr int kCalcTextField = 32;
inline constexpr int kCalcTextMax = kCalcTextField - 1;

inline constexpr const char* kAbnormalDescription = "Abnormal Description (Enter within 32 charactors.)";
inline constexpr const char* kAbnormalFormulaLength = "Abnormal Formula (Enter within 32 charactors.)";
inline constexpr const char* kAbnormalSumFormat0 = "Abnormal Formula (SUM format 0)";
inline constexpr const char* kAbnormalSumFormat1 = "Abnormal Formula (SUM format 1)";
inline constexpr const char* kAbnormalSumFormat2 = "Abnormal Formula (SUM format 2)";
inline constexpr const char* kAbnormalFormula = "Abnormal Formula";
inline constexpr const char* kAbnormalAndList = "Abnormal Formula.";
// "Abnormal Formula (Undefine Calc Fomula [%ld])"
QString undefinedCalcChannelMessage(qint64 number);
// "Abnormal Formula (Undefine Calc Fomula[Upper or Lower] [%ld])"
QString calcChannelWithoutLimitMessage(qint64 number);

// A fixed text field up to its terminator, or to its end when it has none.
QByteArray fieldText(const char (&field)[kCalcTextField]);
// Writes at most 31 bytes and the terminator; the bytes behind the
// terminator stay as they are.
void setFieldText(char (&field)[kCalcTextField], QByteArrayView text);

// The texts of a list row. Calculated channel: "%3ld" of its number, the
// description, the formula, each limit as "%10.2e" when its mode is not 0,
// "Enable" when a mode is 1. AND alarm: number, description, list.
std::array<QByteArray, 6> calcChannelRowTexts(const CalcChannelEntry& entry, int number);
std::array<QByteArray, 3> andAlarmRowTexts(const AndAlarmEntry& entry, int number);

// What Add of the calculated-channel formula dialog starts with: empty
// texts, no variables, both limits off at 1.0e-14.
CalcChannelEntry newCalcChannelEntry();

// Tables from other installations may hold an undefined entry before a
// defined one: the lists show the defined entries, each with its own number.
template <typename Table>
int definedCount(const Table& table)
{
    int n = 0;
    for (const auto& e : table)
        n += e.defined != 0 ? 1 : 0;
    return n;
}
// The entry Add fills: the first undefined one, -1 when all are defined.
template <typename Table>
int firstUndefined(const Table& table)
{
    for (int i = 0; i < int(table.size()); ++i)
        if (table[size_t(i)].defined == 0)
            return i;
    return -1;
}

// Delete of calculated channel `index` (0-based): the later entries move up,
// the last becomes all zero bytes. The AND lists follow the channels: the
// deleted number goes, higher numbers come down by one, and an AND alarm
// whose list is left empty is deleted as well.
void deleteCalcChannel(CalcChannelTable& channels, AndAlarmTable& andAlarms, int index);
// Delete of AND alarm `index`: the later entries move up, the last is cleared.
void deleteAndAlarm(AndAlarmTable& andAlarms, int index);

// The check of an AND list: pieces between "," (empty ones skipped) of
// digits only, each naming a defined calculated channel with a limit. The
// message of the first refusal, or nothing.
std::optional<QString> checkAndAlarmList(QByteArrayView list, const CalcChannelTable& channels);
// OK of the AND-alarm dialog: description and list (their first 31 bytes)
// not empty, then the list check.
std::optional<QString> checkAndAlarmTexts(QByteArrayView description, QByteArrayView list,
                                          const CalcChannelTable& channels);

// The formula evaluator the checker's test evaluation runs: a result code,
// 1 for a value, 0 or below for a failure.
using FormulaEvaluator = std::function<int(QByteArrayView text, double& value)>;
// The evaluator's code for a division by zero: a formula that divides by
// zero with every variable read as 1, like A/(B-C), is well formed.
inline constexpr int kFormulaDivisionByZero = -6;

struct FormulaCheckInput
{
    int firstMass = 0; // the Scan sweep range, the bounds of SUM(a,b)
    int lastMass = 0;
    // Whether variables A..E are bound (their combo box does not show
    // "undefined").
    std::array<bool, kCalcVariables> bound{};
};

// The formula checker of the formula dialog's OK on the texts' first 31
// bytes: description and formula not empty, the SUM terms, the walk over
// the tokens and the test evaluation with every variable and SUM term read
// as 1. The message of the first refusal, or nothing.
std::optional<QString> checkCalcFormula(QByteArrayView description, QByteArrayView formula,
                                        const FormulaCheckInput& in, const FormulaEvaluator& evaluate);

// The picture of the alarm band, by the bitmap the dialog showed.
enum class AlarmBand : int
{
    None = 0,
    Between = 399, // both limits, lower above upper: the alarm lies between them
    Above = 400,   // upper only
    Below = 401,   // lower only
    Outside = 402, // both limits: above the upper and below the lower
};
AlarmBand alarmBand(bool upperOn, bool lowerOn, double upper, double lower);

} // namespace ztx
