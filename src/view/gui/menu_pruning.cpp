#include "view/gui/menu_pruning.h"

#include "settings/app_state.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace ztx {

namespace {
constexpr int ID_ANALOG_OUT = 32859;
constexpr int ID_ANALOG_OUT2 = 32889;
constexpr int ID_HE_CALIB_1 = 32855;
constexpr int ID_HE_CALIB_2 = 32856;
constexpr int ID_HE_CALIB_LOG = 32857;
constexpr int ID_MEASUREMENT_MODE = 32876;
constexpr int ID_MEASUREMENT_MODE_BAR = 32875;
constexpr int ID_EDPMS = 32878;
constexpr int ID_AUTO_MASS_CALIBRATION = 32948;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_FIRST_OF_SETTING = 32771;

int idOf(const QAction* a)
{
    bool ok = false;
    const int id = a->data().toInt(&ok);
    return ok ? id : 0;
}

void forEachMenu(QMenuBar* bar, const std::function<void(QMenu*)>& f)
{
    const std::function<void(QMenu*)> visit = [&](QMenu* m) {
        f(m);
        for (QAction* a : m->actions())
            if (a->menu())
                visit(a->menu());
    };
    for (QAction* a : bar->actions())
        if (a->menu())
            visit(a->menu());
}

void removeCommand(QMenuBar* bar, int id)
{
    forEachMenu(bar, [id](QMenu* m) {
        for (QAction* a : m->actions())
            if (!a->isSeparator() && idOf(a) == id)
                m->removeAction(a);
    });
}

// The separator at `position` of the submenu whose first item is `firstId`.
void removeSeparatorAt(QMenuBar* bar, int firstId, int position)
{
    forEachMenu(bar, [&](QMenu* m) {
        const QList<QAction*> actions = m->actions();
        if (actions.isEmpty() || idOf(actions.front()) != firstId || position >= actions.size())
            return;
        QAction* at = actions[position];
        if (at->isSeparator())
            m->removeAction(at);
    });
}
} // namespace

bool PruneOptionMenus(AppState& app, QMenuBar* bar)
{
    if (!bar)
        return false;
    bool pruned = false;
    if (!app.MenuPruned) {
        if (!app.AnaOutFlag) {
            removeCommand(bar, ID_ANALOG_OUT);
            pruned = true;
        }
        if (!app.AnaOut2Flag || !app.AnaOut2Ready) {
            removeCommand(bar, ID_ANALOG_OUT2);
            pruned = true;
        }
        if (!app.HeProofFlag) {
            removeCommand(bar, ID_HE_CALIB_1);
            removeCommand(bar, ID_HE_CALIB_2);
            removeCommand(bar, ID_HE_CALIB_LOG);
            removeSeparatorAt(bar, ID_WINDOW_CASCADE, 3);
            pruned = true;
        }
        if (app.AutoMesFlag == 0 || (app.AutoMesFlag == 1 && app.CommunicationType != 0)) {
            removeCommand(bar, ID_MEASUREMENT_MODE);
            removeCommand(bar, ID_MEASUREMENT_MODE_BAR);
            pruned = true;
        }
        if (!app.EdpmsFlag) {
            removeCommand(bar, ID_EDPMS);
            removeSeparatorAt(bar, ID_FIRST_OF_SETTING, 11);
            pruned = true;
        }
        if (pruned)
            app.MenuPruned = 1;
    }
    // A board that did not come up loses its item even after the first pass.
    if (!app.AnaOut2Ready)
        removeCommand(bar, ID_ANALOG_OUT2);
    if (app.AutoMassCalibrationDisable)
        removeCommand(bar, ID_AUTO_MASS_CALIBRATION);
    return pruned;
}

} // namespace ztx
