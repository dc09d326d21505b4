#include "print/print_page.h"

#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "recipes/recipe_record.h"
#include "settings/app_helpers.h"
#include "view/y_axis.h"

#include <algorithm>
#include <cstring>

namespace ztx {

PrintPageGeometry computePageGeometry(int horzSizeMm, int vertSizeMm, int ml, int mt, int mr, int mb)
{
    PrintPageGeometry g;
    // The margins are hundredths of an inch first, then millimetre tenths.
    g.page.top = int((mt / -10) * 2.54);
    g.page.bottom = int(-(vertSizeMm * 10 - (mb / 10) * 2.54));
    g.page.left = int((ml / 10) * 2.54);
    g.page.right = int(horzSizeMm * 10 - (mr / 10) * 2.54);
    g.scaleX = float((g.page.right - g.page.left) / 10000.0);
    g.scaleY = float((g.page.top - g.page.bottom) / 10000.0);
    g.portrait = horzSizeMm < vertSizeMm;
    const float f = g.portrait ? g.scaleY : g.scaleX;
    g.aspect = g.portrait ? 1.0f : g.scaleX / g.scaleY;
    g.normal = {int(f * 180), 0, 0};
    g.bold = {g.normal.height, 700, 0};
    g.small = {int(f * 150), 0, 0};
    g.legend = {int(g.scaleX * 130), 0, 0};
    g.vertical = {int(f * 180), 0, -900};
    return g;
}

float penUnit(const PrintPageGeometry& g)
{
    return g.scaleY * 4 * g.aspect;
}

PrintPens makePrintPens(const PrintPageGeometry& g, COLORREF bar, COLORREF calibrate, bool analog)
{
    const float u = penUnit(g);
    PrintPens p;
    p.frame = {int(10 * u), 0};
    p.axis = {int(5 * u), 0};
    p.bar = {int((analog ? 3 : 5) * u), HalveColorOf(bar)};
    p.grid = {int(2 * u), 0};
    p.mark = {int(3 * u), HalveColorOf(calibrate)};
    return p;
}

PrintContext::PrintContext(PrintCanvas& canvas, const PrintInput& input, CPendrixZTXDoc& d,
                           const PrintPageGeometry& geometry)
    : dc(canvas), in(input), doc(d), g(geometry)
{
    const qsizetype n = std::clamp<qsizetype>(qsizetype(d.RecordCount()), 0, qsizetype(d.records.size()));
    records = std::span<const CZTXData>(d.records.data(), size_t(n));
    const int unit = d.measureMode == MeasureTrend ? d.Recipe.trendUnitY : d.Recipe.unitY;
    unitKind = unit >= 0 && unit <= 2 ? unit : 0;
}

void printPage(PrintCanvas& dc, const PrintInput& in)
{
    if (!in.doc)
        return;
    const PrintPageGeometry g = computePageGeometry(in.horzSizeMm, in.vertSizeMm, in.marginLeft, in.marginTop,
                                                    in.marginRight, in.marginBottom);
    PrintContext c(dc, in, *in.doc, g);
    switch (in.doc->measureMode) {
    case MeasureScan:
        if (in.doc->TrendInScan.show)
            PrintScan2(c);
        else
            PrintScan(c);
        break;
    case MeasureTrend:
    case MeasureHeLeak:
        if (in.doc->TrendTwoGraph())
            PrintTrend2(c);
        else
            PrintTrend(c);
        break;
    case MeasureAnalog:
        PrintAnalog(c);
        break;
    default:
        break; // an empty page
    }
}

PrintFont beginPrintout(PrintContext& c)
{
    c.dc.SetBkModeTransparent();
    const PrintFont old = c.dc.SelectFont(c.g.small);
    const PrintTextSize a = c.dc.GetTextExtent(QStringLiteral("A"));
    c.cx = a.cx;
    c.cy = a.cy;
    c.gridY.clear();
    return old;
}

int printRightEdge(const PrintContext& c, int secondaryAxes)
{
    return int(float(c.g.page.right) - float(secondaryAxes) * (c.sx() * 350) - c.sx() * 50);
}

QString printFileName(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString printStoredText(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return fromCp932(end < 0 ? bytes : bytes.first(end));
}

void printHeader(PrintContext& c)
{
    const PrintFont old = c.dc.SelectFont(c.g.small);
    const int x0 = int(c.sx() * 1800 / c.aspect() + float(c.g.page.left));
    const QString line1 = QStringLiteral("Data File Name : %1 , Sensor %2")
                              .arg(printFileName(c.doc.PathName))
                              .arg(c.doc.SensorNo());
    c.dc.TextOut(x0, c.g.page.top, line1);
    const int h1 = c.dc.GetTextExtent(line1).cy;
    const QString line2 = QStringLiteral("Recipe No : %1 , Recipe Name : %2")
                              .arg(c.doc.recipeNo, 2)
                              .arg(printStoredText(c.doc.recipeName));
    const int y2 = c.g.page.top - int(h1 * 1.2);
    c.dc.TextOut(x0, y2, line2);
    const int h2 = c.dc.GetTextExtent(line2).cy;
    c.dc.TextOut(x0, y2 - int(h2 * 1.2), printStoredText(c.doc.comment));
    c.dc.SelectFont(old);
}

QString printYTitle(int unitKind, int pressureUnit)
{
    return yAxisTitle(unitKind, pressureUnit);
}

void printXTitle(PrintContext& c, const QString& title, int left, int right)
{
    const PrintFont old = c.dc.SelectFont(c.g.normal);
    const PrintTextSize s = c.dc.GetTextExtent(title);
    c.dc.TextOut((left + right) / 2 - s.cx / 2, c.g.page.bottom + s.cy, title);
    c.dc.SelectFont(old);
}

int printTextWidth(PrintContext& c, const PrintFont& font, const QString& text)
{
    const PrintFont old = c.dc.SelectFont(font);
    const int w = c.dc.GetTextExtent(text).cx;
    c.dc.SelectFont(old);
    return w;
}

int dashPeriod(const PrintContext& c)
{
    return int(c.sx() * 100 / c.aspect());
}

void printDashedH(PrintContext& c, int y, int left, int right)
{
    const int d = dashPeriod(c);
    if (d <= 0)
        return;
    int x = left;
    while (x + d / 2 < right) {
        c.dc.MoveTo(x, y);
        c.dc.LineTo(x + d / 2, y);
        x += d;
    }
    if (x < right) {
        c.dc.MoveTo(x, y);
        c.dc.LineTo(right, y);
    }
}

void printDashedV(PrintContext& c, int x, int top, int bottom)
{
    const int d = dashPeriod(c);
    if (d <= 0)
        return;
    int y = top;
    while (y - d / 2 > bottom) {
        c.dc.MoveTo(x, y);
        c.dc.LineTo(x, y - d / 2);
        y -= d;
    }
    if (y > bottom) {
        c.dc.MoveTo(x, y);
        c.dc.LineTo(x, bottom);
    }
}

void printGridRows(PrintContext& c, int left, int right)
{
    for (const int y : c.gridY)
        printDashedH(c, y, left, right);
}

void printFrame(PrintContext& c, const PrintRect& r)
{
    c.dc.MoveTo(r.left, r.top);
    c.dc.LineTo(r.right, r.top);
    c.dc.LineTo(r.right, r.bottom);
    c.dc.LineTo(r.left, r.bottom);
    c.dc.LineTo(r.left, r.top);
}

PrintTimeColumn::PrintTimeColumn(PrintContext& ctx) : c(ctx), y(ctx.g.page.top) {}

void PrintTimeColumn::line(const QString& text, bool newBlock, int indent)
{
    if (!first)
        y -= int(lastHeight * (newBlock ? 1.5 : 1.2));
    first = false;
    c.dc.TextOut(c.g.page.left + indent, y, text);
    lastHeight = c.dc.GetTextExtent(text).cy;
    if (lastHeight == 0)
        lastHeight = c.cy;
}

QString printElapsed(qint64 seconds)
{
    const qint64 s = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 4)
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString printTime(qint64 secondsSinceEpoch, const char* format)
{
    return CTime(secondsSinceEpoch).FormatText(format);
}

} // namespace ztx
