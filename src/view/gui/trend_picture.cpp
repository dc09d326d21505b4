#include "view/gui/trend_picture.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "platform/number_text.h"
#include "platform/codepage.h"
#include "platform/gui/gdi_line_walk.h"
#include "platform/gui/gdi_rules.h"
#include "view/graph_geometry.h"
#include "view/gui/status_line.h"

#include <QPolygon>

#include <algorithm>
#include <climits>

namespace ztx {

namespace {



} // namespace

void paintTrendSearchBand(GdiPainter& mem, std::span<const CZTXData> records, int first, int last, int windowFirst,
                          int windowLast, double pixelsPerSecond, int graphWidth, int graphHeight, int xOffset,
                          const QColor& colour)
{
    if (const auto fill = searchBandFill(records, first, last, windowFirst, windowLast, pixelsPerSecond, graphWidth))
        mem.fillRect(QRect(fill->x + xOffset, 0, fill->width, graphHeight + 8), colour);
}

std::optional<TrendClickOutcome> trendCursorFromClick(const CPendrixZTXDoc& doc, const TrendPictureState& st,
                                                      int spanIndex, int graphLeft, int partWidth, bool follow,
                                                      int clickX)
{
    const int n = int(doc.RecordCount());
    if (n < 1)
        return std::nullopt;
    const std::span<const CZTXData> recs(doc.records.data(), size_t(std::min<qsizetype>(n, doc.records.size())));
    const TrendClickInput in{recs,           kTrendSpanSeconds[size_t(validSpanIndex(spanIndex))],
                             st.window.step, partWidth,
                             graphLeft,      st.window.first,
                             st.window.last, follow,
                             clickX};
    const auto snap = snapTrendClick(in);
    if (!snap)
        return std::nullopt;
    return TrendClickOutcome{snap->choice, snap->snappedX, snap->choice == n - 1 ? -1 : snap->choice};
}

void drawTrendCaption(QImage& surface, const PanelStyle& style, bool numericOn, int clientWidth, int secondaryAxes,
                      bool twoGraph)
{
    if (!trendPanelShown(numericOn, clientWidth, secondaryAxes, twoGraph))
        return;
    GdiPainter dc(&surface);
    dc.setFont(style.fontSmall);
    dc.setBackgroundColor(style.face);
    dc.setTextColor(style.text);
    dc.textOut(5, 5, QStringLiteral("Measurement time "));
}

namespace {

// The curves of a window: the points of each shown channel and secondary
// signal in drawing order, with its pen.
void buildCurves(const TrendPictureInput& in, TrendPictureState& st, std::vector<TrendCurve>& curves)
{
    const CPendrixZTXDoc& doc = *in.doc;
    const GraphPenSet& pens = *in.pens;
    const std::span<const CZTXData> recs(doc.records.data(),
                                         size_t(std::min<qsizetype>(doc.RecordCount(), doc.records.size())));
    const int count = std::min(int(st.window.points.size()), kTrendPointCapacity);
    size_t used = 0;
    const auto add = [&](int id, const QPen& pen, int slot, int graph, bool logAxis) {
        if (curves.size() <= used)
            curves.emplace_back();
        TrendCurve& c = curves[used++];
        c.id = id;
        c.pen = &pen;
        c.points.resize(size_t(count));
        const float origin = in.scales.origin[size_t(graph)];
        const float scale = in.scales.scale[size_t(graph)];
        for (int k = 0; k < count; ++k) {
            const TrendPoint& p = st.window.points[size_t(k)];
            c.points[size_t(k)] =
                QPoint(p.x, pictureValueY(p.value(recs, slot), logAxis, origin, scale, in.frame.paintBottom));
        }
    };
    if (st.window.kind != TrendWindowCase::NoRecords)
        forEachShownTrendSignal(doc, [&](int id, int slot) {
            if (slot < 0)
                return;
            const int graph = id <= 20 ? 0 : id - 20;
            add(id, pens.ChannelPens[size_t(id)], slot, graph, doc.logScale[size_t(graph)] == 1);
        });
    curves.resize(used);
}

TrendPictureKey keyOf(const TrendPictureInput& in, const TrendPictureState& st, const std::vector<TrendCurve>& curves)
{
    TrendPictureKey key;
    key.frame = in.frame;
    key.origin = in.scales.origin;
    key.scale = in.scales.scale;
    key.yGrid.assign(in.scales.yGrid.begin(), in.scales.yGrid.end());
    key.spanIndex = in.spanIndex;
    key.kind = st.window.kind;
    key.step = st.window.step;
    key.gridWidth = st.window.gridWidth;
    key.pens = in.pens;
    key.back = in.app->colorTable.Back;
    key.grid = in.pens->GridPen.color().rgba();
    key.mark = in.pens->MarkDotPen.color().rgba();
    key.picture = in.images.picture->size();
    key.bands = st.search.lotSearchOn == 1 || st.search.dateSearchOn == 1;
    key.cosmetic = true;
    for (const TrendCurve& c : curves) {
        key.curveIds.push_back(c.id);
        key.cosmetic = key.cosmetic && c.pen->widthF() <= 1.0;
    }
    return key;
}

// Whether the picture on the window can be brought up to date by redrawing
// only the columns that changed: the same window form and drawing, thin
// pens, no band and no status line.
bool refreshable(const TrendPictureState& st, const TrendPictureKey& key)
{
    return st.valid && st.key == key && key.cosmetic && !key.bands && !key.frame.graphOnly
           && (key.kind == TrendWindowCase::AllFit || key.kind == TrendWindowCase::Following);
}

// The columns [a, b) of the picture whose pixels differ between the old and
// the new curves and cursor line.
void dirtyColumns(const std::vector<TrendCurve>& before, const std::vector<TrendCurve>& after,
                  std::optional<int> cursorBefore, std::optional<int> cursorAfter, int width,
                  std::vector<std::pair<int, int>>& out)
{
    out.clear();
    constexpr int margin = 2;
    const auto mark = [&](int lo, int hi) { out.emplace_back(lo - margin, hi + margin + 1); };
    for (size_t c = 0; c < after.size(); ++c) {
        const std::vector<QPoint>& o = before[c].points;
        const std::vector<QPoint>& n = after[c].points;
        const size_t len = std::max(o.size(), n.size());
        for (size_t k = 0; k < len; ++k) {
            if (k < o.size() && k < n.size() && o[k] == n[k])
                continue;
            int lo = INT_MAX, hi = INT_MIN;
            for (const std::vector<QPoint>* pts : {&o, &n})
                for (size_t j = k == 0 ? 0 : k - 1; j <= k + 1 && j < pts->size(); ++j) {
                    lo = std::min(lo, (*pts)[j].x());
                    hi = std::max(hi, (*pts)[j].x());
                }
            if (lo <= hi)
                mark(lo, hi);
        }
    }
    if (cursorBefore != cursorAfter) {
        if (cursorBefore)
            mark(*cursorBefore, *cursorBefore);
        if (cursorAfter)
            mark(*cursorAfter, *cursorAfter);
    }
    for (auto& [a, b] : out) {
        a = std::clamp(a, 0, width);
        b = std::clamp(b, 0, width);
    }
    std::sort(out.begin(), out.end());
    size_t merged = 0;
    for (const auto& r : out) {
        if (r.first >= r.second)
            continue;
        if (merged > 0 && r.first <= out[merged - 1].second)
            out[merged - 1].second = std::max(out[merged - 1].second, r.second);
        else
            out[merged++] = r;
    }
    out.resize(merged);
}

// A thin solid opaque pen, whose lines the curves write pixel by pixel.
bool writablePen(const QPen& pen)
{
    return pen.widthF() <= 1.0 && pen.style() == Qt::SolidLine && pen.color().alpha() == 255;
}

bool writableImage(const QImage& image)
{
    const QImage::Format f = image.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// The pixels of the line from `from` to `to` (`to` left out) inside `clip`,
// written straight into a 32-bit image: the pixels the painter's line
// paints, without a list in between.
void writeLine(QRgb* bits, qsizetype stride, QPoint from, QPoint to, QRgb colour, const QRect& clip)
{
    const int l = clip.left(), r = clip.right(), t = clip.top(), b = clip.bottom();
    walkGdiLine(from, to, [&](int x, int y, int) {
        if (x >= l && x <= r && y >= t && y <= b)
            bits[qsizetype(y) * stride + x] = colour;
    });
}

// The grid, the labels, the cursor line and the curves, each as the full
// picture draws it, limited to the columns [a, b) when `band` is set: then
// no pixel outside the band changes, and the picture stays the one a full
// redraw gives.
void drawContent(GdiPainter& mem, QImage& picture, const TrendPictureInput& in, const TrendPictureState& st,
                 const std::vector<TrendCurve>& curves, std::optional<std::pair<int, int>> band, const GraphFrame& g)
{
    const GraphPenSet& pens = *in.pens;
    const TrendWindow& w = st.window;
    const int spanIndex = validSpanIndex(in.spanIndex);
    const int divisions = kTrendSpanDivisions[size_t(spanIndex)];
    const int a = band ? band->first : INT_MIN;
    const int b = band ? band->second : INT_MAX;
    const QRect clip = band ? QRect(a, 0, b - a, g.height + 4) : QRect();

    // The vertical grid with the span's labels (the last label of a row
    // would sit on the right edge and is never written).
    const auto& labels = in.app->TrendSpanLabels[size_t(spanIndex)];
    mem.setFont(in.style.fontSmall);
    mem.setTextColor(in.style.text);
    mem.setBackgroundMode(TextBackground::Transparent);
    for (int j = 1; j < divisions; ++j) {
        const int x = w.gridX(j, divisions);
        mem.setPen(pens.GridPen);
        if (x >= a && x < b)
            mem.line(x, 2, x, g.paintBottom);
        if (size_t(j - 1) < labels.size() && !labels[size_t(j - 1)].isEmpty()) {
            const QString label = QString::fromLatin1(labels[size_t(j - 1)]);
            if (!band) {
                mem.textOut(x + 5, g.height - 18, label);
            } else if (x + 5 < b && x + 5 + mem.textWidth(label) + 4 > a) {
                mem.painter().setClipRect(clip);
                mem.textOut(x + 5, g.height - 18, label);
                mem.painter().setClipping(false);
            }
        }
    }

    if (w.cursorX && *w.cursorX >= a && *w.cursorX < b) {
        mem.setPen(pens.MarkDotPen);
        mem.line(*w.cursorX, 2, *w.cursorX, g.paintBottom);
    }

    // The horizontal grid; a dotted line keeps the phase it has from x = 2.
    mem.setPen(pens.GridPen);
    const bool dotted = pens.GridPen.style() != Qt::SolidLine;
    for (int y : in.scales.yGrid) {
        int from = std::max(2, a);
        const int to = std::min(g.width + 2, b);
        if (dotted && band && (from - 2) % 2 != 0)
            ++from;
        if (from < to)
            mem.line(from, y, to, y);
    }

    // The curves inside the frame, which is drawn over the pixels it covers.
    const bool direct = writableImage(picture);
    QRgb* bits = direct ? reinterpret_cast<QRgb*>(picture.bits()) : nullptr;
    const qsizetype stride = picture.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRect inside = QRect(2, 2, g.width, g.height).intersected(picture.rect());
    if (band)
        inside = inside.intersected(QRect(a, 0, b - a, g.height + 4));
    for (const TrendCurve& c : curves) {
        const std::vector<QPoint>& p = c.points;
        if (direct && writablePen(*c.pen)) {
            const QRgb colour = c.pen->color().rgba();
            for (size_t k = 0; k + 1 < p.size(); ++k) {
                const int lo = std::min(p[k].x(), p[k + 1].x()), hi = std::max(p[k].x(), p[k + 1].x());
                if (hi < inside.left() || lo > inside.right())
                    continue;
                writeLine(bits, stride, p[k], p[k + 1], colour, inside);
            }
            continue;
        }
        mem.setPen(*c.pen);
        if (!band) {
            mem.polyline(c.points.data(), int(c.points.size()));
            continue;
        }
        // The segments that reach into the band, each as the polyline draws it.
        mem.painter().setClipRect(QRect(a, 0, b - a, g.height + 4));
        for (size_t k = 0; k + 1 < p.size(); ++k) {
            const int lo = std::min(p[k].x(), p[k + 1].x()), hi = std::max(p[k].x(), p[k + 1].x());
            if (hi < a || lo >= b)
                continue;
            mem.line(p[k].x(), p[k].y(), p[k + 1].x(), p[k + 1].y());
        }
        mem.painter().setClipping(false);
    }
}

} // namespace

void drawTrendPicture(const TrendPictureInput& in, TrendPictureState& st)
{
    const CPendrixZTXDoc& doc = *in.doc;
    const GraphPenSet& pens = *in.pens;
    const ColorTable& colors = in.app->colorTable;
    const GraphFrame& g = in.frame;
    st.drawn = false;
    if (!in.images.surface || !in.images.picture || g.width <= 0 || g.height <= 0) {
        st.valid = false;
        return;
    }
    QImage& surface = *in.images.surface;
    QImage& picture = *in.images.picture;

    const int spanIndex = validSpanIndex(in.spanIndex);
    const int span = kTrendSpanSeconds[size_t(spanIndex)];
    const QRect pictureRect(0, 0, g.width + 4, g.height + 4);
    // In the 2-graph form the trend part is narrower than the graph; every
    // width of the window and its content is the part's.
    const bool twoGraph = bool(in.barPart);
    GraphFrame tf = g;
    if (twoGraph && in.partWidth > 0)
        tf.width = std::min(in.partWidth, g.width);
    const QRect trendRect(0, 0, tf.width + 4, g.height + 4);
    const QPoint at(g.left - 2, g.graphOnly ? 2 : 50);

    const int n = int(doc.RecordCount());
    const std::span<const CZTXData> recs(doc.records.data(), size_t(std::min<qsizetype>(n, doc.records.size())));
    const std::optional<int> cursorBefore = st.window.cursorX;
    TrendWindowInput win{recs, span, doc.TrendPeriodMs(), tf.width, in.follow, int(doc.TrendScrollIndex),
                         doc.TrendCursor};
    computeTrendWindow(win, st.search, st.window);
    const TrendWindow& w = st.window;
    if (w.searchStop) {
        // Nothing reaches the window; the picture no longer matches it.
        st.valid = false;
        return;
    }
    st.scroll = w.kind == TrendWindowCase::NoRecords ? TrendScrollAction::FollowRepaintDisable
                : w.kind == TrendWindowCase::AllFit  ? TrendScrollAction::FollowDisable
                                                     : TrendScrollAction::Enable;

    buildCurves(in, st, st.nextCurves);
    TrendPictureKey key = keyOf(in, st, st.nextCurves);
    const bool refresh = in.mayRefresh && !twoGraph && refreshable(st, key);

    // The curves write their pixels straight into the picture: it holds its
    // own pixels before a painter starts on it.
    picture.bits();
    GdiPainter dc(&surface);
    dc.setBackgroundColor(in.style.face);
    dc.setTextColor(in.style.text);
    {
        GdiPainter mem(&picture);
        if (refresh) {
            // Only the columns whose pixels change are drawn again and copied.
            dirtyColumns(st.curves, st.nextCurves, cursorBefore, w.cursorX, g.width + 4, st.dirty);
            for (const auto& [a, b] : st.dirty) {
                const QRect band(a, 0, b - a, g.height + 4);
                mem.fillRect(band, toQColor(colors.Back));
                drawContent(mem, picture, in, st, st.nextCurves, std::make_pair(a, b), g);
                // The frame's top and bottom edges cross every band.
                mem.painter().setClipRect(band);
                mem.sunkenEdge(pictureRect);
                mem.painter().setClipping(false);
            }
            mem.painter().end();
            for (const auto& [a, b] : st.dirty)
                dc.painter().drawImage(at + QPoint(a, 0), picture, QRect(a, 0, b - a, g.height + 4));
        } else {
            if (twoGraph) {
                mem.fillRect(pictureRect, in.style.face);
                mem.fillRect(trendRect, toQColor(colors.Back));
            } else {
                mem.fillRect(pictureRect, toQColor(colors.Back));
            }
            dc.setFont(in.style.fontNormal);
            const QString time = QStringLiteral("Time");
            if (twoGraph)
                dc.textOut((trendRect.width() - dc.textWidth(time)) / 2 + g.left, g.clientHeight - 18, time);
            else
                dc.textOut((g.left + g.right - dc.textWidth(time)) / 2, g.clientHeight - 18, time);

            // Search bands behind everything; He leak windows paint none.
            if (w.kind != TrendWindowCase::NoRecords && doc.measureMode == MeasureTrend) {
                const auto band = [&](int first, int last) {
                    paintTrendSearchBand(mem, recs, first, last, w.first, w.last, w.scale.pixelsPerSecond(),
                                         tf.width, g.height, 0, toQColor(colors.LotBackColor));
                };
                if (st.search.lotSearchOn == 1)
                    band(st.search.lotBandFirst, st.search.lotBandLast);
                if (st.search.dateSearchOn == 1)
                    band(st.search.dateBandFirst, st.search.dateBandLast);
            }
            drawContent(mem, picture, in, st, st.nextCurves, std::nullopt, tf);
            if (twoGraph) {
                mem.sunkenEdge(trendRect);
                in.barPart(mem, w.cursorIndex);
            } else {
                mem.sunkenEdge(pictureRect);
            }
            if (g.graphOnly)
                drawGraphOnlyStatusLine(mem, *in.doc, *in.app, in.style.fontSmall, pictureRect);
            mem.painter().end();
            dc.painter().drawImage(at, picture, pictureRect);
        }
    }
    st.curves.swap(st.nextCurves);
    st.key = std::move(key);
    st.valid = true;

    // The point buffer holds the last curve.
    st.polyCount = 0;
    if (!st.curves.empty()) {
        const std::vector<QPoint>& last = st.curves.back().points;
        std::copy(last.begin(), last.end(), st.polyline.begin());
        st.polyCount = int(last.size()) - 1;
    }
    if (!w.points.empty())
        st.cursorX = g.left - 2 + w.points.back().x;

    if (!refresh)
        st.panelTexts.clear();
    TrendPanelInput panel{in.doc,   in.app,  in.pens,         w.cursorIndex, g.left, g.clientWidth, in.secondaryAxes,
                          twoGraph, in.style, in.host, &st.panelTexts};
    drawTrendValuePanel(dc, panel);

    // Set-point marks: a small triangle at the graph's right edge pointing
    // at each enabled level of a marked channel. They depend on the scales
    // alone, which a refresh keeps.
    if (!refresh && doc.Recipe.PressureWarningActive) {
        const int valueSet = std::clamp<int>(
            doc.measureMode == MeasureTrend ? doc.Recipe.trendUnitY : doc.Recipe.unitY, 0, kValueSets - 1);
        const bool logAxis = doc.logScale[0] == 1;
        for (int c = 1; c <= 20; ++c) {
            if (!doc.TrendThresholdMarkFlags[size_t(c - 1)])
                continue;
            for (int level = 0; level < kThresholdLevels; ++level) {
                if (!doc.Recipe.channelThresholds.enables[c][level])
                    continue;
                const double value = doc.Recipe.channelThresholds.values[c][valueSet][level];
                const auto y = setPointMarkY(value, logAxis, in.scales.origin[0], in.scales.scale[0], g.top, g.bottom);
                if (!y)
                    continue;
                const QPolygon triangle({QPoint(g.right + 2, *y), QPoint(g.right + 6, *y + 3),
                                         QPoint(g.right + 6, *y - 3)});
                dc.setPen(pens.ChannelPens[size_t(c)]);
                dc.setBrush(pens.ChannelBrushes[size_t(c)]);
                dc.polygon(triangle);
            }
        }
    }
    st.drawn = true;
}

} // namespace ztx
