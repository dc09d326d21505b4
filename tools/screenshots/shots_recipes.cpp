// The recipe windows, reached as the operator reaches them: "Edit
// &Recipe..." from the menu opens the selection dialog; from there the
// editor opens on the default recipe of each kind, and from the editor the
// Setting buttons open the threshold dialogs, the threshold sheet (with
// multi-alarm on), the gas alarm and calculation settings. The gas names
// and gas definitions come from their own menu commands.
#include "shots.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/command_ids.h"
#include "frames/gui/main_frame.h"
#include "platform/gui/property_sheet.h"
#include "recipes/gui/dlg_rcp_edit.h"
#include "recipes/gui/dlg_rcp_select.h"

#include <QDialog>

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

void editorsOfEveryKind(Context& c, CDlgRcpSelect& select)
{
    for (const KindSlot& k : kKinds) {
        if (!focusSlot(select, k.slot)) {
            c.ok = false;
            continue;
        }
        openEditor(c, select, [&c, k](CDlgRcpEdit& editor) {
            saveModal(c, editor, QString::fromLatin1(k.kind));
            const QString kind = QString::fromLatin1(k.kind);
            if (kind == QLatin1String("scan")) {
                settingDialog(c, {}, [&] { editor.OnPressureWarningSetting(); });
                settingDialog(c, {}, [&] { editor.OnGasAlarmSetting(); });
                settingDialog(c, {}, [&] { editor.OnCalcSetting(); });
            } else if (kind == QLatin1String("trend")) {
                settingDialog(c, {}, [&] { editor.OnPressureWarningSetting(); });
            }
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
        focusSlot(*select, 61);
        saveModal(c, *select);
        editorsOfEveryKind(c, *select);
        // With multi-alarm on (a PLC plant's setting), a Trend recipe's
        // thresholds are the sheet of pages.
        const qint32 multiAlarm = c.app.MultiAlarmFlag;
        c.app.MultiAlarmFlag = 1;
        focusSlot(*select, 61);
        openEditor(c, *select, [&c](CDlgRcpEdit& editor) {
            settingDialog(c, QStringLiteral("idle"), [&] { editor.OnPressureWarningSetting(); }, [&c](QDialog& d) {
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
