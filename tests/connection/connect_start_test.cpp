// The measurement requests of a connected sensor against the simulator:
// start with its checks, stop and the data request, and the interlock
// settings a connection reads from the profile.
#ifdef ZTX_HAVE_SENSORSIM

#include "connect_support.h"

#include "connection/command_layer.h"
#include "platform/private_profile.h"
#include "sensorlink/sensor_messages.h"
#include "sensorlink/sensor_workers.h"

using namespace connecttest;

namespace {

class ConnectStartTest : public ConnectFixture
{
protected:
    void connect(int n)
    {
        configureSensor(n, 0);
        startSimulator({n});
        link_->workers().setReceiver(&frame_);
        ASSERT_EQ(connections_->ConnectSensor(n), 1);
        doc_ = connections_->document(n);
        ASSERT_NE(doc_, nullptr);
        sent_ = received(n).size();
    }
    void TearDown() override
    {
        link_->workers().setReceiver(nullptr);
        ConnectFixture::TearDown();
    }
    // What the sensor received since the connection.
    std::vector<QByteArray> since(int n)
    {
        const std::vector<QByteArray> all = received(n);
        return {all.begin() + qsizetype(sent_), all.end()};
    }

    linktest::MessageRecorder frame_;
    CPendrixZTXDoc* doc_ = nullptr;
    size_t sent_ = 0;
};

TEST_F(ConnectStartTest, TrendStartSetsTheSettleTimeAndSendsTheStart)
{
    connect(3);
    ASSERT_EQ(connections_->StartMeasurement(3), 1);
    EXPECT_EQ(doc_->HeSettleMs, 600); // 3 channels at 200 ms
    ASSERT_TRUE(frame_.waitFor(1));
    EXPECT_EQ(frame_.messages[0].message, WM_SENSOR_RUN_STATE);
    EXPECT_EQ(frame_.messages[0].sensor, 3);
    EXPECT_EQ(frame_.messages[0].lParam, 1);
    EXPECT_EQ(since(3), texts({"ST"}));

    ASSERT_TRUE(connections_->RequestReadData(3));
    ASSERT_TRUE(frame_.waitFor(2));
    EXPECT_EQ(frame_.messages[1].message, WM_SENSOR_DATA);
    EXPECT_EQ(frame_.messages[1].lParam, 146);
    EXPECT_EQ(link_->state(3)->requestPending.load(), 1); // until the main frame has handled the reply

    ASSERT_EQ(connections_->StopMeasurement(3), 1);
    ASSERT_TRUE(frame_.waitFor(3));
    EXPECT_EQ(frame_.messages[2].message, WM_SENSOR_RUN_STATE);
    EXPECT_EQ(frame_.messages[2].lParam, 0);
    EXPECT_EQ(since(3), texts({"ST", "RD", "SP"}));
}

TEST_F(ConnectStartTest, HeCalibrationStartChecksRefuseWithTheirTexts)
{
    connect(3);
    doc_->SemAdjFlag = 1;
    const QString tail = "deselect automatic calibration of He sensitivity calibrating conditions.";
    struct Case
    {
        int unitY;
        int semPower;
        int heChannelOn;
        QString text;
    };
    const Case cases[] = {
        {1, 1, 1,
         "The unit of vertical axis is set to [Pa]. Stop measurement. \nTo execute measurement, set the unit of "
         "vertical axis to [A] or "
             + tail},
        {0, 0, 1, "SEM is OFF. Stop measurement. \nTo execute measurement, select SEM on \"Control panel\" or " + tail},
        {0, 1, 0,
         "Mass number 4 is out of measurement. Stop measurement. \nTo execute measurement, set mass number 4 as the "
         "object of measurement or "
             + tail},
    };
    RecordingWindow& window = *services_.windows.at(0);
    for (const Case& c : cases) {
        window.boxes.clear();
        doc_->Recipe.trendUnitY = qint8(c.unitY);
        doc_->SemPower = c.semPower;
        doc_->Recipe.channelOn[0] = c.heChannelOn; // Ch1 is mass 4
        EXPECT_EQ(connections_->StartMeasurement(3), 0);
        ASSERT_EQ(window.boxes.size(), 1u);
        EXPECT_EQ(window.boxes[0].first, c.text);
        EXPECT_EQ(window.boxes[0].second, "Stop measurement");
    }
    EXPECT_TRUE(since(3).empty());

    doc_->Recipe.trendUnitY = 0;
    doc_->SemPower = 1;
    doc_->Recipe.channelOn[0] = 1;
    EXPECT_EQ(connections_->StartMeasurement(3), 1);
    EXPECT_EQ(doc_->HeChannelIndex, 0);
    EXPECT_EQ(doc_->HeCalibLastHour, 8);
}

TEST_F(ConnectStartTest, HostLinkGetsUnitAndMassesOfATrendStart)
{
    app_->HostCOMFlag = 1;
    app_->BackgroundMassNo = 40;
    app_->sensorSettings[3].TrendBaselineOn = {1, 1};
    connect(3);
    ASSERT_EQ(doc_->BackgroundChannelFlag, 1);
    services_.calls.clear();
    ASSERT_EQ(connections_->StartMeasurement(3), 1);
    EXPECT_EQ(services_.calls, QStringList({"HostSetSensorUnit 3 0",
                                            "HostSetSensorMasses 3 4,28,44,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}));
    EXPECT_EQ(ztx::hostUnitCode(1, 1), 2);
    EXPECT_EQ(ztx::hostUnitCode(1, 2), 3);
    EXPECT_EQ(ztx::hostUnitCode(2, 0), 4);
}

TEST_F(ConnectStartTest, AnalogOutputCheckRefusalSendsNothing)
{
    connect(3);
    services_.refuseAnalogStart = true;
    EXPECT_EQ(connections_->StartMeasurement(3), 0);
    EXPECT_TRUE(since(3).empty());
    EXPECT_TRUE(services_.calls.contains("ResetMeasuringState"));
}

TEST_F(ConnectStartTest, PowerSwitchesAndTheirRefusal)
{
    connect(3);
    EXPECT_EQ(doc_->SetFilament(1), 1);
    EXPECT_EQ(ztx::SetRfPower(*doc_, 1), 1);
    EXPECT_EQ(doc_->SetSemHighVoltage(1), 1);
    EXPECT_EQ(ztx::SetRfPower(*doc_, 0), 1);
    EXPECT_EQ(since(3), texts({"F1", "R1", "S1", "R0"}));
    EXPECT_EQ(doc_->FilamentOn, 1);

    onSensor(3, [](ztx::sim::SimulatedSensor& s) { s.faults().nakCommands = {"R1"}; });
    RecordingWindow& window = *services_.windows.at(0);
    EXPECT_EQ(ztx::SetRfPower(*doc_, 1), 0);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].first, "Sensor3\nThe communication error occurred by RF Power ON");
    EXPECT_EQ(window.boxes[0].second, "Communication error");
    EXPECT_EQ(services_.plc.statuses.back(), (std::array<int, 4>{3, 0, 1, 0}));
    EXPECT_EQ(doc_->LinkFault, 1);
    // A refusal after the connection does not silence the next command.
    EXPECT_EQ(doc_->SetFilament(0), 1);
    EXPECT_EQ(doc_->LinkFault, 0);
}

TEST_F(ConnectStartTest, RefusedCommandsRaiseTheCommunicationAlarmOnceAndTheNextAnswerEndsItOnce)
{
    connect(3);
    services_.plc.statuses.clear();
    // Answered commands while nothing is raised tell the PLC nothing.
    EXPECT_EQ(doc_->SetFilament(1), 1);
    EXPECT_TRUE(services_.plc.statuses.empty());

    onSensor(3, [](ztx::sim::SimulatedSensor& s) { s.faults().nakCommands = {"R1", "S1"}; });
    EXPECT_EQ(ztx::SetRfPower(*doc_, 1), 0);
    EXPECT_EQ(doc_->SetSemHighVoltage(1), 0);
    EXPECT_EQ(services_.plc.statuses, (std::vector<std::array<int, 4>>{{3, 0, 1, 0}}));
    EXPECT_EQ(doc_->RaisedDeviceAlarms, ztx::kCommunicationDeviceAlarms);

    EXPECT_EQ(doc_->SetFilament(0), 1);
    EXPECT_EQ(doc_->SetFilament(1), 1);
    EXPECT_EQ(services_.plc.statuses, (std::vector<std::array<int, 4>>{{3, 0, 1, 0}, {3, 0, 0, 0}}));
    EXPECT_EQ(doc_->RaisedDeviceAlarms, 0);
}

TEST_F(ConnectStartTest, GoodReplyEndsTheCommunicationErrorOfTheTitle)
{
    connect(3);
    RecordingWindow& window = *services_.windows.at(0);
    doc_->CommErrorMark = 1;
    window.calls.clear();
    EXPECT_EQ(doc_->SetFilament(1), 1);
    EXPECT_EQ(doc_->CommErrorMark, 0);
    EXPECT_EQ(window.calls, QStringList({"SetTitle Sensor 3  PDW101 -connecting-"}));
    EXPECT_FLOAT_EQ(doc_->fcConversion, app_->sensorSettings[3].SensFC1 / app_->sensorSettings[3].SensFC2);
}

TEST_F(ConnectFixture, InterlocksComeFromTheProfileByOneSuffixRule)
{
    const ztx::PrivateProfileFile profile = ztx::PrivateProfileFile::fromBytes(
        "[Sensor4]\r\nType=1\r\nTPInterlockPDW=5e-1\r\nTPSpActivePDW=0\r\nTPInterlockOTH=7e-3\r\n"
        "[Sensor5]\r\nType=0\r\nTPInterlockPDW=5e-1\r\nTPInterlockOTH=7e-3\r\n");
    for (int n : {4, 5}) {
        configureSensor(n, 0);
        const ztx::SensorSettings read = ztx::readSensorSettings(profile, n, *app_);
        app_->sensorSettings[size_t(n)].Type = read.Type;
        app_->sensorSettings[size_t(n)].interlocks = read.interlocks;
    }
    putTrendRecipe(*app_, 5, 1);
    app_->sensorSettings[4].LastRecipeOfKind[0] = 5;
    startSimulator({4, 5});
    ASSERT_EQ(connections_->ConnectSensor(4), 1);
    ASSERT_EQ(connections_->ConnectSensor(5), 1);

    // Kind 2 with a PDW head: the "PDW" keys, the set point at its default
    // but switched off. Kind 1: the "OTH" keys.
    const auto tpep = [&](int n) {
        std::vector<QByteArray> out;
        for (const QByteArray& t : received(n))
            if (t.startsWith("TP") || t.startsWith("EP"))
                out.push_back(t);
        return out;
    };
    EXPECT_EQ(tpep(4), texts({"TP5001", "EP0000"}));
    EXPECT_EQ(tpep(5), texts({"TP7003", "EP1002"}));
    const ztx::InterlockSettings defaults = ztx::defaultSensorSettings(4, *app_).interlocks[ztx::InterlockPDW];
    EXPECT_FLOAT_EQ(defaults.TPInterlock, 2.0f);
    EXPECT_FLOAT_EQ(defaults.TPSetpoint, 2.0f);
    EXPECT_FLOAT_EQ(defaults.SEMInterlock, 1e-2f);
    EXPECT_FLOAT_EQ(connections_->document(4)->semInterlockPressure, 1e-2f);
}

} // namespace

#endif
