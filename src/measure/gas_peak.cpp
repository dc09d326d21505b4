#include "measure/gas_peak.h"

#include <cmath>

namespace ztx {

namespace {

bool readingAt(const float* byMass, int masses, int mass, double& out)
{
    if (mass < 0 || mass >= masses)
        return false;
    out = byMass[mass];
    return !std::isnan(out);
}

} // namespace

bool gasPeakCondition(const float* byMass, int masses, const GasPeakComponents& gas, double noiseRate,
                      double peakJudgeRate)
{
    if (!byMass)
        return false;
    int main = -1;
    for (int i = 0; i < kGasPeakComponents; ++i) {
        if (gas[size_t(i)].mass > 0 && gas[size_t(i)].percent == 100.0) {
            main = i;
            break;
        }
    }
    if (main < 0)
        return false;
    double peak = 0, noise = 0;
    if (!readingAt(byMass, masses, gas[size_t(main)].mass, peak)
        || !readingAt(byMass, masses, kGasPeakNoiseMass, noise))
        return false;
    if (!(peak >= noiseRate * noise) || !(peak > 0.0))
        return false;
    for (int i = 0; i < kGasPeakComponents; ++i) {
        const GasPeakComponent& c = gas[size_t(i)];
        if (i == main || c.mass <= 0)
            continue;
        double reading = 0;
        if (!readingAt(byMass, masses, c.mass, reading))
            return false;
        const double ratio = reading / peak;
        const double low = (1.0 - peakJudgeRate / 100.0) * c.percent / 100.0;
        const double high = (1.0 + peakJudgeRate / 100.0) * c.percent / 100.0;
        if (!(ratio >= low && ratio <= high))
            return false;
    }
    return true;
}

GasPeakChange countGasPeak(GasPeakState& state, int gas, bool condition, int judgmentCount, bool keepOutput)
{
    if (gas < 0 || gas >= kGasPeakGases)
        return GasPeakChange::None;
    const size_t g = size_t(gas);
    const qint32 count = judgmentCount < 1 ? 1 : judgmentCount;
    if (condition) {
        state.miss[g] = 0;
        if (state.meet[g] < count)
            ++state.meet[g];
        if (state.alarm[g] == 0 && state.meet[g] >= count) {
            state.alarm[g] = 1;
            return GasPeakChange::Raised;
        }
        return GasPeakChange::None;
    }
    state.meet[g] = 0;
    if (state.miss[g] < count)
        ++state.miss[g];
    if (state.alarm[g] != 0 && state.miss[g] >= count && !keepOutput) {
        state.alarm[g] = 0;
        return GasPeakChange::Released;
    }
    return GasPeakChange::None;
}

} // namespace ztx
