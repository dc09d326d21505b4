// Helpers of the sensor-link tests: free port bases per test process, a
// scripted UDP peer that answers each command with chosen datagrams, and an
// event recorder standing in for the main frame.
#pragma once

#include "common/port_bases.h"
#include "sensorlink/link_frames.h"
#include "sensorlink/sensor_link_settings.h"
#include "sensorlink/sensor_messages.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace linktest {

constexpr quint32 kLoopback = 0x7F000001;      // 127.0.0.1
constexpr quint32 kOtherLoopback = 0x7F000002; // 127.0.0.2

using porttest::pickPortBases;
using porttest::portFree;

// Settings for fast tests: short reply waits, few tries, free ports.
inline ztx::SensorLinkSettings fastSettings(int replyTimeoutMs = 20, int retryCount = 3)
{
    ztx::SensorLinkSettings settings;
    const auto [local, remote] = pickPortBases();
    settings.localPortBase = local;
    settings.remotePortBase = remote;
    settings.replyTimeoutMs = replyTimeoutMs;
    settings.retryCount = retryCount;
    settings.exchangeSlots = 4;
    settings.qLogFlag = false;
    return settings;
}

// A reply frame of sensor n with the given body: "#" nn body CS4 CR LF.
inline QByteArray replyFrame(int n, QByteArrayView body)
{
    return ztx::linkCommandFrame(n, body);
}
inline QByteArray ackFrame(int n)
{
    return replyFrame(n, "\x06");
}
inline QByteArray nakFrame(int n)
{
    return replyFrame(n, "\x15");
}

// One UDP endpoint playing sensor n at 127.0.0.1:remoteBase+n. The handler
// gets the command datagram and the try number (1-based) and returns the
// datagrams to send back; `replyFrom` (when set) sends them from another
// local address.
class ScriptedPeer
{
public:
    using Handler = std::function<std::vector<QByteArray>(const QByteArray& command, int tryNo)>;

    ScriptedPeer(int remotePort, Handler handler, quint32 replyFrom = 0) : handler_(std::move(handler))
    {
        socket_ = bound(kLoopback, remotePort);
        replySocket_ = replyFrom ? bound(replyFrom, 0) : socket_;
        thread_ = std::thread([this] { run(); });
    }
    ~ScriptedPeer()
    {
        stop_.store(true);
        thread_.join();
        if (replySocket_ != socket_)
            ::close(replySocket_);
        ::close(socket_);
    }

    std::vector<QByteArray> commands() const
    {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    std::vector<std::chrono::steady_clock::time_point> times() const
    {
        std::lock_guard lock(mutex_);
        return times_;
    }
    int count() const { return static_cast<int>(commands().size()); }
    void setDelay(std::chrono::milliseconds delay) { delayMs_.store(static_cast<int>(delay.count())); }

private:
    static int bound(quint32 address, int port)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(address);
        local.sin_port = htons(static_cast<quint16>(port));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
            ADD_FAILURE() << "peer cannot bind port " << port;
        return fd;
    }

    void run()
    {
        char buffer[65536];
        while (!stop_.load()) {
            pollfd fd{socket_, POLLIN, 0};
            if (::poll(&fd, 1, 10) <= 0)
                continue;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got =
                ::recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (got < 0)
                continue;
            const QByteArray command(buffer, static_cast<qsizetype>(got));
            int tryNo = 0;
            {
                std::lock_guard lock(mutex_);
                commands_.push_back(command);
                times_.push_back(std::chrono::steady_clock::now());
                tryNo = static_cast<int>(commands_.size());
            }
            if (const int delay = delayMs_.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            for (const QByteArray& datagram : handler_(command, tryNo))
                ::sendto(replySocket_, datagram.constData(), static_cast<size_t>(datagram.size()), 0,
                         reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    Handler handler_;
    int socket_ = -1;
    int replySocket_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> delayMs_{0};
    mutable std::mutex mutex_;
    std::vector<QByteArray> commands_;
    std::vector<std::chrono::steady_clock::time_point> times_;
    std::thread thread_;
};

// The main frame as far as the workers see it: records each sensor message
// with the link state seen when it arrived.
class MessageRecorder : public QObject
{
public:
    struct Message
    {
        int message;
        int sensor;
        int lParam;
        QByteArray reply;
        int stopFailedAtArrival;
    };

    std::function<int(int sensor)> stopFailedFlag;

    bool event(QEvent* event) override
    {
        if (!ztx::SensorMessageEvent::isSensorMessage(event))
            return QObject::event(event);
        auto* message = static_cast<ztx::SensorMessageEvent*>(event);
        messages.push_back({message->message(), message->sensor(), message->lParam(), message->reply(),
                            stopFailedFlag ? stopFailedFlag(message->sensor()) : -1});
        return true;
    }

    // Serves events until `count` messages are in or `ms` have passed.
    bool waitFor(size_t count, int ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (messages.size() < count && timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return messages.size() >= count;
    }

    std::vector<Message> messages;
};

} // namespace linktest
