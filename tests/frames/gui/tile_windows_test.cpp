// Tile (32849) on the main frame's area: the windows in the vertical-tiling
// grid, never below their minimum size and never outside the area, the
// minimised ones left in their row at the bottom.
#include "frame_rig.h"

#include "frames/gui/main_frame.h"
#include "frames/tile_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct TileRig : FrameRig
{
    explicit TileRig(int count, QSize frameSize)
    {
        frame->resize(frameSize);
        frame->show();
        for (int i = 0; i < count; ++i) {
            auto* w = new QMdiSubWindow;
            auto* label = new QLabel(QStringLiteral("window %1").arg(i + 1));
            label->setAutoFillBackground(true);
            w->setWidget(label);
            w->setWindowTitle(QStringLiteral("Sensor %1").arg(i + 1));
            // The sensor window's own minimum.
            w->setMinimumSize(350, 320);
            frame->mdiArea()->addSubWindow(w);
            w->show();
            windows << w;
        }
    }
    QRect area() const { return frame->mdiArea()->viewport()->rect(); }
    QList<QMdiSubWindow*> windows;
};

TEST(TileWindows, ThirtyTwoWindowsKeepTheirMinimumSizeInsideTheAreaInColumnOrder)
{
    TileRig r(32, QSize(1000, 760));
    r.windows[4]->showMaximized();
    r.frame->OnWindowTile();
    const QRect area = r.area();
    const QList<QRect> cells = verticalTileCells(32, area);
    for (int i = 0; i < 32; ++i) {
        const QRect g = r.windows[i]->geometry();
        EXPECT_FALSE(r.windows[i]->isMaximized()) << i;
        EXPECT_GE(g.width(), 350) << i;
        EXPECT_GE(g.height(), 320) << i;
        EXPECT_TRUE(area.contains(g)) << i << " " << g.x() << "," << g.y();
        EXPECT_EQ(g, placeInCell(cells[i], QSize(350, 320), area)) << i;
    }
    // Down a column, then the next one to the right.
    EXPECT_LT(r.windows[0]->y(), r.windows[1]->y());
    EXPECT_LT(r.windows[0]->x(), r.windows[5]->x());
    const QString out = QStringLiteral(ZTX_BIN_DIR "/screens");
    QDir().mkpath(out);
    EXPECT_TRUE(r.frame->grab().toImage().save(out + QStringLiteral("/tile_32_windows.png")));
}

// The channel bar appears after the windows were tiled: it takes room
// from the area and every window stays whole inside what is left.
TEST(TileWindows, TiledWindowsStayWholeWhenTheChannelBarAppears)
{
    for (const int count : {3, 4}) {
        TileRig r(count, QSize(1280, 860));
        r.frame->OnWindowTile();
        const int before = r.area().height();
        r.frame->ShowChannelBar();
        QCoreApplication::processEvents();
        const QRect area = r.area();
        ASSERT_LT(area.height(), before);
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(area.contains(r.windows[i]->geometry())) << count << " windows, window " << i << ": bottom "
                                                                  << r.windows[i]->geometry().bottom() << " of "
                                                                  << area.bottom();
            EXPECT_GE(r.windows[i]->height(), 320);
        }
    }
}

TEST(TileWindows, FourWindowsWithRoomMakeATwoByTwoGridAndAMinimisedOneKeepsItsRow)
{
    TileRig r(5, QSize(1400, 1000));
    r.windows[2]->showMinimized();
    const int iconRow = r.windows[2]->height();
    r.frame->OnWindowTile();
    EXPECT_TRUE(r.windows[2]->isMinimized());
    QRect area = r.area();
    area.setHeight(area.height() - iconRow);
    const QList<QRect> cells = verticalTileCells(4, area);
    const QList<QMdiSubWindow*> tiled{r.windows[0], r.windows[1], r.windows[3], r.windows[4]};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tiled[i]->geometry(), cells[i]) << i;
    EXPECT_GE(cells[1].width(), 350);
    EXPECT_GE(cells[1].height(), 320);
}

} // namespace
