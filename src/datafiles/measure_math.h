// The small arithmetic of the measurement control: poll periods from the
// recipe, the gauge-voltage conversion, the SEM voltage table, unit factors,
// the ion-current-to-pressure conversion and the elapsed times kept from the
// 32-bit millisecond tick.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace ztx {

// The scan or trend period in ms: with the automatic flag the number of
// values (spectrum values of a scan, measured channels of a trend) times the
// dwell of the speed, otherwise the recipe's interval (0.1 s) times 100.
qint64 measurePeriodMs(bool automatic, int values, int speedIndex, int intervalTenths);

// Pa into the pressure unit: 1 for Pa, 0.0075 for Torr, 0.01 for mbar.
double unitFactor(int pressureUnit);
// "(Pa)" for unit 0, "(Torr)" for 1, "(mbar)" for any other value.
QByteArray pressureUnitText(int pressureUnit);

// The total pressure of a gauge voltage V: kind 2 gives
// 10^((V - 6.143)/1.286 + 2), kind 3 gives 10^((V - 7.75)/0.75 + 2), any other
// kind V itself; then in the pressure unit.
double gaugePressure(int gaugeKind, double volts, int pressureUnit);

// Integer interpolation in the sensor type's two-point SEM table with the
// division first: y1 + ((y2 - y1) / (x2 - x1)) * (s - x1). Equal x give y1.
int semVoltageAt(int x1, int y1, int x2, int y2, int setting);

// The value a record keeps for an ion current in the value set of the recipe:
// 0 the current itself (A), 1 the partial pressure I * sensitivity * unit
// factor, 2 the concentration P / reference * 1e6 (ppm; 0 when the reference
// is not above 0).
double valueInSet(int valueSet, double amps, double activeSensitivity, double unitFactor, double referencePressure);

// The degas power (percent) `elapsed` seconds into a run: SLOW (0) climbs
// by 1 % every 10 s from 1 % up to the maximum, FAST (1), FF (2) and FM (3)
// give the maximum at once. Never above 100 or below 0.
int degasPowerAt(int degasMode, int maxPower, qint64 elapsed);

// Elapsed seconds from the 32-bit tick, counting its wrap-arounds: restart()
// at the first record of a span, then elapsed() for every later one.
class TickSpan
{
public:
    void restart(quint32 tick);
    double elapsed(quint32 tick);
    bool started() const { return started_; }

private:
    bool started_ = false;
    quint32 startTick_ = 0;
    quint32 lastTick_ = 0;
    qint64 wraps_ = 0;
};

} // namespace ztx
