// `TrendSpanLabels` (also called `TrendDivisionLabels`): the texts written at
// the inner division lines of the trend, peak-trend and calibration graphs,
// one row per trend span (the 18 spans from 30 s to 90 days). Entry j of a
// row labels division line j + 1; unused entries are empty.
#pragma once

#include <QByteArray>

#include <array>

namespace ztx {

inline constexpr int kTrendSpans = 18;
inline constexpr int kTrendSpanLabelColumns = 7;

// A span index as a profile, a graph layout or a data file gives it: one
// outside the table reads as the first span (30 s), the documented default,
// so no table is ever indexed past its end.
inline constexpr int validSpanIndex(int index)
{
    return index >= 0 && index < kTrendSpans ? index : 0;
}

using TrendSpanLabelTable = std::array<std::array<QByteArray, kTrendSpanLabelColumns>, kTrendSpans>;

TrendSpanLabelTable makeTrendSpanLabels();

} // namespace ztx
