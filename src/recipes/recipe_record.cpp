#include "recipes/recipe_record.h"

#include <algorithm>
#include <cstring>

namespace ztx {

namespace {

template <typename Table>
ThresholdEntry entryOf(const Table& table, int row, int valueSet)
{
    ThresholdEntry entry;
    if (row < 0 || row >= int(std::size(table.values)) || valueSet < 0 || valueSet >= kValueSets)
        return entry;
    for (int level = 0; level < kThresholdLevels; ++level) {
        entry.level[level] = table.values[row][valueSet][level];
        entry.enable[level] = table.enables[row][level];
    }
    return entry;
}

template <typename Table>
void storeEntry(Table& table, int row, int valueSet, const ThresholdEntry& entry)
{
    if (row < 0 || row >= int(std::size(table.values)) || valueSet < 0 || valueSet >= kValueSets)
        return;
    for (int level = 0; level < kThresholdLevels; ++level) {
        table.values[row][valueSet][level] = entry.level[level];
        table.enables[row][level] = entry.enable[level];
    }
}

} // namespace

ThresholdEntry thresholdEntry(const ThresholdTable& table, int row, int valueSet)
{
    return entryOf(table, row, valueSet);
}

void setThresholdEntry(ThresholdTable& table, int row, int valueSet, const ThresholdEntry& entry)
{
    storeEntry(table, row, valueSet, entry);
}

ThresholdEntry thresholdEntry(const ScanThresholdTable& table, int mass, int valueSet)
{
    return entryOf(table, mass, valueSet);
}

void setThresholdEntry(ScanThresholdTable& table, int mass, int valueSet, const ThresholdEntry& entry)
{
    storeEntry(table, mass, valueSet, entry);
}

QByteArray RecipeRecord::nameText() const
{
    const auto end = std::find(std::begin(name), std::end(name) - 1, '\0');
    return QByteArray(name, int(end - std::begin(name)));
}

void RecipeRecord::setName(QByteArrayView text)
{
    std::memset(name, 0, sizeof name);
    std::memcpy(name, text.data(), size_t(std::min<qsizetype>(text.size(), kRecipeNameSize - 1)));
}

void RecipeRecord::setNameKeepingTail(QByteArrayView text)
{
    const size_t n = size_t(std::min<qsizetype>(text.size(), kRecipeNameSize - 1));
    std::memcpy(name, text.data(), n);
    name[n] = '\0';
}

RecipeRecord emptyRecipeRecord()
{
    RecipeRecord record;
    std::memset(&record, 0, sizeof record);
    return record;
}

QByteArray recipeRecordBytes(const RecipeRecord& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), kRecipeRecordSize);
}

bool recipeRecordFromBytes(QByteArrayView bytes, RecipeRecord& record)
{
    if (bytes.size() != kRecipeRecordSize)
        return false;
    std::memcpy(&record, bytes.data(), kRecipeRecordSize);
    return true;
}

qint32 sensorFamilyCode(QByteArrayView sensorTypeName)
{
    if (sensorTypeName.startsWith("PDW"))
        return 1;
    if (sensorTypeName.startsWith("MDW"))
        return 2;
    if (sensorTypeName.startsWith("KDW"))
        return 3;
    if (sensorTypeName == QByteArrayView("TDW2-201F"))
        return 4;
    if (sensorTypeName.startsWith("TDW"))
        return 5;
    return 0;
}

bool SetupArCorrection(qint32 arCoefficient, const RecipeRecord& recipe)
{
    if (arCoefficient <= 0)
        return false;
    bool has36 = false;
    bool has40 = false;
    for (int k = 0; k < kRecipeChannels; ++k) {
        if (!recipe.channelOn[k])
            continue;
        has36 = has36 || recipe.channelMass[k] == 36;
        has40 = has40 || recipe.channelMass[k] == 40;
    }
    return has36 && has40;
}

namespace {

// The mass numbers of the data files, the command texts and every table
// indexed by mass.
constexpr int kHighestMass = 400;
// Speed indexes 0..5 (50 .. 2000 ms a point).
constexpr int kHighestSpeed = 5;
// Value sets: ion current, pressure, ppm.
constexpr int kHighestValueSet = 2;
// Pressure references: calibration value, T.P., analog inputs 1 and 2, the
// host's T.P.
constexpr int kHighestPressureReference = 4;
// A sampling interval the editor accepts lies in 0.5 .. 1000 s. A negative
// one gives a negative run period, one far above a period no view can
// place. 0 stays usable: a record left unset holds it, such records have
// always run, and the views take a period of 0 as "no period". The bounds
// are kept wide so that every interval the editor or an older system wrote
// still holds.
constexpr int kLowestIntervalTenths = 0;
constexpr int kHighestIntervalTenths = 10000;

QString span(int first, int last)
{
    return QStringLiteral("%1..%2").arg(first).arg(last);
}

std::optional<RecipeRangeFault> massRangeFault(const char* field, int first, int last)
{
    if (first < 0 || last > kHighestMass || first > last)
        return RecipeRangeFault{QString::fromLatin1(field), span(first, last), span(0, kHighestMass)};
    return std::nullopt;
}

std::optional<RecipeRangeFault> massFault(const QString& field, int mass)
{
    if (mass < 0 || mass > kHighestMass)
        return RecipeRangeFault{field, QString::number(mass), span(0, kHighestMass)};
    return std::nullopt;
}

std::optional<RecipeRangeFault> indexFault(const char* field, int value, int highest)
{
    if (value < 0 || value > highest)
        return RecipeRangeFault{QString::fromLatin1(field), QString::number(value), span(0, highest)};
    return std::nullopt;
}

// The interval counts only when Auto is off: an automatic run takes its
// period from the masses and the speed.
std::optional<RecipeRangeFault> intervalFault(const char* field, qint32 automatic, qint32 tenths)
{
    if (automatic == 0 && (tenths < kLowestIntervalTenths || tenths > kHighestIntervalTenths))
        return RecipeRangeFault{QString::fromLatin1(field), QString::number(tenths),
                                span(kLowestIntervalTenths, kHighestIntervalTenths)};
    return std::nullopt;
}

} // namespace

std::optional<RecipeRangeFault> recipeRangeFault(const RecipeRecord& r)
{
    if (r.mode == MeasureNone)
        return std::nullopt;
    if (auto f = indexFault("Mode", r.mode, MeasureHeLeak))
        return f;
    if (auto f = indexFault("Speed", r.speedIndex, kHighestSpeed))
        return f;
    if (auto f = indexFault("Unit", r.unitY, kHighestValueSet))
        return f;
    if (auto f = indexFault("Trend unit", r.trendUnitY, kHighestValueSet))
        return f;
    // Trend takes its pressure reference from the trend setting, every other
    // mode from the general one.
    if (r.mode == MeasureTrend) {
        if (auto f = indexFault("Trend pressure reference", r.trendPressureReference, kHighestPressureReference))
            return f;
    } else if (auto f = indexFault("Pressure reference", r.pressureReference, kHighestPressureReference)) {
        return f;
    }
    if (r.mode == MeasureScan) {
        if (auto f = intervalFault("Scan interval (0.1 s)", r.run.scanIntervalAuto, r.run.scanIntervalTenths))
            return f;
    } else if (r.mode == MeasureTrend || r.mode == MeasureHeLeak) {
        if (auto f = intervalFault("Trend interval (0.1 s)", r.run.trendIntervalAuto, r.run.trendIntervalTenths))
            return f;
    }
    switch (r.mode) {
    case MeasureScan: return massRangeFault("Scan mass range", r.scanFirstMass, r.scanLastMass);
    case MeasureAnalog: return massRangeFault("Analog mass range", r.analogFirstMass, r.analogLastMass);
    case MeasureTrend:
    case MeasureHeLeak:
        for (int i = 0; i < kRecipeChannels; ++i)
            if (r.channelOn[i])
                if (auto f = massFault(QStringLiteral("Channel %1 mass").arg(i + 1), r.channelMass[i]))
                    return f;
        return std::nullopt;
    case MeasureCalibration:
        return r.run.calibrationMethod != 0 ? massFault(QStringLiteral("SEM gain mass"), r.run.semGainMass)
                                            : massFault(QStringLiteral("Calibration mass"), r.run.calibrationMass);
    default: return std::nullopt;
    }
}

QString recipeRangeFaultText(const RecipeRangeFault& fault)
{
    return QStringLiteral("%1 %2 is outside %3.").arg(fault.field, fault.value, fault.range);
}

} // namespace ztx
