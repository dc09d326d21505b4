// One printed page of a sensor window: what the printouts read (a print
// input copied at the start of the job), the page geometry in printer units,
// the print state of one page, and the frame every printout shares (text
// unit, right-edge rule, pens, header block, time column, titles, dashed
// grid, frame). `printPage` lays the page out and hands it to the printout
// of the document's kind.
#pragma once

#include "datafiles/ztx_data.h"
#include "print/print_canvas.h"
#include "settings/profile_settings.h"
#include "settings/trend_span_labels.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <span>
#include <vector>

class CPendrixZTXDoc;

namespace ztx {

struct GasNameTable;

// The window as the screen last drew it: the trend window, the cursor and
// whether the record scroll bars follow the newest data.
struct PrintViewState
{
    int windowFirst = 0;
    int windowLast = 0;
    int cursorIndex = -1; // -1: the newest record
    bool followMain = true;  // 1072 at the follow value
    bool followLower = true; // 1074 at the follow value
};

struct PrintInput
{
    // The document printed; the analog printout may store a run's end time.
    CPendrixZTXDoc* doc = nullptr;
    // The printer's printable area in whole millimetres.
    int horzSizeMm = 210;
    int vertSizeMm = 297;
    // "Print" margins in thousandths of an inch.
    int marginLeft = 1000, marginTop = 1000, marginRight = 1000, marginBottom = 1000;
    int lineWidth = 2; // "Line Width", 0..10
    PrintViewState view;
    ColorTable colors;
    TrendGraphColorSlots colorSlots;
    const GasNameTable* gasNames = nullptr;
    const TrendSpanLabelTable* spanLabels = nullptr;
    bool hostInfoShown = false;
    bool lotGlassIdEnable = false;
    bool plcFlag = false;
    // The plant link reports a chamber pressure for the sensor.
    bool hostPressureReported = false;
    qint64 now = 0; // seconds since 1970 (run in progress, analog end time)
};

struct PrintRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PrintRect&, const PrintRect&) = default;
};

struct PrintPageGeometry
{
    PrintRect page;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float aspect = 1.0f;
    bool portrait = true;
    PrintFont normal, bold, small, legend, vertical;
};

// Steps 2 to 5 of the page: rectangle, scales, orientation and fonts.
PrintPageGeometry computePageGeometry(int horzSizeMm, int vertSizeMm, int ml, int mt, int mr, int mb);

struct PrintPens
{
    PrintPen frame, axis, bar, grid, mark;
};
// The pen unit u and the pens of the shared table; `analog` makes the bar
// pen 3 units wide instead of 5.
float penUnit(const PrintPageGeometry& g);
PrintPens makePrintPens(const PrintPageGeometry& g, COLORREF bar, COLORREF calibrate, bool analog);

// The print state of one page.
struct PrintContext
{
    PrintCanvas& dc;
    const PrintInput& in;
    CPendrixZTXDoc& doc;
    PrintPageGeometry g;
    PrintRect graph;
    PrintPens pens;
    std::vector<int> gridY; // PrintGridY
    int cx = 0, cy = 0;     // the text unit
    // The records that exist, never more than the store holds.
    std::span<const CZTXData> records;
    // The display quantity: 0 ion current, 1 pressure, 2 concentration.
    int unitKind = 0;

    PrintContext(PrintCanvas& canvas, const PrintInput& input, CPendrixZTXDoc& d, const PrintPageGeometry& geometry);
    float sx() const { return g.scaleX; }
    float sy() const { return g.scaleY; }
    float aspect() const { return g.aspect; }
};

// Lays the page out and prints the document's picture on it.
void printPage(PrintCanvas& dc, const PrintInput& in);

// ---- the shared frame
// Transparent background, the small font selected (the old one returned)
// and the text unit from "A".
PrintFont beginPrintout(PrintContext& c);
// int(PrintPage.right - n x (sx x 350) - sx x 50) in float.
int printRightEdge(const PrintContext& c, int secondaryAxes);
// The part of a path after its last "/" or "\".
QString printFileName(const QString& path);
// The three header lines at x0 in the small font.
void printHeader(PrintContext& c);
// The Y title of the display quantity and pressure unit.
QString printYTitle(int unitKind, int pressureUnit);
// The X title centred under the graph on the bottom margin line.
void printXTitle(PrintContext& c, const QString& title, int left, int right);
// The rotated Y title at (x, y) in the vertical font; its width returned by `widthOf`.
int printTextWidth(PrintContext& c, const PrintFont& font, const QString& text);
// Dashed lines of the grid pen (rule 8) and the frame (rule 9).
int dashPeriod(const PrintContext& c);
void printDashedH(PrintContext& c, int y, int left, int right);
void printDashedV(PrintContext& c, int x, int top, int bottom);
void printGridRows(PrintContext& c, int left, int right);
void printFrame(PrintContext& c, const PrintRect& r);

// The time column at PrintPage.left: each line int(h x 1.2) below the last,
// int(h x 1.5) where a block starts.
struct PrintTimeColumn
{
    PrintContext& c;
    int y;
    int lastHeight = 0;
    bool first = true;
    explicit PrintTimeColumn(PrintContext& ctx);
    void line(const QString& text, bool newBlock = false, int indent = 0);
};

// Texts of the document's stored bytes, cut at their terminator.
QString printStoredText(QByteArrayView bytes);

// Elapsed seconds as "%4d" hours and ":%M:%S" of the rest.
QString printElapsed(qint64 seconds);

// "%m/%d/%Y" and the like of a record time, local time.
QString printTime(qint64 secondsSinceEpoch, const char* format);

// The trend window of a printout's time graph: records first..last, `span`
// seconds over the graph from `left` at `pxSec` units per second, cut at
// the newest record when `follow`.
struct PrintWindow
{
    int first = 0, last = 0;
    double span = 30;
    float pxSec = 0.0f;
    int left = 0;
    bool follow = true;
};
struct PrintYMap;
// One curve over the window: the whole window when it fits a span, else the
// last span (following) or the first (scrolled back), with the value
// interpolated at the cut; two records of the same time take the earlier's.
void printWindowCurve(PrintContext& c, const PrintWindow& w, const PrintYMap& m,
                      const std::function<double(int)>& time, const std::function<float(int)>& value);

// The printouts.
void PrintScan(PrintContext& c);
void PrintScan2(PrintContext& c);
void PrintTrend(PrintContext& c);
void PrintTrend2(PrintContext& c);
void PrintAnalog(PrintContext& c);

// The label step of the m/z axis for k = int(700 / u x PrintScaleX).
int scanLabelStep(int k);
// The spectrum of a scan page between PrintGraph.left and .right: m/z
// labels and ticks (when `labels`), the vertical grid, the main axis and
// one bar per mass of `values` (none without values).
void printSpectrum(PrintContext& c, int first, int last, const std::array<float, 404>* values,
                   const PrintBrush& barBrush, bool labels);


} // namespace ztx
