// The number codes of the sensor protocol: how values travel as digits in
// replies and commands.
//
//   ion current     5 chars "mmmee"  m.mm x 10^-ee A   (read as "%c.%c%ce-%c%c")
//   total pressure  4 chars "mmme"   m.mm x 10^-e Pa   (read as "%c.%c%ce-%c")
//   voltage         3 chars "vvv"    v.vv V
//   T.P. settings   4 chars of the "TP"/"EP" commands: three mantissa digits
//                   and the last exponent digit of the value in Pa
//   factors         "CD0"/"CD1" + three mantissa digits + the exponent in
//                   decimal ("CD11236" for 1.23456e+006 Pa/A)
//   coefficient     "CO" + three mantissa digits + '6' (>= 10), '5' (1 to
//                   below 10) or '4' (below 1)
//
// Decoders take the whole span and never read outside it; they accept digits
// only and give nullopt for anything else.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace ztx {

inline constexpr qsizetype kIonCurrentCodeLength = 5;
inline constexpr qsizetype kTotalPressureCodeLength = 4;
inline constexpr qsizetype kVoltsCodeLength = 3;

// Ion current in A. Zero, negative and not-a-number give "00000"; values of
// 10 A and more are held at 9.99 A; values below 1e-99 A become "00000".
QByteArray ionCurrentCode(double amps);
std::optional<double> decodeIonCurrent(const char* data, qsizetype length, qsizetype at);

// Total pressure in Pa, 1e-9 to 9.99 Pa; below that "0000", above 9.99.
QByteArray totalPressureCode(double pascals);
std::optional<double> decodeTotalPressure(const char* data, qsizetype length, qsizetype at);

// Voltage 0.00 to 9.99 V, rounded to the hundredth and held inside the range.
QByteArray voltsCode(double volts);
std::optional<double> decodeVolts(const char* data, qsizetype length, qsizetype at);

// The four digits of a T.P. interlock or set-point value (Pa): the mantissa
// digits and the last exponent digit of the value written with two decimals.
// The sensor reads them as m.mm x 10^-d Pa, so the value is first held inside
// 1.00e-9 to 9.99 Pa, the range that reading can give back.
QByteArray pressureSettingCode(double pascals);
// The sensor's reading of those four digits; "0000" reads 0 (not set).
std::optional<double> decodePressureSetting(const char* data, qsizetype length, qsizetype at);

// "CD0..." (FC) or "CD1..." (SEM) for a factor in Pa/A printed with five
// decimals; the digits are cut, not rounded, after the printing. A factor
// below 1 (negative exponent), zero or not finite has no form: empty array.
QByteArray fcSensitivityCommand(double factor);
QByteArray semSensitivityCommand(double factor);
// Reads a "CD0"/"CD1" command text back: which collector ('0' or '1') and
// the factor d.dd x 10^exp.
struct SensitivityFactorCode
{
    char collector = '0';
    double factor = 0.0;
};
std::optional<SensitivityFactorCode> decodeSensitivityCommand(QByteArrayView command);

// The five characters c0..c4 that follow "CD(FC)=" in the factor readout:
// the factor is c1.c2c3e+c4 Pa/A; c0 carries the tens digit of the exponent,
// which the workstation does not use.
QByteArray factorReadoutCode(double factor);
// Finds "CD(FC)=" in the span and reads the factor after it.
std::optional<double> fcFactorFromReadout(const char* data, qsizetype length);

// "CO" + four characters for a T.P. coefficient printed as "%e".
QByteArray coefficientCommand(double coefficient);
std::optional<double> decodeCoefficientCommand(QByteArrayView command);

} // namespace ztx
