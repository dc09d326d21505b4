// Round trips on loopback, side by side: a plain UDP ping-pong with replies
// of the trend reply's size, and the workstation's data read through the
// codec to the simulator and back (frame built, sent, reply checked and
// parsed). Prints the median and the 99th percentile of each.
//
//   bench_sensor_round_trip [round trips, default 2000]
#include "protocol/measure_reply.h"
#include "protocol/sensor_frame.h"
#include "sensorsim/sensor_simulator.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Summary
{
    double median = 0.0;
    double p99 = 0.0;
    int lost = 0;
};

Summary summarise(std::vector<double> micros, int lost)
{
    Summary s;
    s.lost = lost;
    if (micros.empty())
        return s;
    std::sort(micros.begin(), micros.end());
    s.median = micros[micros.size() / 2];
    s.p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    return s;
}

// Sends `request` `count` times to `port` and waits for each answer.
template <typename Check>
Summary measure(quint16 port, const QByteArray& request, int count, Check check)
{
    QUdpSocket client;
    client.bind(QHostAddress::LocalHost, 0);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(count));
    int lost = 0;
    for (int i = -count / 10; i < count; ++i) { // the first tenth warms up
        const auto start = Clock::now();
        client.writeDatagram(request, QHostAddress::LocalHost, port);
        if (!client.waitForReadyRead(1000)) {
            ++lost;
            continue;
        }
        const QByteArray reply = client.receiveDatagram().data();
        if (!check(reply)) {
            ++lost;
            continue;
        }
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (i >= 0)
            micros.push_back(us);
    }
    return summarise(std::move(micros), lost);
}

// A bare echo peer on a thread of its own: every datagram is answered with
// a fixed payload, nothing is looked at.
class EchoPeer
{
public:
    explicit EchoPeer(QByteArray payload) : payload_(std::move(payload))
    {
        thread_ = std::thread([this] { run(); });
        while (port_ == 0)
            std::this_thread::yield();
    }
    ~EchoPeer()
    {
        stop_ = true;
        thread_.join();
    }
    quint16 port() const { return port_; }

private:
    void run()
    {
        QUdpSocket socket;
        socket.bind(QHostAddress::LocalHost, 0);
        port_ = socket.localPort();
        while (!stop_) {
            if (!socket.waitForReadyRead(50))
                continue;
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram datagram = socket.receiveDatagram();
                socket.writeDatagram(payload_, datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
            }
        }
    }

    QByteArray payload_;
    std::atomic<bool> stop_{false};
    std::atomic<quint16> port_{0};
    std::thread thread_;
};

void print(const char* name, const Summary& s)
{
    std::printf("%-28s median %8.1f us   p99 %8.1f us%s\n", name, s.median, s.p99,
                s.lost ? "   (some replies missing)" : "");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;

    Summary plain;
    {
        EchoPeer peer(QByteArray(ztx::kTrendReplyLength, 'x'));
        plain = measure(peer.port(), QByteArray(11, 'x'), count,
                        [](const QByteArray& reply) { return reply.size() == ztx::kTrendReplyLength; });
    }

    Summary codec;
    {
        ztx::sim::SimulatorOptions options;
        options.remotePortBase = 0;
        options.localPortBase = 0;
        ztx::sim::SensorSimulator simulator(options);
        QString error;
        if (!simulator.start(&error)) {
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            return 1;
        }
        simulator.applyScript("current 28 1.23e-10\n");
        QUdpSocket setup;
        setup.bind(QHostAddress::LocalHost, 0);
        for (const char* text : {"MO2", "CH01028", "F1", "ST"}) {
            setup.writeDatagram(SensorCommandFrame::build(1, text), QHostAddress::LocalHost, simulator.port(1));
            setup.waitForReadyRead(1000);
            setup.receiveDatagram();
        }
        codec = measure(simulator.port(1), SensorCommandFrame::build(1, "RD"), count, [](const QByteArray& reply) {
            ztx::TrendReply trend;
            return ztx::checkMeasureReply(reply.constData(), reply.size(), 1, ztx::kTrendReplyLength) == 0
                   && ztx::parseTrendReply(reply.constData(), reply.size(), &trend);
        });
    }

    std::printf("round trips on loopback, %d each\n", count);
    print("plain UDP ping-pong", plain);
    print("codec + simulator (RD)", codec);
    return 0;
}
