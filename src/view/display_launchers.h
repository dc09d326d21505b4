// What passes between a sensor window and its display-setting sheets: one
// plain record per page, named after the page, filled from the document and
// the application before the sheet opens and stored back, in the order the
// sheets' OK has, when it closes with OK (the sheets' own Apply stores
// through the same functions). The sheets themselves sit behind the
// `DisplaySheetRunner` port, so the window layer can show the real ones and
// the tests a recording runner.
#pragma once

#include "datafiles/data_file_document.h"
#include "datafiles/ztx_data.h"
#include "platform/clock.h"
#include "settings/profile_settings.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class CPendrixZTXDoc;

namespace ztx {

struct AppState;

inline constexpr int kSheetOk = 1;     // IDOK
inline constexpr int kSheetCancel = 2; // IDCANCEL

// ---- the pages

// The Y axis part every axis page has. The page's LOG/LINEAR radio holds 0
// for LOG: the negated log flag.
struct AxisPageFields
{
    YAxisEntry axis;
    int logRadio = 0;
};

// "X && Y axis" of a scan window: the main axis and the displayed m/z range
// within the sensor's mass numbers.
struct PeakPageFields : AxisPageFields
{
    int firstMass = 1, lastMass = 1;
    int highestMass = 1, lowestMass = 1;
};

// The total-pressure and analog graph pages: the window kind, the graph's
// shown flag, whether the window has that graph, and its axis (row 0).
struct ExtraGraphPageFields : AxisPageFields
{
    int kind = 0;
    int show = 0;
    int present = 0;
};
struct TotalPageFields : ExtraGraphPageFields
{
};
struct AnalogGraphPageFields : ExtraGraphPageFields
{
    int analogType = 0; // the sensor's Ana1Type or Ana2Type
    QString title;      // the tab: "Analog ch1", or "PP-Ratio1" with PP-Ratio1 on
};
struct Analog1PageFields : AnalogGraphPageFields
{
};
struct Analog2PageFields : AnalogGraphPageFields
{
};

using CustomColors = std::array<COLORREF, kUserColors>;

struct Color1PageFields
{
    COLORREF bar = 0, cursor = 0, back = 0, grid = 0, total = 0, analog1 = 0, analog2 = 0, mark = 0;
    bool changed = false;
};
struct Color2PageFields
{
    COLORREF bar = 0, cursor = 0, measure = 0, calibrate = 0, back = 0, grid = 0;
    CustomColors custom{};
    bool changed = false;
};
struct Color3PageFields
{
    COLORREF calibP = 0, back = 0, grid = 0, mark = 0;
    CustomColors custom{};
    bool changed = false;
};

// The shown record by time: the date of one picker with the time of day of
// the other, or "Latest".
struct DateTimePickers
{
    int count = 0;
    CTime first, last;
    CTime date, time;
    bool latest = false;
    // The local date of `date` with the local time of day of `time`.
    CTime picked() const;
};
struct DateTimePageFields : DateTimePickers
{
};

// What the trend pages read of the extra graphs to name their choices: the
// graphs the window has, the gauge kind and the analog ch1 input type.
struct ExtraGraphSources
{
    std::array<int, 3> present{}; // total pressure, analog ch1, analog ch2
    int gaugeKind = 0;
    int analog1Type = 0;
};

struct ScanTrendPageFields : ExtraGraphSources
{
    int show = 0;
    int width = 0; // the trend part's width minus 1 (0..4)
    int subData = 0;
    int firstMeasured = 0, lastMeasured = 0;
};

struct Trend1PageFields : AxisPageFields
{
    int span = 0;
    int numeric = 0;
    DateTimePickers time;
    // Set by the page when the operator touched a picker or "Latest".
    bool timeChanged = false;
};

struct Trend2PageFields
{
    struct Channel
    {
        int shown = 0, setPointLines = 0, bold = 0;
        QString mass; // "%d"
        int on = 0;
        int hasThresholds = 0;
    };
    std::array<Channel, 20> channel{};
    std::array<COLORREF, 20> ch{};
    COLORREF total = 0, analog1 = 0, analog2 = 0, back = 0, grid = 0, mark = 0;
    CustomColors custom{};
    int printLineWidth = 0;
    bool changed = false;
};

struct TrendBarPageFields : ExtraGraphSources
{
    int width = 0; // the bar graph's width minus 2 (0..3)
    int show = 0;
    std::array<int, 20> ch{};
    int total = 0, analog1 = 0, analog2 = 0;
    std::array<QString, 20> mass;
    int pressureWarning = 0;
};

// "X && Y axis" of an analog window: the displayed range in mass numbers.
struct Peak2PageFields : AxisPageFields
{
    int firstMass = 1, lastMass = 1;
    int lowestMass = 1, highestMass = 1;
};

struct CalibPageFields : AxisPageFields
{
};

// ---- the sheets

// A page as the sheet shows it: the page class and its tab.
struct SheetPageEntry
{
    QString page;
    QString title;
};
struct SheetDescription
{
    QString caption;
    std::vector<SheetPageEntry> pages;
};

// What every sheet's axis pages read of the window to choose their
// exponent ranges: the row of the main unit kind in the Y-axis table, the
// document's pressure unit (0 Pa, 1 Torr, 2 mbar) and the gauge kind.
struct SheetUnits
{
    int valueSet = 0;
    int pressureUnit = 0;
    int gaugeKind = 0;
};

// What the scan and the trend sheets have alike: the units and the pages of
// the extra graphs the window has (or the PP-Ratio channels ask for).
struct ExtraGraphSheet : SheetUnits
{
    std::optional<TotalPageFields> total;
    std::optional<Analog1PageFields> analog1;
    std::optional<Analog2PageFields> analog2;
};

struct ScanDisplaySheet : ExtraGraphSheet
{
    PeakPageFields peak;
    Color1PageFields color;
    DateTimePageFields dateTime;
    ScanTrendPageFields scanTrend;
    SheetDescription description() const;
};

struct TrendDisplaySheet : ExtraGraphSheet
{
    // The recipe's PP-Ratio1 and PP-Ratio2 flags: they name the analog
    // rows of the colour and bar pages.
    int ratio1 = 0, ratio2 = 0;
    Trend1PageFields trend1;
    Trend2PageFields trend2;
    TrendBarPageFields bar;
    SheetDescription description() const;
};

struct AnalogDisplaySheet : SheetUnits
{
    Peak2PageFields peak;
    Color2PageFields color;
    SheetDescription description() const;
};

struct CalibDisplaySheet : SheetUnits
{
    CalibPageFields calib;
    Color3PageFields color;
    SheetDescription description() const;
};

// What a sheet's Apply button hands the window: the record as its pages hold
// it, to store at once with the sheet still open. The window stores nothing
// when it has gone meanwhile.
template <typename Sheet>
using DisplayApply = std::function<void(const Sheet&)>;

// The sheets behind the Display command: each runs its sheet modally on
// the records and answers kSheetOk or kSheetCancel; its Apply button calls
// `apply`.
class DisplaySheetRunner
{
public:
    virtual ~DisplaySheetRunner() = default;
    virtual int RunScan(ScanDisplaySheet& sheet, const DisplayApply<ScanDisplaySheet>& apply) = 0;
    virtual int RunTrend(TrendDisplaySheet& sheet, const DisplayApply<TrendDisplaySheet>& apply) = 0;
    virtual int RunAnalog(AnalogDisplaySheet& sheet, const DisplayApply<AnalogDisplaySheet>& apply) = 0;
    virtual int RunCalib(CalibDisplaySheet& sheet, const DisplayApply<CalibDisplaySheet>& apply) = 0;
};

// Where Apply and OK store differently, the store is told which it is.
enum class DisplayStoreForm
{
    Ok,
    Apply,
};

// What a store leaves to the window: rebuild the graph pens, and put the
// record scroll bar at a new place.
struct DisplayStoreResult
{
    bool rebuildPens = false;
    std::optional<int> scrollPosition;
};

ScanDisplaySheet fillScanDisplay(const CPendrixZTXDoc& doc, const AppState& app, CTime now);
DisplayStoreResult storeScanDisplay(const ScanDisplaySheet& sheet, CPendrixZTXDoc& doc, AppState& app,
                                    DisplayStoreForm form = DisplayStoreForm::Ok);
TrendDisplaySheet fillTrendDisplay(const CPendrixZTXDoc& doc, const AppState& app, CTime now);
DisplayStoreResult storeTrendDisplay(const TrendDisplaySheet& sheet, CPendrixZTXDoc& doc, AppState& app,
                                     DisplayStoreForm form = DisplayStoreForm::Ok);
AnalogDisplaySheet fillAnalogDisplay(const CPendrixZTXDoc& doc, const AppState& app);
DisplayStoreResult storeAnalogDisplay(const AnalogDisplaySheet& sheet, CPendrixZTXDoc& doc, AppState& app,
                                      DisplayStoreForm form = DisplayStoreForm::Ok);
CalibDisplaySheet fillCalibDisplay(const CPendrixZTXDoc& doc, const AppState& app);
DisplayStoreResult storeCalibDisplay(const CalibDisplaySheet& sheet, CPendrixZTXDoc& doc, AppState& app,
                                     DisplayStoreForm form = DisplayStoreForm::Ok);

// The last record whose time is not later than t; record 0 when t is before
// the first (and for no record).
int FindRecordAtTime(std::span<const CZTXData> records, qint64 t);
// The record scroll bar's place for record `index` of n.
int recordScrollPosition(int index, int n);

// The analog display range in analog units (a, b; unit k covers sweep points
// 20(k - 1) .. 20k - 1) shown as mass numbers through the DAC table D, and
// back; the units are held within 1 .. the analog maximum.
struct MassPair
{
    int first = 1, last = 1;
};
MassPair analogUnitsToMasses(int a, int b, std::span<const int> dac, int lastMass);
MassPair analogMassesToUnits(int firstMass, int lastMass, std::span<const int> dac, int analogMaximum);

} // namespace ztx
