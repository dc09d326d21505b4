#include "view/threshold_y.h"

#include "measure/pendrix_doc.h"
#include "view/trend_window.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ztx {

namespace {

// The threshold value and the graph it is drawn on, or nothing.
struct Threshold
{
    double value = 0.0;
    int graph = 0;
};

std::optional<Threshold> thresholdOf(const CPendrixZTXDoc& doc, int channel, int level, int offset, int valueSet)
{
    if (channel == 21 || channel < 1 || level < 0 || level >= kThresholdLevels || valueSet < 0 ||
        valueSet >= kValueSets)
        return std::nullopt;
    const int row = channel <= 20 ? channel : channel - offset;
    const int graph = channel <= 20 ? 0 : channel - 20;
    if (row < 1 || row >= kThresholdRows || graph > 3)
        return std::nullopt;
    return Threshold{doc.Recipe.channelThresholds.values[row][valueSet][level], graph};
}

} // namespace

int ValueToY(const CPendrixZTXDoc& doc, int channel, int level, int offset, int bottom, float mainOrigin,
             float mainScale, std::span<const float> origins, std::span<const float> scales, int valueSet)
{
    const auto t = thresholdOf(doc, channel, level, offset, valueSet);
    if (!t)
        return 0;
    float origin = mainOrigin, scale = mainScale;
    if (t->graph > 0) {
        if (size_t(t->graph) >= origins.size() || size_t(t->graph) >= scales.size())
            return 0;
        origin = origins[size_t(t->graph)];
        scale = scales[size_t(t->graph)];
    }
    return pictureValueY(t->value, doc.logScale[size_t(t->graph)] == 1, origin, scale, bottom);
}

int ValueToYPrint(const CPendrixZTXDoc& doc, int channel, int level, int offset, int valueSet, int top, int bottom)
{
    const auto t = thresholdOf(doc, channel, level, offset, valueSet);
    if (!t)
        return 0;
    const int u = t->graph == 0 ? valueSet : 0;
    const size_t entry = size_t(u * 4 + t->graph);
    if (entry >= doc.yAxis.size())
        return bottom;
    const YAxisEntry& e = doc.yAxis[entry];
    const bool logAxis = doc.logScale[size_t(t->graph)] == 1;
    const double v = t->value;
    double lo = 0.0, hi = 0.0, at = 0.0;
    if (logAxis) {
        // A level of 0 (or below, or a broken limit) has no logarithm: the bottom.
        if (!(v > 0.0) || e.minMantissa <= 0 || e.maxMantissa <= 0)
            return bottom;
        lo = std::log10(double(e.minMantissa)) + e.minExponent;
        hi = std::log10(double(e.maxMantissa)) + e.maxExponent;
        at = std::log10(v);
    } else {
        lo = e.minMantissa * std::pow(10.0, e.minExponent);
        hi = e.maxMantissa * std::pow(10.0, e.maxExponent);
        at = v;
    }
    if (!(hi != lo) || !std::isfinite(at))
        return bottom;
    const double y = double(top - bottom) / (hi - lo) * (at - lo) + bottom;
    const double low = std::min(top, bottom), high = std::max(top, bottom);
    return int(std::clamp(y, low, high));
}

} // namespace ztx
