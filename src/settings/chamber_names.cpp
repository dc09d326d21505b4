#include "settings/chamber_names.h"

#include "platform/private_profile.h"
#include "platform/program_folder.h"

namespace ztx {

ChamberNames ReadChamberNames(const PrivateProfileFile& plcif)
{
    ChamberNames names;
    for (int n = 1; n <= kSensors; ++n) {
        names.ChamberName[size_t(n)] = plcif.getString("ChamberName", "ChamberName" + QByteArray::number(n), "", 100);
        names.EquipmentName[size_t(n)] =
            plcif.getString("EquipmentName", "EquipmentName" + QByteArray::number(n), "", 64);
    }
    return names;
}

QString plcInterfaceFilePath()
{
    return programFile(QStringLiteral("PLCIF.INI"));
}

} // namespace ztx
