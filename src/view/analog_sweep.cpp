#include "view/analog_sweep.h"

#include <algorithm>
#include <cmath>

namespace ztx {

AnalogPointRange analogPointRange(int firstMass, int lastMass, int maximumMass)
{
    const int top = std::clamp(maximumMass, 1, kAnalogMassLimit);
    const int last = std::clamp(lastMass, 1, top);
    const int first = std::clamp(firstMass, 1, last);
    AnalogPointRange r;
    r.first = kAnalogPointsPerMass * (first - 1);
    r.last = std::min(kAnalogPointsPerMass * last - 1, kAnalogSweepPoints - 1);
    return r;
}

int analogMaximumUnits(int massCount, int sweepLength)
{
    if (massCount > 0)
        return std::min(massCount, kAnalogMassLimit);
    if (sweepLength > 0)
        return std::min(sweepLength, kAnalogMassLimit);
    return kAnalogMassLimit;
}

int analogBarX(int k, int p0, float unitWidth)
{
    return int(float(k - p0) * unitWidth + 2.0f);
}

int analogBarWidth(float unitWidth)
{
    return int(double(unitWidth) + 0.999999999);
}

int analogBarTop(float value, const YScale& scale, int baseline)
{
    if (!scale.placeable(value))
        return baseline;
    const float y = scale.valueToY(value, float(baseline));
    if (std::isnan(y))
        return baseline;
    if (y < 2.0f)
        return 2;
    if (y > float(baseline))
        return baseline;
    return int(y);
}

int analogPointAtClick(int x, int graphLeft, int graphRight, float unitWidth, int p0)
{
    if (x < graphLeft || x >= graphRight || !(unitWidth > 0.0f))
        return -1;
    return int(float(x - graphLeft) / unitWidth + float(p0));
}

double shownMass(double mass)
{
    return mass < 0.0 ? 0.0 : mass;
}

} // namespace ztx
