#include "view/y_range_limits.h"

#include <algorithm>
#include <array>

namespace ztx {

namespace {

struct LimitRow
{
    int carryCap;
    int capGaugeKind2;
    int cap;
    int floor;
};

enum Row
{
    CurrentRow,
    PascalRow,
    TorrRow, // Torr and mbar
    PpmRow,
    AnalogType1PascalRow,
    AnalogType1TorrRow,
};

constexpr std::array<LimitRow, 6> kRows{{
    {2, 5, 2, -14},
    {2, 5, 2, -14},
    {0, 3, 0, -15},
    {8, 8, 8, -8},
    {3, 3, 3, -14},
    {3, 3, 3, -15},
}};

bool torrOrMbar(int pressureUnit)
{
    return pressureUnit == 1 || pressureUnit == 2;
}

YExponentLimits limitsOf(Row row, int gaugeKind)
{
    const LimitRow& r = kRows[size_t(row)];
    return {r.carryCap, gaugeKind == 2 ? r.capGaugeKind2 : r.cap, r.floor};
}

} // namespace

YExponentLimits yExponentLimits(int valueSet, int pressureUnit, int gaugeKind)
{
    if (valueSet == 1)
        return limitsOf(torrOrMbar(pressureUnit) ? TorrRow : PascalRow, gaugeKind);
    if (valueSet == 2)
        return limitsOf(PpmRow, gaugeKind);
    return limitsOf(CurrentRow, gaugeKind);
}

YExponentLimits pressureGraphExponentLimits(int pressureUnit, int gaugeKind, int analogType)
{
    if (analogType == 1)
        return limitsOf(torrOrMbar(pressureUnit) ? AnalogType1TorrRow : AnalogType1PascalRow, gaugeKind);
    return yExponentLimits(1, pressureUnit, gaugeKind);
}

void clipExponents(int& topExponent, int& bottomExponent, const YExponentLimits& limits)
{
    topExponent = std::min(topExponent, limits.cap);
    topExponent = std::max(topExponent, limits.floor);
    bottomExponent = std::min(bottomExponent, limits.cap);
    bottomExponent = std::max(bottomExponent, limits.floor);
}

} // namespace ztx
