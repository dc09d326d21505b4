#include "sensorlink/sensor_messages.h"

namespace ztx {

bool SensorMessageEvent::isSensorMessage(const QEvent* event)
{
    if (!event)
        return false;
    const int type = static_cast<int>(event->type());
    return type >= WM_SENSOR_DATA && type <= WM_SENSOR_GAUGE_DATA;
}

} // namespace ztx
