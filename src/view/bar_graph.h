// The trend bar graph beside a narrowed trend graph, without a window: how
// the picture splits into the trend part and the bar part, where bar k and
// its threshold levels stand, which vertical range line joins the levels
// and whether the labels under the bars lie flat, stand upright or are left
// out.
#pragma once

#include <QRect>

#include <array>
#include <optional>

namespace ztx {

struct TrendTwoParts
{
    QRect trendPart; // picture coordinates, (0, 0) .. (W4 - d - 2, H + 4)
    QRect barPart;   // (W4 - d, 0) .. (W4, H + 4)
    int trendWidth = 0; // part widths less 4
    int barWidth = 0;
    int d = 0;
};
// For a graph of W x H and a bar ratio (outside 2..5 read as 2).
TrendTwoParts planTrendTwoParts(int W, int H, int ratio);

// The width of one bar; 0 without a bar (never a quotient by zero).
float barUnitWidth(int barPartWidth, int bars);
// Left edge of bar k: trunc(k * bw + (L + 2)); its drawn width
// trunc(bw + 0.999999999); outlined only when wider than 4 pixels.
int barLeft(int k, float bw, int partLeft);
int drawnBarWidth(float bw);
inline bool barOutlined(float bw) { return bw > 4.0f; }

// The x of the level lines over bar k: from x1 to x2, the drops and the
// range line at xc.
struct LevelX
{
    int x0 = 0, x1 = 0, xc = 0, x2 = 0;
};
LevelX levelX(int k, float bw, int partLeft);

// The vertical range line between the enabled levels (0 Error Low,
// 1 Warning Low, 2 Warning High, 3 Error High, y of each), down to
// `bottom` when no lower level is enabled; none without an upper level.
struct RangeLine
{
    int top = 0;
    int bottom = 0;
};
std::optional<RangeLine> levelRangeLine(const std::array<bool, 4>& enabled, const std::array<int, 4>& y, int bottom);

enum class BarLabels
{
    None,
    Horizontal,
    Vertical,
};
// Flat when bw > trunc(1.5 * widest), upright when bw > trunc(1.3 * text
// height), else none.
BarLabels barLabelKind(float bw, int widestLabel, int textHeight);

} // namespace ztx
