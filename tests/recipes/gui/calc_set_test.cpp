// The calculation dialogs: the list of calculated channels and AND alarms,
// the formula dialog with its variables, limits and band pictures, the AND
// alarm dialog, and the editor's Setting button that hands them over.
#include "recipe_select_fixture.h"

#include "common/calc_entries.h"

#include "recipes/gui/dialog_recipe_editor_runner.h"
#include "recipes/gui/dlg_calc_set.h"
#include "recipes/gui/dlg_rcp_edit.h"
#include "recipes/gui/recipe_sub_dialogs.h"
#include "settings/gas_tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstring>

using namespace ztx;
using calctest::andAlarm;
using calctest::channel;

namespace {

QStringList rowTexts(const QTreeWidget* list, int row)
{
    QStringList out;
    const QTreeWidgetItem* item = list->topLevelItem(row);
    for (int c = 0; item && c < list->columnCount(); ++c)
        out << item->text(c);
    return out;
}

QStringList comboItems(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

void savePicture(QWidget& w, const QString& name)
{
    const QString folder = QStringLiteral(ZTX_BIN_DIR "/screenshots");
    QDir().mkpath(folder);
    w.show();
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QDir(folder).filePath(name + ".png")));
    w.hide();
}

} // namespace

class CalcSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(d.channels.data(), 0, sizeof d.channels);
        std::memset(d.andAlarms.data(), 0, sizeof d.andAlarms);
        names.setDefaultNames();
        names.setName(28, "N2");
        names.setName(44, "CO2");
        d.gasNames = &names;
        d.firstMass = 1;
        d.lastMass = 100;
        d.runModal = [this](QDialog& dialog) {
            ++subDialogRuns;
            return script ? script(dialog) : int(QDialog::Rejected);
        };
    }

    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const auto& c : boxes.calls())
            out.push_back(c.text);
        return out;
    }

    RecordingMessageService boxes;
    MessageServiceOverride boxOverride{boxes};
    GasNameTable names;
    CDlg_Calc_Set d;
    std::function<int(QDialog&)> script;
    int subDialogRuns = 0;
};

TEST_F(CalcSetTest, TheListsShowTheDefinedEntriesWithTheirOwnNumbers)
{
    d.channels[0] = channel("sum", "A+B", 1, 0);
    d.channels[2] = channel("ratio", "A/B", 2, 2); // entry 2 undefined: a gap
    d.channels[2].lowerLimit = 2.5e-6f;
    d.andAlarms[0] = andAlarm("both", "1,3");
    d.calcJudgmentCount = 3;
    d.andJudgmentCount = -2;
    d.andKeepOutput = 1;
    d.OnInitDialog();

    const QTreeWidget* calc = d.calcList();
    ASSERT_EQ(calc->columnCount(), 6);
    const int widths[] = {50, 120, 120, 70, 70, 50};
    const char* headers[] = {"No.", "Description", "Fomula", "Upper", "Lower", "Output"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(calc->columnWidth(c), widths[c]);
        EXPECT_EQ(calc->headerItem()->text(c), headers[c]);
    }
    ASSERT_EQ(calc->topLevelItemCount(), 2);
    EXPECT_EQ(rowTexts(calc, 0), QStringList({"  1", "sum", "A+B", " 1.00e-014", "", "Enable"}));
    EXPECT_EQ(rowTexts(calc, 1), QStringList({"  3", "ratio", "A/B", " 1.00e-014", " 2.50e-006", ""}));
    EXPECT_EQ(CDlg_Calc_Set::entryOfRow(calc, 1), 2);
    EXPECT_EQ(rowTexts(d.andList(), 0), QStringList({"  1", "both", "1,3"}));
    EXPECT_EQ(d.andList()->headerItem()->text(2), "Fomula");
    EXPECT_EQ(d.edit(1307)->text(), "3");
    EXPECT_EQ(d.edit(1309)->text(), "-2");
    EXPECT_FALSE(d.check(1251)->isChecked());
    EXPECT_TRUE(d.check(1252)->isChecked());
    EXPECT_TRUE(d.button(1029)->isEnabled());

    // Read only: the channels' Add and Delete are off, the AND buttons on.
    d.readOnly = true;
    d.OnInitDialog();
    EXPECT_FALSE(d.button(1029)->isEnabled());
    EXPECT_FALSE(d.button(2437)->isEnabled());
    EXPECT_TRUE(d.button(1030)->isEnabled());
    EXPECT_TRUE(d.button(2438)->isEnabled());

    // A full table: Add waits for a free entry, and nothing is written past it.
    d.readOnly = false;
    for (auto& e : d.channels)
        e = channel("x", "A");
    d.OnInitDialog();
    EXPECT_FALSE(d.button(1029)->isEnabled());
    d.OnAddCalc();
    EXPECT_EQ(subDialogRuns, 0);
}

TEST_F(CalcSetTest, AddFillsTheFirstFreeEntryFromTheFormulaDialog)
{
    d.channels[0] = channel("one", "A");
    d.channels[2] = channel("three", "C");
    d.OnInitDialog();
    script = [](QDialog& dialog) {
        auto& sub = dynamic_cast<CDlg_Calc_Set_Sub&>(dialog);
        EXPECT_EQ(sub.edit(2601)->text(), "");
        EXPECT_EQ(sub.edit(2603)->text(), " 1.00e-014");
        EXPECT_EQ(sub.edit(2604)->text(), " 1.00e-014");
        EXPECT_FALSE(sub.check(2605)->isChecked());
        EXPECT_FALSE(sub.edit(2603)->isEnabled());
        EXPECT_EQ(sub.variable(0)->currentIndex(), 0);
        sub.edit(2601)->setText("N2 over CO2");
        sub.edit(2602)->setText("A/B");
        sub.variable(0)->setCurrentIndex(28);
        sub.variable(1)->setCurrentIndex(44);
        sub.check(2605)->click();
        sub.edit(2603)->setText("2.5e-7");
        sub.OnOK();
        return sub.result();
    };
    d.OnAddCalc();
    EXPECT_TRUE(texts().empty());
    const CalcChannelEntry& e = d.channels[1];
    EXPECT_EQ(e.defined, 1);
    EXPECT_EQ(fieldText(e.description), "N2 over CO2");
    EXPECT_EQ(fieldText(e.formula), "A/B");
    EXPECT_EQ(e.variables[0], 28);
    EXPECT_EQ(e.variables[1], 44);
    EXPECT_EQ(e.variables[2], 0);
    EXPECT_EQ(e.upperMode, 2); // "Alarm Output" not ticked
    EXPECT_EQ(e.lowerMode, 0);
    EXPECT_FLOAT_EQ(e.upperLimit, 2.5e-7f);
    EXPECT_EQ(rowTexts(d.calcList(), 1)[0], "  2");

    // Cancel: nothing changes.
    const CalcChannelTable before = d.channels;
    script = [](QDialog& dialog) {
        dynamic_cast<CDlg_Calc_Set_Sub&>(dialog).edit(2602)->setText("B");
        return int(QDialog::Rejected);
    };
    d.OnAddCalc();
    d.OnDblClkCalc(0);
    EXPECT_EQ(std::memcmp(before.data(), d.channels.data(), sizeof before), 0);
}

TEST_F(CalcSetTest, DoubleClickEditsTheEntryOfTheRowInPlace)
{
    d.channels[0] = channel("one", "A");
    d.andAlarms[0] = andAlarm("first", "1");
    d.andAlarms[1] = andAlarm("second", "1");
    d.andAlarms[2] = andAlarm("third", "1");
    d.channels[1] = channel("two", "B", 0, 1);
    d.OnInitDialog();
    script = [](QDialog& dialog) {
        auto& andDialog = dynamic_cast<CDlg_CalcAndAlarmSet&>(dialog);
        EXPECT_EQ(andDialog.descriptionEdit()->text(), "second");
        EXPECT_EQ(andDialog.listEdit()->text(), "1");
        andDialog.descriptionEdit()->setText("second, changed");
        andDialog.listEdit()->setText("1,2");
        andDialog.OnOK();
        return andDialog.result();
    };
    d.OnDblClkAnd(1);
    EXPECT_EQ(fieldText(d.andAlarms[1].description), "second, changed");
    EXPECT_EQ(fieldText(d.andAlarms[1].list), "1,2");
    EXPECT_EQ(fieldText(d.andAlarms[2].description), "third");
    EXPECT_EQ(d.andList()->topLevelItemCount(), 3);
    EXPECT_EQ(definedCount(d.andAlarms), 3);

    // The formula dialog gets the entry of the row and gives it back there.
    script = [](QDialog& dialog) {
        auto& sub = dynamic_cast<CDlg_Calc_Set_Sub&>(dialog);
        EXPECT_EQ(sub.edit(2602)->text(), "B");
        EXPECT_TRUE(sub.check(2606)->isChecked());
        EXPECT_TRUE(sub.check(2613)->isChecked()); // a mode 1
        sub.variable(1)->setCurrentIndex(2);
        sub.edit(2602)->setText("B*2");
        sub.OnOK();
        return sub.result();
    };
    d.OnDblClkCalc(1);
    EXPECT_EQ(fieldText(d.channels[1].formula), "B*2");
    EXPECT_EQ(d.channels[1].lowerMode, 1);
    EXPECT_EQ(d.channels[1].variables[1], 2);
}

TEST_F(CalcSetTest, DeletingAChannelRewritesTheAndListsAndEmptyOnesGo)
{
    for (int i = 0; i < 5; ++i)
        d.channels[size_t(i)] = channel("c", QByteArray(1, char('A' + i)).constData());
    d.andAlarms[0] = andAlarm("a", "3,4,5");
    d.andAlarms[1] = andAlarm("b", "3");
    d.andAlarms[2] = andAlarm("c", "1,5");
    d.OnInitDialog();
    d.OnDeleteCalc(); // nothing selected: nothing happens
    EXPECT_EQ(definedCount(d.channels), 5);
    d.calcList()->topLevelItem(2)->setSelected(true);
    d.OnDeleteCalc();
    EXPECT_EQ(d.calcList()->topLevelItemCount(), 4);
    EXPECT_EQ(rowTexts(d.calcList(), 2)[2], "D");
    ASSERT_EQ(d.andList()->topLevelItemCount(), 2);
    EXPECT_EQ(rowTexts(d.andList(), 0), QStringList({"  1", "a", "3,4"}));
    EXPECT_EQ(rowTexts(d.andList(), 1), QStringList({"  2", "c", "1,4"}));

    d.andList()->topLevelItem(0)->setSelected(true);
    d.OnDeleteAnd();
    EXPECT_EQ(rowTexts(d.andList(), 0), QStringList({"  1", "c", "1,4"}));
}

TEST_F(CalcSetTest, OkChecksEveryAndListThenTakesTheCounts)
{
    d.channels[0] = channel("one", "A");
    d.channels[1] = channel("two", "B", 0, 0);
    d.andAlarms[0] = andAlarm("ok", "1");
    d.andAlarms[3] = andAlarm("bad", "2");
    d.OnInitDialog();
    d.edit(1307)->setText("7");
    d.OnOK();
    EXPECT_EQ(texts(), std::vector<QString>{"Abnormal Formula (Undefine Calc Fomula[Upper or Lower] [2])"});
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.calcJudgmentCount, 0);

    boxes.clear();
    d.andList()->topLevelItem(1)->setSelected(true);
    d.OnDeleteAnd();
    d.edit(1309)->setText("x");
    d.OnOK();
    EXPECT_EQ(texts(), std::vector<QString>{"Enter an integer."});
    EXPECT_EQ(d.result(), 0);

    boxes.clear();
    d.edit(1309)->setText("0"); // any integer: the judgement counts it as 1
    d.check(1251)->setChecked(true);
    d.OnOK();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(d.result(), IDOK);
    EXPECT_EQ(d.calcJudgmentCount, 7);
    EXPECT_EQ(d.andJudgmentCount, 0);
    EXPECT_EQ(d.calcKeepOutput, 1);
    EXPECT_EQ(d.andKeepOutput, 0);
}

TEST_F(CalcSetTest, TheAndDialogChecksItsTextsInOrder)
{
    CDlg_CalcAndAlarmSet a;
    a.channels = d.channels;
    a.channels[0] = channel("one", "A");
    a.channels[2] = channel("three", "C", 0, 2);
    a.OnInitDialog();
    const struct
    {
        const char* description;
        const char* list;
        const char* message;
    } cases[] = {
        {"", "1", "Abnormal Description (Enter within 32 charactors.)"},
        {"d", "", "Abnormal Formula (Enter within 32 charactors.)"},
        {"d", "1,x", "Abnormal Formula."},
        {"d", "4", "Abnormal Formula (Undefine Calc Fomula [4])"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        a.descriptionEdit()->setText(c.description);
        a.listEdit()->setText(c.list);
        a.OnOK();
        EXPECT_EQ(texts(), std::vector<QString>{c.message}) << c.list;
        EXPECT_EQ(a.result(), 0);
        ASSERT_FALSE(boxes.calls().empty());
        EXPECT_EQ(boxes.calls().front().caption, ""); // the program's title
    }
    boxes.clear();
    a.descriptionEdit()->setText(QString(40, 'd'));
    a.listEdit()->setText("1,3");
    a.OnOK();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(a.result(), IDOK);
    EXPECT_EQ(a.description, QByteArray(31, 'd'));
    EXPECT_EQ(a.list, "1,3");
}

class CalcSubTest : public CalcSetTest
{
protected:
    void open(const CalcChannelEntry& e, bool tp = true, bool host = true, bool readOnly = false)
    {
        sub.entry = e;
        sub.firstMass = 10;
        sub.lastMass = 50;
        sub.totalPressureListed = tp;
        sub.hostPressureListed = host;
        sub.gasNames = &names;
        sub.readOnly = readOnly;
        sub.OnInitDialog();
    }

    CDlg_Calc_Set_Sub sub;
};

TEST_F(CalcSubTest, TheVariableListsAndTheStoredSelections)
{
    CalcChannelEntry e = channel("d", "A+B+C+D+E", 1, 2);
    e.variables[0] = 28;
    e.variables[1] = kCalcVariableTotalPressure;
    e.variables[2] = kCalcVariableHostTotalPressure;
    e.variables[3] = 60; // outside the sweep range 10..50
    e.variables[4] = 0;
    open(e);
    const QStringList items = comboItems(sub.variable(0));
    ASSERT_EQ(items.size(), 1 + 41 + 2);
    EXPECT_EQ(items[0], "undefined");
    EXPECT_EQ(items[1], "10    ");
    EXPECT_EQ(items[19], "N2    ");
    EXPECT_EQ(items[35], "CO2   ");
    EXPECT_EQ(items[42], "T.P.");
    EXPECT_EQ(items[43], "TP FromHost");
    EXPECT_EQ(sub.variable(0)->currentIndex(), 28 - 10 + 1);
    EXPECT_EQ(sub.variable(1)->currentIndex(), 42);
    EXPECT_EQ(sub.variable(2)->currentIndex(), 43);
    EXPECT_EQ(sub.variable(3)->currentIndex(), -1); // no item: no selection
    EXPECT_EQ(sub.variable(4)->currentIndex(), 0);
    EXPECT_EQ(sub.edit(2603)->text(), " 1.00e-014");
    EXPECT_TRUE(sub.check(2613)->isChecked());

    // Without "T.P." listed a stored -1 has no item; "TP FromHost" moves up.
    open(e, false, true);
    EXPECT_EQ(sub.variable(1)->currentIndex(), -1);
    EXPECT_EQ(sub.variable(2)->currentIndex(), 42);
    open(e, true, false);
    EXPECT_EQ(sub.variable(2)->currentIndex(), -1);

    // OK: a variable without a selection keeps its stored value, E is
    // "undefined" and so refuses the formula until it is taken out.
    open(e);
    sub.OnOK();
    EXPECT_EQ(texts(), std::vector<QString>{"Abnormal Formula"});
    EXPECT_EQ(sub.result(), 0);
    boxes.clear();
    sub.edit(2602)->setText("A+B+C+D");
    sub.variable(0)->setCurrentIndex(1);
    sub.OnOK();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(sub.result(), IDOK);
    EXPECT_EQ(sub.entry.variables[0], 10);
    EXPECT_EQ(sub.entry.variables[1], -1);
    EXPECT_EQ(sub.entry.variables[2], -2);
    EXPECT_EQ(sub.entry.variables[3], 60);
    EXPECT_EQ(sub.entry.variables[4], 0);
    EXPECT_EQ(sub.entry.upperMode, 1); // "Alarm Output" ticked: every mode on is 1
    EXPECT_EQ(sub.entry.lowerMode, 1);

    // A gas named like a fixed item is still its mass.
    names.setName(12, "undefined");
    open(channel("d", "A"));
    ASSERT_EQ(sub.variable(0)->itemText(3), "undefined");
    sub.variable(0)->setCurrentIndex(3);
    boxes.clear();
    sub.OnOK();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(sub.entry.variables[0], 12);
}

TEST_F(CalcSubTest, ReadOnlyShowsButDoesNotEdit)
{
    open(channel("d", "A"), true, true, true);
    for (int i = 0; i < kCalcVariables; ++i)
        EXPECT_FALSE(sub.variable(i)->isEnabled());
    for (int id : {2605, 2606, 2613})
        EXPECT_FALSE(sub.check(id)->isEnabled()) << id;
    for (int id : {2601, 2602, 2603, 2604})
        EXPECT_TRUE(sub.edit(id)->isReadOnly()) << id;
    open(channel("d", "A"));
    EXPECT_TRUE(sub.variable(0)->isEnabled());
    EXPECT_FALSE(sub.edit(2602)->isReadOnly());
}

TEST_F(CalcSubTest, TheBandPictureFollowsTheLimits)
{
    CalcChannelEntry e = channel("d", "A", 0, 0);
    e.variables[0] = 28;
    e.upperLimit = 1e-5f;
    e.lowerLimit = 1e-6f;
    open(e);
    const auto shown = [this] {
        int id = 0;
        for (int i = 2614; i <= 2617; ++i)
            if (!sub.picture(i)->isHidden())
                id = id ? -1 : i;
        return id;
    };
    EXPECT_EQ(sub.band(), AlarmBand::None);
    EXPECT_EQ(shown(), 0);
    sub.check(2605)->click();
    EXPECT_EQ(sub.band(), AlarmBand::Above);
    EXPECT_EQ(shown(), 2615);
    EXPECT_TRUE(sub.edit(2603)->isEnabled());
    sub.check(2606)->click();
    EXPECT_EQ(sub.band(), AlarmBand::Outside);
    EXPECT_EQ(shown(), 2617);
    sub.edit(2604)->setText("1e-4"); // lower above upper: the alarm lies between
    EXPECT_EQ(sub.band(), AlarmBand::Between);
    EXPECT_EQ(shown(), 2614);
    sub.check(2605)->click();
    EXPECT_EQ(sub.band(), AlarmBand::Below);
    EXPECT_EQ(shown(), 2616);
    EXPECT_FALSE(sub.edit(2603)->isEnabled());

    // A limit switched on must be a number a float holds.
    sub.check(2605)->click();
    sub.edit(2603)->setText("1e99");
    sub.OnOK();
    EXPECT_EQ(texts(), std::vector<QString>{"Enter a number."});
    EXPECT_EQ(sub.result(), 0);
    boxes.clear();
    sub.edit(2603)->setText("abc");
    sub.OnOK();
    EXPECT_EQ(texts(), std::vector<QString>{"Enter a number."});

    // Every picture, for a look.
    sub.edit(2603)->setText(" 1.00e-005");
    for (const char* lower : {"1e-4", "1e-7"}) {
        sub.edit(2604)->setText(lower);
        savePicture(sub, QStringLiteral("CDlg_Calc_Set_Sub_%1").arg(int(sub.band())));
    }
    sub.check(2605)->click();
    savePicture(sub, QStringLiteral("CDlg_Calc_Set_Sub_%1").arg(int(sub.band())));
    sub.check(2605)->click();
    sub.check(2606)->click();
    savePicture(sub, QStringLiteral("CDlg_Calc_Set_Sub_%1").arg(int(sub.band())));
}

TEST_F(CalcSetTest, TheDialogsRenderToPictures)
{
    d.channels[0] = channel("N2/Ar", "A/B", 1, 0);
    d.channels[1] = channel("Sum of range", "SUM(2,50)*1000", 2, 2);
    d.channels[3] = channel("Water", "(A+B)/2", 0, 1);
    d.andAlarms[0] = andAlarm("Leak", "1,2");
    d.andAlarms[1] = andAlarm("Water and sum", "2,4");
    d.calcJudgmentCount = 3;
    d.andJudgmentCount = 1;
    d.OnInitDialog();
    savePicture(d, QStringLiteral("CDlg_Calc_Set"));
    CDlg_CalcAndAlarmSet a;
    a.description = "Leak";
    a.list = "1,2";
    a.OnInitDialog();
    savePicture(a, QStringLiteral("CDlg_CalcAndAlarmSet"));
}

// ---------------------------------------------------------------- editor

class CalcSettingTest : public RecipeSelectTest
{
protected:
    void SetUp() override
    {
        RecipeSelectTest::SetUp();
        runner = std::make_unique<DialogRecipeEditorRunner>(*app);
        runner->subDialogs = &subDialogs;
        app->sensorTypes.rows[0].totalPressureAvailable = 1;
        app->gasNames.setDefaultNames();
        subDialogs.gasNames = &app->gasNames;
    }

    CancellingThresholdDialogs thresholds;
    RecipeSubDialogs subDialogs{thresholds};
    std::unique_ptr<DialogRecipeEditorRunner> runner;
};

TEST_F(CalcSettingTest, TheSettingButtonHandsOverAndTakesBackOnOkOnly)
{
    RecipeRecord r = scan("Scan", kMdw, 1, 100);
    r.calcActive = 1;
    r.calcJudgmentCount = 4;
    r.andJudgmentCount = 2;
    r.calcChannels[0] = channel("one", "A");
    r.calcChannels[0].variables[0] = 28;
    r.andAlarms[0] = andAlarm("and", "1");
    app->PlcFlag = 1;
    for (const int kind : {0, 3}) {
        for (const bool ok : {false, true}) {
            CDlgRcpEdit e;
            RecipeEditRequest request;
            request.slot = 1;
            request.accessKind = kind;
            runner->prepare(e, request, r);
            e.OnInitDialog();
            e.edit(1035)->setText("20");
            e.edit(1038)->setText("40");
            e.check(1149)->setChecked(true);
            subDialogs.runModal = [&, ok](QDialog& dialog) {
                auto& list = dynamic_cast<CDlg_Calc_Set&>(dialog);
                EXPECT_EQ(list.firstMass, 20);
                EXPECT_EQ(list.lastMass, 40);
                EXPECT_TRUE(list.totalPressureListed);
                EXPECT_TRUE(list.hostPressureListed);
                EXPECT_EQ(list.readOnly, kind == 3);
                EXPECT_EQ(list.edit(1307)->text(), "4");
                EXPECT_EQ(rowTexts(list.calcList(), 0)[2], "A");
                EXPECT_EQ(list.gasNames, &app->gasNames);
                list.edit(1307)->setText("9");
                list.check(1252)->setChecked(true);
                list.andList()->topLevelItem(0)->setSelected(true);
                list.OnDeleteAnd();
                if (!ok)
                    return int(QDialog::Rejected);
                list.OnOK();
                return list.result();
            };
            e.OnCalcSetting();
            EXPECT_EQ(e.values.calcJudgmentCount, ok ? 9 : 4) << kind;
            EXPECT_EQ(e.values.andKeepOutput, ok ? 1 : 0);
            EXPECT_EQ(e.values.andAlarms[0].defined, ok ? 0 : 1);
            EXPECT_EQ(e.values.calcChannels[0].variables[0], 28);
        }
    }
    EXPECT_TRUE(texts().empty());
}
