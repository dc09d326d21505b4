#include "settings/sensor_type_table.h"

#include "platform/private_profile.h"
#include "recipes/recipe_record.h"
#include "platform/value_text.h"

#include <QList>

#include <algorithm>
#include <cstring>
#include <limits>

namespace ztx {

namespace {

qint16 toInt16(qint64 v)
{
    return qint16(std::clamp<qint64>(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint32 toInt32(qint64 v)
{
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

QByteArray typeKey(int row)
{
    return QByteArray("Type") + QByteArray::number(row).rightJustified(2, '0');
}

} // namespace

QByteArray SensorTypeRecord::nameText() const
{
    return QByteArray(name, int(strnlen(name, sizeof name - 1)));
}

qint32 SensorTypeRecord::number(int k) const
{
    switch (k) {
    case 1: return kind;
    case 2: return lowestMass;
    case 3: return highestMass;
    case 4: return maximumMass;
    case 5: return hasSem;
    case 6: return semLowPosition;
    case 7: return semLowVolt;
    case 8: return semHighPosition;
    case 9: return semHighVolt;
    case 10: return hasFaradayCup;
    case 11: return filamentCount;
    case 12: return sweepBlocks;
    case 13: return totalPressureAvailable;
    case 14: return emissionLow;
    case 15: return emissionHigh;
    case 16: return calibrationAllowed;
    case 17: return degasAllowed;
    case 18: return defaultRecipe;
    case 19: return minIonizationVoltage;
    case 20: return maxIonizationVoltage;
    case 21: return replyFamily;
    default: return 0;
    }
}

void SensorTypeRecord::setNumber(int k, qint32 v)
{
    const auto i16 = [v](qint16& field) { field = qint16(v); };
    switch (k) {
    case 1: kind = v; break;
    case 2: i16(lowestMass); break;
    case 3: i16(highestMass); break;
    case 4: i16(maximumMass); break;
    case 5: hasSem = v; break;
    case 6: i16(semLowPosition); break;
    case 7: i16(semLowVolt); break;
    case 8: i16(semHighPosition); break;
    case 9: i16(semHighVolt); break;
    case 10: hasFaradayCup = v; break;
    case 11: i16(filamentCount); break;
    case 12: i16(sweepBlocks); break;
    case 13: totalPressureAvailable = v; break;
    case 14: i16(emissionLow); break;
    case 15: i16(emissionHigh); break;
    case 16: calibrationAllowed = v; break;
    case 17: degasAllowed = v; break;
    case 18: i16(defaultRecipe); break;
    case 19: i16(minIonizationVoltage); break;
    case 20: i16(maxIonizationVoltage); break;
    case 21: replyFamily = quint8(v); break;
    default: break;
    }
}

qint32 SensorTypeRecord::familyCode() const
{
    return sensorFamilyCode(nameText());
}

const SensorTypeRecord* SensorTypeTable::row(int index) const
{
    if (index < 0 || index >= count || index >= kSensorTypeRows)
        return nullptr;
    return &rows[size_t(index)];
}

bool parseSensorTypeLine(QByteArrayView line, SensorTypeRecord& r)
{
    r = SensorTypeRecord{};
    const QList<QByteArray> fields = line.toByteArray().split(',');
    const QByteArray label = fields.value(0).trimmed();
    std::memcpy(r.name, label.constData(), size_t(std::min<qsizetype>(label.size(), kSensorTypeNameSize - 1)));

    qint64 n[kSensorTypeNumbers + 1] = {};
    for (int k = 1; k <= kSensorTypeNumbers && k < fields.size(); ++k)
        n[k] = textToInt64(fields[k]);

    r.kind = toInt32(n[1]);
    r.lowestMass = toInt16(n[2]);
    r.highestMass = toInt16(n[3]);
    r.maximumMass = toInt16(n[4]);
    r.hasSem = toInt32(n[5]);
    // Kind-2 heads give their SEM slider ends in tens.
    const qint64 positionScale = r.kind == 2 ? 10 : 1;
    r.semLowPosition = toInt16(n[6] * positionScale);
    r.semLowVolt = toInt16(n[7]);
    r.semHighPosition = toInt16(n[8] * positionScale);
    r.semHighVolt = toInt16(n[9]);
    r.hasFaradayCup = toInt32(n[10]);
    r.filamentCount = toInt16(n[11]);
    r.sweepBlocks = toInt16(n[12]);
    r.totalPressureAvailable = toInt32(n[13]);
    r.emissionLow = toInt16(n[14]);
    r.emissionHigh = toInt16(n[15]);
    r.calibrationAllowed = toInt32(n[16]);
    r.degasAllowed = toInt32(n[17]);
    r.defaultRecipe = toInt16(n[18]);
    r.minIonizationVoltage = toInt16(n[19]);
    r.maxIonizationVoltage = toInt16(n[20]);
    r.replyFamily = (n[21] >= 0 && n[21] <= 2) ? quint8(n[21]) : 0;
    return !label.isEmpty();
}

SensorTypeTable readSensorTypeTable(const PrivateProfileFile& ini)
{
    SensorTypeTable table;
    int count = 0;
    if (ini.hasKey("SensorType", "Num")) {
        count = std::clamp(ini.getInt("SensorType", "Num", 0), 0, kSensorTypeRows);
    } else {
        while (count < kSensorTypeRows && ini.hasKey("SensorType", typeKey(count)))
            ++count;
    }
    table.count = count;
    for (int row = 0; row < count; ++row)
        parseSensorTypeLine(ini.getString("SensorType", typeKey(row), ""), table.rows[size_t(row)]);
    return table;
}

} // namespace ztx
