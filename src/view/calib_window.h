// The arithmetic of the calibration picture, without a window: the records
// the window shows and where (the all-fit, scrolled and following cases with
// the decimation step), the value-to-y mappings of the picture and of the
// window, and the reference line of the calibration target.
#pragma once

#include "datafiles/ztx_data.h"

#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

namespace ztx {

// The point buffer of the curve; a window never holds more points.
inline constexpr int kCalibPointCapacity = 2500;

// Every I-th record is drawn: I = max(1, trunc(S / 1200)).
int calibDecimationStep(int spanSeconds);

enum class CalibWindowCase
{
    NoRecords,
    AllFit,    // all data within one span
    Scrolled,  // longer than the span, scrolled back
    Following, // longer than the span, following the newest record
};

struct CalibWindowInput
{
    std::span<const CZTXData> records;
    int spanSeconds = 30;
    int divisions = 3;
    int graphWidth = 0;
    bool follow = true;  // the scroll bar stands at 0x7FFF
    int scrollIndex = 0; // the trend scroll index of a scrolled window
};

struct CalibCurvePoint
{
    int record = 0;
    int x = 0; // picture x; the graph starts at x = 2
};

struct CalibWindow
{
    CalibWindowCase kind = CalibWindowCase::NoRecords;
    int step = 1; // I, raised when the window would overflow the point buffer
    int first = 0; // m_windowFirst
    int last = 0;  // m_windowLast
    double pixelsPerSecond = 0.0;  // p
    double divisionSpacing = 0.0;  // q
    double newest = 0.0;           // L
    // The polyline; the last point is the last drawn one.
    std::vector<CalibCurvePoint> points;

    // Picture x of division line j (1 .. D - 1).
    int divisionX(int j) const;
};

// The elapsed time of a record on the calibration axis.
inline double calibTime(const CZTXData& r) { return r.elapsed[ZtxFileMain]; }
// The calibration current of a record: its first value (0 without values).
inline float calibValue(const CZTXData& r) { return r.values.empty() ? 0.0f : r.values.front(); }

void computeCalibWindow(const CalibWindowInput& in, CalibWindow& out);

// The index of the decimated point at or before the newest record,
// I x trunc((n - 1) / I); a new decimated point is due when it is n - 1.
inline int calibDecimatedIndex(int count, int step) { return step * ((count - 1) / step); }

// y on the window: the base is the graph's bottom, y clamped to
// [top, bottom]; 0, negative and undefined values on a log axis lie on the
// base (the picture's mapping is the trend's pictureValueY with base
// m_graphPaintBottom).
int calibWindowY(double v, bool logAxis, float origin, float scale, int graphTop, int graphBottom);

// The reference current R of the lines drawn from phase 30 on: method 0 the
// calibration current (not on a log axis when it is 0), method 1 the gain
// times the Faraday-cup reference current; other methods draw none.
std::optional<float> calibReference(int method, float calibrationCurrent, int gain, float fcReference,
                                    bool logAxis);
// The dotted lines at R x 1.15 and R x 0.85, in single precision.
inline float calibReferenceHigh(float r) { return r * 1.15f; }
inline float calibReferenceLow(float r) { return r * 0.85f; }

} // namespace ztx
