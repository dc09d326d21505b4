#include "platform/gui/command_table.h"

#include <QAction>
#include <QLoggingCategory>
#include <QMenu>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcCommands, "ztx.commands", QtInfoMsg)

namespace ztx {

void CommandTable::on(int id, Handler handler)
{
    commands_.push_back({id, id, [h = std::move(handler)](int) { h(); }});
}

void CommandTable::onRange(int first, int last, RangeHandler handler)
{
    commands_.push_back({first, last, std::move(handler)});
}

void CommandTable::onUpdate(int id, UpdateHandler handler)
{
    updates_.push_back({id, id, std::move(handler)});
}

void CommandTable::onUpdateRange(int first, int last, UpdateHandler handler)
{
    updates_.push_back({first, last, std::move(handler)});
}

template <typename F>
const F* CommandTable::find(const std::vector<Entry<F>>& entries, int id)
{
    for (const Entry<F>& entry : entries) {
        if (id >= entry.first && id <= entry.last)
            return &entry.handler;
    }
    return nullptr;
}

bool CommandTable::onCommand(int id)
{
    const RangeHandler* handler = find(commands_, id);
    if (!handler)
        return false;
    // A copy: the handler may add entries to this very table.
    const RangeHandler run = *handler;
    run(id);
    return true;
}

bool CommandTable::onUpdate(int id, CCmdUI& ui)
{
    const UpdateHandler* handler = find(updates_, id);
    if (!handler)
        return false;
    const UpdateHandler run = *handler;
    run(ui);
    return true;
}

bool CommandTable::hasCommand(int id) const
{
    return find(commands_, id) != nullptr;
}

bool CommandTable::hasUpdate(int id) const
{
    return find(updates_, id) != nullptr;
}

std::vector<CommandTarget*> CommandChain::ordered() const
{
    std::vector<CommandTarget*> targets;
    for (CommandTarget* target : {view, document, childFrame, mainFrame, application}) {
        if (target)
            targets.push_back(target);
    }
    return targets;
}

CommandRouter::CommandRouter(QObject* parent) : QObject(parent), idle_(new QTimer(this))
{
    connect(idle_, &QTimer::timeout, this, &CommandRouter::updateAll);
}

CommandRouter::~CommandRouter() = default;

void CommandRouter::setChainProvider(ChainProvider provider)
{
    provider_ = std::move(provider);
}

void CommandRouter::setUpdateFilter(UpdateFilter filter)
{
    filter_ = std::move(filter);
}

CommandChain CommandRouter::chain() const
{
    return provider_ ? provider_() : CommandChain{};
}

QAction* CommandRouter::action(int id, const QString& text)
{
    QAction* existing = findAction(id);
    if (!existing) {
        existing = new QAction(this);
        existing->setData(id);
        connect(existing, &QAction::triggered, this, [this, id] { execute(id); });
        actions_[id] = existing;
    }
    if (!text.isEmpty())
        existing->setText(text);
    return existing;
}

QAction* CommandRouter::findAction(int id) const
{
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second.data();
}

CommandState CommandRouter::query(int id) const
{
    const std::vector<CommandTarget*> targets = chain().ordered();
    CCmdUI ui(id);
    for (CommandTarget* target : targets) {
        if (target->onUpdate(id, ui))
            break;
    }
    CommandState state;
    // An update handler that says nothing about enabling leaves it to whether
    // anyone handles the command; a command nobody handles is disabled, even
    // where an update handler would enable it: a click would do nothing.
    const bool handled = std::any_of(targets.begin(), targets.end(), [id](CommandTarget* t) { return t->hasCommand(id); });
    state.enabled = handled && ui.enabled().value_or(true);
    state.check = ui.check();
    state.text = ui.text();
    if (filter_)
        filter_(id, state);
    return state;
}

bool CommandRouter::execute(int id)
{
    QPointer<CommandRouter> self(this);
    if (!query(id).enabled) {
        qCDebug(lcCommands) << "not carrying out disabled command" << id;
        if (QAction* a = findAction(id))
            apply(a, id);
        return false;
    }
    for (CommandTarget* target : chain().ordered()) {
        if (target->onCommand(id)) {
            // The command may have closed the window that owns this router.
            if (self) {
                if (QAction* a = findAction(id))
                    apply(a, id);
            }
            return true;
        }
    }
    return false;
}

void CommandRouter::apply(QAction* action, int id)
{
    // The idle pass runs five times a second over every action: only a
    // change is handed to the action (and costs its change notices).
    const CommandState state = query(id);
    if (action->isEnabled() != state.enabled)
        action->setEnabled(state.enabled);
    if (state.check) {
        if (!action->isCheckable())
            action->setCheckable(true);
        if (action->isChecked() != (*state.check != 0))
            action->setChecked(*state.check != 0);
    }
    if (state.text && action->text() != *state.text)
        action->setText(*state.text);
}

void CommandRouter::updateAll()
{
    const auto actions = actions_;
    for (const auto& [id, action] : actions) {
        if (action)
            apply(action, id);
    }
}

void CommandRouter::attachMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* a : menu->actions()) {
            bool isId = false;
            const int id = a->data().toInt(&isId);
            if (isId && findAction(id) == a)
                apply(a, id);
        }
    });
    for (QAction* a : menu->actions()) {
        if (a->menu())
            attachMenu(a->menu());
    }
}

void CommandRouter::startIdleUpdates(int ms)
{
    idle_->start(ms);
}

void CommandRouter::stopIdleUpdates()
{
    idle_->stop();
}

bool CommandRouter::idleUpdatesRunning() const
{
    return idle_->isActive();
}

} // namespace ztx
