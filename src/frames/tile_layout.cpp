#include "frames/tile_layout.h"

#include <algorithm>
#include <cmath>

namespace ztx {

QList<QRect> verticalTileCells(int count, const QRect& area)
{
    QList<QRect> cells;
    if (count <= 0 || area.isEmpty())
        return cells;
    int rows = std::max(1, int(std::sqrt(double(count))));
    const int columns = count / rows;
    const int width = area.width() / columns;
    int placed = 0;
    for (int c = 0; c < columns; ++c) {
        if (c == columns - 1)
            rows = count - placed;
        const int height = area.height() / rows;
        for (int r = 0; r < rows; ++r, ++placed)
            cells << QRect(area.left() + c * width, area.top() + r * height, width, height);
    }
    return cells;
}

QRect placeInCell(const QRect& cell, const QSize& minimum, const QRect& area)
{
    const QSize size = cell.size().expandedTo(minimum);
    const int x = std::max(area.left(), std::min(cell.left(), area.left() + area.width() - size.width()));
    const int y = std::max(area.top(), std::min(cell.top(), area.top() + area.height() - size.height()));
    return QRect(QPoint(x, y), size);
}

QRect keepInShrunkArea(const QRect& window, const QSize& minimum, const QSize& before, const QSize& after)
{
    if (!QRect(QPoint(0, 0), before).contains(window))
        return window;
    const auto fit = [](int start, int length, int least, int edge, int& newStart, int& newLength) {
        newStart = start;
        newLength = length;
        if (start + length <= edge)
            return;
        newLength = std::max(least, edge - start);
        newStart = std::max(0, std::min(start, edge - newLength));
    };
    int x = 0, w = 0, y = 0, h = 0;
    fit(window.left(), window.width(), minimum.width(), after.width(), x, w);
    fit(window.top(), window.height(), minimum.height(), after.height(), y, h);
    return QRect(x, y, w, h);
}

} // namespace ztx
