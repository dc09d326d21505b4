#include "sensorlink/sensor_workers.h"

#include "platform/clock.h"
#include "sensorlink/sensor_frame.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_messages.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWorkers, "ztx.sensorlink.workers")

namespace ztx {

SensorWorkers::SensorWorkers(SensorLink& link) : link_(link) {}

SensorWorkers::~SensorWorkers()
{
    joinAll();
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
    bool ok = false;
    QByteArray reply = exchange(n, command, &ok);
    const int length = ok ? static_cast<int>(reply.size()) : 0;
    post(WM_SENSOR_DATA, n, length, std::move(reply));
}

void SensorWorkers::DegasThreadProc(int n, const QByteArray& command)
{
    bool ok = false;
    QByteArray reply = exchange(n, command, &ok);
    const int length = ok ? static_cast<int>(reply.size()) : 0;
    post(WM_SENSOR_DEGAS_DATA, n, length, std::move(reply));
}

void SensorWorkers::GaugeThreadProc(int n, const QByteArray& command)
{
    bool ok = false;
    QByteArray reply = exchange(n, command, &ok);
    const int length = ok ? static_cast<int>(reply.size()) : 0;
    post(WM_SENSOR_GAUGE_DATA, n, length, std::move(reply));
}

QByteArray SensorWorkers::exchange(int n, const QByteArray& command, bool* ok)
{
    SensorLink::Exchange request;
    request.sensor = n;
    request.text = command;
    request.fromWorker = true;
    ExchangeResult result = link_.exchange(request);
    *ok = result.ok;
    return result.ok ? std::move(result.reply) : QByteArray();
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

bool SensorWorkers::launch(int n, std::function<void()> body)
{
    if (!link_.state(n) || link_.stopping().load())
        return false;
    std::lock_guard lock(link_.locks().requestQueue());
    reapFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    Worker worker;
    worker.finished = finished;
    worker.thread = std::thread([body = std::move(body), finished] {
        body();
        finished->store(true);
    });
    workers_.push_back(std::move(worker));
    return true;
}

void SensorWorkers::reapFinished()
{
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void SensorWorkers::joinAll()
{
    std::list<Worker> all;
    {
        std::lock_guard lock(link_.locks().requestQueue());
        all.swap(workers_);
    }
    for (Worker& worker : all)
        worker.thread.join();
}

int SensorWorkers::running() const
{
    std::lock_guard lock(link_.locks().requestQueue());
    int count = 0;
    for (const Worker& worker : workers_)
        count += worker.finished->load() ? 0 : 1;
    return count;
}

} // namespace ztx
