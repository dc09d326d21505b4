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

} // namespace ztx
