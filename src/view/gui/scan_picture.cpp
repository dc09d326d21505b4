#include "view/gui/scan_picture.h"

#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "platform/codepage.h"
#include "platform/gui/gdi_rules.h"
#include "view/picture_texts.h"
#include "view/scan_bars.h"

#include <QRegion>


#include <algorithm>

namespace ztx {

namespace {

std::array<bool, 3> presentSignals(const CPendrixZTXDoc& doc)
{
    return {doc.scanSwitches.tp != 0 && doc.ScanSubAxisShown[0] != 0,
            doc.scanSwitches.analog1 != 0 && doc.ScanSubAxisShown[1] != 0,
            doc.scanSwitches.analog2 != 0 && doc.ScanSubAxisShown[2] != 0};
}

QString text(QByteArrayView bytes)
{
    return fromCp932(bytes);
}

// Right-aligned at x 80.
void rightAligned(GdiPainter& dc, int y, QByteArrayView s)
{
    const QString t = text(s);
    dc.textOutRight(80, y, t);
}

} // namespace

// A bar from `top` down to the bottom line: outlined and filled, or a plain
// fill for thin bars.
void drawGraphBar(GdiPainter& mem, int x, int width, int top, int base, bool outlined, const QPen& pen,
             const QBrush& brush, const QColor& plain)
{
    if (top >= base || width <= 0)
        return;
    const QRect bar(x, top, width, base - top);
    if (!outlined) {
        mem.fillRect(bar, plain);
        return;
    }
    mem.setPen(pen);
    mem.setBrush(brush);
    mem.rectangle(bar);
}

MassRange shownMassRange(const CPendrixZTXDoc& doc)
{
    return saneMassRange(doc.dispFirstMassScan, doc.dispLastMassScan, doc.Recipe.scanFirstMass,
                         doc.Recipe.scanLastMass);
}

void drawLevelBar(GdiPainter& dc, const ScanPictureInput& in, int channel, int offset, float value)
{
    const GraphFrame& g = in.frame;
    const ColorTable& colors = in.app->colorTable;
    const int x = g.right + offset + 2;
    dc.fillRect(QRect(x, g.top, 6, g.height), toQColor(colors.Back));
    const size_t c = size_t(std::clamp(channel, 1, 3));
    const int h = levelBarHeight(value, in.doc->logScale[c] == 1, in.scales.origin[c], in.scales.scale[c], g.height);
    const COLORREF colour = channel == 1 ? colors.Total : channel == 2 ? colors.analog1 : colors.analog2;
    dc.fillRect(QRect(x, g.bottom - h, 6, h), toQColor(colour));
}

ScanPictureResult drawScanPicture(const ScanPictureInput& in)
{
    ScanPictureResult result;
    const CPendrixZTXDoc& doc = *in.doc;
    const AppState& app = *in.app;
    const GraphPenSet& pens = *in.pens;
    const ColorTable& colors = app.colorTable;
    const GraphFrame& g = in.frame;
    if (!in.images.surface || !in.images.picture || g.width <= 0 || g.height <= 0)
        return result;
    QImage& surface = *in.images.surface;
    QImage& picture = *in.images.picture;
    const auto& buffer = in.newest ? doc.LatestScan : doc.ShownScan;
    const int count = int(doc.RecordCount());
    const CZTXData* record = nullptr;
    if (count > 0)
        record = &doc.records[size_t(in.newest ? count - 1 : std::clamp<int>(int(doc.ShownRecordIndex), 0, count - 1))];

    GdiPainter dc(&surface);
    dc.setBackgroundColor(in.style.face);
    dc.setTextColor(in.style.text);
    dc.setBackgroundMode(TextBackground::Opaque);
    GdiPainter mem(&picture);
    const QRect pictureRect(0, 0, g.width + 4, g.height + 4);
    const int base = g.paintBottom;
    const bool twoGraph = bool(in.peakTrend);
    if (twoGraph) {
        // The face shows only around the two parts, which are filled with
        // their own background: no pixel is filled twice.
        const QRegion around = QRegion(pictureRect).subtracted(QRegion(in.spectrumPart)).subtracted(QRegion(in.trendPart));
        for (const QRect& r : around)
            mem.fillRect(r, in.style.face);
        mem.fillRect(in.spectrumPart, toQColor(colors.Back));
        mem.sunkenEdge(in.spectrumPart);
    } else {
        mem.fillRect(pictureRect, toQColor(colors.Back));
    }
    const int barWidth = scanBarWidth(in.xUnitWidth);

    const std::array<bool, 3> present = presentSignals(doc);
    const int cursor = doc.cursorScan;
    const bool cursorInBuffer = cursor >= 0 && cursor < kMassNumbers;
    dc.setFont(in.style.fontNormal);

    // The numeric panel: times of the record, the secondary values and the cursor.
    // The 2-graph window keeps its panel by the test of its layout's margin,
    // with its lines closer together.
    const bool panel = twoGraph ? !g.graphOnly && doc.dispScanNum != 0 && g.clientWidth > 400
                                : doc.dispScanNum != 0 && doc.ScanSubAxisCount * 35 + 300 < g.clientWidth;
    const int lineStep = twoGraph ? 40 : 50;
    int cursorY = 100;
    if (panel) {
        const bool values = record != nullptr;
        if (values) {
            const CTime when(record->time);
            rightAligned(dc, 20, when.Format("%m/%d/%y"));
            rightAligned(dc, 35, when.Format("%H:%M:%S"));
            rightAligned(dc, 70, elapsedText(record->time - doc.records[0].time));
        }
        int y = 100;
        if (present[0]) {
            dc.textOut(5, y, QStringLiteral("T.P."));
            if (values)
                dc.textOut(5, y + 20, text(scanPressureValue(buffer[kScanBufferTotalPressure], doc.pressureUnit)));
            y += lineStep;
        }
        const std::array<int, 2> kinds{doc.analog1.dataType, doc.analog2.dataType};
        for (int k = 0; k < 2; ++k) {
            if (!present[size_t(1 + k)])
                continue;
            dc.textOut(5, y, k == 0 ? QStringLiteral("Analog1") : QStringLiteral("Analog2"));
            if (values)
                dc.textOut(5, y + 20,
                           text(scanAnalogValue(buffer[size_t(kScanBufferAnalog1 + k)], kinds[size_t(k)],
                                                doc.pressureUnit)));
            y += lineStep;
        }
        cursorY = y;
        dc.textOut(5, cursorY, QStringLiteral("Cursor"));
        dc.textOut(5, cursorY + 20, text(scanCursorMass(cursor)));
        if (values) {
            // A stored cursor outside the buffer shows a blank value.
            const QByteArray value =
                cursorInBuffer ? scanCursorValue(buffer[size_t(cursor)], doc.Recipe.unitY, doc.pressureUnit)
                               : QByteArray(12, ' ');
            dc.textOut(5, cursorY + 40, text(value));
        }
    }

    // The host lot block and where the channel lists start.
    if (twoGraph ? panel : (panel || !in.newest)) {
        const HostRows& host = in.host;
        const bool lotBlock = host.linkOn && (doc.RemoteRecords != 0 || (doc.fromFile && doc.lotLinked == 1));
        int lines = 0;
        if (lotBlock) {
            dc.setFont(in.style.fontNormal);
            int y = cursorY + 60;
            const auto valueLine = [&](const char* label, const QByteArray& value, bool right) {
                dc.textOut(5, y, QString::fromLatin1(label));
                dc.fillRect(QRect(0, y + 15, g.left - 70, 19), in.style.face);
                const QString t = text(value);
                dc.textOut(right ? hostIdX(dc.textWidth(t)) : 5, y + 15, t);
                y += 30;
                ++lines;
            };
            if (host.lotIdFlag && (!host.lotGlassEnable || host.lotIdAddress != 0))
                valueLine("Lot ID",
                          record ? hostIdText(QByteArrayView(record->lotId.data(), record->lotId.size())) : "", true);
            if (host.subNoFlag && (!host.lotGlassEnable || host.glassIdAddress != 0))
                valueLine(host.lotGlassEnable ? "Glass ID" : "Substrate No",
                          record ? hostIdText(QByteArrayView(record->substrate.data(), record->substrate.size()))
                                 : "",
                          true);
            if (host.pressAddress != 0) {
                dc.textOut(5, y, QStringLiteral("Chamber Press"));
                // While measuring in Local mode the text last written stays.
                if (record && ((doc.RemoteMode && doc.Measuring) || doc.fromFile || !doc.Measuring)) {
                    dc.fillRect(QRect(0, y + 15, g.left - 70, 19), in.style.face);
                    dc.textOut(5, y + 15, text(chamberPressureText(record->hostTotalPressure)));
                }
                y += 30;
                ++lines;
            }
        }
        result.listTop = scanListTop(cursorY, host.linkOn, lotBlock, lines);
    }

    // Vertical grid, bars, cursor bar, horizontal grid.
    const MassRange range = shownMassRange(doc);
    if (twoGraph && in.twoGraphRatio <= 1) {
        in.peakTrend(mem, dc);
        return result;
    }
    mem.setPen(pens.GridPen);
    if (scanVerticalGridShown(g.width, range.first, range.last))
        for (int x : in.scales.xGrid)
            mem.line(x, 2, x, g.height + 2);

    const bool logAxis = doc.logScale[0] == 1;
    const bool outlined = scanBarsOutlined(in.xUnitWidth);
    const auto barTop = [&](int m) {
        return pictureValueY(buffer[size_t(m)], logAxis, in.scales.origin[0], in.scales.scale[0], base);
    };
    for (int m = range.first; m <= range.last; ++m)
        drawGraphBar(mem, scanBarX(m, range.first, in.xUnitWidth), barWidth, barTop(m), base, outlined, pens.BarPen,
                pens.BarBrush, toQColor(colors.Bar));
    if (cursor >= range.first && cursor <= range.last)
        drawGraphBar(mem, scanBarX(cursor, range.first, in.xUnitWidth), barWidth, barTop(cursor), base, outlined,
                pens.CursorPen, pens.CursorBrush, toQColor(colors.Cursor));

    mem.setPen(pens.GridPen);
    if (twoGraph) {
        const int from = in.spectrumPart.left() + 2, to = in.spectrumPart.left() + in.spectrumPart.width() - 2;
        for (int y : in.scales.yGrid)
            mem.line(from, y, to, y);
        in.peakTrend(mem, dc);
        return result;
    }
    for (int y : in.scales.yGrid)
        mem.line(2, y, g.width + 2, y);

    mem.sunkenEdge(pictureRect);
    mem.painter().end();
    dc.painter().drawImage(QPoint(g.left - 2, g.graphOnly ? 2 : 50), picture, pictureRect);

    const auto offsets = levelBarOffsets(present);
    for (int k = 0; k < 3; ++k)
        if (offsets[size_t(k)])
            drawLevelBar(dc, in, k + 1, *offsets[size_t(k)], buffer[size_t(kScanBufferTotalPressure + k)]);
    return result;
}

} // namespace ztx
