#include "sensorlink/sensor_messages.h"

namespace ztx {

bool SensorMessageEvent::isSensorMessage(const QEvent* event)
{
    if (!event)
        return false;
    const int type = static_cast<int>(event->type());
    return (type >= WM_SENSOR_DATA && type <= WM_SENSOR_GAUGE_DATA) || type == WM_SENSOR_STATUS_DATA;
}

bool SensorMessageEvent::isLinkMessage(const QEvent* event)
{
    if (!event)
        return false;
    const int type = static_cast<int>(event->type());
    return type == WM_EDPMS_STATUS || type == WM_PLC_LINK_ERROR || type == WM_PLC_LINK_OK
           || type == WM_SHOW_ALARMDISP;
}

} // namespace ztx
