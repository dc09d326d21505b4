// The trend printouts: the trend graph of the window's stretch of records
// and, in the two-graph form, the bar graph of the cursor record beside it.
#include "print/print_axes.h"
#include "print/print_page.h"

#include "measure/pendrix_doc.h"
#include "settings/app_helpers.h"
#include "settings/gas_tables.h"
#include "view/channel_rows.h"
#include "view/graph_geometry.h"
#include "view/navigation.h"
#include "view/threshold_y.h"
#include "view/trend_window.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ztx {

namespace {

// A signal the trend printout draws: id 1..20 a mass channel, 21 T.P., 22
// Ana1 (Rat1), 23 Ana2 (Rat2); `slot` its value index in a record.
struct TrendSignal
{
    int id = 0;
    int slot = -1;
};

std::vector<TrendSignal> printedSignals(const CPendrixZTXDoc& doc)
{
    std::vector<TrendSignal> out;
    forEachShownTrendSignal(doc, [&](int id, int slot) { out.push_back({id, slot}); });
    return out;
}

COLORREF signalColor(const PrintContext& c, int id)
{
    if (id >= 1 && id <= 20)
        return c.in.colors.ch[size_t(id)];
    return id == 21 ? c.in.colors.Total : id == 22 ? c.in.colors.analog1 : c.in.colors.analog2;
}

QString signalLabel(const PrintContext& c, int id)
{
    if (id >= 1 && id <= 20) {
        const int mass = c.doc.Recipe.channelMass[size_t(id - 1)];
        const QString name = c.in.gasNames ? QString::fromLatin1(c.in.gasNames->name(mass)) : QString::number(mass);
        return QStringLiteral("%1").arg(name, -6);
    }
    if (id == 21)
        return QStringLiteral("T.P.");
    if (id == 22)
        return c.doc.Recipe.run.ratio1On ? QStringLiteral("Rat1") : QStringLiteral("Ana1");
    return c.doc.Recipe.run.ratio2On ? QStringLiteral("Rat2") : QStringLiteral("Ana2");
}

PrintYMap signalMap(const PrintContext& c, int id)
{
    return id <= 20 ? printMapOf(c, 4 * c.unitKind, 0) : printMapOf(c, id - 20, id - 20);
}

float valueOf(const CZTXData& r, int slot)
{
    return slot >= 0 && slot < int(r.values.size()) ? r.values[size_t(slot)] : 0.0f;
}

// The value at `offset` seconds after record a, on the way to record b; the
// earlier record's value when the two have the same time.
float interpolate(float va, float vb, float gap, float offset)
{
    if (gap == 0.0f || std::isnan(gap))
        return va;
    return va + (vb - va) / gap * offset;
}

// What both trend printouts share.
struct TrendLayout
{
    int first = 0, last = 0, cursor = 0; // record indexes, inside the store
    int span = 30, divisions = 3, spanIndex = 0;
    bool follow = true;
    bool any = false; // the store holds records
    std::vector<TrendSignal> printed;
    int shownAxes = 0;
};

TrendLayout trendLayout(const PrintContext& c)
{
    TrendLayout t;
    const int n = int(c.records.size());
    t.any = n > 0;
    if (t.any) {
        t.last = std::clamp(c.in.view.windowLast, 0, n - 1);
        t.first = std::clamp(c.in.view.windowFirst, 0, t.last);
        t.cursor = c.in.view.cursorIndex < 0 || c.in.view.cursorIndex >= n ? n - 1 : c.in.view.cursorIndex;
    }
    t.spanIndex = validSpanIndex(c.doc.hScale);
    t.span = kTrendSpanSeconds[size_t(t.spanIndex)];
    t.divisions = kTrendSpanDivisions[size_t(t.spanIndex)];
    t.follow = c.in.view.followMain;
    t.printed = printedSignals(c.doc);
    for (const TrendSignal& s : t.printed)
        t.shownAxes += s.id > 20;
    return t;
}

// Steps 13 to 17 of the trend graph between L and R.
void trendGraph(PrintContext& c, const TrendLayout& t, const std::array<PrintPen, 24>& curvePens,
                const PrintPen& cursorPen, int L, int R)
{
    const int T = c.graph.top, B = c.graph.bottom;
    const float S = float(t.span);
    const auto time = [&](int i) { return trendTime(c.records[size_t(i)]); };
    const bool newestInSpan = !t.any || S >= float(time(int(c.records.size()) - 1));
    const float W = newestInSpan || t.follow ? float(R - L) - c.sx() * 200 : float(R - L);
    const float pxDiv = W / float(std::max(t.divisions, 1));
    const float pxSec = W / S;

    c.dc.SelectPen(c.pens.grid);
    c.dc.SelectFont(c.g.small);
    for (int j = 1; j < t.divisions; ++j) {
        const int x = int(j * pxDiv + L);
        printDashedV(c, x, T, B);
        if (!c.in.spanLabels)
            continue;
        const QByteArray& label = (*c.in.spanLabels)[size_t(t.spanIndex)][size_t(j - 1)];
        if (label.isEmpty())
            continue;
        const QString text = QString::fromLatin1(label);
        const PrintTextSize s = c.dc.GetTextExtent(text);
        c.dc.TextOut(x - s.cx / 2, B - s.cy / 5, text);
    }
    if (!t.any)
        return;

    const int f = t.first, l = t.last;
    const double tf = time(f), tl = time(l);
    const PrintWindow pw{f, l, double(t.span), pxSec, L, t.follow};
    for (const TrendSignal& s : t.printed) {
        if (s.slot < 0)
            continue;
        c.dc.SelectPen(curvePens[size_t(s.id)]);
        printWindowCurve(c, pw, signalMap(c, s.id), time,
                         [&](int i) { return valueOf(c.records[size_t(i)], s.slot); });
    }

    // The date-time labels of the window's two ends.
    c.dc.SelectPen(c.pens.frame);
    const qint64 tauF = c.records[size_t(f)].time, tauL = c.records[size_t(l)].time;
    const qint64 delta = tauL - tauF;
    qint64 left = tauF, right = tauL;
    if (delta > t.span && t.follow)
        left = tauL - t.span;
    else if (delta > t.span)
        right = tauF + t.span;
    const QString lt = printTime(left, "%m/%d-%H:%M:%S"), rt = printTime(right, "%m/%d-%H:%M:%S");
    const PrintTextSize ls = c.dc.GetTextExtent(lt), rs = c.dc.GetTextExtent(rt);
    c.dc.TextOut(L, int(B - ls.cy * 1.2), lt);
    c.dc.TextOut(R - rs.cx, int(B - rs.cy * 1.2), rt);

    // The cursor marker.
    const double s0 = delta > t.span && t.follow ? tl - S : tf;
    const int x = int(pxSec * (float(time(t.cursor)) - float(s0)) + L);
    if (x >= L && x <= R) {
        c.dc.SelectPen(cursorPen);
        printDashedV(c, x, T, B);
    }
}

// The time column of steps 12.
void trendTimeColumn(PrintContext& c, const TrendLayout& t)
{
    PrintTimeColumn col(c);
    const bool any = t.any;
    const CZTXData* r0 = any ? &c.records[0] : nullptr;
    const CZTXData* rc = any ? &c.records[size_t(t.cursor)] : nullptr;
    col.line(QStringLiteral("Start Time"));
    if (any) {
        col.line(printTime(r0->time, "%m/%d/%Y"));
        col.line(printTime(r0->time, "  %H:%M:%S"));
    }
    col.line(QStringLiteral("Elapse time"), true);
    if (any) {
        const float e = float(trendTime(*rc) - trendTime(*r0));
        const qint64 E = std::isfinite(e) ? qint64(std::clamp(e, -9.0e15f, 9.0e15f)) : 0;
        col.line(printElapsed(E) + QStringLiteral("  "));
    }
    col.line(QStringLiteral("Measurement time"), true);
    if (any) {
        col.line(printTime(rc->time, "%m/%d/%Y"));
        col.line(printTime(rc->time, "  %H:%M:%S"));
    }
    if (!c.in.hostInfoShown)
        return;
    col.line(QStringLiteral("Lot ID"), true);
    if (any)
        col.line(printStoredText(QByteArrayView(rc->lotId.data(), rc->lotId.size())).trimmed(), false, 40);
    col.line(c.in.lotGlassIdEnable ? QStringLiteral("Glass ID") : QStringLiteral("Substrate No"), true);
    if (any)
        col.line(printStoredText(QByteArrayView(rc->substrate.data(), rc->substrate.size())), false, 40);
    col.line(QStringLiteral("Chamber Name"), true);
    col.line(printStoredText(c.doc.chamberName), false, 40);
}

struct BarPart
{
    PrintRect rect;
    std::array<PrintPen, 24> outline{};
};

void trendPage(PrintContext& c, bool twoGraph)
{
    const TrendLayout t = trendLayout(c);
    const PrintFont oldFont = beginPrintout(c);
    const int T = c.g.page.top - 6 * c.cy;
    const int B = c.g.page.bottom + 4 * c.cy;
    const int L = c.g.page.left + 22 * c.cx;
    int R = printRightEdge(c, t.shownAxes);
    PrintRect bars{};
    if (twoGraph) {
        const float a = float(t.shownAxes) * (c.sx() * 350), m = c.sx() * 50;
        const float q = float(barRatioOf(c.doc.BarGraph.ratio));
        const float A = float(c.g.page.right - L) - a - m;
        const int R1 = int(float(c.g.page.right) - A / q - a - m - float(c.cx / 2));
        bars = {R1 + c.cx, T, int(float(c.g.page.right) - a - m), B};
        R = R1;
    }
    c.graph = {L, T, R, B};
    c.pens = makePrintPens(c.g, c.in.colors.Bar, c.in.colors.Calibrate, false);
    const float u = penUnit(c.g);
    const PrintPen oldPen = c.dc.SelectPen(c.pens.frame);

    printXTitle(c, QStringLiteral("Time"), L, R);
    const QString yTitle = printYTitle(c.unitKind, c.doc.pressureUnit);
    const int yw = printTextWidth(c, c.g.vertical, yTitle);
    c.dc.SelectFont(c.g.vertical);
    c.dc.TextOut(int(c.sx() * 800 / c.aspect() + float(c.g.page.left)) + 60,
                 (c.g.page.top + c.g.page.bottom) / 2 - yw, yTitle);
    printHeader(c);
    c.dc.SelectFont(c.g.normal);
    PrintYAxis(c);
    c.dc.SelectFont(c.g.small);

    std::array<PrintPen, 24> pens{};
    for (int id = 1; id <= 23; ++id)
        pens[size_t(id)] = {int(5 * u), signalColor(c, id)};
    const PrintPen cursorPen{int(2 * u), c.in.colors.Mark};

    // The legend and the secondary axes.
    int Y = int(c.sy() * 1700 * c.aspect());
    if (c.in.hostInfoShown)
        Y += int(c.sy() * 1050 * c.aspect());
    const int w6 = c.dc.GetTextExtent(QStringLiteral("XXXXXX")).cx;
    const auto entry = [&](const TrendSignal& s) {
        const QString text = signalLabel(c, s.id);
        const int h = c.dc.GetTextExtent(text).cy;
        c.dc.TextOut(c.g.page.left, c.g.page.top - Y, text);
        c.dc.SelectPen(pens[size_t(s.id)]);
        const int y = int(float(c.g.page.top - Y) - float(h) * 1.1f);
        c.dc.MoveTo(c.g.page.left, y);
        c.dc.LineTo(c.g.page.left + w6, y);
        return h;
    };
    for (const TrendSignal& s : t.printed)
        if (s.id <= 20)
            Y += int(entry(s) * 1.7);
    if (twoGraph)
        c.graph = bars;
    int offset = int(c.sx() * 100);
    for (const TrendSignal& s : t.printed) {
        if (s.id <= 20)
            continue;
        const int h = entry(s);
        if (s.id != 23)
            Y += int(h * 1.7);
        PrintTrendSubAxis(c, s.id - 20, offset);
        offset += int(c.sx() * 350);
        c.dc.SelectFont(c.g.small);
    }
    c.graph = {L, T, R, B};

    c.dc.SelectPen(c.pens.frame);
    const int lineWidth = c.in.lineWidth >= 0 && c.in.lineWidth <= 10 ? c.in.lineWidth : 2;
    std::array<PrintPen, 24> curvePens = pens;
    for (int id = 1; id <= 23; ++id)
        curvePens[size_t(id)].width = int(float(lineWidth) * u);

    trendTimeColumn(c, t);
    trendGraph(c, t, curvePens, cursorPen, L, R);

    c.dc.SelectPen(c.pens.grid);
    printGridRows(c, L, R);
    c.dc.SelectPen(c.pens.frame);
    printFrame(c, c.graph);

    if (twoGraph) {
        c.graph = bars;
        const int L2 = bars.left, R2 = bars.right;
        std::vector<TrendSignal> withBar;
        for (const TrendSignal& s : t.printed)
            if (s.id < int(c.doc.BarGraph.bar.size()) && c.doc.BarGraph.bar[size_t(s.id)])
                withBar.push_back(s);
        const int N = int(withBar.size());
        const float U = N > 0 ? float(R2 - L2) / float(N) : 0.0f;
        const CZTXData* rc = t.any ? &c.records[size_t(t.cursor)] : nullptr;
        if (rc)
            for (int p = 0; p < N; ++p) {
                const TrendSignal& s = withBar[size_t(p)];
                const PrintYMap m = signalMap(c, s.id);
                const float v = valueOf(*rc, s.slot);
                const int xp = int(float(p) * U + float(L2));
                const PrintBrush brush{signalColor(c, s.id)};
                if (U > 5) {
                    c.dc.SelectPen({int(5 * u), DimColor(signalColor(c, s.id))});
                    c.dc.SelectBrush(brush);
                    if (s.slot >= 0 && m.valid)
                        c.dc.Rectangle(xp, m.clamped(v), int(float(xp) + U + 1), B);
                } else if (s.slot >= 0) {
                    const int h = m.height(v);
                    if (h > 0)
                        c.dc.FillRect(xp, B + h, xp + int(U + 1), B, brush);
                }
                // The threshold marks of mass channels and of the ratios.
                const bool ratio = (s.id == 22 && c.doc.Recipe.run.ratio1On) || (s.id == 23 && c.doc.Recipe.run.ratio2On);
                if (!(c.doc.BarGraph.pressureWarning && c.doc.Recipe.PressureWarningActive) || !(s.id <= 20 || ratio))
                    continue;
                const int entryIndex = s.id <= 20 ? s.id : s.id - 1; // Ratio1, Ratio2 follow Ch20
                const int xL = int(float(xp) + U * 0.25f), xC = int(float(xp) + U * 0.5f),
                          xR = int(float(xp) + U - U * 0.25f);
                c.dc.SelectPen({int(5 * u), DimColor(signalColor(c, s.id))});
                std::array<int, 4> mark{};
                std::array<bool, 4> on{};
                for (int level = 0; level < 4; ++level) {
                    if (entryIndex < 1 || entryIndex >= kThresholdRows
                        || !c.doc.Recipe.channelThresholds.enables[size_t(entryIndex)][size_t(level)])
                        continue;
                    on[size_t(level)] = true;
                    const int y = ValueToYPrint(c.doc, s.id, level, ratio ? 1 : 0, c.unitKind, T, B);
                    mark[size_t(level)] = y;
                    if (y == 0)
                        continue;
                    c.dc.MoveTo(xL, y);
                    c.dc.LineTo(xR, y);
                    if (c.in.plcFlag) {
                        c.dc.MoveTo(xC, y);
                        c.dc.LineTo(xC, B);
                    }
                }
                if (!on[3] && !on[2])
                    continue;
                const int upper = on[3] ? mark[3] : mark[2];
                const int lower = on[0] ? mark[0] : on[1] ? mark[1] : B;
                c.dc.MoveTo(xC, upper);
                c.dc.LineTo(xC, lower);
            }
        // The labels under the bars.
        if (N > 0) {
            c.dc.SelectFont(c.g.small);
            int maxW = 0;
            for (const TrendSignal& s : withBar)
                if (s.id <= 20 || s.id >= 22)
                    maxW = std::max(maxW, c.dc.GetTextExtent(s.id <= 20 ? signalLabel(c, s.id)
                                                                       : s.id == 22 ? QStringLiteral("Ana1")
                                                                                    : QStringLiteral("Ana2"))
                                              .cx);
            const PrintTextSize a = c.dc.GetTextExtent(QStringLiteral("A"));
            const int h = c.dc.GetTextExtent(QStringLiteral("Ana2")).cy;
            const auto xc = [&](int p) { return int((p + 0.5) * double(U) + L2); };
            if (U > float(int(maxW * 1.5))) {
                for (int p = 0; p < N; ++p) {
                    const QString text = signalLabel(c, withBar[size_t(p)].id);
                    c.dc.TextOut(xc(p) - c.dc.GetTextExtent(text).cx / 2, B - a.cy / 2, text);
                }
            } else if (U > float(int(h * 1.3))) {
                const bool tp = std::any_of(withBar.begin(), withBar.end(), [](const TrendSignal& s) { return s.id == 21; });
                if (tp)
                    maxW = std::max(maxW, c.dc.GetTextExtent(QStringLiteral("T.P.")).cx);
                c.dc.SelectFont(c.g.vertical);
                for (int p = 0; p < N; ++p) {
                    const QString text = signalLabel(c, withBar[size_t(p)].id);
                    c.dc.TextOut(xc(p) - c.dc.GetTextExtent(text).cy / 2, B - 2 * a.cx - maxW, text);
                }
            }
        }
        c.dc.SelectPen(c.pens.grid);
        printGridRows(c, L2, R2);
        c.dc.SelectPen(c.pens.frame);
        printFrame(c, bars);
        c.graph = {L, T, R, B};
    }
    c.dc.SelectFont(oldFont);
    c.dc.SelectPen(oldPen);
    c.dc.SelectBrush(kWhiteBrush);
}

} // namespace

void printWindowCurve(PrintContext& c, const PrintWindow& w, const PrintYMap& m,
                      const std::function<double(int)>& time, const std::function<float(int)>& v)
{
    const int f = w.first, l = w.last, L = w.left;
    if (f < 0 || l < f || l >= int(c.records.size()))
        return;
    const float S = float(w.span);
    const float pxSec = w.pxSec;
    const double tf = time(f), tl = time(l);
    const auto xOf = [&](double ti, double t0) { return int((ti - t0) * double(pxSec) + L); };
    if (float(tl - tf) <= S) {
        c.dc.MoveTo(L, m.clamped(v(f)));
        for (int i = f + 1; i <= l; ++i)
            c.dc.LineTo(xOf(time(i), tf), m.clamped(v(i)));
    } else if (w.follow) {
        const float ws = float(tl - S);
        int i = l - 1;
        while (i >= f && !(time(i) <= double(ws)))
            --i;
        int start = m.B;
        if (i < f) {
            i = f; // no record at or before the window start: the bottom
        } else if (time(i) == double(ws)) {
            start = m.clamped(v(i));
        } else {
            start = m.clamped(
                interpolate(v(i), v(i + 1), float(time(i + 1) - time(i)), float(tl - time(i) - S)));
        }
        c.dc.MoveTo(L, start);
        for (int k = i + 1; k <= l; ++k)
            c.dc.LineTo(xOf(time(k), double(ws)), m.clamped(v(k)));
    } else {
        const float we = float(tf + S);
        c.dc.MoveTo(L, m.clamped(v(f)));
        for (int i = f + 1; i <= l; ++i) {
            if (time(i) <= double(we)) {
                c.dc.LineTo(xOf(time(i), tf), m.clamped(v(i)));
                if (time(i) == double(we))
                    break;
            } else {
                const float p = interpolate(v(i - 1), v(i), float(time(i) - time(i - 1)), float(tf + S - time(i - 1)));
                c.dc.LineTo(int(S * pxSec + L), m.clamped(p));
                break;
            }
        }
    }
}

void PrintTrend(PrintContext& c)
{
    trendPage(c, false);
}

void PrintTrend2(PrintContext& c)
{
    trendPage(c, true);
}

} // namespace ztx
