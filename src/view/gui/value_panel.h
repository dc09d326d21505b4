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
};


// The host rows of a sensor by the PLC link's address map.
HostRows hostRowsOf(const AppState& app, PlcLink* plc, int sensor);

// The panel (with or without records) or the legend, on the window's
// painter (opaque cells in the face colour).
void drawTrendValuePanel(GdiPainter& dc, const TrendPanelInput& in);

} // namespace ztx
