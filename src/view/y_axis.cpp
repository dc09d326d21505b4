#include "view/y_axis.h"

#include <algorithm>
#include <cmath>

namespace ztx {

namespace {
// Exponents a stored setting may bring beyond what the display settings
// allow; the loops over decades stay short whatever they read.
constexpr int kExponentLimit = 99;

int clampMantissa(int m)
{
    return std::clamp(m, 1, 9);
}

YLimits sane(YLimits l)
{
    l.maxMantissa = clampMantissa(l.maxMantissa);
    l.minMantissa = clampMantissa(l.minMantissa);
    l.maxExponent = std::clamp(l.maxExponent, -kExponentLimit, kExponentLimit);
    l.minExponent = std::clamp(l.minExponent, -kExponentLimit, kExponentLimit);
    return l;
}

float cut(float y, int T, int Bt)
{
    return std::clamp(y, float(T), float(Bt));
}
} // namespace

double powerOfTen(int e)
{
    double result = 1.0;
    double base = 10.0;
    unsigned n = unsigned(e < 0 ? -e : e);
    while (n != 0) {
        if (n & 1u)
            result *= base;
        base *= base;
        n >>= 1;
    }
    return e < 0 ? 1.0 / result : result;
}

QString mantissaText(int mantissa)
{
    return QStringLiteral("%1x10").arg(mantissa);
}

void keepYAxisLabelsApart(YAxisPlan& plan, int textHeight)
{
    std::vector<int> ys;
    for (const YAxisPlan::Text& t : plan.mantissas)
        ys.push_back(t.y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    if (ys.size() < 2)
        return;
    const auto apart = [&](int a, int b) { return std::abs(a - b) >= textHeight; };
    std::vector<int> kept{ys.front()};
    const int bottom = ys.back();
    const bool bottomKept = apart(bottom, ys.front());
    for (size_t i = 1; i + 1 < ys.size(); ++i)
        if (apart(ys[i], kept.back()) && (!bottomKept || apart(ys[i], bottom)))
            kept.push_back(ys[i]);
    if (bottomKept)
        kept.push_back(bottom);
    const auto dropped = [&](const YAxisPlan::Text& t) {
        return std::find(kept.begin(), kept.end(), t.y) == kept.end();
    };
    std::erase_if(plan.mantissas, dropped);
    std::erase_if(plan.exponents, dropped);
}

YAxisPlan planYAxis(YLimits in, bool logScale, int T, int Bt)
{
    YAxisPlan plan;
    const YLimits l = sane(in);
    const int H = Bt - T;
    const int Mmax = l.maxMantissa, Emax = l.maxExponent, Mmin = l.minMantissa, Emin = l.minExponent;
    YScale& s = plan.scale;
    s.log = logScale ? 1 : 0;
    s.top = Mmax * powerOfTen(Emax);
    s.bottom = Mmin * powerOfTen(Emin);
    auto addGrid = [&](int y) {
        if (plan.grid.size() < size_t(kYGridMax))
            plan.grid.push_back(y - T + 2);
    };

    if (logScale) {
        s.origin = std::log10(float(Mmin)) + float(Emin);
        const double span = (double(Emax) + std::log10(double(Mmax))) - double(s.origin);
        s.scale = span > 0.0 ? float(H / span) : 0.0f;
        const float spanF = (float(Emax) + std::log10(float(Mmax))) - (float(Emin) + std::log10(float(Mmin)));
        plan.P = spanF > 0.0f ? float(H) / spanF : 0.0f;
        plan.C = plan.P > 0.0f ? std::max(1, int(40.0f / plan.P)) : 1;
        const float P = plan.P;
        auto yOf = [&](double v) { return float(Bt) - (std::log10(float(v)) - s.origin) * s.scale; };

        // The ends.
        bool topLabel = false, bottomLabel = false;
        if (Mmax == 1) {
            plan.majorTicks.push_back(T);
            topLabel = true;
        } else {
            topLabel = P * std::log10(float(Mmax)) > 15.0f;
        }
        if (topLabel)
            plan.mantissas.push_back({T, Mmax});
        if (Mmin == 1) {
            plan.majorTicks.push_back(Bt);
            bottomLabel = true;
        } else {
            bottomLabel = P * (1.0f - std::log10(float(Mmin))) > 15.0f;
        }
        if (bottomLabel)
            plan.mantissas.push_back({Bt, Mmin});
        if (s.scale <= 0.0f)
            return plan;

        const int lastDecade = Mmax == 1 ? Emax - 1 : Emax;
        // Decade labels every C decades, and their exponents.
        if (topLabel)
            plan.exponents.push_back({T, Emax});
        for (int e = Emin; e <= lastDecade; e += plan.C) {
            const float y = yOf(powerOfTen(e));
            if (!(y >= float(T) && y <= float(Bt)))
                continue;
            plan.mantissas.push_back({int(y), 1});
            if (Mmin == 1)
                plan.exponents.push_back({int(cut(y, T, Bt)), e});
            else if (int(y) < Bt - 1)
                plan.exponents.push_back({int(y), e});
        }
        if (bottomLabel)
            plan.exponents.push_back({Bt, Emin});
        // Decade ticks and the grid, every decade.
        for (int e = Emin; e <= lastDecade; ++e) {
            const float y = yOf(powerOfTen(e));
            if (float(T + 1) < y && y < float(Bt - 1)) {
                plan.majorTicks.push_back(int(y));
                addGrid(int(y));
            }
        }
        // Minor ticks where a decade is tall enough for them.
        if (P > 50.0f) {
            plan.minorTicks.push_back(T);
            plan.minorTicks.push_back(Bt);
            const float low = float(Mmin * powerOfTen(Emin));
            const float high = float(Mmax * powerOfTen(Emax));
            for (int e = Emin - 1; e <= Emax; ++e) {
                for (int k = 2; k <= 9; ++k) {
                    const float v = float(k * powerOfTen(e));
                    if (!(v > low && v < high))
                        continue;
                    const float y = float(Bt) - (std::log10(v) - s.origin) * P;
                    plan.minorTicks.push_back(int(cut(y, T, Bt)));
                }
            }
        }
        return plan;
    }

    // Linear.
    s.origin = float(Mmin * powerOfTen(Emin));
    const double span = Mmax * powerOfTen(Emax) - double(s.origin);
    s.scale = span > 0.0 ? float(H / span) : 0.0f;
    plan.majorTicks.push_back(T);
    plan.mantissas.push_back({T, Mmax});
    plan.exponents.push_back({T, Emax});
    if (s.scale > 0.0f) {
        const int firstK = Mmax == 1 ? 9 : Mmax - 1;
        const int e = Mmax == 1 ? Emax - 1 : Emax;
        for (int k = firstK; k >= 1; --k) {
            const float v = float(k * powerOfTen(e));
            const float yf = float(Bt) - (v - s.origin) * s.scale;
            const int y = int(cut(yf, T, Bt));
            plan.majorTicks.push_back(y);
            if (y < Bt - 2)
                addGrid(y);
            if (y < Bt - 12) {
                plan.mantissas.push_back({y, k});
                plan.exponents.push_back({y, e});
            }
        }
    }
    plan.majorTicks.push_back(Bt);
    plan.mantissas.push_back({Bt, Mmin});
    plan.exponents.push_back({Bt, Emin});
    return plan;
}

void updateSecondaryScale(YScale& s, const YLimits& l, bool logScale, int H)
{
    if (!(l.maxMantissa > 0 && l.minMantissa > 0))
        return;
    const YLimits c = sane(l);
    double origin = 0.0, span = 0.0;
    if (logScale) {
        origin = std::log10(double(c.minMantissa)) + c.minExponent;
        span = (std::log10(double(c.maxMantissa)) + c.maxExponent) - double(float(origin));
    } else {
        origin = c.minMantissa * powerOfTen(c.minExponent);
        span = c.maxMantissa * powerOfTen(c.maxExponent) - double(float(origin));
    }
    if (!(span > 0.0) || !std::isfinite(span))
        return;
    s.log = logScale ? 1 : 0;
    s.origin = float(origin);
    s.scale = float(H / span);
    s.bottom = c.minMantissa * powerOfTen(c.minExponent);
    s.top = c.maxMantissa * powerOfTen(c.maxExponent);
}

QString yAxisTitle(int unitKind, int pressureUnit)
{
    switch (unitKind) {
    case 0:
        return QStringLiteral("Ion Current(A)");
    case 1:
        if (pressureUnit == 0)
            return QStringLiteral("Partial Pressure(Pa)");
        if (pressureUnit == 1)
            return QStringLiteral("Partial Pressure(Torr)");
        return QStringLiteral("Partial Pressure(mbar)");
    default:
        return QStringLiteral("Concentration(ppm)");
    }
}

} // namespace ztx
