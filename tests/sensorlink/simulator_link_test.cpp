// The sensor link against the in-process sensor simulator on loopback: the
// exchanges, the document command and the workers as the program uses them.
#ifdef ZTX_HAVE_SENSORSIM

#include "common/temp_home.h"
#include "link_test_support.h"

#include "platform/clock.h"
#include "protocol/sensor_frame.h"
#include "sensorlink/document_command.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_workers.h"
#include "sensorsim/sensor_simulator.h"

#include <gtest/gtest.h>

using namespace linktest;
using ztx::sim::SensorSimulator;
using ztx::sim::SimulatedSensor;

namespace {

class SimulatorLinkTest : public ::testing::Test
{
protected:
    void start(QList<int> sensors = {3})
    {
        ztx::sim::SimulatorOptions options;
        options.sensors = sensors;
        options.remotePortBase = settings_.remotePortBase;
        options.localPortBase = settings_.localPortBase;
        simulator_ = std::make_unique<SensorSimulator>(options);
        QString error;
        ASSERT_TRUE(simulator_->start(&error)) << error.toStdString();
        link_ = std::make_unique<ztx::SensorLink>(settings_);
        for (int n : sensors)
            ASSERT_TRUE(link_->openChannel(n, kLoopback, &error)) << error.toStdString();
        link_->workers().setReceiver(&frame_);
        frame_.stopFailedFlag = [this](int n) { return link_->state(n)->stopCommandFailed.load(); };
    }
    void TearDown() override
    {
        if (link_)
            link_->workers().setReceiver(nullptr);
        link_.reset();
        if (simulator_)
            simulator_->stop();
    }
    void faults(int n, const std::function<void(ztx::sim::FaultPlan&)>& change)
    {
        ASSERT_TRUE(simulator_->withSensor(n, [&](SimulatedSensor& s) { change(s.faults()); }));
    }
    QList<QByteArray> texts(int n) const { return simulator_->receivedTexts(n); }

    TempHome home_;
    ztx::SensorLinkSettings settings_ = fastSettings(30, 3);
    std::unique_ptr<SensorSimulator> simulator_;
    MessageRecorder frame_;
    std::unique_ptr<ztx::SensorLink> link_;
};

TEST_F(SimulatorLinkTest, DegasStopWantsItsTwentyBytes)
{
    start();
    QByteArray reply;
    EXPECT_EQ(link_->SendSensorCommandLen(3, "DG000", 20, reply), 20);
    EXPECT_EQ(reply.size(), 20);
    EXPECT_EQ(texts(3), QList<QByteArray>{"DG000"});

    // Replies of another length, right checksum or not, are tried again and
    // in the end refused.
    faults(3, [&](ztx::sim::FaultPlan& f) { f.wrongLengthNext = settings_.retryCount; });
    EXPECT_EQ(link_->SendSensorCommandLen(3, "DG000", 20, reply), 0);
    EXPECT_EQ(texts(3).size(), 1 + settings_.retryCount);
}

TEST_F(SimulatorLinkTest, ReplyOnlyToTheSecondTrySucceedsThere)
{
    start();
    faults(3, [](ztx::sim::FaultPlan& f) { f.secondTryOnly = true; });
    QByteArray reply;
    EXPECT_EQ(link_->SendSensorCommandTries(3, "LF1", reply), 1);
    EXPECT_EQ(reply.size(), 14);
    EXPECT_EQ(texts(3), (QList<QByteArray>{"LF1", "LF1"}));
}

TEST_F(SimulatorLinkTest, CorruptChecksumsCostTriesUntilAGoodReply)
{
    start();
    faults(3, [](ztx::sim::FaultPlan& f) { f.corruptNext = 2; });
    EXPECT_EQ(link_->SendSensorCommandAck(3, "F1"), 1);
    EXPECT_EQ(texts(3).size(), 3);
}

struct FreeCommandCase
{
    const char* text;
    int datagrams;
};

class FreeCommandTest : public SimulatorLinkTest, public ::testing::WithParamInterface<FreeCommandCase>
{};

TEST_P(FreeCommandTest, ReplyIsAssembledAndEveryPieceGoesToTheCommandLog)
{
    settings_.qLogFlag = true;
    settings_.logFolder = home_.file("QMASSLOG");
    start();
    QByteArray reply;
    ASSERT_EQ(link_->SendSensorCommandMulti(3, GetParam().text, reply, 4000), 1);
    EXPECT_TRUE(reply.startsWith("#03"));
    EXPECT_EQ(SensorReplyFrame::check(reply.constData(), reply.size(), 3), ztx::FrameStatus::Ok);
    EXPECT_EQ(texts(3), QList<QByteArray>{GetParam().text});

    link_->commLog().SelectLatestCmdLogFile(3);
    QFile log(link_->commLog().path(3, ztx::SensorCommLog::Kind::Command));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_TRUE(lines.takeLast().isEmpty());
    ASSERT_EQ(lines.size(), 1 + GetParam().datagrams);
    EXPECT_EQ(lines[0].mid(9), "S:" + SensorCommandFrame::build(3, GetParam().text).replace("\r\n", "[CR][LF]") + "\r");
    QByteArray joined;
    for (int i = 1; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].mid(9).startsWith("R:")) << lines[i].constData();
        joined += lines[i].mid(11).chopped(1);
    }
    EXPECT_EQ(joined, QByteArray(reply).replace("\r", "[CR]").replace("\n", "[LF]"));
}

INSTANTIATE_TEST_SUITE_P(Commands, FreeCommandTest,
                         ::testing::Values(FreeCommandCase{"DP201", 6}, FreeCommandCase{"DP305", 3},
                                           FreeCommandCase{"LF1", 1}),
                         [](const ::testing::TestParamInfo<FreeCommandCase>& info) {
                             return std::string(info.param.text);
                         });

TEST_F(SimulatorLinkTest, NakToFilamentOnIsReportedOnceAndAtOnce)
{
    settings_.qLogFlag = true;
    settings_.logFolder = home_.file("QMASSLOG");
    start();
    faults(3, [](ztx::sim::FaultPlan& f) { f.nakCommands = {"F1"}; });
    std::vector<std::array<int, 4>> statuses;
    std::vector<QString> boxes;
    ztx::SensorCommandContext context;
    context.sensor = 3;
    context.setSensorStatus = [&](int n, int a, int b, int c) { statuses.push_back({n, a, b, c}); };
    context.showError = [&](const QString& text, const QString&) { boxes.push_back(text); };
    context.sleep = [](int) {};

    EXPECT_EQ(ztx::sendSensorCommand(*link_, context, "F1", "Filament ON"), 0);
    EXPECT_EQ(texts(3), QList<QByteArray>{"F1"});
    EXPECT_EQ(statuses, (std::vector<std::array<int, 4>>{{3, 0, 1, 0}}));
    EXPECT_EQ(boxes, std::vector<QString>{"Sensor3\nThe communication error occurred by Filament ON"});
    QFile log(link_->commLog().path(3, ztx::SensorCommLog::Kind::Communication));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(),
              QByteArray("<CommError> Sensor3\r\nThe communication error occurred by Filament ON\r\n\r\n"));

    // While the host link reports a Trend measurement: neither box nor status.
    context.hostReportsSensor = true;
    EXPECT_EQ(ztx::sendSensorCommand(*link_, context, "F1", "Filament ON"), 0);
    EXPECT_EQ(statuses.size(), 1u);
    EXPECT_EQ(boxes.size(), 1u);

    // The quiet initialisation goes out as "IN1" and says nothing when refused.
    context.hostReportsSensor = false;
    faults(3, [](ztx::sim::FaultPlan& f) { f.nakCommands = {"IN1"}; });
    EXPECT_EQ(ztx::sendSensorCommand(*link_, context, "IN1a", "IN1a"), 0);
    EXPECT_EQ(texts(3).back(), QByteArray("IN1"));
    EXPECT_EQ(statuses.size(), 1u);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(SimulatorLinkTest, StartAndStopWorkersPostTheirRunState)
{
    start();
    link_->workers().startMeasure(3);
    ASSERT_TRUE(frame_.waitFor(1));
    EXPECT_EQ(frame_.messages[0].message, WM_SENSOR_RUN_STATE);
    EXPECT_EQ(frame_.messages[0].lParam, 1);

    faults(3, [&](ztx::sim::FaultPlan& f) { f.dropNext = settings_.retryCount; });
    link_->workers().stopMeasure(3);
    ASSERT_TRUE(frame_.waitFor(2));
    EXPECT_EQ(frame_.messages[1].message, WM_SENSOR_RUN_STATE);
    EXPECT_EQ(frame_.messages[1].lParam, 0);
    EXPECT_EQ(frame_.messages[1].stopFailedAtArrival, 1);

    faults(3, [&](ztx::sim::FaultPlan& f) { f.dropNext = settings_.retryCount; });
    link_->workers().startMeasure(3);
    ASSERT_TRUE(frame_.waitFor(3));
    EXPECT_EQ(frame_.messages[2].message, WM_SENSOR_START_FAILED);
    EXPECT_EQ(frame_.messages[2].lParam, 0);
    EXPECT_EQ(frame_.messages[2].stopFailedAtArrival, 0);
    EXPECT_EQ(texts(3), (QList<QByteArray>{"ST", "SP", "SP", "SP", "ST", "ST", "ST"}));
}

TEST_F(SimulatorLinkTest, DataReadOfARunningTrendCarriesTheWholeFrame)
{
    start();
    for (const char* text : {"MO2", "CH01028", "ST"})
        ASSERT_EQ(link_->SendSensorCommandAck(3, text), 1) << text;
    link_->workers().readData(3);
    ASSERT_TRUE(frame_.waitFor(1));
    EXPECT_EQ(frame_.messages[0].message, WM_SENSOR_DATA);
    EXPECT_EQ(frame_.messages[0].lParam, 146);
    EXPECT_EQ(frame_.messages[0].reply.size(), 146);
}

TEST_F(SimulatorLinkTest, ExchangesWithDifferentSensorsRunAtOnce)
{
    settings_ = fastSettings(400, 1);
    start({1, 2});
    for (int n : {1, 2})
        ASSERT_TRUE(simulator_->withSensor(n, [](SimulatedSensor& s) { s.faults().delayMs = 150; }));
    QElapsedTimer timer;
    timer.start();
    int results[3] = {};
    std::thread first([&] { results[1] = link_->SendSensorCommandAck(1, "F1"); });
    std::thread second([&] { results[2] = link_->SendSensorCommandAck(2, "F1"); });
    first.join();
    second.join();
    EXPECT_EQ(results[1], 1);
    EXPECT_EQ(results[2], 1);
    EXPECT_LT(timer.elapsed(), 290);
}

} // namespace

#endif
