// The arithmetic of what a sensor window shows, without a window: the record
// steps of the scroll bars, the displayed m/z and analog ranges of the shift,
// expand, shrink and fit commands, the span that fits a measurement, the
// stored-sweep number typed by the operator, the two display toggles and the
// enabling of the view's commands. The view's handlers only read the
// document, call these and redraw.
#pragma once

#include "settings/profile_settings.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <span>

namespace ztx {

// The scroll codes of the record bars (the bar's actions map onto them).
enum ScrollCode
{
    SB_LINELEFT = 0,
    SB_LINERIGHT = 1,
    SB_PAGELEFT = 2,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_ENDSCROLL = 8,
};

// Records per line move on a time axis: max(1, trunc((span - 1) * 0.1 / D *
// (n - 1))) with D the measured duration in whole seconds; D of 0 or less
// gives 1. A page move is five lines.
int timeLineStep(int spanSeconds, qint64 durationSeconds, int count);

// The record index after a line or page move from `index` by `step`
// records (a page is five steps on a time axis, ten on the scan axis),
// clamped to 0..n - 1. Codes other than the four moves leave it.
int movedIndex(int code, int index, int lineStep, int pageStep, int count);

// Records from a window's centre to its right end: trunc(span / (period /
// 1000 * 2)); nothing for a period of 0 (no window to centre).
std::optional<int> halfWindowRecords(int spanSeconds, qint64 periodMs);

// The point of a curve nearest to x (x of each point in order): on a tie
// the later one; with `skipFirst` the first point (an interpolated left
// edge) is no candidate. -1 without a candidate.
int nearestCurvePoint(std::span<const int> xs, int x, bool skipFirst);

// A displayed range of m/z (Scan) or of analog units (Analog).
struct XRange
{
    int first = 0;
    int last = 0;
    bool operator==(const XRange&) const = default;
};

// The limits a range moves within: the sensor's minimum and maximum m/z,
// or 1 and the analog maximum.
struct XLimits
{
    int minimum = 1;
    int maximum = 1;
};

// One step left or right; nothing when the step would pass a limit.
XRange shiftedLeft(XRange r, const XLimits& lim);
XRange shiftedRight(XRange r, const XLimits& lim);
// Half the width ((w + 1) / 2, 1 for a one-wide range) left or right,
// clamped at the limit keeping the width.
XRange shiftedLeftWide(XRange r, const XLimits& lim);
XRange shiftedRightWide(XRange r, const XLimits& lim);
// The Expand command of the Scan and the Analog windows around `centre`
// (the cursor m/z, or the analog cursor's unit).
XRange expandedScan(XRange r, int centre, int maximum);
XRange expandedAnalog(XRange r, int centre, int maximum);
// The Shrink command, likewise.
XRange shrunkScan(XRange r, int centre, int maximum);
XRange shrunkAnalog(XRange r, int centre, int maximum);
// Analog fitting: the recipe's analog masses through the DAC table (the
// DAC values of its first and last mass), in units of 20 points.
XRange fittedAnalog(int dacFirst, int dacLast, int maximum);

// The span index that shows a measurement of `newestElapsed` seconds: the
// first of spans 0..13 that holds it, 13 (7 days) when none does.
int fittingSpanIndex(const std::array<int, 18>& spanSeconds, double newestElapsed);

// The stored-sweep number typed into the selector: at most 32 characters,
// commas dropped, read as a decimal number (what is no number reads as 0);
// a sweep only when it lies in 1..count.
std::optional<int> storedSweepNumber(const QString& text, int count);

// 32850 on a Scan window: the trend-in-scan width w = 1..5 and its show
// flag; on a Trend or He leak window the bar ratio and the bar-graph flag.
struct TwoGraphState
{
    bool on = false;
    int ratio = 1;
    bool operator==(const TwoGraphState&) const = default;
};
TwoGraphState nextScanTwoGraph(TwoGraphState s);
TwoGraphState nextTrendTwoGraph(TwoGraphState s);

// Stored widths outside their tables: barRatioOf and trendInScanRatioOf of
// settings/profile_settings.h, the rule the readers of stored widths share.

// The enabling of the view's commands by display kind (1 Scan .. 6 He
// leak), the settings lock and, for print and preview, whether the window
// has something to print: records (Scan, Trend, He leak) or a run start
// time (Analog). Commands that are no view command give nothing.
struct ViewCommandContext
{
    int kind = 0;
    bool settingsLock = false;
    bool hasRecords = false;
    bool runStarted = false;
};
std::optional<bool> viewCommandEnabled(int id, const ViewCommandContext& c);

} // namespace ztx
