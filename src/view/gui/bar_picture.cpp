#include "view/gui/bar_picture.h"

#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "platform/gui/gdi_rules.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "view/bar_graph.h"
#include "view/gui/scan_picture.h"
#include "view/gui/value_panel.h"
#include "view/threshold_y.h"
#include "view/trend_window.h"

#include <algorithm>

namespace ztx {

std::vector<BarSignal> barSignals(const CPendrixZTXDoc& doc)
{
    std::vector<BarSignal> out;
    forEachShownTrendSignal(doc, [&](int id, int slot) {
        if (id >= 1 && id < int(doc.BarGraph.bar.size()) && doc.BarGraph.bar[size_t(id)])
            out.push_back({id, slot});
    });
    return out;
}

void drawTrendBarPart(GdiPainter& mem, const BarPartInput& in)
{
    const CPendrixZTXDoc& doc = *in.doc;
    const GraphPenSet& pens = *in.pens;
    const ColorTable& colors = in.app->colorTable;
    const int L = in.barPart.left();
    const int B = in.paintBottom;
    const float bw = in.unitWidth;
    mem.fillRect(in.barPart, toQColor(colors.Back));

    const std::vector<BarSignal> bars = barSignals(doc);
    // No bar selected: background and grid only.
    const bool anyBar = !bars.empty() && bw > 0.0f;
    const int n = int(std::min<qsizetype>(doc.RecordCount(), doc.records.size()));
    const auto graphOf = [](int id) { return id <= 20 ? 0 : id - 20; };

    if (anyBar && n > 0) {
        const int r = std::clamp(in.cursorIndex, 0, n - 1);
        const CZTXData& rec = doc.records[size_t(r)];
        const int Wb = drawnBarWidth(bw);
        for (size_t k = 0; k < bars.size(); ++k) {
            const BarSignal& b = bars[k];
            // A record shorter than the recipe says has no value there: 0.
            const float v = b.slot >= 0 && size_t(b.slot) < rec.values.size() ? rec.values[size_t(b.slot)] : 0.0f;
            const int g = graphOf(b.id);
            const int y = pictureValueY(v, doc.logScale[size_t(g)] == 1, in.origin[size_t(g)], in.scale[size_t(g)], B);
            drawGraphBar(mem, barLeft(int(k), bw, L), Wb, y, B, barOutlined(bw), pens.ChannelDimPens[size_t(b.id)],
                         pens.ChannelBrushes[size_t(b.id)], toQColor(graphChannelColor(colors, b.id)));
        }
    }

    // Threshold levels across the bars.
    if (anyBar && doc.BarGraph.pressureWarning && doc.Recipe.PressureWarningActive) {
        const int valueSet = std::clamp<int>(
            doc.measureMode == MeasureTrend ? doc.Recipe.trendUnitY : doc.Recipe.unitY, 0, kValueSets - 1);
        const bool plc = in.app->PlcFlag != 0;
        for (size_t k = 0; k < bars.size(); ++k) {
            const int id = bars[k].id;
            if (id == 21 || (id == 22 && !doc.Recipe.run.ratio1On) || (id == 23 && !doc.Recipe.run.ratio2On))
                continue;
            const int row = id <= 20 ? id : id - 1;
            const LevelX x = levelX(int(k), bw, L);
            mem.setPen(pens.ChannelDimWidePens[size_t(id)]);
            std::array<bool, 4> on{};
            std::array<int, 4> y{};
            for (int level = 0; level < kThresholdLevels; ++level) {
                on[size_t(level)] = doc.Recipe.channelThresholds.enables[row][level] != 0;
                if (!on[size_t(level)])
                    continue;
                y[size_t(level)] = ValueToY(doc, id, level, 1, B, in.origin[0], in.scale[0], in.origin, in.scale,
                                            valueSet);
                const int yl = y[size_t(level)];
                if (yl > 2 && yl < B) {
                    mem.line(x.x1, yl, x.x2, yl);
                    if (plc)
                        mem.line(x.xc, yl, x.xc, B);
                }
            }
            if (const auto range = levelRangeLine(on, y, B))
                mem.line(x.xc, range->top, x.xc, range->bottom);
        }
    }

    // The grid over the bars.
    mem.setPen(pens.GridPen);
    mem.setBackgroundMode(TextBackground::Transparent);
    for (int y : in.yGrid)
        mem.line(L + 2, y, in.graphWidth + 2, y);
    mem.sunkenEdge(in.barPart);
}

void drawTrendBarLabels(GdiPainter& dc, const BarPartInput& in, const QFont& font, const QFont& vertical,
                        int graphLeft, int graphBottom)
{
    const CPendrixZTXDoc& doc = *in.doc;
    const std::vector<BarSignal> bars = barSignals(doc);
    const float bw = in.unitWidth;
    if (bars.empty() || !(bw > 0.0f))
        return;
    std::vector<QString> texts;
    dc.setFont(font);
    int widest = 0;
    for (const BarSignal& b : bars) {
        QString t;
        if (b.id <= 20) {
            const int mass = doc.Recipe.channelMass[b.id - 1];
            t = QStringLiteral("%1").arg(fromCp932(in.app->gasNames.name(mass)), -6);
            widest = std::max(widest, dc.textWidth(t));
        } else if (b.id == 21) {
            t = QStringLiteral("T.P.");
        } else {
            const bool ratio = b.id == 22 ? doc.Recipe.run.ratio1On : doc.Recipe.run.ratio2On;
            t = ratio ? (b.id == 22 ? QStringLiteral("Rat1") : QStringLiteral("Rat2"))
                      : (b.id == 22 ? QStringLiteral("Ana1") : QStringLiteral("Ana2"));
            if (!ratio)
                widest = std::max(widest, dc.textWidth(t));
        }
        texts.push_back(t);
    }
    const int L = in.barPart.left();
    const BarLabels kind = barLabelKind(bw, widest, dc.textHeight());
    if (kind == BarLabels::None)
        return;
    if (kind == BarLabels::Horizontal) {
        for (size_t k = 0; k < texts.size(); ++k) {
            const int x = int((k + 0.5) * bw + (L + graphLeft + 1)) - dc.textWidth(texts[k]) / 2;
            dc.textOut(x, graphBottom + 5, texts[k]);
        }
        return;
    }
    const bool tpBar = std::any_of(bars.begin(), bars.end(), [](const BarSignal& b) { return b.id == 21; });
    const int letter = dc.textWidth(QStringLiteral("A"));
    dc.setFont(vertical);
    if (tpBar)
        widest = std::max(widest, dc.textWidth(QStringLiteral("T.P.")));
    const int height = dc.textHeight();
    const int y = int(widest + graphBottom + 1.5 * letter);
    for (size_t k = 0; k < texts.size(); ++k) {
        const int x = int((k + 0.5) * bw + (L + graphLeft + 1)) - height / 2;
        dc.textOutUpwards(x, y, texts[k]);
    }
}

} // namespace ztx
