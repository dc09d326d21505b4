#include "view/gui/trend_picture.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "platform/number_text.h"
#include "view/gui/gdi_text.h"
#include "view/gui/status_line.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace ztx {

namespace {

constexpr int kSpanSeconds[kTrendSpans] = {30,    60,    120,   300,    600,    900,     1800,    3600,    7200,
                                           18000, 36000, 86400, 259200, 604800, 1296000, 2592000, 5184000, 7776000};
constexpr int kSpanDivisions[kTrendSpans] = {3, 4, 4, 5, 5, 3, 3, 4, 4, 5, 5, 4, 3, 7, 3, 3, 6, 3};

// One curve through the window's points on the axis of graph g.
void drawCurve(QPainter& mem, const TrendPictureInput& in, TrendPictureState& st, const QPen& pen, int slot,
               int graph, bool logAxis)
{
    const auto& records = in.doc->records;
    const std::span<const CZTXData> recs(records.data(), size_t(in.doc->RecordCount()));
    const float origin = in.scales.origin[size_t(graph)];
    const float scale = in.scales.scale[size_t(graph)];
    const int bottom = in.frame.paintBottom;
    const int count = std::min(int(st.window.points.size()), kTrendPointCapacity);
    for (int k = 0; k < count; ++k) {
        const TrendPoint& p = st.window.points[size_t(k)];
        st.polyline[size_t(k)] = QPoint(p.x, pictureValueY(p.value(recs, slot), logAxis, origin, scale, bottom));
    }
    st.polyCount = count - 1;
    gdiPolyline(mem, pen, st.polyline.data(), count);
}

} // namespace

void drawTrendCaption(QImage& surface, const PanelStyle& style, bool numericOn, int clientWidth, int secondaryAxes,
                      bool twoGraph)
{
    if (!trendPanelShown(numericOn, clientWidth, secondaryAxes, twoGraph))
        return;
    QPainter dc(&surface);
    dc.setFont(style.fontSmall);
    GdiText{style.face, style.text}.out(dc, 5, 5, "Measurement time ");
}

void drawTrendPicture(const TrendPictureInput& in, TrendPictureState& st)
{
    const CPendrixZTXDoc& doc = *in.doc;
    const GraphPenSet& pens = *in.pens;
    const ColorTable& colors = in.app->colorTable;
    const GraphFrame& g = in.frame;
    st.drawn = false;
    if (!in.images.surface || !in.images.picture || g.width <= 0 || g.height <= 0)
        return;
    QImage& surface = *in.images.surface;
    QImage& picture = *in.images.picture;
    const GdiText text{in.style.face, in.style.text};

    const int spanIndex = std::clamp(in.spanIndex, 0, kTrendSpans - 1);
    const int span = kSpanSeconds[spanIndex];
    const int divisions = kSpanDivisions[spanIndex];
    const QRect pictureRect(0, 0, g.width + 4, g.height + 4);

    QPainter dc(&surface);
    QPainter mem(&picture);
    gdiFill(mem, pictureRect, toQColor(colors.Back));

    dc.setFont(in.style.fontNormal);
    text.out(dc, (g.left + g.right - text.width(dc, "Time")) / 2, g.clientHeight - 18, "Time");

    const int n = int(doc.RecordCount());
    const std::span<const CZTXData> recs(doc.records.data(), size_t(std::min<qsizetype>(n, doc.records.size())));
    TrendWindowInput win{recs, span, doc.TrendPeriodMs(), g.width, in.follow, int(doc.TrendScrollIndex),
                         doc.TrendCursor};
    computeTrendWindow(win, st.search, st.window);
    const TrendWindow& w = st.window;
    if (w.searchStop)
        return;
    st.scroll = w.kind == TrendWindowCase::NoRecords ? TrendScrollAction::FollowRepaintDisable
                : w.kind == TrendWindowCase::AllFit  ? TrendScrollAction::FollowDisable
                                                     : TrendScrollAction::Enable;

    // Search bands behind everything; He leak windows paint none.
    if (w.kind != TrendWindowCase::NoRecords && doc.measureMode == MeasureTrend) {
        const auto band = [&](int first, int last) {
            if (const auto fill =
                    searchBandFill(recs, first, last, w.first, w.last, w.scale.pixelsPerSecond(), g.width))
                gdiFill(mem, QRect(fill->x, 0, fill->width, g.height + 8), toQColor(colors.LotBackColor));
        };
        if (st.search.lotSearchOn == 1)
            band(st.search.lotBandFirst, st.search.lotBandLast);
        if (st.search.dateSearchOn == 1)
            band(st.search.dateBandFirst, st.search.dateBandLast);
    }

    // The vertical grid with the span's labels (the last label of a row
    // would sit on the right edge and is never written).
    const auto& labels = in.app->TrendSpanLabels[size_t(spanIndex)];
    const GdiText labelText{QColor(), in.style.text, false};
    mem.setFont(in.style.fontSmall);
    for (int j = 1; j < divisions; ++j) {
        const int x = w.gridX(j, divisions);
        gdiLine(mem, pens.GridPen, QPoint(x, 2), QPoint(x, g.paintBottom));
        if (size_t(j - 1) < labels.size() && !labels[size_t(j - 1)].isEmpty())
            labelText.out(mem, x + 5, g.height - 18, labels[size_t(j - 1)]);
    }

    if (w.cursorX)
        gdiLine(mem, pens.MarkDotPen, QPoint(*w.cursorX, 2), QPoint(*w.cursorX, g.paintBottom));

    for (int y : in.scales.yGrid)
        gdiLine(mem, pens.GridPen, QPoint(2, y), QPoint(g.width + 2, y));

    if (w.kind != TrendWindowCase::NoRecords) {
        for (int c = 1; c <= 20; ++c) {
            if (!doc.Recipe.channelOn[c - 1] || !doc.TrendChannelShownFlags[size_t(c - 1)])
                continue;
            const int slot = doc.TrendValuePosition(c);
            if (slot >= 0)
                drawCurve(mem, in, st, pens.ChannelPens[size_t(c)], slot, 0, doc.logScale[0] == 1);
        }
        int slot = doc.measuredCount;
        const std::array<bool, 3> exists{doc.trendSwitches.tp != 0, doc.trendSwitches.analog1 != 0,
                                         doc.trendSwitches.analog2 != 0};
        for (int s = 0; s < 3; ++s) {
            if (!exists[size_t(s)])
                continue;
            if (doc.subGraphShown[size_t(s)])
                drawCurve(mem, in, st, pens.ChannelPens[size_t(21 + s)], slot, 1 + s,
                          doc.logScale[size_t(1 + s)] == 1);
            ++slot;
        }
        if (!w.points.empty())
            st.cursorX = g.left - 2 + w.points.back().x;
    }

    TrendPanelInput panel{in.doc, in.app, in.pens, w.cursorIndex, g.left, g.clientWidth, in.secondaryAxes, false,
                          in.style, in.host};
    drawTrendValuePanel(dc, panel);

    gdiSunkenEdge(mem, pictureRect);
    if (g.graphOnly)
        drawGraphOnlyStatusLine(mem, *in.doc, *in.app, in.style.fontSmall, pictureRect);
    mem.end();

    dc.drawImage(QPoint(g.left - 2, g.graphOnly ? 2 : 50), picture, pictureRect);

    // Set-point marks: a small triangle at the graph's right edge pointing
    // at each enabled level of a marked channel.
    if (doc.Recipe.PressureWarningActive) {
        const int valueSet = std::clamp<int>(
            doc.measureMode == MeasureTrend ? doc.Recipe.trendUnitY : doc.Recipe.unitY, 0, kValueSets - 1);
        const bool logAxis = doc.logScale[0] == 1;
        dc.setRenderHint(QPainter::Antialiasing, false);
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
                dc.drawPolygon(triangle);
            }
        }
    }
    st.drawn = true;
}

} // namespace ztx
