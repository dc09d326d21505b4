#include "view/peak_trend_lines.h"

#include "measure/pendrix_doc.h"

namespace ztx {

std::vector<PeakLine> peakTrendLines(const CPendrixZTXDoc& doc)
{
    std::vector<PeakLine> lines;
    const TrendInScanSettings& tis = doc.TrendInScan;
    const int first = doc.Recipe.scanFirstMass;
    const int last = doc.Recipe.scanLastMass;
    // Peak slots carry m/z up to 300 within the measured range.
    for (int slot = 1; slot <= 300; ++slot) {
        if (!tis.on[size_t(slot)])
            continue;
        const int mass = tis.value[size_t(slot)];
        if (mass < first || mass > last || mass < 1 || mass > 300)
            continue;
        lines.push_back({mass, 0, mass - first});
    }
    const int kind = doc.ScanSecondarySignal();
    const bool measured[3] = {doc.scanSwitches.tp != 0, doc.scanSwitches.analog1 != 0, doc.scanSwitches.analog2 != 0};
    if (kind >= 1 && kind <= 3 && tis.on[301] && measured[kind - 1]) {
        // The secondary values follow the spectrum, only those the recipe measures.
        int index = doc.pointsCount;
        for (int k = 0; k < kind - 1; ++k)
            index += measured[k] ? 1 : 0;
        lines.push_back({301, kind, index});
    }
    if (kind == 1 && tis.on[304])
        lines.push_back({304, 1, -1, -1, true});
    if (doc.Recipe.calcActive)
        for (int i = 1; i <= 100; ++i)
            if (tis.on[size_t(309 + i)] && doc.Recipe.calcChannels[i - 1].defined)
                lines.push_back({309 + i, 0, -1, i - 1});
    return lines;
}

} // namespace ztx
