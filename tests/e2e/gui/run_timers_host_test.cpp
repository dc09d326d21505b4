// Every timer of a sensor window on the platform's timer host: each id
// reaches the run control, and a busy link brings each back by the rule.
#include "measure/run_control_rig.h"

#include "measure/run_timers.h"
#include "platform/timer_host.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

// The recording run control with its timers on a TimerHost.
class HostedRig : public RunControlRig
{
public:
    HostedRig()
    {
        host.setHandler([this](int id) {
            ticks.push_back(id);
            rc->OnTimer(id);
        });
    }
    void SetTimer(int id, int ms) override { host.SetTimer(id, unsigned(ms)); }
    void KillTimer(int id) override { host.KillTimer(id); }

    TimerHost host;
    std::vector<int> ticks;
};

} // namespace

TEST(RunTimersOnTheHost, EveryIdTicksIntoTheRunControlAndComesBackByTheBusyRule)
{
    HostedRig rig;
    rig.host.setRealTicks(false);
    rig.app.AutoMesFlag = 1;
    rig.doc->RemoteMode = 1;
    rig.busy = true;
    for (int id : SensorWindowTimerIds()) {
        rig.host.SetTimer(id, 5000);
        ASSERT_TRUE(rig.host.fire(id)) << id;
        const unsigned expected = id == IDT_REMOTE_POLL ? unsigned(kRemotePollMs) : unsigned(BusyRearmMs(id));
        EXPECT_EQ(rig.host.interval(id), expected) << id;
        rig.host.KillTimer(id);
    }
    EXPECT_EQ(rig.ticks, SensorWindowTimerIds());
}

TEST(RunTimersOnTheHost, ABusyTrendPollTicksEvery40msUntilTheReplyIsHandled)
{
    HostedRig rig;
    RecipeRecord r = trendRecipe({28});
    r.run.trendIntervalAuto = 0;
    r.run.trendIntervalTenths = 10;
    rig.use(r);
    rig.startRun();
    ASSERT_EQ(rig.host.interval(IDT_TREND), 1000u);
    rig.busy = true;
    rig.host.SetTimer(IDT_TREND, 40);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const auto trendTicks = std::count(rig.ticks.begin(), rig.ticks.end(), int(IDT_TREND));
    EXPECT_GE(trendTicks, 5);
    EXPECT_LE(trendTicks, 11);
    EXPECT_EQ(rig.count("read"), 0);
    EXPECT_EQ(rig.host.interval(IDT_TREND), 40u);

    rig.busy = false;
    clock.restart();
    while (rig.count("read") == 0 && clock.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(rig.count("read"), 1);
    EXPECT_EQ(rig.host.interval(IDT_TREND), 1000u);
}
