// "&Recipe..." of a connected sensor against the simulator: the recipe
// chosen in the selection dialog is downloaded, and a refused choice sends
// nothing.
#include "workstation.h"

#include "recipes/gui/dlg_rcp_select.h"
#include "recipes/gui/recipe_openers.h"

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
