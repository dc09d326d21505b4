// The arithmetic of the trend picture, without a window: which records a
// time window shows and where (the drawing step, the all-fit, following and
// scrolled windows, the interpolated edge points), the value-to-y mapping of
// the curves and marks, the search bands behind the curves and the snap of a
// click to a drawn record. The picture, the labels, the search and the
// printouts all read the same window, so they agree on every pixel.
#pragma once

#include "datafiles/ztx_data.h"

#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

namespace ztx {

// Scroll thumb position that means: follow the newest record.
inline constexpr int kFollowNewestThumb = 0x7FFF;
// The point buffer of a curve; a window never holds more points.
inline constexpr int kTrendPointCapacity = 2500;

// Every step-th record is drawn, about 1,200 points per window whatever the
// span and the period; never below 1 (a period of 0 too).
int trendDrawStep(int spanSeconds, qint64 periodMs);

// The time of record i on the picture's axis: its elapsed time in the main file.
inline double trendTime(const CZTXData& r) { return r.elapsed[ZtxFileMain]; }

// Picture x of a time. The window is `width` pixels per `span` seconds from
// its origin; the origin is written as anchor - offset so the newest record
// of a window cut on the left lands exactly on its pixel (t - anchor is 0
// there, whatever the size of t).
struct TrendXScale
{
    double anchor = 0.0;
    double offset = 0.0;
    double width = 0.0;
    double span = 1.0;

    double pixelsPerSecond() const { return span > 0.0 ? width / span : 0.0; }
    // x inside the picture, whose graph starts at x = 2.
    int pictureX(double t) const;
    // The same x on the window, the graph starting at `left`.
    int clientX(double t, int left) const;
};

enum class TrendWindowCase
{
    NoRecords,
    AllFit,
    Following,
    Scrolled,
};

// One point of the curves: a record, or an edge point interpolated between
// records a and b at `edgeOffset` seconds after a (a's value when a and b
// have the same time).
struct TrendPoint
{
    int record = 0;
    int x = 0;
    bool interpolated = false;
    int partner = 0;
    double edgeOffset = 0.0;
    double recordGap = 0.0;

    float value(std::span<const CZTXData> records, int slot) const;
    // The same for a value read by `get` (a host or calculated value); a
    // missing record reads 0.
    template <typename Get>
    float valueBy(std::span<const CZTXData> records, Get get) const
    {
        const auto at = [&](int i) -> float {
            return i >= 0 && size_t(i) < records.size() ? float(get(records[size_t(i)])) : 0.0f;
        };
        const float a = at(record);
        if (!interpolated || recordGap == 0.0 || recordGap != recordGap)
            return a;
        return float(double(a) + edgeOffset * (double(at(partner)) - double(a)) / recordGap);
    }
};

// The lot and date search as far as the drawer steps it: states 1 and 3 ask
// the drawer whether a scrolled window reaches the band, 2 and 4 say it did.
struct TrendSearchState
{
    int lotSearchOn = 0;
    int lotSearchState = 0;
    int lotBandFirst = 0;
    int lotBandLast = 0;
    int dateSearchOn = 0;
    int dateSearchState = 0;
    int dateBandFirst = 0;
    int dateBandLast = 0;
    int searchFirstIndex = 0;
};

struct TrendWindowInput
{
    std::span<const CZTXData> records;
    int spanSeconds = 30;
    qint64 periodMs = 1000;
    int graphWidth = 0;
    bool follow = true;      // the scroll thumb stands at kFollowNewestThumb
    int scrollIndex = 0;     // the record the thumb stands for
    int cursor = -1;         // the document's cursor index; -1 the newest
    // The records' calendar times (from the first record) instead of their
    // elapsed times: the peak trend of a Scan window.
    bool calendarTime = false;
};

struct TrendWindow
{
    TrendWindowCase kind = TrendWindowCase::NoRecords;
    int step = 1;       // the drawing step actually used (raised for dense records)
    int first = 0;      // m_windowFirst
    int last = 0;       // m_windowLast
    int cursorIndex = 0; // m_cursorIndex
    bool scrolledPicture = false;
    // A stepping search does not accept this window yet: nothing is drawn.
    bool searchStop = false;
    TrendXScale scale;
    int gridWidth = 0; // the width the vertical grid divides
    std::optional<int> cursorX; // picture x of the cursor line
    // The points of every curve; the vector keeps its room between windows.
    std::vector<TrendPoint> points;

    // Picture x of inner grid line j (1 .. divisions - 1).
    int gridX(int j, int divisions) const;
};

// Chooses the window and its points. The search state is read and, in the
// scrolled case, stepped (1 -> 2, 3 -> 4) and its first index written.
void computeTrendWindow(const TrendWindowInput& in, TrendSearchState& search, TrendWindow& out);

// y of a value on an axis of origin o and scale s (per decade on a log axis):
// bottom - (F(v) - o) * s, clamped to [2, bottom] and truncated. On a log
// axis 0, negative and undefined values lie on the bottom line, and so does
// an undefined value on a linear one.
int pictureValueY(double v, bool logAxis, float origin, float scale, int bottom);

// y of a set-point mark on the window, or nothing when the mark is not
// drawn (0 or less on a log axis, outside top..bottom).
std::optional<int> setPointMarkY(double v, bool logAxis, float origin, float scale, int graphTop, int graphBottom);

// A search band behind the curves, in picture x: where the fill starts and
// how wide it is; nothing when the band lies outside the window.
struct BandFill
{
    int x = 0;
    int width = 0;
};
std::optional<BandFill> searchBandFill(std::span<const CZTXData> records, int bandFirst, int bandLast,
                                       int windowFirst, int windowLast, double pixelsPerSecond, int graphWidth);

// The record a click at window x `clickX` snaps to, by the walks of the
// following and the scrolled window. `partWidth` is the width of the trend
// part (the graph width, or the trend part of the 2-graph form).
struct TrendClickInput
{
    std::span<const CZTXData> records;
    int spanSeconds = 30;
    int step = 1;
    int partWidth = 0;
    int graphLeft = 0;
    int windowFirst = 0;
    int windowLast = 0;
    bool follow = true;
    int clickX = 0;
};
struct TrendClick
{
    int choice = 0;   // record index
    int snappedX = 0; // window x of that record
};
std::optional<TrendClick> snapTrendClick(const TrendClickInput& in);

} // namespace ztx
