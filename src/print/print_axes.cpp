#include "print/print_axes.h"

#include "measure/pendrix_doc.h"
#include "view/y_axis.h"

#include <algorithm>
#include <cmath>

namespace ztx {

PrintYMap PrintYMap::of(const YAxisEntry& row, bool log, int T, int B)
{
    PrintYMap m;
    m.log = log;
    m.T = T;
    m.B = B;
    m.row = row;
    if (T <= B)
        return m;
    double lo = 0.0;
    if (log) {
        if (row.minMantissa <= 0 || row.maxMantissa <= 0)
            return m;
        lo = std::log10(double(row.minMantissa)) + row.minExponent;
        m.hi = std::log10(double(row.maxMantissa)) + row.maxExponent;
    } else {
        lo = row.minMantissa * powerOfTen(row.minExponent);
        m.hi = row.maxMantissa * powerOfTen(row.maxExponent);
    }
    m.lo = float(lo);
    if (!(m.hi > double(m.lo)) || !std::isfinite(m.hi))
        return m;
    m.scale = float((T - B) / (m.hi - double(m.lo)));
    m.valid = std::isfinite(m.scale) && m.scale > 0.0f;
    return m;
}

float PrintYMap::y(double v) const
{
    if (!valid || std::isnan(v) || (log && v <= 0.0))
        return float(B);
    const float a = log ? float(std::log10(v)) : float(v);
    return (a - lo) * scale + float(B);
}

int PrintYMap::clamped(double v) const
{
    const float f = y(v);
    if (f > float(T))
        return T;
    if (f < float(B) || std::isnan(f))
        return B;
    return int(f);
}

int PrintYMap::height(double v) const
{
    return clamped(v) - B;
}

YAxisEntry printRow(const CPendrixZTXDoc& doc, int index)
{
    if (index < 0 || index >= int(doc.yAxis.size()))
        return {};
    return doc.yAxis[size_t(index)];
}

bool printLog(const CPendrixZTXDoc& doc, int graph)
{
    return graph >= 0 && graph < int(doc.logScale.size()) && doc.logScale[size_t(graph)] == 1;
}

PrintYMap printMapOf(const PrintContext& c, int rowIndex, int graph)
{
    return PrintYMap::of(printRow(c.doc, rowIndex), printLog(c.doc, graph), c.graph.top, c.graph.bottom);
}

namespace {

QString mantissaLabel(int m)
{
    return QStringLiteral("%1x10").arg(m);
}

QString exponentLabel(int e)
{
    return QString::asprintf("%2d", e);
}

bool inside(const PrintYMap& m, float y)
{
    return y > float(m.B) && y < float(m.T);
}

// The ticks at 2..9 x 10^e inside the axis range, from x0 to x1.
void minorTicks(PrintContext& c, const PrintYMap& m, int x0, int x1)
{
    const YAxisEntry& r = m.row;
    const float vmin = float(r.minMantissa * powerOfTen(r.minExponent));
    const float vmax = float(r.maxMantissa * powerOfTen(r.maxExponent));
    for (int e = r.minExponent - 1; e <= r.maxExponent; ++e)
        for (int k = 2; k <= 9; ++k) {
            const float v = float(k * powerOfTen(e));
            if (v < vmin || v > vmax)
                continue;
            const int y = m.clamped(v);
            c.dc.MoveTo(x0, y);
            c.dc.LineTo(x1, y);
        }
}

} // namespace

void PrintYAxis(PrintContext& c)
{
    const PrintYMap m = printMapOf(c, 4 * c.unitKind, 0);
    c.gridY.clear();
    const PrintFont oldFont = c.dc.SelectFont(c.g.normal);
    const PrintPen oldPen = c.dc.SelectPen(c.pens.frame);
    const int L = c.graph.left, T = c.graph.top, B = c.graph.bottom;
    const PrintTextSize one = c.dc.GetTextExtent(QStringLiteral("1x10"));
    const int w = one.cx, h = one.cy;
    const int hh = h / 2;
    const int ex = int(hh * 1.9);
    const int a = int(w * 1.7);
    const int t = int(w * 0.2);
    const int xe = int(w * 0.8);
    const int s = int(w * 0.1);
    const auto mantissa = [&](int y, int value) { c.dc.TextOut(L - a, y + hh, mantissaLabel(value)); };
    const auto tick = [&](int y) {
        c.dc.MoveTo(L, y);
        c.dc.LineTo(L - t, y);
    };
    const auto exponent = [&](int y, int e) { c.dc.TextOut(L - xe, y + ex, exponentLabel(e)); };

    if (m.valid && m.log) {
        const YAxisEntry& r = m.row;
        const float P = float((T - B) / (m.hi - double(m.lo)));
        int n = int(40.0 / P);
        if (n <= 0)
            n = 1;
        const bool minOne = r.minMantissa == 1, maxOne = r.maxMantissa == 1;
        const bool topLabel = P * std::log10(double(r.maxMantissa)) > 30;
        const bool bottomLabel = (1 - std::log10(double(r.minMantissa))) * P > 30;
        const auto decadeY = [&](int e) { return m.y(powerOfTen(e)); };
        // Ends.
        if (minOne && maxOne) {
            tick(T);
            tick(B);
            mantissa(T, 1);
            mantissa(B, 1);
        } else if (minOne) {
            tick(B);
            mantissa(B, 1);
            if (topLabel)
                mantissa(T, r.maxMantissa);
        } else if (maxOne) {
            tick(T);
            mantissa(T, 1);
            if (bottomLabel)
                mantissa(B, r.minMantissa);
        } else {
            if (topLabel)
                mantissa(T, r.maxMantissa);
            if (bottomLabel)
                mantissa(B, r.minMantissa);
        }
        for (int e = r.minExponent; e <= r.maxExponent; e += n)
            if (inside(m, decadeY(e)))
                mantissa(int(decadeY(e)), 1);
        for (int e = r.minExponent; e <= r.maxExponent; ++e)
            if (inside(m, decadeY(e))) {
                const int y = int(decadeY(e));
                tick(y);
                c.gridY.push_back(y);
            }
        c.dc.SelectFont(c.g.small);
        if (minOne && maxOne) {
            for (int e = r.minExponent; e < r.maxExponent; e += n)
                exponent(m.clamped(powerOfTen(e)), e);
            exponent(T, r.maxExponent);
        } else if (minOne) {
            if (topLabel)
                exponent(T, r.maxExponent);
            for (int e = r.minExponent + 1; e <= r.maxExponent; e += n)
                exponent(m.clamped(powerOfTen(e)), e);
            exponent(B, r.minExponent);
        } else if (maxOne) {
            for (int e = r.minExponent; e < r.maxExponent; e += n)
                if (decadeY(e) > float(B))
                    exponent(int(decadeY(e)), e);
            exponent(T, r.maxExponent);
            if (bottomLabel)
                exponent(B, r.minExponent);
        } else {
            if (topLabel)
                exponent(T, r.maxExponent);
            if (bottomLabel)
                exponent(B, r.minExponent);
            for (int e = r.minExponent; e <= r.maxExponent; e += n)
                if (decadeY(e) > float(B) && decadeY(e) < float(T))
                    exponent(int(decadeY(e)), e);
        }
        if (P > 50.0f) {
            c.dc.SelectPen(c.pens.axis);
            minorTicks(c, m, L - 2, L - 2 - s);
        }
    } else if (m.valid) {
        const YAxisEntry& r = m.row;
        const bool maxOne = r.maxMantissa == 1;
        const int E = maxOne ? r.maxExponent - 1 : r.maxExponent;
        const int k0 = maxOne ? 9 : r.maxMantissa - 1;
        tick(T);
        mantissa(T, maxOne ? 1 : r.maxMantissa);
        for (int k = std::min(k0, 9); k >= 1; --k) {
            const float y = m.y(k * powerOfTen(E));
            if (y > float(B)) {
                const int yi = m.clamped(k * powerOfTen(E));
                tick(yi);
                c.gridY.push_back(yi);
                if (yi > B + 30)
                    mantissa(yi, k);
            }
        }
        tick(B);
        mantissa(B, r.minMantissa);
        c.dc.SelectFont(c.g.small);
        if (maxOne) {
            exponent(T, r.maxExponent);
            for (int k = 9; k >= 1; --k) {
                const int y = m.clamped(k * powerOfTen(r.maxExponent - 1));
                if (y > B + ex)
                    exponent(y, r.maxExponent - 1);
            }
        } else {
            for (int k = std::min(r.maxMantissa, 9); k >= 1; --k) {
                const int y = m.clamped(k * powerOfTen(r.maxExponent));
                if (y > B + ex)
                    exponent(y, r.maxExponent);
            }
        }
        exponent(B, r.minExponent);
    }
    c.dc.SelectFont(oldFont);
    c.dc.SelectPen(oldPen);
}

namespace {

COLORREF subColor(const PrintContext& c, int index)
{
    return index == 1 ? c.in.colors.Total : index == 2 ? c.in.colors.analog1 : c.in.colors.analog2;
}

QString unitText(const CPendrixZTXDoc& doc)
{
    return doc.pressureUnit == 0 ? QStringLiteral("(Pa)")
           : doc.pressureUnit == 1 ? QStringLiteral("(Torr)")
                                   : QStringLiteral("(mbar)");
}

struct SubTexts
{
    QString name, unit;
};

SubTexts subTexts(const CPendrixZTXDoc& doc, int index, bool trend)
{
    SubTexts t;
    const auto analogUnit = [&](const AnalogInputSettings& a) {
        return a.dataType == 0 ? unitText(doc) : a.dataType == 1 ? QStringLiteral("(deg)") : QString();
    };
    if (index == 1) {
        t.name = QStringLiteral("T.P.");
        t.unit = unitText(doc);
    } else if (index == 2) {
        if (trend && doc.Recipe.run.ratio1On)
            t.name = QStringLiteral("Rat1");
        else {
            t.name = QStringLiteral("Ana1");
            t.unit = analogUnit(doc.analog1);
        }
    } else if (index == 3) {
        if (trend && doc.Recipe.run.ratio2On)
            t.name = QStringLiteral("Rat2");
        else {
            t.name = QStringLiteral("Ana2");
            t.unit = analogUnit(doc.analog2);
        }
    }
    return t;
}

// Name, unit and the two limits centred on xc above and below the graph.
void subAxisTexts(PrintContext& c, const SubTexts& t, const YAxisEntry& r, float xc)
{
    const int T = c.graph.top, B = c.graph.bottom;
    const auto centred = [&](const QString& text, double factor, int base) {
        const PrintTextSize s = c.dc.GetTextExtent(text);
        c.dc.TextOut(int(xc - float(s.cx / 2)), base - int(factor * s.cy), text);
    };
    centred(t.name, -3.6, T);
    centred(t.unit, -2.4, T);
    centred(QStringLiteral("%1e%2").arg(r.maxMantissa).arg(r.maxExponent), -1.2, T);
    centred(QStringLiteral("%1e%2").arg(r.minMantissa).arg(r.minExponent), 0.4, B);
}

// Which ends of a log axis get a tick and which decades go unlabelled.
struct LogEnds
{
    bool tickTop = false, tickBottom = false, labelMin = true, labelMax = true;
};
LogEnds logEnds(const YAxisEntry& r)
{
    const bool minOne = r.minMantissa == 1, maxOne = r.maxMantissa == 1;
    LogEnds e;
    e.tickTop = maxOne;
    e.tickBottom = minOne;
    e.labelMin = !minOne;
    e.labelMax = !maxOne;
    return e;
}

QString decadeLabel(int e)
{
    return e == 0 ? QStringLiteral(" 0") : QString::asprintf("%-+3d", e);
}


} // namespace

void PrintScanSubAxis(PrintContext& c, int index, int offset, float value)
{
    const PrintBrush brush{subColor(c, index)};
    const PrintYMap m = printMapOf(c, index, index);
    const PrintPen oldPen = c.dc.SelectPen(c.pens.axis);
    const PrintFont oldFont = c.dc.SelectFont(c.g.legend);
    const int T = c.graph.top, B = c.graph.bottom;
    const int X0 = c.graph.right + offset;
    const int boxW = int(100 * c.sx());
    const float xc = float(X0) + 50 * c.sx();
    const int P = int(float(X0) + 100 * c.sx());
    subAxisTexts(c, subTexts(c.doc, index, false), m.row, xc);
    const auto tick = [&](int y, int x1) {
        c.dc.MoveTo(P, y);
        c.dc.LineTo(x1, y);
    };
    int barHeight = -1;
    if (m.valid) {
        const int len = int(float(P) + 50 * c.sx());
        const int h = c.dc.GetTextExtent(QStringLiteral("0")).cy;
        if (m.log) {
            const LogEnds ends = logEnds(m.row);
            if (ends.tickTop)
                tick(T, len);
            if (ends.tickBottom)
                tick(B, len);
            for (int e = m.row.minExponent; e <= m.row.maxExponent; ++e) {
                const float y = m.y(powerOfTen(e));
                if (!inside(m, y))
                    continue;
                const int yi = int(y);
                tick(yi, len);
                const bool unlabelled = (e == m.row.minExponent && !ends.labelMin)
                                        || (e == m.row.maxExponent && !ends.labelMax);
                if (!unlabelled)
                    c.dc.TextOut(int(float(P) + 40 * c.sx()), int(0.8 * h + yi), decadeLabel(e));
            }
            c.dc.SelectPen(c.pens.grid);
            if (m.scale > 70.0f)
                minorTicks(c, m, P, int(float(P) + 40 * c.sx()));
            if (value > 0.0f && !std::isnan(value)) {
                const float bh = (float(std::log10(double(value))) - m.lo) * m.scale;
                barHeight = bh > float(T - B) ? T - B : bh < 0 ? -1 : int(bh);
            }
        } else {
            tick(T, len);
            const bool maxOne = m.row.maxMantissa == 1;
            const int E = maxOne ? m.row.maxExponent - 1 : m.row.maxExponent;
            for (int k = maxOne ? 9 : std::min(m.row.maxMantissa - 1, 9); k >= 1; --k) {
                const float y = m.y(k * powerOfTen(E));
                if (!(y > float(B)))
                    continue;
                const int yi = m.clamped(k * powerOfTen(E));
                tick(yi, len);
                c.dc.TextOut(int(float(P) + 60 * c.sx()), yi + h / 2, QStringLiteral("%1").arg(k));
            }
            tick(B, len);
            if (!std::isnan(value)) {
                const float bh = (std::clamp(value, -3.0e38f, 3.0e38f) - m.lo) * m.scale;
                barHeight = bh > float(T - B) ? T - B : bh < 0 ? -1 : int(bh);
            }
        }
    }
    if (barHeight >= 0)
        c.dc.FillRect(X0, B + barHeight, X0 + boxW, B, brush);
    c.dc.SelectPen(c.pens.axis);
    c.dc.MoveTo(X0, T);
    c.dc.LineTo(X0 + boxW, T);
    c.dc.LineTo(X0 + boxW, B);
    c.dc.LineTo(X0, B);
    c.dc.LineTo(X0, T);
    c.dc.SelectFont(oldFont);
    c.dc.SelectPen(oldPen);
}

void PrintTrendSubAxis(PrintContext& c, int index, int offset)
{
    const PrintYMap m = printMapOf(c, index, index);
    const PrintPen oldPen = c.dc.SelectPen(c.pens.axis);
    const PrintFont oldFont = c.dc.SelectFont(c.g.legend);
    const int T = c.graph.top, B = c.graph.bottom;
    const int X0 = c.graph.right + offset;
    const float sx = c.sx(), a = c.aspect();
    const float xc = float(X0) + 80 * sx;
    const int Px = int(float(X0) + 50 * sx);
    subAxisTexts(c, subTexts(c.doc, index, true), m.row, xc);
    c.dc.MoveTo(Px, T);
    c.dc.LineTo(Px, B);
    const auto tick = [&](int y, int x1) {
        c.dc.MoveTo(Px, y);
        c.dc.LineTo(x1, y);
    };
    if (m.valid) {
        const int h = c.dc.GetTextExtent(QStringLiteral("0")).cy;
        const YAxisEntry& r = m.row;
        if (m.log) {
            const bool minOne = r.minMantissa == 1, maxOne = r.maxMantissa == 1;
            const int wide = int(float(Px) + 75 * sx / a), narrow = int(float(Px) + 75 * sx);
            const int endLen = minOne ? wide : narrow;
            const int decadeLen = minOne && maxOne ? wide : narrow;
            const int labelX = minOne && maxOne ? int(float(Px) + 60 * sx / a) : int(float(Px) + 60 * sx);
            const LogEnds ends = logEnds(r);
            if (ends.tickTop)
                tick(T, endLen);
            if (ends.tickBottom)
                tick(B, endLen);
            for (int e = r.minExponent; e <= r.maxExponent; ++e) {
                const float y = m.y(powerOfTen(e));
                if (!inside(m, y))
                    continue;
                const int yi = int(y);
                tick(yi, decadeLen);
                const bool unlabelled = (e == r.minExponent && !ends.labelMin) || (e == r.maxExponent && !ends.labelMax);
                if (!unlabelled)
                    c.dc.TextOut(labelX, int(0.8 * h + yi), decadeLabel(e));
            }
            c.dc.SelectPen(c.pens.grid);
            if (m.scale > 70.0f)
                minorTicks(c, m, Px, int(float(Px) + 60 * sx / a));
        } else {
            const int len = int(float(Px) + 75 * sx / a);
            tick(T, len);
            int k0 = r.maxMantissa - 1, E = r.maxExponent;
            const int Ma = r.maxMantissa, Mi = r.minMantissa, Ea = r.maxExponent, Ei = r.minExponent;
            if (Ma > 0 && Mi >= 0 && Ea >= Ei && Ma == 1) {
                k0 = 9;
                E = Ea - 1;
            } else if (Ma > 0 && Mi < 0 && Ea > Ei && Ma == 1) {
                k0 = 9;
                E = Ea - 1;
            } else if (Ma > 0 && Mi < 0 && Ea < Ei && (Ma == 1 || Mi != -1)) {
                k0 = 0;
                E = Ei;
            } else if (Ma > 0 && Mi == -1 && Ea < Ei && Ma != 1) {
                k0 = 0;
                E = Ei - 1;
            } else if (Ma < 0 && Mi < 0 && Ea < Ei && (Ma == -1 || Mi != -1)) {
                k0 = -1;
                E = Ei;
            } else if (Ma < 0 && Mi == -1 && Ea < Ei && Ma != -1) {
                k0 = -1;
                E = Ei - 1;
            }
            if (k0 > -10)
                for (int k = std::min(k0, 9); k >= -9; --k) {
                    const double v = k * powerOfTen(E);
                    if (!(m.y(v) > float(B)))
                        continue;
                    const int yi = m.clamped(v);
                    tick(yi, len);
                    c.dc.TextOut(int(float(Px) + 100 * sx / a), yi + h / 2, QStringLiteral("%1").arg(k));
                }
            tick(B, len);
        }
    }
    c.dc.SelectFont(oldFont);
    c.dc.SelectPen(oldPen);
}

} // namespace ztx
