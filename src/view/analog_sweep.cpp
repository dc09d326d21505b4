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

double dacToMass(int c, const std::array<int, kDacTableSize>& D)
{
    if (c < D[2]) {
        if (D[2] == D[1])
            return 2.0;
        return 1.0 + double(c - D[1]) / double(D[2] - D[1]);
    }
    if (c > D[399]) {
        if (D[400] == D[399])
            return 399.0;
        return 400.0 - double(D[400] - c) / double(D[400] - D[399]);
    }
    int k = 400;
    for (int m = 1; m <= 400; ++m)
        if (c < D[size_t(m)]) {
            k = m;
            break;
        }
    const int i = k - 1;
    const int next = std::min(i + 1, 400);
    if (D[size_t(next)] == D[size_t(i)])
        return double(i + 1);
    const float mass = float(i) + float(c - D[size_t(i)]) / float(D[size_t(next)] - D[size_t(i)]);
    return double(mass);
}

double shownMass(double mass)
{
    return mass < 0.0 ? 0.0 : mass;
}

} // namespace ztx
