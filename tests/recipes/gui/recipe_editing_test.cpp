// The selection dialog, the real editor and the threshold launcher
// together, with scripted modal runs.
#include "recipe_select_fixture.h"

#include "recipes/gui/dialog_recipe_editor_runner.h"
#include "recipes/gui/dlg_rcp_edit.h"
#include "recipes/gui/dlg_gas_define.h"
#include "recipes/gui/end_of_step_threshold_page.h"
#include "recipes/gui/property_page_pres_err_set.h"
#include "recipes/gui/recipe_sub_dialogs.h"
#include "recipes/gui/threshold_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <tuple>

using namespace ztx;

namespace {

class RecordingThresholdDialogs : public ThresholdDialogs
{
public:
    int answer = 1;
    std::vector<std::string> calls;
    ChannelThresholdHandover channel;
    ScanThresholdHandover scan;
    ThresholdSheetHandover sheet;
    std::function<void()> edit;

    int editChannelThresholds(ChannelThresholdHandover& h, QWidget*) override
    {
        calls.push_back("channel");
        channel = h;
        h.table.values[1][0][3] = 4e-9f;
        h.judgmentCount = 9;
        return answer;
    }
    int editScanThresholds(ScanThresholdHandover& h, QWidget*) override
    {
        calls.push_back("scan");
        scan = h;
        h.table.values[28][1][0] = 3e-6f;
        h.hostGateOn = 1;
        return answer;
    }
    int editThresholdSheet(ThresholdSheetHandover& h, QWidget*) override
    {
        calls.push_back("sheet");
        sheet = h;
        h.endOfStepMax.values[1][0][0] = 12.0f;
        h.judgmentCount[4] = 5;
        return answer;
    }
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class RecipeEditingTest : public RecipeSelectTest
{
protected:
    void SetUp() override
    {
        RecipeSelectTest::SetUp();
        runner = std::make_unique<DialogRecipeEditorRunner>(*app);
        runner->subDialogs = &subDialogs;
        host->editor = runner.get();
        app->sensorTypes.rows[0].minIonizationVoltage = 20;
        app->sensorTypes.rows[0].maxIonizationVoltage = 70;
        app->sensorTypes.rows[0].totalPressureAvailable = 1;
        app->sensorTypes.rows[0].calibrationAllowed = 1;
    }

    // A Scan recipe that already satisfies every storing rule.
    RecipeRecord storedScan(int first, int last)
    {
        RecipeRecord r = scan("Scan", kMdw, first, last);
        r.familyCode = sensorFamilyCode(app->sensorTypes.rows[0].nameText());
        r.ionizationVoltage = 70;
        r.dataSaveMode = 0;
        return r;
    }

    RecordingThresholdDialogs thresholds;
    GasDefinitionTable gasTable;
    RecipeSubDialogs subDialogs{thresholds, &gasTable};
    std::unique_ptr<DialogRecipeEditorRunner> runner;
};

TEST_F(RecipeEditingTest, EditingTheScanRangeChangesOnlyItsTwoFieldsInTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("PendrixZTX.RCP");
    app->recipes[2] = storedScan(1, 100);
    ASSERT_TRUE(app->recipes.saveFile(path));
    const QByteArray before = readAll(path);
    host->saveRecipeFile = [&] { return app->recipes.saveFile(path); };
    runner->runModal = [](CDlgRcpEdit& e) {
        e.edit(1035)->setText(QStringLiteral("10"));
        e.edit(1038)->setText(QStringLiteral("50"));
        e.OnOK();
        return e.result();
    };
    host->runModal = [](CDlgRcpSelect& d) {
        d.setFocusedRow(2);
        d.OnEditRecipe();
        d.OnCancel();
        return d.result();
    };
    runRecipeMaintenance(*host);
    EXPECT_TRUE(texts().empty()) << texts().front().toStdString();
    const QByteArray after = readAll(path);
    ASSERT_EQ(after.size(), 2691600);
    std::vector<int> changed;
    for (int i = 0; i < after.size(); ++i)
        if (after[i] != before[i])
            changed.push_back(i);
    // Two int16: record 2 at +70 and +72 (89,790 and 89,792), low bytes only.
    EXPECT_EQ(changed, (std::vector<int>{89790, 89792}));
}

TEST_F(RecipeEditingTest, ApplyFromAReadOnlyEditorStoresAndSelects)
{
    app->recipes[4] = storedScan(1, 100);
    connect(1);
    docs[1]->recipeNo = 4;
    runner->runModal = [](CDlgRcpEdit& e) {
        EXPECT_EQ(e.windowTitle(), "Recipe for Sensor1");
        EXPECT_EQ(e.button(1)->text(), "Apply");
        e.values.name = "Applied";
        e.OnOK();
        return e.result();
    };
    auto d = std::make_unique<CDlgRcpSelect>(*app, *runner);
    d->m_sensorNo = 1;
    d->m_selectKind = 1;
    d->m_sensorType = kMdw;
    d->OnInitDialog();
    d->EditRecipeChecked(4, 3, QStringLiteral("Recipe for Sensor1"));
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(d->result(), IDOK);
    EXPECT_EQ(d->m_currentRecipe, 4);
    EXPECT_TRUE(d->m_changed);
    // A read-only editor stores what its controls show.
    EXPECT_EQ(app->recipes[4].nameText(), "Scan");
}

TEST_F(RecipeEditingTest, TheThresholdLauncherChoosesItsDialogAndHandsOver)
{
    // Scan: the sweep flags of the range, rows 301 and 302 without an entry.
    RecipeEditRequest request;
    request.slot = 1;
    request.accessKind = 0;
    {
        CDlgRcpEdit e;
        RecipeRecord r = storedScan(10, 50);
        runner->prepare(e, request, r);
        e.OnInitDialog();
        e.OnPressureWarningSetting();
        ASSERT_EQ(thresholds.calls.back(), "scan");
        EXPECT_EQ(thresholds.scan.inSweep[9], 0);
        EXPECT_EQ(thresholds.scan.inSweep[10], 1);
        EXPECT_EQ(thresholds.scan.inSweep[50], 1);
        EXPECT_EQ(thresholds.scan.inSweep[51], 0);
        EXPECT_EQ(thresholds.scan.maxMass, 100);
        EXPECT_EQ(e.values.scanThresholds.values[28][1][0], 3e-6f);
        EXPECT_EQ(e.values.hostGate, 1);
    }
    // Trend: the channel dialog with table 1, or the sheet with the
    // multi-alarm flag; a reserved Ch20 goes as off.
    for (int multi : {0, 1}) {
        app->MultiAlarmFlag = multi;
        CDlgRcpEdit e;
        RecipeRecord r = storedScan(1, 100);
        r.mode = MeasureTrend;
        r.channelOn[0] = 1;
        r.channelMass[0] = 28;
        r.channelOn[19] = 1;
        r.trendUnitY = 1;
        r.endOfStepMax.values[1][0][2] = 42.0f;
        app->BackgroundMassNo = 2;
        app->sensorSettings[1].TrendBaselineOn = {1, 1};
        request.sensor = 1;
        request.familyCode = 2;
        runner->prepare(e, request, r);
        e.inputs.familyCode = 2;
        e.OnInitDialog();
        ASSERT_TRUE(e.values.ch20Reserved);
        e.OnPressureWarningSetting();
        if (multi == 0) {
            ASSERT_EQ(thresholds.calls.back(), "channel");
            EXPECT_EQ(thresholds.channel.valueSet, 1);
            EXPECT_EQ(thresholds.channel.rowOn[1], 1);
            EXPECT_EQ(thresholds.channel.rowOn[20], 0);
            EXPECT_EQ(thresholds.channel.mass[1], 28);
            EXPECT_EQ(e.values.channelThresholds.values[1][0][3], 4e-9f);
            EXPECT_EQ(e.values.judgmentCount1, 9);
        } else {
            ASSERT_EQ(thresholds.calls.back(), "sheet");
            EXPECT_EQ(thresholds.sheet.caption, "Error & Warning Output Setting");
            EXPECT_EQ(thresholds.sheet.rowOn[20], 0);
            EXPECT_EQ(e.values.endOfStepMax.values[1][0][0], 12.0f);
            EXPECT_EQ(e.values.endOfStepMax.values[1][0][2], 42.0f); // column 2 passes through
            EXPECT_EQ(e.values.judgmentCountAve, 5);
        }
    }
    // Cancel changes nothing.
    app->MultiAlarmFlag = 0;
    thresholds.answer = 2;
    CDlgRcpEdit e;
    RecipeRecord r = storedScan(1, 100);
    r.mode = MeasureAnalog;
    r.analogFirstMass = 1;
    r.analogLastMass = 50;
    runner->prepare(e, request, r);
    e.OnInitDialog();
    const RecipeEditorValues before = e.values;
    e.OnPressureWarningSetting();
    EXPECT_EQ(thresholds.calls.back(), "channel");
    EXPECT_EQ(thresholds.channel.valueSet, 0);
    EXPECT_EQ(std::memcmp(&before.channelThresholds, &e.values.channelThresholds, sizeof before.channelThresholds), 0);
    EXPECT_EQ(e.values.judgmentCount1, before.judgmentCount1);
}

TEST_F(RecipeEditingTest, TheGasAlarmSettingTakesBackItsValuesOnOkOnly)
{
    gasTable.gases[0].name = "CO2";
    gasTable.gases[0].components[0] = {44, 100};
    gasTable.gases[5].name = "N2";
    gasTable.gases[5].components[0] = {28, 100};
    RecipeEditRequest request;
    request.slot = 1;
    request.accessKind = 0;
    CDlgRcpEdit e;
    RecipeRecord r = storedScan(1, 100);
    r.gasAlarm.judgmentCount = 3;
    r.gasAlarm.gasActive[1] = 1; // no gas 2 defined
    runner->prepare(e, request, r);
    e.OnInitDialog();
    for (const bool ok : {false, true}) {
        subDialogs.runModal = [&, ok](QDialog& d) {
            auto& dialog = dynamic_cast<CDlg_Gas_Define_ForRecipe&>(d);
            EXPECT_EQ(dialog.nameEdit(5)->text(), "N2");
            EXPECT_EQ(dialog.judgmentEdit()->text(), "3");
            dialog.activeCheck(5)->setChecked(true);
            dialog.keepOutputCheck()->setChecked(true);
            dialog.judgmentEdit()->setText("12");
            if (!ok)
                return int(QDialog::Rejected);
            dialog.OnOK();
            return dialog.result();
        };
        e.OnGasAlarmSetting();
        EXPECT_EQ(e.values.gasAlarm.judgmentCount, ok ? 12 : 3);
        EXPECT_EQ(e.values.gasAlarm.keepOutput, ok ? 1 : 0);
        EXPECT_EQ(e.values.gasAlarm.gasActive[5], ok ? 1 : 0);
        EXPECT_EQ(e.values.gasAlarm.gasActive[1], ok ? 0 : 1);
    }
    EXPECT_FALSE(gasTable.gases[1].defined()); // the table itself is never changed
    EXPECT_TRUE(texts().empty());
}

TEST_F(RecipeEditingTest, ShowTheRecipeOpensTheEditorOnTheRunningCopyWithNoConfirmingButton)
{
    CPendrixZTXDoc& doc = connect(1);
    doc.recipeNo = 7;
    doc.Recipe = storedScan(5, 60);
    doc.Recipe.setName("Running");
    app->recipes[7] = storedScan(1, 100);
    host->editor = runner.get();
    DocumentRecipeCommands commands(*host, doc);
    neighbours[1]->onShowRecipe = [&](int slot) { commands.ShowRecipeSlot(slot); };
    int runs = 0;
    runner->runModal = [&](CDlgRcpEdit& e) {
        ++runs;
        EXPECT_EQ(e.windowTitle(), "Recipe for Sensor1");
        EXPECT_EQ(qobject_cast<QLabel*>(e.control(1030))->text(), "Recipe No.07");
        EXPECT_TRUE(e.readOnly());
        EXPECT_TRUE(e.button(1)->isHidden());
        EXPECT_TRUE(e.button(CDlgRcpEdit::ID_APPLY)->isHidden());
        EXPECT_EQ(e.edit(1025)->text(), "Running");
        EXPECT_EQ(e.edit(1038)->text(), "60");
        e.OnCancel();
        return e.result();
    };
    ASSERT_TRUE(commands.onCommand(ID_SHOW_RECIPE));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(app->recipes[7].scanLastMass, 100);
    EXPECT_EQ(saves, 0);
}

// The editor's "Setting" on a Trend recipe with the multi-alarm flag opens
// the real five-page sheet; what its OK hands back reaches the recipe file
// with the editor's Save, and a cancelled sheet leaves tables 4 to 6 alone.
class ThresholdSheetEditingTest : public RecipeEditingTest
{
protected:
    static constexpr int kSlot = 2;

    void SetUp() override
    {
        RecipeEditingTest::SetUp();
        // The sheet reads the program's settings, which SetUp has just made.
        windows = std::make_unique<ThresholdDialogWindows>(*app);
        sheetDialogs = std::make_unique<RecipeSubDialogs>(*windows, &gasTable);
        runner->subDialogs = sheetDialogs.get();
        app->PlcFlag = 1;
        app->MultiAlarmFlag = 1;
        path = dir.filePath("PendrixZTX.RCP");
        host->saveRecipeFile = [this] { return app->recipes.saveFile(path); };
    }

    // A Trend recipe the editor stores as it is: Ch1 (mass 28) and Ch20 on,
    // the pressure warning active, percentages a tenth can show exactly.
    RecipeRecord storedTrend()
    {
        RecipeRecord r = storedScan(1, 100);
        r.mode = MeasureTrend;
        r.channelOn[0] = 1;
        r.channelMass[0] = 28;
        r.channelOn[19] = 1;
        r.channelMass[19] = 44;
        r.trendUnitY = 1;
        r.PressureWarningActive = 1;
        fillDistinct(r.endOfStepMax, 0.5f);
        fillDistinct(r.endOfStepMin, 0.25f);
        fillDistinct(r.endOfStepAve, 1.0f);
        r.endOfStepMin.enables[20][1] = 1;
        r.judgmentCountMax = 3;
        r.judgmentCountMin = 4;
        r.judgmentCountAve = 5;
        r.keepOutputAve = 1;
        return r;
    }

    // Opens the editor on the slot from the selection dialog, presses
    // "Setting", runs `sheet` inside the sheet, then Save.
    void editAndSave(const std::function<void(CPropertySheetPresErrSet&)>& sheet)
    {
        windows->runModal = [&](QDialog& d) {
            auto& s = static_cast<CPropertySheetPresErrSet&>(d);
            QTimer::singleShot(0, &s, [&] { sheet(s); });
            return d.exec();
        };
        runner->runModal = [](CDlgRcpEdit& e) {
            EXPECT_TRUE(e.button(1250)->isEnabled());
            QTest::mouseClick(e.button(1250), Qt::LeftButton);
            e.OnOK();
            return e.result();
        };
        host->runModal = [](CDlgRcpSelect& d) {
            d.setFocusedRow(kSlot);
            d.OnEditRecipe();
            d.OnCancel();
            return d.result();
        };
        runRecipeMaintenance(*host);
    }

    RecipeRecord reloaded() const
    {
        RecipeStore store;
        EXPECT_EQ(store.loadFile(path), RecipeStore::LoadResult::Loaded);
        return store[kSlot];
    }

    // The indices at which the file changed, as offsets into the slot's record.
    static std::vector<qsizetype> changedInRecord(const QByteArray& before, const QByteArray& after)
    {
        std::vector<qsizetype> out;
        const qsizetype base = qsizetype(kSlot) * qsizetype(kRecipeRecordSize);
        for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i)
            if (before[i] != after[i])
                out.push_back(i - base);
        return out;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<ThresholdDialogWindows> windows;
    std::unique_ptr<RecipeSubDialogs> sheetDialogs;
};

TEST_F(ThresholdSheetEditingTest, OkOnTheSheetThenSaveWritesTheNewTableBytes)
{
    app->recipes[kSlot] = storedTrend();
    ASSERT_TRUE(app->recipes.saveFile(path));
    const QByteArray before = readAll(path);
    const RecipeRecord old = reloaded();
    editAndSave([&](CPropertySheetPresErrSet& s) {
        ASSERT_EQ(s.tabBar()->count(), 5);
        EXPECT_EQ(s.tabBar()->tabText(2), "End of Step (MAX)");
        EXPECT_EQ(s.GetActiveIndex(), 0);
        QTest::mouseClick(s.tabBar(), Qt::LeftButton, {}, s.tabBar()->tabRect(2).center());
        ASSERT_EQ(s.GetActiveIndex(), 2);
        auto& max = *static_cast<EndOfStepThresholdPage*>(s.GetPage(2));
        EXPECT_EQ(max.rowLabel(1)->text(), " Ch1  28");
        EXPECT_TRUE(max.check(1, 0)->isEnabled());
        EXPECT_FALSE(max.check(2, 0)->isEnabled()) << "Ch2 is off in the recipe";
        QTest::mouseClick(max.check(1, 0), Qt::LeftButton, {}, QPoint(3, 6));
        max.edit(1, 0)->setText("10");
        QTest::mouseClick(s.tabBar(), Qt::LeftButton, {}, s.tabBar()->tabRect(3).center());
        auto& min = *static_cast<EndOfStepThresholdPage*>(s.GetPage(3));
        min.judgmentEdit()->setText("42");
        QTest::mouseClick(s.tabBar(), Qt::LeftButton, {}, s.tabBar()->tabRect(4).center());
        auto& ave = *static_cast<EndOfStepThresholdPage*>(s.GetPage(4));
        ave.keepOutputCheck()->setChecked(false);
        QTest::mouseClick(s.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(texts().empty()) << texts().front().toStdString();
    const RecipeRecord now = reloaded();
    RecipeRecord expected = old;
    expected.endOfStepMax.enables[1][0] = 1;
    expected.endOfStepMax.values[1][1][0] = 10.0f;
    expected.judgmentCountMin = 42;
    expected.keepOutputAve = 0;
    EXPECT_EQ(bytesOf(now.endOfStepMax), bytesOf(expected.endOfStepMax));
    EXPECT_EQ(bytesOf(now.endOfStepMin), bytesOf(expected.endOfStepMin));
    EXPECT_EQ(bytesOf(now.endOfStepAve), bytesOf(expected.endOfStepAve));
    EXPECT_EQ(now.judgmentCountMax, 3);
    EXPECT_EQ(now.judgmentCountMin, 42);
    EXPECT_EQ(now.keepOutputAve, 0);
    // Nothing outside tables 4 to 6 of the edited record changed.
    const auto changed = changedInRecord(before, readAll(path));
    ASSERT_FALSE(changed.empty());
    for (qsizetype at : changed) {
        EXPECT_GE(at, qsizetype(offsetof(RecipeRecord, endOfStepMax))) << at;
        EXPECT_LT(at, qsizetype(offsetof(RecipeRecord, scanThresholds))) << at;
    }
}

TEST_F(ThresholdSheetEditingTest, CancelOnTheSheetThenSaveLeavesTablesFourToSixAsTheyWere)
{
    app->recipes[kSlot] = storedTrend();
    ASSERT_TRUE(app->recipes.saveFile(path));
    const QByteArray before = readAll(path);
    const RecipeRecord old = reloaded();
    editAndSave([&](CPropertySheetPresErrSet& s) {
        for (int i = 2; i <= 4; ++i) {
            QTest::mouseClick(s.tabBar(), Qt::LeftButton, {}, s.tabBar()->tabRect(i).center());
            auto& p = *static_cast<EndOfStepThresholdPage*>(s.GetPage(i));
            QTest::mouseClick(p.check(20, 0), Qt::LeftButton, {}, QPoint(3, 6));
            p.edit(20, 0)->setText("99");
            p.judgmentEdit()->setText("77");
        }
        QTest::keyClick(&s, Qt::Key_Escape);
    });
    EXPECT_TRUE(texts().empty()) << texts().front().toStdString();
    const RecipeRecord now = reloaded();
    const auto tables = [](const RecipeRecord& r) {
        const char* at = reinterpret_cast<const char*>(&r) + offsetof(RecipeRecord, endOfStepMax);
        return QByteArray(at, qsizetype(offsetof(RecipeRecord, scanThresholds) - offsetof(RecipeRecord, endOfStepMax)));
    };
    EXPECT_EQ(tables(now), tables(old));
    EXPECT_TRUE(changedInRecord(before, readAll(path)).empty());
}

TEST_F(ThresholdSheetEditingTest, EveryPageTakesTheEditorsUnitRowsAndAccess)
{
    RecipeRecord r = storedTrend();
    r.endOfStepMax.values[1][0][0] = 1.5f;
    r.endOfStepMax.values[1][1][0] = 2.5f;
    r.endOfStepMax.values[1][2][0] = 3.5f;
    app->recipes[kSlot] = r;
    // Ch20 taken over by the baseline subtraction's mass: off on every page.
    app->BackgroundMassNo = 2;
    app->sensorSettings[1].TrendBaselineOn = {1, 1};
    for (auto [radio, valueSet, shown] : {std::tuple{1053, 0, "1.5"}, std::tuple{1057, 1, "2.5"},
                                          std::tuple{1076, 2, "3.5"}}) {
        for (int access : {0, 1}) {
            RecipeEditRequest request;
            request.slot = kSlot;
            request.accessKind = access;
            request.sensor = 1;
            request.familyCode = 2;
            CDlgRcpEdit e;
            runner->prepare(e, request, app->recipes[kSlot]);
            e.inputs.familyCode = 2;
            e.OnInitDialog();
            ASSERT_TRUE(e.values.ch20Reserved);
            ASSERT_TRUE(e.check(e.channelCheckId(20))->isChecked());
            e.radio(radio)->setChecked(true);
            int runs = 0;
            windows->runModal = [&](QDialog& d) {
                ++runs;
                auto& s = static_cast<CPropertySheetPresErrSet&>(d);
                for (int i = 0; i < 5; ++i) {
                    auto& page = *static_cast<ThresholdSheetPage*>(s.GetPage(i));
                    EXPECT_EQ(page.valueSet, valueSet) << i;
                    EXPECT_EQ(page.rowOn[20], 0) << i;
                    EXPECT_EQ(page.rowOn[1], 1) << i;
                    EXPECT_EQ(page.mass[1], 28) << i;
                    EXPECT_EQ(page.readOnly, access == 1) << i;
                }
                EXPECT_TRUE(s.SetActivePage(2));
                auto& max = *static_cast<EndOfStepThresholdPage*>(s.GetPage(2));
                EXPECT_EQ(max.edit(1, 0)->text(), shown);
                EXPECT_FALSE(max.rowLabel(20)->isEnabled());
                EXPECT_FALSE(max.check(20, 0)->isEnabled());
                return int(IDCANCEL);
            };
            e.OnPressureWarningSetting();
            EXPECT_EQ(runs, 1);
        }
    }
}
