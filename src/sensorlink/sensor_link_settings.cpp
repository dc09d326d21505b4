#include "sensorlink/sensor_link_settings.h"

#include "settings/program_settings.h"

#include <algorithm>
#include <thread>

namespace ztx {

int SensorLinkSettings::effectiveExchangeSlots() const
{
    int count = exchangeSlots;
    if (count <= 0)
        count = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(count, 1, 32);
}

SensorLinkSettings linkSettingsFrom(const ProgramSettings& settings)
{
    SensorLinkSettings link;
    link.replyTimeoutMs = settings.ReplyTimeOut;
    link.retryCount = settings.RetryCount;
    link.localPortBase = settings.LocalPortBase;
    link.remotePortBase = settings.RemotePortBase;
    link.qLogFlag = settings.QLogFlag != 0;
    link.qLogDirSize = settings.QLogDirSize;
    link.edpmsFlag = settings.EdpmsFlag != 0;
    return link;
}

} // namespace ztx
