// The rules of one He sensitivity calibration pass, free of the document:
// the range correction of a SEM setting, the direction and crossing of the
// measured He current against the day's target, the step towards it and
// the distance that asks for a retrial.
#pragma once

#include "measure/he_history.h"

#include <optional>

namespace ztx {

// The SEM setting range of a sensor type (setting units, lowest..highest).
struct HeSemRange
{
    int low = 0;
    int high = 0;
    bool usable() const { return high > low; }
    bool holds(int setting) const { return setting >= low && setting <= high; }
};

// A setting outside the range is pulled in: first to the newest history
// entry's kV times the kV-to-setting factor (truncated) when the history
// holds more than one entry, else, or when that is outside too, to the
// middle of the range. No value when the setting needs no correction or
// the range is empty or reversed (then the setting is kept).
std::optional<int> heRangeCorrection(int setting, HeSemRange range, const HeCalibHistory& history, int kvFactor);

// 1 when the target lies above the measured value (raise), else 2 (lower).
int heDirection(double target, double measured);

// The last two measurements lie on both sides of the target.
bool heTargetCrossed(double previous, double current, double target);

// The next setting towards the target, or no value when the setting is at
// the limit in that direction. Kind 2 sensors move by 10 while the two
// currents differ by a factor of 10 or more, capped at the limit.
std::optional<int> heNextSetting(bool kind2, int direction, int setting, HeSemRange range, double target,
                                 double measured);

// Setting units between the candidate and the saved setting that make a
// pass end retry: 50 for kind 2 sensors, 5 otherwise.
int heRetrialThreshold(bool kind2);
// The pass ends with a retrial: far enough from the saved setting and fewer
// than three retrials made.
bool heRetrialDue(bool kind2, int candidate, int saved, int retries);

} // namespace ztx
