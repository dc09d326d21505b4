#include "view/gui/gdi_text.h"

#include "platform/gui/gdi_rules.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace ztx {

namespace {

QPen withoutEnd(const QPen& pen)
{
    QPen p = pen;
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

} // namespace

void GdiText::out(QPainter& p, int x, int y, QByteArrayView text) const
{
    const QString s = QString::fromLatin1(text.data(), text.size());
    if (GdiTextRecord* record = GdiTextRecord::active())
        record->keep({QPoint(x, y), s, color, background, opaque, false});
    const QFontMetrics fm(p.font());
    if (opaque)
        p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), background);
    p.setPen(color);
    p.drawText(QPoint(x, y + fm.ascent()), s);
}

int GdiText::width(QPainter& p, QByteArrayView text) const
{
    return QFontMetrics(p.font()).horizontalAdvance(QString::fromLatin1(text.data(), text.size()));
}

void gdiLine(QPainter& p, const QPen& pen, QPoint from, QPoint to)
{
    p.setPen(withoutEnd(pen));
    p.drawLine(from, to);
}

void gdiPolyline(QPainter& p, const QPen& pen, const QPoint* points, int count)
{
    if (count < 2)
        return;
    p.setPen(withoutEnd(pen));
    p.drawPolyline(points, count);
}

void gdiFill(QPainter& p, const QRect& rect, const QColor& color)
{
    if (rect.width() > 0 && rect.height() > 0)
        p.fillRect(rect, color);
}

void gdiSunkenEdge(QPainter& p, const QRect& r)
{
    const auto hline = [&](int x0, int x1, int y, QColor c) { p.fillRect(QRect(x0, y, x1 - x0, 1), c); };
    const auto vline = [&](int x, int y0, int y1, QColor c) { p.fillRect(QRect(x, y0, 1, y1 - y0), c); };
    const QColor shadow(128, 128, 128), dark(64, 64, 64), light(227, 227, 227), white(255, 255, 255);
    const int l = r.left(), t = r.top(), rt = r.left() + r.width(), b = r.top() + r.height();
    hline(l, rt, b - 1, white);
    vline(rt - 1, t, b, white);
    hline(l, rt - 1, t, shadow);
    vline(l, t, b - 1, shadow);
    hline(l + 1, rt - 1, b - 2, light);
    vline(rt - 2, t + 1, b - 1, light);
    hline(l + 1, rt - 2, t + 1, dark);
    vline(l + 1, t + 1, b - 2, dark);
}

} // namespace ztx
