#include "view/gui/value_panel.h"

#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "platform/number_text.h"
#include "platform/codepage.h"
#include "platform/gui/gdi_rules.h"
#include "view/picture_texts.h"
#include "view/trend_window.h"


#include <cmath>

namespace ztx {

namespace {

constexpr int kChannelRows = 20;

// One row of the panel or legend: its name, its pen, and the value slot in
// the records (-1 for none).
struct PanelRow
{
    QByteArray name;
    const QPen* pen = nullptr;
    int slot = -1;
    enum Kind
    {
        Channel,
        TotalPressure,
        Analog1,
        Analog2
    } kind = Channel;
};

bool ratioSlot(const CPendrixZTXDoc& doc, int which)
{
    if (doc.measureMode == MeasureHeLeak)
        return false;
    return (which == 1 ? doc.Recipe.run.ratio1On : doc.Recipe.run.ratio2On) != 0;
}

// The shown rows in panel order; names in the panel's "%-6s " form or the
// legend's "%-6s".
int shownRows(const CPendrixZTXDoc& doc, const AppState& app, const GraphPenSet& pens, bool legend,
              std::array<PanelRow, kChannelRows + 3>& rows)
{
    int count = 0;
    forEachShownTrendSignal(doc, [&](int id, int slot) {
        if (id <= kChannelRows) {
            const QByteArray gas = app.gasNames.name(doc.Recipe.channelMass[id - 1]);
            rows[size_t(count++)] = PanelRow{legend ? formatText("%-6s", gas) : trendChannelName(gas),
                                             &pens.ChannelPens[size_t(id)], slot, PanelRow::Channel};
            return;
        }
        const int s = id - kChannelRows - 1;
        QByteArray name = s == 0 ? "T.P.   " : ratioSlot(doc, s) ? formatText("Rat%d   ", s) : formatText("Ana%d   ", s);
        rows[size_t(count++)] = PanelRow{name, &pens.ChannelPens[size_t(id)], slot, PanelRow::Kind(1 + s)};
    });
    return count;
}

int unitKindOf(const CPendrixZTXDoc& doc)
{
    return doc.measureMode == MeasureTrend ? doc.Recipe.trendUnitY : doc.Recipe.unitY;
}

QByteArray rowValue(const CPendrixZTXDoc& doc, const PanelRow& row, const CZTXData& record)
{
    if (row.slot < 0 || size_t(row.slot) >= record.values.size())
        return kTrendNoValue;
    const double v = record.values[size_t(row.slot)];
    switch (row.kind) {
    case PanelRow::Channel: return trendChannelValue(v, unitKindOf(doc), doc.pressureUnit);
    case PanelRow::TotalPressure: return trendPressureValue(v, doc.pressureUnit);
    case PanelRow::Analog1: return trendAnalogValue(v, ratioSlot(doc, 1), doc.analog1.dataType, doc.pressureUnit);
    case PanelRow::Analog2: return trendAnalogValue(v, ratioSlot(doc, 2), doc.analog2.dataType, doc.pressureUnit);
    }
    return kTrendNoValue;
}

// Two pixel rows of the curve's pen, end points left out.
void colourLine(GdiPainter& dc, const QPen& pen, int x0, int x1, int y)
{
    dc.setPen(pen);
    dc.line(x0, y + 14, x1, y + 14);
    dc.line(x0, y + 15, x1, y + 15);
}

QString text(QByteArrayView bytes)
{
    return fromCp932(bytes);
}

} // namespace

bool PanelTextCache::shows(int x, int y, const QString& text)
{
    const quint64 key = (quint64(quint32(x)) << 32) | quint32(y);
    auto it = texts.find(key);
    if (it != texts.end() && *it == text)
        return true;
    texts.insert(key, text);
    return false;
}

LegendLayout planTrendLegend(int count, int clientHeight, int rowHeight, int nameWidth, int rightLimit)
{
    constexpr int kTop = 30, kPitch = 18, kLeft = 5, kLineEnd = 50, kColumnGap = 4;
    // A row's cell: its text, and the colour line 14 and 15 below its top.
    const int cell = std::max(rowHeight, 16);
    LegendLayout out;
    if (count <= 0 || clientHeight < kTop + cell)
        return out;
    // The pitch at which n rows reach down to the client's bottom at most,
    // never closer than one free pixel row between two cells.
    const auto pitchFor = [&](int n) {
        if (n <= 1 || kTop + (n - 1) * kPitch + cell <= clientHeight)
            return kPitch;
        return std::clamp((clientHeight - kTop - cell) / (n - 1), cell + 1, kPitch);
    };
    const auto rowsAt = [&](int pitch) { return (clientHeight - kTop - cell) / pitch + 1; };
    const auto column = [&](int n, int x, int lineEnd, int pitch) {
        for (int k = 0; k < n; ++k)
            out.rows.push_back({x, kTop + k * pitch, lineEnd});
    };

    int pitch = pitchFor(count);
    const int perColumn = rowsAt(pitch);
    if (perColumn >= count) {
        column(count, kLeft, kLineEnd, pitch);
        return out;
    }
    // Two columns, each as wide as the widest name, lines as long.
    const int width = std::max(nameWidth, 1);
    const int secondX = kLeft + width + kColumnGap;
    if (secondX + width <= rightLimit) {
        const int half = (count + 1) / 2;
        pitch = pitchFor(half);
        const int fit = rowsAt(pitch);
        const int first = fit >= half ? half : fit;
        column(first, kLeft, kLeft + width, pitch);
        column(std::min(count - first, fit), secondX, secondX + width, pitch);
        out.trimmedNames = true;
        return out;
    }
    column(perColumn, kLeft, kLineEnd, pitch);
    return out;
}

bool trendPanelShown(bool numericOn, int clientWidth, int secondaryAxes, bool twoGraph)
{
    return numericOn && clientWidth > 35 * secondaryAxes + (twoGraph ? 450 : 300);
}

HostRows hostRowsOf(const AppState& app, PlcLink* plc, int sensor)
{
    HostRows rows;
    rows.linkOn = app.PlcFlag != 0 || app.CCLinkFlg != 0;
    if (!plc)
        return rows;
    const PlcLink::DisplayInfo info = plc->SensorDisplayInfo(sensor);
    rows.lotIdFlag = info.lotIdFlag != 0;
    rows.subNoFlag = info.subNoFlag != 0;
    rows.lotGlassEnable = info.lotGlassIdEnable == 1;
    rows.lotIdAddress = info.lotIdAddress;
    rows.glassIdAddress = info.glassIdAddress;
    rows.pressAddress = info.chamberPressAddress;
    return rows;
}

void drawTrendValuePanel(GdiPainter& dc, const TrendPanelInput& in)
{
    const CPendrixZTXDoc& doc = *in.doc;
    std::array<PanelRow, kChannelRows + 3> rows;
    const bool panel = trendPanelShown(doc.dispTrendNum != 0, in.clientWidth, in.secondaryAxes, in.twoGraph);
    const int count = shownRows(doc, *in.app, *in.pens, !panel, rows);
    dc.setBackgroundColor(in.style.face);
    dc.setTextColor(in.style.text);
    dc.setBackgroundMode(TextBackground::Opaque);

    if (!panel) {
        if (in.refresh)
            return;
        dc.setFont(in.style.fontSmall);
        int nameWidth = 0;
        for (int k = 0; k < count; ++k)
            nameWidth = std::max(nameWidth, dc.textWidth(text(rows[size_t(k)].name.trimmed())));
        // Left of the Y axis title, which runs upwards from x = left - 70.
        const LegendLayout legend =
            planTrendLegend(count, in.clientHeight, dc.textHeight(), nameWidth, in.graphLeft - 72);
        for (size_t k = 0; k < legend.rows.size(); ++k) {
            const LegendLayout::Row& at = legend.rows[k];
            const QByteArray& name = rows[k].name;
            dc.textOut(at.x, at.y, text(legend.trimmedNames ? name.trimmed() : name));
            colourLine(dc, *rows[k].pen, at.x, at.lineEnd, at.y);
        }
        return;
    }

    // Writes a text unless the window still shows it there; true when written.
    const auto cachedOut = [&](int x, int y, const QString& t) {
        if (in.cache && in.cache->shows(x, y, t))
            return false;
        dc.textOut(x, y, t);
        return true;
    };
    const int n = int(doc.RecordCount());
    const CZTXData* record = nullptr;
    if (n > 0)
        record = &doc.records[size_t(std::clamp(in.cursorIndex, 0, n - 1))];

    if (record) {
        dc.setFont(in.style.fontNormal);
        cachedOut(5, 20, text(CTime(record->time).Format("%Y.%m.%d %H:%M:%S")));
        const double since = trendTime(*record) - trendTime(doc.records[0]);
        const qint64 seconds = std::isfinite(since) ? qint64(std::clamp(since, -1e12, 1e12)) : 0;
        cachedOut(5, 55, text(elapsedText(seconds)));
    }
    dc.setFont(in.style.fontSmall);

    // The host rows: the chamber, the lot and substrate of the record and the
    // chamber pressure the host reported with it.
    int hostHeight = 0;
    const HostRows& host = in.host;
    if (host.linkOn && (doc.lotDisplay != 0 || (doc.fromFile && doc.lotLinked == 1))) {
        const int clearWidth = in.graphLeft - 70;
        const auto clearRow = [&](int y) { dc.fillRect(QRect(0, y, clearWidth, 19), in.style.face); };
        int h = 35;
        if (record) {
            clearRow(90);
            dc.textOutRight(80, 90, text(doc.chamberName));
        }
        if (host.lotIdFlag && (!host.lotGlassEnable || host.lotIdAddress != 0)) {
            if (record) {
                const QByteArray lot = hostIdText(QByteArrayView(record->lotId.data(), record->lotId.size()));
                clearRow(125);
                dc.textOut(hostIdX(dc.textWidth(text(lot))), 125, text(lot));
            }
            h = 70;
        }
        if (host.subNoFlag && (!host.lotGlassEnable || host.glassIdAddress != 0)) {
            if (record) {
                const QByteArray sub =
                    hostIdText(QByteArrayView(record->substrate.data(), record->substrate.size()));
                clearRow(h + 90);
                dc.textOut(hostIdX(dc.textWidth(text(sub))), h + 90, text(sub));
            }
            h += 35;
        }
        if (host.pressAddress != 0) {
            // While measuring in Local mode the text last written stays.
            if (record && (!doc.Measuring || doc.fromFile || doc.RemoteMode)) {
                clearRow(h + 90);
                dc.textOut(5, h + 90, text(chamberPressureText(record->hostTotalPressure)));
            }
            h += 35;
        }
        hostHeight = h;
    }

    for (int k = 0, y = hostHeight + 80; k < count; ++k, y += 18) {
        const PanelRow& row = rows[size_t(k)];
        // The value's opaque cell reaches over the colour line, which is
        // drawn again after any text of its row.
        const bool name = cachedOut(5, y, text(row.name));
        const bool value = cachedOut(55, y, text(record ? rowValue(doc, row, *record) : QByteArray(kTrendNoValue)));
        if (name || value)
            colourLine(dc, *row.pen, 60, 125, y);
    }
}

} // namespace ztx
