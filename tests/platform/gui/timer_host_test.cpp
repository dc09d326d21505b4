#include "common/event_pump.h"
#include "platform/timer_host.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using ztx::TimerHost;

TEST(TimerHost, TableFollowsSetAndKill)
{
    TimerHost host;
    host.setRealTicks(false);
    struct Step
    {
        const char* what;
        std::function<bool()> act;
        bool result;
        std::map<int, unsigned> table;
    };
    const Step steps[] = {
        {"arm 15", [&] { return host.SetTimer(15, 3600000); }, true, {{15, 3600000}}},
        {"arm 20", [&] { return host.SetTimer(20, 1000); }, true, {{15, 3600000}, {20, 1000}}},
        {"re-arm 20 replaces", [&] { return host.SetTimer(20, 250); }, true, {{15, 3600000}, {20, 250}}},
        {"zero becomes the shortest", [&] { return host.SetTimer(3, 0); }, true, {{3, 10}, {15, 3600000}, {20, 250}}},
        {"kill 3", [&] { return host.KillTimer(3); }, true, {{15, 3600000}, {20, 250}}},
        {"kill 3 again", [&] { return host.KillTimer(3); }, false, {{15, 3600000}, {20, 250}}},
        {"huge becomes the longest",
         [&] { return host.SetTimer(15, 0xFFFFFFFFu); },
         true,
         {{15, 0x7FFFFFFF}, {20, 250}}},
        {"kill all",
         [&] {
             host.KillAll();
             return true;
         },
         true,
         {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.act(), s.result);
        EXPECT_EQ(host.armed(), s.table);
        for (const auto& [id, ms] : s.table) {
            EXPECT_TRUE(host.isActive(id));
            EXPECT_EQ(host.interval(id), ms);
        }
    }
    EXPECT_FALSE(host.isActive(20));
    EXPECT_EQ(host.interval(20), 0u);
}

TEST(TimerHost, FireCallsTheHandlerAtOnceForArmedTimersOnly)
{
    std::vector<int> ticks;
    TimerHost host([&](int id) { ticks.push_back(id); });
    host.setRealTicks(false);
    host.SetTimer(101, 500);
    host.SetTimer(116, 500);

    EXPECT_TRUE(host.fire(116));
    EXPECT_TRUE(host.fire(101));
    EXPECT_FALSE(host.fire(102));
    host.KillTimer(116);
    EXPECT_FALSE(host.fire(116));
    EXPECT_EQ(ticks, (std::vector<int>{116, 101}));
}

TEST(TimerHost, TicksPeriodicallyWithItsIdUntilKilled)
{
    std::vector<int> ticks;
    TimerHost host;
    host.setHandler([&](int id) {
        ticks.push_back(id);
        // The handler stops its own timer after the third tick, as a step
        // timer does when its step is over.
        if (std::count(ticks.begin(), ticks.end(), 7) == 3)
            host.KillTimer(7);
    });
    host.SetTimer(7, 10);
    host.SetTimer(8, 10);
    ASSERT_TRUE(pumpUntil([&] { return std::count(ticks.begin(), ticks.end(), 8) >= 6; }));
    host.KillTimer(8);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 7), 3);
    EXPECT_FALSE(host.isActive(7));
    const std::size_t seen = ticks.size();
    pumpFor(40);
    EXPECT_EQ(ticks.size(), seen);
}

TEST(TimerHost, RealTicksOffKeepsTheTableAndOnStartsThemAgain)
{
    int ticks = 0;
    TimerHost host([&](int) { ++ticks; });
    host.SetTimer(1, 10);
    host.setRealTicks(false);
    pumpFor(40);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(host.interval(1), 10u);
    // Arming while ticks are off does not start a real timer either.
    host.SetTimer(2, 10);
    pumpFor(30);
    EXPECT_EQ(ticks, 0);
    host.setRealTicks(true);
    EXPECT_TRUE(pumpUntil([&] { return ticks >= 2; }));
}

TEST(TimerHost, HandlerMayReplaceTheHandlerWhileTicking)
{
    QStringList calls;
    TimerHost host;
    host.setRealTicks(false);
    host.SetTimer(1, 100);
    host.setHandler([&](int) {
        host.setHandler([&](int) { calls << QStringLiteral("second"); });
        calls << QStringLiteral("first");
    });
    host.fire(1);
    host.fire(1);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}
