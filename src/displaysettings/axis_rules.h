// The rules of the display sheets' axis pages that need no window: which
// exponents an axis takes, and the checks a page runs when its values are
// taken (each gives the message the page shows, or nothing when it passes).
#pragma once

#include "datafiles/data_file_document.h"

#include <QString>

#include <optional>

namespace ztx {

// The box of the pages' own checks.
inline constexpr const char* kDisplaySettingCaption = "Display setting";

// Which table row an axis page takes its exponent range from.
enum class ExponentRule
{
    Analog,   // the analog ch1 and ch2 pages
    Pressure, // the total-pressure page
    Current,  // the calibration and analog windows' axis pages
    Main,     // the scan and trend windows' main axis
};

struct ExponentInputs
{
    int pressureUnit = 0; // 0 Pa, 1 Torr, 2 mbar
    int gaugeKind = 0;
    bool ppRatio = false; // the page's PP-Ratio channel is in use
    int mode = 0;         // the window's kind (2 Trend)
    int analogType = 0;   // the page's analog input type
    int unitKind = 0;     // 0 ion current, 1 partial pressure, 2 ppm
};

struct ExponentRange
{
    int low = 0, high = 0;
    bool operator==(const ExponentRange&) const = default;
};

ExponentRange exponentRange(ExponentRule rule, const ExponentInputs& in);

// Maximum over minimum, then each exponent within the range.
std::optional<QString> validateYAxis(const YAxisEntry& axis, ExponentRange range);
// The displayed m/z range: Max not below Min, both within the allowed.
std::optional<QString> validateMassRange(int first, int last, int lowest, int highest);

} // namespace ztx
