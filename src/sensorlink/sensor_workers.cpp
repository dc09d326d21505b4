#include "sensorlink/sensor_workers.h"

#include "platform/clock.h"
#include "protocol/sensor_frame.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_messages.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <pthread.h>

Q_LOGGING_CATEGORY(lcWorkers, "ztx.sensorlink.workers", QtInfoMsg)

namespace ztx {

SensorWorkers::SensorWorkers(SensorLink& link) : link_(link) {}

SensorWorkers::~SensorWorkers()
{
    shutdown();
}

void SensorWorkers::setReceiver(QObject* mainFrame)
{
    std::lock_guard lock(receiverMutex_);
    receiver_ = mainFrame;
}

bool SensorWorkers::startMeasure(int n, QByteArray command)
{
    return launch(n, [this, n, command] { StartMeasureThreadProc(n, command); });
}

bool SensorWorkers::stopMeasure(int n, QByteArray command)
{
    return launch(n, [this, n, command] { StopMeasureThreadProc(n, command); });
}

bool SensorWorkers::readData(int n, QByteArray command)
{
    if (SensorLinkState* state = link_.state(n))
        state->requestPending.store(1);
    return launch(n, [this, n, command] { ReadDataThreadProc(n, command); });
}

bool SensorWorkers::readDegas(int n, QByteArray command)
{
    if (SensorLinkState* state = link_.state(n))
        state->requestPending.store(1);
    return launch(n, [this, n, command] { DegasThreadProc(n, command); });
}

bool SensorWorkers::readGauge(int n, QByteArray command)
{
    if (SensorLinkState* state = link_.state(n))
        state->gaugeRequestPending.store(1);
    return launch(n, [this, n, command] { GaugeThreadProc(n, command); });
}

bool SensorWorkers::readStatus(int n, QByteArray command)
{
    if (SensorLinkState* state = link_.state(n))
        state->statusCheckInProgress.store(1);
    return launch(n, [this, n, command] { StatusThreadProc(n, command); });
}

void SensorWorkers::StartMeasureThreadProc(int n, const QByteArray& command)
{
    link_.state(n)->stopCommandFailed.store(0);
    bool ok = false;
    QByteArray reply = exchange(n, command, &ok);
    if (ok && reply.size() > 3 && reply[3] == kAck)
        post(WM_SENSOR_RUN_STATE, n, 1, std::move(reply));
    else
        post(WM_SENSOR_START_FAILED, n, 0, std::move(reply));
}

void SensorWorkers::StopMeasureThreadProc(int n, const QByteArray& command)
{
    bool ok = false;
    QByteArray reply = exchange(n, command, &ok);
    if (!(ok && reply.size() > 3 && reply[3] == kAck))
        link_.state(n)->stopCommandFailed.store(1);
    post(WM_SENSOR_RUN_STATE, n, 0, std::move(reply));
}

void SensorWorkers::ReadDataThreadProc(int n, const QByteArray& command)
{
    if (link_.settings().edpmsFlag)
        link_.state(n)->edpmsSendMillis.store(static_cast<int>(clockSource().currentMSecsSinceEpoch() % 1000));
    QByteArray reply = readingExchange(n, command);
    const int length = static_cast<int>(reply.size());
    post(WM_SENSOR_DATA, n, length, std::move(reply));
}

void SensorWorkers::DegasThreadProc(int n, const QByteArray& command)
{
    QByteArray reply = readingExchange(n, command);
    const int length = static_cast<int>(reply.size());
    post(WM_SENSOR_DEGAS_DATA, n, length, std::move(reply));
}

void SensorWorkers::GaugeThreadProc(int n, const QByteArray& command)
{
    QByteArray reply = readingExchange(n, command);
    const int length = static_cast<int>(reply.size());
    post(WM_SENSOR_GAUGE_DATA, n, length, std::move(reply));
}

void SensorWorkers::StatusThreadProc(int n, const QByteArray& command)
{
    QByteArray reply = readingExchange(n, command);
    const int length = static_cast<int>(reply.size());
    post(WM_SENSOR_STATUS_DATA, n, length, std::move(reply));
}

ExchangeResult SensorWorkers::runExchange(int n, const QByteArray& command)
{
    SensorLink::Exchange request;
    request.sensor = n;
    request.text = command;
    request.fromWorker = true;
    return link_.exchange(request);
}

QByteArray SensorWorkers::exchange(int n, const QByteArray& command, bool* ok)
{
    ExchangeResult result = runExchange(n, command);
    *ok = result.ok;
    return result.ok ? std::move(result.reply) : QByteArray();
}

// The reading workers hand on the good reply, or, when every try ended on a
// wrong checksum, the last such reply: the main frame's own check then tells
// the operator it was a checksum error and not a missing reply. Empty when
// nothing usable came.
QByteArray SensorWorkers::readingExchange(int n, const QByteArray& command)
{
    ExchangeResult result = runExchange(n, command);
    if (result.ok)
        return std::move(result.reply);
    if (result.last == ReplyCheck::BadChecksum)
        return std::move(result.lastBadChecksumReply);
    return {};
}

void SensorWorkers::post(int message, int n, int lParam, QByteArray reply)
{
    std::lock_guard lock(receiverMutex_);
    if (!receiver_) {
        qCDebug(lcWorkers) << "no main frame for message" << Qt::hex << message << "of sensor" << n;
        return;
    }
    QCoreApplication::postEvent(receiver_, new SensorMessageEvent(message, n, lParam, std::move(reply)));
}

// One worker thread: runs the requests handed to it one after another.
class SensorWorkers::WorkerThread
{
public:
    explicit WorkerThread(SensorWorkers& owner)
        : owner_(owner), thread_([this] {
              pthread_setname_np(pthread_self(), "ztx-worker");
              run();
          })
    {}
    ~WorkerThread()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        cv_.notify_one();
        thread_.join();
    }

    // Called under the request-queue lock.
    bool busy() const { return busy_; }
    void hand(std::function<void()> body)
    {
        busy_ = true;
        {
            std::lock_guard lock(mutex_);
            body_ = std::move(body);
        }
        cv_.notify_one();
    }

private:
    void run()
    {
        for (;;) {
            std::function<void()> body;
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [this] { return stop_ || body_; });
                if (!body_)
                    return;
                body = std::move(body_);
                body_ = nullptr;
            }
            body();
            {
                std::lock_guard queue(owner_.link_.locks().requestQueue());
                busy_ = false;
            }
            owner_.idle_.notify_all();
        }
    }

    SensorWorkers& owner_;
    bool busy_ = false;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::function<void()> body_;
    bool stop_ = false;
    std::thread thread_;
};

bool SensorWorkers::launch(int n, std::function<void()> body)
{
    if (!link_.state(n) || link_.stopping().load())
        return false;
    std::lock_guard lock(link_.locks().requestQueue());
    if (shutDown_)
        return false;
    for (auto& thread : threads_) {
        if (!thread->busy()) {
            thread->hand(std::move(body));
            return true;
        }
    }
    threads_.push_back(std::make_unique<WorkerThread>(*this));
    threads_.back()->hand(std::move(body));
    return true;
}

void SensorWorkers::joinAll()
{
    std::unique_lock lock(link_.locks().requestQueue());
    idle_.wait(lock, [this] {
        for (const auto& thread : threads_) {
            if (thread->busy())
                return false;
        }
        return true;
    });
}

void SensorWorkers::shutdown()
{
    joinAll();
    std::list<std::unique_ptr<WorkerThread>> threads;
    {
        std::lock_guard lock(link_.locks().requestQueue());
        shutDown_ = true;
        threads.swap(threads_);
    }
    threads.clear();
}

int SensorWorkers::running() const
{
    std::lock_guard lock(link_.locks().requestQueue());
    int count = 0;
    for (const auto& thread : threads_)
        count += thread->busy() ? 1 : 0;
    return count;
}

} // namespace ztx
