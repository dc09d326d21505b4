#include "view/bar_graph.h"

#include "view/navigation.h"

#include <cmath>

namespace ztx {

TrendTwoParts planTrendTwoParts(int W, int H, int ratio)
{
    const int r = barRatioOf(ratio);
    const int W4 = W + 4;
    TrendTwoParts p;
    p.d = int((W + 4.0) / r + 2.0);
    // Rectangles as (left, top) to (right, bottom), right and bottom outside.
    p.trendPart = QRect(QPoint(0, 0), QPoint(W4 - p.d - 2 - 1, H + 4 - 1));
    p.barPart = QRect(QPoint(W4 - p.d, 0), QPoint(W4 - 1, H + 4 - 1));
    p.trendWidth = W4 - p.d - 6;
    p.barWidth = p.d - 4;
    return p;
}

float barUnitWidth(int barPartWidth, int bars)
{
    return bars > 0 ? float(barPartWidth) / float(bars) : 0.0f;
}

int barLeft(int k, float bw, int partLeft)
{
    return int(k * bw + (partLeft + 2));
}

int drawnBarWidth(float bw)
{
    return int(bw + 0.999999999);
}

LevelX levelX(int k, float bw, int partLeft)
{
    LevelX x;
    x.x0 = int(k * bw + (partLeft + 2));
    x.x1 = int(x.x0 + bw * 0.25);
    x.xc = int(x.x0 + bw * 0.5);
    x.x2 = int(x.x0 + bw - bw * 0.25);
    return x;
}

std::optional<RangeLine> levelRangeLine(const std::array<bool, 4>& on, const std::array<int, 4>& y, int bottom)
{
    enum
    {
        ErrorLow,
        WarningLow,
        WarningHigh,
        ErrorHigh
    };
    const std::optional<int> upper = on[ErrorHigh] ? std::optional<int>(y[ErrorHigh])
                                     : on[WarningHigh] ? std::optional<int>(y[WarningHigh])
                                                       : std::nullopt;
    if (!upper)
        return std::nullopt;
    if (on[ErrorLow])
        return RangeLine{*upper, y[ErrorLow]};
    if (on[WarningLow])
        return RangeLine{*upper, y[WarningLow]};
    return RangeLine{*upper, bottom};
}

BarLabels barLabelKind(float bw, int widestLabel, int textHeight)
{
    if (bw > int(widestLabel * 1.5))
        return BarLabels::Horizontal;
    if (bw > int(1.3 * textHeight))
        return BarLabels::Vertical;
    return BarLabels::None;
}

} // namespace ztx
