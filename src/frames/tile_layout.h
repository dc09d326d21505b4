// Where Tile (32849) puts the windows of the main window's area: a grid
// filled column by column, as vertical tiling does. With n windows the grid
// has floor(sqrt(n)) rows and n / rows columns; the last column takes the
// windows that are left, so 3 windows stand side by side, 4 make a 2 x 2
// grid and 32 make five columns of five and a sixth of seven.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace ztx {

// The cells of `count` windows in `area`, in the order the windows are
// given: down the first column, then down the next.
QList<QRect> verticalTileCells(int count, const QRect& area);

// A window's place in its cell when it cannot be smaller than `minimum`: at
// least that size, moved left and up as far as needed to stay inside
// `area` (never beyond its left or top edge). A window too large for its
// cell overlaps its neighbours rather than leaving the area, which has no
// scroll bars to reach it there.
QRect placeInCell(const QRect& cell, const QSize& minimum, const QRect& area);

// A window's place once the area shrank from `before` to `after` (a bar of
// the main window appeared): a window that lay inside the old area and now
// crosses the new right or bottom edge is made smaller up to that edge (not
// below `minimum`), then moved left and up as far as needed to stay inside
// (never beyond the left or top edge). Others keep their place.
QRect keepInShrunkArea(const QRect& window, const QSize& minimum, const QSize& before, const QSize& after);

} // namespace ztx
