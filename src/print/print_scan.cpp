// The scan printout: the spectrum of the scan the window shows, one bar per
// mass number, with the gauges of the secondary signals.
#include "print/print_axes.h"
#include "print/print_page.h"

#include "measure/pendrix_doc.h"
#include "settings/gas_tables.h"
#include "view/graph_geometry.h"
#include "view/navigation.h"
#include "view/peak_trend_lines.h"
#include "view/x_axes.h"

#include <algorithm>
#include <cmath>

namespace ztx {

int scanLabelStep(int k)
{
    return labelStepOfQuotient(k);
}

namespace {

// The scan the window shows: the shown one for an opened file or a window
// scrolled back, else the newest; its record index inside the store.
struct PrintedScan
{
    const std::array<float, kScanBufferSize>* values = nullptr;
    int record = -1;
};

PrintedScan printedScan(const PrintContext& c)
{
    PrintedScan p;
    const int n = int(c.records.size());
    const bool shown = c.doc.fromFile || !c.in.view.followMain;
    p.values = shown ? &c.doc.ShownScan : &c.doc.LatestScan;
    if (n > 0)
        p.record = shown ? std::clamp(int(c.doc.ShownRecordIndex), 0, n - 1) : n - 1;
    return p;
}

std::array<bool, 3> scanAxesShown(const CPendrixZTXDoc& doc)
{
    const std::array<bool, 3> present{doc.scanSwitches.tp != 0, doc.scanSwitches.analog1 != 0,
                                      doc.scanSwitches.analog2 != 0};
    std::array<bool, 3> out{};
    for (size_t i = 0; i < 3; ++i)
        out[i] = present[i] && doc.ScanSubAxisShown[i] != 0;
    return out;
}

} // namespace

// The spectrum part of a scan page: labels, ticks, grid, axis and bars
// between PrintGraph.left and .right for masses first..last.
void printSpectrum(PrintContext& c, int first, int last, const std::array<float, kScanBufferSize>* values,
                   const PrintBrush& barBrush, bool labels)
{
    const int L = c.graph.left, R = c.graph.right, T = c.graph.top, B = c.graph.bottom;
    const int N = last - first + 1;
    const float u = float(R - L) / float(std::max(N, 1));
    if (labels && u > 0.0f) {
        const int k = int(700.0 / double(u) * double(c.sx()));
        const int s = scanLabelStep(k);
        c.dc.SelectFont(c.g.normal);
        c.dc.SelectPen(c.pens.frame);
        const int yL = int(float(B) - c.sy() * 80 * c.aspect());
        const int yT = int(float(B) - c.sy() * 30 * c.aspect());
        std::vector<int> ticks;
        for (int m = 0; m <= last; m += s) {
            if (m < first)
                continue;
            const QString text = QString::number(m);
            const int w = c.dc.GetTextExtent(text).cx;
            const int x = int(double(float(m - first) * u) + L + double(u) * 0.5);
            if (x < L || x > R)
                continue;
            ticks.push_back(x);
            c.dc.TextOut(int(x - w * 0.5), yL, text);
            c.dc.MoveTo(x, B);
            c.dc.LineTo(x, yT);
        }
        c.dc.SelectPen(c.pens.grid);
        if (s > 2)
            for (const int x : ticks)
                printDashedV(c, x, T, B);
    }
    PrintYAxis(c);
    if (!values || !(u > 0.0f))
        return;
    const PrintYMap m = printMapOf(c, 4 * c.unitKind, 0);
    if (!m.valid)
        return;
    const bool wide = u > 5;
    if (wide) {
        c.dc.SelectPen(c.pens.bar);
        c.dc.SelectBrush(barBrush);
    }
    for (int mass = first; mass <= last; ++mass) {
        if (mass < 0 || mass >= DataFileDocument::Masses)
            continue;
        const float v = (*values)[size_t(mass)];
        const int x = int(float(mass - first) * u + float(L));
        const int right = int(float(x) + u + 1);
        if (wide) {
            if (m.log && !(v > 0.0f))
                continue; // no height: an empty bar
            c.dc.Rectangle(x, m.clamped(v), right, B);
        } else {
            const int h = m.height(v);
            if (h > 0)
                c.dc.FillRect(x, B + h, right, B, barBrush);
        }
    }
}

void PrintScan(PrintContext& c)
{
    const PrintedScan scan = printedScan(c);
    const PrintBrush barBrush{c.in.colors.Bar};
    const PrintFont oldFont = beginPrintout(c);
    const std::array<bool, 3> axes = scanAxesShown(c.doc);
    const int n = int(axes[0]) + int(axes[1]) + int(axes[2]);
    c.graph = {c.g.page.left + 13 * c.cx, c.g.page.top - 8 * c.cy, printRightEdge(c, n), c.g.page.bottom + 3 * c.cy};
    c.pens = makePrintPens(c.g, c.in.colors.Bar, c.in.colors.Calibrate, false);
    c.dc.SelectFont(c.g.normal);
    const PrintBrush oldBrush = c.dc.SelectBrush(kWhiteBrush);
    const PrintPen oldPen = c.dc.SelectPen(c.pens.frame);

    printXTitle(c, QStringLiteral("m/z"), c.graph.left, c.graph.right);
    const QString yTitle = printYTitle(c.unitKind, c.doc.pressureUnit);
    const int yw = printTextWidth(c, c.g.vertical, yTitle);
    c.dc.SelectFont(c.g.vertical);
    c.dc.TextOut(c.g.page.left, (c.g.page.top + c.g.page.bottom) / 2 - yw / 2, yTitle);
    printHeader(c);

    const MassRange range = saneMassRange(c.doc.dispFirstMassScan, c.doc.dispLastMassScan, c.doc.Recipe.scanFirstMass,
                                          c.doc.Recipe.scanLastMass);
    printSpectrum(c, range.first, range.last, scan.record >= 0 ? scan.values : nullptr, barBrush, true);

    // The time column.
    c.dc.SelectFont(c.g.small);
    PrintTimeColumn col(c);
    col.line(QStringLiteral("Start Time"));
    if (scan.record >= 0) {
        const qint64 t0 = c.records[0].time;
        const qint64 tk = c.records[size_t(scan.record)].time;
        col.line(printTime(t0, "%m/%d/%Y"));
        col.line(printTime(t0, "  %H:%M:%S"));
        col.line(QStringLiteral("Elapse time    Measurement time"), true);
        col.line(printElapsed(tk - t0) + QStringLiteral("         ") + printTime(tk, "%m/%d - %H:%M:%S"));
    } else {
        col.line(QStringLiteral("Elapse time    Measurement time"), true);
    }

    if (scan.record >= 0) {
        int offset = int(c.sx() * 100);
        for (int index = 1; index <= 3; ++index) {
            if (!axes[size_t(index - 1)])
                continue;
            PrintScanSubAxis(c, index, offset, (*scan.values)[size_t(400 + index)]);
            if (index <= 2)
                offset += int(c.sx() * 350);
        }
    }
    c.dc.SelectPen(c.pens.grid);
    printGridRows(c, c.graph.left, c.graph.right);
    c.dc.SelectPen(c.pens.frame);
    printFrame(c, c.graph);
    c.dc.SelectFont(oldFont);
    c.dc.SelectPen(oldPen);
    c.dc.SelectBrush(oldBrush);
}

namespace {

// The peak trend's time labels: the formats that fit the graph's width.
void peakTrendTimeLabels(PrintContext& c, int T, int R, int bottom, qint64 left, qint64 right)
{
    const auto w = [&](const char* text) { return c.dc.GetTextExtent(QString::fromLatin1(text)).cx; };
    const int Wg = R - T;
    const char* leftFormat = nullptr;
    const char* rightFormat = nullptr;
    if (Wg > 2 * w("12/10-12:34:56 ")) {
        leftFormat = rightFormat = "%m/%d-%H:%M:%S";
    } else if (Wg > w("12:34:56 ") + w(" 12/10-12:34:56")) {
        leftFormat = "%H:%M:%S";
        rightFormat = "%m/%d-%H:%M:%S";
    } else if (Wg > w("12:34:56 ") + w(" 12:34:56")) {
        leftFormat = rightFormat = "%H:%M:%S";
    } else if (Wg > w(" 12:34:56")) {
        rightFormat = "%H:%M:%S";
    }
    if (leftFormat) {
        const QString text = printTime(left, leftFormat);
        c.dc.TextOut(T, bottom - int(c.dc.GetTextExtent(text).cy * 1.2), text);
    }
    if (rightFormat) {
        const QString text = printTime(right, rightFormat);
        const PrintTextSize s = c.dc.GetTextExtent(text);
        c.dc.TextOut(R - s.cx, bottom - int(s.cy * 1.2), text);
    }
}

} // namespace

void PrintScan2(PrintContext& c)
{
    const CPendrixZTXDoc& doc = c.doc;
    const PrintedScan scan = printedScan(c);
    const PrintBrush barBrush{c.in.colors.Bar};
    const PrintFont oldFont = beginPrintout(c);
    const int r = trendInScanRatioOf(doc.TrendInScan.ratio);
    const int g = doc.ScanSecondarySignal();
    const bool secondary = g != 0 && doc.TrendInScan.on[301];
    const float S = secondary ? c.sx() * 350 : 0.0f;
    const float E = c.sx() * 50;
    const int top = c.g.page.top - 5 * c.cy;
    const int bottom = c.g.page.bottom + 3 * c.cy;
    const int left = c.g.page.left + 20 * c.cx;
    const float right = float(c.g.page.right);
    const int Z = int(right - (right - float(left) - S - E) / float(r) - S - E - float(c.cx / 2));
    const int T = Z + c.cx;
    const int R = int(right - S - E);
    c.graph = {left, top, Z, bottom};
    c.pens = makePrintPens(c.g, c.in.colors.Bar, c.in.colors.Calibrate, false);
    const float u = penUnit(c.g);
    const PrintPen cursorPen{int(2 * u), c.in.colors.Mark};
    c.dc.SelectFont(c.g.normal);
    const PrintBrush oldBrush = c.dc.SelectBrush(kWhiteBrush);
    const PrintPen oldPen = c.dc.SelectPen(c.pens.frame);

    if (r > 1)
        printXTitle(c, QStringLiteral("m/z"), left, Z);
    const QString yTitle = printYTitle(c.unitKind, doc.pressureUnit);
    const int yw = printTextWidth(c, c.g.vertical, yTitle);
    c.dc.SelectFont(c.g.vertical);
    c.dc.TextOut(c.g.page.left + 7 * c.cx, (c.g.page.top + c.g.page.bottom) / 2 - yw / 2, yTitle);
    printHeader(c);

    const MassRange range = saneMassRange(doc.dispFirstMassScan, doc.dispLastMassScan, doc.Recipe.scanFirstMass,
                                          doc.Recipe.scanLastMass);
    if (r > 1)
        printSpectrum(c, range.first, range.last, scan.record >= 0 ? scan.values : nullptr, barBrush, true);
    else
        PrintYAxis(c);

    // The time column, then "Trend" and the legend.
    c.dc.SelectFont(c.g.small);
    PrintTimeColumn col(c);
    col.line(QStringLiteral("Start Time"));
    const int n = int(c.records.size());
    if (scan.record >= 0) {
        const qint64 t0 = c.records[0].time, tk = c.records[size_t(scan.record)].time;
        col.line(printTime(t0, "%m/%d/%Y"));
        col.line(printTime(t0, "  %H:%M:%S"));
        col.line(QStringLiteral("Elapse time"), true);
        col.line(printElapsed(tk - t0) + QStringLiteral("  "));
        col.line(QStringLiteral("Measurement"), true);
        col.line(printTime(tk, "%m/%d/%Y"));
        col.line(printTime(tk, "  %H:%M:%S"));
    } else {
        col.line(QStringLiteral("Elapse time"), true);
        col.line(QStringLiteral("Measurement"), true);
    }
    int y = col.y - 2 * col.lastHeight;
    c.dc.TextOut(c.g.page.left, y, QStringLiteral("Trend"));
    int h = c.dc.GetTextExtent(QStringLiteral("Trend")).cy;
    y -= int(h * 1.2);
    const int wX = c.dc.GetTextExtent(QStringLiteral("XXXXXX")).cx;
    const auto slotPen = [&](int slot) {
        const size_t s = size_t(std::clamp(slot, 1, kTrendColorSlots));
        return PrintPen{c.in.colorSlots.bold[s] ? 3 : 0, c.in.colorSlots.color[s]};
    };
    const auto entry = [&](const QString& text, int slot) {
        c.dc.TextOut(c.g.page.left, y, text);
        h = c.dc.GetTextExtent(text).cy;
        c.dc.SelectPen(slotPen(slot));
        c.dc.MoveTo(c.g.page.left, y - h);
        c.dc.LineTo(c.g.page.left + wX, y - h);
    };
    const std::vector<PeakLine> lines = peakTrendLines(doc);
    bool hostLine = false;
    for (const PeakLine& line : lines) {
        if (line.graph == 0 && line.valueIndex >= 0) {
            const QString name = c.in.gasNames ? QString::fromLatin1(c.in.gasNames->name(line.slot))
                                               : QString::number(line.slot);
            entry(QStringLiteral("%1 ").arg(name, -6), line.slot);
            y -= int(h * 1.3);
        } else if (line.slot == 301) {
            entry(g == 1 ? QStringLiteral("T.P.") : g == 2 ? QStringLiteral("Ana1") : QStringLiteral("Ana2"), 301);
        } else if (line.chamberPressure) {
            hostLine = true;
        }
    }
    if (hostLine && c.in.hostPressureReported) {
        y -= int(h * 1.3);
        entry(QStringLiteral("TP(Host)"), 304);
    }

    if (r > 1) {
        c.dc.SelectPen(c.pens.grid);
        printGridRows(c, left, Z);
        c.dc.SelectPen(c.pens.frame);
        printFrame(c, c.graph);
    }

    // The peak trend on (T, top, R, bottom).
    const int spanIndex = validSpanIndex(doc.hScale);
    const int s = kTrendSpanSeconds[size_t(spanIndex)];
    const int divisions = kTrendSpanDivisions[size_t(spanIndex)];
    const bool follow = c.in.view.followLower;
    const bool fits = n == 0 || c.records[size_t(n - 1)].time - c.records[0].time <= s;
    const float Wt = fits || follow ? float(R - T) - c.sx() * 200 : float(R - T);
    const float pxDiv = Wt / float(std::max(divisions, 1));
    const float pxSec = Wt / float(s);
    {
        c.dc.SelectFont(c.g.small);
        const PrintTextSize ts = c.dc.GetTextExtent(QStringLiteral("Time"));
        c.dc.TextOut((T + R) / 2 - ts.cx / 2, c.g.page.bottom + ts.cy, QStringLiteral("Time"));
    }
    c.dc.SelectPen(c.pens.grid);
    for (int j = 1; j < divisions; ++j) {
        const int x = int(j * pxDiv + T);
        printDashedV(c, x, top, bottom);
        if (!c.in.spanLabels)
            continue;
        const QByteArray& label = (*c.in.spanLabels)[size_t(spanIndex)][size_t(j - 1)];
        if (label.isEmpty())
            continue;
        const QString text = QString::fromLatin1(label);
        const PrintTextSize ls = c.dc.GetTextExtent(text);
        c.dc.TextOut(x - ls.cx / 2, bottom - ls.cy / 5, text);
    }
    if (n > 0) {
        const int last = std::clamp(c.in.view.windowLast, 0, n - 1);
        const int first = std::clamp(c.in.view.windowFirst, 0, last);
        const qint64 t0 = c.records[0].time;
        const auto time = [&](int i) { return double(c.records[size_t(i)].time - t0); };
        const PrintWindow pw{first, last, double(s), pxSec, T, follow};
        c.graph = {T, top, R, bottom};
        bool tpAxis = false;
        for (const PeakLine& line : lines) {
            const PrintYMap m = line.graph == 0 ? printMapOf(c, 4 * c.unitKind, 0) : printMapOf(c, line.graph, line.graph);
            c.dc.SelectPen(slotPen(line.slot));
            if (line.valueIndex >= 0)
                printWindowCurve(c, pw, m, time, [&](int i) {
                    const CZTXData& rec = c.records[size_t(i)];
                    return line.valueIndex < int(rec.values.size()) ? rec.values[size_t(line.valueIndex)] : 0.0f;
                });
            else if (line.chamberPressure)
                printWindowCurve(c, pw, m, time, [&](int i) { return c.records[size_t(i)].hostTotalPressure; });
            else
                printWindowCurve(c, pw, m, time, [&](int i) {
                    const CZTXData& rec = c.records[size_t(i)];
                    return line.calcChannel >= 0 && line.calcChannel < int(rec.calcValues.size())
                               ? rec.calcValues[size_t(line.calcChannel)]
                               : 0.0f;
                });
            if (line.slot == 301 || line.chamberPressure)
                tpAxis = tpAxis || line.chamberPressure;
        }
        // The secondary axes stand right of the peak trend; they measure
        // their offset from the spectrum's right edge.
        c.graph = {left, top, Z, bottom};
        const int offset = (R - T) + int(c.sx() * 150);
        if (secondary && std::any_of(lines.begin(), lines.end(), [](const PeakLine& l) { return l.slot == 301; }))
            PrintTrendSubAxis(c, g, offset);
        if (tpAxis)
            PrintTrendSubAxis(c, 1, offset);
        c.graph = {T, top, R, bottom};
        c.dc.SelectPen(c.pens.grid);
        printGridRows(c, T, R);
        // The marker of the printed scan.
        const bool longWindow = c.records[size_t(last)].time - c.records[size_t(first)].time > s;
        const double o = longWindow && follow ? time(last) - s : time(first);
        if (scan.record >= 0) {
            const int x = int((time(scan.record) - o) * double(pxSec) + T);
            if (x >= T && x <= R) {
                c.dc.SelectPen(cursorPen);
                printDashedV(c, x, top, bottom);
            }
        }
        c.dc.SelectFont(c.g.small);
        qint64 lt = c.records[size_t(first)].time, rt = c.records[size_t(last)].time;
        if (longWindow && follow)
            lt = rt - s;
        else if (longWindow)
            rt = lt + s;
        peakTrendTimeLabels(c, T, R, bottom, lt, rt);
    } else {
        c.dc.SelectPen(c.pens.grid);
        printGridRows(c, T, R);
    }
    c.dc.SelectPen(c.pens.frame);
    printFrame(c, {T, top, R, bottom});
    c.graph = {T, top, R, bottom};
    c.dc.SelectFont(oldFont);
    c.dc.SelectPen(oldPen);
    c.dc.SelectBrush(oldBrush);
}


} // namespace ztx
