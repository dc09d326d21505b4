#include "sensorsim/gas_physics.h"

#include <algorithm>
#include <cmath>

namespace ztx::sim {

namespace {

struct Fragment
{
    int parent;
    int mass;
    double ratio;
};

// Cracking peaks of the residual gases, relative to the parent's main peak.
constexpr Fragment kFragments[] = {
    {2, 1, 0.05},   {18, 17, 0.23}, {18, 16, 0.01}, {28, 14, 0.07}, {28, 29, 0.01}, {32, 16, 0.11},
    {40, 20, 0.10}, {44, 28, 0.10}, {44, 16, 0.09}, {44, 12, 0.09}, {44, 22, 0.01},
};

constexpr double kResidualGas[][2] = {
    {2, 1.0e-5}, {4, 1.0e-7}, {18, 3.0e-5}, {28, 4.0e-5}, {32, 8.0e-6}, {40, 5.0e-7}, {44, 2.0e-6},
};

} // namespace

GasPhysics::GasPhysics(std::uint32_t seed) : random_(seed == 0 ? 1u : seed)
{
    reset();
}

void GasPhysics::reset()
{
    pressure_.fill(0.0);
    for (const auto& gas : kResidualGas)
        pressure_[static_cast<int>(gas[0])] = gas[1];
    heliumRise_ = 0.0;
    decadesPerSecond_ = 0.0;
    maxFactor_ = 1.0;
}

void GasPhysics::setPartialPressure(int mass, double pascals)
{
    if (mass >= 0 && mass <= 400)
        pressure_[mass] = std::max(0.0, pascals);
}

double GasPhysics::partialPressure(int mass) const
{
    return (mass >= 0 && mass <= 400) ? pressure_[mass] : 0.0;
}

void GasPhysics::startHeliumRise(double pascalsPerSecond, qint64 startMs)
{
    heliumRise_ = pascalsPerSecond;
    heliumStartMs_ = startMs;
}

void GasPhysics::startPressureRise(double decadesPerSecond, double maxFactor, qint64 startMs)
{
    decadesPerSecond_ = decadesPerSecond;
    maxFactor_ = std::max(1.0, maxFactor);
    pressureStartMs_ = startMs;
}

double GasPhysics::scale(qint64 nowMs) const
{
    if (decadesPerSecond_ <= 0.0)
        return 1.0;
    const double seconds = std::max<qint64>(0, nowMs - pressureStartMs_) / 1000.0;
    return std::min(maxFactor_, std::pow(10.0, decadesPerSecond_ * seconds));
}

double GasPhysics::helium(qint64 nowMs) const
{
    const double seconds = std::max<qint64>(0, nowMs - heliumStartMs_) / 1000.0;
    return pressure_[4] + heliumRise_ * seconds;
}

double GasPhysics::totalPressure(qint64 nowMs) const
{
    double sum = 0.0;
    for (int m = 0; m <= 400; ++m)
        sum += m == 4 ? helium(nowMs) : pressure_[m];
    return sum * scale(nowMs);
}

double GasPhysics::noiseFloor(qint64 nowMs) const
{
    return 1e-4 * totalPressure(nowMs) + 1e-11;
}

double GasPhysics::signalAt(int mass, qint64 nowMs) const
{
    if (mass < 0 || mass > 400)
        return 0.0;
    double own = mass == 4 ? helium(nowMs) : pressure_[mass];
    for (const Fragment& f : kFragments) {
        if (f.mass == mass)
            own += f.ratio * pressure_[f.parent];
    }
    return own * scale(nowMs) + noiseFloor(nowMs);
}

double GasPhysics::semGain(int setting)
{
    // At the setting a new profile holds (100) the gain is the ratio of the
    // profile's FC factor (1e-2 Pa / 1e-9 A) to its SEM factor (1e-5 Pa /
    // 1e-7 A), so both collectors read the same pressures before any
    // calibration.
    return std::clamp(1e5 * std::pow(10.0, (setting - 100) / 200.0), 1.0, 1e9);
}

double GasPhysics::jitter(double spread)
{
    // xorshift32: a small sequence of the sensor's own, the same on every run
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    const double unit = (random_ & 0xFFFFFF) / double(0xFFFFFF);
    return 1.0 + spread * (2.0 * unit - 1.0);
}

bool GasPhysics::chance(double percent)
{
    if (percent <= 0.0)
        return false;
    return jitter(1.0) * 50.0 < percent;
}

} // namespace ztx::sim
