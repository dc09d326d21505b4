// The mouse evaluations of a trend window, without a window: the clamp of a
// point to the trend graph, the snap of an integral range's end to a
// record, the texts of the integral question, and the regions a double
// click opens something in.
#pragma once

#include "datafiles/ztx_data.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <span>

namespace ztx {

// The trend graph a drag stays in: x from `graphLeft` to `graphRight`, or
// to the bar part's left edge - 4 beside the bar graph; y from top to bottom.
struct TrendDragArea
{
    int graphLeft = 0;
    int graphRight = 0;
    int graphTop = 0;
    int graphBottom = 0;
    bool twoGraph = false;
    int barPartLeft = 0; // left edge of the bar part, picture coordinates

    int right() const { return twoGraph ? graphLeft + barPartLeft - 4 : graphRight; }
    QPoint clamp(QPoint p) const;
    // Edges included, nothing clamped.
    bool contains(QPoint p) const;
};

// The rubber band between two corners, left <= right and top <= bottom, as
// a rectangle [left, right) x [top, bottom): its outline is drawn in the
// band's pen, what lies inside the outline in its brush.
QRect rubberBandRect(QPoint a, QPoint b);

// The record a released x snaps to: the window's records are walked from
// its first in drawing steps, then one by one, to the first record at or
// right of x; that one or its predecessor, whichever is nearer (the later on
// a tie), never beyond the last record.
struct IntegralSnapInput
{
    std::span<const CZTXData> records;
    int spanSeconds = 30;
    qint64 periodMs = 1000;
    int width = 0; // the trend part's width
    int graphLeft = 0;
    int windowFirst = 0;
    int windowLast = 0;
    bool follow = true; // the scroll thumb stands at the follow position
    int x = 0;
};
struct IntegralSnap
{
    int record = 0;
    int x = 0; // window x of that record
};
std::optional<IntegralSnap> snapIntegralEnd(const IntegralSnapInput& in);

// "%4d" hours and ":%M:%S" of the record's elapsed time since record 0.
QString integralElapsedText(std::span<const CZTXData> records, int index);
// The question before an integral over first..last.
QString integralQuestion(std::span<const CZTXData> records, int first, int last);

// What a double click opens by where it falls (outside the spectrum part
// and the background position).
enum class DoubleClickTarget
{
    None,
    Comment,
    Recipe,
    DisplaySetting,
};
struct DoubleClickPlace
{
    bool trendLike = false; // Trend and He leak; Scan and Analog otherwise
    int graphLeft = 0;
    int graphRight = 0;
    int graphTop = 0;
    int graphBottom = 0;
    int graphWidth = 0;
    int commentWidth = 0;  // the comment's text width + 10
    int textHeight = 0;    // of the small font
};
// Whether the comment static is shown for a double click.
bool commentStaticShown(const DoubleClickPlace& p);
DoubleClickTarget doubleClickTarget(const DoubleClickPlace& p, QPoint at);

} // namespace ztx
