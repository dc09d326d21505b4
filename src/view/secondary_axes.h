// The secondary axes right of a scan or trend plot (total pressure, analog
// input 1, analog input 2, or the ratios in their slots) as arithmetic: where
// each axis stands, its ticks and labels, and its name and unit texts.
#pragma once

#include "view/axis_scales.h"
#include "view/y_axis.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace ztx {

// (g, offset) of the axes drawn, g = 1..3 in turn for each drawn[g - 1],
// the first at `first` and each further one 35 pixels on: absent axes leave
// no gap.
std::vector<std::pair<int, int>> secondaryAxisOffsets(const std::array<bool, 3>& drawn, int first);

struct SubAxisPlan
{
    struct Label
    {
        int y;      // the tick's y; the text goes at y - 6
        QString text;
    };
    bool topTick = false;     // end ticks
    bool bottomTick = false;
    std::vector<int> ticks;   // major ticks (window y)
    std::vector<int> minor;   // minor ticks (window y)
    std::vector<Label> labels;
    float P = 0.0f;
};

// The log label of exponent e: "%-+3d", " 0" for 0.
QString subAxisExponentText(int e);

// A log scale: decades Emin..Emax inside [T, Bt], the ends' labels left out
// where a mantissa is 1, minor ticks when P exceeds `minorAbove` (50 for the
// scan strip, 70 for the trend axis).
// A squashed axis labels every C-th decade from Emin only, C = trunc(40 / P)
// but at least 1, as the main axis steps its labels.
SubAxisPlan planSubAxisLog(YLimits limits, const YScale& scale, int T, int Bt, float minorAbove);
// Leaves out the labels whose text (`textHeight` high from y - 6) would
// overlap the end texts (from T - 17 and from Bt + 4) or a label kept before
// it, taken from the top down; the ticks all stay.
void keepSubAxisLabelsApart(SubAxisPlan& plan, int T, int Bt, int textHeight);
// The scan strip's linear scale: k x 10^(Emax - 1), k = 9..1 when Mmax is 1,
// else k x 10^Emax, k = Mmax - 1..1; only above the bottom.
SubAxisPlan planScanSubAxisLinear(YLimits limits, const YScale& scale, int T, int Bt);

// The trend axis's linear start: the first multiplier k0 and the power Lx.
struct LinearStart
{
    int k0;
    int Lx;
};
LinearStart trendLinearStart(const YLimits& limits);
SubAxisPlan planTrendSubAxisLinear(YLimits limits, const YScale& scale, int T, int Bt);

// Name and unit of axis g. conversionKind: that analog input's kind (0
// pressure gauge, 1 temperature, 2 linear); ratioOn: the slot carries a
// ratio (trend axes only).
QString subAxisName(int g, bool ratioOn);
QString subAxisUnit(int g, int conversionKind, int pressureUnit, bool ratioOn);

} // namespace ztx
