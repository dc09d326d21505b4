// The arithmetic of the SEM sensitivity calibration, apart from the document
// that runs it: the target window, the steps of the SEM setting of both
// variants and the rows of their log files.
#pragma once

#include <QByteArray>

#include <span>

namespace ztx::semcal {

// Every value lies within [0.85 target, 1.15 target], both bounds inside.
bool allInWindow(std::span<const float> values, double target);

// One step of the SEM setting: the new setting, or the limit reached (the
// setting was at its bound already, in the direction the step needs).
struct SemStep
{
    bool limit = false;
    int setting = 0;
};

// By target current: V the recipe's current, W the mean of the last five SEM
// currents. V > W raises, else lowers; a kind-2 head steps by 10 when the two
// are ten times apart, else by 1, and never past its bounds.
SemStep targetCurrentStep(int kind, int setting, int lowest, int highest, double V, double W);
// By SEM gain: g the recipe's gain, E the mean of the five ratios. Kind 2
// steps by 50 when the two are twice apart, else by 20, within its bounds;
// other kinds by 1.
SemStep gainStep(int kind, int setting, int lowest, int highest, double g, double E);

// Mean of the values as float sums divided by their count.
float mean(std::span<const float> values);

// The local date and time of a log row.
struct LogStamp
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// ADJUST<n>.TXT: the header line for the pressure unit (0 Pa, 1 Torr,
// other mbar) and one row.
QByteArray targetLogHeader(int pressureUnit);
QByteArray targetLogRow(const LogStamp& at, int mass, float pressure, float current, int semVolts);
// ADJUST_BySEMGain<n>.TXT.
QByteArray gainLogHeader(int pressureUnit);
QByteArray gainLogRow(const LogStamp& at, int mass, float fcCurrent, float fcPressure, float semCurrent,
                      float semPressure, int gain, int semVolts);

// Appends to the file, creating it; the header goes first when the file is
// empty. A file that cannot be opened or written is reported once per cause
// (no box); false then.
bool appendLogRow(const QString& path, const QByteArray& header, const QByteArray& row);

} // namespace ztx::semcal
