#include "displaysettings/axis_rules.h"

#include "view/y_range_steps.h"

#include <cmath>

namespace ztx {

namespace {

ExponentRange rangeOf(const YRangeLimits& l)
{
    return {l.floor, l.exponentCap};
}

double axisValue(int mantissa, int exponent)
{
    return double(mantissa) * std::pow(10.0, double(exponent));
}

QString outsideRange(ExponentRange r)
{
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(r.low).arg(r.high);
}

} // namespace

ExponentRange exponentRange(ExponentRule rule, const ExponentInputs& in)
{
    // The same exponent table as the Y-range buttons beside the axis.
    switch (rule) {
    case ExponentRule::Analog:
        if (in.ppRatio && in.mode == 2)
            return {-7, 7};
        return rangeOf(pressureGraphLimits(in.pressureUnit, in.gaugeKind, in.analogType));
    case ExponentRule::Pressure: return rangeOf(yRangeLimits(1, in.pressureUnit, in.gaugeKind));
    case ExponentRule::Current: return rangeOf(yRangeLimits(0, in.pressureUnit, in.gaugeKind));
    case ExponentRule::Main: break;
    }
    return rangeOf(yRangeLimits(in.unitKind, in.pressureUnit, in.gaugeKind));
}

std::optional<QString> validateYAxis(const YAxisEntry& a, ExponentRange range)
{
    if (axisValue(a.maxMantissa, a.maxExponent) <= axisValue(a.minMantissa, a.minExponent))
        return QStringLiteral("Please enlarge the maximum value of the Y axis\n more than minimum value.");
    if (a.maxExponent < range.low || a.maxExponent > range.high)
        return outsideRange(range);
    if (a.minExponent < range.low || a.minExponent > range.high)
        return outsideRange(range);
    return std::nullopt;
}

std::optional<QString> validateMassRange(int first, int last, int lowest, int highest)
{
    if (last < first)
        return QStringLiteral("Please enlarge the maximum value of the display mass number\n more than minimum value.");
    if (first < lowest)
        return QStringLiteral("Please adjust the minimum value of\n the display mass number to %1 or more.")
            .arg(lowest);
    if (last > highest)
        return QStringLiteral("Please adjust the maximum value of\n the display mass number to %1 or less.")
            .arg(highest);
    return std::nullopt;
}

} // namespace ztx
