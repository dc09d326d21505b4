// The sensor window's commands of the Recipe, Display and Tools bars and the
// baseline subtractions: what each does, the boxes it asks, and when it is
// enabled.
#include "frame_rig.h"

#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"
#include "view/gui/pendrix_ztx_view.h"

#include "frames/command_ids.h"
#include "protocol/status_replies.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

constexpr std::array<int, 7> kButton = {0, 32795, 32796, 32797, 32823, 32824, 32862};

// Recipe slots of the sensor's own type, one per kind, and one of another type.
constexpr int kSlotOfKind = 10; // slot 10 + kind
constexpr int kForeignSlot = 30;

class ChildFrameCommandsTest : public ::testing::Test, public FrameRig
{
protected:
    ChildFrameCommandsTest()
    {
        for (int kind = 1; kind <= 6; ++kind) {
            RecipeRecord r = trendRecipe({28, 32});
            r.mode = qint8(kind);
            r.sensorType = 0;
            r.scanFirstMass = 1;
            r.scanLastMass = 50;
            r.analogFirstMass = 1;
            r.analogLastMass = 50;
            rig.app.recipes[kSlotOfKind + kind] = r;
            rig.app.LastRecipeOfKind(kSensor)[size_t(kind)] = kSlotOfKind + kind;
        }
        RecipeRecord foreign = trendRecipe({28});
        foreign.sensorType = 1;
        rig.app.recipes[kForeignSlot] = foreign;
        rig.use(rig.app.recipes[kSlotOfKind + MeasureTrend]);
        rig.doc->recipeNo = kSlotOfKind + MeasureTrend;
        CChildFrame::Links links;
        links.link = link.get();
        child = new CChildFrame(*rig.doc, *frame, links);
        // The document's boxes and button requests come to this window.
        DocumentNeighbours n = rig.doc->neighbours();
        n.window = child;
        rig.doc->setNeighbours(n);
        frame->mdiArea()->addSubWindow(child);
        frame->show();
        child->show();
        child->SetRecipeModeButtons();
    }
    ~ChildFrameCommandsTest() override { delete child; }

    void holdRecords(int n)
    {
        rig.doc->records.resize(size_t(n) + 1);
        rig.doc->recordCount = n;
        rig.doc->Modified = 1;
    }
    int pressedKind() const
    {
        int pressed = 0;
        for (int k = 1; k <= 6; ++k)
            if (child->barAction(kButton[size_t(k)])->isChecked())
                pressed = pressed ? -1 : k;
        return pressed;
    }
    // The bar button clicked as the operator does: pressed, then the command.
    void click(int id) { child->barAction(id)->trigger(); }
    int downloads() const
    {
        int n = 0;
        for (const std::string& j : rig.journal)
            n += j.rfind("cmd ", 0) == 0;
        return n;
    }

    CChildFrame* child = nullptr;
};

TEST_F(ChildFrameCommandsTest, TheKindOfTheRunningRecipeAndAnOutsideRunChangeNothing)
{
    click(32796);
    EXPECT_EQ(pressedKind(), MeasureTrend);
    EXPECT_EQ(downloads(), 0);
    EXPECT_TRUE(boxes.calls().empty());

    // A run started from outside owns the sensor: Scan goes back to Trend.
    rig.doc->ExternalRun = 1;
    child->barAction(32795)->setChecked(true);
    child->OnRecipeScan();
    EXPECT_EQ(pressedKind(), MeasureTrend);
    EXPECT_EQ(rig.doc->measureMode, MeasureTrend);
    EXPECT_EQ(downloads(), 0);
    // From Analog only the button of the asked kind is released.
    rig.doc->measureMode = MeasureAnalog;
    child->barAction(32795)->setChecked(true);
    child->OnRecipeScan();
    EXPECT_EQ(pressedKind(), 0);
}

TEST_F(ChildFrameCommandsTest, AKindButtonDownloadsTheRememberedRecipeOfItsKind)
{
    struct Row
    {
        int kind;
        bool current; // LastRecipeOfKind[0] takes it
    };
    for (const Row row : {Row{MeasureScan, false}, Row{MeasureAnalog, true}, Row{MeasureCalibration, true},
                          Row{MeasureDegas, true}, Row{MeasureHeLeak, false}, Row{MeasureTrend, false}}) {
        rig.app.LastRecipeOfKind(kSensor)[0] = 99;
        rig.journal.clear();
        click(kButton[size_t(row.kind)]);
        EXPECT_EQ(rig.doc->measureMode, row.kind);
        EXPECT_EQ(rig.doc->recipeNo, kSlotOfKind + row.kind);
        EXPECT_EQ(pressedKind(), row.kind);
        EXPECT_GT(downloads(), 0) << row.kind;
        EXPECT_EQ(rig.app.LastRecipeOfKind(kSensor)[0], row.current ? kSlotOfKind + row.kind : 99) << row.kind;
    }
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(ChildFrameCommandsTest, UnsavedDataIsGivenUpOnlyOnYesAndThePlcCalibrationSkipsTheQuestionForThreeKinds)
{
    struct Row
    {
        int from, kind;
        bool plcCalib, asks;
    };
    const std::string question = "When the recipe is changed, data is lost. \nAre you Sure ? | Confirmation";
    for (const Row row :
         {Row{MeasureScan, MeasureTrend, false, true}, Row{MeasureScan, MeasureTrend, true, false},
          Row{MeasureTrend, MeasureScan, true, false}, Row{MeasureTrend, MeasureCalibration, true, false},
          Row{MeasureTrend, MeasureAnalog, true, true}, Row{MeasureTrend, MeasureDegas, true, true},
          Row{MeasureTrend, MeasureHeLeak, true, true}, Row{MeasureAnalog, MeasureTrend, false, true},
          // A Calibration or Degas window holds no data to lose.
          Row{MeasureCalibration, MeasureTrend, false, false}}) {
        rig.doc->measureMode = row.from;
        child->SetRecipeModeButtons(row.from);
        rig.doc->PlcCalibRequest = row.plcCalib ? 1 : 0;
        holdRecords(4);
        boxes.clear();
        boxes.script({IDNO});
        child->OnRecipeKind(row.kind);
        const std::string what = std::to_string(row.from) + "->" + std::to_string(row.kind);
        if (row.asks) {
            ASSERT_EQ(boxes.calls().size(), 1u) << what;
            EXPECT_EQ(boxes.calls()[0].text.toStdString() + " | " + boxes.calls()[0].caption.toStdString(), question);
            EXPECT_EQ(boxes.calls()[0].type, MB_YESNO | MB_ICONQUESTION);
            // No: the data and the kind stay, its button pressed again.
            EXPECT_EQ(rig.doc->measureMode, row.from) << what;
            EXPECT_EQ(rig.doc->RecordCount(), 4u) << what;
            EXPECT_EQ(pressedKind(), row.from) << what;
        } else {
            EXPECT_TRUE(boxes.calls().empty()) << what;
            EXPECT_EQ(rig.doc->measureMode, row.kind) << what;
            EXPECT_EQ(rig.doc->RecordCount(), 0u) << what;
        }
        boxes.clear();
    }
}

// A new recipe changes what the window shows (its kind, header, axes and
// picture): the window is drawn in full at its next paint, once; a paint
// that follows without a change only shows the picture it has.
TEST_F(ChildFrameCommandsTest, ANewRecipeIsDrawnInFullAtTheWindowsNextPaint)
{
    DocumentNeighbours n = rig.doc->neighbours();
    n.view = child->view();
    rig.doc->setNeighbours(n);
    rig.doc->DisplayReady = 1;
    CPendrixZTXView& view = *child->view();
    QCoreApplication::processEvents();
    view.OnDraw();
    QCoreApplication::processEvents();
    for (const int kind : {MeasureScan, MeasureTrend, MeasureAnalog, MeasureHeLeak, MeasureCalibration, MeasureScan,
                           MeasureDegas, MeasureTrend}) {
        const int layouts = view.layoutCount();
        click(kButton[size_t(kind)]);
        ASSERT_EQ(rig.doc->measureMode, kind);
        QCoreApplication::processEvents();
        EXPECT_EQ(view.layoutCount(), layouts + 1) << "kind " << kind;
        const QImage shown = view.surface().copy();
        view.OnDraw();
        EXPECT_TRUE(shown == view.surface()) << "kind " << kind << ": the window shows what its kind draws";
        view.update();
        QCoreApplication::processEvents();
        EXPECT_EQ(view.layoutCount(), layouts + 2) << "kind " << kind << ": a paint without a change draws nothing";
    }
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(ChildFrameCommandsTest, LeavingDegasGivesBackFilAndMesWithTheFilamentOn)
{
    for (const int filament : {0, 1}) {
        rig.doc->measureMode = MeasureDegas;
        rig.doc->FilamentOn = filament;
        child->m_filEnable = 0;
        child->m_mesEnable = 0;
        child->OnRecipeScan();
        EXPECT_EQ(rig.doc->measureMode, MeasureScan);
        EXPECT_EQ(child->m_filEnable, 1);
        EXPECT_EQ(child->m_mesEnable, filament);
    }
}

TEST_F(ChildFrameCommandsTest, ARememberedRecipeOfAnotherSensorTypeIsForgottenAndTheDataStays)
{
    for (const int entry : {kForeignSlot, -1}) {
        rig.app.LastRecipeOfKind(kSensor)[MeasureScan] = entry;
        holdRecords(3);
        rig.journal.clear();
        boxes.clear();
        child->barAction(32795)->setChecked(true);
        child->OnRecipeScan();
        EXPECT_EQ(rig.app.LastRecipeOfKind(kSensor)[MeasureScan], -1);
        EXPECT_EQ(rig.doc->RecordCount(), 3u);
        EXPECT_EQ(rig.doc->measureMode, MeasureTrend);
        EXPECT_EQ(rig.doc->recipeNo, kSlotOfKind + MeasureTrend);
        EXPECT_EQ(downloads(), 0);
        EXPECT_EQ(pressedKind(), MeasureTrend);
        // The fit is told before the data question.
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, "It is a different kind of Sensor.");
        EXPECT_EQ(boxes.calls()[0].caption, "Recipe change");
        EXPECT_EQ(boxes.calls()[0].type, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    }
}

TEST_F(ChildFrameCommandsTest, ALiveDocumentWithoutSensorNumberTakesTheLastConnectedSensor)
{
    rig.doc->sensorNo = 0;
    rig.app.LastConnectedSensor = kSensor;
    EXPECT_TRUE(child->RecipeKindEnabled(MeasureScan));
    EXPECT_EQ(rig.doc->SensorNo(), kSensor);
}

// The enable rules of the six kind buttons.
TEST_F(ChildFrameCommandsTest, TheKindButtonsFollowTheirEnableTable)
{
    struct Row
    {
        int kind;
        bool locked, file, edpms, remote, choosable, running, switching;
        bool enabled;
    };
    // choosable: the remembered recipe fits and no run; running: the kind runs.
    const Row rows[] = {
        // the lock: Degas alone stays
        {MeasureScan, true, false, false, false, true, false, false, false},
        {MeasureTrend, true, false, false, false, true, false, false, false},
        {MeasureAnalog, true, false, false, false, true, false, false, false},
        {MeasureCalibration, true, false, false, false, true, false, false, false},
        {MeasureDegas, true, false, false, false, true, false, false, true},
        {MeasureHeLeak, true, false, false, false, true, false, false, false},
        // an opened file: the kind it holds, never Calibration or Degas
        {MeasureScan, false, true, false, false, false, false, false, false},
        {MeasureTrend, false, true, false, false, false, false, false, true},
        {MeasureCalibration, false, true, false, false, false, false, false, false},
        {MeasureDegas, false, true, false, false, false, false, false, false},
        // without EDPMS
        {MeasureScan, false, false, false, false, true, false, false, true},
        {MeasureScan, false, false, false, false, true, false, true, false},
        {MeasureScan, false, false, false, false, false, true, true, true},
        {MeasureScan, false, false, false, false, false, false, false, false},
        {MeasureTrend, false, false, false, false, true, false, true, true},
        {MeasureTrend, false, false, false, false, false, true, false, true},
        {MeasureAnalog, false, false, false, false, true, false, false, true},
        {MeasureAnalog, false, false, false, false, false, true, true, false},
        {MeasureCalibration, false, false, false, true, true, false, false, true},
        {MeasureDegas, false, false, false, false, true, false, true, false},
        {MeasureHeLeak, false, false, false, false, false, true, true, true},
        // with EDPMS: Remote disables all but Trend; switching does not count
        {MeasureScan, false, false, true, true, true, false, false, false},
        {MeasureScan, false, false, true, false, true, false, true, true},
        {MeasureTrend, false, false, true, true, true, false, true, true},
        {MeasureAnalog, false, false, true, false, false, true, true, true},
        {MeasureDegas, false, false, true, true, false, true, false, false},
        {MeasureHeLeak, false, false, true, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        rig.app.SettingsLocked = row.locked;
        rig.app.EdpmsFlag = row.edpms;
        rig.doc->fromFile = row.file;
        rig.doc->RemoteMode = row.remote;
        rig.doc->SwitchingInProgress = row.switching;
        // An opened file holds Trend; a live window the kind under test when
        // it runs, another when it can be chosen.
        const int other = row.kind == MeasureTrend ? MeasureScan : MeasureTrend;
        rig.doc->measureMode = row.file ? MeasureTrend : (row.running ? row.kind : other);
        rig.doc->Measuring = row.running;
        rig.app.LastRecipeOfKind(kSensor)[size_t(row.kind)] = row.choosable ? kSlotOfKind + row.kind : kForeignSlot;
        EXPECT_EQ(child->RecipeKindEnabled(row.kind), row.enabled)
            << "kind " << row.kind << " lock " << row.locked << " file " << row.file << " edpms " << row.edpms
            << " remote " << row.remote << " choosable " << row.choosable << " running " << row.running << " switching "
            << row.switching;
    }
    // A recipe that runs makes the kind not choosable; and the bar follows the rule.
    rig.app.SettingsLocked = 0;
    rig.app.EdpmsFlag = 0;
    rig.doc->fromFile = 0;
    rig.doc->RemoteMode = 0;
    rig.doc->SwitchingInProgress = 0;
    rig.doc->measureMode = MeasureTrend;
    rig.doc->Measuring = 1;
    rig.app.LastRecipeOfKind(kSensor)[MeasureScan] = kSlotOfKind + MeasureScan;
    EXPECT_FALSE(child->RecipeKindEnabled(MeasureScan));
    child->OnUpdateFilMesButtons();
    EXPECT_FALSE(child->barAction(32795)->isEnabled());
    EXPECT_TRUE(child->barAction(32796)->isEnabled());
}

TEST_F(ChildFrameCommandsTest, TheYAxisCommandsRedrawOnlyOnAChangeAndLinearSurvivesTheLock)
{
    rig.doc->logScale[0] = 0;
    click(32790);
    EXPECT_EQ(rig.doc->logScale[0], 1);
    click(32789);
    EXPECT_EQ(rig.doc->logScale[0], 0);
    child->OnYScaleLinear();
    EXPECT_EQ(rig.doc->logScale[0], 0);

    struct Row
    {
        int mode;
        bool locked;
        bool linear, log;
    };
    for (const Row row : {Row{MeasureScan, false, true, true}, Row{MeasureTrend, true, true, false},
                          Row{MeasureAnalog, false, true, true}, Row{MeasureCalibration, false, true, true},
                          Row{MeasureHeLeak, true, true, false}, Row{MeasureDegas, false, false, false},
                          Row{MeasureDegas, true, false, false}}) {
        rig.doc->measureMode = row.mode;
        rig.app.SettingsLocked = row.locked;
        EXPECT_EQ(child->YScaleEnabled(32789), row.linear) << row.mode << " " << row.locked;
        EXPECT_EQ(child->YScaleEnabled(32790), row.log) << row.mode << " " << row.locked;
    }
}

TEST_F(ChildFrameCommandsTest, BackgroundAndIntegrateToggleWithTheirTextsOnlyForOpenedTrendFiles)
{
    rig.doc->fromFile = 1;
    rig.doc->measureMode = MeasureTrend;
    child->view()->m_mouseMode = 1;
    rig.doc->BackupRecords.resize(2);
    child->OnUpdateFilMesButtons();
    click(32863);
    EXPECT_EQ(rig.doc->BackgroundMode, 1);
    EXPECT_EQ(child->view()->m_mouseMode, 0);
    child->OnUpdateFilMesButtons();
    // The other mode waits; the Tools bar shows the mode pressed.
    EXPECT_FALSE(child->barAction(32864)->isEnabled());
    EXPECT_TRUE(child->barAction(32863)->isChecked());
    click(32864);
    EXPECT_EQ(rig.doc->IntegrateMode, 0);
    click(32863);
    EXPECT_EQ(rig.doc->BackgroundMode, 0);
    EXPECT_TRUE(rig.doc->BackupRecords.empty());
    child->OnUpdateFilMesButtons();
    EXPECT_FALSE(child->barAction(32863)->isChecked());
    click(32864);
    EXPECT_EQ(rig.doc->IntegrateMode, 1);
    child->OnUpdateFilMesButtons();
    EXPECT_FALSE(child->barAction(32863)->isEnabled());
    click(32864);
    EXPECT_EQ(rig.doc->IntegrateMode, 0);

    const std::vector<std::string> texts = {
        "Designate the background position.\n  Designating method 1: Double-click after determining a position.\n"
        "  Designating method 2: Single click + press [Enter] key after determining position. | Background processing",
        "Stop background processing. | Background processing",
        "Designate the integration range by drag & drop of the mouse. | Integral processing",
        "Stop integral processing. | Integral processing"};
    EXPECT_EQ(boxTexts(), texts);
    const std::vector<unsigned> icons = {MB_ICONINFORMATION, MB_ICONSTOP, MB_ICONINFORMATION, MB_ICONSTOP};
    for (size_t i = 0; i < icons.size(); ++i)
        EXPECT_EQ(boxes.calls()[i].type, icons[i]) << i;

    // Live windows, other kinds and the lock: never.
    struct Row
    {
        bool file;
        int mode;
        bool locked;
    };
    for (const Row row : {Row{false, MeasureTrend, false}, Row{true, MeasureScan, false},
                          Row{true, MeasureHeLeak, false}, Row{true, MeasureTrend, true}}) {
        rig.doc->fromFile = row.file;
        rig.doc->measureMode = row.mode;
        rig.app.SettingsLocked = row.locked;
        EXPECT_FALSE(child->EvaluationEnabled(32863));
        EXPECT_FALSE(child->EvaluationEnabled(32864));
    }
}

TEST_F(ChildFrameCommandsTest, TheTrendBaselineAsksTwiceWithAConflictingChannelAndGivesItUp)
{
    rig.app.BackgroundMassNo = 32;
    rig.doc->BaselineActive = 0;
    rig.doc->backgroundMass = 32;
    holdRecords(5);
    boxes.script({IDYES, IDYES});
    rig.journal.clear();
    child->OnBaselineSubtraction();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "When this setting is changed, data is lost. \nAre you Sure ? | Confirmation",
                              "Mass number of recipes same as mass number used by Baseline subtraction is selected. "
                              "\nI give priority to Baseline subtraction. Are you Sure ? | Confirmation"}));
    EXPECT_EQ(rig.doc->RecordCount(), 0u);
    EXPECT_EQ(rig.doc->BaselineActive, 1);
    // Sensor type row 0 is of kind 1: the first table.
    EXPECT_EQ(rig.app.sensorSettings[kSensor].TrendBaselineOn[0], 1);
    EXPECT_GT(downloads(), 0);
    // The channel given up stays off through the download; the baseline
    // channel measures the mass instead.
    EXPECT_EQ(rig.doc->Recipe.channelOn[1], 0);
    EXPECT_EQ(rig.doc->Recipe.channelMass[19], 32);
    EXPECT_EQ(rig.doc->Recipe.channelOn[19], 1);

    // No to the data question: nothing changes.
    holdRecords(5);
    boxes.clear();
    boxes.script({IDNO});
    child->OnBaselineSubtraction();
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(rig.doc->RecordCount(), 5u);
    EXPECT_EQ(rig.doc->BaselineActive, 1);
}

TEST_F(ChildFrameCommandsTest, WithoutRecordsOnlyTheConflictIsAskedAndChannelTwentyIsNotExamined)
{
    rig.app.BackgroundMassNo = 28;
    boxes.script({IDNO});
    child->OnBaselineSubtraction();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.startsWith("Mass number of recipes"));
    EXPECT_EQ(rig.doc->BaselineActive, 0);

    // Channel 20 on the baseline mass: no question at all, and it stays on.
    RecipeRecord& r = rig.app.recipes[kSlotOfKind + MeasureTrend];
    r.channelMass[0] = 5;
    r.channelMass[19] = 28;
    r.channelOn[19] = 1;
    rig.doc->Recipe = r;
    boxes.clear();
    child->OnBaselineSubtraction();
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(rig.doc->BaselineActive, 1);
    EXPECT_EQ(rig.doc->Recipe.channelOn[19], 1);
}

TEST_F(ChildFrameCommandsTest, TheBaselineUpdatesTakeTheirTablesOrTheFilesFlags)
{
    CCmdUI ui(32896);
    rig.doc->Recipe.trendUnitY = 1;
    rig.app.sensorSettings[kSensor].TrendBaselineOn = {1, 0};
    child->OnUpdateBaselineSubtraction(ui);
    EXPECT_EQ(ui.enabled(), std::optional<bool>(true));
    EXPECT_EQ(ui.check(), std::optional<int>(1));
    EXPECT_EQ(rig.doc->BaselineActive, 1);
    // [A], a run, an opened file: disabled; the file's own flag shows.
    for (const int variant : {0, 1, 2}) {
        rig.doc->Recipe.trendUnitY = variant == 0 ? 0 : 1;
        rig.doc->Measuring = variant == 1;
        rig.doc->fromFile = variant == 2;
        rig.doc->BaselineInEffect = 0;
        CCmdUI u(32896);
        child->OnUpdateBaselineSubtraction(u);
        EXPECT_EQ(u.enabled(), std::optional<bool>(false)) << variant;
    }
    EXPECT_EQ(rig.doc->BaselineActive, 0);

    // Scan: no question, the sensor's table; a live window keeps the file's flag in step.
    rig.doc->fromFile = 0;
    rig.doc->Measuring = 0;
    rig.doc->measureMode = MeasureScan;
    rig.doc->Recipe.unitY = 1;
    child->OnBaselineSubtractionScan();
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(rig.app.sensorSettings[kSensor].ScanBaselineOn, 1);
    CCmdUI scan(32950);
    child->OnUpdateBaselineSubtractionScan(scan);
    EXPECT_EQ(scan.enabled(), std::optional<bool>(true));
    EXPECT_EQ(scan.check(), std::optional<int>(1));
    EXPECT_EQ(rig.doc->ScanBaselineSaved(), 1);
    rig.doc->Recipe.unitY = 2;
    CCmdUI ppm(32950);
    child->OnUpdateBaselineSubtractionScan(ppm);
    EXPECT_EQ(ppm.enabled(), std::optional<bool>(false));
    rig.doc->fromFile = 1;
    rig.doc->ScanBaselineSaved() = 0;
    CCmdUI file(32950);
    child->OnUpdateBaselineSubtractionScan(file);
    EXPECT_EQ(file.check(), std::optional<int>(0));
    EXPECT_EQ(rig.app.sensorSettings[kSensor].ScanBaselineOn, 1);
    // Both wait under the lock.
    rig.app.SettingsLocked = 1;
    CCmdUI locked(32950);
    child->OnUpdateBaselineSubtractionScan(locked);
    EXPECT_EQ(locked.enabled(), std::optional<bool>(false));
}

TEST_F(ChildFrameCommandsTest, TheSensorSettingsOfTheRunControlFollowTheirRules)
{
    struct Row
    {
        bool locked, file, measuring, faradayCup, filament, linkFault;
        bool anyMass, sensitivity, address;
    };
    const Row rows[] = {
        {false, false, false, true, false, false, true, true, true},
        {true, false, false, true, false, false, false, false, true},
        {false, true, false, true, false, false, false, false, false},
        {false, false, true, true, false, false, false, false, true},
        {false, false, false, false, false, false, true, false, true},
        {false, false, false, true, true, false, true, false, true},
        {false, false, false, true, false, true, true, true, false},
    };
    CommandTarget* commands = child->frameCommands();
    const auto enabled = [&](int id) {
        CCmdUI ui(id);
        EXPECT_TRUE(commands->onUpdate(id, ui));
        return ui.enabled().value_or(false);
    };
    for (const Row& r : rows) {
        rig.app.SettingsLocked = r.locked;
        rig.doc->fromFile = r.file;
        rig.doc->Measuring = r.measuring;
        rig.doc->SensorTypeCopy.hasFaradayCup = r.faradayCup;
        rig.doc->FilamentPower = r.filament;
        rig.doc->LinkFault = r.linkFault;
        child->m_sensorNo = 0;
        EXPECT_EQ(enabled(32869), r.anyMass);
        EXPECT_EQ(enabled(32871), r.sensitivity);
        EXPECT_EQ(enabled(32920), r.address);
        EXPECT_EQ(child->m_sensorNo, kSensor);
    }
}

} // namespace

namespace {

// The sensor's answers to the variable-address exchange.
class AddressCommands : public SensorCommands
{
public:
    int SendCommand(const QByteArray& text, const QString&) override
    {
        sent.push_back(text);
        return 1;
    }
    int SendCommandLen(const QByteArray& text, int length, QByteArray& reply) override
    {
        sent.push_back(text);
        reply = buildAddressReply(kSensorNo, {192, 168, 1, 10 + kSensorNo});
        return int(reply.size()) == length ? length : 0;
    }
    static constexpr int kSensorNo = FrameRig::kSensor;
    std::vector<QByteArray> sent;
};

} // namespace

TEST_F(ChildFrameCommandsTest, TheOptionalAddressCommandOfTheMenuSetsTheSensorsVariableAddress)
{
    AddressCommands sensor;
    DocumentNeighbours n = rig.doc->neighbours();
    n.commands = &sensor;
    rig.doc->setNeighbours(n);
    frame->mdiArea()->setActiveSubWindow(child);
    QCoreApplication::processEvents();
    QString caption;
    child->runModal = [&](QDialog& d) {
        caption = d.findChild<QLabel*>(QStringLiteral("id_1773"))->text();
        d.findChild<QLineEdit*>(QStringLiteral("id_1772"))->setText(QStringLiteral("77"));
        d.findChild<QPushButton*>(QStringLiteral("id_1"))->click();
        return d.result();
    };
    EXPECT_TRUE(host.router.execute(ID_OPTIONAL_IP));
    EXPECT_EQ(caption, QStringLiteral("Sensor %1").arg(kSensor));
    ASSERT_EQ(sensor.sent.size(), 2u);
    EXPECT_EQ(sensor.sent[0], "IP");
    EXPECT_EQ(sensor.sent[1], "192.168.001.077");
    EXPECT_EQ(rig.app.Address[kSensor].variableAddress & 0xffu, 77u);
}
