// The recipe windows, reached as the operator reaches them: "Edit
// &Recipe..." from the menu opens the selection dialog; there the default
// recipe of each kind is copied and pasted into slots 11-16 (the sensor
// windows' documents hold 1-5), and the editor opens on each copy (and once
// on a default recipe, read only). From the editor the Setting buttons open
// the threshold dialogs, the threshold sheet (with multi-alarm on), the gas
// alarm and the calculation settings with the latter's two entry dialogs.
// The gas names and gas definitions come from their own menu commands.
#include "shots.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/command_ids.h"
#include "frames/gui/main_frame.h"
#include "platform/gui/property_sheet.h"
#include "recipes/gui/dlg_calc_set.h"
#include "recipes/gui/dlg_rcp_edit.h"
#include "recipes/gui/dlg_rcp_select.h"

#include <QCheckBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>
#include <vector>

namespace {

using shots::Context;

// The default recipes the program folder holds, one of each kind.
struct KindSlot
{
    int slot;
    const char* kind;
};
constexpr KindSlot kKinds[] = {{60, "scan"}, {61, "trend"},  {62, "analog"},
                               {63, "calibration"}, {64, "degas"}, {65, "he_leak"}};

// Where the copies go: the first of six free user slots.
constexpr int kFirstCopy = 11;

bool focusSlot(CDlgRcpSelect& select, int slot)
{
    for (int row = 0; row < select.rowCount(); ++row)
        if (select.slotOfRow(row) == slot) {
            select.setFocusedRow(row);
            select.OnClickRecipeList();
            return true;
        }
    return false;
}

// The dialog under the name of its class, with a suffix when one class
// shows more than one picture.
void saveModal(Context& c, QDialog& d, const QString& suffix = {})
{
    shots::save(c, d, shots::snakeName(d) + (suffix.isEmpty() ? QString() : QLatin1Char('_') + suffix));
}

// The editor on the focused recipe; `inEditor` runs inside its modal loop.
void openEditor(Context& c, CDlgRcpSelect& select, const std::function<void(CDlgRcpEdit&)>& inEditor)
{
    shots::onNextModal([&c, inEditor](QDialog& d) {
        auto* editor = dynamic_cast<CDlgRcpEdit*>(&d);
        if (!editor) {
            saveModal(c, d, QStringLiteral("instead_of_the_editor"));
            c.ok = false;
            return;
        }
        inEditor(*editor);
    });
    select.OnEditRecipe();
}

// The Active boxes of the editor's three Setting buttons; each button's id
// follows its box's.
constexpr int kPressureWarningActive = 1249;
constexpr int kGasAlarmActive = 1252;
constexpr int kCalculationActive = 1255;

void pressSetting(CDlgRcpEdit& editor, int activeId)
{
    QPushButton* setting = editor.button(activeId + 1);
    if (setting->isEnabled())
        setting->click();
    else
        std::printf("FAILED Setting button %d is disabled\n", activeId + 1);
}

// The next dialog a Setting button opens, under its class's name.
void settingDialog(Context& c, const QString& suffix, const std::function<void()>& press,
                   const std::function<void(QDialog&)>& more = {})
{
    shots::onNextModal([&c, suffix, more](QDialog& d) {
        saveModal(c, d, suffix);
        if (more)
            more(d);
    });
    press();
}

// Copy and Paste of the default recipes into the user's slots 11-16.
void copyDefaults(Context& c, CDlgRcpSelect& select)
{
    int target = kFirstCopy;
    for (const KindSlot& k : kKinds) {
        if (!focusSlot(select, k.slot)) {
            c.ok = false;
            continue;
        }
        select.OnCopyRecipe();
        // A program folder used before holds the copies already: the
        // operator answers the question to overwrite with Yes.
        if (!c.app.recipes[target].isEmpty())
            shots::onNextModal([](QDialog& d) {
                if (auto* box = qobject_cast<QMessageBox*>(&d); box && box->button(QMessageBox::Yes))
                    box->button(QMessageBox::Yes)->click();
            });
        focusSlot(select, target++);
        select.OnPasteRecipe();
    }
}

void editorsOfEveryKind(Context& c, CDlgRcpSelect& select)
{
    int slot = kFirstCopy;
    for (const KindSlot& k : kKinds) {
        if (!focusSlot(select, slot++)) {
            c.ok = false;
            continue;
        }
        openEditor(c, select, [&c, k](CDlgRcpEdit& editor) {
            const QString kind = QString::fromLatin1(k.kind);
            const bool scan = kind == QLatin1String("scan");
            const bool trend = kind == QLatin1String("trend");
            // The Setting buttons of a Scan recipe (pressure warning, gas
            // alarm, calculation) and a Trend recipe (pressure warning),
            // each made active first.
            std::vector<int> actives;
            if (scan)
                actives = {kPressureWarningActive, kGasAlarmActive, kCalculationActive};
            else if (trend)
                actives = {kPressureWarningActive};
            for (int id : actives)
                editor.check(id)->click();
            saveModal(c, editor, kind);
            for (int id : actives)
                settingDialog(c, {}, [&editor, id] { pressSetting(editor, id); }, [&c](QDialog& d) {
                    // The calculation list's two Add buttons and their dialogs.
                    if (auto* calc = dynamic_cast<CDlg_Calc_Set*>(&d)) {
                        shots::onNextModal([&c](QDialog& sub) { saveModal(c, sub); });
                        calc->OnAddCalc();
                        shots::onNextModal([&c](QDialog& sub) { saveModal(c, sub); });
                        calc->OnAddAnd();
                    }
                });
        });
    }
}

void recipes(Context& c)
{
    shots::onNextModal([&c](QDialog& d) {
        auto* select = dynamic_cast<CDlgRcpSelect*>(&d);
        if (!select) {
            saveModal(c, d, QStringLiteral("instead_of_the_recipe_list"));
            c.ok = false;
            return;
        }
        copyDefaults(c, *select);
        focusSlot(*select, kFirstCopy + 1);
        select->list()->scrollToTop();
        saveModal(c, *select);
        editorsOfEveryKind(c, *select);
        focusSlot(*select, 60);
        openEditor(c, *select, [&c](CDlgRcpEdit& editor) { saveModal(c, editor, QStringLiteral("default")); });
        // With multi-alarm on (a PLC plant's setting), a Trend recipe's
        // thresholds are the sheet of pages.
        const qint32 multiAlarm = c.app.MultiAlarmFlag;
        c.app.MultiAlarmFlag = 1;
        focusSlot(*select, kFirstCopy + 1);
        openEditor(c, *select, [&c](CDlgRcpEdit& editor) {
            editor.check(kPressureWarningActive)->click();
            settingDialog(c, QStringLiteral("idle"), [&] { pressSetting(editor, kPressureWarningActive); }, [&c](QDialog& d) {
                if (auto* sheet = dynamic_cast<ztx::PropertySheet*>(&d); sheet && sheet->GetPageCount() > 1) {
                    sheet->SetActivePage(1);
                    saveModal(c, d, QStringLiteral("process"));
                }
            });
        });
        c.app.MultiAlarmFlag = multiAlarm;
    });
    c.app.commandRouter().execute(ztx::ID_EDIT_RECIPE);

    shots::onNextModal([&c](QDialog& d) { saveModal(c, d); });
    c.app.commandRouter().execute(ztx::ID_SET_GAS_NAME);
    shots::onNextModal([&c](QDialog& d) { saveModal(c, d); });
    c.app.commandRouter().execute(ztx::ID_SET_GAS_DEFINITIONS);
}

} // namespace

ZTX_SHOT_AREA(30, "recipes", recipes);
