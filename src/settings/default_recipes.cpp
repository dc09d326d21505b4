#include "settings/default_recipes.h"

#include "platform/private_profile.h"
#include "recipes/recipe_store.h"
#include "settings/sensor_type_table.h"
#include "platform/value_text.h"

#include <QList>

#include <algorithm>

namespace ztx {

bool parseDefaultRecipeLine(QByteArrayView line, const SensorTypeTable& types, RecipeRecord& r)
{
    r = emptyRecipeRecord();
    const QList<QByteArray> f = line.toByteArray().split(',');
    const QByteArray name = f.value(0).trimmed().left(kRecipeNameMaxEdit);
    const auto number = [&](int i, qint64 def) { return i < f.size() ? textToInt64(f[i]) : def; };
    const qint64 type = number(1, 0);
    const qint64 mode = number(2, 0);
    if (name.isEmpty() || mode < MeasureScan || mode > MeasureHeLeak)
        return false;

    r = neutralRecipeRecord();
    r.setName(name);
    r.defaultFlag = 1;
    r.sensorType = qint8(std::clamp<qint64>(type, 0, kSensorTypeRows - 1));
    r.mode = qint8(mode);
    const qint16 first = qint16(std::clamp<qint64>(number(3, 2), 1, 400));
    const qint16 last = qint16(std::clamp<qint64>(number(4, 50), first, 400));
    const qint64 speed = number(5, 0);
    r.speedIndex = qint8(speed >= 0 && speed <= 5 ? speed : 0);
    r.ionizationVoltage = quint8(std::clamp<qint64>(number(6, 70), 0, 255));
    const qint64 unit = number(7, 0);
    r.unitY = r.trendUnitY = qint8(unit >= 0 && unit <= 2 ? unit : 0);

    r.scanFirstMass = r.analogFirstMass = 2;
    r.scanLastMass = r.analogLastMass = 50;
    if (mode == MeasureTrend || mode == MeasureHeLeak) {
        for (int k = 0; k < kRecipeChannels && first + k <= last; ++k) {
            r.channelMass[k] = qint16(first + k);
            r.channelOn[k] = 1;
        }
    } else {
        r.scanFirstMass = r.analogFirstMass = first;
        r.scanLastMass = r.analogLastMass = last;
    }
    if (const SensorTypeRecord* row = types.row(r.sensorType))
        r.familyCode = row->familyCode();
    return true;
}

void applyDefaultRecipes(const PrivateProfileFile& ini, const SensorTypeTable& types, RecipeStore& store)
{
    for (int slot = RecipeStore::kFirstDefaultSlot; slot <= RecipeStore::kLastDefaultSlot; ++slot) {
        RecipeRecord record;
        const QByteArray line = ini.getString("RCP", "Rcp" + QByteArray::number(slot), "", 512);
        if (!parseDefaultRecipeLine(line, types, record))
            record = emptyRecipeRecord();
        store[slot] = record;
    }
}

} // namespace ztx
