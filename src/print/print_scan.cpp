// The scan printout: the spectrum of the scan the window shows, one bar per
// mass number, with the gauges of the secondary signals.
#include "print/print_axes.h"
#include "print/print_page.h"

#include "measure/pendrix_doc.h"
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

void PrintScan2(PrintContext& c)
{
    // The two-graph page is not laid out yet: the spectrum page stands in.
    PrintScan(c);
}

void PrintAnalog(PrintContext& c)
{
    (void)c;
}

} // namespace ztx
