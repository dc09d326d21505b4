// The main Y axis of a sensor window as arithmetic: where its ticks, labels
// and exponents go, its scale, the scales of the three secondary graphs and
// the horizontal grid list. The view paints what the plan says.
#pragma once

#include "view/axis_scales.h"

#include <QString>

#include <vector>

namespace ztx {

// A limit is mantissa x 10^exponent.
struct YLimits
{
    int maxMantissa = 1;
    int maxExponent = 0;
    int minMantissa = 1;
    int minExponent = 0;
};

// 10^e in double precision by repeated squaring (reciprocal for e < 0), as
// every axis computes its powers.
double powerOfTen(int e);

struct YAxisPlan
{
    struct Text
    {
        int y;         // the tick's y; the text goes at y - 7 (mantissa) or y - 13 (exponent)
        int value;     // the mantissa (1 for "1x10") or the exponent
    };
    float P = 0.0f;    // pixels per decade (log scale)
    int C = 1;         // label step in decades
    YScale scale;      // the main scale (graph 0)
    std::vector<int> majorTicks;  // (L - 2, y) to (L - 7, y), wide pen
    std::vector<int> minorTicks;  // (L - 2, y) to (L - 6, y), thin pen
    std::vector<Text> mantissas;  // "%dx10" at (L - 52, y - 7)
    std::vector<Text> exponents;  // "%2d" at (L - 24, y - 13)
    std::vector<int> grid;        // picture y (window y - T + 2), at most 20
};

// T and Bt the graph's top and bottom (window y).
YAxisPlan planYAxis(YLimits limits, bool logScale, int T, int Bt);
// Leaves out the labels (mantissa and exponent) of a squashed axis whose
// mantissa text, `textHeight` high from y - 7, would overlap another: the top
// label stays, then the bottom one, then the others from the top down.
void keepYAxisLabelsApart(YAxisPlan& plan, int textHeight);

// A secondary scale from its limits; a scale whose mantissas read 0 (or
// whose range has no height) keeps what it held.
void updateSecondaryScale(YScale& scale, const YLimits& limits, bool logScale, int H);

// The rotated title of the main axis.
QString yAxisTitle(int unitKind, int pressureUnit);

// The text of a mantissa label: "1x10" or "%dx10".
QString mantissaText(int mantissa);

} // namespace ztx
