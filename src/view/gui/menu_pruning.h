// The menu items of options that are off leave the main window's menus, the
// first time a sensor window opens in a run; "Auto Calibration of Mass
// Number" leaves with every window while it is disabled.
#pragma once

class QMenuBar;

namespace ztx {

struct AppState;

// Removes by command id (an action's data) and, for the two separators, by
// position in the submenu whose first item is the named command, only when
// the item there is a separator. Returns whether the once-per-run flag
// (AppState::MenuPruned) was set by this pass.
bool PruneOptionMenus(AppState& app, QMenuBar* bar);

} // namespace ztx
