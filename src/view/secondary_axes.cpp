#include "view/secondary_axes.h"

#include "datafiles/measure_math.h"

#include <algorithm>
#include <cmath>

namespace ztx {

std::vector<std::pair<int, int>> secondaryAxisOffsets(const std::array<bool, 3>& drawn, int first)
{
    std::vector<std::pair<int, int>> out;
    int offset = first;
    for (int g = 1; g <= 3; ++g) {
        if (!drawn[size_t(g - 1)])
            continue;
        out.emplace_back(g, offset);
        offset += 35;
    }
    return out;
}

QString subAxisExponentText(int e)
{
    if (e == 0)
        return QStringLiteral(" 0");
    return QString::asprintf("%-+3d", e);
}

namespace {
// Stored settings may bring exponents and mantissas the display settings
// never give; the loops stay short and no logarithm sees 0.
constexpr int kExponentLimit = 99;

float yOf(const YScale& s, float v, int Bt)
{
    const float f = s.log != 0 ? std::log10(v) : v;
    return float(Bt) - (f - s.origin) * s.scale;
}
} // namespace

SubAxisPlan planSubAxisLog(YLimits l, const YScale& s, int T, int Bt, float minorAbove)
{
    SubAxisPlan plan;
    l.maxMantissa = std::clamp(l.maxMantissa, 1, 9);
    l.minMantissa = std::clamp(l.minMantissa, 1, 9);
    l.maxExponent = std::clamp(l.maxExponent, -kExponentLimit, kExponentLimit);
    l.minExponent = std::clamp(l.minExponent, -kExponentLimit, kExponentLimit);
    const int H = Bt - T;
    const float span = (std::log10(float(l.maxMantissa)) + float(l.maxExponent)) -
                       (std::log10(float(l.minMantissa)) + float(l.minExponent));
    plan.P = span > 0.0f ? float(H) / span : 0.0f;
    const bool skipMin = l.minMantissa == 1;
    const bool skipMax = l.maxMantissa == 1;
    plan.bottomTick = skipMin;
    plan.topTick = skipMax;
    const int step = plan.P > 0.0f ? std::max(1, int(40.0f / plan.P)) : 1;
    for (int e = l.minExponent; e <= l.maxExponent; ++e) {
        const float y = yOf(s, float(powerOfTen(e)), Bt);
        if (!(y >= float(T) && y <= float(Bt)))
            continue;
        plan.ticks.push_back(int(y));
        if ((e == l.minExponent && skipMin) || (e == l.maxExponent && skipMax) || (e - l.minExponent) % step != 0)
            continue;
        plan.labels.push_back({int(y), subAxisExponentText(e)});
    }
    if (plan.P > minorAbove) {
        const float low = float(l.minMantissa * powerOfTen(l.minExponent));
        const float high = float(l.maxMantissa * powerOfTen(l.maxExponent));
        for (int e = l.minExponent - 1; e <= l.maxExponent; ++e)
            for (int k = 2; k <= 9; ++k) {
                const float v = float(k * powerOfTen(e));
                if (!(v >= low && v <= high))
                    continue;
                const float y = float(Bt) - (std::log10(v) - s.origin) * plan.P;
                plan.minor.push_back(int(std::clamp(y, float(T), float(Bt))));
            }
    }
    return plan;
}

void keepSubAxisLabelsApart(SubAxisPlan& plan, int T, int Bt, int textHeight)
{
    std::vector<SubAxisPlan::Label> byY = plan.labels;
    std::stable_sort(byY.begin(), byY.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    // The first free row below the top end text; the last one above the bottom's.
    int free = T - 17 + textHeight;
    const int last = Bt + 4 - textHeight;
    std::vector<SubAxisPlan::Label> kept;
    for (const SubAxisPlan::Label& label : byY) {
        const int top = label.y - 6;
        if (top < free || top > last)
            continue;
        kept.push_back(label);
        free = top + textHeight;
    }
    // Back in the plan's own order.
    std::erase_if(plan.labels, [&](const SubAxisPlan::Label& l) {
        return std::none_of(kept.begin(), kept.end(),
                            [&](const SubAxisPlan::Label& k) { return k.y == l.y && k.text == l.text; });
    });
}

SubAxisPlan planScanSubAxisLinear(YLimits l, const YScale& s, int /*T*/, int Bt)
{
    SubAxisPlan plan;
    plan.topTick = true;
    plan.bottomTick = true;
    const int Mmax = std::clamp(l.maxMantissa, 1, 9);
    const int first = Mmax == 1 ? 9 : Mmax - 1;
    const int e = std::clamp(Mmax == 1 ? l.maxExponent - 1 : l.maxExponent, -kExponentLimit, kExponentLimit);
    for (int k = first; k >= 1; --k) {
        const float y = yOf(s, float(k * powerOfTen(e)), Bt);
        if (y < float(Bt)) {
            plan.ticks.push_back(int(y));
            plan.labels.push_back({int(y), QString::number(k)});
        }
    }
    return plan;
}

LinearStart trendLinearStart(const YLimits& l)
{
    const int Mmax = l.maxMantissa, Mmin = l.minMantissa, Emax = l.maxExponent, Emin = l.minExponent;
    if (Mmax == 1 && Mmin >= 0 && Emax >= Emin)
        return {9, Emax - 1};
    if (Mmax == 1 && Mmin < 0 && Emax > Emin)
        return {9, Emax - 1};
    if (Mmax >= 1 && Mmin < 0 && Emax < Emin)
        return {0, (Mmin == -1 && Mmax != 1) ? Emin - 1 : Emin};
    if (Mmax <= -1 && Mmin < 0 && Emax < Emin)
        return {-1, (Mmin == -1 && Mmax != -1) ? Emin - 1 : Emin};
    return {Mmax - 1, Emax};
}

SubAxisPlan planTrendSubAxisLinear(YLimits l, const YScale& s, int /*T*/, int Bt)
{
    SubAxisPlan plan;
    plan.topTick = true;
    plan.bottomTick = true;
    const LinearStart start = trendLinearStart(l);
    if (start.k0 <= -10)
        return plan;
    const int Lx = std::clamp(start.Lx, -kExponentLimit, kExponentLimit);
    for (int k = std::min(start.k0, 9); k >= -9; --k) {
        const float y = yOf(s, float(k * powerOfTen(Lx)), Bt);
        if (y < float(Bt)) {
            plan.ticks.push_back(int(y));
            plan.labels.push_back({int(y), QString::number(k)});
        }
    }
    return plan;
}

QString subAxisName(int g, bool ratioOn)
{
    switch (g) {
    case 1:
        return QStringLiteral("T.P.");
    case 2:
        return ratioOn ? QStringLiteral("Rat1") : QStringLiteral("Ana1");
    default:
        return ratioOn ? QStringLiteral("Rat2") : QStringLiteral("Ana2");
    }
}

QString subAxisUnit(int g, int conversionKind, int pressureUnit, bool ratioOn)
{
    if (g == 1)
        return QString::fromLatin1(pressureUnitText(pressureUnit));
    if (ratioOn)
        return QString();
    if (conversionKind == 0)
        return QString::fromLatin1(pressureUnitText(pressureUnit));
    if (conversionKind == 1)
        return QStringLiteral("(deg)");
    return QString();
}

} // namespace ztx
