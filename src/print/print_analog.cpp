// The analog printout: the raw sweep of the displayed masses as bars, the
// masses at their calibrated DAC positions, the calibration points marked
// and numbered, the main axis and the run's times.
#include "print/print_axes.h"
#include "print/print_page.h"

#include "measure/pendrix_doc.h"
#include "view/analog_sweep.h"
#include "view/x_axes.h"

#include <algorithm>
#include <cmath>

namespace ztx {

namespace {

constexpr int kPointsPerMass = 20;

int dacOf(const CPendrixZTXDoc& doc, int mass)
{
    // The entry after the last mass counts as 0.
    return mass >= 0 && mass < int(doc.calibration.size()) ? doc.calibration[size_t(mass)].dac : 0;
}

} // namespace

void PrintAnalog(PrintContext& c)
{
    CPendrixZTXDoc& doc = c.doc;
    const PrintBrush barBrush{c.in.colors.Bar};
    const PrintBrush calibrateBrush{c.in.colors.Calibrate};
    const PrintFont oldFont = beginPrintout(c);
    c.graph = {c.g.page.left + 13 * c.cx, c.g.page.top - 8 * c.cy, int(float(c.g.page.right) - 50 * c.sx()),
               c.g.page.bottom + 3 * c.cy};
    const int L = c.graph.left, R = c.graph.right, T = c.graph.top, B = c.graph.bottom;
    c.pens = makePrintPens(c.g, c.in.colors.Bar, c.in.colors.Calibrate, true);
    c.dc.SelectFont(c.g.normal);
    const PrintBrush oldBrush = c.dc.SelectBrush(kWhiteBrush);
    const PrintPen oldPen = c.dc.SelectPen(c.pens.frame);
    c.dc.Rectangle(L, T, R, B);

    const QString yTitle = QStringLiteral("Ion Current(A)");
    const int yw = printTextWidth(c, c.g.vertical, yTitle);
    c.dc.SelectFont(c.g.vertical);
    c.dc.TextOut(c.g.page.left, (c.g.page.bottom + c.g.page.top) / 2 - yw / 2, yTitle);
    printHeader(c);

    // The page shows the range the window does.
    const MassRange range =
        shownAnalogRange(doc.dispFirstMassAnalog, doc.dispLastMassAnalog, doc.Recipe.analogFirstMass,
                         doc.Recipe.analogLastMass, analogMaximumUnits(doc.analogMassCount, doc.SensorTypeCopy.sweepBlocks));
    const int n = range.last - range.first + 1;
    const int o = (range.first - 1) * kPointsPerMass;
    const int m = std::min(range.last * kPointsPerMass - 1, STRUCT_Data_Analog::Points - 1);
    const int W = R - L;
    const float hp = float(W) / float(n * kPointsPerMass);
    const float ha = float(W) / float(n);
    const int yl = int(float(B) - 80 * c.sy() * c.aspect());
    const int yt = int(float(B) - 30 * c.sy() * c.aspect());
    const int g = labelStepOfQuotient(int(150.0 / double(ha)));

    c.dc.SelectFont(c.g.small);
    for (int k = 0; k < 401; k += g) {
        const int p = dacOf(doc, k);
        if (k == 0 || p < o || p > m)
            continue;
        const QString text = QString::number(k);
        const int tw = c.dc.GetTextExtent(text).cx;
        const int x = int((p - o + 0.5) * double(hp) + L - 0.5 * tw);
        if (x >= L && x <= R)
            c.dc.TextOut(x, yl, text);
    }
    std::vector<int> ticks;
    c.dc.SelectPen(c.pens.frame);
    const auto tick = [&](int x) {
        if (x < L || x > R)
            return;
        c.dc.MoveTo(x, B);
        c.dc.LineTo(x, yt);
        ticks.push_back(x);
    };
    if (g == 1) {
        for (int j = 1; j <= 400; ++j) {
            const int a = dacOf(doc, j), b = dacOf(doc, j + 1);
            if (a != b)
                tick(int(((a + b) * 0.5 - o + 0.5) * double(hp) + L));
        }
    } else {
        for (int k = 0; k < 401; k += g)
            if (dacOf(doc, k) != dacOf(doc, k + 1))
                tick(int((dacOf(doc, k) - o + 0.5) * double(hp) + L));
    }
    printXTitle(c, QStringLiteral("m/z"), L, R);
    PrintYAxis(c);

    // The time column: the run's end (or now, while it runs) and its length.
    c.dc.SelectFont(c.g.small);
    PrintTimeColumn col(c);
    const bool started = doc.analogStartTime != 0;
    qint64 t = c.in.now;
    if (started && !doc.Measuring) {
        if (doc.analogEndTime < doc.analogStartTime)
            doc.analogEndTime = c.in.now;
        t = doc.analogEndTime;
    }
    const qint64 d = t - doc.analogStartTime;
    col.line(QStringLiteral("Measurement"));
    if (started) {
        col.line(printTime(t, "%m/%d/%Y"));
        col.line(printTime(t, "  %H:%M:%S"));
    }
    col.line(QStringLiteral("Elapse time"), true);
    const QString elapsed = printElapsed(d) + QStringLiteral("  ");
    if (started)
        col.line(elapsed);
    c.dc.SelectFont(c.g.bold);
    const int ls = int(c.dc.GetTextExtent(elapsed).cy * 1.2);

    // The sweep and the calibration points.
    const PrintYMap map = printMapOf(c, 0, 0);
    const auto& sweep = doc.displaySweep.point;
    const auto bar = [&](int p, const PrintPen& pen, const PrintBrush& brush) {
        const int x = int(float(p - o) * hp + float(L));
        const int right = int(float(x) + hp + 1.0f);
        const int top = map.valid ? map.clamped(sweep[size_t(p)]) : B;
        if (hp > 5.0f) {
            c.dc.SelectPen(pen);
            c.dc.SelectBrush(brush);
            c.dc.Rectangle(x, top, right, B);
        } else if (top > B) {
            c.dc.FillRect(x, top, right, B, brush);
        }
        return std::pair{x, top};
    };
    if (started)
        for (int p = std::max(o, 0); p <= m; ++p)
            bar(p, c.pens.bar, barBrush);
    if (started)
        for (int j = 1; j <= 400; ++j) {
            const CalibrationPoint& cp = doc.calibration[size_t(j)];
            if (!cp.set || cp.pointDac < o || cp.pointDac > m || cp.pointDac < 0)
                continue;
            const auto [x, top] = bar(cp.pointDac, c.pens.mark, calibrateBrush);
            const QString text = QString::number(j);
            c.dc.SelectFont(c.g.bold);
            const int tw = c.dc.GetTextExtent(text).cx;
            c.dc.TextOut(int(float(x) - (float(tw) - hp) * 0.5f), ls + std::min(top, int(T - ls * 1.2)), text);
        }

    c.dc.SelectPen(c.pens.grid);
    printGridRows(c, L, R);
    for (const int x : ticks)
        printDashedV(c, x, T, B);
    c.dc.SelectPen(c.pens.frame);
    printFrame(c, c.graph);
    c.dc.SelectFont(oldFont);
    c.dc.SelectPen(oldPen);
    c.dc.SelectBrush(oldBrush);
}

} // namespace ztx
