#include "datafiles/measure_math.h"

#include "datafiles/data_file_io.h"

#include <algorithm>
#include <cmath>

namespace ztx {

qint64 measurePeriodMs(bool automatic, int values, int speedIndex, int intervalTenths)
{
    if (automatic)
        return qint64(values) * dwellMsOfSpeed(speedIndex);
    return qint64(intervalTenths) * 100;
}

double unitFactor(int pressureUnit)
{
    switch (pressureUnit) {
    case 1: return 0.0075;
    case 2: return 0.01;
    default: return 1.0;
    }
}

double gaugePressure(int gaugeKind, double volts, int pressureUnit)
{
    double p = volts;
    if (gaugeKind == 2)
        p = std::pow(10.0, (volts - 6.143) / 1.286 + 2.0);
    else if (gaugeKind == 3)
        p = std::pow(10.0, (volts - 7.75) / 0.75 + 2.0);
    return p * unitFactor(pressureUnit);
}

int semVoltageAt(int x1, int y1, int x2, int y2, int setting)
{
    if (x2 == x1)
        return y1;
    return y1 + ((y2 - y1) / (x2 - x1)) * (setting - x1);
}

double valueInSet(int valueSet, double amps, double activeSensitivity, double factor, double referencePressure)
{
    if (valueSet == 0)
        return amps;
    const double p = amps * activeSensitivity * factor;
    if (valueSet == 1)
        return p;
    if (!(referencePressure > 0.0))
        return 0.0;
    return p / referencePressure * 1.0e6;
}

int degasPowerAt(int degasMode, int maxPower, qint64 elapsed)
{
    const int top = std::clamp(maxPower, 0, 100);
    if (degasMode != 0)
        return top;
    const qint64 climbed = 1 + std::max<qint64>(0, elapsed) / 10;
    return int(std::min<qint64>(climbed, top));
}

void TickSpan::restart(quint32 tick)
{
    started_ = true;
    startTick_ = tick;
    lastTick_ = tick;
    wraps_ = 0;
}

double TickSpan::elapsed(quint32 tick)
{
    if (!started_) {
        restart(tick);
        return 0.0;
    }
    if (tick < lastTick_)
        ++wraps_;
    lastTick_ = tick;
    // The difference is taken signed: after a wrap the tick is below the
    // start, and the wrap count makes up the negative part.
    return (double(tick) - double(startTick_)) / 1000.0 + double(wraps_) * 4294967.295;
}

QByteArray pressureUnitText(int pressureUnit)
{
    switch (pressureUnit) {
    case 0:
        return QByteArrayLiteral("(Pa)");
    case 1:
        return QByteArrayLiteral("(Torr)");
    default:
        return QByteArrayLiteral("(mbar)");
    }
}

} // namespace ztx
