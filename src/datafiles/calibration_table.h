// The mass-number calibration table of a sensor document: the DAC position
// of each mass in the sensor's sweep and the calibration points the operator
// (or the automatic calibration) set. The rules live here, below the
// document, so the view's cursor reading, the point setting, the sending
// and the automatic calibration all read the table the same way.
#pragma once

#include "datafiles/data_file_document.h"

#include <array>

namespace ztx {

inline constexpr int kDacTableSize = 401;  // D[0..400]; 1..400 are meaningful
inline constexpr int kCalibrationMasses = 400;
inline constexpr int kBuiltDacMin = 6;
inline constexpr int kBuiltDacMax = 8191;

using DacValues = std::array<int, kDacTableSize>;
using CalibrationPoints = std::array<CalibrationPoint, DataFileDocument::Masses>;

// The DAC table of the points' records, D[m] = points[m].dac.
DacValues dacTableOf(const CalibrationPoints& points);

// The mass at DAC value d: interpolated between the neighbours that hold
// it, extrapolated below D[2] and above D[399]; equal neighbours give 2,
// 399 or k + 1, a negative result 0. Single precision, as the sensor's own
// calibration program keeps it; a table that does not rise still gives a
// finite mass.
float dacToMass(int d, const DacValues& D);

// The mass CDlgCaliSet proposes for a conversion result: rounded half up,
// never above the sensor's maximum mass.
int proposedMass(float mass, int maximumMass);

// A new table B[1..400] (B[0] unused, 0) from the set points in ascending
// mass order, each value clamped to 6..8191, then rounded half up.
DacValues BuildDacTable(const CalibrationPoints& points, int count);

// The point operations keep the invariant: a flag is set exactly when the
// point DAC is not -1, and the count is the number of set flags.
// Sets mass m's point at `dac`; false (nothing changed) when m is already set
// or outside 1..400.
bool addCalibrationPoint(CalibrationPoints& points, qint32& count, int m, int dac);
// Replaces the DAC of the set point of mass m; the count stays.
bool replaceCalibrationPoint(CalibrationPoints& points, int m, int dac);
// Deletes the point of mass m; false when none is set.
bool deleteCalibrationPoint(CalibrationPoints& points, qint32& count, int m);
// Clears every point of masses 1..400 (the DAC table stays).
void clearCalibrationPoints(CalibrationPoints& points, qint32& count);
// The lowest mass 1..400 whose point DAC equals `dac`, or 0.
int massOfPointDac(const CalibrationPoints& points, int dac);
// The number of set flags over masses 1..400.
int countCalibrationPoints(const CalibrationPoints& points);

} // namespace ztx
