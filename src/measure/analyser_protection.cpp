#include "measure/analyser_protection.h"

#include <cmath>

namespace ztx {

ProtectionOutcome checkAnalyserProtection(std::array<AnalyserProtectionRow, kProtectionRows>& rows,
                                          const AnalyserProtectionSwitches& switches, bool faradayCup, double t,
                                          const std::function<std::optional<double>(int mass)>& currentAt,
                                          AnalyserProtectionState& state)
{
    ProtectionOutcome out;
    for (int i = 0; i < kProtectionRows; ++i) {
        AnalyserProtectionRow& row = rows[size_t(i)];
        if (row.mass <= 0)
            continue;
        const std::optional<double> got = currentAt(row.mass);
        if (!got || !std::isfinite(*got))
            continue;
        const double current = *got;
        if (state.havePrevious)
            row.measurementIntegralLimit +=
                float((t - state.previousTime) * (current + state.previousCurrent[size_t(i)]) / 2.0);
        state.previousCurrent[size_t(i)] = current;

        if (switches.warningEnable) {
            const float level = faradayCup ? row.fcWarning : row.semWarning;
            const qint32 warn = level != 0.0f && current > level ? 1 : 0;
            if (warn != state.warning[size_t(i)]) {
                state.warning[size_t(i)] = warn;
                out.events.push_back({i + 1, 4, warn, float(current)});
            }
        }
        if (switches.stopEnable && row.integralOffLimit != 0.0f
            && row.measurementIntegralLimit > row.integralOffLimit) {
            state.stop[size_t(i)] = 1;
            out.events.push_back({i + 1, 5, 1, row.measurementIntegralLimit});
            out.stopRows.push_back(i + 1);
        }
        if (state.warning[size_t(i)])
            out.warningRows.push_back(i + 1);
    }
    state.previousTime = t;
    state.havePrevious = true;
    if (out.warningRows.empty()) {
        out.closeWarnings = !state.shownWarnings.empty();
        state.shownWarnings.clear();
    } else if (out.warningRows != state.shownWarnings) {
        out.showWarnings = true;
        state.shownWarnings = out.warningRows;
    }
    return out;
}

} // namespace ztx
