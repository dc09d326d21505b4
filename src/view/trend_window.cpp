#include "view/trend_window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ztx {

namespace {

// Pixel positions stay far inside int so a wild time or value never turns
// into an undefined conversion; the picture clips what lies outside.
constexpr double kPixelLimit = 1.0e7;

int toPixel(double v)
{
    if (std::isnan(v))
        return 0;
    return int(std::trunc(std::clamp(v, -kPixelLimit, kPixelLimit)));
}

struct Times
{
    std::span<const CZTXData> records;
    bool calendar = false;
    double operator()(int i) const
    {
        const int n = int(records.size());
        const CZTXData& r = records[size_t(std::clamp(i, 0, n - 1))];
        // Calendar times count whole seconds from the first record.
        return calendar ? double(r.time - records.front().time) : trendTime(r);
    }
};

// The window for one drawing step, without touching the search state.
struct SearchDecision
{
    enum Advance
    {
        None,
        Lot,
        Date
    } advance = None;
    bool stop = false;
    bool writeFirstIndex = false;
};

SearchDecision computeWithStep(const TrendWindowInput& in, const TrendSearchState& search, int step,
                               TrendWindow& out)
{
    SearchDecision decision;
    out.points.clear();
    out.cursorX.reset();
    out.step = step;
    out.scrolledPicture = false;
    out.searchStop = false;
    const int n = int(in.records.size());
    const double span = double(std::max(in.spanSeconds, 1));
    const int w = in.graphWidth;
    const Times t{in.records, in.calendarTime};
    int cursor = in.cursor;
    if (cursor < -1 || cursor >= n)
        cursor = -1;

    out.scale = TrendXScale{0.0, 0.0, double(w - 20), span};
    if (n == 0) {
        out.kind = TrendWindowCase::NoRecords;
        out.first = 0;
        out.last = 0;
        out.cursorIndex = 0;
        out.gridWidth = w - 20;
        return decision;
    }

    const auto addPoint = [&](int i) { out.points.push_back(TrendPoint{i, out.scale.pictureX(t(i))}); };
    const auto placeCursor = [&](bool lineWhenFollowing) {
        if (cursor == -1) {
            out.cursorIndex = n - 1;
            if (lineWhenFollowing && !out.points.empty())
                out.cursorX = out.points.back().x;
        } else {
            out.cursorIndex = cursor;
            if (cursor >= out.first && cursor <= out.last)
                out.cursorX = out.scale.pictureX(t(cursor));
        }
    };

    const double newest = t(n - 1);
    if (float(span) >= float(newest)) {
        out.kind = TrendWindowCase::AllFit;
        out.first = 0;
        out.last = n - 1;
        out.gridWidth = w - 20;
        out.scale.anchor = t(0);
        out.points.push_back(TrendPoint{0, 2});
        for (int i = step; i < n; i += step)
            addPoint(i);
        placeCursor(true);
        return decision;
    }

    if (in.follow) {
        out.kind = TrendWindowCase::Following;
        out.gridWidth = w - 20;
        // Back from the last multiple of the step until the window spans;
        // record 0 ends the walk when the times do not start at 0.
        int i = step * ((n - 1) / step);
        do {
            if (i - step < 0) {
                i = 0;
                break;
            }
            i -= step;
        } while (newest - t(i) < span);
        out.first = i;
        out.last = n - 1;
        if (newest - t(out.first) > span) {
            out.scrolledPicture = true;
            out.scale.anchor = newest;
            out.scale.offset = span;
            const int partner = std::min(out.first + step, n - 1);
            TrendPoint edge{out.first, 2, true, partner, (newest - t(out.first)) - span, t(partner) - t(out.first)};
            out.points.push_back(edge);
        } else {
            out.scale.anchor = t(out.first);
            out.points.push_back(TrendPoint{out.first, 2});
        }
        for (int k = out.first + step; k <= n - 1; k += step)
            addPoint(k);
        placeCursor(true);
        return decision;
    }

    out.kind = TrendWindowCase::Scrolled;
    out.scrolledPicture = true;
    out.gridWidth = w;
    out.scale.width = double(w);
    const double thumbTime = n > 1 ? double(std::clamp(in.scrollIndex, 0, n - 1)) / (n - 1.0) * newest : 0.0;
    const double leftEdge = std::isnan(thumbTime) ? -span : std::trunc(std::clamp(thumbTime, -1e15, 1e15)) - span;
    int first = 0;
    if (leftEdge > 0.0) {
        const bool stepping = search.lotSearchState == 1 || search.dateSearchState == 1;
        int i = stepping ? std::clamp(search.searchFirstIndex - step, 0, n - 1) : 0;
        while (t(i) < leftEdge && i + step <= n - 1)
            i += step;
        first = i;
        decision.writeFirstIndex = true;
    }
    out.first = first;
    out.scale.anchor = t(first);

    // A stepping search draws only a window that has reached its band; the
    // lot search comes first. The search tries a window for every step of
    // the thumb until one reaches the band: one that does not is not drawn,
    // and its end is not looked for (it is given as its first record).
    const auto stepSearch = [&](int state, int bandFirst, SearchDecision::Advance which) {
        if (state != 1 && state != 3)
            return false;
        if (bandFirst > first)
            decision.stop = true;
        else
            decision.advance = which;
        return true;
    };
    if (!stepSearch(search.lotSearchState, search.lotBandFirst, SearchDecision::Lot))
        stepSearch(search.dateSearchState, search.dateBandFirst, SearchDecision::Date);
    if (decision.stop) {
        out.searchStop = true;
        out.last = first;
        out.cursorIndex = cursor == -1 ? n - 1 : cursor;
        return decision;
    }

    int i = first;
    while (i + step <= n - 1 - step && t(i + step) - t(first) < span)
        i += step;
    while (i + 1 <= n - 2 && t(i + 1) - t(first) < span)
        ++i;
    const int last = std::min(i + 1, n - 1);
    out.last = last;

    out.points.push_back(TrendPoint{first, 2});
    if (t(last) - t(first) > span) {
        for (int k = first + step; k < last; k += step)
            addPoint(k);
        const int a = std::max(last - step, 0);
        const int edgeX = toPixel(span * out.scale.width / span + 2.0);
        out.points.push_back(TrendPoint{a, edgeX, true, last, span - (t(a) - t(first)), t(last) - t(a)});
    } else {
        for (int k = first + step; k <= last; k += step)
            addPoint(k);
    }
    placeCursor(false);
    return decision;
}

} // namespace

int trendDrawStep(int spanSeconds, qint64 periodMs)
{
    if (periodMs <= 0)
        return 1;
    const double step = (double(spanSeconds) / 1200.0) / (double(periodMs) / 1000.0);
    if (!(step >= 1.0))
        return 1;
    return int(std::min(step, double(std::numeric_limits<int>::max() / 4)));
}

int TrendXScale::pictureX(double t) const
{
    if (!(span > 0.0))
        return 2;
    return toPixel(((t - anchor) + offset) * width / span + 2.0);
}

int TrendXScale::clientX(double t, int left) const
{
    if (!(span > 0.0))
        return left;
    return toPixel(((t - anchor) + offset) * width / span + double(left));
}

float TrendPoint::value(std::span<const CZTXData> records, int slot) const
{
    const auto at = [&](int i) -> float {
        if (i < 0 || size_t(i) >= records.size())
            return 0.0f;
        const auto& v = records[size_t(i)].values;
        return slot >= 0 && size_t(slot) < v.size() ? v[size_t(slot)] : 0.0f;
    };
    const float a = at(record);
    if (!interpolated || recordGap == 0.0 || std::isnan(recordGap))
        return a;
    return float(double(a) + edgeOffset * (double(at(partner)) - double(a)) / recordGap);
}

int TrendWindow::gridX(int j, int divisions) const
{
    if (divisions <= 0)
        return 2;
    return toPixel(double(j) * (double(gridWidth) / double(divisions)) + 2.0);
}

void computeTrendWindow(const TrendWindowInput& in, TrendSearchState& search, TrendWindow& out)
{
    int step = trendDrawStep(in.spanSeconds, in.periodMs);
    SearchDecision decision = computeWithStep(in, search, step, out);
    // Records much denser than the period: thin the points until the window
    // fits the point buffer; every curve keeps its whole time range.
    while (int(out.points.size()) > kTrendPointCapacity) {
        const double ratio = double(out.points.size()) / double(kTrendPointCapacity - 100);
        step = std::max(step + 1, int(std::ceil(double(step) * ratio)));
        decision = computeWithStep(in, search, step, out);
    }
    if (decision.writeFirstIndex)
        search.searchFirstIndex = out.first;
    if (decision.advance == SearchDecision::Lot)
        ++search.lotSearchState;
    else if (decision.advance == SearchDecision::Date)
        ++search.dateSearchState;
}

int pictureValueY(double v, bool logAxis, float origin, float scale, int bottom)
{
    double f = v;
    if (logAxis) {
        if (!(v > 0.0))
            return bottom;
        f = std::log10(v);
    } else if (std::isnan(v)) {
        return bottom;
    }
    const double y = double(bottom) - (f - double(origin)) * double(scale);
    if (y < 2.0)
        return 2;
    if (y > double(bottom) || std::isnan(y))
        return bottom;
    return int(std::trunc(y));
}

std::optional<int> setPointMarkY(double v, bool logAxis, float origin, float scale, int graphTop, int graphBottom)
{
    double f = v;
    if (logAxis) {
        if (!(v > 0.0))
            return std::nullopt;
        f = std::log10(v);
    }
    const double y = double(graphBottom) - (f - double(origin)) * double(scale) + 0.5;
    if (!(y > double(graphTop) - 1.0 && y < double(graphBottom) + 1.0))
        return std::nullopt;
    const int yi = int(std::trunc(y));
    if (yi < graphTop || yi > graphBottom)
        return std::nullopt;
    return yi;
}

std::optional<BandFill> searchBandFill(std::span<const CZTXData> records, int bandFirst, int bandLast,
                                       int windowFirst, int windowLast, double pixelsPerSecond, int graphWidth)
{
    if (records.empty())
        return std::nullopt;
    const Times t{records};
    const double origin = t(windowFirst);
    const auto X = [&](int i) { return toPixel((t(i) - origin) * pixelsPerSecond + 2.0); };
    if (bandFirst < windowFirst) {
        if (bandLast > windowFirst && bandLast < windowLast)
            return BandFill{0, X(bandLast)};
        if (bandLast >= windowLast)
            return BandFill{0, graphWidth + 8};
        return std::nullopt;
    }
    if (bandFirst < windowLast) {
        const int width =
            bandLast <= windowLast ? toPixel((t(bandLast) - t(bandFirst)) * pixelsPerSecond + 2.0) : graphWidth + 8;
        return BandFill{X(bandFirst), width};
    }
    return std::nullopt;
}

std::optional<TrendClick> snapTrendClick(const TrendClickInput& in)
{
    const int n = int(in.records.size());
    if (n == 0)
        return std::nullopt;
    const Times t{in.records};
    const int step = std::max(in.step, 1);
    const double span = double(std::max(in.spanSeconds, 1));
    const int f = std::clamp(in.windowFirst, 0, n - 1);
    const int l = std::clamp(in.windowLast, f, n - 1);
    const float shown = float(t(l) - t(f));
    const bool cut = float(span) < shown;
    const int xc = in.clickX;
    const int left = in.graphLeft;
    const int w = in.partWidth;

    TrendXScale scale{t(f), 0.0, double(w), span};
    if (in.follow) {
        scale.width = double(w - 20);
        if (cut) {
            scale.anchor = t(l);
            scale.offset = span;
        }
    }
    const auto X = [&](int i) { return scale.clientX(t(i), left); };

    int choice = 0;
    if (in.follow) {
        int i = l + step;
        do
            i -= step;
        while (!(i <= f || X(i) <= xc));
        if (i > n - 1) {
            choice = n - 1;
        } else {
            int j = std::max(i - step, f);
            do
                ++j;
            while (!(j > n - 2 || X(j) >= xc));
            if (j > n - 1)
                choice = n - 1;
            else if (xc - X(j - 1) < X(j) - xc)
                choice = cut && X(j - 1) < left ? j : j - 1;
            else
                choice = j;
        }
    } else {
        int i = std::max(f - step, 0);
        do
            i += step;
        while (!(i > l - step || X(i) >= xc));
        if (cut) {
            int j = std::max(i - step, f);
            do
                ++j;
            while (!(j >= l || X(j) >= xc));
            const int k = std::min(j, l);
            if (xc - X(k - 1) < X(k) - xc)
                choice = k - 1;
            else if (X(k) > left + w)
                choice = k - 1;
            else
                choice = k;
        } else if (i > l) {
            choice = l;
        } else {
            int j = std::max(i - step, 0);
            do
                ++j;
            while (!(j >= l || X(j) >= xc));
            if (j > l)
                choice = l;
            else if (xc - X(j - 1) < X(j) - xc)
                choice = j - 1;
            else
                choice = j;
        }
    }
    choice = std::clamp(choice, 0, n - 1);
    return TrendClick{choice, X(choice)};
}

} // namespace ztx
