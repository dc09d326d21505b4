// The value panel and the legend left of the trend graph, written straight
// onto the window after the curves: the cursor record's times, its host rows
// and one row per shown channel and secondary signal with its value and a
// short line in its curve colour; the legend when the panel has no room.
#pragma once

#include "view/channel_rows.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class CPendrixZTXDoc;

namespace ztx {

class GdiPainter;
class PlcLink;
struct AppState;
struct GraphPenSet;

// Fonts and colours of every text the view writes.
struct PanelStyle
{
    QFont fontNormal;
    QFont fontSmall;
    QColor face;
    QColor text;
};

// The host link as the panels see it (the PLC or CC-Link link and the
// sensor's options and addresses; an address of 0 is not set).
struct HostRows
{
    bool linkOn = false;
    bool lotIdFlag = false;
    bool subNoFlag = false;
    bool lotGlassEnable = false;
    int lotIdAddress = 0;
    int glassIdAddress = 0;
    int pressAddress = 0;
};

// The panel has room: numeric display on and the client wider than
// 35 x axes + 300 (single form) or + 450 (2-graph form).
bool trendPanelShown(bool numericOn, int clientWidth, int secondaryAxes, bool twoGraph);

// The texts a panel last wrote on a window that still shows them: writing
// the same text into the same opaque cell again changes no pixel, so a
// refresh skips it. Cleared whenever the window is drawn afresh.
struct PanelTextCache
{
    QHash<quint64, QString> texts;
    // True when (x, y) already shows `text`; otherwise it is noted as shown.
    bool shows(int x, int y, const QString& text);
    void clear() { texts.clear(); }
};

struct TrendPanelInput
{
    const CPendrixZTXDoc* doc = nullptr;
    const AppState* app = nullptr;
    const GraphPenSet* pens = nullptr;
    int cursorIndex = 0; // the record the picture just chose
    int graphLeft = 0;
    int clientWidth = 0;
    int secondaryAxes = 0;
    bool twoGraph = false;
    PanelStyle style;
    HostRows host;
    PanelTextCache* cache = nullptr;
    int clientHeight = 1 << 20;
    // A refresh of a picture drawn before: the legend, which shows no value,
    // still stands on the window and is not written again.
    bool refresh = false;
};

// Where the legend's rows stand. The rows run down from y 30, 18 apart, each
// a name with its colour line under it (two pixel rows 14 and 15 below the
// name). A window too low for all of them first draws them closer, down to
// one pixel between the rows; then in a second column beside the first when
// both fit left of the Y axis title; what is still left over is not shown.
struct LegendLayout
{
    struct Row
    {
        int x = 0;
        int y = 0;
        int lineEnd = 0; // the colour line runs from x to lineEnd (exclusive)
    };
    std::vector<Row> rows; // the shown rows, in row order
    bool trimmedNames = false; // a second column: names without trailing blanks
};

// `rowHeight` is the text cell's height, `nameWidth` the widest name without
// its trailing blanks, `rightLimit` the first x the legend must not reach.
LegendLayout planTrendLegend(int count, int clientHeight, int rowHeight, int nameWidth, int rightLimit);


// The host rows of a sensor by the PLC link's address map.
HostRows hostRowsOf(const AppState& app, PlcLink* plc, int sensor);

// The panel (with or without records) or the legend, on the window's
// painter (opaque cells in the face colour).
void drawTrendValuePanel(GdiPainter& dc, const TrendPanelInput& in);

} // namespace ztx
