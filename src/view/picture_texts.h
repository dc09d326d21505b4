// The texts of the numeric panels beside the scan and trend pictures. Every
// number goes through the runtime's three-digit exponent form and is then cut
// to what the panel shows, so the characters match what operators know.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace ztx {

// " 1.23e-05": "%10.2e" with the first of the three exponent digits removed.
QByteArray shownExponent(double v);

// The unit word of a pressure unit (0 Pa, 1 Torr, 2 mbar; anything else Pa).
const char* pressureUnitName(int pressureUnit);

// ---- the trend value panel
// The nine characters of a value: characters 0..6 and 8..9 of its
// ten-character three-digit form.
QByteArray trendValueText(double v);
// A channel row: ":%sA ", ":%sPa " / ":%sTorr " / ":%smbar ", ":%sppm " by
// the unit kind (0 A, 1 pressure, 2 ppm).
QByteArray trendChannelValue(double v, int unitKind, int pressureUnit);
// The total pressure row, in the document's pressure unit.
QByteArray trendPressureValue(double v, int pressureUnit);
// An analog row: a ratio without unit, else by the input's kind (0 pressure,
// 1 degrees, 2 plain number).
QByteArray trendAnalogValue(double v, bool ratio, int analogKind, int pressureUnit);
// The value of every row of a panel without records.
inline constexpr const char* kTrendNoValue = ": - - - - - - - -";
// "%-6s " of a gas name.
QByteArray trendChannelName(QByteArrayView gasName);

// ---- the scan numeric panel
// "%10.2ePa " (Torr, mbar) with the exponent rule.
QByteArray scanPressureValue(double v, int pressureUnit);
// Analog inputs: kind 0 the pressure text, 1 "%7.1fdeg   ", 2 "%f".
QByteArray scanAnalogValue(double v, int analogKind, int pressureUnit);
// The cursor value by the value kind (0 A, 1 pressure, 2 ppm), with at most
// three characters after the exponent under Pa and five under Torr and mbar.
QByteArray scanCursorValue(double v, int valueKind, int pressureUnit);
// "m/z=%3d   ".
QByteArray scanCursorMass(int mass);

// ---- both panels
// The host's chamber pressure: "%10.2ePa     " with all three exponent digits.
QByteArray chamberPressureText(double pascals);
// Whole hours as "%4d", then minutes and seconds as ":%M:%S  ".
QByteArray elapsedText(qint64 seconds);
// A lot id or substrate number up to its terminator, trailing blanks removed.
QByteArray hostIdText(QByteArrayView field);
// Where a host id right-aligned at x 80 starts, never left of x 10.
inline int hostIdX(int textWidth) { return textWidth > 70 ? 10 : 80 - textWidth; }

} // namespace ztx
