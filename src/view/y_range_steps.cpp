#include "view/y_range_steps.h"

#include <cmath>

namespace ztx {

YRangeLimits yRangeLimits(int valueSet, int pressureUnit, int gaugeKind)
{
    const bool wide = gaugeKind == 2;
    switch (valueSet) {
    case 1:
        if (pressureUnit == 1 || pressureUnit == 2)
            return {0, wide ? 3 : 0, -15};
        return {2, wide ? 5 : 2, -14};
    case 2:
        return {8, 8, -8};
    default:
        return {2, wide ? 5 : 2, -14};
    }
}

namespace {

int saneMantissa(int m)
{
    return m >= 1 && m <= 9 ? m : 1;
}

double limit(double mantissa, int exponent)
{
    return mantissa * std::pow(10.0, exponent);
}

} // namespace

std::optional<YAxisEntry> stepYRange(YRangeStep step, const YAxisEntry& entry, int valueSet, int pressureUnit,
                                     int gaugeKind)
{
    const YRangeLimits lim = yRangeLimits(valueSet, pressureUnit, gaugeKind);
    YAxisEntry e = entry;
    e.maxMantissa = saneMantissa(e.maxMantissa);
    e.minMantissa = saneMantissa(e.minMantissa);
    const int Mx = e.maxMantissa, Ex = e.maxExponent, Mn = e.minMantissa, En = e.minExponent;
    // Lowering the maximum or raising the minimum must keep the maximum
    // above the minimum with room for one more mantissa step.
    const bool roomForMantissa = limit(Mx, Ex) > limit(Mn + 1.1, En);
    switch (step) {
    case YRangeStep::MaxMantissaUp:
        if (Mx < 9)
            e.maxMantissa = Mx + 1;
        else if (Ex < lim.carryCap) {
            e.maxMantissa = 1;
            e.maxExponent = Ex + 1;
        } else
            return std::nullopt;
        return e;
    case YRangeStep::MaxExponentUp:
        if (Ex >= lim.exponentCap)
            return std::nullopt;
        e.maxExponent = Ex + 1;
        return e;
    case YRangeStep::MaxMantissaDown:
        if (!roomForMantissa)
            return std::nullopt;
        if (Mx > 1)
            e.maxMantissa = Mx - 1;
        else {
            e.maxMantissa = 9;
            e.maxExponent = Ex - 1;
        }
        return e;
    case YRangeStep::MaxExponentDown:
        if (!(limit(Mx, Ex - 1) > limit(Mn, En)))
            return std::nullopt;
        e.maxExponent = Ex - 1;
        return e;
    case YRangeStep::MinMantissaUp:
        if (!roomForMantissa)
            return std::nullopt;
        if (Mn == 9) {
            e.minMantissa = 1;
            e.minExponent = En + 1;
        } else
            e.minMantissa = Mn + 1;
        return e;
    case YRangeStep::MinExponentUp:
        if (!(limit(Mx, Ex) > limit(Mn, En + 1)))
            return std::nullopt;
        e.minExponent = En + 1;
        return e;
    case YRangeStep::MinMantissaDown:
        if (Mn > 1)
            e.minMantissa = Mn - 1;
        else if (En > lim.floor) {
            e.minMantissa = 9;
            e.minExponent = En - 1;
        } else
            return std::nullopt;
        return e;
    case YRangeStep::MinExponentDown:
        if (En <= lim.floor)
            return std::nullopt;
        e.minExponent = En - 1;
        return e;
    }
    return std::nullopt;
}

} // namespace ztx
