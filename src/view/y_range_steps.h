// The eight arrow buttons beside the main Y axis step its maximum and
// minimum in mantissa-and-exponent form. Each step is a pure rule on one
// entry of the document's Y scale table: it either gives the new entry or is
// refused, and a refused step changes nothing.
#pragma once

#include "datafiles/data_file_document.h"

#include <optional>

namespace ztx {

// The buttons by their control ids.
enum class YRangeStep : int {
    MaxMantissaUp = 1050,
    MaxMantissaDown = 1030,
    MaxExponentUp = 1051,
    MaxExponentDown = 1033,
    MinMantissaUp = 1031,
    MinMantissaDown = 1032,
    MinExponentUp = 1034,
    MinExponentDown = 1035,
};

// The exponent limits of a value set (0 ion current, 1 pressure, 2 ppm):
// the cap of the mantissa carry, the cap of the exponent button (widened
// for gauge kind 2) and the floor of the minimum.
struct YRangeLimits
{
    int carryCap = 2;
    int exponentCap = 2;
    int floor = -14;
};
YRangeLimits yRangeLimits(int valueSet, int pressureUnit, int gaugeKind);

// The entry after the step, or nothing when the step is refused. Mantissas
// outside 1..9 (from a profile or a data file) are taken as 1 first.
std::optional<YAxisEntry> stepYRange(YRangeStep step, const YAxisEntry& entry, int valueSet, int pressureUnit,
                                     int gaugeKind);

} // namespace ztx
