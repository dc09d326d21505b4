// The worker requests of the sensor link. Each request runs one exchange on a
// thread of its own, leaves the flags it owns set before it posts, and posts
// exactly one sensor message to the main frame with a copy of the reply.
// A worker thread that has finished its request waits for the next one
// instead of ending, so the polls of 32 sensors do not pay for a new thread
// ten times a second each; a request never waits for a free thread. Every
// worker thread is joined before the link's channels and locks go away.
#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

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
    // Ends and joins every worker thread; later requests are refused.
    void shutdown();
    // Requests in progress.
    int running() const;

private:
    void StartMeasureThreadProc(int n, const QByteArray& command);
    void StopMeasureThreadProc(int n, const QByteArray& command);
    void ReadDataThreadProc(int n, const QByteArray& command);
    void DegasThreadProc(int n, const QByteArray& command);
    void GaugeThreadProc(int n, const QByteArray& command);
    void StatusThreadProc(int n, const QByteArray& command);

    // One exchange of a worker: tries until a well-formed reply.
    ExchangeResult runExchange(int n, const QByteArray& command);
    QByteArray exchange(int n, const QByteArray& command, bool* ok);
    QByteArray readingExchange(int n, const QByteArray& command);
    void post(int message, int n, int lParam, QByteArray reply);
    bool launch(int n, std::function<void()> body);

    class WorkerThread;

    SensorLink& link_;
    mutable std::mutex receiverMutex_;
    QObject* receiver_ = nullptr;
    // Guarded by the link's request-queue lock.
    std::list<std::unique_ptr<WorkerThread>> threads_;
    std::condition_variable idle_;
    bool shutDown_ = false;
};

} // namespace ztx
