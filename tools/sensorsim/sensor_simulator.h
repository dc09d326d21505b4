// The simulator on the network: one UDP endpoint per simulated sensor on
// address:remoteBase+n, answering each datagram to the workstation's local
// port localBase+n (or, with localBase 0, to the port it came from). It runs
// on a thread of its own, so a test can drive it from its own thread and
// look at what it received, in order, while it serves.
#pragma once

#include "sensorsim/scenario.h"
#include "sensorsim/simulated_sensor.h"

#include <QHostAddress>
#include <QList>
#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class QFile;
class QObject;
class QThread;
class QUdpSocket;

namespace ztx::sim {

struct SimulatorOptions
{
    QList<int> sensors{1};
    QHostAddress address{QHostAddress::LocalHost};
    int remotePortBase = 60000; // 0: every sensor on a free port (see port())
    int localPortBase = 50000;  // 0: answer to the sender's port
    SensorModel model;
    std::function<qint64()> clock; // milliseconds; a steady clock when empty
    QString logFile;               // every received command, one line each
    // Called on the simulator's thread for every received command.
    std::function<void(int sensorNo, const ReceivedCommand&)> onCommand;
};

class SensorSimulator
{
public:
    explicit SensorSimulator(SimulatorOptions options = {});
    ~SensorSimulator();
    SensorSimulator(const SensorSimulator&) = delete;
    SensorSimulator& operator=(const SensorSimulator&) = delete;

    // Binds every endpoint and starts serving; false (and nothing running)
    // when an endpoint or the log file cannot be opened.
    bool start(QString* error = nullptr);
    void stop();
    bool isRunning() const { return thread_ != nullptr; }

    QList<int> sensors() const { return options_.sensors; }
    // The port sensor n listens on, 0 when it is not served.
    quint16 port(int sensorNo) const;
    // Milliseconds since start on the simulator's clock.
    qint64 elapsedMs() const;

    // Runs `change` on sensor n under the simulator's lock; false when n is
    // not simulated.
    bool withSensor(int sensorNo, const std::function<void(SimulatedSensor&)>& change);
    QList<ReceivedCommand> receivedCommands(int sensorNo) const;
    QList<QByteArray> receivedTexts(int sensorNo) const;
    // Waits until sensor n has received at least `count` commands.
    bool waitForCommands(int sensorNo, int count, int timeoutMs) const;

    // Applies a script: lines without a time at once, the others when due.
    bool applyScript(const QByteArray& text, QString* error = nullptr);

private:
    qint64 now() const;
    void serve(int sensorNo, QUdpSocket* socket);
    void applyDueLines(qint64 elapsed);
    void logCommand(int sensorNo, const ReceivedCommand& command);

    SimulatorOptions options_;
    qint64 startMs_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable received_;
    std::map<int, std::unique_ptr<SimulatedSensor>> simulated_;
    std::map<int, quint16> ports_;
    QList<ScriptLine> pending_;
    QThread* thread_ = nullptr;
    QObject* context_ = nullptr;
    std::unique_ptr<QFile> log_;
};

// Printable form of a command text for logs: control bytes as [CR], [LF] or
// <hh>.
QString printableText(const QByteArray& text);

} // namespace ztx::sim
