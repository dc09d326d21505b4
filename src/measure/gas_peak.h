// The gas-peak alarm of a Scan recipe: a gas is seen when its main peak
// stands out of the noise at mass 10 and every other component stands in its
// proportion to the main peak.
#pragma once

#include <QtGlobal>

#include <array>

namespace ztx {

inline constexpr int kGasPeakGases = 32;
inline constexpr int kGasPeakComponents = 5;
inline constexpr int kGasPeakNoiseMass = 10;

struct GasPeakComponent
{
    int mass = 0;       // 0: not used
    double percent = 0; // of the main peak
};

using GasPeakComponents = std::array<GasPeakComponent, kGasPeakComponents>;

// `byMass` holds the newest scan's reading at each mass number 0..400
// (`masses` entries). The main mass M is the first component of exactly
// 100 %; a gas without one never shows. The reading at M must be at least
// noiseRate times the reading at mass 10, and each other used component's
// reading divided by that at M must lie within
// (1 -/+ peakJudgeRate/100) * percent/100.
bool gasPeakCondition(const float* byMass, int masses, const GasPeakComponents& gas, double noiseRate,
                      double peakJudgeRate);

// The counts and latches of the 32 gases of a document.
struct GasPeakState
{
    std::array<qint32, kGasPeakGases> alarm{};
    std::array<qint32, kGasPeakGases> meet{};
    std::array<qint32, kGasPeakGases> miss{};
    void clear() { *this = GasPeakState{}; }
};

enum class GasPeakChange
{
    None,
    Raised,
    Released
};

// One judgement by consecutive records: `meet` counts the records that
// meet the condition, `miss` those that miss it; the latch is raised when
// `meet` reaches the judgment count and released when `miss` reaches it,
// unless the outputs are kept.
GasPeakChange countConsecutive(qint32& latched, qint32& meet, qint32& miss, bool condition, int judgmentCount,
                               bool keepOutput);

// Counts one record of gas `gas` (0..31): consecutive records meeting the
// condition latch the alarm when they reach the judgment count; consecutive
// records missing it release a latched alarm when they reach it, unless the
// outputs are kept.
GasPeakChange countGasPeak(GasPeakState& state, int gas, bool condition, int judgmentCount, bool keepOutput);

} // namespace ztx
