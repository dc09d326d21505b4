#include "measure/analog_input_conversion.h"

#include "datafiles/measure_math.h"

#include <cmath>

namespace ztx {

float ConvertAnalogInput(const AnalogChannelSetting& channel, int gaugeKind, int pressureUnit, float volts,
                         float previous)
{
    float value = previous;
    switch (channel.Type) {
    case 0:
        if (gaugeKind == 2 || gaugeKind == 3)
            value = float(gaugePressure(gaugeKind, volts, pressureUnit));
        break;
    case 1: {
        // A hand-edited profile may hold limits whose difference leaves 32 bits.
        const qint64 span = (qint64(channel.Tmax) - qint64(channel.Tmin)) / 10;
        value = float(span) * volts + float(channel.Tmin);
        break;
    }
    case 2: value = channel.A * volts + channel.B; break;
    default: break;
    }
    return std::isfinite(value) ? value : 0.0f;
}

int vkdrRangeSlot(int rangeCode)
{
    switch (rangeCode) {
    case 1: return 0;
    case 10: return 1;
    case 100: return 2;
    case 1000: return 3;
    default: return -1;
    }
}

} // namespace ztx
