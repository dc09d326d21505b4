// The X axes of a sensor window as arithmetic: the mass axis of the spectrum
// (alone or as the left part of the scan 2-graph) and of the analog sweep,
// the split of the scan 2-graph, and the time window and texts of the time
// labels under the trend, peak-trend and calibration graphs.
#pragma once

#include "view/axis_scales.h"

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace ztx {

// The label step S for u pixels per m/z: about 50 pixels between labels.
int massLabelStep(float pixelsPerMass);
// The step table of the mass axes (screen and paper) for a whole quotient q:
// 0 -> 1, 1..2 -> 2, 3..5 -> 5, 6..10 -> 10, 11..20 -> 20, 21..25 -> 25,
// 26..50 -> 50, above -> 100.
int labelStepOfQuotient(double q);

struct MassAxisPlan
{
    float u = 0.0f;  // pixels per m/z (per sweep point on the analog axis)
    int step = 1;
    struct Label
    {
        int mass;
        int x;  // the tick's x (window)
    };
    std::vector<Label> labels;  // "%d" centred on x at Bt + 17, tick (x, Bt + 13)..(x, Bt + 16)
    std::vector<int> grid;      // picture x, at most 401
};

// A displayed m/z range that a picture can use: one out of order, below 1 or
// beyond 400 falls back to the recipe's measured range (and that to 1..400).
struct MassRange
{
    int first = 1;
    int last = 1;
};
MassRange saneMassRange(int first, int last, int recipeFirst, int recipeLast);
// The Analog window's shown range in analog units, on the screen and on the
// page: the stored range made sane, its last unit held to the sensor's
// analog maximum (a stored 2..200 on a sensor that sweeps 100 units shows
// 2..100, which is all its sweep holds).
MassRange shownAnalogRange(int first, int last, int recipeFirst, int recipeLast, int analogMaximum);

// The mass axis under a plot of `width` pixels from L to R (window x).
MassAxisPlan planMassAxis(MassRange range, int L, int R, int width);

// The split of the scan 2-graph at a width ratio (1: the peak trend takes
// the whole width); picture coordinates.
struct ScanSplit
{
    QRect spectrumPart;  // as (left, top, right, bottom) below
    QRect trendPart;
    int spectrumLeft = 0, spectrumRight = 0, trendLeft = 0, trendRight = 0, bottom = 0;
    int spectrumWidth = 0;  // drawing widths (part width less 4)
    int trendWidth = 0;
    int r = 0;              // the peak trend's share of W + 4
    int ratio = 1;          // the ratio used (below 1 reads 1)
};
ScanSplit planScanSplit(int W, int H, int ratio);

// The analog sweep's mass axis through the DAC table (sweep point of each
// mass 0..400). labelWidth(m) gives the width of the label "%d" of m.
struct AnalogAxisPlan
{
    float u = 0.0f;
    int step = 1;
    struct Label
    {
        int mass;
        int x;  // the label's left edge, written at Bt + 5
    };
    std::vector<Label> labels;
    std::vector<int> ticks;  // window x; tick (x, Bt + 2)..(x, Bt + 5)
    std::vector<int> grid;   // picture x
};
AnalogAxisPlan planAnalogAxis(MassRange range, int L, int R, int W, const std::array<qint32, 401>& dac,
                              const std::function<int(int)>& labelWidth);

// ---- time labels
struct TimeWindow
{
    qint64 start = 0;
    qint64 end = 0;
};
// From the first and last record of the window and the span S.
TimeWindow labelWindow(qint64 tFirst, qint64 tLast, int spanSeconds, bool following);

// Which texts the labels get by the tested width.
struct TimeLabelFormats
{
    const char* start = nullptr;  // nullptr: no label
    const char* end = nullptr;
    bool startFromElapsed = false;  // the single start label from elapsed times
};
TimeLabelFormats trendLabelFormats(int width);
TimeLabelFormats scan2LabelFormats(int width);
// The start of the one label of a narrow trend plot: run start time +
// elapsed seconds of the first record (moved on when following past the span).
qint64 elapsedStartLabel(qint64 tRecord0, double eFirst, double eLast, int spanSeconds, bool following);
// Local time in a strftime-like format of %m %d %y %Y %H %M %S.
QString formatLocalTime(qint64 seconds, const char* format);

} // namespace ztx
