// The scales a sensor window's axes fix and every picture reads: one Y scale
// per graph (0 main, 1 total pressure, 2 analog input 1, 3 analog input 2),
// the mass X scale of the spectrum and the analog sweep, and the time X scale
// of the trend pictures. The axes write them before any picture is drawn;
// from one layout to the next they are the only truth about where a value
// lies on the window.
#pragma once

#include <array>
#include <cmath>

namespace ztx {

inline constexpr int kYGraphs = 4;
inline constexpr int kMainGraph = 0;
inline constexpr int kTotalPressureGraph = 1;
inline constexpr int kAnalog1Graph = 2;
inline constexpr int kAnalog2Graph = 3;

inline constexpr int kYGridMax = 20;
inline constexpr int kXGridMax = 401;

// One Y scale: y = bottom - (F(v) - origin) * scale, F = log10 (single
// precision) on a logarithmic scale and the identity on a linear one.
struct YScale
{
    int log = 0;          // nonzero: logarithmic
    float origin = 0.0f;  // the value at the bottom edge (its log10 on a log scale)
    float scale = 0.0f;   // pixels per unit (per decade on a log scale)
    double bottom = 0.0;  // the limits as values: minimum and maximum
    double top = 0.0;

    // Whether v has a place on this scale: a log scale has none for 0,
    // negatives or NaN (a picture then puts the value on its bottom line or
    // draws no bar).
    bool placeable(float v) const
    {
        if (std::isnan(v))
            return false;
        return log == 0 || v > 0.0f;
    }
    float axisValue(float v) const { return log != 0 ? std::log10(v) : v; }
    // The y of v above the bottom line B, in whatever coordinates B is
    // given (window or picture); a value without a place lies on B.
    float valueToY(float v, float B) const
    {
        if (!placeable(v))
            return B;
        return B - (axisValue(v) - origin) * scale;
    }
};

// Written by the main Y axis: all four scales and the horizontal grid list in
// picture coordinates (window y - graph top + 2).
struct YAxisScales
{
    std::array<YScale, kYGraphs> graph{};
    int m_yGridCount = 0;
    std::array<int, kYGridMax> m_yGridY{};

    // A full list takes no more entries.
    void addGridLine(int pictureY)
    {
        if (m_yGridCount < kYGridMax)
            m_yGridY[size_t(m_yGridCount++)] = pictureY;
    }
};

// Written by the mass axes (scan spectrum, the spectrum part of the scan
// 2-graph, the analog sweep): pixels per X unit and the vertical grid list
// in picture coordinates (window x - graph left + 2).
struct MassAxisScale
{
    int first = 1;              // displayed m/z range
    int last = 1;
    int step = 1;               // label step S
    float m_xUnitWidth = 0.0f;  // pixels per m/z (per sweep point on the analog axis)
    int m_xGridCount = 0;
    std::array<int, kXGridMax> m_xGridX{};

    void addGridLine(int pictureX)
    {
        if (m_xGridCount < kXGridMax)
            m_xGridX[size_t(m_xGridCount++)] = pictureX;
    }
    // Left edge of the bar of mass m in picture coordinates (x = 2 is the
    // graph's left edge), single precision as the axis computes it.
    float barLeft(int m) const { return float(m - first) * m_xUnitWidth + 2.0f; }
};

// The time window of a trend picture: its span, the pixels per second and
// where the picture's x = 2 stands in elapsed seconds. The trend pictures
// fill it; the time labels and the mouse read it.
struct TimeAxisScale
{
    int spanIndex = 0;
    int spanSeconds = 30;
    int divisions = 3;
    float pixelsPerSecond = 0.0f;
    double originSeconds = 0.0;  // elapsed seconds at picture x = 2
    int m_windowFirst = 0;       // record indexes inside the window
    int m_windowLast = 0;

    float secondsToX(double elapsed) const { return float((elapsed - originSeconds) * pixelsPerSecond + 2.0); }
};

} // namespace ztx
