// Arbitrary bytes as each side INI file the program reads, through the
// program's own readers: the chamber and equipment names of the PLC
// interface file, HeProof.INI, Peak_Alarm.INI, Graph_Layout.INI and
// EQPMAP.INI. Nothing may crash, and what is read stays in
// the ranges the windows index with.
#include "fuzz_check.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/private_profile.h"
#include "settings/chamber_names.h"
#include "settings/eqp_map_settings.h"
#include "settings/gas_tables.h"
#include "settings/graph_layout_settings.h"
#include "settings/he_proof_settings.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {


// HeProof.INI is read from its file.
const QString& heProofFile()
{
    static const QString path = QStringLiteral("/tmp/ztx-fuzz-heproof-%1.INI").arg(::getpid());
    return path;
}

} // namespace

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ztx::PrivateProfileFile ini = ztx::PrivateProfileFile::fromBytes(bytes);

    const ztx::ChamberNames names = ztx::ReadChamberNames(ini);
    for (int n = 1; n <= 32; ++n)
        check(names.ChamberName[size_t(n)].size() <= 1024 && names.EquipmentName[size_t(n)].size() <= 1024);

    const ztx::GasDefinitionTable gases = ztx::readGasDefinitions(ini);
    for (const ztx::GasDefinition& gas : gases.gases)
        check(gas.name.size() <= 16);

    const ztx::GraphLayoutSettings layout = ztx::readGraphLayout(ini);
    check(layout.columns >= 1 && layout.rows >= 1 && layout.columns * layout.rows <= 32);
    check(layout.spanIndex >= 0 && layout.spanIndex <= 17);
    check(layout.subData >= 0 && layout.subData <= 3);

    // The equipment map: every sensor's place is read; only ACTIVE=1 places.
    const ztx::EqpMapSettings map = ztx::loadEqpMapSettings(ini);
    check(map.fileName.size() <= 1024);
    for (int n = 1; n <= 32; ++n)
        check(!map.sensor[size_t(n)].active || ini.getInt("SENSOR" + QByteArray::number(n), "ACTIVE", 0) == 1);

    // The equipment map names its picture relative to the program folder.
    const QString picture = ztx::fromCp932(ini.getString("EQPMAP", "FILENAME", "", 1024)).trimmed();
    if (!picture.isEmpty())
        check(!QDir(QStringLiteral("/opt/ztx")).absoluteFilePath(picture).isEmpty());

    {
        QFile file(heProofFile());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes.data(), bytes.size());
    }
    std::vector<ztx::HeProofNotice> notices;
    const ztx::HeProofSettings he = ztx::heProofSettingsAtConnection(true, heProofFile(), 1 + int(size % 32),
                                                                     "2026/12/27", ztx::CTime(1798329600), &notices);
    check(he.elapsedDays >= 1);
    check(he.targetCurrent != 0.0f);
    check(notices.size() <= 2);
    return 0;
}
