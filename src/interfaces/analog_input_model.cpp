#include "interfaces/analog_input_model.h"

#include "measure/analog_input_conversion.h"
#include "platform/data_exchange.h"
#include "platform/number_text.h"
#include "settings/profile_keys.h"

#include <cmath>

namespace ztx {

const std::array<GaugeEntry, kGaugeEntries> kGaugeList{{
    {"JT1", 0, 2},
    {"JN350(JN2)", 0, 3},
    {"KV-X2", 8, 0},
    {"KV-R5", 7, 0},
    {"JR1", 0, 1},
    {"KV-T4", 10, 0},
    {"KV-X2(LOG)", 8, 4},
    {"VKDR-1D", 1, 5},
    {"VKDR-10D", 10, 5},
    {"VKDR-100D", 100, 5},
    {"VKDR-1000D", 1000, 5},
}};

GaugeChoice gaugeChoiceOf(int index)
{
    if (index < 0 || index >= kGaugeEntries)
        return {};
    return {kGaugeList[size_t(index)].PRange, kGaugeList[size_t(index)].kind};
}

int gaugeEntryOf(int kind, int PRange, int shown)
{
    switch (kind) {
    case 0:
        switch (PRange) {
        case 8: return 2;
        case 7: return 3;
        case 10: return 5;
        default: return shown;
        }
    case 2: return 0;
    case 3: return 1;
    case 4: return 6;
    case 5: {
        const int slot = vkdrRangeSlot(PRange);
        return slot < 0 ? shown : 7 + slot;
    }
    default: return 4;
    }
}

GaugeClass gaugeClassOf(int kind)
{
    switch (kind) {
    case 1: return GaugeClass::PG;
    case 2: return GaugeClass::JT1;
    case 5: return GaugeClass::VKDR;
    default: return GaugeClass::IG;
    }
}

float listPressure(int index)
{
    return float(double(4 + 2 * index) / 10.0);
}

int listIndexOf(float pascals)
{
    for (int i = 0; i < kListPressures; ++i)
        if (listPressure(i) == pascals)
            return i;
    return 3;
}

float listPressureStored(int index)
{
    return index >= 0 && index < kListPressures ? listPressure(index) : 1.0f;
}

QStringList listPressureTexts(int pressureUnit)
{
    const char* format = pressureUnit == 1 ? "%.4f" : pressureUnit == 2 ? "%.3f" : "%.1f";
    QStringList texts;
    for (int i = 0; i < kListPressures; ++i)
        texts << QString::fromLatin1(formatText(format, pascalsToUnit(double(4 + 2 * i) / 10.0, pressureUnit)));
    return texts;
}

QString pressureRangeText(int gaugeEntry, int pressureUnit)
{
    // Per unit Pa, Torr, mbar.
    static const char* const listed[3] = {"  ( 0.4 -- 3.8 Pa ) ", "( 3.0e-3 -- 2.85e-2 )", "( 4.0e-3 -- 3.80e-2 )"};
    static const char* const ig[3] = {" (  1e-7 -- 1 Pa  ) ", "( 7.5e-10 -- 7.5e-3 )", " (  1e-9 -- 1e-2  ) "};
    static const char* const vkdr[4][3] = {
        {" (  1e-1 -- 1e+3 Pa  ) ", "( 7.5e-4 -- 7.5 )", " (  1e-3 -- 1e+1  ) "},
        {" (  1 -- 1e+4 Pa  ) ", "( 7.5e-3 -- 7.5e+1 )", " (  1e-2 -- 1e+2  ) "},
        {" (  1e+1 -- 1e+5 Pa  ) ", "( 7.5e-2 -- 7.5e+2 )", " (  1e-1 -- 1e+3  ) "},
        {" (  1e+2 -- 1e+6 Pa  ) ", "( 7.5e-1 -- 7.5e+3 )", " (  1 -- 1e+4  ) "},
    };
    const size_t u = pressureUnit == 1 ? 1 : pressureUnit == 2 ? 2 : 0;
    if (gaugeEntry == 0 || gaugeEntry == 4)
        return QString::fromLatin1(listed[u]);
    if (gaugeEntry >= 7 && gaugeEntry <= 10)
        return QString::fromLatin1(vkdr[gaugeEntry - 7][u]);
    return QString::fromLatin1(ig[u]);
}

std::optional<PressureLimits> pressureLimits(int kind, int rangeCode, int pressureUnit)
{
    const size_t u = pressureUnit == 1 ? 1 : pressureUnit == 2 ? 2 : 0;
    static const PressureLimits ig[3] = {{1e-7, 1.0}, {7.5e-10, 7.5e-3}, {1e-9, 1e-2}};
    static const PressureLimits vkdr[4][3] = {
        {{0.1, 1000}, {7.5e-4, 7.5}, {0.001, 10}},
        {{1, 1e4}, {0.0075, 75}, {0.01, 100}},
        {{10, 1e5}, {0.075, 750}, {0.1, 1000}},
        {{100, 1e6}, {0.75, 7500}, {1, 1e4}},
    };
    if (kind == 0 || kind == 3 || kind == 4)
        return ig[u];
    if (kind == 5) {
        const int slot = vkdrRangeSlot(rangeCode);
        if (slot >= 0)
            return vkdr[slot][u];
    }
    return std::nullopt;
}

bool pressureInLimits(const QString& text, const PressureLimits& limits)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) && v >= limits.low && v <= limits.high;
}

QString pressureRangeMessage(const PressureLimits& limits)
{
    return QString::fromLatin1(formatText("Enter a pressure value (start) between %5.2e and %5.2e", limits.low,
                                          limits.high));
}

double pascalsToUnit(double pascals, int pressureUnit)
{
    if (pressureUnit == 1)
        return pascals * 0.0075;
    if (pressureUnit == 2)
        return pascals * 0.01;
    return pascals;
}

double unitToPascals(double shown, int pressureUnit)
{
    if (pressureUnit == 1)
        return shown * 133.32;
    if (pressureUnit == 2)
        return shown * 100.0;
    return shown;
}

QString pressureEditText(double value)
{
    return QLatin1Char(' ') + QString::fromLatin1(formatTextC("%.2e", value));
}

float pascalsOfEdit(const QString& text, const QString& shownAtOpening, float stored, int pressureUnit)
{
    if (text == shownAtOpening)
        return stored;
    const std::optional<double> v = parseNumberText(text);
    return float(unitToPascals(v.value_or(0.0), pressureUnit));
}

void writeAnalogInputKeys(PrivateProfileFile& profile, int sensor, const SensorSettings& settings, bool automatic)
{
    SensorSettings copy = settings;
    KeyTable picked;
    for (ProfileKey& key : sensorProfileKeys(copy, sensor)) {
        const QByteArray& k = key.key;
        const bool both = k.startsWith("Ana1") || k.startsWith("Ana2") || k == "GaugeKind" || k == "GaugeKind2";
        const bool extended = k.startsWith("RemotePress") || k.startsWith("InterLockCond") || k == "MesDelayTime";
        if (both || (automatic && extended))
            picked.push_back(std::move(key));
    }
    writeKeys(profile, sensorSection(sensor), picked);
}

} // namespace ztx
