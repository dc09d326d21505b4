// Menu 129: the main window's menu bar while a sensor window is active. Its
// items are the command router's actions, so they pass the chain of the
// active window (view, document, sensor window, main frame, application).
#pragma once

#include <QList>

class QMenu;
class QWidget;

namespace ztx {

class CommandRouter;

struct SensorMenuOptions
{
    // 32878 is in the "&Sensor" menu only with the EDPMS link.
    bool edpms = false;
};

// The top-level menus of menu 129, owned by `owner`, in menu-bar order.
QList<QMenu*> buildSensorWindowMenu(QWidget* owner, CommandRouter& router, const SensorMenuOptions& options);

} // namespace ztx
