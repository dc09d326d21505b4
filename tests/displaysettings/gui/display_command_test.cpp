// The sheets reached in the running program: a Scan sensor window inside
// the main frame, its Display command through the main menu, Ctrl+D and the
// Display bar's button, with the sheets installed as the program's default.
#include "frames/gui/frame_rig.h"

#include "displaysettings/gui/display_sheets.h"
#include "frames/gui/child_frame.h"
#include "platform/private_profile.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

QAction* menuAction(QMenuBar* bar, int id)
{
    std::vector<QMenu*> menus;
    for (QAction* top : bar->actions())
        if (top->menu())
            menus.push_back(top->menu());
    while (!menus.empty()) {
        QMenu* m = menus.back();
        menus.pop_back();
        for (QAction* a : m->actions()) {
            if (a->menu())
                menus.push_back(a->menu());
            else if (a->data().toInt() == id)
                return a;
        }
    }
    return nullptr;
}

class DisplayCommandTest : public ::testing::Test, public FrameRig
{
protected:
    DisplayCommandTest() : sheets(rig.app)
    {
        RecipeRecord scan = neutralRecipeRecord();
        scan.setName("scan");
        scan.mode = MeasureScan;
        scan.scanFirstMass = 1;
        scan.scanLastMass = 50;
        rig.use(scan);
        rig.doc->measureMode = MeasureScan;
        rig.doc->SensorTypeCopy.lowestMass = 1;
        rig.doc->SensorTypeCopy.highestMass = 100;
        rig.doc->dispFirstMassScan = 1;
        rig.doc->dispLastMassScan = 50;
        rig.doc->yAxis[4] = {1, -3, 1, -9};
        // As the application installs them at start-up.
        CPendrixZTXView::setDefaultDisplaySheetRunner(&sheets);
        sheets.runModal = [this](DisplaySettingSheet& s) {
            captions << s.windowTitle();
            return int(IDCANCEL);
        };
        CChildFrame::Links links;
        links.link = link.get();
        child = new CChildFrame(*rig.doc, *frame, links);
        frame->mdiArea()->addSubWindow(child);
        frame->show();
        child->show();
        frame->mdiArea()->setActiveSubWindow(child);
        QApplication::setActiveWindow(frame.get());
        QApplication::processEvents();
    }
    ~DisplayCommandTest() override
    {
        delete child;
        CPendrixZTXView::setDefaultDisplaySheetRunner(nullptr);
    }
    // The Display command with the sheet `runModal` drives, then the
    // window's settings stored back and saved as the main frame saves them.
    PrivateProfileFile storedToProfile()
    {
        DocumentNeighbours nb = rig.doc->neighbours();
        nb.mainFrame = frame.get();
        rig.doc->setNeighbours(nb);
        rig.app.SettingsLoaded = 1;
        child->view()->OnDisplaySetting();
        rig.doc->StoreSettingsToApp();
        return PrivateProfileFile::load(home.file("profile.ini"));
    }
    DisplaySheets sheets;
    QStringList captions;
    CChildFrame* child = nullptr;
};

} // namespace

TEST_F(DisplayCommandTest, TheMenuItemCtrlDAndTheBarButtonOpenTheScanSheet)
{
    QAction* item = menuAction(frame->menuBar(), ID_DISPLAY_SETTING);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Display...\tCtrl+D");
    item->trigger();
    EXPECT_EQ(captions, QStringList{"Scan display setting"});

    QTest::keyClick(frame.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(captions.size(), 2);

    auto* button =
        qobject_cast<QToolButton*>(child->displayBar()->widgetForAction(child->barAction(ID_DISPLAY_SETTING)));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(captions, QStringList({"Scan display setting", "Scan display setting", "Scan display setting"}));
}

TEST_F(DisplayCommandTest, WhatTheScanSheetStoredReachesTheProfileKeysOfTheSensor)
{
    rig.doc->Recipe.unitY = 1;
    rig.doc->yAxis[4] = {1, -3, 1, -9};
    sheets.runModal = [](DisplaySettingSheet& s) {
        s.show();
        s.GetPage(0)->findChild<QLineEdit*>("id_1052")->setText("-4");
        s.GetPage(0)->findChild<QLineEdit*>("id_1055")->setText("5");
        s.SetActivePage(3);
        s.GetPage(3)->findChild<QCheckBox*>("id_1403")->click();
        s.GetPage(3)->findChild<QAbstractButton*>("id_1045")->click();
        s.OnOK();
        return s.result();
    };
    const PrivateProfileFile p = storedToProfile();
    EXPECT_EQ(p.getString("Sensor3", "Top2P0", ""), "-4");
    EXPECT_EQ(p.getString("Sensor3", "Bottom1P0", ""), "5");
    EXPECT_EQ(p.getString("Sensor3", "TrendinScan", ""), "1");
    EXPECT_EQ(p.getString("Sensor3", "TrendinScanRatio", ""), "5");
}

TEST_F(DisplayCommandTest, TheTrendAndHeLeakWindowsOpenTheTrendSheetByTheMenuCtrlDAndTheBarButton)
{
    QAction* item = menuAction(frame->menuBar(), ID_DISPLAY_SETTING);
    ASSERT_NE(item, nullptr);
    auto* button =
        qobject_cast<QToolButton*>(child->displayBar()->widgetForAction(child->barAction(ID_DISPLAY_SETTING)));
    ASSERT_NE(button, nullptr);
    for (int kind : {int(MeasureTrend), 6}) {
        rig.doc->measureMode = kind;
        rig.doc->Recipe.mode = qint8(kind);
        captions.clear();
        item->trigger();
        QTest::keyClick(frame.get(), Qt::Key_D, Qt::ControlModifier);
        button->click();
        EXPECT_EQ(captions, QStringList({"Trend display setting", "Trend display setting", "Trend display setting"}))
            << kind;
    }
}

TEST_F(DisplayCommandTest, WhatTheTrendSheetStoredReachesTheSensorsProfileKeysAndReadsBack)
{
    rig.doc->measureMode = MeasureTrend;
    rig.doc->Recipe.mode = MeasureTrend;
    rig.doc->Recipe.trendUnitY = 1; // the axis of yAxis[4]
    for (int k = 0; k < 3; ++k) {
        rig.doc->Recipe.channelOn[k] = 1;
        rig.doc->TrendChannelShownFlags[size_t(k)] = 1;
        rig.doc->Recipe.channelThresholds.enables[k + 1][0] = 1;
    }
    rig.doc->Recipe.PressureWarningActive = 1;
    rig.doc->BarGraph = {};
    rig.doc->BarGraph.ratio = 2;
    rig.doc->BarGraph.plcBar[4] = 1;
    sheets.runModal = [](DisplaySettingSheet& s) {
        s.show();
        EXPECT_TRUE(s.SetActivePage(1));
        s.GetPage(1)->findChild<QCheckBox*>("id_1100")->click(); // not usable: Ch12 is off
        s.GetPage(1)->findChild<QCheckBox*>("id_1089")->click(); // SP of Ch3
        EXPECT_TRUE(s.SetActivePage(2));
        s.GetPage(2)->findChild<QCheckBox*>("id_1426")->click();       // Show
        s.GetPage(2)->findChild<QCheckBox*>("id_1065")->click();       // Ch2
        s.GetPage(2)->findChild<QAbstractButton*>("id_1434")->click(); // 1/5
        s.GetPage(2)->findChild<QCheckBox*>("id_1624")->click();       // Pressure warning off
        s.OnOK();
        return s.result();
    };
    const PrivateProfileFile p = storedToProfile();
    EXPECT_EQ(p.getString("Sensor3", "BarinTrendCh0", ""), "1");
    EXPECT_EQ(p.getString("Sensor3", "BarinTrendCh2", ""), "1");
    EXPECT_EQ(p.getString("Sensor3", "BarinTrendCh1", ""), "0");
    EXPECT_EQ(p.getString("Sensor3", "BarinTrendRatio", ""), "5");
    EXPECT_EQ(p.getString("Sensor3", "DispErrWarBar", ""), "0");
    EXPECT_EQ(p.getString("Sensor3", "MarkCh3", ""), "1");
    EXPECT_EQ(p.getString("Sensor3", "MarkCh12", ""), "0");
    EXPECT_EQ(p.getString("Sensor3", "BarinTrendChPlc4", ""), "1");
    const SensorSettings back = readSensorSettings(p, 3, rig.app);
    EXPECT_EQ(back.barGraph.bar, rig.doc->BarGraph.bar);
    EXPECT_EQ(back.barGraph.ratio, 5);
    EXPECT_EQ(back.barGraph.pressureWarning, 0);
    EXPECT_EQ(back.barGraph.plcBar[4], 1);
    EXPECT_EQ(back.MarkCh[2], 1);
}
