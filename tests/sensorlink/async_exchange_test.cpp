// The worker requests as exchanges of the link's I/O thread: one sensor's
// requests keep the order they were made in, a lock or slot held elsewhere is
// waited for without blocking anyone, a silent sensor holds up no other, and
// the requests made while a synchronous exchange pumps the GUI thread go out
// before it ends.
#include "link_test_support.h"

#include "protocol/sensor_frame.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_workers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace linktest;
using ztx::SensorLink;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<QByteArray> answerAll(int n, const QByteArray& command)
{
    if (command.contains("RD"))
        return {replyFrame(n, QByteArray(20, '5'))};
    if (command.contains("GV"))
        return {replyFrame(n, "\x06"
                              "612")};
    return {ackFrame(n)};
}

std::unique_ptr<ScriptedPeer> answeringPeer(const ztx::SensorLinkSettings& settings, int n)
{
    return std::make_unique<ScriptedPeer>(settings.remotePortBase + n,
                                          [n](const QByteArray& command, int) { return answerAll(n, command); });
}

// The first event the link pumps during a synchronous command asks for
// sensor n's data, as a sensor window's poll tick would.
void askFromThePump(SensorLink& link, int n, bool& asked)
{
    ztx::SensorLinkHooks hooks;
    hooks.pump = [&link, n, &asked] {
        if (!asked) {
            asked = true;
            link.workers().readData(n);
        }
        QCoreApplication::processEvents();
    };
    link.setHooks(hooks);
}

TEST(AsyncExchanges, OneSensorsRequestsGoOutAndAnswerInTheOrderTheyWereMade)
{
    auto settings = fastSettings();
    auto peer = answeringPeer(settings, 3);
    MessageRecorder frame;
    SensorLink link(settings);
    ASSERT_TRUE(link.openChannel(3, kLoopback));
    link.workers().setReceiver(&frame);
    link.workers().startMeasure(3);
    link.workers().readData(3);
    link.workers().readGauge(3);
    link.workers().readStatus(3);
    link.workers().stopMeasure(3);
    ASSERT_TRUE(frame.waitFor(5));
    link.workers().setReceiver(nullptr);

    const std::vector<QByteArray> expected{ztx::linkCommandFrame(3, "ST"), ztx::linkCommandFrame(3, "RD"),
                                           ztx::linkCommandFrame(3, "GV"), ztx::linkCommandFrame(3, "ES"),
                                           ztx::linkCommandFrame(3, "SP")};
    EXPECT_EQ(peer->commands(), expected);
    std::vector<int> messages;
    for (const auto& m : frame.messages)
        messages.push_back(m.message);
    EXPECT_EQ(messages, (std::vector<int>{WM_SENSOR_RUN_STATE, WM_SENSOR_DATA, WM_SENSOR_GAUGE_DATA,
                                          WM_SENSOR_STATUS_DATA, WM_SENSOR_RUN_STATE}));
}

TEST(AsyncExchanges, ARequestWaitsForTheSynchronousExchangeHoldingItsSensor)
{
    // The synchronous command pumps the GUI thread; the data read made from
    // a pumped event must neither cut into it nor be refused, but follow it.
    auto settings = fastSettings(20, 3);
    auto peer = answeringPeer(settings, 5);
    peer->setDelay(std::chrono::milliseconds(15));
    MessageRecorder frame;
    SensorLink link(settings);
    ASSERT_TRUE(link.openChannel(5, kLoopback));
    link.workers().setReceiver(&frame);
    bool asked = false;
    askFromThePump(link, 5, asked);
    QByteArray reply;
    EXPECT_EQ(link.SendSensorCommandTries(5, "GV", reply), 1);
    ASSERT_TRUE(asked);
    ASSERT_TRUE(frame.waitFor(1));
    link.workers().setReceiver(nullptr);
    EXPECT_EQ(frame.messages[0].message, WM_SENSOR_DATA);
    EXPECT_GT(frame.messages[0].lParam, 0);
    EXPECT_EQ(peer->commands(),
              (std::vector<QByteArray>{ztx::linkCommandFrame(5, "GV"), ztx::linkCommandFrame(5, "RD")}));
}

TEST(AsyncExchanges, AnotherSensorsReadMadeWhileASynchronousCommandPumpsIsAnsweredBeforeItEnds)
{
    auto settings = fastSettings(30, 3);
    ScriptedPeer silent(settings.remotePortBase + 6, [](const QByteArray&, int) { return std::vector<QByteArray>{}; });
    auto answering = answeringPeer(settings, 7);
    MessageRecorder frame;
    SensorLink link(settings);
    ASSERT_TRUE(link.openChannel(6, kLoopback));
    ASSERT_TRUE(link.openChannel(7, kLoopback));
    link.workers().setReceiver(&frame);
    bool asked = false;
    askFromThePump(link, 7, asked);
    QByteArray reply;
    EXPECT_EQ(link.SendSensorCommandTries(6, "GV", reply), 0);
    // The silent sensor's three tries took 90 ms; sensor 7's read was
    // answered and its message taken by a pumped event meanwhile.
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].sensor, 7);
    EXPECT_GT(frame.messages[0].lParam, 0);
    link.workers().setReceiver(nullptr);
}

TEST(AsyncExchanges, ASilentSensorHoldsUpNoOtherWhileItsTriesRunOut)
{
    auto settings = fastSettings(30, 5);
    ScriptedPeer silent(settings.remotePortBase + 1, [](const QByteArray&, int) { return std::vector<QByteArray>{}; });
    auto answering = answeringPeer(settings, 2);
    MessageRecorder frame;
    SensorLink link(settings);
    ASSERT_TRUE(link.openChannel(1, kLoopback));
    ASSERT_TRUE(link.openChannel(2, kLoopback));
    link.workers().setReceiver(&frame);
    const auto start = Clock::now();
    link.workers().readData(1);
    link.workers().readData(2);
    ASSERT_TRUE(frame.waitFor(1));
    const auto firstAt = Clock::now();
    ASSERT_TRUE(frame.waitFor(2));
    const auto secondAt = Clock::now();
    link.workers().setReceiver(nullptr);

    EXPECT_EQ(frame.messages[0].sensor, 2);
    EXPECT_GT(frame.messages[0].lParam, 0);
    EXPECT_LT(firstAt - start, std::chrono::milliseconds(100)) << "sensor 2 waited for sensor 1";
    EXPECT_EQ(frame.messages[1].sensor, 1);
    EXPECT_EQ(frame.messages[1].lParam, 0);
    // Every try of the silent sensor, each at least the reply wait after the last.
    const auto times = silent.times();
    ASSERT_EQ(times.size(), 5u);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], std::chrono::milliseconds(29)) << "try " << i + 1;
    EXPECT_GE(secondAt - start, std::chrono::milliseconds(5 * 30));
}

TEST(AsyncExchanges, OneSlotServesTheSensorsOneAfterAnother)
{
    auto settings = fastSettings();
    settings.exchangeSlots = 1;
    std::vector<std::unique_ptr<ScriptedPeer>> peers;
    MessageRecorder frame;
    SensorLink link(settings);
    for (int n = 1; n <= 6; ++n) {
        peers.push_back(answeringPeer(settings, n));
        ASSERT_TRUE(link.openChannel(n, kLoopback));
    }
    link.workers().setReceiver(&frame);
    for (int round = 0; round < 3; ++round)
        for (int n = 1; n <= 6; ++n)
            link.workers().readData(n);
    ASSERT_TRUE(frame.waitFor(18));
    link.workers().joinAll();
    link.workers().setReceiver(nullptr);
    for (const auto& m : frame.messages)
        EXPECT_GT(m.lParam, 0) << "sensor " << m.sensor;
    for (const auto& peer : peers)
        EXPECT_EQ(peer->count(), 3);
}

} // namespace
