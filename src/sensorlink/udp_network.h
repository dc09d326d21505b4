// The UDP transport to the sensors: one channel per sensor, each bound to its
// local port (base + n) and sending to its sensor's active address (base + n).
// One I/O thread of the network ("ztx-io") serves every open channel: it takes
// the datagrams of each channel's active address and remote port, drops and
// counts every other sender and completes the waiting try once all its
// datagrams are in. (A thread per channel cost 32 wake-ups of 32 threads'
// polls for what one thread's epoll serves in one.) The same thread runs the
// tasks posted to it and its timers, so an asynchronous try is sent, answered
// and timed out there without another thread's help. The caller of a
// synchronous try ends it itself when its reply wait is over; a reply and its
// time-out can never both end the same try, because whichever takes the try
// off the channel first decides. A counting semaphore limits the exchanges in
// progress over all sensors.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <netinet/in.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <map>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

namespace ztx {

struct PendingTry;
class UdpNetwork;

// What one try brought back.
struct TryOutcome
{
    enum Status
    {
        Complete,   // the expected number of datagrams arrived
        TimedOut,   // fewer arrived before the try's time ran out (pieces holds them)
        Closed,     // the channel was closed or the caller asked to stop
        SendFailed, // the frame could not be sent
    };
    Status status = Closed;
    std::vector<QByteArray> pieces;
    std::chrono::steady_clock::time_point sentAt;
    // Datagrams of other senders (another address or port) that came while
    // the try waited; they were dropped.
    int ignored = 0;
};

class UdpChannel : public std::enable_shared_from_this<UdpChannel>
{
public:
    ~UdpChannel();
    UdpChannel(const UdpChannel&) = delete;
    UdpChannel& operator=(const UdpChannel&) = delete;

    int sensor() const { return sensor_; }
    quint16 localPort() const { return localPort_; }

    // One try: sends `frame` and waits until `pieces` datagrams of the active
    // address have arrived or `timeout` has passed. `pump` (when set) is
    // called between short waits; `stop` (when set and true) ends the wait.
    TryOutcome transact(const QByteArray& frame, int pieces, std::chrono::milliseconds timeout,
                        const std::function<void()>& pump = {}, const std::atomic<bool>* stop = nullptr);

    // One try on the network's I/O thread, without waiting: sends `frame` and
    // calls `done` there once `pieces` datagrams have arrived, `timeout` has
    // passed or the channel closed. The outcome comes back at once instead
    // (and `done` is never called) when nothing could be sent.
    using TryDone = std::function<void(TryOutcome)>;
    std::optional<TryOutcome> startTry(const QByteArray& frame, int pieces, std::chrono::milliseconds timeout,
                                       TryDone done);
    // Ends the asynchronous try in progress as Closed (the link stops); I/O thread.
    void abandonTry();

    // The sensor's active address changed (fixed or variable).
    void setRemote(quint32 address, quint16 port);

    // Datagrams from other senders, and datagrams that came while no try waited.
    quint64 ignoredDatagrams() const { return ignored_.load(); }
    quint64 strayDatagrams() const { return stray_.load(); }

private:
    friend class UdpNetwork;
    explicit UdpChannel(int sensor);
    bool open(quint32 localAddress, quint16 localPort, quint32 remoteAddress, quint16 remotePort, QString* error);
    void close();
    // Takes what has arrived on the socket, at most `budget` datagrams, so
    // that a flood on one port cannot hold up the others.
    void readReady(std::vector<char>& buffer, int budget);
    void takeDatagram(const sockaddr_in& from, unsigned fromLength, const void* data, unsigned length);
    // Ends `pending` with `status` unless it ended already; I/O thread.
    void endTry(const std::shared_ptr<PendingTry>& pending, int status);
    // Hands an ended asynchronous try to its caller; I/O thread.
    static void deliver(UdpNetwork& network, const std::shared_ptr<PendingTry>& pending);
    // Sends one try's frame and puts the try on the channel; false (with the
    // outcome's status set) when it was not sent.
    bool send(const QByteArray& frame, const std::shared_ptr<PendingTry>& pending, std::chrono::milliseconds timeout,
              TryOutcome& outcome);

    const int sensor_;
    UdpNetwork* network_ = nullptr;
    int socket_ = -1;
    int pollFd_ = -1; // the network's epoll set, which the socket is in while open
    quint64 generation_ = 0;
    quint16 localPort_ = 0;

    mutable std::mutex mutex_;
    std::shared_ptr<PendingTry> pending_;
    quint32 remoteAddress_ = 0;
    quint16 remotePort_ = 0;
    bool closing_ = false;

    std::atomic<quint64> ignored_{0};
    std::atomic<quint64> stray_{0};
};

class UdpNetwork
{
public:
    struct Config
    {
        quint32 localAddress = 0; // 0: every local address
        int localPortBase = 50000;
        int remotePortBase = 60000;
        int exchangeSlots = 1; // 1 to 32
    };

    explicit UdpNetwork(const Config& config);
    // Closes every channel, joining its receiver.
    ~UdpNetwork();
    UdpNetwork(const UdpNetwork&) = delete;
    UdpNetwork& operator=(const UdpNetwork&) = delete;

    // Opens (or reopens) the channel of sensor n towards `remoteAddress`
    // (IPv4, host order). False with *error set when the port cannot be bound.
    bool open(int n, quint32 remoteAddress, QString* error = nullptr);
    void close(int n);
    void closeAll();
    // The open channel of sensor n, or null. A caller keeps it alive for its
    // exchange even when the channel is closed meanwhile.
    std::shared_ptr<UdpChannel> channel(int n) const;
    void setRemoteAddress(int n, quint32 remoteAddress);

    // A slot for one exchange; waits at most `wait` (pumping, see SensorLock).
    bool acquireSlot(std::chrono::milliseconds wait, const std::function<void()>& pump = {},
                     const std::atomic<bool>* stop = nullptr);
    // A slot now or not at all.
    bool tryAcquireSlot();
    void releaseSlot();
    int exchangeSlots() const { return config_.exchangeSlots; }

    const Config& config() const { return config_; }

    // Runs `task` on the I/O thread, after the tasks posted before it. The
    // thread is woken once for whatever was posted while it worked.
    void post(std::function<void()> task);
    bool onIoThread() const;
    // Timers of the I/O thread (call them there only): `fire` runs at `when`
    // unless cancelled first. Ids are never 0.
    using TimerId = quint64;
    TimerId addTimer(std::chrono::steady_clock::time_point when, std::function<void()> fire);
    void cancelTimer(TimerId id);
    // Ends the I/O thread: posted tasks and timers not yet run are dropped.
    // The channels still close and send, nothing more is received.
    void stopIo();

private:
    void ioLoop();
    void runTasks();
    void runDueTimers();
    // How long the I/O thread may sleep: until the earliest timer, or for good.
    const struct timespec* sleepTime(struct timespec& buffer) const;

    Config config_;
    mutable std::mutex mutex_;
    std::array<std::shared_ptr<UdpChannel>, 33> channels_;
    quint64 nextGeneration_ = 1;
    std::counting_semaphore<32> slots_;
    int pollFd_ = -1;
    int wakeFd_ = -1;
    std::thread io_;
    std::thread::id ioId_;

    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
    bool woken_ = false; // a wake is on its way for the tasks posted
    std::atomic<bool> ioStop_{false};

    // I/O thread only.
    std::map<std::pair<std::chrono::steady_clock::time_point, TimerId>, std::function<void()>> timers_;
    std::map<TimerId, std::chrono::steady_clock::time_point> timerWhen_;
    TimerId nextTimer_ = 1;
};

// Holds one exchange slot for a scope.
class ExchangeSlot
{
public:
    ExchangeSlot(UdpNetwork& network, std::chrono::milliseconds wait, const std::function<void()>& pump,
                 const std::atomic<bool>* stop)
        : network_(network.acquireSlot(wait, pump, stop) ? &network : nullptr)
    {}
    ~ExchangeSlot()
    {
        if (network_)
            network_->releaseSlot();
    }
    ExchangeSlot(const ExchangeSlot&) = delete;
    ExchangeSlot& operator=(const ExchangeSlot&) = delete;
    bool owns() const { return network_ != nullptr; }

private:
    UdpNetwork* network_;
};

} // namespace ztx
