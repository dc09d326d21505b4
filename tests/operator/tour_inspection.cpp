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
// PARAMETER from its button, its dialog's OK: the readout of the sensor's DP
// list shows its OK/NG lines and leaves its log in the sensor's data folder.
// ZB with m/z 4 and VS 110: the sensor acknowledges, the box says "OK".
// BASE from its button, both steps on the Analog recipe of masses 1-50:
// each run's maximum in its notice, answered OK, then in the row of ID 12.
// MASS and RESO run the same recipe to their end and leave a data file.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"
#include "calibration/gui/dlg_sens_unit_maint.h"
#include "frames/gui/child_frame.h"
#include "inspection/gui/dlg_inspect_para_result.h"
#include "inspection/gui/dlg_inspect_settings.h"
#include "inspection/inspection_procedures.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"
#include "recipes/gui/dlg_rcp_edit.h"
#include "recipes/gui/dlg_rcp_select.h"
#include "recipes/recipe_store.h"
#include "settings/app_state.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

namespace tour {

void addInspectionWindowSteps(Tour& t, const std::function<bool(int id)>& clickInspectionButton);

namespace {

constexpr int kDefaultTrend = 61;
constexpr int kAnalogRecipe = 63; // masses 1 to 50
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

// The recipe list's Select, once it is enabled.
bool clickListSelect()
{
    auto* select = recipeList() ? recipeList()->findChild<QPushButton*>(QStringLiteral("id_1")) : nullptr;
    if (!select || !select->isEnabled())
        return false;
    select->click();
    return true;
}

// The value of `column` in the row of ID 12; null when NULL or unreadable.
QVariant rowValue(const QString& column)
{
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tour-reader"));
        db.setDatabaseName(ztx::programFile(QStringLiteral("Vorna.sqlite")));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select \"%1\" from Vorna where ID=12").arg(column));
            if (q.exec() && q.next())
                v = q.value(0);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tour-reader"));
    return v;
}

// The five columns of row 12, or why not.
bool rowHoldsFiveValues(QString* why)
{
    const char* const columns[5] = {"5種/He_トレンド", "5種/H2O_トレンド", "5種/N2_トレンド", "5種/O2_トレンド",
                                    "5種/ANY_トレンド"};
    QStringList seen;
    bool all = true;
    for (const char* c : columns) {
        const QVariant v = rowValue(QString::fromUtf8(c));
        const bool got = !v.isNull() && v.toDouble() > 0.0;
        seen << QStringLiteral("%1=%2").arg(QString::fromUtf8(c), got ? v.toString() : QStringLiteral("none"));
        all = all && got;
    }
    *why = seen.join(QStringLiteral(", "));
    return all;
}

// Waits until the bar's button of `id` is enabled, then clicks it.
void clickWhenEnabled(Tour& t, int id, const QString& button)
{
    t.waitFor(
        QStringLiteral("%1 is enabled").arg(button),
        [id] {
            ztx::CChildFrame* w = sensorWindow(1);
            w->OnUpdateFilMesButtons();
            return w->barAction(id) && w->barAction(id)->isEnabled();
        },
        20000, [button] { return QStringLiteral("%1 stays disabled").arg(button); });
    t.act(QStringLiteral("the %1 button").arg(button), [&t, id, button] {
        if (!clickInspectionButton(id))
            t.record(false, QStringLiteral("%1 is enabled").arg(button));
    });
}

// The parameter readout's logs in sensor 1's data folder.
QStringList readoutLogs()
{
    return QDir(startedApp()->SaveFolder(1)).entryList({QStringLiteral("S1_*_パラメータ.log")}, QDir::Files);
}


// The sensor window's result notice of BASE, while it is shown.
QDialog* baseResultBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("id_376") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

// The recipe of a procedure's step through its Select button and the
// recipe list.
void chooseStepRecipe(Tour& t, int step, int slot)
{
    t.act(QStringLiteral("Select of step %1").arg(step + 1), [&t, step] {
        QList<QPushButton*> selects;
        for (QPushButton* b : settingsDialog()->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Select..."))
                selects << b;
        if (step < selects.size())
            selects[step]->click();
        else
            t.record(false, QStringLiteral("step %1 has a Select button").arg(step + 1));
    });
    t.waitFor(QStringLiteral("the recipe list lists No.%1 and it is clicked").arg(slot),
              [slot] { return recipeList() && clickRecipeRow(slot); }, 20000);
    t.waitFor(QStringLiteral("Select is enabled and clicked"), clickListSelect, 10000);
    t.waitFor(QStringLiteral("step %1 names No.%2").arg(step + 1).arg(slot), [step, slot] {
        ztx::CDlgInspectSettings* d = settingsDialog();
        return d && d->recipeName(step)->text().startsWith(QStringLiteral("No.%1 : ").arg(slot));
    }, 10000, [step] { return settingsDialog() ? settingsDialog()->recipeName(step)->text() : QStringLiteral("no dialog"); });
}

// Sensor 1's Analog data files whose names end in `text`.
QStringList analogFilesWith(const QString& text)
{
    return QDir(startedApp()->SaveFolder(1)).entryList({QStringLiteral("S1_*%1.zta").arg(text)}, QDir::Files);
}

int procedureState(ztx::InspectProcedure p)
{
    ztx::CChildFrame* w = sensorWindow(1);
    return w && w->inspection() ? w->inspection()->state(p) : -1;
}

// BASE with both steps on the Analog recipe of masses 1-50: two runs, each
// maximum answered in its notice and written to the row of ID 12. MASS and
// RESO run the same recipe once each with their sensor-kind selections.
void runTuningProcedures(Tour& t)
{
    clickWhenEnabled(t, ztx::ID_INSPECT_BASE, QStringLiteral("BASE"));
    t.waitFor(QStringLiteral("the BASE dialog opens"), [] {
        return settingsDialog() && settingsDialog()->objectName() == QLatin1String("id_425");
    }, 20000);
    for (int step = 0; step < 2; ++step) {
        chooseStepRecipe(t, step, kAnalogRecipe);
        t.now(QStringLiteral("step %1 on, measuring 2 s").arg(step + 1), [step] {
            ztx::CDlgInspectSettings* d = settingsDialog();
            if (!d->enableBox(step)->isChecked())
                d->enableBox(step)->click();
            typeInto(d->measEdit(step), QStringLiteral("2"));
        });
    }
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(settingsDialog(), QStringLiteral("11-base-dialog")); });
    t.act(QStringLiteral("OK"), [] { settingsDialog()->findChild<QPushButton*>(QStringLiteral("id_1"))->click(); });
    t.waitFor(QStringLiteral("the dialog closes and BASE runs"),
              [] { return modalWindow() == nullptr && procedureState(ztx::InspectProcedure::Base) > 0; }, 20000);
    const char* const columns[2] = {"DCAMP-OFFSET/BG_FC", "DCAMP-OFFSET/BG_SEM"};
    for (int step = 0; step < 2; ++step) {
        const QString column = QString::fromUtf8(columns[step]);
        t.waitFor(QStringLiteral("step %1's run ends in its notice of the maximum").arg(step + 1), [] {
            QDialog* box = baseResultBox();
            auto* text = box ? box->findChild<QLabel*>(QStringLiteral("id_2439")) : nullptr;
            return text && text->text().startsWith(QStringLiteral("最大値\nDAC="));
        }, 60000);
        t.check(QStringLiteral("%1 is not written before the notice is answered").arg(column),
                [column] { return rowValue(column).isNull(); }, [column] { return rowValue(column).toString(); });
        t.now(QStringLiteral("picture"), [&t, step] {
            t.savePicture(baseResultBox(), QStringLiteral("%1-base-step%2-result").arg(12 + step).arg(step + 1));
        });
        t.act(QStringLiteral("the notice's OK"),
              [] { baseResultBox()->findChild<QPushButton*>(QStringLiteral("id_1"))->click(); });
        t.waitFor(QStringLiteral("the row of ID 12 holds %1").arg(column),
                  [column] { return !rowValue(column).isNull(); }, 20000);
    }
    t.waitFor(QStringLiteral("BASE ends"), [] { return procedureState(ztx::InspectProcedure::Base) == 0; }, 20000);
    t.check(QStringLiteral("each step's Analog run left its data file"),
            [] { return analogFilesWith(QStringLiteral("_FC")).size() == 1 && analogFilesWith(QStringLiteral("_SEM")).size() == 1; },
            [] { return QDir(startedApp()->SaveFolder(1)).entryList(QDir::Files).join(QLatin1Char(' ')); });

    struct Tuning
    {
        int command;
        const char* dialog;
        ztx::InspectProcedure procedure;
        const char* picture;
        const char* button;
        const char* text;
    };
    for (const Tuning& o : {Tuning{ztx::ID_INSPECT_MASS, "id_445", ztx::InspectProcedure::Mass, "14-mass-dialog", "MASS",
                                   "_質量数校正"},
                            Tuning{ztx::ID_INSPECT_RESO, "id_444", ztx::InspectProcedure::Reso, "15-reso-dialog", "RESO",
                                   "_分解能"}}) {
        const QString dialog = QString::fromLatin1(o.dialog);
        const QString text = QString::fromUtf8(o.text);
        clickWhenEnabled(t, o.command, QString::fromLatin1(o.button));
        t.waitFor(QStringLiteral("its dialog %1 opens").arg(dialog),
                  [dialog] { return settingsDialog() && settingsDialog()->objectName() == dialog; }, 20000);
        chooseStepRecipe(t, 0, kAnalogRecipe);
        t.now(QStringLiteral("measuring 4 s"), [] { typeInto(settingsDialog()->measEdit(0), QStringLiteral("4")); });
        t.now(QStringLiteral("picture"), [&t, o] { t.savePicture(settingsDialog(), QString::fromLatin1(o.picture)); });
        t.act(QStringLiteral("OK"), [] { settingsDialog()->findChild<QPushButton*>(QStringLiteral("id_1"))->click(); });
        t.waitFor(QStringLiteral("the dialog closes and %1 runs").arg(QString::fromLatin1(o.button)),
                  [o] { return modalWindow() == nullptr && procedureState(o.procedure) > 0; }, 20000);
        t.waitFor(QStringLiteral("%1 ends").arg(QString::fromLatin1(o.button)),
                  [o] { return procedureState(o.procedure) == 0; }, 60000);
        t.check(QStringLiteral("its Analog run left a data file carrying \"%1\"").arg(text),
                [text] { return !analogFilesWith(text).isEmpty(); },
                [] { return QDir(startedApp()->SaveFolder(1)).entryList(QDir::Files).join(QLatin1Char(' ')); });
    }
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
    addInspectionWindowSteps(t, clickInspectionButton);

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
            QString where;
            for (int slot = 0; slot < startedApp()->recipes.listedSlots(); ++slot)
                if (startedApp()->recipes[slot].channelMass[4] == 44)
                    where += QStringLiteral(" slot%1").arg(slot);
            return QStringLiteral("slot %4: run kind %1, ch5 %2 on %3; ch5 44 in slots%5")
                .arg(r.run.trendRunKind)
                .arg(r.channelMass[4])
                .arg(r.channelOn[4])
                .arg(*copy)
                .arg(where);
        });
    t.now(QStringLiteral("a click on the copy's row"), [&t, copy] {
        if (!clickRecipeRow(*copy))
            t.record(false, QStringLiteral("the copy's row is there"));
    });
    t.waitFor(QStringLiteral("Select is enabled and clicked"), clickListSelect, 10000);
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

    // PARAMETER: its dialog with the section's text, OK; the readout runs
    // within one tick and shows one line for every DP command of the list.
    clickWhenEnabled(t, ztx::ID_INSPECT_PARAMETER, QStringLiteral("PR"));
    t.waitFor(QStringLiteral("the parameter readout's dialog opens"), [] {
        return settingsDialog() && settingsDialog()->objectName() == QLatin1String("id_441");
    }, 20000);
    t.check(QStringLiteral("its text is the section's default"),
            [] { return settingsDialog()->textEdit(0)->text() == QStringLiteral("_パラメータ"); },
            [] { return settingsDialog()->textEdit(0)->text(); });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(settingsDialog(), QStringLiteral("08-parameter-dialog")); });
    t.act(QStringLiteral("OK"), [] { settingsDialog()->findChild<QPushButton*>(QStringLiteral("id_1"))->click(); });
    t.waitFor(QStringLiteral("the result window shows the readout's lines"), [] {
        ztx::CDlgInspectParaResult* r = sensorWindow(1)->inspectReadoutResult();
        return r && r->isVisible() && r->list()->count() > 0;
    }, 60000);
    t.waitFor(QStringLiteral("PARAMETER ends"), [] {
        return sensorWindow(1)->inspection()->state(ztx::InspectProcedure::Parameter) == 0;
    }, 20000);
    t.check(
        QStringLiteral("one line per command of the list, each OK or NG, the first DP21 or DP501"),
        [] {
            ztx::CDlgInspectParaResult* r = sensorWindow(1)->inspectReadoutResult();
            const int type = sensorWindow(1)->document().SensorType;
            const int count = type == ztx::kLongParameterListType ? 128 : 64;
            if (!r || r->list()->count() != count)
                return false;
            for (int i = 0; i < count; ++i) {
                const QString line = r->list()->item(i)->text();
                if (!line.startsWith(QStringLiteral("DP")) || !(line.endsWith(QStringLiteral(" : OK"))
                                                                || line.endsWith(QStringLiteral(" : NG"))))
                    return false;
            }
            return r->list()->item(0)->text().startsWith(type == ztx::kLongParameterListType ? QStringLiteral("DP501 = ")
                                                                                               : QStringLiteral("DP21 = "));
        },
        [] {
            ztx::CDlgInspectParaResult* r = sensorWindow(1)->inspectReadoutResult();
            return r ? QStringLiteral("%1 lines, first \"%2\"").arg(r->list()->count()).arg(
                           r->list()->count() ? r->list()->item(0)->text() : QString())
                     : QStringLiteral("no result window");
        });
    t.now(QStringLiteral("picture"), [&t] {
        t.savePicture(sensorWindow(1)->inspectReadoutResult(), QStringLiteral("09-parameter-result"));
    });
    t.check(
        QStringLiteral("the log in the data folder holds the readout with CR LF"),
        [] {
            const QStringList logs = readoutLogs();
            if (logs.size() != 1)
                return false;
            QFile f(QDir(startedApp()->SaveFolder(1)).filePath(logs[0]));
            if (!f.open(QIODevice::ReadOnly))
                return false;
            const QByteArray text = f.readAll();
            return text.contains("DP21\r\n\r\n") || text.contains("DP501\r\n\r\n");
        },
        [] { return QStringLiteral("logs: %1 in %2").arg(readoutLogs().join(' '), startedApp()->SaveFolder(1)); });
    t.act(QStringLiteral("the result window's Close"), [] {
        if (ztx::CDlgInspectParaResult* r = sensorWindow(1)->inspectReadoutResult())
            r->findChild<QPushButton*>(QStringLiteral("id_2"))->click();
    });
    t.waitFor(QStringLiteral("the result window is gone"),
              [] { return sensorWindow(1)->inspectReadoutResult() == nullptr; }, 10000);

    // ZB: m/z 4 and VS 110 typed, OK: the sensor acknowledges the command.
    clickWhenEnabled(t, ztx::ID_INSPECT_ZB, QStringLiteral("ZB"));
    t.waitFor(QStringLiteral("the ZB dialog opens"), [] {
        return settingsDialog() && settingsDialog()->objectName() == QLatin1String("id_440");
    }, 20000);
    t.now(QStringLiteral("m/z 4 and VS 110 typed"), [] {
        typeInto(settingsDialog()->mzEdit(), QStringLiteral("4"));
        typeInto(settingsDialog()->vsEdit(), QStringLiteral("110"));
    });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(settingsDialog(), QStringLiteral("10-zb-dialog")); });
    t.act(QStringLiteral("OK"), [] { settingsDialog()->findChild<QPushButton*>(QStringLiteral("id_1"))->click(); });
    t.answerBox(QStringLiteral("the sensor acknowledged ZB1,4,110: \"OK\""), QStringLiteral("OK"), QMessageBox::Ok);
    t.waitFor(QStringLiteral("ZB ends"),
              [] { return sensorWindow(1)->inspection()->state(ztx::InspectProcedure::Zb) == 0; }, 20000);
    t.check(
        QStringLiteral("the section ZB keeps the texts as typed"),
        [] {
            const ztx::InspectDialogValues v =
                ztx::readInspectSection(ztx::InspectDialogKind::ZB, sensorWindow(1)->inspection()->SettingsFile());
            return v.mz == "4" && v.vs == "110";
        },
        [] { return sensorWindow(1)->inspection()->SettingsFile(); });

    runTuningProcedures(t);

    t.closing();
    closeDialogsLeftOpen(t);
    closeTour(t, {1});
}

} // namespace tour
