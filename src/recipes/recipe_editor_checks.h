// The recipe editor's value checks, run by its data exchange after every
// control has been read back, in one order; the first refusal ends the
// exchange. Each check answers its message, or nothing when it passes.
#pragma once

#include "recipes/recipe_editor_values.h"

#include <QString>

#include <optional>

namespace ztx {

using EditorCheck = std::optional<QString>;

// The sensor type's limits the checks use: the minimum and maximum mass
// number and the ionization range (equal ends: a fixed voltage, any value
// passes).
struct EditorTypeLimits
{
    int minMass = 0;
    int maxMass = 0;
    int minVoltage = 0;
    int maxVoltage = 0;
};

inline constexpr int kModeScan = 0;
inline constexpr int kModeTrend = 1;
inline constexpr int kModeAnalog = 2;
inline constexpr int kModeCalibration = 3;
inline constexpr int kModeDegas = 4;
inline constexpr int kModeHeLeak = 5;

EditorCheck CheckScanMassRange(int modeIndex, int first, int last, const EditorTypeLimits& type);
EditorCheck CheckAnalogMassRange(int modeIndex, int first, int last, const EditorTypeLimits& type);
EditorCheck CheckScanSamplingInterval(int modeIndex, float interval);
EditorCheck CheckTrendSamplingInterval(int modeIndex, float interval);
// Writes the offered hours and minutes into the values when it refuses.
EditorCheck CheckDegasTime(RecipeEditorValues& v);
EditorCheck CheckIonVoltage(int voltage, const EditorTypeLimits& type);
// Trend only: ranges, repeated masses, the reserved Ch20, the count, then
// the channels re-ordered by mass with their rows of tables 1 to 3.
EditorCheck ValidateChannels(RecipeEditorValues& v, const EditorTypeLimits& type, int backgroundMassNo);
// Pressure and current as the calibration texts read (atof), as floats.
EditorCheck CheckCalibPressure(int modeIndex, float pressure, float current);
EditorCheck CheckCalibCurrent(int modeIndex, float current);
// The SEM-gain mass is checked only while its controls are shown.
EditorCheck CheckCalibMass(int modeIndex, int calibrationMass, int semGainMass, bool semGainShown,
                           const EditorTypeLimits& type);

struct EditorCheckInputs
{
    EditorTypeLimits type;
    int backgroundMassNo = 0;
    int multiAlarmFlag = 0;
    bool semGainShown = false;
    // The calibration texts as atof reads them.
    float calibrationPressure = 0;
    float calibrationCurrent = 0;
};

// The ten checks in their order; ValidateChannels only with the sort state
// on, the multi-alarm flag 0 and the channel check not skipped.
EditorCheck runEditorChecks(RecipeEditorValues& v, const EditorCheckInputs& in);

// Save's test of a Scan recipe's calculated channels: every variable of a
// defined channel that names a mass lies inside the sweep range.
bool calcVariablesInScanRange(const RecipeEditorValues& v);
inline constexpr const char* kCalcDefineAbnormal = "Calcuration Setting [Define] is Abnormal.";

// The calibration pressure or current as its edit shows it: "%10.2e" with
// three exponent digits, the first seven characters joined with the last two
// (1.5e-5 -> " 1.50e-05").
QByteArray calibrationValueText(double value);

// What the degas-time check offers for a mode, power and number of sends:
// the minimum time in seconds.
int degasMinimumSeconds(int degasMode, int maxPower, int numberOfSend);

} // namespace ztx
