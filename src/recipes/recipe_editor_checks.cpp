#include "recipes/recipe_editor_checks.h"

#include "platform/number_text.h"

#include <cstdlib>
#include <cstring>

namespace ztx {

namespace {

const char* const kSmallFirst = "Please set the small value than the last mass to the first mass.";

QString lastMassMessage(int max) { return QStringLiteral("Please set the value of %1 or less to the last mass.").arg(max); }

// The bounds of the calibration current, as the floats of their texts.
const float kCurrentLow = 1.00000e-014f;
const float kCurrentHigh = 1.00000e-005f;

} // namespace

EditorCheck CheckScanMassRange(int modeIndex, int first, int last, const EditorTypeLimits& type)
{
    if (modeIndex != kModeScan)
        return {};
    if (first > last)
        return QString::fromLatin1(kSmallFirst);
    if (first < type.minMass)
        return QStringLiteral("Please set the value of %1 or more to the first mass. ").arg(type.minMass);
    if (last > type.maxMass)
        return lastMassMessage(type.maxMass);
    return {};
}

EditorCheck CheckAnalogMassRange(int modeIndex, int first, int last, const EditorTypeLimits& type)
{
    if (modeIndex != kModeAnalog)
        return {};
    if (first > last)
        return QString::fromLatin1(kSmallFirst);
    if (first < 1)
        return QStringLiteral("Please set the value of 1 or more to the first mass.");
    if (last > type.maxMass)
        return lastMassMessage(type.maxMass);
    return {};
}

EditorCheck CheckScanSamplingInterval(int modeIndex, float interval)
{
    if (modeIndex == kModeScan && (interval < 1.0f || interval > 1000.0f))
        return QStringLiteral("Please set the Sampling interval within the range of 1-1000 seconds.");
    return {};
}

EditorCheck CheckTrendSamplingInterval(int modeIndex, float interval)
{
    if ((modeIndex == kModeTrend || modeIndex == kModeHeLeak) && (interval < 0.5f || interval > 1000.0f))
        return QStringLiteral("Please set the Sampling interval within the range of 0.5-1000 seconds.");
    return {};
}

int degasMinimumSeconds(int degasMode, int maxPower, int numberOfSend)
{
    switch (degasMode) {
    case 0: return 60 * (maxPower + 2);
    case 1: return 18 * maxPower + 120;
    case 2: return numberOfSend * maxPower + 120;
    default: return 120;
    }
}

EditorCheck CheckDegasTime(RecipeEditorValues& v)
{
    if (v.modeIndex != kModeDegas)
        return {};
    const int t = (v.degasHours * 60 + v.degasMinutes) * 60;
    const int p = v.maxPower;
    bool refused = false;
    switch (v.degasMode) {
    case 0: refused = t <= 60 * (p + 1); break;
    case 1: refused = t <= 18 * p + 60; break;
    case 2: refused = t <= v.numberOfSend * p + 60; break;
    case 3: refused = t < 120; break;
    default: break;
    }
    if (!refused)
        return {};
    const int s = degasMinimumSeconds(v.degasMode, p, v.numberOfSend);
    const int h = s / 3600;
    const int m = (s - 3600 * h) / 60;
    v.degasHours = h;
    v.degasMinutes = m;
    return QStringLiteral("Please set the Degassing time at %1 hours and %2 minutes or more.").arg(h).arg(m);
}

EditorCheck CheckIonVoltage(int voltage, const EditorTypeLimits& type)
{
    if (type.minVoltage == type.maxVoltage)
        return {};
    if (voltage < type.minVoltage || voltage > type.maxVoltage)
        return QStringLiteral("It is outside the range where the ionization voltage can be set.");
    return {};
}

ThresholdRow thresholdRow(const ThresholdTable& table, int row)
{
    ThresholdRow r;
    std::memcpy(r.values, table.values[row], sizeof r.values);
    std::memcpy(r.enables, table.enables[row], sizeof r.enables);
    return r;
}

void setThresholdRow(ThresholdTable& table, int row, const ThresholdRow& values)
{
    std::memcpy(table.values[row], values.values, sizeof values.values);
    std::memcpy(table.enables[row], values.enables, sizeof values.enables);
}

EditorCheck ValidateChannels(RecipeEditorValues& v, const EditorTypeLimits& type, int backgroundMassNo)
{
    if (v.modeIndex != kModeTrend)
        return {};
    int count = 0;
    for (int ch = 1; ch <= kRecipeChannels; ++ch) {
        const size_t i = size_t(ch - 1);
        if (v.channelOn[i]) {
            ++count;
            if (v.channelMass[i] < type.minMass || v.channelMass[i] > type.maxMass)
                return QStringLiteral("It is outside the range where the mass number of Ch%1 can be set.").arg(ch);
        }
        for (int other = 1; other <= kRecipeChannels; ++other) {
            const size_t o = size_t(other - 1);
            if (other != ch && v.channelOn[i] && v.channelOn[o] && v.channelMass[i] == v.channelMass[o])
                return QStringLiteral("As for Ch%1 and Ch%2, the same mass number is set.").arg(ch).arg(other);
        }
        if (ch == kRecipeChannels && v.ch20Reserved && backgroundMassNo != 0 && v.channelMass[i] != backgroundMassNo) {
            v.channelMass[i] = backgroundMassNo;
            v.keptTrend.mass[i] = backgroundMassNo;
            v.keptTrend.on[i] = 1;
            if (!v.channelOn[i]) {
                v.channelOn[i] = 1;
                ++count;
            }
        }
    }
    const bool reserved = v.ch20Reserved && backgroundMassNo != 0;
    if (reserved)
        --count;
    if (count < 1)
        return QStringLiteral("Measurement Ch has not been selected. Please select 1Ch or more.");

    // Measured channels first by ascending mass, the others after them in
    // their order; a reserved Ch20 keeps its place.
    const int ordered = reserved ? kRecipeChannels - 1 : kRecipeChannels;
    std::array<int, kRecipeChannels> target{};
    target.fill(-1);
    std::array<bool, kRecipeChannels> taken{};
    int onCount = 0;
    for (int c = 0; c < ordered; ++c)
        onCount += v.channelOn[size_t(c)] ? 1 : 0;
    for (int c = 0; c < ordered; ++c) {
        if (!v.channelOn[size_t(c)])
            continue;
        int pos = 0;
        for (int d = 0; d < ordered; ++d)
            if (v.channelOn[size_t(d)] && v.channelMass[size_t(d)] < v.channelMass[size_t(c)])
                ++pos;
        while (pos < onCount && taken[size_t(pos)])
            ++pos;
        taken[size_t(pos)] = true;
        target[size_t(c)] = pos;
    }
    int next = onCount;
    for (int c = 0; c < ordered; ++c)
        if (!v.channelOn[size_t(c)])
            target[size_t(c)] = next++;

    const auto masses = v.channelMass;
    const auto ons = v.channelOn;
    ThresholdTable* tables[3] = {&v.channelThresholds, &v.realTimeIdle, &v.realTimeProcess};
    std::array<std::array<ThresholdRow, kRecipeChannels>, 3> rows;
    for (int t = 0; t < 3; ++t)
        for (int c = 0; c < ordered; ++c)
            rows[size_t(t)][size_t(c)] = thresholdRow(*tables[t], c + 1);
    for (int c = 0; c < ordered; ++c) {
        const size_t to = size_t(target[size_t(c)]);
        v.channelMass[to] = masses[size_t(c)];
        v.channelOn[to] = ons[size_t(c)];
        for (int t = 0; t < 3; ++t)
            setThresholdRow(*tables[t], int(to) + 1, rows[size_t(t)][size_t(c)]);
    }
    if (v.openingPhase) {
        v.keptTrend.mass = v.channelMass;
        v.keptTrend.on = v.channelOn;
    }
    return {};
}

EditorCheck CheckCalibPressure(int modeIndex, float pressure, float current)
{
    if (modeIndex != kModeCalibration || current < kCurrentLow || current > kCurrentHigh)
        return {};
    const float factor = float(double(pressure) / (double(current) * 0.85));
    const QByteArray text = formatText("%.5e", double(factor));
    const int e = text.indexOf('e');
    const int exponent = e >= 0 ? std::atoi(text.constData() + e + 1) : 0;
    if (double(current) * 1.15 > double(pressure) || exponent > 9)
        return QStringLiteral("The calib. pressure value is abnormal. \n"
                              "Set the pressure so that it is higher than 115% of the calib. current value and \n"
                              "the sensitivity factor value (calib. pressure divided by 85% of the calib. current) "
                              "is less than 1.00e+10. ");
    return {};
}

EditorCheck CheckCalibCurrent(int modeIndex, float current)
{
    if (modeIndex == kModeCalibration && (current < kCurrentLow || current > kCurrentHigh))
        return QStringLiteral("Please enter a number between 1.0e-014 and 1.0e-005. ");
    return {};
}

EditorCheck CheckCalibMass(int modeIndex, int calibrationMass, int semGainMass, bool semGainShown,
                           const EditorTypeLimits& type)
{
    if (modeIndex != kModeCalibration)
        return {};
    auto below = [&] {
        return QStringLiteral("Please set the value of %1 or more to the calibration mass number.").arg(type.minMass);
    };
    auto above = [&] {
        return QStringLiteral("Please set the value of %1 or less to the calibration mass number.").arg(type.maxMass);
    };
    if (calibrationMass < type.minMass)
        return below();
    if (calibrationMass > type.maxMass)
        return above();
    if (semGainShown && semGainMass < type.minMass)
        return below();
    if (semGainShown && semGainMass > type.maxMass)
        return above();
    return {};
}

EditorCheck runEditorChecks(RecipeEditorValues& v, const EditorCheckInputs& in)
{
    if (auto m = CheckScanMassRange(v.modeIndex, v.scanFirstMass, v.scanLastMass, in.type))
        return m;
    if (auto m = CheckAnalogMassRange(v.modeIndex, v.analogFirstMass, v.analogLastMass, in.type))
        return m;
    if (auto m = CheckScanSamplingInterval(v.modeIndex, v.scanInterval))
        return m;
    if (auto m = CheckTrendSamplingInterval(v.modeIndex, v.trendInterval))
        return m;
    if (auto m = CheckDegasTime(v))
        return m;
    if (auto m = CheckIonVoltage(v.ionizationVoltage, in.type))
        return m;
    if (v.sort && in.multiAlarmFlag == 0 && !v.skipChannelCheck)
        if (auto m = ValidateChannels(v, in.type, in.backgroundMassNo))
            return m;
    if (auto m = CheckCalibPressure(v.modeIndex, in.calibrationPressure, in.calibrationCurrent))
        return m;
    if (auto m = CheckCalibCurrent(v.modeIndex, in.calibrationCurrent))
        return m;
    return CheckCalibMass(v.modeIndex, v.calibrationMass, v.semGainMass, in.semGainShown, in.type);
}

bool calcVariablesInScanRange(const RecipeEditorValues& v)
{
    if (v.modeIndex != kModeScan || !v.calcActive)
        return true;
    for (const CalcChannelEntry& c : v.calcChannels) {
        if (!c.defined)
            continue;
        for (qint32 var : c.variables)
            if (var != 0 && var != kCalcVariableTotalPressure && var != kCalcVariableHostTotalPressure
                && (var < v.scanFirstMass || var > v.scanLastMass))
                return false;
    }
    return true;
}

QByteArray calibrationValueText(double value)
{
    const QByteArray full = formatText("%10.2e", value);
    if (full.size() < 9)
        return full;
    return full.left(7) + full.right(2);
}

RecipeEditorValues::RecipeEditorValues() = default;

} // namespace ztx
