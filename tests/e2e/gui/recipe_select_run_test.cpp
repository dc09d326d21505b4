// "&Recipe..." of a connected sensor against the simulator: the recipe
// chosen in the selection dialog is downloaded, a refused choice sends
// nothing, and a recipe edited and applied reaches the sensor and the file.
#include "workstation.h"

#include "recipes/gui/dlg_rcp_edit.h"
#include "recipes/gui/dlg_rcp_select.h"
#include "recipes/gui/recipe_openers.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

void focusSlot(CDlgRcpSelect& d, int slot)
{
    for (int row = 0; row < d.rowCount(); ++row)
        if (d.slotOfRow(row) == slot) {
            d.setFocusedRow(row);
            return;
        }
    ADD_FAILURE() << "slot " << slot << " is not listed";
}

} // namespace

TEST(RecipeSelectRun, TheChosenScanRecipeIsDownloadedToTheSensor)
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureTrend);
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    CPendrixZTXDoc& doc = *ws.doc();
    AppState& app = ws.app();
    RecipeRecord scan = e2e::recipeFor(MeasureScan);
    scan.setName("Scan 10-50");
    scan.sensorType = qint8(doc.SensorType);
    scan.scanFirstMass = 10;
    scan.scanLastMass = 50;
    app.recipes[5] = scan;

    CancellingRecipeEditorRunner editor;
    int saves = 0;
    RecipeDialogHost host{app, &editor, [&saves] { return ++saves > 0; }, {}, nullptr};
    bool selectEnabledWhileMeasuring = true;
    host.runModal = [&](CDlgRcpSelect& d) {
        focusSlot(d, 5);
        d.OnClickRecipeList();
        d.OnOK();
        return d.result();
    };
    DocumentRecipeCommands commands(host, doc);

    const qsizetype before = ws.simulator().commands(1).size();
    ASSERT_TRUE(commands.onCommand(ID_RECIPE_SELECT));
    const QList<QByteArray> sent = ws.simulator().commands(1).mid(before);
    const qsizetype mo = sent.indexOf("MO1");
    ASSERT_GE(mo, 0) << "no MO1";
    EXPECT_GT(sent.indexOf("FM010LM050"), mo);
    EXPECT_EQ(doc.recipeNo, 5);
    EXPECT_EQ(app.LastRecipeOfKind(1)[0], 5);
    EXPECT_EQ(app.LastRecipeOfKind(1)[1], 5);
    EXPECT_EQ(doc.measureMode, MeasureScan);
    EXPECT_EQ(saves, 0); // nothing in the table changed

    // Records held and No to the data-loss question: nothing is sent.
    app.recipes[6] = scan;
    app.recipes[6].scanLastMass = 40;
    doc.Modified = 1;
    ws.boxes().script({IDNO});
    host.runModal = [&](CDlgRcpSelect& d) {
        focusSlot(d, 6);
        d.OnOK();
        return d.result();
    };
    const qsizetype beforeNo = ws.simulator().commands(1).size();
    commands.onCommand(ID_RECIPE_SELECT);
    EXPECT_EQ(ws.simulator().commands(1).size(), beforeNo);
    EXPECT_EQ(doc.recipeNo, 5);

    // While measuring, Select stays disabled and the menu Select refuses.
    doc.Measuring = 1;
    host.runModal = [&](CDlgRcpSelect& d) {
        focusSlot(d, 6);
        d.OnClickRecipeList();
        selectEnabledWhileMeasuring = d.selectButton()->isEnabled();
        d.OnRecipeSelect();
        if (d.result() == 0)
            d.OnCancel();
        return d.result();
    };
    commands.onCommand(ID_RECIPE_SELECT);
    doc.Measuring = 0;
    EXPECT_FALSE(selectEnabledWhileMeasuring);
    EXPECT_EQ(ws.boxCount("Recipe is not changed because measuring."), 1);
    EXPECT_EQ(doc.recipeNo, 5);
}

TEST(RecipeSelectRun, EditingTheSensorsRecipeAndApplyingItDownloadsTheNewRange)
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureScan);
    options.recipe.scanLastMass = 100;
    options.recipe.run.scanIntervalTenths = 10; // the editor's least
    options.recipeSlot = 2;
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    CPendrixZTXDoc& doc = *ws.doc();
    CPendrixZTXApp& app = ws.app();
    ASSERT_EQ(doc.recipeNo, 2);
    ASSERT_EQ(doc.Recipe.scanLastMass, 100);

    // The program's own recipe dialogs, the real editor in them.
    QString editorCaption, applyText;
    int editorRuns = 0;
    app.hooks.runModal = [&](QDialog& dialog) {
        if (auto* list = qobject_cast<CDlgRcpSelect*>(&dialog)) {
            focusSlot(*list, 2);
            list->OnEditRecipe();
            if (list->result() == 0)
                list->OnCancel();
            return list->result();
        }
        if (auto* editor = qobject_cast<CDlgRcpEdit*>(&dialog)) {
            ++editorRuns;
            editorCaption = editor->windowTitle();
            applyText = editor->button(1)->text();
            EXPECT_EQ(editor->inputs.accessKind, 2);
            editor->edit(1035)->setText(QStringLiteral("10"));
            editor->edit(1038)->setText(QStringLiteral("50"));
            editor->OnOK();
            return editor->result();
        }
        ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
        return int(QDialog::Rejected);
    };
    DocumentRecipeCommands commands(app.recipeDialogs(), doc);
    const qsizetype before = ws.simulator().commands(1).size();
    ASSERT_TRUE(commands.onCommand(ID_RECIPE_SELECT));

    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(editorCaption, "Recipe for Sensor1");
    EXPECT_EQ(applyText, "Apply");
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" | ").toStdString();
    // Apply ended the list with IDOK: the recipe went to the sensor.
    const QList<QByteArray> sent = ws.simulator().commands(1).mid(before);
    const qsizetype mo = sent.indexOf("MO1");
    ASSERT_GE(mo, 0) << "no MO1";
    EXPECT_GT(sent.indexOf("FM010LM050"), mo);
    EXPECT_EQ(doc.Recipe.scanFirstMass, 10);
    EXPECT_EQ(doc.Recipe.scanLastMass, 50);
    // And the recipe file holds the new range: record 2 at +70 and +72.
    QFile file(recipeFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 2691600);
    const qsizetype at = 2 * qsizetype(kRecipeRecordSize) + 70;
    EXPECT_EQ(quint8(bytes[at]), 10);
    EXPECT_EQ(quint8(bytes[at + 1]), 0);
    EXPECT_EQ(quint8(bytes[at + 2]), 50);
    EXPECT_EQ(quint8(bytes[at + 3]), 0);
    app.hooks.runModal = nullptr;
}
