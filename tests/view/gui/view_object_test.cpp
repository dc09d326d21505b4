// The view object: its controls, its two images and the redraw model.
#include "view_rig.h"

#include "platform/gui/spin_button.h"
#include "platform/private_profile.h"
#include "settings/profile_keys.h"
#include "settings/profile_settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <cstring>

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

// The scan refresh runs after every scan frame and at each run start and
// stop: only a Scan window draws a scan; a window of another kind keeps its
// own picture, its texts and its grid.
TEST(ViewObject, AScanRefreshLeavesAWindowOfAnotherKindAsItWas)
{
    for (const int kind : {KindTrend, KindHeLeak, KindAnalog, KindCalibration, KindDegas}) {
        ViewRig rig(kind);
        rig.draw();
        const QImage surface = rig.view->surface().copy();
        const QImage picture = rig.view->m_memBitmap.copy();
        rig.view->RefreshScanGraph();
        EXPECT_TRUE(surface == rig.view->surface()) << "kind " << kind;
        EXPECT_TRUE(picture == rig.view->m_memBitmap) << "kind " << kind;
    }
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

// Pictures to look at: ZTX_VIEW_PNG names a folder.
TEST(ViewObject, RendersEachKindForALook)
{
    const QByteArray folder = qgetenv("ZTX_VIEW_PNG");
    if (folder.isEmpty())
        GTEST_SKIP();
    for (int kind : {KindScan, KindTrend, KindAnalog, KindCalibration, KindDegas}) {
        ViewRig rig(kind, 900, 600);
        rig.doc->dispScanNum = rig.doc->dispTrendNum = rig.doc->dispAnalogNum = 1;
        rig.doc->Recipe.scanFirstMass = 1;
        rig.doc->Recipe.scanLastMass = 100;
        rig.doc->dispFirstMassScan = 1;
        rig.doc->dispLastMassScan = 100;
        rig.doc->dispFirstMassAnalog = 1;
        rig.doc->dispLastMassAnalog = 50;
        for (int m = 0; m < 401; ++m)
            rig.doc->calibration[size_t(m)].dac = (m - 1) * 20 + 10;
        rig.doc->trendSwitches.tp = 1;
        rig.doc->subGraphShown = {1, 0, 1};
        rig.doc->trendSwitches.analog2 = 1;
        rig.doc->scanSwitches.tp = 1;
        rig.doc->ScanSubAxisShown = {1, 0, 0};
        rig.doc->ScanSubAxisCount = 1;
        rig.doc->subGraphCount = 2;
        rig.setScale(0, 1, 1, -3, 1, -7);
        rig.setScale(0, 3, 5, 0, 1, 0);
        rig.doc->logScale[3] = 0;
        rig.doc->comment = "a comment";
        std::strncpy(rig.doc->Recipe.name, "Trend recipe", sizeof(rig.doc->Recipe.name));
        rig.view->resize(900, 600);
        rig.draw();
        rig.view->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/view-kind%1.png").arg(kind));
    }
}

TEST(ViewObject, DisplaySettingsComeFromTheProfileAndGoBack)
{
    ViewRig rig(KindTrend);
    const PrivateProfileFile profile =
        PrivateProfileFile::fromBytes("[Sensor1]\r\nTop1P0=5\r\nTop2P0=-3\r\nBottom1P0=1\r\nBottom2P0=-9\r\nLog0=1\r\n"
                                      "H_Scale=9\r\nDispTrendNum=0\r\nTrend1=0\r\n");
    rig.app.sensorSettings[1] = readSensorSettings(profile, 1, rig.app);
    rig.doc->AttachSensor(1, 0);
    rig.doc->measureMode = KindTrend;
    rig.doc->Recipe.trendUnitY = 1;
    rig.doc->pressureUnit = 0;
    rig.draw();
    const YScale& main = rig.view->m_yScales.graph[0];
    EXPECT_DOUBLE_EQ(main.top, 5e-3);
    EXPECT_DOUBLE_EQ(main.bottom, 1e-9);
    EXPECT_EQ(rig.view->m_comboSpan->currentIndex(), 9);
    EXPECT_EQ(rig.view->m_graphLeft, 127); // no numeric panel

    SensorSettings back = defaultSensorSettings(1, rig.app);
    rig.doc->StoreDisplaySettings(back);
    PrivateProfileFile written = PrivateProfileFile::fromBytes("");
    writeSensorSettings(written, 1, back);
    EXPECT_EQ(written.getInt("Sensor1", "Top1P0", 0), 5);
    EXPECT_EQ(written.getInt("Sensor1", "Top2P0", 0), -3);
    EXPECT_EQ(written.getInt("Sensor1", "Bottom1P0", 0), 1);
    EXPECT_EQ(written.getInt("Sensor1", "Bottom2P0", 0), -9);
    EXPECT_EQ(written.getInt("Sensor1", "H_Scale", 0), 9);
    EXPECT_EQ(written.getInt("Sensor1", "DispTrendNum", 1), 0);
    EXPECT_EQ(written.getInt("Sensor1", "Trend1", 1), 0);
}

namespace {
class DisplayInfoPlc : public PlcLink
{
public:
    DisplayInfo info;
    DisplayInfo SensorDisplayInfo(int) override { return info; }
};
// Whether any pixel of the row band [y, y + h) between x0 and x1 differs from the face.
bool inked(const QImage& img, int x0, int x1, int y, int h)
{
    const QRgb face = syscolor::buttonFace().rgb() & 0xFFFFFF;
    for (int yy = y; yy < y + h; ++yy)
        for (int x = x0; x < x1; ++x)
            if ((img.pixel(x, yy) & 0xFFFFFF) != face)
                return true;
    return false;
}
} // namespace

TEST(ViewObject, HostLabelsOfAFileTrendWindowStandAtTheirRows)
{
    ViewRig rig(KindTrend, 900, 600);
    DisplayInfoPlc plc;
    plc.info.lotIdFlag = plc.info.subNoFlag = true;
    plc.info.lotGlassIdEnable = 0;
    plc.info.chamberPressAddress = 100;
    DocumentNeighbours nb;
    nb.plc = &plc;
    rig.doc->setNeighbours(nb);
    rig.app.PlcFlag = 1;
    rig.doc->dispTrendNum = 1;
    rig.doc->fromFile = true;
    rig.doc->lotLinked = 1;
    rig.draw();
    // "Chamber Name", "Lot ID", "Substrate No", "Chamber Press" at 75, 110, 145, 180.
    for (int y : {75, 110, 145, 180})
        EXPECT_TRUE(inked(rig.view->surface(), 5, 100, y, 12)) << y;
    EXPECT_FALSE(inked(rig.view->surface(), 5, 100, 215, 12));
    // Without the chamber pressure address the fourth row stays empty.
    plc.info.chamberPressAddress = 0;
    rig.draw();
    EXPECT_FALSE(inked(rig.view->surface(), 5, 100, 180, 12));
}

TEST(ViewObject, ChamberLineInLocalAndRemoteMode)
{
    ViewRig rig(KindTrend, 900, 600);
    DisplayInfoPlc plc;
    plc.info.chamberPressAddress = 10;
    plc.info.valveAddress = 11;
    plc.info.chamberPressurePa = 1.23e-3f;
    plc.info.chamberReady = true;
    DocumentNeighbours nb;
    nb.plc = &plc;
    rig.doc->setNeighbours(nb);
    rig.doc->chamberName = "PVD-A";
    rig.draw();
    const int L = rig.view->m_graphLeft;
    // No PLC or CC-Link link: nothing.
    rig.doc->RemoteMode = 1;
    rig.view->DrawChamberInfo();
    EXPECT_FALSE(inked(rig.view->surface(), L, L + 200, 20, 30));
    rig.app.PlcFlag = 1;
    rig.doc->RemoteMode = 0;
    rig.view->DrawChamberInfo();
    EXPECT_TRUE(inked(rig.view->surface(), L, L + 200, 20, 15));
    EXPECT_FALSE(inked(rig.view->surface(), L, L + 220, 35, 15));
    // Remote mode with a ready chamber: the second line on green.
    rig.doc->RemoteMode = 1;
    rig.view->DrawChamberInfo();
    EXPECT_EQ(rig.surfaceAt(L, 36), qRgb(0, 180, 0) & 0xFFFFFF);
    // The only-graph arrangement of the main frame: nothing more is written.
    rig.doc->RemoteMode = 0;
    rig.app.GraphOnly = 1;
    rig.view->DrawChamberInfo();
    EXPECT_EQ(rig.surfaceAt(L, 36), qRgb(0, 180, 0) & 0xFFFFFF);
}

TEST(ViewObject, AClosingWindowDrawsNothingMore)
{
    ViewRig rig(KindTrend);
    rig.draw();
    rig.view->OnDestroy();
    const QImage before = rig.view->surface();
    rig.doc->logScale[0] = 0;
    rig.view->UpdateAllViews();
    rig.view->DrawTrendGraph();
    rig.view->RedrawYAxisAndGraph();
    rig.view->DrawChamberInfo();
    EXPECT_EQ(rig.view->surface(), before);
    EXPECT_EQ(rig.view->layoutCount(), 1);
}

TEST(ViewObject, TooLowAWindowKeepsItsPicture)
{
    ViewRig rig(KindTrend, 800, 600);
    rig.draw();
    const QRgb back = rgbOf(rig.app.colorTable.Back);
    ASSERT_EQ(rig.surfaceAt(300, 200), back);
    // 110 pixels high: the trend graph would be -4 pixels high.
    rig.view->resize(800, 110);
    rig.draw();
    EXPECT_EQ(rig.view->m_graphHeight, -4);
    EXPECT_EQ(rig.surfaceAt(300, 80), back);
}
