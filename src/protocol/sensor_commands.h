// Command texts with arguments, as the workstation sends them (the frame is
// added by SensorCommandFrame). A value that cannot be written in its field
// gives an empty text, which no sensor accepts.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace ztx::command {

// "SE%03d", or "SE%04d" for heads that take four-digit settings.
QByteArray semSetting(int setting, bool fourDigits);
// "FM%03dLM%03d": first and last mass (Scan) or sweep positions (Analog).
QByteArray massRange(int first, int last);
// "MA" + one "MN%03dDA%04d" group per mass first..last, `dac` indexed by mass.
// At most 60 groups.
QByteArray dacTableBlock(const qint32* dac, int firstMass, int lastMass);
// "CH%02d%03d": trend channel k (1..20) on mass `mass`, 0 switches it off.
QByteArray channel(int k, int mass);
// "MO%d": measurement mode of the recipe.
QByteArray measureMode(int mode);
// "SD%d": speed index 0..5.
QByteArray speed(int index);
// "IV%03d": ionization voltage.
QByteArray ionizationVoltage(int volts);
// "AM%03d": the ANY mass number.
QByteArray anyMass(int mass);
// "DG%03d": degas power in percent.
QByteArray degasPower(int percent);
// "OU%02d%03dOD%03d": resolution point 1..10 at table position `position`.
QByteArray resolutionPoint(int point, int position, int value);
// "%03d.%03d.%03d.%03d": the sensor's variable address.
QByteArray variableAddress(const std::array<int, 4>& octets);
// "TP" + code, or "TP0000" when the interlock is not active.
QByteArray totalPressureInterlock(double pascals, bool active);
// "EP" + code, or "EP0000" when the set point is not active.
QByteArray totalPressureSetpoint(double pascals, bool active);

} // namespace ztx::command
