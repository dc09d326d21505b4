#include "view/x_axes.h"

#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace ztx {

int labelStepOfQuotient(double q)
{
    if (q <= 0)
        return 1;
    if (q <= 2)
        return 2;
    if (q <= 5)
        return 5;
    if (q <= 10)
        return 10;
    if (q <= 20)
        return 20;
    if (q <= 25)
        return 25;
    if (q <= 50)
        return 50;
    return 100;
}

int massLabelStep(float u)
{
    if (!(u > 0.0f))
        return 100;
    return labelStepOfQuotient(std::trunc(50.0 / double(u)));
}

MassRange saneMassRange(int first, int last, int recipeFirst, int recipeLast)
{
    auto ok = [](int f, int l) { return f >= 1 && l <= 400 && f <= l; };
    if (ok(first, last))
        return {first, last};
    if (ok(recipeFirst, recipeLast))
        return {recipeFirst, recipeLast};
    return {1, 400};
}

MassRange shownAnalogRange(int first, int last, int recipeFirst, int recipeLast, int analogMaximum)
{
    MassRange r = saneMassRange(first, last, recipeFirst, recipeLast);
    r.last = std::min(r.last, std::max(1, analogMaximum));
    r.first = std::min(r.first, r.last);
    return r;
}

MassAxisPlan planMassAxis(MassRange range, int L, int R, int width)
{
    MassAxisPlan plan;
    const int F = range.first, Lm = range.last;
    const int n = Lm - F + 1;
    plan.u = n > 0 ? float(width) / float(n) : 0.0f;
    plan.step = massLabelStep(plan.u);
    const int S = plan.step;
    for (int m = 0; m <= Lm; m += S) {
        if (m < F)
            continue;
        const float a = float(m - F) * plan.u;
        const int x = int(double(a) + L + double(plan.u) * 0.5);
        if (x < L || x > R)
            continue;
        if (plan.grid.size() < size_t(kXGridMax))
            plan.grid.push_back(x - L + 2);
        plan.labels.push_back({m, x});
    }
    return plan;
}

ScanSplit planScanSplit(int W, int H, int ratio)
{
    ScanSplit s;
    // A ratio of 0 from a stored setting would divide by zero; it reads as
    // 1, the peak trend over the whole width.
    s.ratio = ratio < 1 ? 1 : ratio;
    const int W4 = W + 4;
    s.r = int(double(W + 4) / s.ratio + 2);
    s.spectrumLeft = 0;
    s.spectrumRight = W4 - s.r - 2;
    s.trendLeft = W4 - s.r;
    s.trendRight = W4;
    s.bottom = H + 4;
    s.spectrumPart = QRect(QPoint(0, 0), QPoint(s.spectrumRight - 1, s.bottom - 1));
    s.trendPart = QRect(QPoint(s.trendLeft, 0), QPoint(s.trendRight - 1, s.bottom - 1));
    s.spectrumWidth = s.spectrumRight - 4;
    s.trendWidth = s.r - 4;
    return s;
}

AnalogAxisPlan planAnalogAxis(MassRange range, int L, int R, int W, const std::array<qint32, 401>& D,
                              const std::function<int(int)>& labelWidth)
{
    AnalogAxisPlan plan;
    const int F = range.first, Lm = range.last;
    const int P0 = (F - 1) * 20;
    const int P1 = Lm * 20 - 1;
    const int points = (Lm - F) * 20 + 20;
    plan.u = points > 0 ? float(W) / float(points) : 0.0f;
    const int masses = Lm - F + 1;
    plan.step = massLabelStep(masses > 0 ? float(W) / float(masses) : 0.0f);
    const int S = plan.step;
    for (int m = 0; m < 401; m += S) {
        if (m <= 0 || D[size_t(m)] < P0 || D[size_t(m)] > P1)
            continue;
        const int w = labelWidth ? labelWidth(m) : 0;
        const int x = int((double(D[size_t(m)]) - P0 + 0.5) * plan.u + L - w * 0.5);
        if (x >= L && x <= R - 2)
            plan.labels.push_back({m, x});
    }
    auto tick = [&](double x) {
        const int xi = int(x);
        if (xi >= L && xi <= R - 2) {
            plan.ticks.push_back(xi);
            if (plan.grid.size() < size_t(kXGridMax))
                plan.grid.push_back(xi - L + 2);
        }
    };
    if (S == 1) {
        for (int m = 1; m <= 399; ++m)
            if (D[size_t(m)] != D[size_t(m + 1)])
                tick(((double(D[size_t(m)]) + D[size_t(m + 1)]) * 0.5 - P0 + 0.5) * plan.u + L);
    } else {
        for (int m = S; m < 400; m += S)
            if (D[size_t(m)] != D[size_t(m + 1)])
                tick((double(D[size_t(m)]) - P0 + 0.5) * plan.u + L);
        tick((double(D[400]) - P0 + 0.5) * plan.u + L);
    }
    return plan;
}

TimeWindow labelWindow(qint64 tFirst, qint64 tLast, int S, bool following)
{
    if (tLast - tFirst > S) {
        if (following)
            return {tLast - S, tLast};
        return {tFirst, tFirst + S};
    }
    return {tFirst, tLast};
}

TimeLabelFormats trendLabelFormats(int width)
{
    if (width > 200)
        return {"%m/%d-%H:%M:%S ", " %m/%d-%H:%M:%S", false};
    if (width > 100)
        return {"%m/%d-%H:%M:%S ", nullptr, true};
    return {};
}

TimeLabelFormats scan2LabelFormats(int width)
{
    if (width > 220)
        return {"%m/%d-%H:%M:%S ", " %m/%d-%H:%M:%S", false};
    if (width > 170)
        return {"%H:%M:%S ", " %m/%d-%H:%M:%S", false};
    if (width > 120)
        return {"%H:%M:%S ", " %H:%M:%S", false};
    return {};
}

qint64 elapsedStartLabel(qint64 tRecord0, double eFirst, double eLast, int S, bool following)
{
    const float E = float(eLast) - float(eFirst);
    if (E > float(S) && following)
        return tRecord0 + qint64(std::trunc(float(eFirst) + (E - float(S))));
    return tRecord0 + qint64(std::trunc(eFirst));
}

QString formatLocalTime(qint64 seconds, const char* format)
{
    return CTime(seconds).FormatText(format);
}

} // namespace ztx
