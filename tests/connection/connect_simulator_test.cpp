// The connection of a sensor against the in-process simulator: the commands
// the sensor receives, in order, and what the document, the application and
// the window are left with.
#ifdef ZTX_HAVE_SENSORSIM

#include "connect_support.h"

#include "connection/command_layer.h"
#include "sensorlink/sensor_workers.h"

#include <QUdpSocket>

#include <chrono>
#include <thread>

using namespace connecttest;

namespace {

// The recipe download of the Trend recipe on masses 4, 28 and 44, followed
// by the settings download that closes it.
std::vector<QByteArray> trendRecipeCommands(const char* sem)
{
    std::vector<QByteArray> out = texts({"MO2", "SD2", "IV070", "CH01004", "CH02028", "CH03044"});
    for (int k = 4; k <= 20; ++k)
        out.push_back(QByteArray("CH") + QByteArray::number(k).rightJustified(2, '0') + "000");
    for (const QByteArray& t : texts({"IE400", "SS", sem, "FA", "IH01", "RA"}))
        out.push_back(t);
    return out;
}

std::vector<QByteArray> concat(std::vector<QByteArray> a, const std::vector<QByteArray>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ConnectSimulatorTest : public ConnectFixture
{};

TEST_F(ConnectSimulatorTest, PdwHeadOfKindOneReceivesTheHandshakeInOrder)
{
    configureSensor(3, 0);
    startSimulator({3}, [](ztx::sim::SimulatorOptions& o) { o.model.version = "1.30"; });

    ASSERT_EQ(connections_->ConnectSensor(3), 1);

    // A head of kind 1 reads the interlocks of the "OTH" keys (1e-2 Pa).
    const std::vector<QByteArray> expected =
        concat(texts({"VR", "DP1", "IE400", "SS", "SE150", "FA", "IH01", "RA", "TP1002", "EP1002"}),
               trendRecipeCommands("SE150"));
    EXPECT_EQ(received(3), expected);

    CPendrixZTXDoc* doc = connections_->document(3);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(app_->SensorDocument[3], doc);
    EXPECT_EQ(app_->SensorConnected[3], 1);
    EXPECT_EQ(app_->LastConnectedSensor, 3);
    EXPECT_EQ(doc->HeadFamily, 1);
    EXPECT_EQ(doc->emission, 1);
    EXPECT_EQ(doc->recipeNo, 3);
    EXPECT_EQ(doc->measureMode, ztx::MeasureTrend);
    EXPECT_EQ(doc->RemoteMode, 0); // no automatic measurement: Local
    EXPECT_EQ(doc->Title, "Sensor 3  PDW101 -connecting-");
    EXPECT_EQ(app_->sensorState[3].captionText, "PDW101");
    // The simulator's nominal table, read back.
    EXPECT_EQ(doc->calibration[1].dac, 10);
    EXPECT_EQ(doc->calibration[100].dac, 1990);

    EXPECT_EQ(services_.calls, QStringList({"ShowConnectingMessage 3", "OpenSensorWindow 3", "SetYScaleButtons",
                                            "LayoutOnlyGraph", "CloseConnectingMessage"}));
    ASSERT_EQ(services_.windows.size(), 1u);
    EXPECT_EQ(services_.windows[0]->calls, QStringList({"SetTitle Sensor 3  PDW101 -connecting-",
                                                        "SetRecipeModeButtons", "ApplyLocalRemoteMode 0 1"}));
    EXPECT_TRUE(services_.boxes.empty());
}

TEST_F(ConnectSimulatorTest, KindTwoHeadSendsFourDigitSemAndThePdwInterlocks)
{
    configureSensor(4, 1);
    putTrendRecipe(*app_, 3, 1);
    startSimulator({4});

    ASSERT_EQ(connections_->ConnectSensor(4), 1);

    // Unit version 1.31 is asked for its serial number; a kind-2 PDW head
    // reads the "PDW" interlock keys (2e+0 Pa by default).
    const std::vector<QByteArray> expected =
        concat(texts({"VR", "DP9", "DP1", "IE400", "SS", "SE0150", "FA", "IH01", "RA", "TP2000", "EP2000"}),
               trendRecipeCommands("SE0150"));
    EXPECT_EQ(received(4), expected);
    EXPECT_EQ(link_->state(4)->serialNumber(), "SIM-04-00001");
    EXPECT_EQ(app_->sensorState[4].serialNumberText, "SIM-04-00001");
}

TEST_F(ConnectSimulatorTest, FailedTableReadLeavesTheStandInValuesAndTheConnectionGoesOn)
{
    configureSensor(3, 0);
    startSimulator({3});
    onSensor(3, [](ztx::sim::SimulatedSensor& s) { s.faults().nakCommands = {"DP1"}; });

    ASSERT_EQ(connections_->ConnectSensor(3), 1);

    CPendrixZTXDoc* doc = connections_->document(3);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->calibration[1].dac, 10);
    EXPECT_EQ(doc->calibration[100].dac, 1990);
    EXPECT_EQ(doc->calibration[101].dac, 2010);
    ASSERT_EQ(services_.boxes.size(), 1u);
    EXPECT_EQ(services_.boxes[0].first, "Sensor3\nThe communication error occurred \nby the mass calibration values.");
    EXPECT_EQ(services_.boxes[0].second, "Communication error");
    // The failed read raised the sensor's communication error, the next
    // acknowledged command cleared it.
    ASSERT_GE(services_.plc.statuses.size(), 2u);
    EXPECT_EQ(services_.plc.statuses[0], (std::array<int, 4>{3, 0, 1, 0}));
    EXPECT_EQ(services_.plc.statuses[1], (std::array<int, 4>{3, 0, 0, 0}));
    EXPECT_EQ(app_->SensorConnected[3], 1);
}

TEST_F(ConnectSimulatorTest, SilentSensorOpensNoWindowAndNamesTheVersionStep)
{
    configureSensor(3, 0);
    app_->AnaOut2Ready = 1;
    configureSensor(1, 0);
    startSimulator({2}); // neither 1 nor 3 answers

    EXPECT_EQ(connections_->ConnectSensor(3), 0);
    EXPECT_EQ(connections_->ConnectSensor(1), 0);

    EXPECT_EQ(connections_->document(3), nullptr);
    EXPECT_EQ(app_->SensorDocument[3], nullptr);
    EXPECT_EQ(app_->SensorConnected[3], 0);
    EXPECT_FALSE(link_->isChannelOpen(3));
    EXPECT_TRUE(services_.windows.empty());
    ASSERT_EQ(services_.boxes.size(), 2u);
    EXPECT_EQ(services_.boxes[0].first, "Sensor3\nThe communication error occurred by Version");
    EXPECT_EQ(services_.boxes[1].first, "Sensor1\nThe communication error occurred by Version");
    // Sensor 1 with the version-2 board reports the failure on its outputs.
    EXPECT_TRUE(services_.calls.contains("SetAnalogOut2 1 0 1 1"));
    EXPECT_EQ(services_.calls.count("CloseConnectingMessage"), 2);
}

TEST_F(ConnectSimulatorTest, RefusedSettingStopsTheConnectionAtThatStep)
{
    configureSensor(3, 0);
    startSimulator({3});
    onSensor(3, [](ztx::sim::SimulatedSensor& s) { s.faults().nakCommands = {"SS"}; });

    EXPECT_EQ(connections_->ConnectSensor(3), 0);

    // Nothing after the refused collector choice reached the sensor.
    const std::vector<QByteArray> got = received(3);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), "SS");
    ASSERT_EQ(services_.boxes.size(), 1u);
    EXPECT_EQ(services_.boxes[0].first, "Sensor3\nThe communication error occurred by Collector select");
    EXPECT_TRUE(services_.windows.empty());
    EXPECT_EQ(app_->SensorConnected[3], 0);
    EXPECT_EQ(app_->SensorDocument[3], nullptr);
}

TEST_F(ConnectSimulatorTest, UnusableLastRecipeFallsBackToTheTypeDefault)
{
    configureSensor(3, 0);
    app_->sensorSettings[3].LastRecipeOfKind[0] = 7; // an empty slot
    ztx::RecipeRecord& fallback = putTrendRecipe(*app_, 61, 0);
    fallback.channelMass[2] = 40;
    startSimulator({3});

    ASSERT_EQ(connections_->ConnectSensor(3), 1);
    EXPECT_EQ(connections_->document(3)->recipeNo, 61);
    EXPECT_EQ(app_->sensorSettings[3].LastRecipeOfKind[0], 61);
    const std::vector<QByteArray> got = received(3);
    EXPECT_NE(std::find(got.begin(), got.end(), QByteArray("CH03040")), got.end());
}

TEST_F(ConnectSimulatorTest, ConnectedSensorIsActivatedNotConnectedAgain)
{
    configureSensor(3, 0);
    startSimulator({3});
    ASSERT_EQ(connections_->ConnectSensor(3), 1);
    const size_t count = received(3).size();
    EXPECT_EQ(connections_->ConnectSensor(3), 1);
    EXPECT_EQ(received(3).size(), count);
    EXPECT_TRUE(services_.calls.contains("ActivateSensorWindow 3"));
}

TEST_F(ConnectSimulatorTest, ReconnectionNeverReplaysTheEarlierConnectionsRequests)
{
    configureSensor(3, 0);
    startSimulator({3});
    ASSERT_EQ(connections_->ConnectSensor(3), 1);

    // The sensor falls silent while two requests of this connection wait.
    onSensor(3, [](ztx::sim::SimulatedSensor& s) { s.faults().dropNext = 1000; });
    ASSERT_TRUE(connections_->RequestReadData(3));
    ASSERT_TRUE(link_->workers().readGauge(3));
    connections_->DisconnectSensor(3);
    link_->workers().joinAll();
    // The simulator takes its datagrams in on a thread of its own: under load
    // the old connection's last tries may still wait in its socket. A marker
    // sent after them comes out behind them, so once it is taken in (and,
    // with the sensor still silent, left unanswered) the old connection has
    // nothing left on the way.
    {
        QUdpSocket marker;
        const QByteArray mark("old connection ends here");
        ASSERT_EQ(marker.writeDatagram(mark, QHostAddress::LocalHost, simulator_->port(3)), mark.size());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((received(3).empty() || received(3).back() != mark) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_FALSE(received(3).empty());
        ASSERT_EQ(received(3).back(), mark);
    }
    onSensor(3, [](ztx::sim::SimulatedSensor& s) { s.faults().dropNext = 0; });
    const size_t before = received(3).size();

    ASSERT_EQ(connections_->ConnectSensor(3), 1);
    const std::vector<QByteArray> got = received(3);
    ASSERT_GT(got.size(), before);
    EXPECT_EQ(got[before], "VR");
    for (size_t i = before; i < got.size(); ++i) {
        EXPECT_NE(got[i], "RD") << i;
        EXPECT_NE(got[i], "GV") << i;
    }
    EXPECT_EQ(link_->state(3)->requestPending.load(), 0);
    EXPECT_EQ(link_->state(3)->gaugeRequestPending.load(), 0);
}

TEST_F(ConnectSimulatorTest, EventsServedDuringTheConnectionCannotCloseOrStartIt)
{
    configureSensor(3, 0);
    startSimulator({3});
    // The table read fails, which the PLC hears of in the middle of the
    // connection (the read has stand-in values and the connection goes on).
    onSensor(3, [](ztx::sim::SimulatedSensor& s) { s.faults().nakCommands = {"DP1"}; });
    int tried = 0;
    // Meanwhile the operator presses the sensor's button again and asks for
    // a start.
    services_.plc.onStatus = [&] {
        if (tried++ > 0)
            return;
        EXPECT_TRUE(connections_->connecting(3));
        connections_->DisconnectSensor(3);
        EXPECT_EQ(connections_->StartMeasurement(3), 0);
        EXPECT_EQ(connections_->ConnectSensor(3), 0);
    };
    ASSERT_EQ(connections_->ConnectSensor(3), 1);
    EXPECT_GT(tried, 0);
    EXPECT_FALSE(connections_->connecting(3));
    EXPECT_NE(connections_->document(3), nullptr);
    const std::vector<QByteArray> got = received(3);
    EXPECT_EQ(std::count(got.begin(), got.end(), QByteArray("VR")), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), QByteArray("ST")), 0);
}

TEST_F(ConnectSimulatorTest, AutomaticMeasurementConnectsInRemoteAndStartsThePlcLinkOnce)
{
    configureSensor(3, 0);
    configureSensor(4, 0);
    app_->AutoMesFlag = 1;
    app_->PlcFlag = 1;
    app_->HostCOMFlag = 1;
    app_->HostPort = 4;
    app_->HostBaudRate = 9600;
    startSimulator({3, 4});

    ASSERT_EQ(connections_->ConnectSensor(3), 1);
    ASSERT_EQ(connections_->ConnectSensor(4), 1);
    EXPECT_EQ(connections_->document(3)->RemoteMode, 1);
    EXPECT_EQ(services_.calls.count("StartPlcInitThread"), 1);
    EXPECT_EQ(services_.calls.count("OpenHostPort 4 9600 0"), 1);
    EXPECT_EQ(app_->HostPortOpen, 1);
    EXPECT_EQ(app_->PlcStartDone, 1);
}

TEST_F(ConnectSimulatorTest, HeProofSettingsReachTheDocumentAndTheHistoryIsRead)
{
    configureSensor(3, 0);
    app_->HeProofFlag = 1;
    home_.write("HeProof.INI", "[Sensor3]\r\nSemAdjFlag=1\r\nSemAdjTime1=7\r\nInitialIon=3.00E-08\r\n"
                               "SetDate=2024/03/06\r\n");
    home_.write("SEMADJ3.TXT", "header\r\n \"2024/03/05\",     \"07:00:00\",         1.00E-008,  9.00E-009,  1.200,"
                               "  \"Normal end\"\r\n");
    startSimulator({3});

    ASSERT_EQ(connections_->ConnectSensor(3), 1);
    CPendrixZTXDoc* doc = connections_->document(3);
    ASSERT_EQ(doc->HeHistory.count, 1);
    EXPECT_STREQ(doc->HeHistory.entry[0].result, "Normal end");
    EXPECT_FLOAT_EQ(doc->HeHistory.entry[0].semVoltage, 1.2f);
    EXPECT_EQ(doc->SemAdjFlag, 1);
    EXPECT_EQ(doc->SemAdjTime[0], 7);
    EXPECT_EQ(doc->HeSetDate, "2024/03/06");
    EXPECT_EQ(doc->HeElapsedDays, 10);
    EXPECT_FLOAT_EQ(doc->HeInitialCurrent, 3e-8f);
    EXPECT_FLOAT_EQ(doc->HeTargetCurrent, ztx::heTargetCurrent(3e-8f, 10));
    EXPECT_EQ(doc->HeCalibLastHour, 9);
    EXPECT_TRUE(services_.boxes.empty());
}

TEST_F(ConnectSimulatorTest, InactiveTotalPressureValuesSetTheirLampsOnceTheWindowExists)
{
    configureSensor(3, 0);
    ztx::InterlockSettings& il = app_->sensorSettings[3].interlocks[ztx::InterlockOTH];
    il.TPILActive = 0;
    il.TPSpActive = 0;
    startSimulator({3});

    ASSERT_EQ(connections_->ConnectSensor(3), 1);
    const std::vector<QByteArray> got = received(3);
    EXPECT_NE(std::find(got.begin(), got.end(), QByteArray("TP0000")), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), QByteArray("EP0000")), got.end());
    ASSERT_EQ(services_.windows.size(), 1u);
    EXPECT_TRUE(services_.windows[0]->calls.contains("SetTpInterlockLamp 3"));
    EXPECT_TRUE(services_.windows[0]->calls.contains("SetTpSetpointLamp 3"));
}

} // namespace

#endif
