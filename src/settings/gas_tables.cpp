#include "settings/gas_tables.h"

#include "platform/codepage.h"
#include "platform/durable_file.h"
#include "platform/private_profile.h"
#include "platform/program_folder.h"
#include "platform/value_text.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace ztx {

QByteArray GasNameTable::rawName(int mass) const
{
    if (mass < 0 || mass >= kGasNameMasses)
        return {};
    const auto& field = names[size_t(mass)];
    return QByteArray(field.data(), int(strnlen(field.data(), kGasNameSize)));
}

QByteArray GasNameTable::name(int mass) const
{
    QByteArray text = rawName(mass);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

void GasNameTable::setName(int mass, QByteArrayView text)
{
    if (mass < 0 || mass >= kGasNameMasses)
        return;
    auto& field = names[size_t(mass)];
    field.fill('\0');
    std::memcpy(field.data(), text.data(), size_t(std::min<qsizetype>(text.size(), kGasNameSize)));
}

void GasNameTable::setDefaultNames()
{
    for (int m = 0; m < kGasNameMasses; ++m)
        setName(m, QByteArray::number(m).leftJustified(6, ' '));
}

QByteArray GasNameTable::fileBytes() const
{
    QByteArray bytes;
    bytes.reserve(kGasNameFileSize);
    for (const auto& field : names)
        bytes.append(field.data(), kGasNameSize);
    return bytes;
}

bool GasNameTable::loadBytes(QByteArrayView bytes)
{
    if (bytes.size() < kGasNameFileSize) {
        setDefaultNames();
        return false;
    }
    for (int m = 0; m < kGasNameMasses; ++m) {
        auto& field = names[size_t(m)];
        std::memcpy(field.data(), bytes.data() + qsizetype(m) * kGasNameSize, kGasNameSize);
        field[kGasNameSize] = '\0';
    }
    return true;
}

QString gasNameFilePath()
{
    return programFile(QStringLiteral("GasName.fil"));
}

bool loadGasNameFile(GasNameTable& table, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.setDefaultNames();
        return false;
    }
    return table.loadBytes(file.read(kGasNameFileSize));
}

bool saveGasNameFile(const GasNameTable& table, const QString& path, QString* error)
{
    return writeFileDurably(path, table.fileBytes(), error);
}

QString peakAlarmFilePath()
{
    return programFile(QStringLiteral("Peak_Alarm.INI"));
}

namespace {

QByteArray sectionOf(int gas)
{
    return "PEAK_ALARM_" + QByteArray::number(gas);
}

QByteArray massKey(int j)
{
    return "MASS_NUM_" + QByteArray::number(j);
}

QByteArray percentKey(int j)
{
    return "PERCENT_" + QByteArray::number(j);
}

} // namespace

GasDefinitionTable readGasDefinitions(const PrivateProfileFile& ini)
{
    GasDefinitionTable table;
    table.noiseRate = textToDouble(ini.getString("COMMON", "NOIZE_RATE", "100", 32));
    table.peakJudgeRate = textToDouble(ini.getString("COMMON", "PEAK_JUDGE_RATE", "50", 32));
    for (int n = 1; n <= kGasDefinitions; ++n) {
        GasDefinition& gas = table.gases[size_t(n - 1)];
        const QByteArray section = sectionOf(n);
        // Cut to the field's 16 bytes, never through a double-byte character.
        gas.name = cp932Prefix(ini.getString(section, "GAS_NAME", "", 32), kGasDefinitionNameSize);
        for (int j = 1; j <= kGasComponents; ++j) {
            gas.components[size_t(j - 1)].mass = ini.getInt(section, massKey(j), 0);
            gas.components[size_t(j - 1)].percent = textToDouble(ini.getString(section, percentKey(j), "0", 32));
        }
    }
    return table;
}

bool writeGasDefinitions(const GasDefinitionTable& table, const QString& path, QString* error)
{
    // A file that is there but cannot be read is left whole: writing the 32
    // sections into an empty snapshot would replace [COMMON] and whatever
    // else it holds.
    std::optional<PrivateProfileFile> loaded = PrivateProfileFile::loadForChange(path, error);
    if (!loaded)
        return false;
    PrivateProfileFile& ini = *loaded;
    for (int n = 1; n <= kGasDefinitions; ++n) {
        const GasDefinition& gas = table.gases[size_t(n - 1)];
        const QByteArray section = sectionOf(n);
        ini.setString(section, "GAS_NAME", gas.name);
        for (int j = 1; j <= kGasComponents; ++j) {
            const GasComponent& c = gas.components[size_t(j - 1)];
            ini.setString(section, massKey(j), QByteArray::number(c.mass));
            ini.setString(section, percentKey(j), QByteArray::number(c.percent, 'f', 1));
        }
    }
    return writeFileDurably(path, ini.toBytes(), error);
}

} // namespace ztx
