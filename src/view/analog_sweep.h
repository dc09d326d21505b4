// The arithmetic of the analog sweep picture: which sweep points a display
// mass range shows, where a point's bar lies, the point under a click and
// the mass at a sweep point from the mass-calibration DAC table. Pure, so
// the picture and the calibration table share one reading of the table.
#pragma once

#include "datafiles/analog_body.h"
#include "datafiles/calibration_table.h"
#include "measure/measure_codes.h"
#include "protocol/measure_reply.h"
#include "view/axis_scales.h"

#include <array>

namespace ztx {

inline constexpr int kAnalogMassLimit = AnalogMaxMassCount;

// The shown sweep points P0..P1, both inclusive.
struct AnalogPointRange
{
    int first = 0;
    int last = kAnalogPointsPerMass - 1;
    bool contains(int k) const { return k >= first && k <= last; }
    int count() const { return last - first + 1; }
};

// The display mass range brought into 1..maximum (a stored range may have
// its first mass above its last, or past the sensor's analog maximum),
// then P0 = 20 * (first - 1) and P1 = 20 * last - 1, never past 8191.
AnalogPointRange analogPointRange(int firstMass, int lastMass, int maximumMass);

// The sensor's analog maximum in mass units: a data file's analog mass
// count; for a live sensor (count 0) its sweep length, as the sensor
// sweeps no further; the whole sweep buffer when neither is known.
int analogMaximumUnits(int massCount, int sweepLength);

// A bar: x = trunc((k - P0) * unit + 2), width trunc(unit + 0.999999999).
int analogBarX(int k, int p0, float unitWidth);
int analogBarWidth(float unitWidth);
// The bar top in the picture: 2 when above the plot, the baseline when below
// it or when the value has no place on the scale (0, negative, NaN on log).
int analogBarTop(float value, const YScale& scale, int baseline);

// The sweep point under a click at window x, or -1 when x is outside
// [graphLeft, graphRight): trunc((x - graphLeft) / unit + P0) in single
// precision.
int analogPointAtClick(int x, int graphLeft, int graphRight, float unitWidth, int p0);

// The mass at a sweep point is the calibration table's dacToMass
// (datafiles/calibration_table.h). The cursor panel's reading of a mass:
// below 0 shows as 0.
double shownMass(double mass);

} // namespace ztx
