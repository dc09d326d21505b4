// The gas in front of a simulated sensor and what its collector makes of it:
// partial pressures with a few fragment peaks, a noise floor that moves with
// the total pressure, the multiplier gain of a SEM setting, and the slow
// changes of the named scenarios (a rising He signal, a pressure rise).
#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>

namespace ztx::sim {

class GasPhysics
{
public:
    explicit GasPhysics(std::uint32_t seed);

    // Resets the gas to the quiet residual gas of a pumped chamber.
    void reset();

    // Partial pressure of the gas whose main peak is at `mass`, Pa.
    void setPartialPressure(int mass, double pascals);
    double partialPressure(int mass) const;

    // He rising by `pascalsPerSecond` from `startMs` on (leak scenario).
    void startHeliumRise(double pascalsPerSecond, qint64 startMs);
    // Every partial pressure rising by `decadesPerSecond` from `startMs` on,
    // at most by `maxFactor` (over-pressure scenario).
    void startPressureRise(double decadesPerSecond, double maxFactor, qint64 startMs);

    // Total pressure at `nowMs`, Pa.
    double totalPressure(qint64 nowMs) const;
    // What the ion source sees at `mass`: parent gases, fragments and the
    // noise floor, as a pressure in Pa (without jitter).
    double signalAt(int mass, qint64 nowMs) const;
    // The noise floor alone, Pa.
    double noiseFloor(qint64 nowMs) const;

    // Multiplier gain of a SEM setting: 1e5 at setting 100 and x10 per 200
    // setting units, held between 1 and 1e9.
    static double semGain(int setting);

    // A factor 1 +- spread from the sensor's own random sequence.
    double jitter(double spread);
    // True with probability percent / 100.
    bool chance(double percent);

private:
    double scale(qint64 nowMs) const;
    double helium(qint64 nowMs) const;

    std::array<double, 401> pressure_{};
    double heliumRise_ = 0.0;
    qint64 heliumStartMs_ = 0;
    double decadesPerSecond_ = 0.0;
    double maxFactor_ = 1.0;
    qint64 pressureStartMs_ = 0;
    std::uint32_t random_;
};

} // namespace ztx::sim
