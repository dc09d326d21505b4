// The initial value of the He sensitivity calibration as its dialog offers
// and takes it: a mantissa and a count of decades (the exponent field), and
// the two keys of HeProof.INI it is kept under.
#pragma once

#include <QByteArray>
#include <QString>

namespace ztx {

struct HeCurrentOffer
{
    float mantissa = 0;
    int exponent = 0;
};

// The exponent counts the multiplications by 10 that bring the current
// (as "%1.3E" reads it back, + 1e-20) to 1 or more, at most 20: a value of
// zero, a negative or no number at all (the file is outside input) is
// offered as mantissa 0 with exponent 20, and the dialog's checks then ask
// for a valid current.
HeCurrentOffer heCurrentOffer(float current);
// mantissa x 10^-exponent.
float heCurrentOf(float mantissa, int exponent);

// "InitialIon" ("%.2e", three exponent digits) and "SetDate" of
// [Sensor<n>], key by key; every other line of the file stays as it is.
// False when the file could not be written (the old one stays whole).
bool writeHeInitialValue(const QString& file, int sensor, float current, const QByteArray& setDate);

} // namespace ztx
