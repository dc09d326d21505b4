// The chamber and equipment names of the sensors, kept by the plant side in
// PLCIF.INI in the program folder: [ChamberName] "ChamberName%d" (up to 99
// characters) and [EquipmentName] "EquipmentName%d" (up to 63), empty when
// missing. The alarm log, the channel bar and the window titles show them.
#pragma once

#include "settings/program_settings.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace ztx {

class PrivateProfileFile;

struct ChamberNames
{
    std::array<QByteArray, kSensorSlots> ChamberName{};   // 1..32
    std::array<QByteArray, kSensorSlots> EquipmentName{}; // 1..32
};

// `ReadChamberNames`.
ChamberNames ReadChamberNames(const PrivateProfileFile& plcif);

QString plcInterfaceFilePath();

} // namespace ztx
