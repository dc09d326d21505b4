// The value of an analog input for its voltage, by the channel's setting,
// and the VKDR range code's slot in the tables of the automatic measurement.
// The document converts both inputs of every Scan and Trend reply with its
// own copy of the settings.
#pragma once

#include "settings/profile_settings.h"

namespace ztx {

// Type 0 ("Pres."): gauge kinds 2 and 3 give the gauge's pressure in the
// program unit, any other kind keeps `previous`. Type 1 ("Temp."): the
// integer tenth of (Tmax - Tmin), truncated toward zero, times V plus Tmin.
// Type 2 ("Linear"): A × V + B. Any other type keeps `previous`. The range
// code plays no part. A result that is not finite reads 0.
float ConvertAnalogInput(const AnalogChannelSetting& channel, int gaugeKind, int pressureUnit, float volts,
                         float previous);

// The slot of a VKDR range code in `RemotePressVKDR`: 1, 10, 100, 1000 give
// 0..3; another code -1.
int vkdrRangeSlot(int rangeCode);

} // namespace ztx
