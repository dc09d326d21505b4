// The UDP transport to the sensors: one channel per sensor, each bound to its
// local port (base + n) and sending to its sensor's active address (base + n).
// One receiving thread of the network serves every open channel: it takes
// the datagrams of each channel's active address and remote port, drops and
// counts every other sender and completes the waiting try once all its
// datagrams are in. (A thread per channel cost 32 wake-ups of 32 threads'
// polls for what one thread's epoll serves in one.) The caller of a try ends it
// itself when its reply wait is over; a reply and its time-out can never both
// end the same try, because whichever takes the try off the channel first
// decides. A counting semaphore limits the exchanges in progress over all
// sensors.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace ztx {

struct PendingTry;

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

class UdpChannel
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

    const int sensor_;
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
    void releaseSlot();
    int exchangeSlots() const { return config_.exchangeSlots; }

    const Config& config() const { return config_; }

private:
    void receiverLoop();

    Config config_;
    mutable std::mutex mutex_;
    std::array<std::shared_ptr<UdpChannel>, 33> channels_;
    quint64 nextGeneration_ = 1;
    std::counting_semaphore<32> slots_;
    int pollFd_ = -1;
    int wakeFd_ = -1;
    std::thread receiver_;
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
