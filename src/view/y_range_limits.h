// How far the exponents of a Y axis may go, by what its values are: the
// Y-range buttons step within these limits and the graph-only layout's
// common settings are clipped to them. One table for both, so that a tile
// never shows an axis the buttons could not reach.
#pragma once

namespace ztx {

struct YExponentLimits
{
    int carryCap = 0; // the top exponent a mantissa carry may reach
    int cap = 0;      // the top exponent (with the gauge-kind widening)
    int floor = 0;    // the bottom exponent
};

// Value set 0 ion current, 1 pressure (pressure unit 0 Pa, 1 Torr, 2 mbar),
// 2 ppm; gauge kind 2 widens the cap.
YExponentLimits yExponentLimits(int valueSet, int pressureUnit, int gaugeKind);

// A secondary graph of pressure values (total pressure, an analog input):
// an analog input of type 1 has its own cap whatever the gauge kind; every
// other one is limited like the pressure of the main graph.
YExponentLimits pressureGraphExponentLimits(int pressureUnit, int gaugeKind, int analogType = 0);

// Both exponents of an axis into [floor, cap]: top <= cap, top >= floor,
// bottom <= cap, bottom >= floor, in that order.
void clipExponents(int& topExponent, int& bottomExponent, const YExponentLimits& limits);

} // namespace ztx
