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

#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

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

    bool operator==(const GraphFrame&) const = default;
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

// One curve of the picture: its channel (1..20, 21..23 the secondary
// signals), its pen and its points.
struct TrendCurve
{
    int id = 0;
    const QPen* pen = nullptr;
    std::vector<QPoint> points;
    // What the points' y were mapped from: the value slot and the axis.
    int slot = -1;
    bool logAxis = false;
    float origin = 0.0f;
    float scale = 0.0f;
    int bottom = 0;
};

// What the pixels of the last picture depend on besides its curves and
// cursor line.
struct TrendPictureKey
{
    GraphFrame frame;
    std::array<float, 5> origin{};
    std::array<float, 5> scale{};
    std::vector<int> yGrid;
    int spanIndex = -1;
    TrendWindowCase kind = TrendWindowCase::NoRecords;
    int step = 0;
    int gridWidth = 0;
    const GraphPenSet* pens = nullptr;
    quint32 back = 0;
    QRgb grid = 0; // the colours of what lies beneath the curves
    QRgb mark = 0;
    QSize picture;
    bool bands = false;
    bool cosmetic = true;
    std::vector<int> curveIds;
    QFont labelFont;
    QRgb labelColour = 0;
    int partWidth = 0;
    std::vector<float> barLayout;

    bool operator==(const TrendPictureKey&) const = default;
};

// What lies beneath the curves inside the frame of the last picture: the
// background, the vertical grid and its labels, the cursor line and the
// horizontal grid, in the order the picture draws them. A refresh puts these
// pixels back where a curve no longer runs.
struct TrendUnderlay
{
    bool usable = false; // thin opaque grid and cursor pens, 32-bit images
    QRect inside;        // where the curves paint
    QRgb back = 0;
    QRgb grid = 0;
    QRgb mark = 0;
    bool gridDotted = true;
    bool markDotted = true;
    std::vector<int> columns;   // the vertical grid lines' x
    std::vector<char> gridRow;  // per picture row: a horizontal grid line runs there
    std::vector<char> gridColumn;
    int cursorX = -1;
    // The labels with what lies under them, as the picture held them.
    struct Patch
    {
        QRect rect;
        QImage pixels;
    };
    std::vector<Patch> labels;
    std::pair<int, int> labelRows; // the rows [first, second) the patches cover

    // The pixel at (x, y) of `inside` before the curves are drawn.
    QRgb at(int x, int y) const;
};

// Where a point of the curves reads its values: its record's values (null
// for an interpolated point), the same record's point in the last curves
// and whether the record still holds the values those curves read.
struct PointSource
{
    const float* values = nullptr;
    size_t count = 0;
    int match = -1;
    bool same = false;
};

// Points [begin, end) that are the last curves' points [begin + shift,
// end + shift), unchanged.
struct KeptRun
{
    int begin = 0;
    int end = 0;
    int shift = 0;
};

// Where the values a point's record held are kept: `count` values from `at`.
struct PointRow
{
    size_t at = 0;
    size_t count = 0;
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
    // The last picture on the window: its curves and what else it depends
    // on; `valid` is cleared by anything else that draws there.
    bool valid = false;
    TrendPictureKey key;
    std::vector<TrendCurve> curves;
    std::vector<TrendCurve> nextCurves;
    // The record of each point of the curves (-1 for an interpolated one).
    std::vector<int> curveRecords;
    std::vector<int> nextRecords;
    std::vector<PointSource> pointSources;
    std::vector<KeptRun> keptRuns;
    // The values of each point's record as the last curves read them.
    std::vector<PointRow> rows;
    std::vector<PointRow> nextRows;
    std::vector<float> rowValues;
    std::vector<float> nextRowValues;
    std::vector<std::pair<int, int>> dirty;
    std::vector<int> dirtyMarks;
    std::vector<char> dirtyMask; // per column: drawn again
    TrendUnderlay underlay;
    // The last picture only brought its changed columns up to date, pixel
    // by pixel where few changed, else over the whole stretch of them.
    bool refreshed = false;
    bool refreshedByPixels = false;
    // The values of the record the bar part shows (the 2-graph form).
    std::vector<float> barValues;
    std::vector<float> nextBarValues;
    bool barRecord = false;
    PanelTextCache panelTexts;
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
    // The window still shows the last picture as drawn: a new one may redraw
    // only the columns that change (the document's per-sample call).
    bool mayRefresh = false;
    // The 2-graph form: the trend part is `partWidth` wide (0: the single
    // form, the whole graph width) and `barPart` draws the bar part into
    // the picture after the trend part's frame, for the record the window
    // chose.
    int partWidth = 0;
    std::function<void(GdiPainter& mem, int cursorIndex)> barPart;
    QRect barPartRect;
    // What the bar part's pixels depend on besides the record it shows.
    std::vector<float> barLayout;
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
