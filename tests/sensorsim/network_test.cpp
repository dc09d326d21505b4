// The simulator on loopback, run in-process: endpoints, reply ports, pieces,
// delays, timed script lines, and the commands it received in order.
#include "sensorsim/sensor_simulator.h"

#include "protocol/measure_reply.h"
#include "protocol/sensor_frame.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <atomic>

namespace {

ztx::sim::SimulatorOptions freePorts(QList<int> sensors)
{
    ztx::sim::SimulatorOptions options;
    options.sensors = std::move(sensors);
    options.remotePortBase = 0;
    options.localPortBase = 0;
    return options;
}

// A workstation stand-in: one socket, commands out, datagrams back.
class Client
{
public:
    Client() { EXPECT_TRUE(socket_.bind(QHostAddress::LocalHost, 0)); }

    void send(const ztx::sim::SensorSimulator& sim, int n, QByteArrayView text)
    {
        socket_.writeDatagram(SensorCommandFrame::build(n, text), QHostAddress::LocalHost, sim.port(n));
    }

    QByteArray receive(int timeoutMs = 2000)
    {
        if (!socket_.hasPendingDatagrams() && !socket_.waitForReadyRead(timeoutMs))
            return {};
        return socket_.receiveDatagram().data();
    }

    QByteArray exchange(const ztx::sim::SensorSimulator& sim, int n, QByteArrayView text)
    {
        send(sim, n, text);
        return receive();
    }

    QUdpSocket& socket() { return socket_; }

private:
    QUdpSocket socket_;
};

} // namespace

TEST(SimulatorNetwork, ServesEverySensorAndKeepsTheCommandsInOrder)
{
    ztx::sim::SensorSimulator sim(freePorts({1, 2, 3}));
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    Client client;
    for (int n : {1, 2, 3})
        EXPECT_EQ(client.exchange(sim, n, "ST"), SensorReplyFrame::ack(n));
    for (const char* text : {"MO2", "CH01028", "F1", "RD", "SP"})
        ASSERT_FALSE(client.exchange(sim, 2, text).isEmpty()) << text;
    EXPECT_EQ(sim.receivedTexts(2), (QList<QByteArray>{"ST", "MO2", "CH01028", "F1", "RD", "SP"}));
    EXPECT_EQ(sim.receivedTexts(1), (QList<QByteArray>{"ST"}));
    const QList<ztx::sim::ReceivedCommand> commands = sim.receivedCommands(2);
    for (qsizetype i = 1; i < commands.size(); ++i)
        EXPECT_LE(commands[i - 1].atMs, commands[i].atMs);
    EXPECT_EQ(sim.port(4), 0);
    EXPECT_FALSE(sim.withSensor(4, [](ztx::sim::SimulatedSensor&) {}));
}

TEST(SimulatorNetwork, RepliesGoToTheLocalPortOfTheSensor)
{
    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
    ztx::sim::SimulatorOptions options = freePorts({3});
    options.localPortBase = listener.localPort() - 3;
    ztx::sim::SensorSimulator sim(options);
    ASSERT_TRUE(sim.start());
    Client sender;
    sender.send(sim, 3, "VR");
    ASSERT_TRUE(listener.waitForReadyRead(2000));
    EXPECT_EQ(listener.receiveDatagram().data().size(), 14);
    EXPECT_TRUE(sender.receive(100).isEmpty());
}

TEST(SimulatorNetwork, LongListingArrivesAsSixDatagrams)
{
    ztx::sim::SensorSimulator sim(freePorts({1}));
    ASSERT_TRUE(sim.start());
    Client client;
    client.send(sim, 1, "DP250");
    QByteArray joined;
    for (int i = 0; i < 6; ++i) {
        const QByteArray piece = client.receive();
        ASSERT_FALSE(piece.isEmpty()) << i;
        joined += piece;
    }
    EXPECT_EQ(ztx::checkFrame(joined.constData(), joined.size(), 1), ztx::FrameStatus::Ok);
}

TEST(SimulatorNetwork, DelayedAndDroppedReplies)
{
    ztx::sim::SensorSimulator sim(freePorts({1}));
    ASSERT_TRUE(sim.start());
    ASSERT_TRUE(sim.applyScript("delay 150\n"));
    Client client;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(client.exchange(sim, 1, "ST"), SensorReplyFrame::ack(1));
    EXPECT_GE(timer.elapsed(), 140);
    ASSERT_TRUE(sim.applyScript("delay 0\ndrop 1\n"));
    client.send(sim, 1, "SP");
    ASSERT_TRUE(sim.waitForCommands(1, 2, 2000));
    EXPECT_TRUE(client.receive(100).isEmpty());
    EXPECT_EQ(client.exchange(sim, 1, "SP"), SensorReplyFrame::ack(1));
}

TEST(SimulatorNetwork, TimedScriptLinesFollowTheSimulatorClock)
{
    std::atomic<qint64> clock{0};
    ztx::sim::SimulatorOptions options = freePorts({1});
    options.clock = [&clock] { return clock.load(); };
    ztx::sim::SensorSimulator sim(options);
    ASSERT_TRUE(sim.start());
    ASSERT_TRUE(sim.applyScript("at 5 sensor 1 error-mark on\n"));
    Client client;
    for (const char* text : {"MO2", "CH01028", "ST"})
        ASSERT_FALSE(client.exchange(sim, 1, text).isEmpty());
    QByteArray reply = client.exchange(sim, 1, "RD");
    EXPECT_EQ(ztx::checkMeasureReply(reply.constData(), reply.size(), 1, 146), 0);
    clock = 6000;
    reply = client.exchange(sim, 1, "RD");
    EXPECT_EQ(ztx::checkMeasureReply(reply.constData(), reply.size(), 1, 146), 1);
    EXPECT_EQ(sim.receivedCommands(1).last().atMs, 6000);
}

TEST(SimulatorNetwork, LogFileAndBusyPorts)
{
    QTemporaryDir dir;
    ztx::sim::SimulatorOptions options = freePorts({1});
    options.logFile = dir.filePath(QStringLiteral("commands.log"));
    ztx::sim::SensorSimulator sim(options);
    ASSERT_TRUE(sim.start());
    Client client;
    client.exchange(sim, 1, "ST");
    client.socket().writeDatagram(QByteArray("#01ST012b\r\n"), QHostAddress::LocalHost, sim.port(1));
    client.receive();
    sim.stop();
    QFile log(options.logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" S01 ST")) << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith(" S01 #01ST012b[CR][LF] (bad checksum)")) << lines[1].constData();

    // A port that is taken makes the start fail, and nothing keeps running.
    ztx::sim::SensorSimulator first(freePorts({1}));
    ASSERT_TRUE(first.start());
    ztx::sim::SimulatorOptions same = freePorts({1});
    same.remotePortBase = first.port(1) - 1;
    ztx::sim::SensorSimulator second(same);
    QString error;
    EXPECT_FALSE(second.start(&error));
    EXPECT_FALSE(second.isRunning());
    EXPECT_TRUE(error.contains(QStringLiteral("cannot listen"))) << error.toStdString();
}
