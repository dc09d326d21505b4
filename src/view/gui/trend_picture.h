// The single-form trend picture of a Trend or He leak test window: the time
// window over the document's records, the grids, the cursor line, the search
// bands, one curve per shown channel and secondary signal, the value panel or
// legend, the frame and the graph-only status line, copied to the window in
// one block, then the set-point marks beside the graph.
//
// The view hands in its geometry, scales, images and style; the picture
// hands back what the labels, the clicks, the bars and the search read.
#pragma once

#include "view/gui/value_panel.h"
#include "view/trend_window.h"

#include <QImage>
#include <QPoint>

#include <array>
#include <optional>
#include <span>

class CPendrixZTXDoc;

namespace ztx {

class GdiPainter;
struct AppState;
struct GraphPenSet;
struct ColorTable;

// The graph rectangle of a window in client pixels, as the layouts set it.
struct GraphFrame
{
    int top = 52;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int width = 0;
    int height = 0;
    int paintBottom = 0; // height + 2: the bottom line inside the picture
    int clientWidth = 0;
    int clientHeight = 0;
    bool graphOnly = false;
};

// The axes' results: origin and scale of graphs 0..3 and the grid lists in
// picture coordinates.
struct GraphScales
{
    std::array<float, 5> origin{};
    std::array<float, 5> scale{};
    std::span<const int> yGrid;
    std::span<const int> xGrid;
};

// The window-sized surface (what is drawn straight onto the window) and the
// off-screen picture.
struct PictureImages
{
    QImage* surface = nullptr;
    QImage* picture = nullptr;
};

// What the scroll bar of the records is to do after a picture.
enum class TrendScrollAction
{
    FollowRepaintDisable, // no records
    FollowDisable,        // all data fit
    Enable,
};

// The trend picture's own state between pictures, published for the labels,
// the clicks, the bars, the search and the printouts.
struct TrendPictureState
{
    TrendWindow window;
    TrendSearchState search;
    std::array<QPoint, kTrendPointCapacity> polyline{};
    int polyCount = 0;
    int cursorX = 0;        // window x of the last drawn point
    bool drawn = false;     // false when a stepping search held the picture back
    TrendScrollAction scroll = TrendScrollAction::FollowRepaintDisable;
};

struct TrendPictureInput
{
    const CPendrixZTXDoc* doc = nullptr;
    const AppState* app = nullptr;
    const GraphPenSet* pens = nullptr;
    GraphFrame frame;
    GraphScales scales;
    PictureImages images;
    PanelStyle style;
    HostRows host;
    int spanIndex = 0;
    bool follow = true; // the record scroll bar stands at the follow position
    int secondaryAxes = 0;
};

// The whole picture (the drawer of every new trend record).
void drawTrendPicture(const TrendPictureInput& in, TrendPictureState& state);

// One search band (records first..last) behind the curves, in the picture,
// moved right by xOffset (the trend part of the scan 2-graph).
void paintTrendSearchBand(GdiPainter& mem, std::span<const CZTXData> records, int first, int last, int windowFirst,
                          int windowLast, double pixelsPerSecond, int graphWidth, int graphHeight, int xOffset,
                          const QColor& colour);

// A click into the trend graph snapped to a drawn record of the last
// picture: the record, its window x and the document's new cursor index
// (-1 when the newest record was chosen: the cursor follows again).
struct TrendClickOutcome
{
    int choice = 0;
    int snappedX = 0;
    int documentCursor = -1;
};
std::optional<TrendClickOutcome> trendCursorFromClick(const CPendrixZTXDoc& doc, const TrendPictureState& st,
                                                      int spanIndex, int graphLeft, int partWidth, bool follow,
                                                      int clickX);

// `RedrawTrendWithCaption`'s caption: "Measurement time " at (5, 5) when the
// value panel has room.
void drawTrendCaption(QImage& surface, const PanelStyle& style, bool numericOn, int clientWidth, int secondaryAxes,
                      bool twoGraph);

} // namespace ztx
