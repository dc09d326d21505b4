// The threshold texts and rules of the recipe's error and warning tables,
// without widgets: the shown form of a threshold, the reading of a cell, the
// unit label of a value set, the order rules the dialogs apply before they
// accept a table, and the scroll arithmetic of the dialogs.
//
// Rows keep the recipe's own numbers: 1..20 Ch1..Ch20, 21 Ratio1, 22 Ratio2,
// and mass numbers in the Scan table.
#pragma once

#include "recipes/recipe_record.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace ztx {

// The nine characters of a threshold: blank or "-", one digit, ".", two
// digits, "e", the exponent's sign, two digits (" 1.20e-05"). A value that is
// not finite is shown as the nearest number a recipe can hold.
QString FormatThreshold(float value);

// A percentage of an end-of-step table: "%.1f" in the C locale ("12.3").
// As a threshold, a value that is not finite is shown as the nearest number a
// recipe can hold: the largest float of its sign, NaN as "0.0".
QString FormatPercent(float value);

// A threshold as typed: at most the first 255 characters, read from the start
// in the C locale (0 when no number begins the text, the rest ignored),
// narrowed to a float. A number beyond the float range is held at the largest
// float of its sign; infinities and NaN read as 0, so neither reaches a recipe.
float readThresholdText(QStringView text);

// The value set a dialog shows: 0, 1 or 2; anything else is treated as 2.
int shownValueSet(int valueSet);

// The unit label of a value set: 0 "A"; 1 "Pa", "Torr" or "mbar" by the
// program's pressure unit; any other "ppm".
QString thresholdUnitLabel(int valueSet, int pressureUnit);

// "Error(Low)", "Warning(Low)", "Warning(Hi)", "Error(Hi)".
QString thresholdLevelName(int level);

// The two warning and two error stages in place of the low and high levels:
// a Trend recipe (or document) while the PLC or FABISEQ link is set, unless
// the multi-alarm judgement is on. The threshold dialogs and the document's
// judgement both ask here.
bool stagedAlarmMode(int measureMode, int plcFlag, int fabiseqFlag, int multiAlarmFlag);

// The first broken rule of a table: its message, and the row (or mass) and
// level of the value the message asks the operator to change.
struct ThresholdRuleFailure
{
    QString message;
    int row = 0;
    int level = 0;
};

// The channel dialog's rules on the value set being edited: rows 1..22 (only
// 1..20 for a He leak test recipe, mode index 5), rows that are off skipped;
// the channel rows first refuse an enabled level of 0 or less, then every row
// applies the six order rules of the levels enabled in it.
inline constexpr int kHeLeakModeIndex = 5;
std::optional<ThresholdRuleFailure> ValidateChannelThresholds(const ThresholdTable& table,
                                                              const std::array<qint32, kThresholdRows>& rowOn,
                                                              int valueSet, int modeIndex);

// The same channel rules on every mass 1..300 inside the sweep; the lowest
// failing mass is reported, named "Ch<mass>".
inline constexpr int kScanRuleMasses = 300;
std::optional<ThresholdRuleFailure> ValidateScanThresholds(const ScanThresholdTable& table,
                                                           const std::array<qint32, kScanRuleMasses + 1>& inSweep,
                                                           int valueSet);

// The channel dialog's four scroll buttons over the first of its five rows,
// 1..16: five rows up, one up, one down, five down. No value at a limit: the
// click does nothing there.
enum class ChannelScroll
{
    FiveUp,
    OneUp,
    OneDown,
    FiveDown
};
inline constexpr int kShownRows = 5;
inline constexpr int kLastTopRow = kRecipeChannels - kShownRows + 1;
std::optional<int> scrollChannelRows(int topRow, ChannelScroll button);

// The scan dialog's buttons over the first of its five masses, 1..maxMass-4:
// first page, page up, page down, last page. First and last always answer,
// also when the position stays; the paging buttons give no value at a limit.
enum class ScanScroll
{
    First,
    PageUp,
    PageDown,
    Last
};
std::optional<int> scrollScanMasses(int topMass, int maxMass, ScanScroll button);

// The sensor type's highest mass held within what the scan dialog can show.
int scanDialogMaxMass(int maxMass);

} // namespace ztx
