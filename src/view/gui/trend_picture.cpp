#include "view/gui/trend_picture.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "platform/number_text.h"
#include "platform/codepage.h"
#include "platform/gui/gdi_rules.h"
#include "view/graph_geometry.h"

#include <QPolygon>

#include <algorithm>

namespace ztx {

namespace {


// One curve through the window's points on the axis of graph g.
void drawCurve(GdiPainter& mem, const TrendPictureInput& in, TrendPictureState& st, const QPen& pen, int slot,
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
    mem.setPen(pen);
    mem.polyline(st.polyline.data(), count);
}

void drawStatusLine(GdiPainter& mem, const TrendPictureInput& in, const QRect& picture)
{
    const CPendrixZTXDoc& doc = *in.doc;
    const AppState& app = *in.app;
    const int n = doc.SensorNo();
    if (n < 1 || n >= kSensorSlots)
        return;
    const QByteArray chamber = app.chamberNames.ChamberName[size_t(n)];
    const QByteArray serial = app.sensorState[size_t(n)].serialNumberText;
    const int alarmBits = doc.neighbours().log ? doc.neighbours().log->SensorAlarmBits(n) : 0;
    QByteArray line;
    if (alarmBits != 0) {
        mem.fillRect(picture, toQColor(0x9696FA));
        mem.setTextColor(toQColor(0x000096));
        line = formatText("%s %s Error", chamber, serial);
    } else if (doc.Measuring) {
        mem.setTextColor(toQColor(0x329600));
        line = formatText("%s %s  Measuring", chamber, serial);
    } else if (app.SensorConnected[size_t(n)]) {
        mem.fillRect(picture, toQColor(0xC8C8C8));
        mem.setTextColor(toQColor(0x000000));
        line = formatText("%s %s Connecting", chamber, serial);
    } else {
        return;
    }
    mem.setFont(in.style.fontSmall);
    mem.setBackgroundMode(TextBackground::Transparent);
    mem.textOut(0, 0, fromCp932(line));
}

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
    const TrendClickInput in{recs,           kTrendSpanSeconds[std::clamp(spanIndex, 0, kTrendSpans - 1)],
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

    const int spanIndex = std::clamp(in.spanIndex, 0, kTrendSpans - 1);
    const int span = kTrendSpanSeconds[spanIndex];
    const int divisions = kTrendSpanDivisions[spanIndex];
    const QRect pictureRect(0, 0, g.width + 4, g.height + 4);

    GdiPainter dc(&surface);
    dc.setBackgroundColor(in.style.face);
    dc.setTextColor(in.style.text);
    GdiPainter mem(&picture);
    mem.fillRect(pictureRect, toQColor(colors.Back));

    dc.setFont(in.style.fontNormal);
    const QString time = QStringLiteral("Time");
    dc.textOut((g.left + g.right - dc.textWidth(time)) / 2, g.clientHeight - 18, time);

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
            paintTrendSearchBand(mem, recs, first, last, w.first, w.last, w.scale.pixelsPerSecond(), g.width,
                                 g.height, 0, toQColor(colors.LotBackColor));
        };
        if (st.search.lotSearchOn == 1)
            band(st.search.lotBandFirst, st.search.lotBandLast);
        if (st.search.dateSearchOn == 1)
            band(st.search.dateBandFirst, st.search.dateBandLast);
    }

    // The vertical grid with the span's labels (the last label of a row
    // would sit on the right edge and is never written).
    const auto& labels = in.app->TrendSpanLabels[size_t(spanIndex)];
    mem.setFont(in.style.fontSmall);
    mem.setTextColor(in.style.text);
    mem.setBackgroundMode(TextBackground::Transparent);
    for (int j = 1; j < divisions; ++j) {
        const int x = w.gridX(j, divisions);
        mem.setPen(pens.GridPen);
        mem.line(x, 2, x, g.paintBottom);
        if (size_t(j - 1) < labels.size() && !labels[size_t(j - 1)].isEmpty())
            mem.textOut(x + 5, g.height - 18, QString::fromLatin1(labels[size_t(j - 1)]));
    }

    if (w.cursorX) {
        mem.setPen(pens.MarkDotPen);
        mem.line(*w.cursorX, 2, *w.cursorX, g.paintBottom);
    }

    mem.setPen(pens.GridPen);
    for (int y : in.scales.yGrid)
        mem.line(2, y, g.width + 2, y);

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

    mem.sunkenEdge(pictureRect);
    if (g.graphOnly)
        drawStatusLine(mem, in, pictureRect);
    mem.painter().end();

    dc.painter().drawImage(QPoint(g.left - 2, g.graphOnly ? 2 : 50), picture, pictureRect);

    // Set-point marks: a small triangle at the graph's right edge pointing
    // at each enabled level of a marked channel.
    if (doc.Recipe.PressureWarningActive) {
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
