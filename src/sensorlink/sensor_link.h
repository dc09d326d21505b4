// The sensor link: the UDP network, the sensor locks, the communication logs,
// the per-sensor link state and the workers, owned together by the
// application for the whole run. The synchronous exchanges run on the calling
// thread (the GUI thread pumps its events between tries); the workers run one
// exchange each on a thread of their own and post the outcome to the main
// frame.
#pragma once

#include "sensorlink/comm_log.h"
#include "sensorlink/link_frames.h"
#include "sensorlink/sensor_link_settings.h"
#include "sensorlink/sensor_lock.h"
#include "sensorlink/udp_network.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace ztx {

class AsyncExchanges;
class SensorWorkers;

// What the link keeps per sensor for the rest of the program. The flags are
// written by the workers before they post and cleared by the GUI thread.
struct SensorLinkState
{
    // A data or degas request waits for its reply.
    std::atomic<int> requestPending{0};
    // The gauge request waits for its reply.
    std::atomic<int> gaugeRequestPending{0};
    // The sensor window's status check is running.
    std::atomic<int> statusCheckInProgress{0};
    // The stop worker's "SP" got no acknowledgement.
    std::atomic<int> stopCommandFailed{0};
    // Millisecond (0..999) of the local time the data read was sent at.
    std::atomic<int> edpmsSendMillis{0};

    QString serialNumber() const;
    void setSerialNumber(const QString& text);

private:
    mutable std::mutex mutex_;
    QString serialNumber_;
};

// Calls from the link into the rest of the program.
struct SensorLinkHooks
{
    // Serves the GUI thread's events between tries. Default: the
    // application's event loop, when called on its thread.
    std::function<void()> pump;
    // After a good reply of a synchronous exchange: the document clears its
    // communication-error mark and restores its title.
    std::function<void(int sensor)> goodReply;
};

// The outcome of one exchange with its tries.
struct ExchangeResult
{
    bool ok = false;
    QByteArray reply; // the reply from its "#" (the pieces joined)
    int tries = 0;    // tries made
    ReplyCheck last = ReplyCheck::NoReply;
    QByteArray lastBadChecksumReply; // the last try's reply when only its checksum was wrong
    bool refused = false;            // not run: no channel, lock taken by this thread, no slot
};

class SensorLink
{
public:
    explicit SensorLink(const SensorLinkSettings& settings);
    // Joins every worker, then closes the channels.
    ~SensorLink();
    SensorLink(const SensorLink&) = delete;
    SensorLink& operator=(const SensorLink&) = delete;

    const SensorLinkSettings& settings() const { return settings_; }

    // Channels. The address is the sensor's active address (IPv4, host order).
    bool openChannel(int n, quint32 activeAddress, QString* error = nullptr);
    void closeChannel(int n);
    bool isChannelOpen(int n) const;
    void setActiveAddress(int n, quint32 activeAddress);
    UdpNetwork& network() { return *network_; }

    SensorLockTable& locks() { return locks_; }
    SensorCommLog& commLog() { return *commLog_; }
    SensorWorkers& workers() { return *workers_; }
    // The exchanges of the I/O thread, which the workers' requests use.
    AsyncExchanges& async() { return *async_; }
    // nullptr outside 1 to 32.
    SensorLinkState* state(int n);

    void setHooks(SensorLinkHooks hooks);

    // An exchange with sensor n is running (its lock is held).
    bool isBusy(int n);

    // Synchronous exchanges (see sensor_exchange.cpp).
    int SendSensorCommandTries(int n, QByteArrayView text, QByteArray& reply);
    int SendSensorCommandAck(int n, QByteArrayView text);
    int SendSensorCommandLen(int n, QByteArrayView text, int len, QByteArray& reply);
    // `capacity` is the caller's buffer: the maintenance window's free
    // command passes its 4000 characters.
    int SendSensorCommandMulti(int n, QByteArrayView text, QByteArray& reply, int capacity = 65536);

    // The exchange every operation above and every worker runs.
    struct Exchange
    {
        int sensor = 0;
        QByteArray text;
        int pieces = 1;
        int expectedLength = 0;  // 0: any length
        int capacity = 65536;    // reply buffer size: the reply is at most capacity - 1 bytes
        bool fromWorker = false; // no pumping, ends early at shutdown
        enum class Log
        {
            None,
            Comm,
            Cmd
        } log = Log::None;
    };
    ExchangeResult exchange(const Exchange& request);

    // Ends the workers (joining them) and closes every channel. Called by the
    // destructor; safe to call twice.
    void shutdown();
    const std::atomic<bool>& stopping() const { return stopping_; }

private:
    friend class AsyncExchanges;

    // The tries of one exchange, shared by the synchronous and the
    // asynchronous exchanges so both put the same on the wire.
    struct TryPlan
    {
        QByteArray frame;
        std::chrono::milliseconds perTry{1};
        int tries = 1;
        bool logging = false;
        SensorCommLog::Kind kind = SensorCommLog::Kind::Communication;
    };
    TryPlan planTries(const Exchange& request) const;
    // How long an exchange waits for its sensor's lock.
    std::chrono::milliseconds lockWait() const;
    // The warning of an exchange that got no lock, or no slot.
    void noteRefused(const Exchange& request, bool lockTaken) const;
    // A try starts: counted and logged.
    void noteSent(const Exchange& request, const TryPlan& plan, ExchangeResult& result);
    // Takes one try's outcome into the result; true when the exchange ends with it.
    bool takeTry(const Exchange& request, const TryPlan& plan, TryOutcome& outcome, ExchangeResult& result);
    void noteEnd(const Exchange& request, const ExchangeResult& result) const;

    bool runSynchronous(const Exchange& request, QByteArray& reply);
    void pump() const;
    void waitUntil(std::chrono::steady_clock::time_point deadline, bool pumping) const;

    SensorLinkSettings settings_;
    SensorLinkHooks hooks_;
    std::atomic<bool> stopping_{false};
    SensorLockTable locks_;
    std::array<SensorLinkState, 33> states_;
    std::unique_ptr<UdpNetwork> network_;
    std::unique_ptr<SensorCommLog> commLog_;
    std::unique_ptr<AsyncExchanges> async_;
    std::unique_ptr<SensorWorkers> workers_;
};

} // namespace ztx
