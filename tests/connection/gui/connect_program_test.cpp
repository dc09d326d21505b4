// The connections as the program plugs them into the application object:
// the start-up's lock step creates the link, the connect hook runs the whole
// connection against the simulator and leaves a titled sensor window, the
// close hook takes it away again. A connected sensor writes its alarms into
// the alarm log, its communication errors through the PLC link.
#if __has_include("sensorsim/sensor_simulator.h")

#include "../connect_support.h"

#include "alarms/alarm_log.h"
#include "app/gui/alarm_log_host.h"
#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "app/gui/plant_links_host.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"

#include <QApplication>

using namespace connecttest;

namespace {

class ConnectProgramTest : public ::testing::Test
{
protected:
    ConnectProgramTest() : messages_(recorder_)
    {
        ztx::AppProfile::instance().setFilePath(home_.file("profile.ini"));
        app_ = std::make_unique<CPendrixZTXApp>();
        addSensorTypes(*app_);
        putTrendRecipe(*app_, 3, 0);
        const auto [local, remote] = linktest::pickPortBases();
        app_->LocalPortBase = local;
        app_->RemotePortBase = remote;
        app_->ReplyTimeOut = 20;
        app_->RetryCount = 3;
        app_->QLogFlag = 0;
        ztx::SensorSettings& s = app_->sensorSettings[5];
        s = ztx::defaultSensorSettings(5, *app_);
        s.Type = 0;
        s.SEMHV = 150;
        s.LastRecipeOfKind[0] = 3;
        app_->Address[5].activeAddress = linktest::kLoopback;
        app_->sensorState[5].HeTargetDate = "2024/03/15";
        // As the program makes them: the plant links and the alarm log
        // before the connections.
        plant_ = std::make_unique<ztx::PlantLinksHost>(*app_);
        alarmLog_ = std::make_unique<ztx::AlarmLogHost>(*app_, &plant_->links());
        host_ = std::make_unique<ztx::SensorConnectionHost>(*app_);
        plant_->serve(*host_);
    }
    ~ConnectProgramTest() override
    {
        alarmLog_->DeleteAlarmLog();
        host_.reset();
        if (simulator_)
            simulator_->stop();
        alarmLog_.reset();
        plant_.reset();
        app_.reset();
        ztx::AppProfile::instance().setFilePath(QString());
    }
    void startSimulator()
    {
        ztx::sim::SimulatorOptions options;
        options.sensors = {5};
        options.remotePortBase = app_->RemotePortBase;
        options.localPortBase = app_->LocalPortBase;
        simulator_ = std::make_unique<ztx::sim::SensorSimulator>(options);
        QString error;
        ASSERT_TRUE(simulator_->start(&error)) << error.toStdString();
    }

    // The statuses (column 81 on) of today's log lines.
    QStringList statuses() const
    {
        const QString name = QStringLiteral("AlarmLog/A_%1_01.TXT").arg(QDate::currentDate().toString("yyMMdd"));
        QStringList out;
        const QList<QByteArray> lines = home_.read(name).split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (!lines[i].isEmpty())
                out << QString::fromLatin1(lines[i].mid(81).trimmed());
        return out;
    }

    TempHome home_;
    ztx::RecordingMessageService recorder_;
    ztx::MessageServiceOverride messages_;
    std::unique_ptr<CPendrixZTXApp> app_;
    std::unique_ptr<ztx::PlantLinksHost> plant_;
    std::unique_ptr<ztx::AlarmLogHost> alarmLog_;
    std::unique_ptr<ztx::SensorConnectionHost> host_;
    std::unique_ptr<ztx::sim::SensorSimulator> simulator_;
};

TEST_F(ConnectProgramTest, HooksCreateTheLinkConnectAndClose)
{
    startSimulator();
    ASSERT_TRUE(app_->hooks.initSensorLocks);
    app_->hooks.initSensorLocks();
    ASSERT_NE(host_->link(), nullptr);

    app_->hooks.connectSensor(5);
    EXPECT_EQ(app_->SensorConnected[5], 1);
    ztx::SensorWindowStandIn* window = host_->desktopServices().window(5);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Sensor 5  PDW101 -connecting-");
    EXPECT_TRUE(window->childMessage().isEmpty());
    EXPECT_TRUE(recorder_.calls().empty());
    const QList<QByteArray> got = simulator_->receivedTexts(5);
    ASSERT_FALSE(got.isEmpty());
    EXPECT_EQ(got.front(), "VR");

    app_->hooks.closeSensorWindow(5);
    EXPECT_EQ(app_->SensorConnected[5], 0);
    EXPECT_EQ(app_->SensorDocument[5], nullptr);
    EXPECT_EQ(host_->desktopServices().window(5), nullptr);
    EXPECT_EQ(simulator_->receivedTexts(5).back(), "F0");
}

TEST_F(ConnectProgramTest, SilentSensorIsReportedThroughTheMessageService)
{
    app_->hooks.initSensorLocks();
    app_->hooks.connectSensor(5);
    EXPECT_EQ(app_->SensorConnected[5], 0);
    EXPECT_EQ(host_->desktopServices().window(5), nullptr);
    const std::vector<ztx::RecordingMessageService::Call> calls = recorder_.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Sensor5\nThe communication error occurred by Version");
    EXPECT_EQ(calls[0].caption, "Communication error");
    EXPECT_EQ(calls[0].type, ztx::MB_OK | ztx::MB_ICONERROR | ztx::MB_TASKMODAL);
}

TEST_F(ConnectProgramTest, AConnectedSensorLogsItsAlarmsAndItsCommunicationErrors)
{
    startSimulator();
    app_->hooks.initSensorLocks();
    app_->hooks.createAlarmLog();
    ASSERT_NE(alarmLog_->log(), nullptr);
    app_->hooks.connectSensor(5);
    CPendrixZTXDoc* doc = app_->SensorDocument[5];
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->neighbours().log, static_cast<ztx::AlarmLog*>(alarmLog_->log()));

    // The sensor goes silent: the failed command is a communication error;
    // the next acknowledged one ends it.
    simulator_->stop();
    ztx::SensorCommands* commands = doc->neighbours().commands;
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(commands->SendCommand("E0", QStringLiteral("test")), 0);
    EXPECT_EQ(statuses(), QStringList{"Communication Error"});
    EXPECT_EQ(alarmLog_->log()->SensorAlarmBits(5), 1);
    startSimulator();
    EXPECT_EQ(commands->SendCommand("E0", QStringLiteral("test")), 1);
    EXPECT_EQ(statuses(), (QStringList{"Communication Error", "Communication Error OK"}));
    EXPECT_EQ(alarmLog_->log()->SensorAlarmBits(5), 0);

    // The document's judgements and its clear lines reach the same log.
    doc->neighbours().log->WritePressureAlarm(doc, 1, 3, 1, 0.0f, 0);
    doc->ResetTrendAlarmOutputs(0, 4);
    EXPECT_EQ(statuses().size(), 4);
    EXPECT_EQ(statuses().back(), "Error & Warning Clear (Stop Output)");

    // The log goes first at the end: the document keeps no pointer to it.
    alarmLog_->DeleteAlarmLog();
    EXPECT_EQ(doc->neighbours().log, nullptr);
}

} // namespace

#endif
