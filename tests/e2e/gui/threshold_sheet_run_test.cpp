// The five-page threshold sheet as the operator reaches it in the running
// program: the sensor window's "&Recipe...", a default Trend recipe copied
// and pasted into an empty row, its copy edited with "Pressure warning"
// "Active" and "Setting", a percentage set on "End of Step (MAX)" and saved,
// and the sheet opened again on what was saved.
#include "program_home.h"
#include "workstation.h"

#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "platform/gui/command_table.h"
#include "recipes/gui/dlg_rcp_edit.h"
#include "recipes/gui/dlg_rcp_select.h"
#include "recipes/gui/end_of_step_threshold_page.h"
#include "recipes/gui/property_page_pres_err_set.h"
#include "recipes/gui/recipe_openers.h"
#include "recipes/recipe_store.h"
#include "settings/app_state.h"
#include "settings/default_recipes.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

constexpr int kDefaultSlot = 61;

// The row that shows `slot`, or else the row of `blank`: a filtered list
// shows no empty slot, only blank rows, which stand for the slot after the
// last listed one.
bool focusSlot(CDlgRcpSelect& d, int slot, int blank = -1)
{
    for (int row = 0; row < d.rowCount(); ++row) {
        const int shown = d.slotOfRow(row);
        if (shown == slot || shown == blank) {
            d.setFocusedRow(row);
            return true;
        }
    }
    ADD_FAILURE() << "slot " << slot << " is not listed";
    return false;
}

TEST(ThresholdSheetRun, TheFivePagesOfACopiedTrendRecipeKeepWhatTheOperatorSaved)
{
    e2e::ProgramHome env;
    e2e::SimulatorProcess simulator = env.simulator({"noise 0"});
    QString error;
    ASSERT_TRUE(simulator.start(&error)) << error.toStdString();
    CPendrixZTXApp app;
    SensorConnectionHost sensors(app);
    app.hooks.ctrlHeld = [] { return false; };
    ASSERT_TRUE(app.InitInstance({}));
    // The program ends as the operator ends it whatever check stops the test
    // first: the main frame must go before the connections it talks to.
    struct Ending
    {
        CPendrixZTXApp& app;
        ~Ending()
        {
            app.hooks.runModal = nullptr;
            app.cMainFrame()->close();
            app.ExitInstance();
        }
    } ending{app};
    e2e::addSensorType(app);
    app.recipes[3] = e2e::recipeFor(MeasureTrend);
    // The type's default Trend recipe as the demo's settings file gives it,
    // shown read-only to the operator.
    RecipeRecord trend;
    ASSERT_TRUE(parseDefaultRecipeLine("Trend 1-20,0,2,1,20,2,70,0", app.sensorTypes, trend));
    app.recipes[kDefaultSlot] = trend;
    // A paste into an empty row lands in the first empty slot.
    int copySlot = 0;
    while (!app.recipes[copySlot].isEmpty())
        ++copySlot;
    // [PLC] PlcFlag=1 and MultiAlarmFlag=1, as the demo's settings hold them.
    app.PlcFlag = 1;
    app.MultiAlarmFlag = 1;
    e2e::connectSensorOne(app);
    CChildFrame* window = sensors.desktopServices().sensorFrame(1);
    ASSERT_NE(window, nullptr);

    // What the operator does in each dialog the program opens.
    int sheets = 0;
    bool secondOpening = false;
    std::vector<int> editorAccess;
    QStringList tabs;
    QString shownAgain;
    bool tickedAgain = false;
    app.hooks.runModal = [&](QDialog& dialog) {
        if (auto* list = qobject_cast<CDlgRcpSelect*>(&dialog)) {
            if (!secondOpening) {
                if (focusSlot(*list, kDefaultSlot))
                    list->OnCopyRecipe();
                if (focusSlot(*list, copySlot, app.recipes.listedSlots()))
                    list->OnPasteRecipe();
            }
            if (focusSlot(*list, copySlot))
                list->OnEditRecipe();
            list->OnCancel();
            return list->result();
        }
        if (auto* editor = qobject_cast<CDlgRcpEdit*>(&dialog)) {
            editorAccess.push_back(editor->inputs.accessKind);
            editor->show();
            QCheckBox* active = editor->check(1249);
            if (!active->isChecked())
                QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(4, active->height() / 2));
            EXPECT_TRUE(editor->button(1250)->isEnabled());
            QTest::mouseClick(editor->button(1250), Qt::LeftButton);
            editor->OnOK();
            return editor->result();
        }
        if (auto* sheet = qobject_cast<CPropertySheetPresErrSet*>(&dialog)) {
            ++sheets;
            sheet->show();
            for (int i = 0; i < sheet->tabBar()->count(); ++i)
                tabs << sheet->tabBar()->tabText(i);
            QTest::mouseClick(sheet->tabBar(), Qt::LeftButton, {}, sheet->tabBar()->tabRect(2).center());
            auto* max = dynamic_cast<EndOfStepThresholdPage*>(sheet->GetPage(sheet->GetActiveIndex()));
            if (!max) {
                ADD_FAILURE() << "the MAX page did not open";
                return int(QDialog::Rejected);
            }
            if (!secondOpening) {
                EXPECT_EQ(max->rowLabel(1)->text(), " Ch1   1");
                QTest::mouseClick(max->check(1, 0), Qt::LeftButton, {}, QPoint(3, 6));
                max->edit(1, 0)->setText("10");
            } else {
                shownAgain = max->edit(1, 0)->text();
                tickedAgain = max->check(1, 0)->isChecked();
            }
            QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
            return sheet->result();
        }
        ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
        return int(QDialog::Rejected);
    };

    // "&Recipe...\tCtrl+R" of the "&Sensor" menu, on a window that does not measure.
    QAction* recipe = app.commandRouter().findAction(ID_RECIPE_SELECT);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->text(), "&Recipe...\tCtrl+R");
    recipe->trigger();
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(tabs, (QStringList{"Real Time (Idle)", "Real Time (Process)", "End of Step (MAX)",
                                 "End of Step (MIN)", "End of Step (AVE)"}));
    ASSERT_EQ(editorAccess.size(), 1u);
    EXPECT_EQ(editorAccess[0] & 1, 0) << "the pasted copy is the operator's to change";
    EXPECT_EQ(app.recipes[copySlot].endOfStepMax.enables[1][0], 1);
    // The recipe's Y unit is "[&A]": the pages edit value set 0.
    EXPECT_EQ(app.recipes[copySlot].endOfStepMax.values[1][0][0], 10.0f);
    EXPECT_EQ(app.recipes[kDefaultSlot].endOfStepMax.enables[1][0], 0) << "the default stays as it was";
    // And the recipe file holds it.
    RecipeStore saved;
    ASSERT_EQ(saved.loadFile(recipeFilePath()), RecipeStore::LoadResult::Loaded);
    EXPECT_EQ(saved[copySlot].endOfStepMax.enables[1][0], 1);
    EXPECT_EQ(saved[copySlot].endOfStepMax.values[1][0][0], 10.0f);

    secondOpening = true;
    recipe->trigger();
    EXPECT_EQ(sheets, 2);
    EXPECT_EQ(shownAgain, "10.0");
    EXPECT_TRUE(tickedAgain);
    EXPECT_TRUE(env.boxes.calls().empty()) << env.boxes.calls()[0].text.toStdString();
}

} // namespace
