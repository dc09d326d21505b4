#include "view/navigation.h"

#include <algorithm>
#include <cmath>

namespace ztx {

int timeLineStep(int spanSeconds, qint64 durationSeconds, int count)
{
    if (durationSeconds <= 0)
        return 1;
    const double g = (spanSeconds - 1) * 0.1 / double(durationSeconds) * double(count - 1);
    return g >= 1.0 ? int(std::min(g, 2.0e9)) : 1;
}

int movedIndex(int code, int index, int lineStep, int pageStep, int count)
{
    qint64 i = index;
    switch (code) {
    case SB_LINELEFT: i -= lineStep; break;
    case SB_LINERIGHT: i += lineStep; break;
    case SB_PAGELEFT: i -= pageStep; break;
    case SB_PAGERIGHT: i += pageStep; break;
    default: return index;
    }
    return int(std::clamp<qint64>(i, 0, std::max(0, count - 1)));
}

std::optional<int> halfWindowRecords(int spanSeconds, qint64 periodMs)
{
    if (periodMs <= 0)
        return std::nullopt;
    return int(spanSeconds / (double(periodMs) / 1000.0 * 2.0));
}

int nearestCurvePoint(std::span<const int> xs, int x, bool skipFirst)
{
    int best = -1;
    qint64 bestDistance = 0;
    for (size_t k = skipFirst ? 1 : 0; k < xs.size(); ++k) {
        const qint64 d = std::abs(qint64(xs[k]) - x);
        if (best < 0 || d <= bestDistance) {
            best = int(k);
            bestDistance = d;
        }
    }
    return best;
}

XRange shiftedLeft(XRange r, const XLimits& lim)
{
    if (r.first - 1 >= lim.minimum)
        return {r.first - 1, r.last - 1};
    return r;
}

XRange shiftedRight(XRange r, const XLimits& lim)
{
    if (r.last + 1 <= lim.maximum)
        return {r.first + 1, r.last + 1};
    return r;
}

namespace {
int halfWidth(XRange r)
{
    const int w = r.last - r.first;
    return r.first == r.last ? 1 : (w + 1) / 2;
}
} // namespace

XRange shiftedLeftWide(XRange r, const XLimits& lim)
{
    const int w = r.last - r.first;
    const int half = halfWidth(r);
    XRange out{r.first - half, r.last - half};
    if (out.first < lim.minimum)
        out = {lim.minimum, lim.minimum + w};
    return out;
}

XRange shiftedRightWide(XRange r, const XLimits& lim)
{
    const int w = r.last - r.first;
    const int half = halfWidth(r);
    XRange out{r.first + half, r.last + half};
    if (out.last > lim.maximum)
        out = {lim.maximum - w, lim.maximum};
    return out;
}

namespace {
// Expand around `centre` with the lower limit `low` (2 for m/z, 1 for units).
XRange expanded(XRange r, int centre, int maximum, int low)
{
    if (r.first == r.last)
        return r;
    const int w = r.last - r.first;
    if (w < 4) {
        XRange out{r.first + 1, r.last - 1};
        if (out.first >= out.last)
            out = {centre, centre};
        return out;
    }
    const int q = std::max(1, (w + 1) / 4);
    XRange out{centre - q, centre + q};
    if (centre - q < low)
        out = {low, low + 2 * q};
    if (centre + q > maximum)
        out = {std::max(low, maximum - 2 * q), maximum};
    return out;
}
} // namespace

XRange expandedScan(XRange r, int centre, int maximum)
{
    return expanded(r, centre, maximum, 2);
}

XRange expandedAnalog(XRange r, int centre, int maximum)
{
    return expanded(r, centre, maximum, 1);
}

XRange shrunkScan(XRange r, int centre, int maximum)
{
    if (r.first == r.last) {
        if (r.first <= 2)
            return {2, 4};
        if (r.last + 1 > maximum)
            return {maximum - 2, maximum};
        return {r.first - 1, r.last + 1};
    }
    const int w = r.last - r.first;
    const int rr = (w + 1) % 2 == 0 ? w : w + 1;
    XRange out{centre - rr, centre + rr};
    if (centre - rr < 2)
        out = {2, std::min(maximum, centre + 2 * rr)};
    if (centre + rr > maximum)
        out = {std::max(2, maximum - 2 * rr + 1), maximum};
    return out;
}

XRange shrunkAnalog(XRange r, int centre, int maximum)
{
    const int rr = r.last - r.first + 1;
    XRange out{centre - rr, centre + rr};
    if (centre - rr < 2)
        out = {1, std::min(maximum, centre + 2 * rr)};
    if (centre + rr > maximum)
        out = {std::max(1, maximum - 2 * rr + 1), maximum};
    return out;
}

XRange fittedAnalog(int dacFirst, int dacLast, int maximum)
{
    return {std::min(maximum, dacFirst / 20 + 1), std::min(maximum, dacLast / 20 + 1)};
}

int fittingSpanIndex(const std::array<int, 18>& spanSeconds, double newestElapsed)
{
    for (int i = 0; i <= 13; ++i)
        if (spanSeconds[size_t(i)] >= newestElapsed)
            return i;
    return 13;
}

std::optional<int> storedSweepNumber(const QString& text, int count)
{
    QString digits = text.left(32);
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const qlonglong k = digits.trimmed().toLongLong(&ok);
    if (!ok || k < 1 || k > count)
        return std::nullopt;
    return int(k);
}

namespace {

// Off -> on at the first ratio -> one step up to 5 -> off again.
TwoGraphState nextTwoGraph(TwoGraphState s, int firstRatio)
{
    if (!s.on)
        return {true, firstRatio};
    if (s.ratio <= 4)
        return {true, std::max(firstRatio, s.ratio + 1)};
    return {false, firstRatio};
}

} // namespace

TwoGraphState nextScanTwoGraph(TwoGraphState s)
{
    return nextTwoGraph(s, 1);
}

TwoGraphState nextTrendTwoGraph(TwoGraphState s)
{
    return nextTwoGraph(s, 2);
}

std::optional<bool> viewCommandEnabled(int id, const ViewCommandContext& c)
{
    const int k = c.kind;
    const auto among = [k](std::initializer_list<int> kinds) {
        return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
    };
    bool on = false;
    switch (id) {
    case 32820: case 32821: case 32828: case 32827: on = among({1, 3}); break;
    case 32825: case 32826: on = among({1, 2, 3, 4, 6}); break;
    case 32838: case 32833: case 32834: case 32829: on = among({1, 2, 3, 6}); break;
    case 32848: case 32850: on = among({1, 2, 6}); break;
    case 57607: case 57609: on = (among({1, 2, 6}) && c.hasRecords) || (k == 3 && c.runStarted); break;
    default: return std::nullopt;
    }
    return on && !c.settingsLock;
}

} // namespace ztx
