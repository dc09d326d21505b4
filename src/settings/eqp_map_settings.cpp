#include "settings/eqp_map_settings.h"

#include "platform/private_profile.h"

namespace ztx {

EqpMapSettings loadEqpMapSettings(const PrivateProfileFile& ini)
{
    EqpMapSettings s;
    s.fileName = ini.getString("EQPMAP", "FILENAME", kEqpMapDefaultPicture, 1024);
    for (int n = 1; n <= kSensors; ++n) {
        const QByteArray section = "SENSOR" + QByteArray::number(n);
        EqpMapIcon& icon = s.sensor[size_t(n)];
        icon.active = ini.getInt(section, "ACTIVE", 0) == 1;
        icon.x = ini.getInt(section, "X", 0);
        icon.y = ini.getInt(section, "Y", 0);
    }
    return s;
}

void putEqpMapSettings(const EqpMapSettings& s, PrivateProfileFile& ini)
{
    ini.setString("EQPMAP", "FILENAME", s.fileName);
    for (int n = 1; n <= kSensors; ++n) {
        const EqpMapIcon& icon = s.sensor[size_t(n)];
        ini.setStrings("SENSOR" + QByteArray::number(n), {{"ACTIVE", icon.active ? "1" : "0"},
                                                          {"X", QByteArray::number(icon.x)},
                                                          {"Y", QByteArray::number(icon.y)}});
    }
}

bool writeEqpMapSettings(const EqpMapSettings& s, const QString& path, QString* error)
{
    return changePrivateProfileFile(path, [&s](PrivateProfileFile& ini) { putEqpMapSettings(s, ini); }, error);
}

EqpMapSensorState eqpMapSensorState(int latchedDeviceAlarm, bool hasDocument, bool measuring, bool connected)
{
    if (latchedDeviceAlarm >= 1)
        return EqpStateError;
    if (hasDocument && measuring)
        return EqpStateMeasuring;
    return connected ? EqpStateConnecting : EqpStateNone;
}

const char* eqpMapStateText(int state)
{
    switch (state) {
    case EqpStateConnecting: return "Connecting";
    case EqpStateMeasuring: return "Measuring";
    case EqpStateError: return "Error";
    default: return "";
    }
}

quint32 eqpMapStateColor(int state)
{
    switch (state) {
    case EqpStateConnecting: return 0x00FF00;
    case EqpStateMeasuring: return 0x0000FF;
    case EqpStateError: return 0xFF0000;
    default: return 0x595757;
    }
}

} // namespace ztx
