// The peak-trend part of the scan 2-graph: the chosen peaks, the sub
// signal, the chamber pressure and the calculated channels over the scan
// records, in the trend window of the trend graph (scan period, lower
// scroll bar, the part's width and left edge), with the shown-scan mark,
// the search bands, the graph-only status line and the one copy of the
// whole picture to the window.
#pragma once

#include "view/gui/trend_picture.h"
#include "view/peak_trend_lines.h"
#include "view/trend_window.h"

#include <QRect>

namespace ztx {

class GdiPainter;

struct PeakTrendInput
{
    const CPendrixZTXDoc* doc = nullptr;
    const AppState* app = nullptr;
    const GraphPenSet* pens = nullptr;
    GraphFrame frame;
    GraphScales scales;
    PanelStyle style;
    QRect trendPart;     // picture coordinates
    int spanIndex = 0;
    bool follow = true;  // the lower scroll bar at the follow position
    int scrollIndex = 0; // the record the lower thumb stands for
    const QImage* picture = nullptr; // the picture `mem` paints, copied at the end
};

struct PeakTrendResult
{
    bool drawn = false; // false: a stepping search held the picture back
    TrendScrollAction scroll = TrendScrollAction::FollowRepaintDisable;
};


// Draws the part into the picture `mem` and copies the whole picture to
// the window `dc`; `window` and `search` are the view's.
PeakTrendResult drawScanPeakTrend(GdiPainter& mem, GdiPainter& dc, const PeakTrendInput& in, TrendWindow& window,
                                  TrendSearchState& search);

} // namespace ztx
