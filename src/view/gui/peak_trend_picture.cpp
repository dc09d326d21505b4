#include "view/gui/peak_trend_picture.h"

#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/gdi_rules.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "view/graph_geometry.h"
#include "view/gui/status_line.h"

#include <algorithm>

namespace ztx {

PeakTrendResult drawScanPeakTrend(GdiPainter& mem, GdiPainter& dc, const PeakTrendInput& in, TrendWindow& w,
                                  TrendSearchState& search)
{
    PeakTrendResult result;
    const CPendrixZTXDoc& doc = *in.doc;
    const AppState& app = *in.app;
    const GraphPenSet& pens = *in.pens;
    const ColorTable& colors = app.colorTable;
    const GraphFrame& g = in.frame;
    const int spanIndex = validSpanIndex(in.spanIndex);
    const int S = kTrendSpanSeconds[size_t(spanIndex)];
    const int D = kTrendSpanDivisions[size_t(spanIndex)];
    const QRect part = in.trendPart;
    const int x0 = part.left() + 2;
    const int W = part.width() - 4;
    const int right = part.left() + part.width(); // the part's right edge, outside it
    const int n = int(std::min<qsizetype>(doc.RecordCount(), doc.records.size()));
    const std::span<const CZTXData> recs(doc.records.data(), size_t(n));

    mem.fillRect(part, toQColor(colors.Back));
    const auto horizontalGrid = [&] {
        mem.setPen(pens.GridPen);
        mem.setBackgroundMode(TextBackground::Transparent);
        for (int y : in.scales.yGrid)
            mem.line(x0, y, right - 2, y);
    };
    horizontalGrid();
    dc.setFont(in.style.fontNormal);
    const QString time = QStringLiteral("Time");
    dc.textOut((W - dc.textWidth(time)) / 2 + part.left() + g.left, g.clientHeight - 18, time);

    // The trend graph's window over the scan records, in the part.
    TrendWindowInput win{recs, S, doc.ScanPeriodMs(), W, in.follow, in.scrollIndex, -1, true};
    computeTrendWindow(win, search, w);
    if (w.searchStop)
        return result;
    for (TrendPoint& p : w.points)
        p.x += part.left();
    result.scroll = w.kind == TrendWindowCase::NoRecords ? TrendScrollAction::FollowRepaintDisable
                    : w.kind == TrendWindowCase::AllFit  ? TrendScrollAction::FollowDisable
                                                         : TrendScrollAction::Enable;
    const double p = w.scale.pixelsPerSecond();

    if (n > 0 && doc.measureMode == MeasureScan) {
        const auto band = [&](int first, int last) {
            paintTrendSearchBand(mem, recs, first, last, w.first, w.last, p, W, g.height, part.left(),
                                 toQColor(colors.LotBackColor));
        };
        if (search.lotSearchOn == 1)
            band(search.lotBandFirst, search.lotBandLast);
        if (search.dateSearchOn == 1)
            band(search.dateBandFirst, search.dateBandLast);
    }
    // The vertical grid with the span's labels.
    const auto& labels = app.TrendSpanLabels[size_t(spanIndex)];
    mem.setFont(in.style.fontSmall);
    mem.setTextColor(in.style.text);
    for (int i = 1; i < D; ++i) {
        const int x = w.gridX(i, D) + part.left();
        mem.setPen(pens.GridPen);
        mem.line(x, 2, x, g.paintBottom);
        if (!g.graphOnly && size_t(i - 1) < labels.size() && !labels[size_t(i - 1)].isEmpty())
            mem.textOut(x + 5, g.height - 18, QString::fromLatin1(labels[size_t(i - 1)]));
    }
    if (n > 0)
        horizontalGrid();

    // The lines: one pen per line, 3 pixels for a bold slot.
    const auto& slotColors = app.trendGraphColorSlots;
    std::vector<QPoint> pts;
    pts.reserve(w.points.size());
    if (n > 0)
        for (const PeakLine& line : peakTrendLines(doc)) {
            const bool logAxis = doc.logScale[size_t(line.graph)] == 1;
            const float origin = in.scales.origin[size_t(line.graph)];
            const float scale = in.scales.scale[size_t(line.graph)];
            pts.clear();
            for (const TrendPoint& pt : w.points) {
                float v = 0.0f;
                if (line.valueIndex >= 0)
                    v = pt.value(recs, line.valueIndex);
                else if (line.chamberPressure)
                    v = pt.valueBy(recs, [](const CZTXData& r) { return r.hostTotalPressure; });
                else
                    v = pt.valueBy(recs, [c = line.calcChannel](const CZTXData& r) {
                        return c >= 0 && size_t(c) < r.calcValues.size() ? r.calcValues[size_t(c)] : 0.0f;
                    });
                pts.emplace_back(pt.x, pictureValueY(v, logAxis, origin, scale, g.paintBottom));
            }
            const size_t s = size_t(std::clamp(line.slot, 1, kTrendColorSlots));
            QPen pen(toQColor(slotColors.color[s]));
            pen.setWidth(slotColors.bold[s] ? 3 : 1);
            mem.setPen(pen);
            mem.polyline(pts);
        }

    // The mark of the shown scan.
    if (n > 0) {
        const int shown = std::clamp<int>(int(doc.ShownRecordIndex), 0, n - 1);
        const double t = double(recs[size_t(shown)].time - recs.front().time);
        const int x = w.scale.pictureX(t) - 2;
        const int limit = w.kind == TrendWindowCase::Scrolled ? W : W - 20;
        if (x >= 0 && x <= limit) {
            mem.setPen(pens.MarkDotPen);
            mem.line(x + x0, 2, x + x0, g.paintBottom);
        }
    }

    const QRect pictureRect(0, 0, g.width + 4, g.height + 4);
    if (g.graphOnly)
        drawGraphOnlyStatusLine(mem, doc, app, in.style.fontSmall, pictureRect);
    mem.sunkenEdge(part);
    mem.painter().end();
    dc.painter().drawImage(QPoint(g.left - 2, g.graphOnly ? 2 : 50), *in.picture, pictureRect);
    result.drawn = true;
    return result;
}

} // namespace ztx
