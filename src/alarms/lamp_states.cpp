#include "alarms/lamp_states.h"

#include "measure/judgement.h"
#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>

namespace ztx {

unsigned lampRgb(LampImage image)
{
    switch (image) {
    case LampImage::ErrorDark:
        return 0x800000;
    case LampImage::ErrorLit:
        return 0xFF0000;
    case LampImage::WarningLit:
        return 0xFFFF00;
    case LampImage::WarningDark:
        return 0x808000;
    case LampImage::Inactive:
        break;
    }
    return 0x808080;
}

LampImage lampImage(bool armed, bool latched, bool errorLevel)
{
    if (!armed)
        return LampImage::Inactive;
    if (errorLevel)
        return latched ? LampImage::ErrorLit : LampImage::ErrorDark;
    return latched ? LampImage::WarningLit : LampImage::WarningDark;
}

namespace {

bool pressureWarningOn(const CPendrixZTXDoc* doc)
{
    return doc && doc->Recipe.PressureWarningActive != 0;
}

// Rows 1..20 are on by their channel, 21 and 22 by their ratio switch.
bool rowOn(const RecipeRecord& r, int row)
{
    if (row <= kTrendChannels)
        return r.channelOn[row - 1] != 0;
    return (row == kRatio1Entry ? r.run.ratio1On : r.run.ratio2On) != 0;
}

} // namespace

std::optional<TrendLamps> trendLampStates(const CPendrixZTXDoc* doc)
{
    if (!pressureWarningOn(doc))
        return std::nullopt;
    const RecipeRecord& r = doc->Recipe;
    TrendLamps lamps;
    lamps.staged = doc->StagedAlarmMode();
    for (int row = 1; row <= kRatio2Entry; ++row) {
        const bool on = rowOn(r, row);
        const auto& flags = doc->RealTimeJudgement.latched(row);
        for (int level = 0; level < kLevels; ++level) {
            const bool armed = on && r.channelThresholds.enables[row][level] != 0;
            lamps.rows[size_t(row)][size_t(level)] =
                lampImage(armed, flags[size_t(level)] != 0, isErrorLevel(level, lamps.staged));
        }
    }
    return lamps;
}

std::optional<MultiAlarmLamps> multiAlarmLampStates(const CPendrixZTXDoc* doc)
{
    if (!pressureWarningOn(doc))
        return std::nullopt;
    const RecipeRecord& r = doc->Recipe;
    MultiAlarmLamps lamps;
    for (auto& kind : lamps.rows)
        kind.fill(LampRow{LampImage::Inactive, LampImage::Inactive, LampImage::Inactive, LampImage::Inactive});
    const EndOfStepThresholdTable* const endOfStep[3] = {&r.endOfStepMax, &r.endOfStepMin, &r.endOfStepAve};
    for (int row = 1; row <= kRatio2Entry; ++row) {
        const bool on = rowOn(r, row);
        for (int kind = JudgementIdle; kind <= JudgementEndOfStepAve; ++kind) {
            const auto& flags = doc->MultiAlarmJudgement.kind[size_t(kind)].latched(row);
            bool armedLevel[4] = {};
            if (kind <= JudgementProcess) {
                const ThresholdTable& t = kind == JudgementIdle ? r.realTimeIdle : r.realTimeProcess;
                for (int level = 0; level < kLevels; ++level)
                    armedLevel[level] = on && t.enables[row][level] != 0;
            } else {
                const int k = kind - JudgementEndOfStepMax;
                const float reference = doc->EndOfStepLimit.limit[size_t(k)][size_t(row)][4];
                // A reference that is not a number (an overflowed mean) is none.
                const bool referenced = std::isfinite(reference) && reference > 0.0f;
                const bool warningOn = endOfStep[k]->enables[row][0] != 0;
                const bool errorOn = endOfStep[k]->enables[row][1] != 0;
                for (int level = 0; level < kLevels; ++level)
                    armedLevel[level] = on && referenced && (isErrorLevel(level, false) ? errorOn : warningOn);
                if (on && referenced && (warningOn || errorOn))
                    lamps.reference[size_t(k)][size_t(row)] = QString::fromLatin1(formatE("%10.2e", reference));
            }
            for (int level = 0; level < kLevels; ++level)
                lamps.rows[size_t(kind)][size_t(row)][size_t(level)] =
                    lampImage(armedLevel[level], flags[size_t(level)] != 0, isErrorLevel(level, false));
        }
    }
    return lamps;
}

int clampScanPage(int firstMass)
{
    return std::clamp(firstMass, 1, kScanLastPageFirst);
}

std::optional<ScanLamps> scanLampStates(const CPendrixZTXDoc* doc, int firstMass)
{
    if (!pressureWarningOn(doc))
        return std::nullopt;
    const int first = clampScanPage(firstMass);
    ScanLamps lamps{};
    for (int n = 0; n < kScanLampRows; ++n) {
        const int mass = first + n;
        const auto& flags = doc->ScanJudgement.latched(mass);
        for (int level = 0; level < kLevels; ++level) {
            const bool armed = doc->Recipe.scanThresholds.enables[mass][level] != 0;
            lamps[size_t(n)][size_t(level)] = lampImage(armed, flags[size_t(level)] != 0, isErrorLevel(level, false));
        }
    }
    return lamps;
}

std::vector<LampHeading> trendLampHeadings(bool staged)
{
    static constexpr int kTextX[] = {75, 95, 118, 143, 240, 260, 283, 308};
    static constexpr int kShaftX[] = {85, 109, 132, 153, 250, 274, 297, 318};
    static const char* const kStaged[] = {"W1", "W2", "E1", "E2"};
    static const char* const kNormal[] = {"E", "W", "W", "E"};
    std::vector<LampHeading> out;
    for (int k = 0; k < 8; ++k) {
        const int level = k % 4;
        LampHeading h;
        h.x = kTextX[k];
        if (staged) {
            h.text = QString::fromLatin1(kStaged[level]);
        } else {
            h.text = QString::fromLatin1(kNormal[level]);
            h.arrow = level < 2 ? LampHeading::Down : LampHeading::Up;
            h.arrowX = kShaftX[k];
        }
        out.push_back(h);
    }
    return out;
}

QString channelLampLabel(int channel, int mass)
{
    const QString digits = QStringLiteral("%1").arg(mass, 3);
    return channel < 10 ? QStringLiteral(" Ch%1  %2").arg(channel).arg(digits)
                        : QStringLiteral(" Ch%1 %2").arg(channel).arg(digits);
}

QString scanLampLabel(int mass, int first, int last)
{
    if (mass < first || mass > last)
        return QStringLiteral(" ---");
    return QStringLiteral(" %1").arg(mass, 3);
}

} // namespace ztx
