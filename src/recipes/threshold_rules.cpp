#include "recipes/threshold_rules.h"

#include "platform/number_text.h"
#include "platform/value_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ztx {

namespace {

// What a cell reads at most, as the edit's text buffer did.
constexpr int kReadChars = 255;

constexpr int kMeasureTrend = 2;

struct OrderRule
{
    int low;        // the level that must lie below
    int high;       // the level it is compared with
    bool orEqual;   // equal values fail too
    const char* channelText;
    const char* ratioText;
};

// In the order the operator is told about them; the message asks to change
// the lower level.
constexpr OrderRule kOrderRules[] = {
    {0, 1, false, "Please set lower pressure than Warning(Low) to Error(Low) of Ch%1.",
     "Please set lower value than Warning(Low) to Error(Low) of Ratio%1."},
    {1, 2, false, "Please set lower pressure than Warning(Hi) to Warning(Low) of Ch%1.",
     "Please set lower value than Warning(Hi) to Warning(Low) of Ratio%1."},
    {2, 3, false, "Please set lower pressure than Error(Hi) to Warning(Hi) of Ch%1.",
     "Please set lower value than Error(Hi) to Warning(Hi) of Ratio%1."},
    {0, 2, true, "Please set lower pressure than Warning(Hi) to Error(Low) of Ch%1.",
     "Please set lower value than Warning(Hi) to Error(Low) of Ratio%1."},
    {0, 3, false, "Please set lower pressure than Error(Hi) to Error(Low) of Ch%1.",
     "Please set lower value than Error(Hi) to Error(Low) of Ratio%1."},
    {1, 3, false, "Please set lower pressure than Error(Hi) to Warning(Low) of Ch%1.",
     "Please set lower value than Error(Hi) to Warning(Low) of Ratio%1."},
};

// One row's rules. `number` is what the message names (channel, ratio or
// mass number); `ratio` rows have no positivity rule and their own texts.
std::optional<ThresholdRuleFailure> checkRow(const float (&v)[kThresholdLevels],
                                             const qint32 (&e)[kThresholdLevels], int row, int number, bool ratio)
{
    if (!ratio) {
        for (int level = 0; level < kThresholdLevels; ++level) {
            if (e[level] != 0 && v[level] <= 0)
                return ThresholdRuleFailure{
                    QStringLiteral("The value of 0 or less cannot be set to the %1 of Ch%2.")
                        .arg(thresholdLevelName(level))
                        .arg(number),
                    row, level};
        }
    }
    for (const OrderRule& rule : kOrderRules) {
        if (e[rule.low] == 0 || e[rule.high] == 0)
            continue;
        const float low = v[rule.low];
        const float high = v[rule.high];
        if (rule.orEqual ? low >= high : low > high)
            return ThresholdRuleFailure{QString::fromLatin1(ratio ? rule.ratioText : rule.channelText).arg(number),
                                        row, rule.low};
    }
    return std::nullopt;
}

} // namespace

namespace {

double shownNumber(float value)
{
    if (std::isnan(value))
        return 0;
    if (std::isinf(value))
        return value > 0 ? FLT_MAX : -FLT_MAX;
    return value;
}

} // namespace

QString FormatThreshold(float value)
{
    return QString::fromLatin1(formatExpShown("%10.2e", shownNumber(value)));
}

QString FormatPercent(float value)
{
    return QString::fromLatin1(formatText("%.1f", shownNumber(value)));
}

float readThresholdText(QStringView text)
{
    const double v = textToDouble(text.left(kReadChars).toLatin1());
    if (!std::isfinite(v))
        return 0;
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return float(v);
}

int shownValueSet(int valueSet)
{
    return valueSet >= 0 && valueSet < kValueSets ? valueSet : kValueSets - 1;
}

QString thresholdUnitLabel(int valueSet, int pressureUnit)
{
    if (valueSet == 0)
        return QStringLiteral("A");
    if (valueSet == 1)
        return pressureUnit == 0 ? QStringLiteral("Pa") : pressureUnit == 1 ? QStringLiteral("Torr")
                                                                             : QStringLiteral("mbar");
    return QStringLiteral("ppm");
}

QString thresholdLevelName(int level)
{
    static const char* const names[kThresholdLevels] = {"Error(Low)", "Warning(Low)", "Warning(Hi)", "Error(Hi)"};
    return QString::fromLatin1(names[std::clamp(level, 0, kThresholdLevels - 1)]);
}

bool stagedAlarmMode(int measureMode, int plcFlag, int fabiseqFlag, int multiAlarmFlag)
{
    return measureMode == kMeasureTrend && (plcFlag != 0 || fabiseqFlag != 0) && multiAlarmFlag != 1;
}

std::optional<ThresholdRuleFailure> ValidateChannelThresholds(const ThresholdTable& table,
                                                              const std::array<qint32, kThresholdRows>& rowOn,
                                                              int valueSet, int modeIndex)
{
    const int vs = shownValueSet(valueSet);
    const int lastRow = modeIndex == kHeLeakModeIndex ? kRecipeChannels : kThresholdRows - 1;
    for (int row = 1; row <= lastRow; ++row) {
        if (rowOn[size_t(row)] == 0)
            continue;
        const bool ratio = row > kRecipeChannels;
        if (auto failure = checkRow(table.values[row][vs], table.enables[row], row,
                                    ratio ? row - kRecipeChannels : row, ratio))
            return failure;
    }
    return std::nullopt;
}

std::optional<ThresholdRuleFailure> ValidateScanThresholds(const ScanThresholdTable& table,
                                                           const std::array<qint32, kScanRuleMasses + 1>& inSweep,
                                                           int valueSet)
{
    const int vs = shownValueSet(valueSet);
    for (int mass = 1; mass <= kScanRuleMasses; ++mass) {
        if (inSweep[size_t(mass)] == 0)
            continue;
        if (auto failure = checkRow(table.values[mass][vs], table.enables[mass], mass, mass, false))
            return failure;
    }
    return std::nullopt;
}

std::optional<int> scrollChannelRows(int topRow, ChannelScroll button)
{
    switch (button) {
    case ChannelScroll::FiveUp:
        return topRow <= 1 ? std::nullopt : std::optional(std::max(topRow - kShownRows, 1));
    case ChannelScroll::OneUp:
        return topRow <= 1 ? std::nullopt : std::optional(topRow - 1);
    case ChannelScroll::OneDown:
        return topRow >= kLastTopRow ? std::nullopt : std::optional(topRow + 1);
    case ChannelScroll::FiveDown:
        return topRow >= kLastTopRow ? std::nullopt : std::optional(std::min(topRow + kShownRows, kLastTopRow));
    }
    return std::nullopt;
}

std::optional<int> scrollScanMasses(int topMass, int maxMass, ScanScroll button)
{
    const int last = scanDialogMaxMass(maxMass) - (kShownRows - 1);
    switch (button) {
    case ScanScroll::First:
        return 1;
    case ScanScroll::PageUp:
        return topMass <= 1 ? std::nullopt : std::optional(std::max(topMass - kShownRows, 1));
    case ScanScroll::PageDown:
        return topMass >= last ? std::nullopt : std::optional(std::min(topMass + kShownRows, last));
    case ScanScroll::Last:
        return last;
    }
    return std::nullopt;
}

int scanDialogMaxMass(int maxMass)
{
    return std::clamp(maxMass, kShownRows, kScanRuleMasses);
}

} // namespace ztx
