// The conditions of the automatic He sensitivity calibration as the
// conditions dialog offers them and HeProof.INI keeps them: whether it runs,
// its six start hours, and the current texts the dialog shows.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>

class CPendrixZTXDoc;

namespace ztx {

class CTime;

// Adds the result of a pass to the document's history at `now`, with the
// document's initial and targeted current and the SEM voltage in force.
void addHeCalibResult(CPendrixZTXDoc& doc, int result, const CTime& now);

// "%.2e A" with the three exponent digits the files and windows show.
QString heCurrentText(float current);

// "SemAdjFlag" and "SemAdjTime1".."SemAdjTime6" ("%d") of [Sensor<n>], key
// by key; every other line of the file stays. False when the file could
// not be written (the old one stays whole).
bool writeHeConditions(const QString& file, int sensor, int flag, const std::array<qint32, 6>& hours);

} // namespace ztx
