#include "alarms/sensor_status_link.h"

#include "alarms/alarm_log.h"

namespace ztx {

void StatusOnlyPlcLink::SetSensorStatus(int sensor, int code, int set, int reason)
{
    // The plant link logs first, then sets its status bit.
    log_.WriteSensorAlarm(sensor, code, set, reason);
}

} // namespace ztx
