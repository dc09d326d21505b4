// The calibration data file (".cal"): the calibration points and the DAC
// table of a sensor, 400 records of 9 bytes after a 17-byte signature,
// little-endian. Files of the older 300-mass layout are still read.
// Files come from outside: only a file of exactly one of the two lengths
// with its signature is taken, and nothing of the table changes before that
// is known.
#pragma once

#include "datafiles/calibration_table.h"

#include <QByteArray>

namespace ztx {

inline constexpr char kCalibrationFileSignature[] = "MIROK ZTX3 CAL 4";    // + NUL
inline constexpr char kOldCalibrationFileSignature[] = "MIROK ZTX3 CALIB"; // + NUL
inline constexpr int kCalibrationSignatureBytes = 17;
inline constexpr int kCalibrationRecordBytes = 9;
inline constexpr int kCalibrationFileBytes = kCalibrationSignatureBytes + 400 * kCalibrationRecordBytes; // 3,617
inline constexpr int kOldCalibrationFileBytes = kCalibrationSignatureBytes + 300 * kCalibrationRecordBytes; // 2,717

// The current layout of masses 1..400: flag byte, point DAC, table value.
QByteArray encodeCalibrationFile(const CalibrationPoints& points);

enum class CalibrationFileKind
{
    NotCalibrationData,
    Current,
    Old,
};

// Reads `bytes` into `points` and recounts `count` over masses 1..400.
// The old layout sets masses 301..399 to no point and a table rising by 20
// a mass from mass 300 (at most 8191) and leaves mass 400 as it was.
// NotCalibrationData leaves both untouched.
CalibrationFileKind decodeCalibrationFile(const QByteArray& bytes, CalibrationPoints& points, qint32& count);

} // namespace ztx
