#include "platform/gui/command_table.h"
#include "common/event_pump.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

// Five window parts, each with its own table; every command handler writes
// which part carried the command out.
struct Parts
{
    CommandTable view, document, childFrame, mainFrame, application;
    QStringList log;
    bool childActive = true;

    CommandChain chain()
    {
        if (!childActive)
            return {nullptr, nullptr, nullptr, &mainFrame, &application};
        return {&view, &document, &childFrame, &mainFrame, &application};
    }

    void handle(CommandTable& table, const QString& who, std::initializer_list<int> ids)
    {
        for (int id : ids)
            table.on(id, [this, who, id] { log << QStringLiteral("%1:%2").arg(who).arg(id); });
    }
};

} // namespace

class CommandRouting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parts.handle(parts.view, QStringLiteral("view"), {100, 101});
        parts.handle(parts.document, QStringLiteral("document"), {100, 102, 103});
        parts.handle(parts.childFrame, QStringLiteral("child"), {102, 104});
        parts.handle(parts.mainFrame, QStringLiteral("main"), {104, 105, 106});
        parts.handle(parts.application, QStringLiteral("app"), {106, 107});
        router.setChainProvider([this] { return parts.chain(); });
    }

    Parts parts;
    CommandRouter router;
};

TEST_F(CommandRouting, FirstPartOfTheChainThatHandlesTheCommandTakesIt)
{
    struct Case
    {
        int id;
        bool childActive;
        const char* handledBy; // empty when nobody does
    };
    const Case cases[] = {
        {100, true, "view:100"},
        {101, true, "view:101"},
        {102, true, "document:102"},
        {103, true, "document:103"},
        {104, true, "child:104"},
        {105, true, "main:105"},
        {106, true, "main:106"},
        {107, true, "app:107"},
        {108, true, ""},
        // Without an active child window the command starts at the main frame.
        {100, false, ""},
        {104, false, "main:104"},
        {107, false, "app:107"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        parts.log.clear();
        parts.childActive = c.childActive;
        const bool ran = router.execute(c.id);
        EXPECT_EQ(ran, *c.handledBy != 0);
        EXPECT_EQ(parts.log.join(','), QString::fromLatin1(c.handledBy));
    }
}

TEST_F(CommandRouting, UpdatePassEnablesByUpdateHandlerElseByHandlerPresence)
{
    // 101: the view handles it but the document (later in the chain) has an
    //      update handler that disables it: the first update handler rules.
    parts.document.onUpdate(101, [](CCmdUI& ui) { ui.Enable(false); });
    // 105: an update handler early in the chain that only checks; enabling
    //      follows the main frame's handler.
    parts.view.onUpdate(105, [](CCmdUI& ui) { ui.SetCheck(1); });
    // 109: nobody handles it; an update handler that enables it does not
    //      make a click do anything, so it stays disabled.
    parts.application.onUpdate(109, [](CCmdUI& ui) { ui.Enable(true); });
    // 110: an update handler that says nothing and no handler: disabled.
    parts.mainFrame.onUpdate(110, [](CCmdUI&) {});
    // 103: two update handlers; the earlier one wins.
    parts.view.onUpdate(103, [](CCmdUI& ui) { ui.SetText(QStringLiteral("from view")); });
    parts.document.onUpdate(103, [](CCmdUI& ui) { ui.SetText(QStringLiteral("from document")); });

    struct Case
    {
        int id;
        bool enabled;
        std::optional<int> check;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {100, true, {}, {}},  {101, false, {}, {}}, {103, true, {}, QStringLiteral("from view")},
        {105, true, 1, {}},   {108, false, {}, {}}, {109, false, {}, {}},
        {110, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CommandState state = router.query(c.id);
        EXPECT_EQ(state.enabled, c.enabled);
        EXPECT_EQ(state.check, c.check);
        EXPECT_EQ(state.text, c.text);
    }
}

TEST_F(CommandRouting, DisabledCommandIsNotCarriedOut)
{
    bool locked = true;
    parts.view.onUpdate(100, [&](CCmdUI& ui) { ui.Enable(!locked); });
    EXPECT_FALSE(router.execute(100));
    EXPECT_TRUE(parts.log.isEmpty());
    locked = false;
    EXPECT_TRUE(router.execute(100));
    EXPECT_EQ(parts.log, QStringList{QStringLiteral("view:100")});
}

TEST_F(CommandRouting, RangesPassTheIdToOneHandler)
{
    QList<int> pressed;
    parts.mainFrame.onRange(2549, 2580, [&](int id) { pressed << id; });
    parts.mainFrame.onUpdateRange(2549, 2580, [](CCmdUI& ui) { ui.SetCheck(ui.m_nID == 2551 ? 1 : 0); });
    EXPECT_TRUE(router.execute(2549));
    EXPECT_TRUE(router.execute(2580));
    EXPECT_FALSE(router.execute(2581));
    EXPECT_EQ(pressed, (QList<int>{2549, 2580}));
    EXPECT_EQ(router.query(2551).check, 1);
    EXPECT_EQ(router.query(2550).check, 0);
}

TEST_F(CommandRouting, ActionsCarryTheIdAndFollowTheUpdatePass)
{
    bool graphOnly = false;
    parts.mainFrame.on(32957, [&] { graphOnly = !graphOnly; });
    parts.mainFrame.onUpdate(32957, [&](CCmdUI& ui) { ui.SetCheck(graphOnly ? 1 : 0); });
    QString label = QStringLiteral("Start");
    parts.document.onUpdate(102, [&](CCmdUI& ui) { ui.SetText(label); });

    QAction* toggle = router.action(32957, QStringLiteral("Graph only"));
    QAction* orphan = router.action(108);
    QAction* labelled = router.action(102);
    EXPECT_EQ(router.action(32957), toggle);
    EXPECT_EQ(router.findAction(32957), toggle);
    EXPECT_EQ(router.findAction(999), nullptr);
    EXPECT_EQ(toggle->data().toInt(), 32957);
    EXPECT_EQ(toggle->text(), QStringLiteral("Graph only"));

    router.updateAll();
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(orphan->isEnabled());
    EXPECT_EQ(labelled->text(), QStringLiteral("Start"));

    // Triggering routes the command; the check mark then shows the new state
    // as the update handler tells it, not Qt's own toggle.
    toggle->trigger();
    EXPECT_TRUE(graphOnly);
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(graphOnly);
    EXPECT_FALSE(toggle->isChecked());

    label = QStringLiteral("Stop");
    router.updateAll();
    EXPECT_EQ(labelled->text(), QStringLiteral("Stop"));
}

TEST_F(CommandRouting, MenusUpdateJustBeforeTheyOpen)
{
    bool enabled = false;
    parts.view.onUpdate(100, [&](CCmdUI& ui) { ui.Enable(enabled); });
    parts.view.onUpdate(101, [&](CCmdUI& ui) { ui.Enable(enabled); });
    QMenu menu;
    QMenu* sub = menu.addMenu(QStringLiteral("Sub"));
    menu.addAction(router.action(100));
    menu.addSeparator();
    sub->addAction(router.action(101));
    router.attachMenu(&menu);
    router.updateAll();
    ASSERT_FALSE(router.action(100)->isEnabled());

    enabled = true;
    emit menu.aboutToShow();
    EXPECT_TRUE(router.action(100)->isEnabled());
    EXPECT_FALSE(router.action(101)->isEnabled());
    emit sub->aboutToShow();
    EXPECT_TRUE(router.action(101)->isEnabled());
}

TEST_F(CommandRouting, IdleTimerRunsTheUpdatePass)
{
    bool enabled = false;
    parts.view.onUpdate(100, [&](CCmdUI& ui) { ui.Enable(enabled); });
    QAction* a = router.action(100);
    router.updateAll();
    ASSERT_FALSE(a->isEnabled());
    EXPECT_EQ(CommandRouter::kIdleUpdateMs, 200);
    router.startIdleUpdates(5);
    EXPECT_TRUE(router.idleUpdatesRunning());
    enabled = true;
    EXPECT_TRUE(pumpUntil([&] { return a->isEnabled(); }));
    router.stopIdleUpdates();
    EXPECT_FALSE(router.idleUpdatesRunning());
}

TEST(CommandRouter, CommandMayDestroyTheRouterThatCarriedItOut)
{
    CommandTable frame;
    auto* router = new CommandRouter;
    frame.on(57665, [&] { delete router; });
    router->setChainProvider([&] { return CommandChain{nullptr, nullptr, nullptr, &frame, nullptr}; });
    QAction* close = router->action(57665);
    QPointer<QAction> watch(close);
    close->trigger();
    EXPECT_TRUE(watch.isNull());
}

TEST(CommandTable, FirstEntryCoveringAnIdIsUsed)
{
    CommandTable table;
    QStringList log;
    table.onRange(10, 20, [&](int id) { log << QStringLiteral("range %1").arg(id); });
    table.on(15, [&] { log << QStringLiteral("single"); });
    table.on(30, [&] { log << QStringLiteral("first 30"); });
    table.on(30, [&] { log << QStringLiteral("second 30"); });
    EXPECT_TRUE(table.onCommand(15));
    EXPECT_TRUE(table.onCommand(30));
    EXPECT_FALSE(table.onCommand(21));
    EXPECT_EQ(log, (QStringList{QStringLiteral("range 15"), QStringLiteral("first 30")}));
    EXPECT_TRUE(table.hasCommand(20));
    EXPECT_FALSE(table.hasUpdate(20));
}

// The document's position holds its recipe and its calibration commands:
// the first of them that handles an id carries it out and updates it, and
// an id neither handles stays unhandled.
TEST(CommandTargetListTest, TheFirstTargetThatHandlesAnIdServesIt)
{
    CommandTable recipes, calibration;
    QStringList log;
    recipes.on(1, [&] { log << "recipes:1"; });
    calibration.on(1, [&] { log << "calibration:1"; });
    calibration.on(2, [&] { log << "calibration:2"; });
    calibration.onUpdate(2, [](CCmdUI& ui) { ui.Enable(false); });
    CommandTargetList list;
    list.add(&recipes);
    list.add(nullptr);
    list.add(&calibration);

    EXPECT_TRUE(list.onCommand(1));
    EXPECT_TRUE(list.onCommand(2));
    EXPECT_FALSE(list.onCommand(3));
    EXPECT_EQ(log, QStringList({"recipes:1", "calibration:2"}));
    EXPECT_TRUE(list.hasCommand(2));
    EXPECT_FALSE(list.hasCommand(3));
    CCmdUI ui(2);
    EXPECT_TRUE(list.onUpdate(2, ui));
    EXPECT_EQ(ui.enabled(), std::optional<bool>(false));
    CCmdUI none(1);
    EXPECT_FALSE(list.onUpdate(1, none));
}
