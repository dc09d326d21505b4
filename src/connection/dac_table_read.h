// The read of a sensor's DAC table at connection (the document's
// ReadCalibrationValues): the table reads of the head's reply family, and
// the values that stand in for a read that failed, so the table is always
// whole afterwards.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

namespace ztx {

using DacTable = std::array<qint32, 401>;

// One table read: the command and the exact reply length; the reply frame
// from its "#", or an empty array when no such reply came
// (SendSensorCommandLen).
using DacTableReadFn = std::function<QByteArray(QByteArrayView command, int expectedLength)>;

struct DacTableReadHooks
{
    DacTableReadFn read;
    // After each read, good or not: the document clears or raises the
    // sensor's communication error and reports a failed read.
    std::function<void(QByteArrayView command, bool ok)> readDone;
    // The 10 ms pause after each read; tests may shorten it.
    std::function<void(int ms)> pause;
};

// Reads the table of a head of reply family `family` (0, 1 or 2) whose
// maximum mass is `maximumMass` into `dac`. Family 0 reads masses 0 to 255
// with one "DP1"; a maximum above 255 is continued from mass 255 at 20 DAC a
// mass. Families 1 and 2 read up to four blocks of 100 masses ("DP1",
// "DP2", "DP3", "DP13"). Masses above the maximum continue at 20 DAC a mass
// from the maximum's value; a failed read leaves the nominal values of its
// masses. Any other family reads nothing and leaves `dac` as it was.
// Returns the number of failed reads.
int readDacTable(int family, int maximumMass, DacTable& dac, const DacTableReadHooks& hooks);

// The box of a failed read: "Sensor%d\nThe communication error occurred \nby the mass calibration values."
QString dacReadErrorText(int sensor);

} // namespace ztx
