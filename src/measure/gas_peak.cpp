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

GasPeakChange countConsecutive(qint32& latched, qint32& meet, qint32& miss, bool condition, int judgmentCount,
                               bool keepOutput)
{
    const qint32 count = judgmentCount < 1 ? 1 : judgmentCount;
    if (condition) {
        miss = 0;
        if (meet < count)
            ++meet;
        if (latched == 0 && meet >= count) {
            latched = 1;
            return GasPeakChange::Raised;
        }
        return GasPeakChange::None;
    }
    meet = 0;
    if (miss < count)
        ++miss;
    if (latched != 0 && miss >= count && !keepOutput) {
        latched = 0;
        return GasPeakChange::Released;
    }
    return GasPeakChange::None;
}

GasPeakChange countGasPeak(GasPeakState& state, int gas, bool condition, int judgmentCount, bool keepOutput)
{
    if (gas < 0 || gas >= kGasPeakGases)
        return GasPeakChange::None;
    const size_t g = size_t(gas);
    return countConsecutive(state.alarm[g], state.meet[g], state.miss[g], condition, judgmentCount, keepOutput);
}

} // namespace ztx
