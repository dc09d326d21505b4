#include "platform/gui/gdi_drawing.h"

#include <QPainter>

#include <cstdlib>

namespace ztx {

std::vector<QPoint> gdiLinePixels(QPoint from, QPoint to)
{
    // Bresenham's walk along the major axis; the walk stops before `to`.
    std::vector<QPoint> pixels;
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    while (x != to.x() || y != to.y()) {
        pixels.emplace_back(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return pixels;
}

void drawGdiLine(QPainter& painter, QPoint from, QPoint to)
{
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor colour = painter.pen().color();
    for (const QPoint& p : gdiLinePixels(from, to))
        painter.fillRect(p.x(), p.y(), 1, 1, colour);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

} // namespace ztx
