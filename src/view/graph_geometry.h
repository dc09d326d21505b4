// The main graph rectangle of a sensor window in client pixels, and the
// fixed tables its layouts use. The picture's point (2, 2) is the graph's
// top-left corner; its bottom line is y = m_graphPaintBottom.
#pragma once

#include "settings/trend_span_labels.h"

#include <array>

namespace ztx {

struct GraphGeometry
{
    int m_graphHeight = 0;       // m_graphBottom - m_graphTop
    int m_graphPaintBottom = 0;  // m_graphHeight + 2: the bottom line inside the picture
    int m_graphTop = 0;
    int m_graphBottom = 0;
    int m_graphWidth = 0;        // m_graphRight - m_graphLeft
    int m_graphLeft = 0;
    int m_graphRight = 0;

    bool operator==(const GraphGeometry&) const = default;
};

// The display kinds of a window (the document's measurement mode).
enum DisplayKind
{
    KindNone = 0,
    KindScan = 1,
    KindTrend = 2,
    KindAnalog = 3,
    KindCalibration = 4,
    KindDegas = 5,
    KindHeLeak = 6,
};

// The 18 trend spans with their grid divisions, in the order of the span box.
inline constexpr std::array<int, kTrendSpans> kTrendSpanSeconds{
    30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 18000, 36000, 86400, 259200, 604800, 1296000, 2592000, 5184000, 7776000};
inline constexpr std::array<int, kTrendSpans> kTrendSpanDivisions{3, 4, 4, 5, 5, 3, 3, 4, 4, 5, 5, 4, 3, 7, 3, 3, 6, 3};
inline constexpr std::array<const char*, kTrendSpans> kTrendSpanNames{
    "30sec", "1min",  "2min",  "5min", "10min", "15min", "30min",  "1hour",  "2hours",
    "5hours", "10hours", "1day", "3days", "7days", "15days", "30days", "60days", "90days"};

// The vertical geometry of a kind in normal mode for a client height H
// (width and left edge untouched).
void applyVerticalGeometry(GraphGeometry& g, int kind, int H);
// The graph-only geometry: the graph fills the window less thin margins.
void applyGraphOnlyGeometry(GraphGeometry& g, int W, int H);

// Where the eight Y-range buttons stand, relative to the graph, by id:
// 1050, 1030, 1051, 1033, 1031, 1032, 1034, 1035.
struct ButtonPlace
{
    int id;
    int x;
    int y;
};
inline constexpr int kYRangeButtonWidth = 20;
inline constexpr int kYRangeButtonHeight = 10;
std::array<ButtonPlace, 8> yRangeButtonPlaces(const GraphGeometry& g);

// The left edge and right edge rules of the layouts; each also says whether
// the numeric panel (and its captions) is shown.
struct HorizontalLayout
{
    int left = 0;
    int right = 0;
    bool panel = false;
};
// Scan: the 2-graph (trend-in-scan shown) or the single spectrum.
HorizontalLayout scanHorizontal(int W, bool numeric, bool twoGraph, int secondaryAxes, bool secondarySignal);
// Trend and He leak.
HorizontalLayout trendHorizontal(int W, bool numeric, bool twoGraph, int secondaryAxes);
// Analog.
HorizontalLayout analogHorizontal(int W, bool numeric);

// The picture's size for a client size; none (false) at 75 x 25 or less.
bool pictureSize(int cx, int cy, bool graphOnly, int& width, int& height);

} // namespace ztx
