#include "picture_rig.h"
#include "view/scan_bars.h"

#include <gtest/gtest.h>

using namespace ztx;
using namespace ztx::test;

namespace {

struct ScanRig : PictureRig
{
    ScanRig() : PictureRig(MeasureScan)
    {
        doc->Recipe.scanFirstMass = 1;
        doc->Recipe.scanLastMass = 50;
        doc->dispFirstMassScan = 1;
        doc->dispLastMassScan = 50;
        doc->LatestScan.fill(0.0f);
        doc->LatestScan[28] = 1e-6f;
        doc->LatestScan[18] = 1e-7f;
        doc->LatestScan[40] = 1.0f; // above the top
        doc->cursorScan = 18;
    }
    ScanPictureInput input(const GraphFrame& f, float unitWidth)
    {
        images(f);
        ScanPictureInput in;
        in.doc = doc.get();
        in.app = &app;
        in.pens = &pens;
        in.frame = f;
        in.scales = scales(f);
        in.images = {&surface, &picture};
        in.style = style();
        in.xUnitWidth = unitWidth;
        return in;
    }
};

} // namespace

TEST(ScanPicture, BarsRiseFromTheBottomLineWithTheCursorBar)
{
    ScanRig rig;
    const GraphFrame f = rig.scanFrame(800, 600, 107, 0);
    const float unit = float(f.width) / 50.0f;
    ScanPictureInput in = rig.input(f, unit);
    drawScanPicture(in);
    const QColor bar = colorOf(rig.app.colorTable.Bar);
    const QColor cursor = colorOf(rig.app.colorTable.Cursor);
    const QColor back = colorOf(rig.app.colorTable.Back);
    const int base = f.paintBottom;
    const int mid28 = scanBarX(28, 1, unit) + 3;
    const int top28 = int(base - 6 * (f.height / 8.0f));
    EXPECT_EQ(rig.shown(f, mid28, base - 1 - 1), bar);
    EXPECT_EQ(rig.shown(f, mid28, top28 + 2), bar);
    EXPECT_EQ(rig.shown(f, mid28, top28 - 3), back);
    const int mid18 = scanBarX(18, 1, unit) + 3;
    EXPECT_EQ(rig.shown(f, mid18, base - 3), cursor);
    // Mass 10 reads 0 on a log axis: no bar; mass 40 reaches the top line.
    EXPECT_EQ(rig.shown(f, scanBarX(10, 1, unit) + 3, base - 3), back);
    EXPECT_EQ(rig.shown(f, scanBarX(40, 1, unit) + 3, 3), bar);
    // Wide bars are outlined in the dimmed pen.
    EXPECT_EQ(rig.shown(f, scanBarX(28, 1, unit), base - 10), rig.pens.BarPen.color());
}

TEST(ScanPicture, ThinBarsArePlainFillsAndTheGridFollowsThePitch)
{
    ScanRig rig;
    rig.doc->dispLastMassScan = 50;
    const GraphFrame f = rig.scanFrame(300, 600, 107, 0);
    const float unit = 4.0f;
    rig.xGrid = {2 + 9 * 4, 2 + 19 * 4};
    ScanPictureInput in = rig.input(f, unit);
    drawScanPicture(in);
    const QColor bar = colorOf(rig.app.colorTable.Bar);
    EXPECT_EQ(rig.shown(f, scanBarX(28, 1, unit), f.paintBottom - 10), bar) << "no outline at 4 pixels";
    int grid = 0;
    for (int y = 3; y < f.paintBottom; ++y)
        grid += rig.shown(f, 2 + 9 * 4, y) == rig.pens.GridPen.color();
    EXPECT_GT(grid, 0) << "a vertical grid under 16.7 px per mass";
}

TEST(ScanPicture, LevelBarsPackAndTheListsStartBelowThePanel)
{
    ScanRig rig;
    rig.doc->scanSwitches = {0, 0, 1};
    rig.doc->ScanSubAxisShown = {1, 1, 1};
    rig.doc->ScanSubAxisCount = 1;
    rig.doc->LatestScan[kScanBufferAnalog2] = 1e-8f;
    rig.doc->dispScanNum = 1;
    const GraphFrame f = rig.scanFrame(800, 600, 187, 1);
    ScanPictureInput in = rig.input(f, float(f.width) / 50.0f);
    const ScanPictureResult r = drawScanPicture(in);
    const QColor ana2 = colorOf(rig.app.colorTable.analog2);
    EXPECT_EQ(rig.surface.pixelColor(f.right + 15 + 2 + 3, f.bottom - 1), ana2);
    EXPECT_NE(rig.surface.pixelColor(f.right + 50 + 2 + 3, f.bottom - 1), ana2);
    ASSERT_TRUE(r.listTop);
    EXPECT_EQ(*r.listTop, 150 + 60) << "the cursor lines after Analog2";

    rig.doc->scanSwitches = {0, 0, 0};
    ScanPictureInput plain = rig.input(f, float(f.width) / 50.0f);
    EXPECT_EQ(drawScanPicture(plain).listTop, std::optional<int>(160));
}

TEST(ScanPicture, BadDisplayRangesFallBackToTheRecipe)
{
    ScanRig rig;
    struct Case
    {
        int first, last;
        MassRange expected;
    };
    for (const Case& c : {Case{60, 20, {1, 50}}, Case{1, 420, {1, 50}}, Case{-3, 10, {1, 50}}, Case{5, 9, {5, 9}}}) {
        rig.doc->dispFirstMassScan = c.first;
        rig.doc->dispLastMassScan = c.last;
        const MassRange r = shownMassRange(*rig.doc);
        EXPECT_EQ(r.first, c.expected.first);
        EXPECT_EQ(r.last, c.expected.last);
    }
    // A stored cursor beyond the buffer shows no bar and reads nothing.
    rig.doc->dispFirstMassScan = 1;
    rig.doc->dispLastMassScan = 50;
    rig.doc->cursorScan = 4000;
    rig.doc->dispScanNum = 1;
    const GraphFrame f = rig.scanFrame(800, 600, 187, 0);
    ScanPictureInput in = rig.input(f, float(f.width) / 50.0f);
    drawScanPicture(in);
    SUCCEED();
}
