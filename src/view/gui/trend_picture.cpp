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
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cstring>

namespace ztx {

QRgb TrendUnderlay::at(int x, int y) const
{
    if (gridRow[size_t(y)] && (!gridDotted || ((x - 2) & 1) == 0))
        return grid;
    if (x == cursorX && (!markDotted || ((y - 2) & 1) == 0))
        return mark;
    if (y >= labelRows.first && y < labelRows.second)
        for (const Patch& p : labels) {
            const int lx = x - p.rect.x(), ly = y - p.rect.y();
            if (unsigned(lx) < unsigned(p.rect.width()) && unsigned(ly) < unsigned(p.rect.height()))
                return reinterpret_cast<const QRgb*>(p.pixels.constScanLine(ly))[lx];
        }
    if (gridColumn[size_t(x)] && (!gridDotted || ((y - 2) & 1) == 0))
        return grid;
    return back;
}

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
// signal in drawing order, with its pen. A point whose record and value the
// last curves already mapped on the same axis keeps its y.
void buildCurves(const TrendPictureInput& in, TrendPictureState& st, std::vector<TrendCurve>& curves)
{
    const CPendrixZTXDoc& doc = *in.doc;
    const GraphPenSet& pens = *in.pens;
    const std::span<const CZTXData> recs(doc.records.data(),
                                         size_t(std::min<qsizetype>(doc.RecordCount(), doc.records.size())));
    const int count = std::min(int(st.window.points.size()), kTrendPointCapacity);
    const auto sameBits = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const std::vector<int>& before = st.curveRecords;

    // The curves and, for each, the last curve of the same signal and axis.
    size_t used = 0;
    std::array<const TrendCurve*, 24> old{};
    if (st.window.kind != TrendWindowCase::NoRecords)
        forEachShownTrendSignal(doc, [&](int id, int slot) {
            if (slot < 0 || used >= old.size())
                return;
            const int graph = id <= 20 ? 0 : id - 20;
            if (curves.size() <= used)
                curves.emplace_back();
            TrendCurve& c = curves[used];
            c.id = id;
            c.pen = &pens.ChannelPens[size_t(id)];
            c.slot = slot;
            c.logAxis = doc.logScale[size_t(graph)] == 1;
            c.origin = in.scales.origin[size_t(graph)];
            c.scale = in.scales.scale[size_t(graph)];
            c.bottom = in.frame.paintBottom;
            c.points.resize(size_t(count));
            const TrendCurve* o = used < st.curves.size() ? &st.curves[used] : nullptr;
            if (o
                && (o->id != id || o->slot != slot || o->logAxis != c.logAxis || !sameBits(o->origin, c.origin)
                    || !sameBits(o->scale, c.scale) || o->bottom != c.bottom || o->points.size() != before.size()
                    || st.rows.size() != before.size()))
                o = nullptr;
            old[used++] = o;
        });
    curves.resize(used);

    // Each point's record (null for an interpolated point, which reads two),
    // where the last curves hold the same record (-1: nowhere) and whether
    // that record's values are still the ones they read, bit for bit. The
    // values are kept, a row per point, for the next curves.
    std::vector<int>& records = st.nextRecords;
    records.resize(size_t(count));
    std::vector<PointSource>& sources = st.pointSources;
    sources.resize(size_t(count));
    std::vector<float>& rowValues = st.nextRowValues;
    rowValues.clear();
    std::vector<PointRow>& rows = st.nextRows;
    rows.resize(size_t(count));
    size_t j = 0;
    for (int k = 0; k < count; ++k) {
        const TrendPoint& p = st.window.points[size_t(k)];
        records[size_t(k)] = p.interpolated ? -1 : p.record;
        PointSource& s = sources[size_t(k)];
        s = PointSource{};
        rows[size_t(k)] = PointRow{rowValues.size(), 0};
        if (p.interpolated || p.record < 0 || size_t(p.record) >= recs.size())
            continue;
        const CZTXData& record = recs[size_t(p.record)];
        s.values = record.values.data();
        s.count = record.values.size();
        rows[size_t(k)].count = s.count;
        // A record of a run with every channel off holds no values: its null
        // data pointer is neither copied from nor compared.
        if (s.count > 0)
            rowValues.insert(rowValues.end(), s.values, s.values + s.count);
        while (j < before.size() && before[j] < p.record)
            ++j;
        if (j < before.size() && before[j] == p.record && j < st.rows.size()) {
            s.match = int(j);
            const PointRow& r = st.rows[j];
            s.same = r.count == s.count && r.at + r.count <= st.rowValues.size()
                     && (s.count == 0
                         || std::memcmp(st.rowValues.data() + r.at, s.values, s.count * sizeof(float)) == 0);
        }
    }

    // Runs of points that keep their record, its values and their x: each
    // curve copies them whole from its last curve. The curves of a picture
    // share their points' x.
    const TrendPoint* const points = st.window.points.data();
    const PointSource* const source = sources.data();
    const QPoint* lastX = nullptr;
    for (size_t c = 0; c < used && !lastX; ++c)
        lastX = old[c] ? old[c]->points.data() : nullptr;
    std::vector<KeptRun>& runs = st.keptRuns;
    runs.clear();
    for (int k = 0; lastX && k < count; ++k) {
        const PointSource& s = source[k];
        if (!s.same || lastX[s.match].x() != points[k].x)
            continue;
        const int shift = s.match - k;
        if (!runs.empty() && runs.back().end == k && runs.back().shift == shift)
            ++runs.back().end;
        else
            runs.push_back(KeptRun{k, k + 1, shift});
    }

    // Curve by curve over the points: a point whose record is unchanged
    // keeps the y of that record's point in the last curve of its signal.
    for (size_t c = 0; c < used; ++c) {
        TrendCurve& curve = curves[c];
        const size_t slot = size_t(curve.slot);
        QPoint* const out = curve.points.data();
        const QPoint* const oldPoints = old[c] ? old[c]->points.data() : nullptr;
        const auto map = [&](int from, int to) {
            for (int k = from; k < to; ++k) {
                const PointSource& s = source[k];
                const TrendPoint& p = points[k];
                if (s.same && oldPoints) {
                    out[k] = QPoint(p.x, oldPoints[s.match].y());
                    continue;
                }
                const float v = s.values ? (slot < s.count ? s.values[slot] : 0.0f) : p.value(recs, curve.slot);
                out[k] = QPoint(p.x, pictureValueY(v, curve.logAxis, curve.origin, curve.scale, curve.bottom));
            }
        };
        int k = 0;
        if (oldPoints)
            for (const KeptRun& r : runs) {
                map(k, r.begin);
                std::copy_n(oldPoints + r.begin + r.shift, r.end - r.begin, out + r.begin);
                k = r.end;
            }
        map(k, count);
    }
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

// A grid or cursor pen whose pixels the refresh can put back by rule: one
// pixel wide and opaque, solid or dotted one on, one off.
bool ruledPen(const QPen& pen)
{
    return pen.widthF() <= 1.0 && pen.style() != Qt::NoPen && pen.color().alpha() == 255;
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
    key.labelFont = in.style.fontSmall;
    key.labelColour = in.style.text.rgba();
    key.partWidth = in.partWidth;
    key.barLayout = in.barLayout;
    for (const TrendCurve& c : curves) {
        key.curveIds.push_back(c.id);
        key.cosmetic = key.cosmetic && writablePen(*c.pen);
    }
    return key;
}

// Whether the picture on the window can be brought up to date by redrawing
// only the columns that changed: the same window form and drawing, thin
// pens, no band and no status line.
bool refreshable(const TrendPictureState& st, const TrendPictureKey& key)
{
    return st.valid && st.underlay.usable && st.key == key && key.cosmetic && !key.bands && !key.frame.graphOnly
           && (key.kind == TrendWindowCase::AllFit || key.kind == TrendWindowCase::Following);
}

// The columns of the picture whose pixels differ between the old and the
// new curves and cursor line, as runs [a, b) from the left; `counts` is
// room for the marks.
void dirtyColumns(const std::vector<TrendCurve>& before, const std::vector<TrendCurve>& after,
                  std::optional<int> cursorBefore, std::optional<int> cursorAfter, int width,
                  std::vector<int>& counts, std::vector<std::pair<int, int>>& bands)
{
    // Each changed point marks the columns of its two segments, old and
    // new, with a margin, as +1 at the run's start and -1 past its end.
    counts.assign(size_t(width) + 1, 0);
    constexpr int margin = 2;
    const auto mark = [&](int lo, int hi) {
        lo = std::clamp(lo - margin, 0, width);
        hi = std::clamp(hi + margin + 1, 0, width);
        if (lo < hi) {
            ++counts[size_t(lo)];
            --counts[size_t(hi)];
        }
    };
    for (size_t c = 0; c < after.size(); ++c) {
        const std::vector<QPoint>& o = before[c].points;
        const std::vector<QPoint>& n = after[c].points;
        const size_t len = std::max(o.size(), n.size());
        const size_t common = std::min(o.size(), n.size());
        for (size_t k = 0; k < len; ++k) {
            // Most points stay: runs of them are passed over a block at a time.
            constexpr size_t block = 8;
            if (k % block == 0 && k + block <= common
                && std::memcmp(o.data() + k, n.data() + k, block * sizeof(QPoint)) == 0) {
                k += block - 1;
                continue;
            }
            if (k < common && o[k] == n[k])
                continue;
            int lo = INT_MAX, hi = INT_MIN;
            const size_t from = k == 0 ? 0 : k - 1;
            for (const std::vector<QPoint>* pts : {&o, &n}) {
                const size_t to = std::min(k + 2, pts->size());
                for (size_t j = from; j < to; ++j) {
                    const int x = (*pts)[j].x();
                    lo = x < lo ? x : lo;
                    hi = x > hi ? x : hi;
                }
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
    // The marks into runs.
    bands.clear();
    int open = 0, start = 0;
    for (int x = 0; x < width; ++x) {
        const int was = open;
        open += counts[size_t(x)];
        if (was == 0 && open > 0)
            start = x;
        else if (was > 0 && open == 0)
            bands.emplace_back(start, x);
    }
    if (open > 0)
        bands.emplace_back(start, width);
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

// The grid, the labels, the cursor line and the curves of the whole
// picture; what lies beneath the curves is kept for the refreshes.
void drawContent(GdiPainter& mem, QImage& picture, const TrendPictureInput& in, TrendPictureState& st,
                 const std::vector<TrendCurve>& curves, const GraphFrame& g)
{
    const GraphPenSet& pens = *in.pens;
    const TrendWindow& w = st.window;
    const int spanIndex = validSpanIndex(in.spanIndex);
    const int divisions = kTrendSpanDivisions[size_t(spanIndex)];
    const bool direct = writableImage(picture);
    const QRect inside = QRect(2, 2, g.width, g.height).intersected(picture.rect());

    TrendUnderlay& u = st.underlay;
    u.usable = direct && ruledPen(pens.GridPen) && ruledPen(pens.MarkDotPen);
    u.inside = inside;
    u.back = toQColor(in.app->colorTable.Back).rgba();
    u.grid = pens.GridPen.color().rgba();
    u.mark = pens.MarkDotPen.color().rgba();
    u.gridDotted = pens.GridPen.style() != Qt::SolidLine;
    u.markDotted = pens.MarkDotPen.style() != Qt::SolidLine;
    u.columns.clear();
    u.labels.clear();
    u.gridRow.assign(size_t(picture.height()), 0);
    u.gridColumn.assign(size_t(picture.width()), 0);
    u.cursorX = w.cursorX.value_or(-1);

    // The vertical grid with the span's labels (the last label of a row
    // would sit on the right edge and is never written).
    const auto& labels = in.app->TrendSpanLabels[size_t(spanIndex)];
    mem.setFont(in.style.fontSmall);
    mem.setTextColor(in.style.text);
    mem.setBackgroundMode(TextBackground::Transparent);
    std::vector<QRect> labelCells;
    for (int j = 1; j < divisions; ++j) {
        const int x = w.gridX(j, divisions);
        mem.setPen(pens.GridPen);
        mem.line(x, 2, x, g.paintBottom);
        u.columns.push_back(x);
        if (x >= 0 && x < picture.width())
            u.gridColumn[size_t(x)] = 1;
        if (size_t(j - 1) < labels.size() && !labels[size_t(j - 1)].isEmpty()) {
            const QString label = QString::fromLatin1(labels[size_t(j - 1)]);
            mem.textOut(x + 5, g.height - 18, label);
            // Glyphs may reach a little beyond their cell.
            labelCells.push_back(QRect(x + 5, g.height - 18, mem.textWidth(label), mem.textHeight())
                                     .adjusted(-8, -8, 8, 8)
                                     .intersected(inside));
        }
    }
    u.labelRows = {0, 0};
    for (const QRect& r : labelCells)
        if (!r.isEmpty()) {
            u.labels.push_back({r, picture.copy(r)});
            u.labelRows = u.labels.size() == 1 ? std::pair(r.top(), r.bottom() + 1)
                                               : std::pair(std::min(u.labelRows.first, r.top()),
                                                           std::max(u.labelRows.second, r.bottom() + 1));
        }

    if (w.cursorX) {
        mem.setPen(pens.MarkDotPen);
        mem.line(*w.cursorX, 2, *w.cursorX, g.paintBottom);
    }

    // The horizontal grid.
    mem.setPen(pens.GridPen);
    for (int y : in.scales.yGrid) {
        if (2 < g.width + 2)
            mem.line(2, y, g.width + 2, y);
        if (y >= 0 && y < picture.height())
            u.gridRow[size_t(y)] = 1;
    }

    // The curves inside the frame, which is drawn over the pixels it covers.
    QRgb* bits = direct ? reinterpret_cast<QRgb*>(picture.bits()) : nullptr;
    const qsizetype stride = picture.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (const TrendCurve& c : curves) {
        const std::vector<QPoint>& p = c.points;
        if (direct && writablePen(*c.pen)) {
            const QRgb colour = c.pen->color().rgba();
            for (size_t k = 0; k + 1 < p.size(); ++k)
                writeLine(bits, stride, p[k], p[k + 1], colour, inside);
            continue;
        }
        mem.setPen(*c.pen);
        mem.polyline(c.points.data(), int(c.points.size()));
    }
}

// Writes a pixel of the picture and the same pixel of the window.
struct PixelPair
{
    QRgb* picture = nullptr;
    qsizetype pictureStride = 0;
    QRgb* surface = nullptr; // at the picture's origin on the window; null: the picture only
    qsizetype surfaceStride = 0;

    void put(int x, int y, QRgb c) const
    {
        picture[qsizetype(y) * pictureStride + x] = c;
        if (surface)
            surface[qsizetype(y) * surfaceStride + x] = c;
    }
};

// What lies beneath the curves, put back over the dirty columns in the rows
// [rowFirst, rowLast] of the frame (all of them when not given): the fill,
// then each layer in the order the picture draws it.
void restoreColumns(const TrendUnderlay& u, const std::vector<std::pair<int, int>>& bands, const PixelPair& px,
                    int rowFirst = INT_MIN, int rowLast = INT_MAX)
{
    QRect in = u.inside;
    in.setTop(std::max(in.top(), rowFirst));
    in.setBottom(std::min(in.bottom(), rowLast));
    if (in.isEmpty())
        return;
    for (auto [a, b] : bands) {
        a = std::max(a, in.left());
        b = std::min(b, in.right() + 1);
        if (a >= b)
            continue;
        for (int y = in.top(); y <= in.bottom(); ++y)
            std::fill_n(px.picture + qsizetype(y) * px.pictureStride + a, b - a, u.back);
        const auto column = [&](int x, QRgb c, bool dotted) {
            for (int y = in.top(); y <= in.bottom(); ++y)
                if (!dotted || ((y - 2) & 1) == 0)
                    px.picture[qsizetype(y) * px.pictureStride + x] = c;
        };
        for (int x : u.columns)
            if (x >= a && x < b)
                column(x, u.grid, u.gridDotted);
        for (const TrendUnderlay::Patch& p : u.labels) {
            const int l = std::max(a, p.rect.left()), r = std::min(b, p.rect.right() + 1);
            for (int y = std::max(p.rect.top(), in.top()); l < r && y <= std::min(p.rect.bottom(), in.bottom()); ++y)
                std::copy_n(reinterpret_cast<const QRgb*>(p.pixels.constScanLine(y - p.rect.top())) + (l - p.rect.left()),
                            r - l, px.picture + qsizetype(y) * px.pictureStride + l);
        }
        if (u.cursorX >= a && u.cursorX < b)
            column(u.cursorX, u.mark, u.markDotted);
        for (int y = in.top(); y <= in.bottom(); ++y) {
            if (!u.gridRow[size_t(y)])
                continue;
            QRgb* row = px.picture + qsizetype(y) * px.pictureStride;
            for (int x = a; x < b; ++x)
                if (!u.gridDotted || ((x - 2) & 1) == 0)
                    row[x] = u.grid;
        }
    }
}

// The segments k (from point k to k + 1) of a curve that may reach the
// columns [a, b). The curves of a picture share their points' x, which
// never fall while the records' times rise; otherwise every segment may.
std::pair<size_t, size_t> segmentsReaching(const std::vector<QPoint>& p, int a, int b, bool rising)
{
    if (p.size() < 2)
        return {0, 0};
    if (!rising)
        return {0, p.size() - 1};
    const auto byX = [](const QPoint& q, int x) { return q.x() < x; };
    const size_t i0 = size_t(std::lower_bound(p.begin(), p.end(), a, byX) - p.begin());
    const size_t i1 = size_t(std::lower_bound(p.begin(), p.end(), b, byX) - p.begin());
    return {i0 > 0 ? i0 - 1 : 0, std::min(i1, p.size() - 1)};
}

bool risingX(const std::vector<TrendCurve>& curves)
{
    return curves.empty()
           || std::is_sorted(curves.front().points.begin(), curves.front().points.end(),
                             [](const QPoint& l, const QPoint& r) { return l.x() < r.x(); });
}

// Brings the picture and the window up to date in the dirty columns: where
// the old curves and cursor line lay, what lies beneath them; then the new
// cursor line and curves. Pixels outside the dirty columns are the same in
// the old and the new picture, so nothing else is touched.
void refreshColumns(TrendPictureState& st, QImage& picture, QImage& surface, QPoint at)
{
    TrendUnderlay& u = st.underlay;
    const QRect& in = u.inside;
    const int oldCursor = u.cursorX;
    u.cursorX = st.window.cursorX.value_or(-1);
    const int left = in.left(), right = in.right(), top = in.top();
    const unsigned rows = unsigned(in.height());

    // The dirty runs inside the frame.
    std::vector<std::pair<int, int>>& bands = st.dirty;
    size_t kept = 0;
    for (auto [a, b] : bands) {
        a = std::max(a, left);
        b = std::min(b, right + 1);
        if (a < b)
            bands[kept++] = {a, b};
    }
    bands.resize(kept);
    if (bands.empty())
        return;

    // Each curve's segments that reach the runs, each segment once.
    const bool oldRising = risingX(st.curves), newRising = risingX(st.nextCurves);
    const auto eachSegment = [&](const std::vector<QPoint>& p, bool rising, auto&& visit) {
        size_t done = 0;
        for (const auto& [a, b] : bands) {
            auto [k0, k1] = segmentsReaching(p, a, b, rising);
            for (size_t k = std::max(k0, done); k < k1; ++k)
                visit(k);
            done = std::max(done, k1);
        }
    };

    // Where the old curves painted few of the dirty columns' pixels, those
    // are put back one by one, on the picture and the window at once;
    // otherwise the dirty columns are filled afresh and copied.
    qint64 oldPixels = 0;
    for (const TrendCurve& c : st.curves) {
        const std::vector<QPoint>& p = c.points;
        eachSegment(p, oldRising, [&](size_t k) {
            oldPixels += std::max(std::abs(p[k + 1].x() - p[k].x()), std::abs(p[k + 1].y() - p[k].y()));
        });
    }
    // Columns filled afresh cost a few operations a row per run besides
    // their pixels: runs only a few columns apart are filled as one.
    constexpr int nearby = 8;
    size_t joined = 0;
    for (size_t i = 1; i < bands.size(); ++i) {
        if (bands[i].first - bands[joined].second <= nearby)
            bands[joined].second = bands[i].second;
        else
            bands[++joined] = bands[i];
    }
    bands.resize(joined + 1);
    qint64 area = 0;
    for (const auto& [a, b] : bands)
        area += qint64(b - a) * rows;
    const bool onePixelAtATime = oldPixels * 4 < area;
    st.refreshedByPixels = onePixelAtATime;
    std::vector<char>& mask = st.dirtyMask;
    mask.assign(size_t(right) + 1, 0);
    for (const auto& [a, b] : bands) {
        std::fill(mask.begin() + a, mask.begin() + b, 1);
        // The window changes in these strips of the frame alone.
        if (onePixelAtATime)
            GdiDamageRecord::note(&surface, QRect(at.x() + a, at.y() + in.top(), b - a, in.height()));
    }

    PixelPair px{reinterpret_cast<QRgb*>(picture.bits()), picture.bytesPerLine() / qsizetype(sizeof(QRgb)), nullptr,
                 surface.bytesPerLine() / qsizetype(sizeof(QRgb))};
    QRgb* const surfaceOrigin =
        reinterpret_cast<QRgb*>(surface.bits()) + qsizetype(at.y()) * px.surfaceStride + at.x();
    const unsigned columns = unsigned(right - left + 1);
    const auto clear = [&](int lo, int hi) {
        return unsigned(lo - left) < columns && unsigned(hi - left) < columns && mask[size_t(lo)] && mask[size_t(hi)]
               && (lo == hi || std::count(mask.begin() + lo, mask.begin() + hi + 1, 0) == 0);
    };
    // `whole` takes a segment that lies wholly inside the dirty columns and
    // the frame's rows, which needs no test per pixel.
    const auto eachDirtyPixel = [&](const std::vector<TrendCurve>& curves, bool rising, auto&& visit, auto&& whole) {
        for (const TrendCurve& c : curves) {
            const std::vector<QPoint>& p = c.points;
            const QRgb colour = c.pen->color().rgba();
            eachSegment(p, rising, [&](size_t k) {
                const QPoint from = p[k], to = p[k + 1];
                if (std::abs(to.y() - from.y()) + std::abs(to.x() - from.x()) > 4 && unsigned(from.y() - top) < rows
                    && unsigned(to.y() - top) < rows && clear(std::min(from.x(), to.x()), std::max(from.x(), to.x()))) {
                    whole(from, to, colour);
                    return;
                }
                walkGdiLine(from, to, [&](int x, int y, int) {
                    if (unsigned(x - left) < columns && unsigned(y - top) < rows && mask[size_t(x)])
                        visit(x, y, colour);
                });
            });
        }
    };
    const auto walked = [](auto&& visit) {
        return [&visit](QPoint from, QPoint to, QRgb colour) {
            walkGdiLine(from, to, [&](int x, int y, int) { visit(x, y, colour); });
        };
    };
    if (onePixelAtATime) {
        px.surface = surfaceOrigin;
        const auto restore = [&](int x, int y, QRgb) { px.put(x, y, u.at(x, y)); };
        eachDirtyPixel(st.curves, oldRising, restore, walked(restore));
        if (oldCursor != u.cursorX)
            for (int x : {oldCursor, u.cursorX})
                if (x >= left && x <= right && mask[size_t(x)])
                    for (int y = in.top(); y <= in.bottom(); ++y)
                        px.put(x, y, u.at(x, y));
        const auto put = [&](int x, int y, QRgb colour) { px.put(x, y, colour); };
        eachDirtyPixel(st.nextCurves, newRising, put, walked(put));
        return;
    }
    // Strip by strip, each narrow enough to stay in the cache while it is
    // put back, drawn and copied to the window, instead of one pass over the
    // whole band for each (a curve that jumps runs down the picture's rows,
    // a cache line a pixel). Strips share no pixel, so each pixel gets the
    // same writes in the same order as over the whole band at once. In a
    // strip only the rows the old or the new curves reach change: above and
    // below them both pictures show what lies beneath the curves.
    constexpr int kStrip = 32;
    QRgb* const bits = px.picture;
    const qsizetype stride = px.pictureStride;
    std::vector<std::pair<int, int>> strip(1);
    const auto reach = [&](const std::vector<TrendCurve>& curves, bool rising, int s0, int s1, int& y0, int& y1) {
        for (const TrendCurve& c : curves) {
            const std::vector<QPoint>& p = c.points;
            const auto [k0, k1] = segmentsReaching(p, s0, s1, rising);
            for (size_t k = k0; k < k1; ++k) {
                const QPoint from = p[k], to = p[k + 1];
                if (std::max(from.x(), to.x()) < s0 || std::min(from.x(), to.x()) >= s1)
                    continue;
                y0 = std::min({y0, from.y(), to.y()});
                y1 = std::max({y1, from.y(), to.y()});
            }
        }
    };
    for (const auto& [a, b] : bands)
        for (int s0 = a; s0 < b; s0 += kStrip) {
            const int s1 = std::min(b, s0 + kStrip);
            strip[0] = {s0, s1};
            int y0 = INT_MAX, y1 = INT_MIN;
            const bool cursorMoved = oldCursor != u.cursorX && ((oldCursor >= s0 && oldCursor < s1)
                                                                || (u.cursorX >= s0 && u.cursorX < s1));
            if (cursorMoved) {
                y0 = in.top();
                y1 = in.bottom();
            } else {
                reach(st.curves, oldRising, s0, s1, y0, y1);
                reach(st.nextCurves, newRising, s0, s1, y0, y1);
                y0 = std::max(y0, in.top());
                y1 = std::min(y1, in.bottom());
            }
            if (y0 > y1)
                continue;
            restoreColumns(u, strip, px, y0, y1);
            GdiDamageRecord::note(&surface, QRect(at.x() + s0, at.y() + y0, s1 - s0, y1 - y0 + 1));
            for (const TrendCurve& c : st.nextCurves) {
                const std::vector<QPoint>& p = c.points;
                const QRgb colour = c.pen->color().rgba();
                const auto [k0, k1] = segmentsReaching(p, s0, s1, newRising);
                for (size_t k = k0; k < k1; ++k) {
                    const QPoint from = p[k], to = p[k + 1];
                    const int lo = std::min(from.x(), to.x()), hi = std::max(from.x(), to.x());
                    if (hi < s0 || lo >= s1)
                        continue;
                    if (lo >= s0 && hi < s1 && unsigned(from.y() - top) < rows && unsigned(to.y() - top) < rows) {
                        // The walk never leaves the rectangle of its two ends.
                        writeGdiLine(bits, stride, from, to, colour);
                        continue;
                    }
                    walkGdiLine(from, to, [&](int x, int y, int) {
                        if (x >= s0 && x < s1 && unsigned(y - top) < rows)
                            bits[qsizetype(y) * stride + x] = colour;
                    });
                }
            }
            for (int y = y0; y <= y1; ++y)
                std::copy_n(bits + qsizetype(y) * stride + s0, s1 - s0,
                            surfaceOrigin + qsizetype(y) * px.surfaceStride + s0);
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
    st.refreshed = false;
    st.refreshedByPixels = false;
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
    // The record the bar part shows, and whether its bars change.
    bool barsChange = false;
    if (twoGraph) {
        const bool record = !recs.empty();
        std::vector<float>& values = st.nextBarValues;
        values.clear();
        if (record) {
            const CZTXData& r = recs[size_t(std::clamp(w.cursorIndex, 0, int(recs.size()) - 1))];
            values.assign(r.values.begin(), r.values.end());
        }
        barsChange = record != st.barRecord || values.size() != st.barValues.size()
                     || !std::equal(values.begin(), values.end(), st.barValues.begin(), [](float x, float y) {
                            return std::memcmp(&x, &y, sizeof x) == 0;
                        });
        st.barRecord = record;
        st.barValues.swap(values);
    }
    const bool refresh = in.mayRefresh && refreshable(st, key) && writableImage(surface) && writableImage(picture)
                         && surface.rect().contains(QRect(at, pictureRect.size()));
    st.refreshed = refresh;

    if (refresh) {
        // Only the columns whose pixels change are drawn again, on the
        // picture and the window at once.
        dirtyColumns(st.curves, st.nextCurves, cursorBefore, w.cursorX, picture.width(), st.dirtyMarks, st.dirty);
        refreshColumns(st, picture, surface, at);
        if (twoGraph && barsChange) {
            GdiPainter mem(&picture);
            in.barPart(mem, w.cursorIndex);
        }
    } else {
        // The curves write their pixels straight into the picture: it holds
        // its own pixels before a painter starts on it.
        picture.bits();
        GdiPainter mem(&picture);
        if (twoGraph) {
            // The face shows only between and beside the parts; each part
            // fills itself.
            QRegion face(pictureRect);
            face -= trendRect;
            face -= in.barPartRect;
            for (const QRect& r : face)
                mem.fillRect(r, in.style.face);
            mem.fillRect(trendRect, toQColor(colors.Back));
        } else {
            mem.fillRect(pictureRect, toQColor(colors.Back));
        }
        // Search bands behind everything; He leak windows paint none.
        if (w.kind != TrendWindowCase::NoRecords && doc.measureMode == MeasureTrend) {
            const auto band = [&](int first, int last) {
                paintTrendSearchBand(mem, recs, first, last, w.first, w.last, w.scale.pixelsPerSecond(), tf.width,
                                     g.height, 0, toQColor(colors.LotBackColor));
            };
            if (st.search.lotSearchOn == 1)
                band(st.search.lotBandFirst, st.search.lotBandLast);
            if (st.search.dateSearchOn == 1)
                band(st.search.dateBandFirst, st.search.dateBandLast);
        }
        drawContent(mem, picture, in, st, st.nextCurves, tf);
        if (twoGraph) {
            mem.sunkenEdge(trendRect);
            in.barPart(mem, w.cursorIndex);
        } else {
            mem.sunkenEdge(pictureRect);
        }
        if (g.graphOnly)
            drawGraphOnlyStatusLine(mem, *in.doc, *in.app, in.style.fontSmall, pictureRect);
    }

    GdiPainter dc(&surface);
    dc.setBackgroundColor(in.style.face);
    dc.setTextColor(in.style.text);
    if (refresh) {
        if (twoGraph && barsChange)
            dc.drawImage(at + in.barPartRect.topLeft(), picture, in.barPartRect);
    } else {
        dc.setFont(in.style.fontNormal);
        const QString time = QStringLiteral("Time");
        if (twoGraph)
            dc.textOut((trendRect.width() - dc.textWidth(time)) / 2 + g.left, g.clientHeight - 18, time);
        else
            dc.textOut((g.left + g.right - dc.textWidth(time)) / 2, g.clientHeight - 18, time);
        dc.drawImage(at, picture, pictureRect);
    }
    st.curves.swap(st.nextCurves);
    st.curveRecords.swap(st.nextRecords);
    st.rows.swap(st.nextRows);
    st.rowValues.swap(st.nextRowValues);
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
    panel.clientHeight = g.clientHeight;
    panel.refresh = refresh;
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
