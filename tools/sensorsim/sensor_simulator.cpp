#include "sensorsim/sensor_simulator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QUdpSocket>

#include <chrono>

namespace ztx::sim {

QString printableText(const QByteArray& text)
{
    QString out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            out += QStringLiteral("[CR]");
        else if (c == '\n')
            out += QStringLiteral("[LF]");
        else if (byte >= 0x20 && byte < 0x7F)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("<%1>").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

SensorSimulator::SensorSimulator(SimulatorOptions options) : options_(std::move(options))
{
    if (!options_.clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        options_.clock = [timer] { return timer->elapsed(); };
    }
    for (int n : options_.sensors)
        simulated_[n] = std::make_unique<SimulatedSensor>(n, options_.model);
}

SensorSimulator::~SensorSimulator()
{
    stop();
}

qint64 SensorSimulator::now() const
{
    return options_.clock();
}

qint64 SensorSimulator::elapsedMs() const
{
    return now() - startMs_;
}

bool SensorSimulator::start(QString* error)
{
    if (thread_ != nullptr)
        return true;
    if (!options_.logFile.isEmpty()) {
        log_ = std::make_unique<QFile>(options_.logFile);
        if (!log_->open(QIODevice::WriteOnly | QIODevice::Append)) {
            if (error != nullptr)
                *error = QStringLiteral("cannot open the command log %1").arg(options_.logFile);
            log_.reset();
            return false;
        }
    }
    startMs_ = now();
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("sensorsim"));
    context_ = new QObject;
    context_->moveToThread(thread_);
    thread_->start();

    QString bindError;
    QMetaObject::invokeMethod(
        context_,
        [this, &bindError] {
            for (int n : options_.sensors) {
                auto* socket = new QUdpSocket(context_);
                const int port = options_.remotePortBase > 0 ? options_.remotePortBase + n : 0;
                if (port > 65535 || !socket->bind(options_.address, static_cast<quint16>(port))) {
                    bindError = QStringLiteral("sensor %1: cannot listen on %2:%3: %4")
                                    .arg(n)
                                    .arg(options_.address.toString())
                                    .arg(port)
                                    .arg(socket->errorString());
                    return;
                }
                {
                    std::lock_guard lock(mutex_);
                    ports_[n] = socket->localPort();
                }
                QObject::connect(socket, &QUdpSocket::readyRead, socket, [this, n, socket] { serve(n, socket); });
            }
        },
        Qt::BlockingQueuedConnection);
    if (!bindError.isEmpty()) {
        stop();
        if (error != nullptr)
            *error = bindError;
        return false;
    }
    return true;
}

void SensorSimulator::stop()
{
    if (thread_ == nullptr)
        return;
    QMetaObject::invokeMethod(
        context_, [this] { qDeleteAll(context_->children()); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete thread_;
    delete context_;
    thread_ = nullptr;
    context_ = nullptr;
    {
        std::lock_guard lock(mutex_);
        ports_.clear();
    }
    log_.reset();
}

quint16 SensorSimulator::port(int sensorNo) const
{
    std::lock_guard lock(mutex_);
    const auto it = ports_.find(sensorNo);
    return it == ports_.end() ? 0 : it->second;
}

bool SensorSimulator::withSensor(int sensorNo, const std::function<void(SimulatedSensor&)>& change)
{
    std::lock_guard lock(mutex_);
    const auto it = simulated_.find(sensorNo);
    if (it == simulated_.end())
        return false;
    change(*it->second);
    return true;
}

QList<ReceivedCommand> SensorSimulator::receivedCommands(int sensorNo) const
{
    std::lock_guard lock(mutex_);
    const auto it = simulated_.find(sensorNo);
    return it == simulated_.end() ? QList<ReceivedCommand>() : it->second->received();
}

QList<QByteArray> SensorSimulator::receivedTexts(int sensorNo) const
{
    QList<QByteArray> texts;
    for (const ReceivedCommand& command : receivedCommands(sensorNo))
        texts.append(command.text);
    return texts;
}

bool SensorSimulator::waitForCommands(int sensorNo, int count, int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    const auto it = simulated_.find(sensorNo);
    if (it == simulated_.end())
        return false;
    const SimulatedSensor* sensor = it->second.get();
    return received_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return sensor->received().size() >= count; });
}

bool SensorSimulator::applyScript(const QByteArray& text, QString* error)
{
    QList<ScriptLine> lines;
    if (!parseScript(text, &lines, error))
        return false;
    std::lock_guard lock(mutex_);
    const qint64 t = now();
    for (const ScriptLine& line : lines) {
        if (line.atMs >= 0) {
            pending_.append(line);
            continue;
        }
        for (auto& [n, sensor] : simulated_) {
            if (line.sensors.isEmpty() || line.sensors.contains(n))
                applySetting(*sensor, line.words, t, nullptr);
        }
    }
    return true;
}

void SensorSimulator::applyDueLines(qint64 elapsed)
{
    const qint64 t = now();
    for (qsizetype i = 0; i < pending_.size();) {
        const ScriptLine& line = pending_[i];
        if (line.atMs > elapsed) {
            ++i;
            continue;
        }
        for (auto& [n, sensor] : simulated_) {
            if (line.sensors.isEmpty() || line.sensors.contains(n))
                applySetting(*sensor, line.words, t, nullptr);
        }
        pending_.removeAt(i);
    }
}

void SensorSimulator::logCommand(int sensorNo, const ReceivedCommand& command)
{
    if (!log_)
        return;
    QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"))
                   + QStringLiteral(" S%1 ").arg(sensorNo, 2, 10, QLatin1Char('0')) + printableText(command.text);
    if (!command.frameOk)
        line += QStringLiteral(" (%1)").arg(QString::fromLatin1(command.problem));
    log_->write(line.toUtf8() + '\n');
    log_->flush();
}

void SensorSimulator::serve(int sensorNo, QUdpSocket* socket)
{
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        Outgoing out;
        ReceivedCommand command;
        {
            std::lock_guard lock(mutex_);
            const qint64 t = now();
            applyDueLines(t - startMs_);
            SimulatedSensor& sensor = *simulated_.at(sensorNo);
            out = sensor.receive(datagram.data(), t);
            command = sensor.received().last();
        }
        received_.notify_all();
        logCommand(sensorNo, command);
        if (options_.onCommand)
            options_.onCommand(sensorNo, command);
        if (out.datagrams.isEmpty())
            continue;
        const QHostAddress to = datagram.senderAddress();
        const quint16 toPort = options_.localPortBase > 0 ? static_cast<quint16>(options_.localPortBase + sensorNo)
                                                          : static_cast<quint16>(datagram.senderPort());
        auto send = [socket, to, toPort, datagrams = out.datagrams] {
            for (const QByteArray& piece : datagrams)
                socket->writeDatagram(piece, to, toPort);
        };
        if (out.delayMs > 0)
            QTimer::singleShot(out.delayMs, socket, send);
        else
            send();
    }
}

} // namespace ztx::sim
