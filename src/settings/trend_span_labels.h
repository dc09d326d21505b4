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

using TrendSpanLabelTable = std::array<std::array<QByteArray, kTrendSpanLabelColumns>, kTrendSpans>;

TrendSpanLabelTable makeTrendSpanLabels();

} // namespace ztx
