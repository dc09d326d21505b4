// The single-spectrum picture of a Scan window: one bar per mass number over
// the displayed range, the cursor bar, the grids and the frame, copied to the
// window in one block; the numeric panel with the host lot block left of the
// graph and the level bars of the secondary signals right of it, written
// straight onto the window.
#pragma once

#include "view/gui/trend_picture.h"
#include "view/x_axes.h"

#include <functional>
#include <optional>

namespace ztx {

class GdiPainter;

struct ScanPictureInput
{
    const CPendrixZTXDoc* doc = nullptr;
    const AppState* app = nullptr;
    const GraphPenSet* pens = nullptr;
    GraphFrame frame;
    GraphScales scales;
    PictureImages images;
    PanelStyle style;
    HostRows host;
    float xUnitWidth = 1.0f; // pixels per mass number, from the mass axis
    bool newest = true;      // the newest scan, else the one scrolled to
    // The scan 2-graph: the spectrum part (picture coordinates) and the
    // width ratio (1: no spectrum part); `peakTrend` draws the peak-trend
    // part and copies the whole picture, in place of the single form's copy
    // and level bars.
    QRect spectrumPart;
    QRect trendPart; // filled by `peakTrend` itself
    int twoGraphRatio = 1;
    std::function<void(GdiPainter& mem, GdiPainter& dc)> peakTrend;
};

struct ScanPictureResult
{
    std::optional<int> listTop; // where the channel lists start, when it changed
};

// The mass range the picture shows: the display range, or the recipe's
// measured range when the display range cannot be used (the mass axis's rule).
MassRange shownMassRange(const CPendrixZTXDoc& doc);

// `DrawScanLatest` (newest) and `DrawScanAt`.
ScanPictureResult drawScanPicture(const ScanPictureInput& in);

// `DrawLevelBar`: the bar of channel 1..3 (total pressure, analog 1,
// analog 2) at `offset` right of the graph, straight onto the window.
void drawLevelBar(GdiPainter& dc, const ScanPictureInput& in, int channel, int offset, float value);

// A bar from `top` down to the bottom line `base`: outlined in `pen` and
// filled with `brush`, or a plain fill in `plain` for thin bars.
void drawGraphBar(GdiPainter& mem, int x, int width, int top, int base, bool outlined, const QPen& pen,
                  const QBrush& brush, const QColor& plain);

} // namespace ztx
