// Commands of the menus, tool bars and accelerators.
//
// Every command has the system's own id. A window part (view, document, child
// frame, main frame, application) lists the ids it handles in a CommandTable:
// a handler that carries the command out and an update handler that says
// whether the command is enabled, checked or relabelled right now. The
// CommandRouter owns one QAction per id (the id in data()), sends a triggered
// action along the chain of the moment, and runs the update pass that brings
// every action in line with the update handlers.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QTimer;

namespace ztx {

// What an update handler may say about one command. Whatever it leaves
// unsaid keeps its current state, except the enabled state, which then
// follows whether any part of the chain handles the command.
class CCmdUI
{
public:
    explicit CCmdUI(int id) : m_nID(id) {}

    const int m_nID;

    void Enable(bool on = true) { enabled_ = on; }
    // 0 unchecked, 1 checked, 2 indeterminate (shown checked).
    void SetCheck(int check = 1) { check_ = check; }
    void SetRadio(bool on = true) { check_ = on ? 1 : 0; }
    void SetText(const QString& text) { text_ = text; }

    std::optional<bool> enabled() const { return enabled_; }
    std::optional<int> check() const { return check_; }
    std::optional<QString> text() const { return text_; }

private:
    std::optional<bool> enabled_;
    std::optional<int> check_;
    std::optional<QString> text_;
};

class CommandTarget
{
public:
    virtual ~CommandTarget() = default;
    // Carries out command id; false when this target does not handle it.
    virtual bool onCommand(int id) = 0;
    // Runs the update handler of id; false when this target has none.
    virtual bool onUpdate(int id, CCmdUI& ui) = 0;
    // Whether onCommand(id) would handle it, without carrying it out.
    virtual bool hasCommand(int id) const = 0;
};

// Several targets at one position of a chain (the document's recipe and
// calibration commands): the first that handles an id is the one used.
class CommandTargetList : public CommandTarget
{
public:
    void add(CommandTarget* target)
    {
        if (target)
            targets_.push_back(target);
    }
    bool onCommand(int id) override
    {
        for (CommandTarget* t : targets_)
            if (t->hasCommand(id))
                return t->onCommand(id);
        return false;
    }
    bool onUpdate(int id, CCmdUI& ui) override
    {
        for (CommandTarget* t : targets_)
            if (t->onUpdate(id, ui))
                return true;
        return false;
    }
    bool hasCommand(int id) const override
    {
        for (CommandTarget* t : targets_)
            if (t->hasCommand(id))
                return true;
        return false;
    }

private:
    std::vector<CommandTarget*> targets_;
};

// A target built from a list of handlers. As in a message map, the first
// entry that covers an id is the one used.
class CommandTable : public CommandTarget
{
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(int id)>;
    using UpdateHandler = std::function<void(CCmdUI& ui)>;

    void on(int id, Handler handler);
    void onRange(int first, int last, RangeHandler handler);
    void onUpdate(int id, UpdateHandler handler);
    void onUpdateRange(int first, int last, UpdateHandler handler);

    bool onCommand(int id) override;
    bool onUpdate(int id, CCmdUI& ui) override;
    bool hasCommand(int id) const override;
    bool hasUpdate(int id) const;

private:
    template <typename F>
    struct Entry
    {
        int first;
        int last;
        F handler;
    };
    template <typename F>
    static const F* find(const std::vector<Entry<F>>& entries, int id);

    std::vector<Entry<RangeHandler>> commands_;
    std::vector<Entry<UpdateHandler>> updates_;
};

// The parts a command passes, in this order; absent parts are skipped.
struct CommandChain
{
    CommandTarget* view = nullptr;
    CommandTarget* document = nullptr;
    CommandTarget* childFrame = nullptr;
    CommandTarget* mainFrame = nullptr;
    CommandTarget* application = nullptr;

    std::vector<CommandTarget*> ordered() const;
};

// The state the update pass gives a command.
struct CommandState
{
    bool enabled = false;
    std::optional<int> check;
    std::optional<QString> text;
};

class CommandRouter : public QObject
{
    Q_OBJECT
public:
    using ChainProvider = std::function<CommandChain()>;

    static constexpr int kIdleUpdateMs = 200;

    explicit CommandRouter(QObject* parent = nullptr);
    ~CommandRouter() override;

    // Who is where right now (active child frame, its view and document).
    void setChainProvider(ChainProvider provider);
    // Has the last word on every command's state after its update handler,
    // in every pass (a window that greys its menus under a lock).
    using UpdateFilter = std::function<void(int id, CommandState& state)>;
    void setUpdateFilter(UpdateFilter filter);
    CommandChain chain() const;

    // The one action of command id, made on first use; text is set when given.
    QAction* action(int id, const QString& text = {});
    QAction* findAction(int id) const;

    // Carries out command id through the chain. A command that is disabled
    // at this moment is not carried out, even if its button still looked
    // enabled since the last update pass. True when a handler ran.
    bool execute(int id);

    // The update pass for one command, without touching its action.
    CommandState query(int id) const;
    // The update pass for every action (the idle timer's work).
    void updateAll();
    // Updates the actions of menu each time just before it opens.
    void attachMenu(QMenu* menu);

    void startIdleUpdates(int ms = kIdleUpdateMs);
    void stopIdleUpdates();
    bool idleUpdatesRunning() const;

private:
    void apply(QAction* action, int id);

    ChainProvider provider_;
    UpdateFilter filter_;
    std::map<int, QPointer<QAction>> actions_;
    QTimer* idle_ = nullptr;
};

} // namespace ztx
