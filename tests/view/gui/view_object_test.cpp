// The view object: its controls, its two images and the redraw model.
#include "view_rig.h"

#include "platform/gui/spin_button.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace ztx;

TEST(ViewObject, HoldsTheControlsOfTheFormWithTheirIds)
{
    ViewRig rig;
    for (int id : {1072, 1074, 1073, 1029, 1246, 1844, 1050, 1030, 1051, 1033, 1031, 1032, 1034, 1035, 2546, 2547,
                   2610, 2609})
        EXPECT_NE(rig.view->control(id), nullptr) << id;
    ASSERT_EQ(rig.view->m_comboSpan->count(), 18);
    EXPECT_EQ(rig.view->m_comboSpan->itemText(0), "30sec");
    EXPECT_EQ(rig.view->m_comboSpan->itemText(7), "1hour");
    EXPECT_EQ(rig.view->m_comboSpan->itemText(17), "90days");
    EXPECT_EQ(rig.view->m_scrollMain->maximum(), 0x7FFF);
    EXPECT_EQ(rig.view->m_scrollMain->value(), 0x7FFF);
    EXPECT_FALSE(rig.view->m_scrollMain->isEnabled());
    EXPECT_EQ(rig.view->m_spanSeconds[17], 7776000);
    EXPECT_EQ(rig.view->m_spanDivisions[13], 7);
}

TEST(ViewObject, PictureIsTheClientLessItsMarginsAndKeptWhenTooSmall)
{
    ViewRig rig(KindTrend, 800, 600);
    EXPECT_EQ(rig.view->m_memBitmap.size(), QSize(725, 575));
    const QImage before = rig.view->m_memBitmap;
    rig.view->OnSize(75, 400);
    EXPECT_EQ(rig.view->m_memBitmap.size(), QSize(725, 575));
    rig.view->OnSize(400, 25);
    EXPECT_EQ(rig.view->m_memBitmap.size(), QSize(725, 575));
    rig.doc->onlyGraphLayout = true;
    rig.view->OnSize(300, 200);
    EXPECT_EQ(rig.view->m_memBitmap.size(), QSize(300, 200));
}

TEST(ViewObject, ArrowPicturesArePixelExact)
{
    const QColor face(240, 240, 240), text(0, 0, 0);
    const QImage up = CPendrixZTXView::arrowUpPicture(face, text);
    const QImage down = CPendrixZTXView::arrowDownPicture(face, text);
    ASSERT_EQ(up.size(), QSize(7, 4));
    ASSERT_EQ(down.size(), QSize(6, 4));
    auto row = [](const QImage& img, int y) {
        std::string s;
        for (int x = 0; x < img.width(); ++x)
            s += (img.pixel(x, y) & 0xFFFFFF) == 0 ? '#' : '.';
        return s;
    };
    EXPECT_EQ(row(up, 0), "...##..");
    EXPECT_EQ(row(up, 1), "..####.");
    EXPECT_EQ(row(up, 2), ".######");
    EXPECT_EQ(row(up, 3), ".......");
    EXPECT_EQ(row(down, 0), "######");
    EXPECT_EQ(row(down, 1), ".####.");
    EXPECT_EQ(row(down, 2), "..##..");
    EXPECT_EQ(row(down, 3), "......");
}

TEST(ViewObject, EmptyTrendPictureReachesTheSurfaceAtItsPlace)
{
    ViewRig rig(KindTrend, 800, 600);
    rig.draw();
    const GraphGeometry& g = *rig.view;
    EXPECT_EQ(g.m_graphTop, 52);
    EXPECT_EQ(g.m_graphBottom, 538);
    // Inside the frame the picture is the "Back" colour, at (left, 52) and beyond.
    EXPECT_EQ(rig.surfaceAt(g.m_graphLeft + 10, 60), rgbOf(rig.app.colorTable.Back));
    EXPECT_EQ(rig.surfaceAt(g.m_graphRight - 1, g.m_graphBottom - 1), rgbOf(rig.app.colorTable.Back));
    // The sunken edge: the picture's (0, 0) is the shadow at (left - 2, 50).
    EXPECT_EQ(rig.surfaceAt(g.m_graphLeft - 2, 50), syscolor::buttonShadow().rgb() & 0xFFFFFF);
    // Outside the picture the window face.
    EXPECT_EQ(rig.surfaceAt(5, 300), syscolor::buttonFace().rgb() & 0xFFFFFF);
}

TEST(ViewObject, DrawsNothingBeforeDisplayReadyOrWithoutRecipe)
{
    for (int variant = 0; variant < 2; ++variant) {
        ViewRig rig(KindTrend);
        if (variant == 0)
            rig.doc->DisplayReady = 0;
        else
            rig.doc->recipeNo = -1;
        rig.draw();
        EXPECT_EQ(rig.view->layoutCount(), 0);
        EXPECT_EQ(rig.surfaceAt(rig.view->width() / 2, rig.view->height() / 2),
                  syscolor::buttonFace().rgb() & 0xFFFFFF);
    }
}

TEST(ViewObject, RefreshDoesNotRelayOut)
{
    ViewRig rig(KindTrend);
    rig.draw();
    EXPECT_EQ(rig.view->layoutCount(), 1);
    rig.view->DrawTrendGraph();
    rig.view->RefreshScanGraph();
    EXPECT_EQ(rig.view->layoutCount(), 1);
    rig.view->UpdateAllViews();
    EXPECT_EQ(rig.view->layoutCount(), 2);
}

TEST(ViewObject, FileOpenedRedrawDrawsTwiceOnce)
{
    ViewRig rig(KindTrend);
    rig.app.FileOpenedRedraw = 1;
    rig.draw();
    EXPECT_EQ(rig.app.FileOpenedRedraw, 2);
    EXPECT_EQ(rig.view->layoutCount(), 2);
    rig.draw();
    EXPECT_EQ(rig.view->layoutCount(), 3);
}

TEST(ViewObject, AnalogSelectorShowsAndHides)
{
    ViewRig rig(KindAnalog);
    rig.doc->sweepList.resize(5);
    rig.view->show();
    rig.view->ShowAnalogScanSelector(5);
    EXPECT_TRUE(rig.view->m_editSweep->isVisibleTo(rig.view.get()));
    EXPECT_EQ(rig.view->m_spinSweep->position(), 5);
    EXPECT_EQ(rig.view->m_spinSweep->maximum(), 5);
    rig.doc->sweepList.clear();
    rig.view->ShowAnalogScanSelector(0);
    EXPECT_FALSE(rig.view->m_editSweep->isVisibleTo(rig.view.get()));
    EXPECT_FALSE(rig.view->m_spinSweep->isVisibleTo(rig.view.get()));
}

TEST(ViewObject, HalveColorHalvesEachComponent)
{
    EXPECT_EQ(CPendrixZTXView::HalveColor(0x00FF7F03), 0x007F3F01u);
    EXPECT_EQ(CPendrixZTXView::HalveColor(0xdae0da), 0x6d706du);
}
