// Assembly of the analog sweep from the analog frames: each frame carries the
// 1-based sweep point of its first value and 20 values.
#pragma once

#include "datafiles/ztx_data.h"

#include <QtGlobal>

namespace ztx {

// The sweep point index a frame's 4-character index stands for: 0 counts as 1.
int analogFrameIndex(int indexField);

// A new sweep has begun when the frame's point index is below the start point
// of the previous frame (`previousIndex` 0: no frame yet).
bool analogSweepRestarted(int frameIndex, int previousIndex);

// Stores value i at point frameIndex - 1 + i of both sweeps. Values that
// would fall beyond the sweep's last point are ignored. Returns the number
// stored.
int placeAnalogValues(STRUCT_Data_Analog& display, STRUCT_Data_Analog& working, int frameIndex, const float* values,
                      int count);

} // namespace ztx
