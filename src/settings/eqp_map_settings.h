// EQPMAP.INI, the side file of the equipment map: the plant picture and where
// each sensor's icon sits on it, and the state each icon shows.
#pragma once

#include "settings/profile_settings.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

namespace ztx {

class PrivateProfileFile;

struct EqpMapIcon
{
    bool active = false; // only ACTIVE=1 places an icon
    qint32 x = 0;        // picture pixels of the icon's top-left corner
    qint32 y = 0;
};

struct EqpMapSettings
{
    QByteArray fileName; // as stored (code page 932)
    std::array<EqpMapIcon, kSensorSlots> sensor{}; // 1..32
};

inline constexpr char kEqpMapDefaultPicture[] = "C:\\MIROK\\VornaZTX\\EQPMAP.bmp";

// `LoadMapSettings`: FILENAME (the default picture when missing), then ACTIVE,
// X and Y of every sensor.
EqpMapSettings loadEqpMapSettings(const PrivateProfileFile& ini);
// `SaveMapSettings`: FILENAME first, then per sensor ACTIVE "1" or "0", X, Y.
void putEqpMapSettings(const EqpMapSettings& s, PrivateProfileFile& ini);
bool writeEqpMapSettings(const EqpMapSettings& s, const QString& path, QString* error = nullptr);

// `EqpMapSensorState`: 0 none, 1 "Connecting", 2 "Measuring", 3 "Error".
enum EqpMapSensorState : int
{
    EqpStateNone = 0,
    EqpStateConnecting = 1,
    EqpStateMeasuring = 2,
    EqpStateError = 3,
};
// A latched device alarm wins over everything; a sensor without a document
// is at most connecting.
EqpMapSensorState eqpMapSensorState(int latchedDeviceAlarm, bool hasDocument, bool measuring, bool connected);
const char* eqpMapStateText(int state);
// The icon's drawing colour (COLORREF) of a state.
quint32 eqpMapStateColor(int state);

} // namespace ztx
