// Tour "threshold-sheet": under the multi-alarm flag a Trend recipe's
// "Setting" opens the five-page "Error & Warning Output Setting" sheet. The
// default "Trend 1-20" opens read-only, so the operator copies it, pastes
// it into an empty row and edits the copy: "Pressure warning" "Active",
// "Setting", the five tabs; on "End of Step (MAX)" Ch1's Warning ticked and
// set to 10, OK, Save, Close: the recipe file holds it. Opened again, the
// sheet shows "10.0" ticked.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"
#include "measure/pendrix_doc.h"
#include "recipes/gui/dlg_rcp_edit.h"
#include "recipes/gui/dlg_rcp_select.h"
#include "recipes/gui/end_of_step_threshold_page.h"
#include "recipes/gui/property_page_pres_err_set.h"
#include "recipes/gui/recipe_openers.h"
#include "recipes/recipe_store.h"
#include "settings/app_state.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace tour {

namespace {

constexpr int kDefaultTrend = 61;
constexpr int kMaxPage = 2;
constexpr int kActive = 1249;  // "Pressure warning" "Active"
constexpr int kSetting = 1250; // its "Setting"

CDlgRcpSelect* recipeList()
{
    return qobject_cast<CDlgRcpSelect*>(modalWindow());
}
CDlgRcpEdit* recipeEditor()
{
    return qobject_cast<CDlgRcpEdit*>(modalWindow());
}
ztx::CPropertySheetPresErrSet* thresholdSheet()
{
    return qobject_cast<ztx::CPropertySheetPresErrSet*>(modalWindow());
}

// The first slot a paste into an empty row fills.
int firstEmptySlot()
{
    const CPendrixZTXApp* app = startedApp();
    for (int slot = 0; app != nullptr && slot < app->recipes.listedSlots(); ++slot)
        if (app->recipes[slot].isEmpty())
            return slot;
    return -1;
}

// A click on the list's tool bar button of command `id`.
bool clickTool(int id)
{
    CDlgRcpSelect* dialog = recipeList();
    auto* bar = dialog != nullptr ? dialog->findChild<QToolBar*>(QStringLiteral("id_129")) : nullptr;
    auto* action = dialog != nullptr ? dialog->findChild<QAction*>(QStringLiteral("id_%1").arg(id)) : nullptr;
    QWidget* button = bar != nullptr && action != nullptr ? bar->widgetForAction(action) : nullptr;
    if (button == nullptr || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Ch1's Warning box and edit on the sheet's MAX page, once it is made.
QCheckBox* maxCh1Check()
{
    ztx::CPropertySheetPresErrSet* sheet = thresholdSheet();
    QWidget* page = sheet != nullptr ? sheet->GetPage(kMaxPage) : nullptr;
    return page != nullptr ? page->findChild<QCheckBox*>(QStringLiteral("id_1976")) : nullptr;
}
QLineEdit* maxCh1Edit()
{
    ztx::CPropertySheetPresErrSet* sheet = thresholdSheet();
    QWidget* page = sheet != nullptr ? sheet->GetPage(kMaxPage) : nullptr;
    return page != nullptr ? page->findChild<QLineEdit*>(QStringLiteral("id_1996")) : nullptr;
}

// What the recipe file on disk holds in Ch1's MAX Warning of `slot`.
bool savedWithTenPercent(int slot, QString* why)
{
    ztx::RecipeStore saved;
    if (saved.loadFile(ztx::recipeFilePath()) != ztx::RecipeStore::LoadResult::Loaded) {
        *why = QStringLiteral("%1 does not load").arg(ztx::recipeFilePath());
        return false;
    }
    const ztx::RecipeRecord& r = saved[slot];
    *why = QStringLiteral("slot %1: enabled %2, %3 %").arg(slot).arg(r.endOfStepMax.enables[1][0]).arg(
        r.endOfStepMax.values[1][0][0]);
    return r.endOfStepMax.enables[1][0] == 1 && r.endOfStepMax.values[1][0][0] == 10.0f;
}

// Sensor 1's Recipe dialog, the copy's row, Edit, "Active" ticked, then
// "Setting": waits for the sheet.
void openTheCopysSheet(Tour& t, std::shared_ptr<int> copy, const QString& when)
{
    t.now(QStringLiteral("the window is active"), [] { activate(sensorWindow(1)); });
    t.act(QStringLiteral("Sensor > Recipe... (%1)").arg(when), [&t] {
        if (!sendCommand(ztx::ID_RECIPE_SELECT))
            t.record(false, QStringLiteral("Recipe... is enabled"));
    });
    t.waitFor(QStringLiteral("the Recipe dialog lists the copy and it is clicked"),
              [copy] { return clickRecipeRow(*copy); }, 20000);
    t.act(QStringLiteral("Edit"), [&t] {
        if (!clickTool(CDlgRcpSelect::ID_RCP_EDIT))
            t.record(false, QStringLiteral("Edit is enabled"));
    });
    t.waitFor(QStringLiteral("the editor opens on the copy"), [] { return recipeEditor() != nullptr; }, 20000);
    t.check(
        QStringLiteral("the copy is the operator's to change"),
        [] { return recipeEditor()->button(1)->isVisible() && recipeEditor()->check(kActive)->isEnabled(); },
        [] { return QStringLiteral("its confirming button or \"Active\" is not offered"); });
    t.now(QStringLiteral("\"Pressure warning\" \"Active\""), [] {
        QCheckBox* active = recipeEditor()->check(kActive);
        if (!active->isChecked())
            QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(4, active->height() / 2));
    });
    t.check(
        QStringLiteral("\"Setting\" is enabled"), [] { return recipeEditor()->button(kSetting)->isEnabled(); },
        [] { return QStringLiteral("it is not"); });
    t.act(QStringLiteral("\"Setting\""), [] { recipeEditor()->button(kSetting)->click(); });
    t.waitFor(QStringLiteral("the threshold sheet opens"), [] { return thresholdSheet() != nullptr; }, 20000);
}

void toTheMaxPage(Tour& t)
{
    t.now(QStringLiteral("a click on \"End of Step (MAX)\""), [] {
        QTabBar* tabs = thresholdSheet()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kMaxPage).center());
    });
    t.waitFor(QStringLiteral("the MAX page shows"), [] { return maxCh1Check() != nullptr && maxCh1Check()->isVisible(); },
              10000);
}

} // namespace

void buildThresholdSheetTour(Tour& t)
{
    auto copy = std::make_shared<int>(-1);
    waitForSensors(t, {1});
    t.check(
        QStringLiteral("the multi-alarm judgement is on"), [] { return startedApp()->MultiAlarmFlag == 1; },
        [] { return QStringLiteral("MultiAlarmFlag is %1").arg(startedApp()->MultiAlarmFlag); });

    // Copy the default Trend recipe and paste it into an empty row.
    t.now(QStringLiteral("the window is active"), [] { activate(sensorWindow(1)); });
    t.act(QStringLiteral("Sensor > Recipe..."), [&t] {
        if (!sendCommand(ztx::ID_RECIPE_SELECT))
            t.record(false, QStringLiteral("Recipe... is enabled"));
    });
    t.waitFor(QStringLiteral("the Recipe dialog lists \"Trend 1-20\" and it is clicked"),
              [] { return clickRecipeRow(kDefaultTrend); }, 20000);
    t.now(QStringLiteral("Copy"), [&t] {
        if (!clickTool(CDlgRcpSelect::ID_RCP_COPY))
            t.record(false, QStringLiteral("Copy is enabled"));
    });
    t.now(QStringLiteral("the first empty slot"), [copy] { *copy = firstEmptySlot(); });
    t.check(QStringLiteral("an empty row is there"), [copy] { return *copy >= 0; },
            [] { return QStringLiteral("every slot holds a recipe"); });
    t.now(QStringLiteral("a click on an empty row, then Paste"), [&t, copy] {
        if (!clickRecipeRow(*copy, true) || !clickTool(CDlgRcpSelect::ID_RCP_PASTE))
            t.record(false, QStringLiteral("an empty row and Paste are there"));
    });
    t.check(
        QStringLiteral("the copy is in the empty slot"),
        [copy] { return !startedApp()->recipes[*copy].isEmpty() && startedApp()->recipes[*copy].defaultFlag == 0; },
        [copy] { return QStringLiteral("slot %1 holds no editable copy").arg(*copy); });
    t.act(QStringLiteral("Close"), [] { recipeList()->findChild<QPushButton*>(QStringLiteral("id_2"))->click(); });
    t.waitFor(QStringLiteral("the Recipe dialog closes"),
              [] { return modalWindow() == nullptr && gone<CDlgRcpSelect>(); }, 10000);

    // The sheet of the copy.
    openTheCopysSheet(t, copy, QStringLiteral("to edit the copy"));
    t.check(
        QStringLiteral("the five tabs in their order, the first shown"),
        [] {
            QTabBar* tabs = thresholdSheet()->tabBar();
            QStringList texts;
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
            return texts == QStringList{"Real Time (Idle)", "Real Time (Process)", "End of Step (MAX)",
                                        "End of Step (MIN)", "End of Step (AVE)"} &&
                   thresholdSheet()->GetActiveIndex() == 0;
        },
        [] { return QStringLiteral("tabs or start page differ"); });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(thresholdSheet(), QStringLiteral("01-idle")); });
    toTheMaxPage(t);
    t.now(QStringLiteral("Ch1 Warning ticked, 10 typed"), [] {
        QTest::mouseClick(maxCh1Check(), Qt::LeftButton, {}, QPoint(3, maxCh1Check()->height() / 2));
        maxCh1Edit()->selectAll();
        QTest::keyClicks(maxCh1Edit(), QStringLiteral("10"));
    });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(thresholdSheet(), QStringLiteral("02-max")); });
    t.act(QStringLiteral("OK"), [] { thresholdSheet()->okButton()->click(); });
    t.waitFor(QStringLiteral("back in the editor"),
              [] { return recipeEditor() != nullptr && gone<ztx::CPropertySheetPresErrSet>(); }, 10000);
    t.act(QStringLiteral("Save"), [] { recipeEditor()->button(1)->click(); });
    t.waitFor(QStringLiteral("back in the Recipe dialog"),
              [] { return recipeList() != nullptr && gone<CDlgRcpEdit>(); }, 10000);
    t.check(
        QStringLiteral("the copy holds 10 % on Ch1's MAX Warning"),
        [copy] {
            const ztx::RecipeRecord& r = startedApp()->recipes[*copy];
            return r.endOfStepMax.enables[1][0] == 1 && r.endOfStepMax.values[1][0][0] == 10.0f;
        },
        [] { return QStringLiteral("it does not"); });
    t.check(
        QStringLiteral("the default \"Trend 1-20\" stays as it was"),
        [] { return startedApp()->recipes[kDefaultTrend].endOfStepMax.enables[1][0] == 0; },
        [] { return QStringLiteral("its Ch1 MAX Warning is ticked"); });
    t.act(QStringLiteral("Close"), [] { recipeList()->findChild<QPushButton*>(QStringLiteral("id_2"))->click(); });
    t.waitFor(QStringLiteral("the Recipe dialog closes"),
              [] { return modalWindow() == nullptr && gone<CDlgRcpSelect>(); }, 10000);
    auto why = std::make_shared<QString>();
    t.check(
        QStringLiteral("the recipe file holds the copy's 10 %"), [copy, why] { return savedWithTenPercent(*copy, why.get()); },
        [why] { return *why; });

    // Opened again, the sheet shows what was kept.
    openTheCopysSheet(t, copy, QStringLiteral("to look again"));
    toTheMaxPage(t);
    t.check(
        QStringLiteral("Ch1's MAX Warning shows \"10.0\" ticked"),
        [] { return maxCh1Check()->isChecked() && maxCh1Edit()->text() == QLatin1String("10.0"); },
        [] { return QStringLiteral("\"%1\", ticked %2").arg(maxCh1Edit()->text()).arg(maxCh1Check()->isChecked()); });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(thresholdSheet(), QStringLiteral("03-max-again")); });
    t.act(QStringLiteral("Cancel"), [] { thresholdSheet()->cancelButton()->click(); });
    t.waitFor(QStringLiteral("back in the editor"),
              [] { return recipeEditor() != nullptr && gone<ztx::CPropertySheetPresErrSet>(); }, 10000);
    t.act(QStringLiteral("the editor's Cancel"), [] { recipeEditor()->button(2)->click(); });
    t.waitFor(QStringLiteral("back in the Recipe dialog"),
              [] { return recipeList() != nullptr && gone<CDlgRcpEdit>(); }, 10000);
    t.act(QStringLiteral("Close"), [] { recipeList()->findChild<QPushButton*>(QStringLiteral("id_2"))->click(); });
    t.waitFor(QStringLiteral("the Recipe dialog closes"),
              [] { return modalWindow() == nullptr && gone<CDlgRcpSelect>(); }, 10000);
    t.closing();
    closeDialogsLeftOpen(t);
    closeTour(t, {1});
}

} // namespace tour
