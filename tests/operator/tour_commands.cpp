// Tour "commands": every command of menu 128 (no sensor window active),
// menu 129 (a sensor window active) and of every bar, with an idle and with
// a measuring sensor window: a command that is enabled has a handler in the
// active window's chain, and one without a handler is disabled. The table
// (id, text, enabled idle, enabled measuring, handled) goes to the test log
// and to commands.txt; "128 bar" and "129 bar" are the bars as they stand
// without and with an active sensor window.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "platform/gui/command_table.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidgetAction>

#include <cstdio>
#include <map>
#include <memory>

namespace tour {

namespace {

struct Seen
{
    QString text;
    bool enabled = false; // as the item or button shows it
    bool handled = false;
    bool updatePass = false; // what the router's update pass says
};

struct Row
{
    QString where;
    int id = 0;
    QString text;
    std::map<QString, Seen> states; // "idle", "measuring"
};

using Table = std::map<std::pair<QString, int>, Row>;

void note(Table& table, const QString& where, int id, const QString& text, const QString& state, bool enabled)
{
    Row& row = table[{where, id}];
    row.where = where;
    row.id = id;
    if (row.text.isEmpty())
        row.text = QString(text).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    row.states[state] = {text, enabled, commandHandled(id), commandEnabled(id)};
}

void collectMenu(Table& table, const QString& where, const QMenu* menu, const QString& state)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu() != nullptr) {
            collectMenu(table, where, a->menu(), state);
            continue;
        }
        bool ok = false;
        const int id = a->data().toInt(&ok);
        // The recent-file items hold their paths, not ids.
        if (!ok || id <= 0)
            continue;
        // What the item shows when its menu opens: the router's update pass.
        note(table, where, id, a->text(), state, commandEnabled(id));
    }
}

int idOfName(const QString& name)
{
    return name.startsWith(QLatin1String("id_")) ? name.mid(3).toInt() : 0;
}

void collectBar(Table& table, const QString& where, QToolBar* bar, const QString& state)
{
    for (QAction* a : bar->actions()) {
        if (a->isSeparator() || qobject_cast<QWidgetAction*>(a) != nullptr)
            continue;
        bool ok = false;
        int id = a->data().toInt(&ok);
        if (!ok || id <= 0)
            id = bar->widgetForAction(a) != nullptr ? idOfName(bar->widgetForAction(a)->objectName()) : 0;
        if (id > 0)
            note(table, where, id, a->text().isEmpty() ? a->toolTip() : a->text(), state, a->isEnabled());
    }
    // Buttons placed on the bar as widgets (the channel bar's).
    for (QAbstractButton* b : bar->findChildren<QAbstractButton*>()) {
        const int id = idOfName(b->objectName());
        if (id <= 0 || (table.count({where, id}) && table[{where, id}].states.count(state)))
            continue;
        note(table, where, id, b->text().isEmpty() ? b->toolTip() : b->text(), state, b->isEnabled() && b->isVisible());
    }
}

bool insideSensorWindow(const QWidget* w)
{
    for (const QWidget* p = w; p != nullptr; p = p->parentWidget())
        if (qobject_cast<const ztx::CChildFrame*>(p) != nullptr)
            return true;
    return false;
}

void collect(Table& table, const QString& menuName, const QString& state)
{
    ztx::CMainFrame* frame = mainFrame();
    if (frame == nullptr)
        return;
    for (QAction* top : frame->menuBar()->actions())
        if (top->menu() != nullptr)
            collectMenu(table, menuName, top->menu(), state);
    for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
        if (!bar->isVisibleTo(frame) && !insideSensorWindow(bar))
            continue;
        // FIL, MES and the lamps are the window's own buttons, not commands.
        if (bar->objectName() == QLatin1String("SensorControlBar"))
            continue;
        if (insideSensorWindow(bar)) {
            // The bars of the active sensor window only.
            auto* window = qobject_cast<QMdiSubWindow*>(frame->mdiArea()->activeSubWindow());
            if (window == nullptr || !window->isAncestorOf(bar))
                continue;
        }
        collectBar(table, QStringLiteral("%1 bar \"%2\"").arg(menuName.right(3), bar->windowTitle()), bar, state);
    }
}

QString yesNo(const Row& row, const QString& state, bool Seen::*field)
{
    const auto it = row.states.find(state);
    return it == row.states.end() ? QStringLiteral("-") : (it->second.*field ? QStringLiteral("yes") : QStringLiteral("no"));
}

} // namespace

void buildCommandsTour(Tour& t)
{
    auto table = std::make_shared<Table>();
    const auto gather = [&t, table](const QString& state) {
        t.now(QStringLiteral("sensor 1's window active"), [] { activate(sensorWindow(1)); });
        t.pause(QStringLiteral("the update pass"), 700);
        t.now(QStringLiteral("menu 129 and the bars, ") + state,
              [table, state] { collect(*table, QStringLiteral("menu 129"), state); });
    };
    // The driver marks no sensor for the automatic start: menu 128 first.
    t.waitFor(QStringLiteral("the start-up completes"), [] { return startedApp() != nullptr; }, 90000);
    t.pause(QStringLiteral("the update pass"), 700);
    t.check(
        QStringLiteral("no sensor window is open"), [] { return sensorWindow(1) == nullptr; },
        [] { return QStringLiteral("sensor 1's window is"); });
    t.now(QStringLiteral("menu 128 and the main bars"),
          [table] { collect(*table, QStringLiteral("menu 128"), QStringLiteral("no window")); });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(mainFrame(), QStringLiteral("01-no-window")); });
    t.act(QStringLiteral("the connect bar's \"1\""), [&t] {
        if (!sendCommand(ztx::kSensorButtonIds[1]))
            t.record(false, QStringLiteral("the connect bar's \"1\" is enabled"));
    });
    waitForSensors(t, {1});
    gather(QStringLiteral("idle"));
    startRuns(t, {1});
    gather(QStringLiteral("measuring"));
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(mainFrame(), QStringLiteral("02-measuring")); });

    t.now(QStringLiteral("the table"), [&t, table] {
        // Menu 128 is read with no sensor window open, menu 129 and the
        // sensor window's bars with an idle and with a measuring window.
        QStringList lines{QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7")
                              .arg(QStringLiteral("where"), -22)
                              .arg(QStringLiteral("id"), 5)
                              .arg(QStringLiteral("text"), -36)
                              .arg(QStringLiteral("no window"), -9)
                              .arg(QStringLiteral("idle"), -4)
                              .arg(QStringLiteral("measuring"), -9)
                              .arg(QStringLiteral("handled"))};
        for (const auto& [key, row] : *table) {
            QStringList handled;
            for (const auto& [state, seen] : row.states)
                handled << (seen.handled ? QStringLiteral("yes") : QStringLiteral("no"));
            handled.removeDuplicates();
            lines << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7")
                         .arg(row.where, -22)
                         .arg(row.id, 5)
                         .arg(row.text.left(36), -36)
                         .arg(yesNo(row, QStringLiteral("no window"), &Seen::enabled), -9)
                         .arg(yesNo(row, QStringLiteral("idle"), &Seen::enabled), -4)
                         .arg(yesNo(row, QStringLiteral("measuring"), &Seen::enabled), -9)
                         .arg(handled.join(QLatin1Char('/')));
        }
        QFile file(t.outputFolder() + QStringLiteral("/commands.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write((lines.join('\n') + '\n').toUtf8());
        for (const QString& line : lines)
            std::fprintf(stderr, "tour: %s\n", qPrintable(line));
    });
    t.now(QStringLiteral("enabled only with a handler"), [&t, table] {
        for (const auto& [key, row] : *table)
            for (const auto& [state, seen] : row.states)
                if (seen.enabled && !seen.handled)
                    t.record(false, QStringLiteral("%1 %2 \"%3\" is enabled only with a handler").arg(row.where).arg(row.id).arg(row.text),
                             QStringLiteral("it is enabled (%1) and nothing in the chain handles it; the update pass says %2")
                                 .arg(state, seen.updatePass ? QStringLiteral("enabled") : QStringLiteral("disabled")));
        t.record(true, QStringLiteral("the commands were read"), QStringLiteral("%1 items").arg(table->size()));
    });
    // Commands of the main menu that the application handles: a user
    // maintains recipes and gas definitions there with no sensor window.
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{{ztx::ID_EDIT_RECIPE, "Edit &Recipe..."},
                                                                           {ztx::ID_SET_GAS_NAME, "Set gas &name..."},
                                                                           {ztx::ID_SET_GAS_DEFINITIONS, "Setting Gas Definitions"}})
        t.check(
            QStringLiteral("menu 128 has the item %1 \"%2\"").arg(id).arg(text),
            [table, id = id] { return table->count({QStringLiteral("menu 128"), id}) > 0; },
            [id = id] {
                return QStringLiteral("no item of menu 128 sends %1, though %2").arg(id).arg(commandHandled(id) ? "a handler takes it" : "nothing handles it either");
            });
    closeTour(t, {1});
}

} // namespace tour
