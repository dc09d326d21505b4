// Tour "inspection": the program in inspection mode (InspectionFlag=1, an
// ACCESS.INI naming a results database with the row of ID 12). Sensor 1's
// window shows the inspection tool bar and bar; the operator types the
// Access ID 12 and presses the local check's button (LC). Its dialog
// refuses the default "Trend 1-20" (no end time), so the operator copies
// it in the recipe list behind Select, edits the copy (masses 4, 18, 28,
// 32, 44 on channels 1-5, the others off, a run of 1 minute), saves it and
// selects it; OK starts the local check. The check runs by itself: FIL,
// the run, its end; the row of ID 12 then holds the five values and the
// run's data file carries the step's text "_ローカル確認" in its name.
// The degas dialog opens from its button and is cancelled: nothing starts.
// GC1 from its button, answered Yes: the maintenance window opens, adjusts
// the FC offset and is ended by the procedure, FIL enabled again.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"
#include "calibration/gui/dlg_sens_unit_maint.h"
#include "frames/gui/child_frame.h"
#include "inspection/gui/dlg_inspect_settings.h"
#include "inspection/inspection_procedures.h"
#include "platform/program_folder.h"
#include "recipes/gui/dlg_rcp_edit.h"
#include "recipes/gui/dlg_rcp_select.h"
#include "recipes/recipe_store.h"
#include "settings/app_state.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace tour {

namespace {

constexpr int kDefaultTrend = 61;
const int kLocalMasses[5] = {4, 18, 28, 32, 44};

ztx::CDlgInspectSettings* settingsDialog()
{
    return qobject_cast<ztx::CDlgInspectSettings*>(modalWindow());
}
CDlgRcpSelect* recipeList()
{
    return qobject_cast<CDlgRcpSelect*>(modalWindow());
}
CDlgRcpEdit* recipeEditor()
{
    return qobject_cast<CDlgRcpEdit*>(modalWindow());
}

// A click on the window's inspection tool bar button of command `id`.
bool clickInspectionButton(int id)
{
    ztx::CChildFrame* w = sensorWindow(1);
    QToolBar* bar = w ? w->inspectionToolBar() : nullptr;
    QAction* action = w ? w->barAction(id) : nullptr;
    QWidget* button = bar && action ? bar->widgetForAction(action) : nullptr;
    if (!button || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool clickListTool(int id)
{
    CDlgRcpSelect* dialog = recipeList();
    auto* bar = dialog ? dialog->findChild<QToolBar*>(QStringLiteral("id_129")) : nullptr;
    auto* action = dialog ? dialog->findChild<QAction*>(QStringLiteral("id_%1").arg(id)) : nullptr;
    QWidget* button = bar && action ? bar->widgetForAction(action) : nullptr;
    if (!button || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

int firstEmptySlot()
{
    const CPendrixZTXApp* app = startedApp();
    for (int slot = 0; app && slot < app->recipes.listedSlots(); ++slot)
        if (app->recipes[slot].isEmpty())
            return slot;
    return -1;
}

int localState()
{
    ztx::CChildFrame* w = sensorWindow(1);
    return w && w->inspection() ? w->inspection()->state(ztx::InspectProcedure::Local) : -1;
}

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The five columns of row 12, or why not.
bool rowHoldsFiveValues(QString* why)
{
    const QString path = ztx::programFile(QStringLiteral("Vorna.sqlite"));
    const char* const columns[5] = {"5種/He_トレンド", "5種/H2O_トレンド", "5種/N2_トレンド", "5種/O2_トレンド",
                                    "5種/ANY_トレンド"};
    QStringList seen;
    bool all = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tour-reader"));
        db.setDatabaseName(path);
        if (!db.open()) {
            *why = QStringLiteral("%1 does not open").arg(path);
            all = false;
        } else {
            for (const char* c : columns) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("select \"%1\" from Vorna where ID=12").arg(QString::fromUtf8(c)));
                const bool got = q.exec() && q.next() && !q.value(0).isNull() && q.value(0).toDouble() > 0.0;
                seen << QStringLiteral("%1=%2").arg(QString::fromUtf8(c), got ? q.value(0).toString() : "none");
                all = all && got;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tour-reader"));
    if (!seen.isEmpty())
        *why = seen.join(QStringLiteral(", "));
    return all;
}

} // namespace

void buildInspectionTour(Tour& t)
{
    auto copy = std::make_shared<int>(-1);
    waitForSensors(t, {1});
    t.check(
        QStringLiteral("the window has the inspection tool bar and bar"),
        [] {
            ztx::CChildFrame* w = sensorWindow(1);
            return w && w->inspectionToolBar() && w->inspectionBar() && w->inspection();
        },
        [] { return QStringLiteral("InspectionFlag is %1").arg(startedApp()->InspectionFlag); });
    t.now(QStringLiteral("the window is active"), [] { activate(sensorWindow(1)); });
    t.now(QStringLiteral("Access ID 12 typed"), [] {
        auto* edit = sensorWindow(1)->inspectionBar()->findChild<QLineEdit*>(QStringLiteral("id_2648"));
        typeInto(edit, QStringLiteral("12"));
    });
    t.waitFor(QStringLiteral("the measuring procedures' buttons are enabled"), [] {
        ztx::CChildFrame* w = sensorWindow(1);
        w->OnUpdateFilMesButtons();
        for (int id : {ztx::ID_INSPECT_LOCAL, ztx::ID_INSPECT_DEGAS, ztx::ID_INSPECT_LEAK_TEST, ztx::ID_INSPECT_TP_CALIB,
                       ztx::ID_INSPECT_SENS, ztx::ID_INSPECT_RESIDUAL_GAS, ztx::ID_INSPECT_INITIALIZE_ALL})
            if (!w->barAction(id) || !w->barAction(id)->isEnabled())
                return false;
        return true;
    }, 10000, [] { return QStringLiteral("a button of a handled procedure stays disabled"); });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(sensorWindow(1), QStringLiteral("01-inspection-window")); });

    // DEGAS: its dialog, cancelled: nothing starts.
    t.act(QStringLiteral("the DG button"), [&t] {
        if (!clickInspectionButton(ztx::ID_INSPECT_DEGAS))
            t.record(false, QStringLiteral("DG is enabled"));
    });
    t.waitFor(QStringLiteral("the degas dialog opens"), [] {
        return settingsDialog() && settingsDialog()->objectName() == QLatin1String("id_426");
    }, 20000);
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(settingsDialog(), QStringLiteral("02-degas-dialog")); });
    t.act(QStringLiteral("Cancel"), [] { settingsDialog()->findChild<QPushButton*>(QStringLiteral("id_2"))->click(); });
    t.waitFor(QStringLiteral("the dialog closes"), [] { return modalWindow() == nullptr; }, 10000);
    t.check(QStringLiteral("nothing started"),
            [] { return sensorWindow(1)->inspection()->state(ztx::InspectProcedure::Degas) == 0; },
            [] { return QStringLiteral("the degas state is not 0"); });

    // LOCAL: its dialog; the default Trend recipe has no end time.
    t.act(QStringLiteral("the LC button"), [&t] {
        if (!clickInspectionButton(ztx::ID_INSPECT_LOCAL))
            t.record(false, QStringLiteral("LC is enabled"));
    });
    t.waitFor(QStringLiteral("the local check's dialog opens"), [] {
        return settingsDialog() && settingsDialog()->objectName() == QLatin1String("id_439");
    }, 20000);
    t.check(QStringLiteral("its text is the section's default"),
            [] { return settingsDialog()->textEdit(0)->text() == QStringLiteral("_ローカル確認"); },
            [] { return settingsDialog()->textEdit(0)->text(); });
    t.act(QStringLiteral("Select"), [] { settingsDialog()->findChild<QPushButton*>(QStringLiteral("id_1029"))->click(); });
    t.waitFor(QStringLiteral("the recipe list lists \"Trend 1-20\" and it is clicked"),
              [] { return recipeList() && clickRecipeRow(kDefaultTrend); }, 20000);
    t.now(QStringLiteral("Copy, a click on an empty row, Paste"), [&t, copy] {
        *copy = firstEmptySlot();
        if (!clickListTool(CDlgRcpSelect::ID_RCP_COPY) || *copy < 0 || !clickRecipeRow(*copy, true)
            || !clickListTool(CDlgRcpSelect::ID_RCP_PASTE))
            t.record(false, QStringLiteral("Copy, an empty row and Paste are there"));
    });
    t.act(QStringLiteral("a click on the copy, then Edit"), [&t, copy] {
        if (!clickRecipeRow(*copy) || !clickListTool(CDlgRcpSelect::ID_RCP_EDIT))
            t.record(false, QStringLiteral("Edit is enabled"));
    });
    t.waitFor(QStringLiteral("the editor opens on the copy"), [] { return recipeEditor() != nullptr; }, 20000);
    t.now(QStringLiteral("masses 4, 18, 28, 32, 44 on channels 1-5, the rest off; Spec. 1 minute"), [] {
        CDlgRcpEdit* e = recipeEditor();
        for (int ch = 1; ch <= 20; ++ch) {
            QCheckBox* on = e->check(e->channelCheckId(ch));
            if (ch <= 5)
                typeInto(e->edit(e->channelEditId(ch)), QString::number(kLocalMasses[ch - 1]));
            if (on->isChecked() != (ch <= 5))
                on->click();
        }
        e->radio(1445)->click();
        typeInto(e->edit(1211), QStringLiteral("0"));
        typeInto(e->edit(1212), QStringLiteral("1"));
    });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(recipeEditor(), QStringLiteral("03-local-recipe")); });
    t.act(QStringLiteral("Save"), [] { recipeEditor()->button(1)->click(); });
    t.waitFor(QStringLiteral("back in the recipe list"), [] { return recipeList() != nullptr && gone<CDlgRcpEdit>(); },
              10000,
              [] { return QStringLiteral("the editor refused the recipe"); });
    t.check(
        QStringLiteral("the copy has a specified end time and mass 44"),
        [copy] {
            const ztx::RecipeRecord& r = startedApp()->recipes[*copy];
            return r.run.trendRunKind == 1 && r.channelMass[4] == 44 && r.channelOn[4] == 1 && r.channelOn[5] == 0;
        },
        [copy] {
            const ztx::RecipeRecord& r = startedApp()->recipes[*copy];
            return QStringLiteral("run kind %1, ch5 %2 on %3").arg(r.run.trendRunKind).arg(r.channelMass[4]).arg(
                r.channelOn[4]);
        });
    t.now(QStringLiteral("a click on the copy's row"), [&t, copy] {
        if (!clickRecipeRow(*copy))
            t.record(false, QStringLiteral("the copy's row is there"));
    });
    t.waitFor(QStringLiteral("Select is enabled and clicked"), [] {
        auto* select = recipeList() ? recipeList()->findChild<QPushButton*>(QStringLiteral("id_1")) : nullptr;
        if (!select || !select->isEnabled())
            return false;
        select->click();
        return true;
    }, 10000);
    t.waitFor(QStringLiteral("back in the local check's dialog with the copy named"), [copy] {
        ztx::CDlgInspectSettings* d = settingsDialog();
        return d && d->recipeName(0)->text().startsWith(QStringLiteral("No.%1 : ").arg(*copy));
    }, 10000);
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(settingsDialog(), QStringLiteral("04-local-dialog")); });
    t.act(QStringLiteral("OK"), [] { settingsDialog()->findChild<QPushButton*>(QStringLiteral("id_1"))->click(); });
    t.waitFor(QStringLiteral("the dialog closes and the local check runs"),
              [] { return modalWindow() == nullptr && localState() > 0; }, 20000);
    t.waitFor(QStringLiteral("the local check measures (state 40)"), [] { return localState() == 40; }, 30000);
    t.check(
        QStringLiteral("while it runs every other inspection command is disabled"),
        [] {
            return !commandEnabled(ztx::ID_INSPECT_DEGAS) && !commandEnabled(ztx::ID_INSPECT_SENS)
                   && commandEnabled(ztx::ID_INSPECT_LOCAL);
        },
        [] { return QStringLiteral("DEGAS %1, SENS %2").arg(commandEnabled(ztx::ID_INSPECT_DEGAS)).arg(
                 commandEnabled(ztx::ID_INSPECT_SENS)); });
    t.check(
        QStringLiteral("the inspection bar is disabled while it runs"),
        [] {
            return !sensorWindow(1)->inspectionBar()->findChild<QCheckBox*>(QStringLiteral("id_2647"))->isEnabled();
        },
        [] { return QStringLiteral("the database check box is enabled"); });
    t.pause(QStringLiteral("a few records"), 5000);
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(sensorWindow(1), QStringLiteral("05-local-measuring")); });
    t.waitFor(QStringLiteral("the run ends and the local check with it"), [] { return localState() == 0; }, 120000);
    auto why = std::make_shared<QString>();
    t.check(QStringLiteral("the row of ID 12 holds the five values"),
            [why] { return rowHoldsFiveValues(why.get()); }, [why] { return *why; });
    t.check(
        QStringLiteral("the run's data file carries \"_ローカル確認\""),
        [] { return dataFilesOf(1).join(QLatin1Char(' ')).contains(QStringLiteral("_ローカル確認")); },
        [] { return dataFilesOf(1).join(QLatin1Char(' ')); });
    t.check(
        QStringLiteral("the inspection bar is enabled again"),
        [] {
            return sensorWindow(1)->inspectionBar()->findChild<QCheckBox*>(QStringLiteral("id_2647"))->isEnabled();
        },
        [] { return QStringLiteral("it is not"); });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(sensorWindow(1), QStringLiteral("06-local-done")); });

    // GC1: the pressure question, then the FC offset adjustment in the
    // maintenance window (no question of its own), ended by the procedure.
    // This program folder's model has no row in the maintenance window's
    // head-mass table, so its "Type" command goes out empty and the sensor
    // refuses it; the window reports that and goes on.
    t.allowBox(QStringLiteral("The communication error occurred by Type"), QMessageBox::Ok);
    t.waitFor(QStringLiteral("GC1 is enabled once the local check has ended"), [] {
        ztx::CChildFrame* w = sensorWindow(1);
        w->OnUpdateFilMesButtons();
        return w->barAction(ztx::ID_INSPECT_GC1) && w->barAction(ztx::ID_INSPECT_GC1)->isEnabled();
    }, 20000, [] { return QStringLiteral("GC1 stays disabled"); });
    t.act(QStringLiteral("the GC1 button"), [&t] {
        if (!clickInspectionButton(ztx::ID_INSPECT_GC1))
            t.record(false, QStringLiteral("GC1 is enabled"));
    });
    t.answerBox(QStringLiteral("the GC1 question, Yes"), QStringLiteral("GC1を行います。"), QMessageBox::Yes);
    t.waitFor(QStringLiteral("the maintenance window adjusts the FC offset"), [] {
        ztx::CChildFrame* w = sensorWindow(1);
        return w && w->sensorUnitMaintWindow() && w->m_unitMaintOpen == 1;
    }, 20000);
    t.now(QStringLiteral("picture"), [&t] {
        t.savePicture(sensorWindow(1)->sensorUnitMaintWindow(), QStringLiteral("07-gc1-maintenance"));
    });
    t.waitFor(QStringLiteral("GC1 ends"), [] {
        return sensorWindow(1)->inspection()->state(ztx::InspectProcedure::Gc1) == 0;
    }, 90000);
    t.check(
        QStringLiteral("the maintenance window is gone, its flag 0 and FIL enabled"),
        [] {
            ztx::CChildFrame* w = sensorWindow(1);
            return !w->sensorUnitMaintWindow() && w->m_unitMaintOpen == 0 && w->m_filEnable == 1;
        },
        [] {
            ztx::CChildFrame* w = sensorWindow(1);
            return QStringLiteral("window %1, flag %2, FIL %3")
                .arg(w->sensorUnitMaintWindow() != nullptr)
                .arg(w->m_unitMaintOpen)
                .arg(w->m_filEnable);
        });
    t.closing();
    closeDialogsLeftOpen(t);
    closeTour(t, {1});
}

} // namespace tour
