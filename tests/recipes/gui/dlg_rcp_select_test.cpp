// The recipe selection dialog on a real table, with scripted boxes and a
// scripted editor.
#include "recipe_select_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <cstring>

using namespace ztx;

namespace {
QString cell(const CDlgRcpSelect& d, int row, int column) { return d.list()->topLevelItem(row)->text(column); }
} // namespace

TEST_F(RecipeSelectTest, UnfilteredListShowsEverySlotWithItsNumberModeNameAndSensor)
{
    app->recipes[3] = scan("Leak check", kPdw);
    auto d = open(0);
    EXPECT_EQ(d->windowTitle(), "Recipe edit");
    EXPECT_FALSE(d->action(CDlgRcpSelect::ID_RCP_SELECT)->isEnabled());
    ASSERT_EQ(d->rowCount(), 100);
    EXPECT_EQ(cell(*d, 3, 0), "03");
    EXPECT_EQ(cell(*d, 3, 1), "Scan");
    EXPECT_EQ(cell(*d, 3, 2), "Leak check");
    EXPECT_EQ(cell(*d, 3, 3), "PDW202");
    EXPECT_EQ(cell(*d, 4, 1), "");
    EXPECT_EQ(d->lastRecipeRow(), 99);
    EXPECT_EQ(d->GetSelectedRecipe(), -1);

    app->recipes.setInspectionMode(true);
    app->InspectionFlag = 1;
    auto wide = open(0);
    ASSERT_EQ(wide->rowCount(), 1000);
    EXPECT_EQ(cell(*wide, 150, 0), "150");
}

TEST_F(RecipeSelectTest, FilteredListHoldsTheTypesRecipesAscendingThenTwoBlankRows)
{
    app->recipes[7] = scan("b", kMdw);
    app->recipes[2] = scan("a", kMdw);
    app->recipes[5] = scan("other", kPdw);
    connect(1, kMdw);
    auto d = open(1, kMdw, false, true);
    EXPECT_EQ(d->windowTitle(), "Select Recipe Sensor 1");
    ASSERT_EQ(d->rowCount(), 5);
    EXPECT_EQ(cell(*d, 0, 0), "02");
    EXPECT_EQ(cell(*d, 1, 0), "07");
    EXPECT_EQ(cell(*d, 2, 0), "60");
    EXPECT_EQ(cell(*d, 3, 0), "");
    EXPECT_EQ(d->lastRecipeRow(), 2);
    d->setFocusedRow(3);
    EXPECT_EQ(d->GetSelectedRecipe(), 100); // the working slot

    // No recipe of the type: just the blank rows; Select on them takes the
    // working slot only when it holds a recipe of the type.
    app->sensorTypes.rows[2] = app->sensorTypes.rows[0];
    app->sensorTypes.count = 3;
    connect(2, 2);
    auto none = open(2, 2, false, true);
    ASSERT_EQ(none->rowCount(), 2);
    none->setFocusedRow(0);
    none->OnOK();
    EXPECT_EQ(none->result(), 0);
    app->recipes[100] = scan("shown", 2);
    none->OnOK();
    EXPECT_EQ(none->result(), IDOK);
    EXPECT_EQ(none->m_currentRecipe, 100);
}

TEST_F(RecipeSelectTest, NewCopiesTheTypesDefaultRecipeNamedNewRecipeKeepingTheOldNameBytes)
{
    std::memcpy(app->recipes[60].name, "Default MDW\0tail-bytes", 22);
    app->sensorSettings[1].Type = kMdw; // maintenance takes sensor 1's type
    editor.results = {kEditorSave};
    auto d = open(0);
    d->OnNewRecipe();
    ASSERT_EQ(editor.requests.size(), 1u);
    EXPECT_EQ(editor.requests[0].slot, 0);
    EXPECT_EQ(editor.requests[0].accessKind, 4);
    EXPECT_EQ(editor.requests[0].caption, "New Recipe");
    const RecipeRecord& r = app->recipes[0];
    EXPECT_EQ(r.nameText(), "New Recipe");
    EXPECT_EQ(QByteArray(r.name + 12, 10), QByteArray("tail-bytes")); // behind the terminator: the copy's bytes
    EXPECT_EQ(r.defaultFlag, 0);
    EXPECT_EQ(r.mode, MeasureScan);
    EXPECT_TRUE(d->m_changed);
    EXPECT_EQ(d->GetSelectedRecipe(), -1); // rebuilt without a focused row

    for (int s = 0; s < 60; ++s)
        app->recipes[s] = scan("full", kMdw);
    d->OnNewRecipe();
    EXPECT_EQ(texts().back(), "Any further a lot of Recipe cannot be made.");
    app->InspectionFlag = 1;
    app->recipes.setInspectionMode(true);
    editor.results = {kEditorSave};
    d->OnNewRecipe();
    EXPECT_EQ(editor.requests.back().slot, 100);
}

TEST_F(RecipeSelectTest, ACancelledNewLeavesTheSlotByteForByteAsBefore)
{
    std::memcpy(app->recipes[0].name, "\0old bytes", 10);
    app->recipes[0].ionizationVoltage = 70;
    const RecipeRecord before = app->recipes[0];
    for (int sensor : {0, 1}) {
        if (sensor)
            connect(1);
        auto d = open(sensor);
        d->OnNewRecipe();
        EXPECT_EQ(std::memcmp(&app->recipes[0], &before, sizeof before), 0) << sensor;
        EXPECT_FALSE(d->m_changed);
    }
    // With a sensor the captions follow its state.
    EXPECT_EQ(editor.requests[1].caption, "New Recipe for Sensor 1");
    EXPECT_EQ(editor.requests[1].accessKind, 0);
    auto busy = open(1, kMdw, true);
    busy->OnNewRecipe();
    EXPECT_EQ(editor.requests.back().caption, QString::fromUtf16(u"New Recipe\u3000 Recipe cannot be set."));
    busy->setFocusedRow(5);
    busy->OnDblclkRecipeList();
    EXPECT_EQ(editor.requests.back().caption, QString::fromUtf16(u"New Recipe\u3000Recipe cannot be set."));
    EXPECT_EQ(editor.requests.back().slot, 5);
}

TEST_F(RecipeSelectTest, EditStartsTheEditorWithTheCaptionOfItsTableLine)
{
    app->recipes[4] = scan("mine", kMdw);
    CPendrixZTXDoc& doc = connect(1);
    doc.recipeNo = 4;
    connect(2).recipeNo = 9;
    app->recipes[9] = scan("theirs", kMdw);
    auto d = open(1);
    d->setFocusedRow(4);
    d->OnEditRecipe();
    EXPECT_EQ(editor.requests.back().caption, "Recipe for Sensor1");
    EXPECT_EQ(editor.requests.back().accessKind, 2);
    d->setFocusedRow(9);
    d->OnEditRecipe();
    EXPECT_EQ(editor.requests.back().caption, "Recipe for Sensor1   Recipe cannot be edited.");
    EXPECT_EQ(editor.requests.back().accessKind, 3);
    doc.RemoteMode = 1;
    d->setFocusedRow(4);
    d->OnEditRecipe();
    EXPECT_EQ(editor.requests.back().accessKind, 7);
    // An empty default slot: a message and no editor.
    app->recipes[62].defaultFlag = 1;
    const size_t runs = editor.requests.size();
    d->setFocusedRow(62);
    d->OnEditRecipe();
    EXPECT_EQ(editor.requests.size(), runs);
    EXPECT_EQ(texts().back(), "Default Recipe cannot be edited.");
    auto maintenance = open(0);
    maintenance->setFocusedRow(62);
    maintenance->OnEditRecipe();
    EXPECT_EQ(texts().back(), "It is not possible to make in the default recipe area.");
    // Double click on an empty slot of the default area.
    app->recipes[62].defaultFlag = 0;
    maintenance->setFocusedRow(62);
    maintenance->OnDblclkRecipeList();
    EXPECT_EQ(texts().back(), "New Recipe cannot be made for default Recipe region.");
    d->setFocusedRow(62);
    d->OnDblclkRecipeList();
    EXPECT_EQ(texts().back(), "It is not changed because of default Recipe.");
}

TEST_F(RecipeSelectTest, CopyAndPasteNameTheCopyAndCutItAtFortyBytes)
{
    app->recipes[5] = scan("Argon", kMdw);
    auto d = open(0);
    d->setFocusedRow(5);
    d->OnCopyRecipe();
    d->setFocusedRow(5);
    boxes.script({IDYES});
    d->OnPasteRecipe();
    EXPECT_EQ(texts().back(), "Recipe is not empty , May I overwrite?");
    EXPECT_EQ(app->recipes[5].nameText(), "Copy of Argon");

    app->recipes[6] = scan("0123456789012345678901234567890123456789", kMdw);
    d->setFocusedRow(6);
    d->OnCopyRecipe();
    d->setFocusedRow(8);
    d->OnPasteRecipe();
    EXPECT_EQ(app->recipes[8].nameText(), "Copy of 01234567890123456789012345678901");
    // A double-byte character is never split at the cut.
    app->recipes[6].setName(QByteArray(31, 'a') + "\x82\xa0\x82\xa2");
    d->setFocusedRow(6);
    d->OnCopyRecipe();
    d->setFocusedRow(10);
    d->OnPasteRecipe();
    EXPECT_EQ(app->recipes[10].nameText(), "Copy of " + QByteArray(31, 'a'));

    // Copy, delete, paste: the empty record named "Copy of ".
    d->setFocusedRow(5);
    d->OnCopyRecipe();
    d->setFocusedRow(5);
    boxes.script({IDYES});
    d->OnDeleteRecipe();
    d->setFocusedRow(12);
    d->OnPasteRecipe();
    EXPECT_TRUE(app->recipes[12].isEmpty());
    EXPECT_EQ(app->recipes[12].nameText(), "Copy of ");
}

TEST_F(RecipeSelectTest, RefusalsLeaveTheTableAsItWas)
{
    app->recipes[3] = scan("used", kMdw);
    connect(2).recipeNo = 3;
    auto d = open(0);
    // Nothing focused after a rebuild.
    d->OnCopyRecipe();
    d->OnPasteRecipe();
    d->OnDeleteRecipe();
    EXPECT_EQ(texts(), (std::vector<QString>{"Please select Recipe.", "Please select Recipe.", "Please select Recipe. "}));
    d->setFocusedRow(3);
    d->OnDeleteRecipe();
    EXPECT_EQ(texts().back(), "Because the Recipe is used with sensor 2,\n Recipe cannot be deleted. ");
    d->setFocusedRow(60);
    d->OnDeleteRecipe();
    EXPECT_EQ(texts().back(), "Default Recipe cannot be deleted.");
    d->setFocusedRow(20);
    d->OnDeleteRecipe();
    EXPECT_EQ(texts().back(), "No20 is not made.");
    d->setFocusedRow(20);
    d->OnPasteRecipe();
    EXPECT_EQ(texts().back(), "There is no put Recipe.");
    EXPECT_FALSE(d->m_changed);
    // The same recipe on a sensor that is not connected can go.
    app->SensorConnected[2] = 0;
    d->setFocusedRow(3);
    boxes.script({IDYES});
    d->OnDeleteRecipe();
    EXPECT_EQ(texts().back(), "May I delete Recipe No3 ?");
    EXPECT_TRUE(app->recipes[3].isEmpty());
    EXPECT_TRUE(d->m_changed);
    for (const auto& c : boxes.calls())
        EXPECT_EQ(c.caption, "Recipe select");
}

TEST_F(RecipeSelectTest, SelectIsEnabledByAClickNotByTheKeyboardAndRefusesWhatCannotBeSet)
{
    app->recipes[2] = scan("fits", kMdw);
    app->recipes[3] = scan("other type", kPdw);
    CPendrixZTXDoc& doc = connect(1);
    auto d = open(1);
    EXPECT_FALSE(d->selectButton()->isEnabled());
    d->setFocusedRow(2);
    EXPECT_FALSE(d->selectButton()->isEnabled());
    d->OnClickRecipeList();
    EXPECT_TRUE(d->selectButton()->isEnabled());
    d->setFocusedRow(3);
    d->OnClickRecipeList();
    EXPECT_FALSE(d->selectButton()->isEnabled());
    d->OnOK();
    EXPECT_EQ(texts().back(), "The sensor type is different.");

    app->EdpmsFlag = 1;
    doc.RemoteMode = 1;
    d->setFocusedRow(2);
    d->OnOK();
    EXPECT_EQ(texts().back(), "Condition cannot be set.");
    doc.RemoteMode = 0;
    doc.ExternalRun = 1;
    d->OnOK();
    EXPECT_EQ(texts().back(), "Recipe cannot be set.");
    doc.ExternalRun = 0;
    doc.Measuring = 1;
    d->OnRecipeSelect();
    EXPECT_EQ(texts().back(), "Recipe is not changed because measuring.");
    doc.Measuring = 0;
    EXPECT_EQ(d->result(), 0);
    d->list()->setColumnWidth(2, 222);
    d->OnRecipeSelect();
    EXPECT_EQ(d->result(), IDOK);
    EXPECT_EQ(d->m_currentRecipe, 2);
    EXPECT_EQ(app->general.RcpListCol[2], 222);

    // The sensor lost its window while the dialog was open.
    auto gone = open(1);
    app->SensorDocument[1] = nullptr;
    gone->setFocusedRow(2);
    gone->OnOK();
    EXPECT_EQ(texts().back(), "Because the sensor is not connected, \nRecipe cannot be selected.");
    EXPECT_EQ(gone->result(), 0);
}

TEST_F(RecipeSelectTest, ApplyFromTheEditorEndsTheDialogWithoutStoringTheWidths)
{
    app->recipes[4] = scan("mine", kMdw);
    connect(1);
    editor.results = {kEditorApply};
    editor.change = [](RecipeRecord& r) { r.ionizationVoltage = 55; };
    auto d = open(1);
    d->list()->setColumnWidth(0, 77);
    d->setFocusedRow(4);
    d->OnEditRecipe();
    EXPECT_EQ(d->result(), IDOK);
    EXPECT_EQ(d->m_currentRecipe, 4);
    EXPECT_EQ(app->recipes[4].ionizationVoltage, 55);
    EXPECT_NE(app->general.RcpListCol[0], 77);
    // Close stores them.
    auto c = open(0);
    c->list()->setColumnWidth(0, 77);
    c->OnCancel();
    EXPECT_EQ(c->result(), IDCANCEL);
    EXPECT_EQ(app->general.RcpListCol[0], 77);
}

TEST_F(RecipeSelectTest, TheFilterCheckBoxIsRememberedAndRebuildsTheList)
{
    app->recipes[2] = scan("fits", kMdw);
    connect(1);
    auto d = open(1, kMdw, false, false);
    EXPECT_EQ(d->rowCount(), 100);
    d->filterCheck()->setChecked(true);
    d->OnFilterCheck();
    EXPECT_EQ(app->general.RecipeSelect, 1);
    EXPECT_EQ(d->rowCount(), 4);
    EXPECT_TRUE(d->otherSensorsCheck()->isEnabled());
    EXPECT_FALSE(open(0)->filterCheck()->isEnabled());
}

TEST_F(RecipeSelectTest, Screenshot)
{
    app->recipes[0] = scan("Air check 1-50", kMdw, 1, 50);
    app->recipes[1] = scan("Leak He", kMdw);
    app->recipes[1].mode = MeasureHeLeak;
    app->recipes[2] = scan("Process trend", kMdw);
    app->recipes[2].mode = MeasureTrend;
    app->recipes[3] = scan("Raw sweep", kMdw);
    app->recipes[3].mode = MeasureAnalog;
    app->recipes[4] = scan("Calibration", kMdw);
    app->recipes[4].mode = MeasureCalibration;
    app->recipes[5] = scan("Degas 10 %", kMdw);
    app->recipes[5].mode = MeasureDegas;
    connect(1);
    auto d = open(1, kMdw, false, false);
    d->show();
    focusSlot(*d, 2);
    d->OnClickRecipeList();
    const QString dir = QStringLiteral(ZTX_BIN_DIR "/screenshots");
    QDir().mkpath(dir);
    const QImage image = d->grab().toImage();
    EXPECT_TRUE(image.save(dir + "/recipe_select.png"));
    EXPECT_GT(image.width(), 300);
}
