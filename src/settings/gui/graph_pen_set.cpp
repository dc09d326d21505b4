#include "settings/gui/graph_pen_set.h"

#include "settings/app_helpers.h"

namespace ztx {

namespace {

QPen solid(COLORREF c, int width)
{
    QPen pen(toQColor(c));
    pen.setWidth(width);
    pen.setStyle(Qt::SolidLine);
    return pen;
}

QPen dotted(COLORREF c)
{
    QPen pen(toQColor(c));
    pen.setWidth(0);
    pen.setStyle(Qt::DotLine);
    return pen;
}

} // namespace

QColor toQColor(COLORREF c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

COLORREF toColorRef(const QColor& c)
{
    return COLORREF(c.red()) | (COLORREF(c.green()) << 8) | (COLORREF(c.blue()) << 16);
}

COLORREF graphChannelColor(const ColorTable& colors, int k)
{
    if (k >= 1 && k <= 20)
        return colors.ch[size_t(k)];
    switch (k) {
    case 21: return colors.Total;
    case 22: return colors.analog1;
    case 23: return colors.analog2;
    default: return 0;
    }
}

void rebuildColorPens(GraphPenSet& p, const ColorTable& colors, const std::array<qint32, 20>& bold)
{
    for (int k = 1; k <= kGraphChannels; ++k) {
        const COLORREF c = graphChannelColor(colors, k);
        const bool wide = k <= 20 && bold[size_t(k - 1)] != 0;
        p.ChannelPens[size_t(k)] = solid(c, wide ? 3 : 0);
        p.ChannelDimPens[size_t(k)] = solid(DimColor(c), 0);
        p.ChannelDimWidePens[size_t(k)] = solid(DimColor(c), 2);
    }
    for (int k = 1; k <= kGraphChannels; ++k)
        p.ChannelBrushes[size_t(k)] = QBrush(toQColor(graphChannelColor(colors, k)));
    p.GridPen = dotted(colors.Grid);
    p.BarPen = solid(DimColor(colors.Bar), 0);
    p.BarBrush = QBrush(toQColor(colors.Bar));
    p.CursorPen = solid(DimColor(colors.Cursor), 0);
    p.CursorBrush = QBrush(toQColor(colors.Cursor));
    p.MeasurePen = solid(DimColor(colors.Measure), 0);
    p.MeasureBrush = QBrush(toQColor(colors.Measure));
    p.CalibratePen = solid(DimColor(colors.Calibrate), 0);
    p.CalibrateBrush = QBrush(toQColor(colors.Calibrate));
    p.MarkPen = solid(colors.Mark, 0);
    p.MarkDotPen = dotted(colors.Mark);
    p.CalibPointPen = solid(colors.CalibP, 0);
}

void rebuildWindowTextPens(GraphPenSet& p, QColor windowText)
{
    p.WindowTextPen = QPen(windowText, 0);
    p.WindowTextPenWide = QPen(windowText, 2);
}

GraphPenSet buildGraphPens(const ColorTable& colors, const std::array<qint32, 20>& bold, QColor windowText)
{
    GraphPenSet p;
    p.BlackPen = QPen(Qt::black, 0, Qt::SolidLine);
    rebuildWindowTextPens(p, windowText);
    rebuildColorPens(p, colors, bold);
    return p;
}

} // namespace ztx
