#include "sensorlink/sensor_link_settings.h"

#include "platform/private_profile.h"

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

namespace {
int intInRange(const PrivateProfileFile& ini, QByteArrayView section, QByteArrayView key, int def, int low, int high)
{
    const int value = ini.getInt(section, key, def);
    return value >= low && value <= high ? value : def;
}
} // namespace

SensorLinkSettings readSensorLinkSettings(const QString& settingsFile, bool* dirSizeRaised)
{
    SensorLinkSettings settings;
    const PrivateProfileFile ini = PrivateProfileFile::load(settingsFile);
    settings.replyTimeoutMs = intInRange(ini, "TIMEOUT", "ReplyTimeOut", settings.replyTimeoutMs, 1, 60000);
    settings.retryCount = intInRange(ini, "TIMEOUT", "RetryCount", settings.retryCount, 1, 1000);
    // Sensor n uses base + n, so a base leaves room for 32 sensors.
    settings.localPortBase = intInRange(ini, "IPADDRESS", "LocalPortBase", settings.localPortBase, 1, 65535 - 32);
    settings.remotePortBase = intInRange(ini, "IPADDRESS", "RemotePortBase", settings.remotePortBase, 1, 65535 - 32);
    settings.qLogFlag = ini.getInt("QMASSLOG", "QLogFlag", 1) != 0;
    const QByteArray size = ini.getString("QMASSLOG", "QLogDirSize", "4000000", 14);
    bool ok = false;
    qint64 limit = size.trimmed().toLongLong(&ok);
    if (!ok)
        limit = 0;
    if (dirSizeRaised)
        *dirSizeRaised = false;
    if (limit < 1000) {
        limit = 1000;
        if (dirSizeRaised)
            *dirSizeRaised = true;
    }
    settings.qLogDirSize = limit;
    settings.edpmsFlag = ini.getInt("EDPMS", "EdpmsFlag", 0) != 0;
    return settings;
}

bool writeCommLogSettings(const SensorLinkSettings& settings, const QString& settingsFile)
{
    const QByteArray flag = QByteArray::number(settings.qLogFlag ? 1 : 0);
    const QByteArray size = QByteArray::number(settings.qLogDirSize);
    const bool flagWritten = WritePrivateProfileString("QMASSLOG", "QLogFlag", QByteArrayView(flag), settingsFile);
    const bool sizeWritten = WritePrivateProfileString("QMASSLOG", "QLogDirSize", QByteArrayView(size), settingsFile);
    return flagWritten && sizeWritten;
}

} // namespace ztx
