// Where Tile puts the windows: the vertical-tiling grid and a window's place
// in its cell when its minimum size does not fit.
#include "frames/tile_layout.h"

#include <gtest/gtest.h>

using ztx::keepInShrunkArea;
using ztx::placeInCell;
using ztx::verticalTileCells;

TEST(TileLayout, WindowsFillColumnsOfAGridWhoseLastColumnTakesTheRest)
{
    const QRect area(0, 0, 1200, 900);
    // Few windows stand side by side, the full height each.
    EXPECT_EQ(verticalTileCells(3, area),
              (QList<QRect>{QRect(0, 0, 400, 900), QRect(400, 0, 400, 900), QRect(800, 0, 400, 900)}));
    EXPECT_EQ(verticalTileCells(4, area), (QList<QRect>{QRect(0, 0, 600, 450), QRect(0, 450, 600, 450),
                                                        QRect(600, 0, 600, 450), QRect(600, 450, 600, 450)}));
    // Five: two columns, the second of three.
    EXPECT_EQ(verticalTileCells(5, area), (QList<QRect>{QRect(0, 0, 600, 450), QRect(0, 450, 600, 450),
                                                        QRect(600, 0, 600, 300), QRect(600, 300, 600, 300),
                                                        QRect(600, 600, 600, 300)}));
    // Thirty-two: five columns of five, the sixth of seven.
    const QList<QRect> cells = verticalTileCells(32, area);
    ASSERT_EQ(cells.size(), 32);
    EXPECT_EQ(cells[0], QRect(0, 0, 200, 180));
    EXPECT_EQ(cells[5], QRect(200, 0, 200, 180));
    EXPECT_EQ(cells[24], QRect(800, 720, 200, 180));
    EXPECT_EQ(cells[25], QRect(1000, 0, 200, 128));
    EXPECT_EQ(cells[31], QRect(1000, 768, 200, 128));
    EXPECT_TRUE(verticalTileCells(0, area).isEmpty());
    EXPECT_EQ(verticalTileCells(1, QRect(5, 7, 300, 200)), (QList<QRect>{QRect(5, 7, 300, 200)}));
}

TEST(TileLayout, AWindowKeepsItsMinimumSizeAndStaysInsideTheArea)
{
    const QRect area(0, 0, 800, 700);
    const QSize minimum(350, 320);
    // A cell large enough is taken as it is.
    EXPECT_EQ(placeInCell(QRect(400, 350, 400, 350), minimum, area), QRect(400, 350, 400, 350));
    // Too small: the minimum, at the cell's corner while that fits...
    EXPECT_EQ(placeInCell(QRect(100, 100, 133, 140), minimum, area), QRect(100, 100, 350, 320));
    // ...moved back so that it ends at the area's right and bottom edges.
    EXPECT_EQ(placeInCell(QRect(666, 560, 133, 140), minimum, area), QRect(450, 380, 350, 320));
    // An area smaller than the minimum: from its top left corner, larger than it.
    EXPECT_EQ(placeInCell(QRect(100, 100, 100, 100), minimum, QRect(0, 0, 300, 300)), QRect(0, 0, 350, 320));
}

TEST(TileLayout, AWindowInsideAShrunkAreaShrinksToItsEdgeAndMovesOnlyBelowItsMinimum)
{
    const QSize before(1200, 900);
    const QSize after(1200, 850);
    const QSize minimum(350, 320);
    struct Row
    {
        QRect window;
        QRect kept;
    } rows[] = {
        // The full height of the old area: up to the new bottom edge.
        {QRect(0, 0, 400, 900), QRect(0, 0, 400, 850)},
        // The lower of two: smaller, and up where its minimum needs it.
        {QRect(0, 450, 600, 450), QRect(0, 450, 600, 400)},
        {QRect(0, 600, 600, 300), QRect(0, 530, 600, 320)},
        // Inside the new area, or outside the old one: as it was.
        {QRect(0, 0, 600, 450), QRect(0, 0, 600, 450)},
        {QRect(100, 700, 400, 400), QRect(100, 700, 400, 400)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(keepInShrunkArea(r.window, minimum, before, after), r.kept) << r.window.y() << "+" << r.window.height();
    // A narrower area works the same way from the right.
    EXPECT_EQ(keepInShrunkArea(QRect(800, 0, 400, 900), minimum, before, QSize(1000, 900)), QRect(650, 0, 350, 900));
}
