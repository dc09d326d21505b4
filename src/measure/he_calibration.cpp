#include "measure/he_calibration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ztx {

std::optional<int> heRangeCorrection(int setting, HeSemRange range, const HeCalibHistory& history, int kvFactor)
{
    if (!range.usable() || range.holds(setting))
        return std::nullopt;
    int corrected = setting;
    if (history.count > 1 && history.count <= kHeHistoryEntries) {
        const double fromHistory =
            double(kvFactor) * double(history.entry[size_t(history.count - 1)].semVoltage);
        // A file can hold any number: only one that fits an int is taken.
        if (std::isfinite(fromHistory) && std::fabs(fromHistory) < 1e9)
            corrected = int(fromHistory);
    }
    if (!range.holds(corrected))
        corrected = range.low + (range.high - range.low) / 2;
    return corrected;
}

int heDirection(double target, double measured)
{
    return target > measured ? 1 : 2;
}

bool heTargetCrossed(double previous, double current, double target)
{
    return (previous > target && current < target) || (previous < target && current > target);
}

std::optional<int> heNextSetting(bool kind2, int direction, int setting, HeSemRange range, double target,
                                 double measured)
{
    if (!range.usable())
        return std::nullopt;
    if (direction == 1) {
        if (setting >= range.high)
            return std::nullopt;
        if (kind2 && target >= 10.0 * measured)
            return std::min(setting + 10, range.high);
        return setting + 1;
    }
    if (setting <= range.low)
        return std::nullopt;
    if (kind2 && measured >= 10.0 * target)
        return std::max(setting - 10, range.low);
    return setting - 1;
}

int heRetrialThreshold(bool kind2)
{
    return kind2 ? 50 : 5;
}

bool heRetrialDue(bool kind2, int candidate, int saved, int retries)
{
    return std::abs(candidate - saved) >= heRetrialThreshold(kind2) && retries < 3;
}

} // namespace ztx
