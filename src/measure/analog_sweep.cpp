#include "measure/analog_sweep.h"

namespace ztx {

int analogFrameIndex(int indexField)
{
    return indexField < 1 ? 1 : indexField;
}

bool analogSweepRestarted(int frameIndex, int previousIndex)
{
    return previousIndex > 0 && frameIndex < previousIndex;
}

int placeAnalogValues(STRUCT_Data_Analog& display, STRUCT_Data_Analog& working, int frameIndex, const float* values,
                      int count)
{
    if (!values || count <= 0)
        return 0;
    int stored = 0;
    const qint64 first = qint64(analogFrameIndex(frameIndex)) - 1;
    for (int i = 0; i < count; ++i) {
        const qint64 at = first + i;
        if (at < 0 || at >= STRUCT_Data_Analog::Points)
            break;
        display.point[size_t(at)] = values[i];
        working.point[size_t(at)] = values[i];
        ++stored;
    }
    return stored;
}

} // namespace ztx
