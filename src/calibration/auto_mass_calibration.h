// The automatic mass calibration: the choice of masses kept per sensor in
// AutoMassCalib.INI, the search of each chosen mass's peak in the measured
// Analog sweeps, and its log "AutoMassCalib_%02ld.log".
#pragma once

#include "datafiles/calibration_table.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace ztx {

using MassChoice = std::array<qint32, 400>; // element m - 1: mass m chosen

// [Sensor%d] "%ld" = 1 for each chosen mass 1..maximum; other keys and
// other values choose nothing.
MassChoice readAutoMassChoice(const QString& file, int sensorNo, int maximumMass);
// "1" under every chosen mass and the keys of the others deleted, in one
// durable replace; false with the reason when the file cannot be written.
bool writeAutoMassChoice(const QString& file, int sensorNo, const MassChoice& choice, QString* error = nullptr);

struct AutoMassPoint
{
    int mass = 0;
    int dac = 0;
};

struct AutoMassSearch
{
    std::vector<AutoMassPoint> points; // ascending mass
    // The mass whose peak lay at the edge of its window, or outside the
    // sweep; 0 when every mass was found.
    int rangeOverMass = 0;
    double noiseLevel = 0;
};

// The peaks of the chosen masses in `sweep` (the sum or mean of the sweeps,
// one value per sweep point 0..points - 1), the sweep points converted to
// masses with the table: for each mass its nominal point (the first whose
// mass reaches it), the largest value within 5 points of it, or the nominal
// point itself when that value is no more than 10 times the noise level
// (the mean value at masses 10 +- 0.5).
AutoMassSearch searchMassPeaks(const float* sweep, int points, const DacValues& table, const MassChoice& choice);

// "Range Over. amu=%ld amu(max)=%ld"
QString rangeOverText(int mass, int maximumMass);

// One line of the log: "%Y/%m/%d %H:%M:%S" local time, a blank, the text,
// CR LF, appended to the program folder's AutoMassCalib_%02ld.log.
QString autoMassCalibLogFile(int sensorNo);
void writeAutoMassCalibLog(int sensorNo, const QByteArray& text);

} // namespace ztx
