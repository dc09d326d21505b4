// The bars of a sensor window (Display, Recipe, Tools, Mode), their check
// groups and pressing operations, their state in the profile, the bar
// toggles, menu 129 while a sensor window is active, and the commands the
// window takes from the plant links and the saving.
#include "frame_rig.h"

#include "frames/gui/child_frame.h"
#include "platform/app_profile.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <tuple>

using namespace ztx;

namespace {

class RecordingBoards : public AnalogBoards
{
public:
    void Version2Event(AnalogOutEvent event, const CPendrixZTXDoc* doc) override
    {
        events.emplace_back(event, doc);
    }
    std::vector<std::pair<AnalogOutEvent, const CPendrixZTXDoc*>> events;
};

class SensorWindowBarsTest : public ::testing::Test, public FrameRig
{
protected:
    SensorWindowBarsTest()
    {
        rig.use(trendRecipe({28}));
        frame->show();
    }
    ~SensorWindowBarsTest() override { delete child; }

    CChildFrame* open()
    {
        delete child;
        CChildFrame::Links links;
        links.link = link.get();
        child = new CChildFrame(*rig.doc, *frame, links);
        frame->mdiArea()->addSubWindow(child);
        child->show();
        frame->mdiArea()->setActiveSubWindow(child);
        return child;
    }

    static std::vector<int> ids(QToolBar* bar)
    {
        std::vector<int> out;
        for (QAction* a : bar->actions())
            out.push_back(a->isSeparator() ? 0 : a->data().toInt());
        return out;
    }

    static QMenu* menuStartingWith(QMenuBar* bar, int id)
    {
        for (QAction* top : bar->actions()) {
            QMenu* m = top->menu();
            if (m && !m->actions().isEmpty() && m->actions().front()->data().toInt() == id)
                return m;
        }
        return nullptr;
    }

    CChildFrame* child = nullptr;
};

TEST_F(SensorWindowBarsTest, TheBarsCarryTheirButtonsInOrderWithPromptsAndTooltips)
{
    open();
    EXPECT_EQ(ids(child->displayBar()), (std::vector<int>{32790, 32789, 32786, 32829, 32850, 32842, 0, 32828, 32820,
                                                          32821, 32827, 0, 32825, 32826, 32838, 32848}));
    EXPECT_EQ(ids(child->recipeBar()),
              (std::vector<int>{32795, 32796, 32797, 32823, 32824, 32862, 0, 32773, 32812}));
    EXPECT_EQ(ids(child->toolsBar()), (std::vector<int>{32863, 32864}));
    EXPECT_EQ(ids(child->modeBar()), (std::vector<int>{32873, 32874}));
    // The texts are the system's own, blanks included.
    EXPECT_EQ(child->barAction(32797)->statusTip(), "The recipe is changed to previous  Analog mode");
    EXPECT_EQ(child->barAction(32796)->toolTip(), "Trend ");
    EXPECT_EQ(child->barAction(32862)->toolTip(), "He leak test ");
    EXPECT_EQ(child->barAction(32838)->statusTip(),
              "The width of the display is matched to the width of the measurement. ");
    EXPECT_EQ(child->barAction(32790)->icon().actualSize(QSize(64, 64)), QSize(16, 15));
    EXPECT_EQ(child->displayBar()->windowTitle(), "Display setting");
    EXPECT_EQ(child->recipeBar()->windowTitle(), "Recipe setting");
    EXPECT_EQ(child->toolsBar()->windowTitle(), "Tools");
    EXPECT_EQ(child->sensorControlBar()->windowTitle(), "Sensor Control");
    // Docked at the top, a row each, in the order Display, Recipe, Sensor Control, Tools.
    int y = -1;
    for (QToolBar* bar : {child->displayBar(), child->recipeBar(), child->sensorControlBar(), child->toolsBar()}) {
        EXPECT_EQ(child->barHost()->toolBarArea(bar), Qt::TopToolBarArea);
        EXPECT_GT(bar->y(), y) << bar->windowTitle().toStdString();
        y = bar->y();
    }
}

TEST_F(SensorWindowBarsTest, TheRecipeAndScaleButtonsArePressedAsOneGroupEach)
{
    open();
    child->SetRecipeModeButtons(2);
    EXPECT_TRUE(child->barAction(32796)->isChecked());
    child->SetRecipeModeButtons(6);
    EXPECT_TRUE(child->barAction(32862)->isChecked());
    EXPECT_FALSE(child->barAction(32796)->isChecked());
    // Another kind presses nothing and leaves the button as it is.
    for (const int kind : {0, 7, -1}) {
        child->SetRecipeModeButtons(kind);
        EXPECT_TRUE(child->barAction(32862)->isChecked()) << kind;
    }
    // The document's own kind.
    rig.doc->measureMode = MeasureScan;
    child->SetRecipeModeButtons();
    EXPECT_TRUE(child->barAction(32795)->isChecked());
    child->SetYScaleButtons(0);
    EXPECT_TRUE(child->barAction(32789)->isChecked());
    EXPECT_FALSE(child->barAction(32790)->isChecked());
    child->SetYScaleButtons(3);
    EXPECT_TRUE(child->barAction(32790)->isChecked());
    EXPECT_FALSE(child->barAction(32789)->isChecked());
    // The recipe buttons stay pressed by the program alone: no part of the
    // window handles them yet, so they are not enabled.
    child->OnUpdateFilMesButtons();
    EXPECT_FALSE(child->barAction(32797)->isEnabled());
}

TEST_F(SensorWindowBarsTest, TheBarTogglesHideAndShowTheirBarsUnderTheirRules)
{
    open();
    CommandTarget* cmds = child->frameCommands();
    CCmdUI ui(32867);
    ASSERT_TRUE(cmds->onUpdate(32867, ui));
    EXPECT_EQ(ui.check(), 1);
    cmds->onCommand(32867);
    EXPECT_TRUE(child->toolsBar()->isHidden());
    CCmdUI after(32867);
    cmds->onUpdate(32867, after);
    EXPECT_EQ(after.check(), 0);
    cmds->onCommand(32867);
    EXPECT_FALSE(child->toolsBar()->isHidden());
    // The Mode bar's toggle only with automatic measurement; all under the lock off.
    CCmdUI mode(32875);
    cmds->onUpdate(32875, mode);
    EXPECT_EQ(mode.enabled(), false);
    rig.app.AutoMesFlag = 1;
    CCmdUI modeOn(32875);
    cmds->onUpdate(32875, modeOn);
    EXPECT_EQ(modeOn.enabled(), true);
    rig.app.SettingsLocked = 1;
    for (const int id : {32799, 32800, 32801, 32867, 32875}) {
        CCmdUI locked(id);
        cmds->onUpdate(id, locked);
        EXPECT_EQ(locked.enabled(), false) << id;
    }
}

TEST_F(SensorWindowBarsTest, TheBarStateIsKeptWhenAWindowClosesAndReadByTheNext)
{
    open();
    child->toolsBar()->hide();
    child->detach();
    EXPECT_FALSE(AppProfile::instance().GetProfileString("BarState", "ToolBarState2").isEmpty());
    // The saved state shows the Mode bar; without automatic measurement it
    // stays hidden all the same.
    open();
    EXPECT_TRUE(child->toolsBar()->isHidden());
    EXPECT_FALSE(child->displayBar()->isHidden());
    child->toolsBar()->show();
    child->modeBar()->show();
    child->detach();
    open();
    EXPECT_TRUE(child->modeBar()->isHidden());
    EXPECT_FALSE(child->toolsBar()->isHidden());
    // A damaged state gives the default layout.
    child->toolsBar()->hide();
    child->detach();
    AppProfile::instance().WriteProfileString("BarState", "ToolBarState2", QByteArrayView("AAAAbroken=="));
    rig.app.AutoMesFlag = 1;
    open();
    EXPECT_FALSE(child->toolsBar()->isHidden());
    EXPECT_FALSE(child->modeBar()->isHidden());
}

TEST_F(SensorWindowBarsTest, TheSensorWindowMenuIsShownWhileASensorWindowIsActive)
{
    EXPECT_EQ(frame->shownMenu(), 128);
    rig.app.EdpmsFlag = 1;
    open();
    frame->setSensorWindow(kSensor, child);
    ASSERT_EQ(frame->shownMenu(), 129);
    // The recent files stand above this File menu's Exit too.
    frame->AddRecentFile(QStringLiteral("/d/S3_240131_120000.ztt"));
    QMenu* file = menuStartingWith(frame->menuBar(), 57601);
    ASSERT_NE(file, nullptr);
    const QList<QAction*> items = file->actions();
    EXPECT_EQ(items.back()->data().toInt(), 57665);
    const qsizetype recent = items.indexOf(host.router.action(57616));
    ASSERT_GT(recent, 0);
    ASSERT_LT(recent + 1, items.size());
    EXPECT_TRUE(items[recent]->isVisible());
    EXPECT_EQ(items[recent]->text(), QStringLiteral("&1 /d/S3_240131_120000.ztt"));
    EXPECT_FALSE(items[recent + 1]->isVisible());
    const std::vector<int>& list = frame->menuCommandList();
    for (const int id : {57603, 57604, 57607, 57609, 32841, 32799, 32800, 32801, 32867, 32875, 32846, 32847, 32873,
                         32874, 32876, 32843, 32855, 32856, 32916, 32842, 32869, 32871, 32920, 32948, 32859, 32889,
                         32896, 32950, 32863, 32864, 32878, 57650, 32857, 32882})
        EXPECT_NE(std::find(list.begin(), list.end(), id), list.end()) << id;
    // Where the view's pruning looks for them.
    QMenu* windowMenu = menuStartingWith(frame->menuBar(), 57650);
    ASSERT_NE(windowMenu, nullptr);
    EXPECT_TRUE(windowMenu->actions().at(3)->isSeparator());
    EXPECT_EQ(windowMenu->actions().back()->data().toInt(), 32882);
    QMenu* sensor = menuStartingWith(frame->menuBar(), 32771);
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->actions().at(11)->isSeparator());
    EXPECT_EQ(sensor->actions().at(12)->data().toInt(), 32878);
    // The accelerators of the window's menu.
    for (const auto& [id, keys] : std::vector<std::pair<int, const char*>>{
             {32846, "Ctrl+F"}, {32847, "Ctrl+M"}, {57603, "Ctrl+S"}, {32772, "Ctrl+C"}, {32773, "Ctrl+R"},
             {32786, "Ctrl+D"}, {57607, "Ctrl+P"}})
        EXPECT_EQ(host.router.action(id)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << id;
    // The window's commands pass the chain of the active window.
    EXPECT_TRUE(host.router.query(32867).enabled);
    // Without a sensor window the main window's own menu comes back.
    frame->setSensorWindow(kSensor, &window);
    delete child;
    child = nullptr;
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->shownMenu(), 128);
}

// The Tools menu carries the view's cursor commands: the router's one action
// of each id, which reaches the active window's view, and no shortcut beside
// the view's own arrow keys.
TEST_F(SensorWindowBarsTest, TheToolsMenuMovesTheViewsCursor)
{
    rig.doc->records.resize(5);
    for (size_t i = 0; i < rig.doc->records.size(); ++i) {
        rig.doc->records[i].time = 1700000000 + qint64(i);
        rig.doc->records[i].elapsed[ZtxFileMain] = double(i);
        rig.doc->records[i].values.assign(1, 1e-8f);
    }
    rig.doc->recordCount = 5;
    open();
    frame->setSensorWindow(kSensor, child);
    ASSERT_EQ(frame->shownMenu(), 129);
    QMenu* tools = menuStartingWith(frame->menuBar(), 32863);
    ASSERT_NE(tools, nullptr);
    const QList<QAction*> items = tools->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_TRUE(items[items.size() - 3]->isSeparator());
    for (const auto& [at, id, text] : {std::tuple{items.size() - 2, 32833, "Cursor &Left"},
                                        std::tuple{items.size() - 1, 32834, "Cursor &Right"}}) {
        QAction* a = items[at];
        EXPECT_EQ(a, host.router.findAction(id)) << id;
        EXPECT_EQ(a->text(), QString::fromLatin1(text)) << id;
        EXPECT_TRUE(a->shortcut().isEmpty()) << id;
    }
    ASSERT_EQ(rig.doc->TrendCursor, -1);
    host.router.updateAll();
    items[items.size() - 2]->trigger();
    EXPECT_EQ(rig.doc->TrendCursor, 3);
    items[items.size() - 2]->trigger();
    EXPECT_EQ(rig.doc->TrendCursor, 2);
    items[items.size() - 1]->trigger();
    EXPECT_EQ(rig.doc->TrendCursor, 3);
    items[items.size() - 1]->trigger();
    EXPECT_EQ(rig.doc->TrendCursor, -1);
}

TEST_F(SensorWindowBarsTest, WithoutTheEdpmsLinkTheSensorMenuHasNoEdpmsItem)
{
    open();
    QMenu* sensor = menuStartingWith(frame->menuBar(), 32771);
    ASSERT_NE(sensor, nullptr);
    for (QAction* a : sensor->actions())
        EXPECT_NE(a->data().toInt(), 32878);
}

TEST_F(SensorWindowBarsTest, TheWindowTakesThePlantAndSavingCommands)
{
    RecordingBoards boards;
    DocumentNeighbours nb = rig.doc->neighbours();
    nb.boards = &boards;
    rig.doc->setNeighbours(nb);
    open();
    CommandTarget* cmds = child->frameCommands();
    for (const int id : {57603, 57604, 32878})
        EXPECT_TRUE(cmds->hasCommand(id)) << id;
    // 32859 and 32889 only with the plant links.
    EXPECT_FALSE(cmds->hasCommand(32859));
    EXPECT_FALSE(cmds->hasCommand(32889));
    // EDPMS setting: not while measuring.
    rig.app.EdpmsFlag = 1;
    CCmdUI on(32878);
    cmds->onUpdate(32878, on);
    EXPECT_EQ(on.enabled(), true);
    rig.doc->Measuring = 1;
    CCmdUI measuring(32878);
    cmds->onUpdate(32878, measuring);
    EXPECT_EQ(measuring.enabled(), false);
    rig.doc->Measuring = 0;
    // Save As on a window without records is not enabled.
    CCmdUI saveAs(57604);
    cmds->onUpdate(57604, saveAs);
    EXPECT_EQ(saveAs.enabled(), false);
    // The save dialog is the window's.
    QString asked;
    child->askSavePath = [&](const QString& caption, const QString&) {
        asked = caption;
        return std::optional<QString>();
    };
    EXPECT_FALSE(child->AskSavePath("Save  Sensor3", "x", "zts", {}).has_value());
    EXPECT_EQ(asked, "Save  Sensor3");
    // The window's going is the boards' event, once.
    child->detach();
    child->detach();
    ASSERT_EQ(boards.events.size(), 1u);
    EXPECT_EQ(boards.events[0].first, AnalogOutEvent::WindowDestroyed);
    EXPECT_EQ(boards.events[0].second, rig.doc.get());
}

TEST_F(SensorWindowBarsTest, InInspectionModeTheInspectionBarsShareARowUnderTheOthers)
{
    open();
    EXPECT_EQ(child->inspectionToolBar(), nullptr);
    EXPECT_EQ(child->inspectionBar(), nullptr);
    rig.app.InspectionFlag = 1;
    open();
    QToolBar* tools = child->inspectionToolBar();
    QToolBar* bar = child->inspectionBar();
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(tools->objectName(), "id_423");
    EXPECT_EQ(bar->objectName(), "id_435");
    // One button per procedure, in command order.
    EXPECT_EQ(ids(tools), (std::vector<int>{32964, 32965, 32966, 32967, 32968, 32969, 32970, 32971, 32972, 32973,
                                            32974, 32975, 32979, 32981, 32982, 32985, 32987}));
    auto* database = bar->findChild<QCheckBox*>("id_2647");
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->isChecked());
    EXPECT_NE(bar->findChild<QLineEdit*>("id_2648"), nullptr);
    // The tool bar on a row of its own below the Mode bar's row, the bar to its right.
    QCoreApplication::processEvents();
    EXPECT_EQ(child->barHost()->toolBarArea(tools), Qt::TopToolBarArea);
    EXPECT_EQ(child->barHost()->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_EQ(bar->y(), tools->y());
    EXPECT_GT(bar->x(), tools->x());
    EXPECT_GT(tools->y(), child->toolsBar()->y());
    // "Delete All bar" takes the window's five bars, not the inspection ones.
    child->HideAllBars();
    EXPECT_TRUE(child->recipeBar()->isHidden());
    EXPECT_FALSE(tools->isHidden());
    EXPECT_FALSE(bar->isHidden());
}

} // namespace

// "&Analyzer Protect function..." of the "&Sensor" menu through the router:
// on a data file's window it opens the protection dialog of that document,
// and "Sensor &Unit Maintenance" is not offered there.
TEST_F(SensorWindowBarsTest, TheProtectionItemOpensItsDialogOnADataFilesWindow)
{
    rig.doc->fromFile = true;
    open();
    frame->setSensorWindow(kSensor, child);
    ASSERT_EQ(frame->shownMenu(), 129);
    QMenu* sensor = menuStartingWith(frame->menuBar(), 32771);
    ASSERT_NE(sensor, nullptr);
    QAction* item = nullptr;
    for (QAction* a : sensor->actions())
        if (a->data().toInt() == ID_ANALYSER_PROTECTION)
            item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Analyzer Protect function...");
    host.router.updateAll();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(host.router.query(ID_SENSOR_UNIT_MAINT).enabled);
    QStringList opened;
    child->runModal = [&](QDialog& d) {
        opened << d.objectName() + " " + d.windowTitle();
        return int(QDialog::Rejected);
    };
    item->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("id_270 Analyser Protection Function  Sensor%1").arg(kSensor)});
    rig.doc->fromFile = false;
}
