// The sensor window: its Sensor Control bar, lamps, button rules, the
// Local/Remote mode and its place in the main frame's lookup.
#include "frame_rig.h"

#include "frames/gui/child_frame.h"
#include "frames/gui/dlg_select_mes_mode.h"
#include "recipes/gui/dlg_rcp_select.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace ztx;

namespace {

class ChildFrameTest : public ::testing::Test, public FrameRig
{
protected:
    ChildFrameTest()
    {
        rig.use(trendRecipe({28}));
        CChildFrame::Links links;
        links.link = link.get();
        links.close = [this](int n) { closed.push_back(n); };
        child = new CChildFrame(*rig.doc, *frame, links);
        frame->mdiArea()->addSubWindow(child);
        frame->show();
        child->show();
    }
    ~ChildFrameTest() override { delete child; }

    QColor lampColor(int id) const
    {
        const QPixmap pm = child->controlBar()->lamp(id)->pixmap();
        return pm.toImage().pixelColor(1, 1);
    }

    CChildFrame* child = nullptr;
    std::vector<int> closed;
};

TEST(ChildFrameRecipes, TheDocumentPositionOfTheChainHoldsTheRecipeCommand)
{
    FrameRig r;
    r.rig.use(trendRecipe({28}));
    ztx::CancellingRecipeEditorRunner editor;
    ztx::RecipeDialogHost host{r.rig.app, &editor, {}, {}, nullptr};
    int runs = 0;
    host.runModal = [&runs](CDlgRcpSelect& d) {
        ++runs;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Recipe Sensor %1").arg(d.m_sensorNo));
        d.OnCancel();
        return d.result();
    };
    CChildFrame::Links links;
    links.link = r.link.get();
    links.recipes = &host;
    CChildFrame child(*r.rig.doc, *r.frame, links);
    ASSERT_NE(child.documentCommands(), nullptr);
    EXPECT_TRUE(child.documentCommands()->onCommand(ztx::ID_RECIPE_SELECT));
    EXPECT_EQ(runs, 1);
    CChildFrame::Links none;
    none.link = r.link.get();
    CChildFrame bare(*r.rig.doc, *r.frame, none);
    // Without the recipe dialogs the document's position keeps only its
    // calibration commands.
    ASSERT_NE(bare.documentCommands(), nullptr);
    EXPECT_FALSE(bare.documentCommands()->hasCommand(ztx::ID_RECIPE_SELECT));
}

TEST_F(ChildFrameTest, TheLampsStartOffButTheMeasuringLampAndFollowTheirPictures)
{
    for (const int id : {1016, 1019, 1020, 1023, 1025, 1018, 1021, 1024})
        EXPECT_EQ(child->controlBar()->lampState(id), LampOff) << id;
    EXPECT_EQ(child->controlBar()->lampState(1017), LampInactive);
    // A state without a picture leaves the lamp alone.
    child->SetPPErrorLamp(LampOn);
    child->SetPPErrorLamp(LampError);
    EXPECT_EQ(child->controlBar()->lampState(1018), LampOn);
    child->SetFilamentLamp(LampError);
    EXPECT_EQ(lampColor(1016), QColor(255, 0, 0));
    child->SetFilamentLamp(LampOn);
    EXPECT_EQ(lampColor(1016), QColor(0, 255, 0));
    child->SetTpSetpointLamp(7);
    EXPECT_EQ(child->controlBar()->lampState(1024), LampOff);
    // The picture is 11 x 11 with its letter darker than the face.
    const QImage face = lampPicture(1021, LampOn);
    EXPECT_EQ(face.size(), QSize(11, 11));
    bool darker = false;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            darker = darker || face.pixelColor(x, y).lightness() < QColor(255, 255, 0).lightness();
    EXPECT_TRUE(darker);
}

TEST_F(ChildFrameTest, FilAndMesFollowTheirEnableFlagsAndTheLock)
{
    QPushButton* fil = child->controlBar()->filButton();
    QPushButton* mes = child->controlBar()->mesButton();
    EXPECT_TRUE(fil->isEnabled());
    EXPECT_FALSE(mes->isEnabled());
    child->EnableMesButton(true);
    EXPECT_TRUE(mes->isEnabled());
    rig.app.SettingsLocked = 1;
    child->OnUpdateFilMesButtons();
    EXPECT_FALSE(fil->isEnabled());
    EXPECT_FALSE(mes->isEnabled());
    EXPECT_FALSE(child->windowFlags() & Qt::WindowCloseButtonHint);
    rig.app.SettingsLocked = 0;
    child->OnUpdateFilMesButtons();
    EXPECT_TRUE(fil->isEnabled());
    // In automatic Remote operation FIL is not enabled again.
    rig.app.AutoMesFlag = 1;
    rig.doc->RemoteMode = 1;
    child->EnableFilButton(false);
    child->EnableFilButton(true);
    EXPECT_FALSE(fil->isEnabled());
}

TEST_F(ChildFrameTest, ResetPowerLampsShowsAFileWindowsPowersInactiveAndKeepsFilDisabled)
{
    child->SetFilamentLamp(LampOn);
    child->SetRfLamp(LampOn);
    child->SetSemLamp(LampError);
    child->SetPPErrorLamp(LampOn);
    child->ResetPowerLamps();
    for (const int id : {1016, 1019, 1020})
        EXPECT_EQ(child->controlBar()->lampState(id), LampInactive) << id;
    EXPECT_EQ(child->controlBar()->lampState(1018), LampOn);
    EXPECT_EQ(child->m_filEnable, 0);
    child->OnUpdateFilMesButtons();
    EXPECT_FALSE(child->controlBar()->filButton()->isEnabled());
}

namespace {
struct CountingSheets : DisplaySheetRunner
{
    int runs = 0;
    int RunScan(ScanDisplaySheet&, const DisplayApply<ScanDisplaySheet>&) override { return ++runs, kSheetCancel; }
    int RunTrend(TrendDisplaySheet&, const DisplayApply<TrendDisplaySheet>&) override { return ++runs, kSheetCancel; }
    int RunAnalog(AnalogDisplaySheet&, const DisplayApply<AnalogDisplaySheet>&) override { return ++runs, kSheetCancel; }
    int RunCalib(CalibDisplaySheet&, const DisplayApply<CalibDisplaySheet>&) override { return ++runs, kSheetCancel; }
};
} // namespace

TEST_F(ChildFrameTest, TheDisplayCommandOpensTheViewsSheetAndFollowsItsUpdateRule)
{
    CountingSheets sheets;
    child->view()->setDisplaySheetRunner(&sheets);
    EXPECT_TRUE(child->frameCommands()->onCommand(ID_DISPLAY_SETTING));
    EXPECT_EQ(sheets.runs, 1);
    CCmdUI ui(ID_DISPLAY_SETTING);
    child->frameCommands()->onUpdate(ID_DISPLAY_SETTING, ui);
    EXPECT_EQ(ui.enabled(), true);
    rig.app.SettingsLocked = 1;
    CCmdUI locked(ID_DISPLAY_SETTING);
    child->frameCommands()->onUpdate(ID_DISPLAY_SETTING, locked);
    EXPECT_EQ(locked.enabled(), false);
    rig.app.SettingsLocked = 0;
    rig.doc->measureMode = MeasureDegas;
    CCmdUI degas(ID_DISPLAY_SETTING);
    child->frameCommands()->onUpdate(ID_DISPLAY_SETTING, degas);
    EXPECT_EQ(degas.enabled(), false);
    child->view()->setDisplaySheetRunner(nullptr);
}

TEST_F(ChildFrameTest, LocalAndRemoteMode)
{
    // Without automatic measurement nothing changes.
    child->ApplyLocalRemoteMode(1, 0);
    EXPECT_EQ(child->m_filEnable, 1);
    rig.app.AutoMesFlag = 1;
    child->ApplyLocalRemoteMode(1, 0);
    EXPECT_EQ(child->m_filEnable, 0);
    EXPECT_EQ(child->m_mesEnable, 0);
    // A Degas window back in Local: MES with the filament on, FIL not.
    rig.doc->measureMode = MeasureDegas;
    rig.doc->FilamentOn = 1;
    child->ApplyLocalRemoteMode(0, 0);
    EXPECT_EQ(child->m_mesEnable, 1);
    EXPECT_EQ(child->m_filEnable, 0);
}

TEST_F(ChildFrameTest, TheWindowIsInTheLookupUntilItIsDetached)
{
    EXPECT_EQ(frame->sensorWindow(kSensor), child);
    EXPECT_EQ(rig.app.SensorFrame[kSensor], child);
    EXPECT_EQ(frame->activeSensor(), kSensor);
    child->SetTimer(12, 100);
    EXPECT_TRUE(child->timers().isActive(12));
    child->detach();
    EXPECT_EQ(frame->sensorWindow(kSensor), nullptr);
    EXPECT_EQ(rig.app.SensorFrame[kSensor], nullptr);
    EXPECT_FALSE(child->timers().isActive(12));
    child->SetTimer(12, 100);
    EXPECT_FALSE(child->timers().isActive(12));
}

TEST_F(ChildFrameTest, ANewDesktopPaletteRedrawsTheViewInItsColours)
{
    rig.doc->DisplayReady = 1;
    rig.doc->recipeNo = 1;
    CPendrixZTXView& view = *child->view();
    view.OnDraw();
    const int layouts = view.layoutCount();
    ASSERT_EQ(view.surface().pixelColor(1, 1), QColor(240, 240, 240));
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Button, QColor(200, 180, 60));
    changed.setColor(QPalette::WindowText, QColor(0, 0, 120));
    QApplication::setPalette(changed);
    QCoreApplication::processEvents();
    // The main frame took the change, the sensor window had its view read
    // the colours again and redraw everything.
    EXPECT_EQ(view.m_faceColor, QColor(200, 180, 60));
    EXPECT_EQ(view.m_textColor, QColor(0, 0, 120));
    EXPECT_EQ(view.surface().pixelColor(1, 1), QColor(200, 180, 60));
    EXPECT_GT(view.layoutCount(), layouts);
    QApplication::setPalette(before);
    QCoreApplication::processEvents();
    syscolor::reset();
}

TEST_F(ChildFrameTest, ACommandToAWindowNobodySeesFirstDrawsTheRecordItsViewHeldBack)
{
    rig.doc->DisplayReady = 1;
    rig.doc->recipeNo = 1;
    frame->mdiArea()->setActiveSubWindow(child);
    QCoreApplication::processEvents();
    CPendrixZTXView& view = *child->view();
    child->showMinimized();
    QCoreApplication::processEvents();
    // Through the window's own bars and through the main window's menus
    // (the active window's chain).
    for (const auto& run : std::vector<std::function<bool()>>{[&] { return child->RunCommand(ID_LATEST_DATA); },
                                                              [&] { return host.router.execute(ID_LATEST_DATA); }}) {
        view.DrawTrendRecord(false);
        ASSERT_TRUE(view.RecordHeld());
        const int refreshes = view.refreshCount();
        EXPECT_TRUE(run());
        EXPECT_FALSE(view.RecordHeld());
        EXPECT_GT(view.refreshCount(), refreshes);
    }
    // Shown again, the window draws what it held.
    view.DrawTrendRecord(false);
    ASSERT_TRUE(view.RecordHeld());
    child->showNormal();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.RecordHeld());
}

TEST_F(ChildFrameTest, ClosingAsksTheConnectionUnlessARemoteCalibrationHolds)
{
    EXPECT_FALSE(child->close());
    EXPECT_EQ(closed, std::vector<int>{kSensor});
    rig.app.PlcFlag = 1;
    rig.doc->measureMode = MeasureCalibration;
    rig.doc->RemoteMode = 1;
    rig.doc->PlcCalibStatus = 2;
    child->close();
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Chenge [Local] mode. | Infomation"}));
    // RVLT with the PLC link: a Remote window stays, silently.
    rig.app.RvltMode = 1;
    rig.doc->measureMode = MeasureTrend;
    child->close();
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_EQ(boxes.calls().size(), 1u);
}

TEST_F(ChildFrameTest, FilPressesGoToTheRunControl)
{
    rig.journal.clear();
    child->controlBar()->filButton()->click();
    EXPECT_NE(std::find_if(rig.journal.begin(), rig.journal.end(),
                           [](const std::string& j) { return j.find("F1") != std::string::npos; }),
              rig.journal.end())
        << ::testing::PrintToString(rig.journal);
}

TEST_F(ChildFrameTest, TheChildMessageIsOneBoxOverTheWindow)
{
    child->ShowChildMessage("Recipe is being set.");
    child->ShowChildMessage("Recipe is being set.");
    ASSERT_NE(child->childMessageBox(), nullptr);
    EXPECT_EQ(child->findChildren<FixedTextBox*>("id_144").size(), 1);
    EXPECT_EQ(child->childMessageBox()->windowTitle(), "TarnovaRGA");
    child->CloseChildMessage();
    EXPECT_EQ(child->childMessageBox(), nullptr);
}

TEST_F(ChildFrameTest, TheModeBarShowsOnlyWithAutomaticMeasurementOverTheStandardLink)
{
    EXPECT_TRUE(child->modeBar()->isHidden());
    struct Case
    {
        int autoMes, communicationType;
        bool shown;
    };
    for (const Case c : {Case{1, 0, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        rig.app.AutoMesFlag = c.autoMes;
        rig.app.CommunicationType = c.communicationType;
        CChildFrame other(*rig.doc, *frame, {});
        EXPECT_EQ(!other.modeBar()->isHidden(), c.shown) << c.autoMes << c.communicationType;
    }
}

TEST_F(ChildFrameTest, LocalAndRemoteArePressedByTheModeAndEnabledByTheirRules)
{
    rig.app.AutoMesFlag = 1;
    child->ApplyLocalRemoteMode(1, 0);
    EXPECT_TRUE(child->barAction(32874)->isChecked());
    EXPECT_FALSE(child->barAction(32873)->isChecked());
    child->ApplyLocalRemoteMode(0, 0);
    EXPECT_TRUE(child->barAction(32873)->isChecked());
    EXPECT_FALSE(child->barAction(32874)->isChecked());
    // Remote for a Trend window on the standard link with pressure inputs.
    EXPECT_TRUE(child->RemoteAllowed());
    rig.doc->AnalogInputKind = 1;
    EXPECT_FALSE(child->RemoteAllowed());
    rig.doc->AnalogInputKind = 0;
    rig.doc->SwitchingInProgress = 1;
    EXPECT_FALSE(child->RemoteAllowed());
    rig.doc->SwitchingInProgress = 0;
    // With the PLC link: Trend, Scan only with its PLC switch, no AutoMesFlag needed.
    rig.app.PlcFlag = 1;
    rig.app.AutoMesFlag = 0;
    EXPECT_TRUE(child->RemoteAllowed());
    rig.doc->measureMode = MeasureScan;
    EXPECT_FALSE(child->RemoteAllowed());
    rig.app.ScanModePLCEnableFlag = 1;
    EXPECT_TRUE(child->RemoteAllowed());
    rig.app.SettingsLocked = 1;
    EXPECT_FALSE(child->RemoteAllowed());
}

TEST_F(ChildFrameTest, TheMeasurementModeDialogOffersRemoteOnlyWhereItIsAllowed)
{
    rig.app.AutoMesFlag = 1;
    int allowed = -1;
    child->runModal = [&](QDialog& d) {
        allowed = static_cast<CDlgSelectMesMode&>(d).m_allowed;
        return int(QDialog::Rejected);
    };
    child->OnMeasurementMode();
    EXPECT_EQ(allowed, 2);
    rig.doc->AnalogInputKind = 2;
    child->OnMeasurementMode();
    EXPECT_EQ(allowed, 1);
}

} // namespace

TEST_F(ChildFrameTest, TheGraphOnlyLayoutLetsTheWindowShrinkAndARestoreLaysTheGridOutAgain)
{
    EXPECT_EQ(child->minimumSize(), QSize(350, 320));
    rig.app.graphLayout = defaultGraphLayout();
    frame->resize(1000, 700);
    frame->ToggleOnlyGraph();
    ASSERT_EQ(rig.app.GraphOnly, 1);
    EXPECT_EQ(child->minimumSize(), QSize(100, 100));
    const QSize client = frame->mdiArea()->viewport()->size();
    // Sensor 3 of an 8 x 4 grid: a cell far smaller than 350 x 320.
    EXPECT_EQ(child->geometry(), graphOnlyCell(rig.app.graphLayout, kSensor, client.width(), client.height()));
    EXPECT_LT(child->width(), 350);

    // Minimised by hand and the grid changed meanwhile: the restore puts
    // the window into its new cell.
    child->showMinimized();
    rig.app.graphLayout.sensor[kSensor].column = 5;
    rig.app.graphLayout.sensor[kSensor].row = 2;
    child->showNormal();
    EXPECT_EQ(child->geometry(), graphOnlyCell(rig.app.graphLayout, kSensor, client.width(), client.height()));
    child->showMaximized();
    rig.app.graphLayout.sensor[kSensor].column = 6;
    child->showNormal();
    EXPECT_EQ(child->geometry(), graphOnlyCell(rig.app.graphLayout, kSensor, client.width(), client.height()));

    // Out of the layout the ordinary minimum again, and a restore moves nothing.
    frame->OnWindowTile();
    EXPECT_EQ(child->minimumSize(), QSize(350, 320));
    child->showMinimized();
    child->showNormal();
    rig.app.graphLayout.sensor[kSensor].column = 1;
    EXPECT_NE(child->geometry(), graphOnlyCell(rig.app.graphLayout, kSensor, client.width(), client.height()));
}

TEST_F(ChildFrameTest, TheCommonSettingsOfTheGridForgetTheChannelTheListsHadSelected)
{
    rig.app.graphLayout = defaultGraphLayout();
    frame->resize(1000, 700);
    CPendrixZTXView& view = *child->view();
    view.m_listAllSel = 4;
    view.m_listSelSel = 2;
    // Without the common settings the tile keeps its choice.
    frame->ToggleOnlyGraph();
    ASSERT_EQ(rig.app.GraphOnly, 1);
    EXPECT_EQ(view.m_listAllSel, 4);
    EXPECT_EQ(view.m_listSelSel, 2);
    frame->ToggleOnlyGraph();
    rig.app.graphLayout.commonSet = 1;
    frame->ToggleOnlyGraph();
    EXPECT_EQ(view.m_listAllSel, -1);
    EXPECT_EQ(view.m_listSelSel, -1);
}

TEST_F(ChildFrameTest, EachLayoutOfTheGridDrawsATileInFullOnce)
{
    rig.doc->DisplayReady = 1;
    rig.doc->recipeNo = 1;
    rig.app.graphLayout = defaultGraphLayout();
    frame->resize(1000, 700);
    // The window's first update (it opens maximised) before the layout.
    QCoreApplication::processEvents();
    frame->ToggleOnlyGraph();
    QCoreApplication::processEvents();
    const CPendrixZTXView& view = *child->view();
    const auto drawsOf = [&](const std::function<void()>& change) {
        const int before = view.layoutCount();
        change();
        QCoreApplication::processEvents();
        return view.layoutCount() - before;
    };
    // A resize of the main window: the tile's new size draws it.
    EXPECT_EQ(drawsOf([&] { frame->resize(1200, 800); }), 1);
    // A layout that leaves the tile's size (new common settings, say)
    // draws it too, with what it now shows.
    rig.app.graphLayout.commonSet = 1;
    rig.app.graphLayout.spanIndex = 9;
    EXPECT_EQ(drawsOf([&] { frame->LayoutOnlyGraph(); }), 1);
    EXPECT_EQ(rig.doc->hScale, 9);
}

// A maximised sensor window leaves the main window's title as the program
// sets it: no document name is added to it, whatever the sensor window is
// titled while it is maximised.
TEST_F(ChildFrameTest, AMaximisedSensorWindowLeavesTheMainTitleAlone)
{
    child->SetTitle(QStringLiteral("Sensor 3 CH-A MDW101 -connecting-"));
    child->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("PendrixZTX"));
    child->SetTitle(QStringLiteral("Sensor 3 CH-A MDW101 -measuring-"));
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("PendrixZTX"));
    EXPECT_EQ(child->windowTitle(), QStringLiteral("Sensor 3 CH-A MDW101 -measuring-"));
    child->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("PendrixZTX"));
}
