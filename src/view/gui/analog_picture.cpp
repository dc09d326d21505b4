#include "view/gui/analog_picture.h"

#include "measure/pendrix_doc.h"
#include "platform/gui/gdi_rules.h"
#include "platform/number_text.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/status_line.h"
#include "view/picture_texts.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace ztx {

namespace {

// A layer's pen outlines its bars when they are wide enough to show an
// outline; narrower bars are plain fills of the layer's colour.
struct Layer
{
    const QPen& pen;
    const QBrush& brush;
};

class BarPainter
{
public:
    BarPainter(GdiPainter& gdi, const AnalogPictureInput& in, const AnalogPointRange& range)
        : gdi_(gdi), range_(range), unit_(in.massScale->m_xUnitWidth), width_(analogBarWidth(unit_)),
          baseline_(in.geometry.m_graphPaintBottom), scale_(in.yScales->graph[kMainGraph]),
          sweep_(in.doc->displaySweep.point)
    {
    }

    // The bar of point k: its top, after drawing it.
    int bar(int k, const Layer& layer)
    {
        const int x = analogBarX(k, range_.first, unit_);
        const int top = analogBarTop(sweep_[size_t(k)], scale_, baseline_);
        const QRect r = gdiRect(x, top, x + width_, baseline_);
        if (unit_ > 4.0f) {
            gdi_.setPen(layer.pen);
            gdi_.setBrush(layer.brush);
            gdi_.rectangle(r);
        } else {
            gdi_.fillRect(r, layer.brush.color());
        }
        return top;
    }
    int barX(int k) const { return analogBarX(k, range_.first, unit_); }
    int barWidth() const { return width_; }

private:
    GdiPainter& gdi_;
    AnalogPointRange range_;
    float unit_;
    int width_;
    int baseline_;
    YScale scale_;
    const std::array<float, kAnalogSweepPoints>& sweep_;
};

// Right-aligned to x = 80.
void textRightAt80(GdiPainter& gdi, int y, const QString& text)
{
    gdi.textOutRight(80, y, text);
}

void drawPanel(const AnalogPictureInput& in, const std::array<int, kDacTableSize>& dac)
{
    CPendrixZTXDoc& doc = *in.doc;
    GdiPainter gdi(in.surface);
    gdi.setFont(in.style.fontNormal);
    gdi.setBackgroundColor(in.style.face);
    gdi.setTextColor(in.style.text);
    gdi.setBackgroundMode(TextBackground::Opaque);
    if (doc.analogStartTime != 0) {
        CTime clock = in.now;
        qint64 elapsed = in.now.GetTime() - doc.analogStartTime;
        if (!doc.Measuring) {
            // A stop time before the start (a clock set back, a run cut
            // short before its end was stored) is taken as now, and kept.
            if (doc.analogEndTime < doc.analogStartTime)
                doc.analogEndTime = in.now.GetTime();
            clock = CTime(doc.analogEndTime);
            elapsed = doc.analogEndTime - doc.analogStartTime;
        }
        textRightAt80(gdi, 20, clock.FormatText("%H:%M:%S"));
        textRightAt80(gdi, 55, QString::fromLatin1(elapsedText(elapsed)));
    }
    const int c = doc.cursorAnalog;
    gdi.textOut(5, 100, QStringLiteral("Cursor"));
    gdi.textOut(5, 120, QString::fromLatin1(formatText("DAC=%4d    ", c)));
    // A stored cursor outside the sweep has no value to show.
    if (c < 0 || c >= kAnalogSweepPoints)
        return;
    const double mass = shownMass(dacToMass(c, dac));
    gdi.textOut(5, 140, QString::fromLatin1(formatText("amu=%5.2f     ", mass)));
    gdi.textOut(5, 160, QString::fromLatin1(shownExponent(double(doc.displaySweep.point[size_t(c)])) + "A "));
}

} // namespace

std::array<int, kDacTableSize> documentDacTable(const CPendrixZTXDoc& doc)
{
    std::array<int, kDacTableSize> d{};
    for (size_t m = 0; m < d.size() && m < doc.calibration.size(); ++m)
        d[m] = doc.calibration[m].dac;
    return d;
}

void drawAnalogPicture(const AnalogPictureInput& in)
{
    if (!in.doc || !in.picture || in.picture->isNull() || !in.pens || !in.yScales || !in.massScale)
        return;
    CPendrixZTXDoc& doc = *in.doc;
    const GraphGeometry& g = in.geometry;
    const std::array<int, kDacTableSize> dac = documentDacTable(doc);
    const AnalogPointRange range = analogPointRange(doc.dispFirstMassAnalog, doc.dispLastMassAnalog, in.maximumMass);

    if (doc.dispAnalogNum && in.clientWidth > 300 && in.surface && !in.surface->isNull())
        drawPanel(in, dac);

    GdiPainter gdi(in.picture);
    const QRect graph(0, 0, g.m_graphWidth + 4, g.m_graphHeight + 4);
    gdi.fillRect(graph, toQColor(in.app->colorTable.Back));
    const GraphPenSet& pens = *in.pens;
    BarPainter bars(gdi, in, range);

    for (int k = range.first; k <= range.last; ++k)
        bars.bar(k, {pens.BarPen, pens.BarBrush});

    const int latest = doc.LatestAnalogIndex;
    if (doc.Measuring && range.contains(latest))
        for (int k = latest; k <= std::min(latest + 19, kAnalogSweepPoints - 1); ++k)
            bars.bar(k, {pens.MeasurePen, pens.MeasureBrush});

    gdi.setBackgroundMode(TextBackground::Transparent);
    gdi.setTextColor(syscolor::windowText());
    gdi.setFont(in.style.fontNormal);
    for (int m = 1; m <= 400 && m < int(doc.calibration.size()); ++m) {
        const CalibrationPoint& p = doc.calibration[size_t(m)];
        if (!p.set || !range.contains(p.pointDac))
            continue;
        const int top = bars.bar(p.pointDac, {pens.CalibratePen, pens.CalibrateBrush});
        const QString label = QString::number(m);
        const int x = bars.barX(p.pointDac) - (gdi.textWidth(label) - bars.barWidth()) / 2;
        gdi.textOut(x, top < 22 ? 2 : top - 20, label);
    }

    if (range.contains(doc.cursorAnalog))
        bars.bar(doc.cursorAnalog, {pens.CursorPen, pens.CursorBrush});

    gdi.setPen(pens.GridPen);
    for (int i = 0; i < in.yScales->m_yGridCount; ++i) {
        const int y = in.yScales->m_yGridY[size_t(i)];
        gdi.line(2, y, g.m_graphWidth + 2, y);
    }
    for (int i = 0; i < in.massScale->m_xGridCount; ++i) {
        const int x = in.massScale->m_xGridX[size_t(i)];
        gdi.line(x, 2, x, g.m_graphHeight + 2);
    }
    gdi.sunkenEdge(graph);

    if (in.graphOnly && in.app)
        drawGraphOnlyStatusLine(gdi, doc, *in.app, in.style.fontSmall, graph);
}

} // namespace ztx
