// What the lamps of the Error & Warning windows show, computed from a sensor
// document without any widget: each lamp is one of five one-colour images,
// chosen by whether its row is on, its level armed and its flag latched in
// the first block of the document's judgement state. The windows only put
// the images on their lamps.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

class CPendrixZTXDoc;

namespace ztx {

// The five lamp images by their bitmap numbers.
enum class LampImage : int
{
    ErrorDark = 195,
    ErrorLit = 196,
    WarningLit = 197,
    WarningDark = 198,
    Inactive = 205,
};

// The one colour of an image as 0xRRGGBB.
unsigned lampRgb(LampImage image);

// An error (or warning) lamp: inactive when not armed, else lit or dark.
LampImage lampImage(bool armed, bool latched, bool errorLevel);

using LampRow = std::array<LampImage, 4>; // EL, WL, WH, EH

// The trend lamp window: rows 1..20 Ch1..Ch20, 21 Ratio1, 22 Ratio2 (row 0
// unused), and whether the levels are named as stages.
struct TrendLamps
{
    std::array<LampRow, 23> rows{};
    bool staged = false;
};

// The lamps of the trend window from the document's recipe (table 1 and the
// channel switches) and its plain judgement state. None while there is no
// document or its recipe's pressure warning is off: the lamps stay as they are.
std::optional<TrendLamps> trendLampStates(const CPendrixZTXDoc* doc);

inline constexpr int kScanLampRows = 50;
// The first mass of the last page: the page ends at the last judged mass.
inline constexpr int kScanLastPageFirst = 251;
using ScanLamps = std::array<LampRow, kScanLampRows>;

// The lamps of the 50 masses first..first+49 from the scan table and the
// scan judgement state; never staged. None as for the trend lamps.
std::optional<ScanLamps> scanLampStates(const CPendrixZTXDoc* doc, int firstMass);

// The first mass of a scan page kept within masses 1..300.
int clampScanPage(int firstMass);

// The multi-alarm lamp window: per judgement kind 1..5 (Idle, Process, Max,
// Min, Ave) the lamps of rows 1..22, and per end-of-step kind (0 Max, 1 Min,
// 2 Ave) the reference text of each row, empty where none is shown.
struct MultiAlarmLamps
{
    std::array<std::array<LampRow, 23>, 6> rows{};
    std::array<std::array<QString, 23>, 3> reference{};
};

// From tables 2 to 6 of the recipe and the first block of each kind of the
// multi-alarm state; the end-of-step levels are armed only while the row's
// reference is a number above 0. Never staged. None as for the trend lamps.
std::optional<MultiAlarmLamps> multiAlarmLampStates(const CPendrixZTXDoc* doc);

// The painted column headings of the trend lamp window: a text at x of the
// client area (y 16) and, in normal naming, an arrow with its shaft at
// arrowX, pointing down for the low levels and up for the high ones.
struct LampHeading
{
    QString text;
    int x = 0;
    enum Arrow
    {
        None,
        Down,
        Up
    } arrow = None;
    int arrowX = 0;
};
std::vector<LampHeading> trendLampHeadings(bool staged);

// " Ch1  %3d" .. " Ch9  %3d", " Ch10 %3d" .. " Ch20 %3d".
QString channelLampLabel(int channel, int mass);
// " %3d" for a mass within first..last, else " ---".
QString scanLampLabel(int mass, int first, int last);

} // namespace ztx
