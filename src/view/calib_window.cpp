#include "view/calib_window.h"

#include "view/trend_window.h"

#include <algorithm>
#include <cmath>

namespace ztx {

int calibDecimationStep(int spanSeconds)
{
    return std::max(1, int(std::trunc(double(spanSeconds) / 1200.0)));
}

int CalibWindow::divisionX(int j) const
{
    return int(std::trunc(double(j) * divisionSpacing + 2.0));
}

namespace {

int toX(double x)
{
    return std::isfinite(x) ? int(std::trunc(x)) : 2;
}

void windowWithStep(const CalibWindowInput& in, int step, CalibWindow& out)
{
    const auto& r = in.records;
    const int n = int(r.size());
    const double S = double(in.spanSeconds);
    const double D = double(std::max(1, in.divisions));
    out.step = step;
    out.points.clear();
    if (n == 0) {
        out.kind = CalibWindowCase::NoRecords;
        out.first = out.last = 0;
        out.pixelsPerSecond = double(in.graphWidth - 20) / S;
        out.divisionSpacing = double(in.graphWidth - 20) / D;
        out.newest = 0.0;
        return;
    }
    const double L = calibTime(r[size_t(n - 1)]);
    out.newest = L;
    if (L <= S) {
        out.kind = CalibWindowCase::AllFit;
        out.first = 0;
        out.last = n - 1;
        const double p = double(in.graphWidth - 20) / S;
        out.pixelsPerSecond = p;
        out.divisionSpacing = double(in.graphWidth - 20) / D;
        const double t0 = calibTime(r[0]);
        out.points.push_back({0, 2});
        for (int k = step; k < n; k += step)
            out.points.push_back({k, toX((calibTime(r[size_t(k)]) - t0) * p + 2.0)});
        out.points.push_back({n - 1, toX(p * L + 2.0)});
        return;
    }
    if (!in.follow) {
        out.kind = CalibWindowCase::Scrolled;
        const double p = double(in.graphWidth) / S;
        out.pixelsPerSecond = p;
        out.divisionSpacing = double(in.graphWidth) / D;
        const double t0 = std::trunc(double(std::clamp(in.scrollIndex, 0, n - 1)) / double(n - 1) * L) - S;
        int first = 0;
        if (t0 > 0.0) {
            first = step * ((n - 1) / step);
            for (int k = step; k < n; k += step)
                if (calibTime(r[size_t(k)]) >= t0) {
                    first = k;
                    break;
                }
        }
        const double tFirst = calibTime(r[size_t(first)]);
        int last = first;
        while (last + 1 < n && calibTime(r[size_t(last + 1)]) - tFirst <= S)
            ++last;
        last = std::max(0, std::min(last, n - 2));
        out.first = first;
        out.last = last;
        for (int k = first; k <= last; k += step)
            out.points.push_back({k, toX((calibTime(r[size_t(k)]) - tFirst) * p + 2.0)});
        out.points.push_back({last, in.graphWidth + 2});
        return;
    }
    out.kind = CalibWindowCase::Following;
    const double p = double(in.graphWidth - 20) / S;
    out.pixelsPerSecond = p;
    out.divisionSpacing = double(in.graphWidth - 20) / D;
    int first = calibDecimatedIndex(n, step);
    while (first - step >= 0 && L - calibTime(r[size_t(first - step)]) <= S)
        first -= step;
    out.first = first;
    out.last = n - 1;
    const double tFirst = calibTime(r[size_t(first)]);
    for (int k = first; k < n; k += step)
        out.points.push_back({k, toX((calibTime(r[size_t(k)]) - tFirst) * p + 2.0)});
    if (out.points.back().record != n - 1)
        out.points.push_back({n - 1, toX((L - tFirst) * p + 2.0)});
}

} // namespace

void computeCalibWindow(const CalibWindowInput& in, CalibWindow& out)
{
    int step = calibDecimationStep(in.spanSeconds);
    windowWithStep(in, step, out);
    // Records faster than one a second: thin the curve until it fits the
    // point buffer, keeping the window's time range.
    while (int(out.points.size()) > kCalibPointCapacity) {
        const double ratio = double(out.points.size()) / double(kCalibPointCapacity - 100);
        step = std::max(step + 1, int(std::ceil(double(step) * ratio)));
        windowWithStep(in, step, out);
    }
}

int calibWindowY(double v, bool logAxis, float origin, float scale, int graphTop, int graphBottom)
{
    return std::max(graphTop, pictureValueY(v, logAxis, origin, scale, graphBottom));
}

std::optional<float> calibReference(int method, float calibrationCurrent, int gain, float fcReference, bool logAxis)
{
    if (method == 0) {
        if (logAxis && calibrationCurrent == 0.0f)
            return std::nullopt;
        return calibrationCurrent;
    }
    if (method == 1)
        return float(gain) * fcReference;
    return std::nullopt;
}

} // namespace ztx
