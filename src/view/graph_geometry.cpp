#include "view/graph_geometry.h"

namespace ztx {

void applyVerticalGeometry(GraphGeometry& g, int kind, int H)
{
    // Space under the graph: the mass axis (Scan), the time axis with its
    // labels and scroll bar (Trend), the m/z labels only (Analog), the time
    // labels and the calibration scroll bar (Calibration).
    int below = 52;
    switch (kind) {
    case KindTrend:
    case KindHeLeak:
        below = 62;
        break;
    case KindAnalog:
        below = 42;
        break;
    case KindCalibration:
        below = 72;
        break;
    default:
        break;
    }
    g.m_graphTop = 52;
    g.m_graphBottom = H - below;
    g.m_graphHeight = g.m_graphBottom - g.m_graphTop;
    g.m_graphPaintBottom = g.m_graphHeight + 2;
}

void applyGraphOnlyGeometry(GraphGeometry& g, int W, int H)
{
    g.m_graphTop = 2;
    g.m_graphBottom = H - 2;
    g.m_graphHeight = H - 4;
    g.m_graphPaintBottom = H - 2;
    g.m_graphLeft = 10;
    g.m_graphRight = W - 10;
    g.m_graphWidth = W - 20;
}

std::array<ButtonPlace, 8> yRangeButtonPlaces(const GraphGeometry& g)
{
    const int L = g.m_graphLeft;
    const int B = g.m_graphBottom;
    return {{{1050, L - 50, 2},
             {1030, L - 50, 12},
             {1051, L - 25, 2},
             {1033, L - 25, 12},
             {1031, L - 50, B + 12},
             {1032, L - 50, B + 22},
             {1034, L - 25, B + 12},
             {1035, L - 25, B + 22}}};
}

HorizontalLayout scanHorizontal(int W, bool numeric, bool twoGraph, int secondaryAxes, bool secondarySignal)
{
    HorizontalLayout h;
    if (twoGraph) {
        h.panel = numeric && W > 400;
        h.left = h.panel ? 247 : 107;
        h.right = W - 12 - (secondarySignal ? 25 : 0);
    } else {
        h.panel = numeric && W > secondaryAxes * 35 + 300;
        h.left = h.panel ? 187 : 107;
        h.right = W - secondaryAxes * 35 - 17;
    }
    return h;
}

HorizontalLayout trendHorizontal(int W, bool numeric, bool twoGraph, int secondaryAxes)
{
    HorizontalLayout h;
    h.panel = numeric && W > secondaryAxes * 35 + (twoGraph ? 450 : 300);
    h.left = h.panel ? 207 : 127;
    h.right = W - secondaryAxes * 35 - 10;
    return h;
}

HorizontalLayout analogHorizontal(int W, bool numeric)
{
    HorizontalLayout h;
    h.panel = numeric && W > 300;
    h.left = h.panel ? 180 : 110;
    h.right = W - 12;
    return h;
}

bool pictureSize(int cx, int cy, bool graphOnly, int& width, int& height)
{
    if (cx <= 75 || cy <= 25)
        return false;
    width = graphOnly ? cx : cx - 75;
    height = graphOnly ? cy : cy - 25;
    return true;
}

} // namespace ztx
