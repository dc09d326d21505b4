// The walk of a line by the drawing rules: every pixel from the first point
// towards the second, the second left out. The painters' lines and the
// curves that write their pixels straight into an image take the same walk,
// so they paint the same pixels.
#pragma once

#include <QPoint>

#include <cstdlib>

namespace ztx {

// Calls visit(x, y, i) for the i-th pixel of the line.
template <typename Visit>
void walkGdiLine(QPoint from, QPoint to, Visit&& visit)
{
    int x0 = from.x(), y0 = from.y();
    const int x1 = to.x(), y1 = to.y();
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (int i = 0; x0 != x1 || y0 != y1; ++i) {
        visit(x0, y0, i);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// The same pixels written straight into a 32-bit image (`stride` pixels a
// row) in one colour, for a line that lies wholly inside it. The walk takes
// max(|dx|, |dy|) steps, one pixel each.
inline void writeGdiLine(quint32* bits, qsizetype stride, QPoint from, QPoint to, quint32 colour)
{
    const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
    const qsizetype sx = from.x() < to.x() ? 1 : -1, sy = from.y() < to.y() ? stride : -stride;
    quint32* p = bits + qsizetype(from.y()) * stride + from.x();
    int err = dx + dy;
    for (int n = dx > -dy ? dx : -dy; n > 0; --n) {
        *p = colour;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p += sy;
        }
    }
}

} // namespace ztx
