// The worker requests: each posts exactly one message, with the flags it owns
// already set, and every worker is joined before the link goes away.
#include "link_test_support.h"

#include "platform/clock.h"
#include "protocol/sensor_frame.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_workers.h"

#include <gtest/gtest.h>

using namespace linktest;
using ztx::SensorLink;

namespace {

class WorkersTest : public ::testing::Test
{
protected:
    void start(ScriptedPeer::Handler handler, int n = 4)
    {
        peer_ = std::make_unique<ScriptedPeer>(settings_.remotePortBase + n, std::move(handler));
        link_ = std::make_unique<SensorLink>(settings_);
        ASSERT_TRUE(link_->openChannel(n, kLoopback));
        frame_.stopFailedFlag = [this](int sensor) { return link_->state(sensor)->stopCommandFailed.load(); };
        link_->workers().setReceiver(&frame_);
    }
    void TearDown() override
    {
        if (link_)
            link_->workers().setReceiver(nullptr);
    }

    ztx::SensorLinkSettings settings_ = fastSettings();
    std::unique_ptr<ScriptedPeer> peer_;
    MessageRecorder frame_;
    std::unique_ptr<SensorLink> link_;
};

std::vector<QByteArray> answer(const QByteArray& command, bool ackStart, bool ackStop)
{
    if (command.contains("ST"))
        return {ackStart ? ackFrame(4) : nakFrame(4)};
    if (command.contains("SP"))
        return ackStop ? std::vector<QByteArray>{ackFrame(4)} : std::vector<QByteArray>{};
    if (command.contains("RD"))
        return {replyFrame(4, QByteArray(20, '5'))};
    if (command.contains("DG"))
        return {replyFrame(4, "\x06"
                              "050,01.25,")};
    if (command.contains("GV"))
        return {replyFrame(4, "\x06"
                              "612")};
    return {};
}

struct StartStopCase
{
    const char* name;
    bool start; // start or stop request
    bool acknowledged;
    int message;
    int lParam;
    int stopFailed; // the stop-command-failed flag when the message arrives
};

class StartStopTest : public WorkersTest, public ::testing::WithParamInterface<StartStopCase>
{};

TEST_P(StartStopTest, PostsItsOneMessageWithTheFlagAlreadySet)
{
    const StartStopCase& c = GetParam();
    start([&](const QByteArray& command, int) { return answer(command, c.acknowledged, c.acknowledged); });
    // A failed stop of an earlier run is forgotten by the next start.
    link_->state(4)->stopCommandFailed.store(c.start ? 1 : 0);
    ASSERT_TRUE(c.start ? link_->workers().startMeasure(4) : link_->workers().stopMeasure(4));
    ASSERT_TRUE(frame_.waitFor(1));
    link_->workers().joinAll();
    QCoreApplication::processEvents();
    ASSERT_EQ(frame_.messages.size(), 1u);
    const auto& m = frame_.messages[0];
    EXPECT_EQ(m.message, c.message);
    EXPECT_EQ(m.sensor, 4);
    EXPECT_EQ(m.lParam, c.lParam);
    EXPECT_EQ(m.stopFailedAtArrival, c.stopFailed);
}

INSTANTIATE_TEST_SUITE_P(Requests, StartStopTest,
                         ::testing::Values(StartStopCase{"StartAcknowledged", true, true, WM_SENSOR_RUN_STATE, 1, 0},
                                           StartStopCase{"StartRefused", true, false, WM_SENSOR_START_FAILED, 0, 0},
                                           StartStopCase{"StopAcknowledged", false, true, WM_SENSOR_RUN_STATE, 0, 0},
                                           StartStopCase{"StopUnanswered", false, false, WM_SENSOR_RUN_STATE, 0, 1}),
                         [](const ::testing::TestParamInfo<StartStopCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(WorkersTest, ReadsWhoseEveryTryHasAWrongChecksumHandOnTheLastReply)
{
    // The main frame's own check must be able to tell a checksum error from
    // a missing reply, so the broken reply travels with its length.
    start([](const QByteArray& command, int) {
        std::vector<QByteArray> replies = answer(command, true, true);
        for (QByteArray& r : replies)
            r[r.size() - 3] = r[r.size() - 3] == '0' ? '1' : '0';
        return replies;
    });
    link_->workers().readData(4);
    ASSERT_TRUE(frame_.waitFor(1));
    link_->workers().readGauge(4);
    ASSERT_TRUE(frame_.waitFor(2));
    ASSERT_EQ(frame_.messages.size(), 2u);
    for (const auto& m : frame_.messages) {
        EXPECT_GT(m.lParam, 0);
        EXPECT_EQ(m.lParam, m.reply.size());
        EXPECT_EQ(ztx::checkFrame(m.reply.constData(), m.reply.size(), 4, int(m.reply.size())),
                  ztx::FrameStatus::BadChecksum);
    }
    EXPECT_EQ(peer_->count(), 2 * settings_.retryCount);
}

TEST_F(WorkersTest, StartWithoutAnyReplyPostsStartFailed)
{
    start([](const QByteArray&, int) { return std::vector<QByteArray>{}; });
    link_->workers().startMeasure(4);
    ASSERT_TRUE(frame_.waitFor(1));
    EXPECT_EQ(frame_.messages[0].message, WM_SENSOR_START_FAILED);
    EXPECT_EQ(frame_.messages[0].lParam, 0);
    EXPECT_EQ(peer_->count(), settings_.retryCount);
}

TEST_F(WorkersTest, ReadRequestsCarryTheReplyAndItsLengthAndMarkThemselvesPending)
{
    start([](const QByteArray& command, int) { return answer(command, true, true); });
    ztx::SensorLinkState& state = *link_->state(4);
    link_->workers().readData(4);
    EXPECT_EQ(state.requestPending.load(), 1);
    ASSERT_TRUE(frame_.waitFor(1));
    link_->workers().readDegas(4, "DG050");
    ASSERT_TRUE(frame_.waitFor(2));
    link_->workers().readGauge(4);
    EXPECT_EQ(state.gaugeRequestPending.load(), 1);
    ASSERT_TRUE(frame_.waitFor(3));

    const QByteArray data = replyFrame(4, QByteArray(20, '5'));
    const QByteArray degas = replyFrame(4, "\x06"
                                           "050,01.25,");
    const QByteArray gauge = replyFrame(4, "\x06"
                                           "612");
    ASSERT_EQ(frame_.messages.size(), 3u);
    EXPECT_EQ(frame_.messages[0].message, WM_SENSOR_DATA);
    EXPECT_EQ(frame_.messages[0].lParam, data.size());
    EXPECT_EQ(frame_.messages[0].reply, data);
    EXPECT_EQ(frame_.messages[1].message, WM_SENSOR_DEGAS_DATA);
    EXPECT_EQ(frame_.messages[1].reply, degas);
    EXPECT_EQ(frame_.messages[2].message, WM_SENSOR_GAUGE_DATA);
    EXPECT_EQ(frame_.messages[2].lParam, gauge.size());
    EXPECT_EQ(peer_->commands()[1], ztx::linkCommandFrame(4, "DG050"));
}

TEST_F(WorkersTest, FailedReadPostsLengthZeroWithoutReply)
{
    start([](const QByteArray&, int) { return std::vector<QByteArray>{replyFrame(5, "wrong sensor")}; });
    link_->workers().readData(4);
    ASSERT_TRUE(frame_.waitFor(1));
    EXPECT_EQ(frame_.messages[0].message, WM_SENSOR_DATA);
    EXPECT_EQ(frame_.messages[0].lParam, 0);
    EXPECT_TRUE(frame_.messages[0].reply.isEmpty());
}

TEST_F(WorkersTest, DataReadKeepsTheMillisecondOfItsSendWhenEdpmsIsOn)
{
    settings_.edpmsFlag = true;
    ztx::ManualClock clock(ztx::CTime(2024, 3, 15, 10, 15, 2));
    clock.advance(437);
    ztx::ScopedClockOverride use(clock);
    start([](const QByteArray& command, int) { return answer(command, true, true); });
    link_->workers().readData(4);
    ASSERT_TRUE(frame_.waitFor(1));
    EXPECT_EQ(link_->state(4)->edpmsSendMillis.load(), 437);
}

TEST(WorkersShutdown, LinkJoinsWorkersStillTryingBeforeItGoes)
{
    auto settings = fastSettings(50, 100);
    MessageRecorder frame;
    QElapsedTimer timer;
    {
        SensorLink link(settings);
        ASSERT_TRUE(link.openChannel(7, kLoopback));
        ASSERT_TRUE(link.openChannel(8, kLoopback));
        link.workers().setReceiver(&frame);
        for (int i = 0; i < 3; ++i) {
            link.workers().readData(7);
            link.workers().startMeasure(8);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_GT(link.workers().running(), 0);
        timer.start();
    }
    // Without the stop the tries would take 100 x 50 ms per worker.
    // Half of that, so a slow machine (or a race checker) still passes.
    EXPECT_LT(timer.elapsed(), 2500);
    // Messages of workers cut short may still arrive; none after the link is gone.
    QCoreApplication::processEvents();
    const size_t seen = frame.messages.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.messages.size(), seen);
}

TEST_F(WorkersTest, NoReceiverDropsTheMessage)
{
    start([](const QByteArray& command, int) { return answer(command, true, true); });
    link_->workers().setReceiver(nullptr);
    link_->workers().readData(4);
    link_->workers().joinAll();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame_.messages.empty());
    EXPECT_EQ(peer_->count(), 1);
}

} // namespace

namespace {

TEST(ChannelClose, ClosingDuringAnExchangeEndsItAndThePortCanBeBoundAgainAtOnce)
{
    auto settings = fastSettings(50, 100);
    MessageRecorder frame;
    SensorLink link(settings);
    ASSERT_TRUE(link.openChannel(7, kLoopback));
    link.workers().setReceiver(&frame);
    link.workers().readData(7);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QElapsedTimer timer;
    timer.start();
    link.closeChannel(7);
    QString error;
    EXPECT_TRUE(link.openChannel(7, kLoopback, &error)) << error.toStdString();
    ASSERT_TRUE(frame.waitFor(1, 2000));
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_EQ(frame.messages[0].message, WM_SENSOR_DATA);
    EXPECT_EQ(frame.messages[0].lParam, 0);
    link.workers().setReceiver(nullptr);
}

} // namespace
