// The worker requests of the sensor link. Each request runs one asynchronous
// exchange on the link's I/O thread (sensor_async.h), leaves the flags it owns
// set before it posts, and posts exactly one sensor message to the main frame
// with a copy of the reply, straight from the I/O thread. Every request has
// posted before the link's channels and locks go away.
#pragma once

#include <QByteArray>

#include <atomic>
#include <functional>
#include <mutex>

class QObject;

namespace ztx {

class SensorLink;
struct ExchangeResult;

class SensorWorkers
{
public:
    explicit SensorWorkers(SensorLink& link);
    // Joins every worker.
    ~SensorWorkers();
    SensorWorkers(const SensorWorkers&) = delete;
    SensorWorkers& operator=(const SensorWorkers&) = delete;

    // The main frame the messages go to; nullptr drops them. A worker posts
    // under the same lock, so after setReceiver(nullptr) returns no message
    // reaches the old receiver.
    void setReceiver(QObject* mainFrame);

    // Start "ST": WM_SENSOR_RUN_STATE (n, 1) when acknowledged, else
    // WM_SENSOR_START_FAILED (n, 0). Clears the stop-command-failed flag.
    bool startMeasure(int n, QByteArray command = "ST");
    // Stop "SP": WM_SENSOR_RUN_STATE (n, 0); a failed stop first sets the
    // stop-command-failed flag.
    bool stopMeasure(int n, QByteArray command = "SP");
    // Data read: WM_SENSOR_DATA (n, reply length or 0). Sets the
    // request-pending flag.
    bool readData(int n, QByteArray command = "RD");
    // Degas status request: WM_SENSOR_DEGAS_DATA (n, length or 0). Sets the
    // request-pending flag.
    bool readDegas(int n, QByteArray command);
    // Gauge voltage: WM_SENSOR_GAUGE_DATA (n, length or 0). Sets the
    // gauge-request pending flag.
    bool readGauge(int n, QByteArray command = "GV");
    // Status check "ES": WM_SENSOR_STATUS_DATA (n, length or 0). Sets the
    // status-check flag, which the receiver clears with the reply.
    bool readStatus(int n, QByteArray command = "ES");

    // Waits until every request started so far has posted.
    void joinAll();
    // Refuses later requests and waits for those in progress.
    void shutdown();
    // Requests in progress.
    int running() const;

private:
    // What each request posts once its exchange has ended (on the I/O thread).
    void OnStartMeasureReply(int n, ExchangeResult& result);
    void OnStopMeasureReply(int n, ExchangeResult& result);
    void postReading(int message, int n, ExchangeResult& result);
    void post(int message, int n, int lParam, QByteArray reply);
    bool accepts(int n) const;
    bool launch(int n, const QByteArray& command, std::function<void(ExchangeResult&)> done);

    SensorLink& link_;
    mutable std::mutex receiverMutex_;
    QObject* receiver_ = nullptr;
    bool shutDown_ = false;
};

} // namespace ztx
