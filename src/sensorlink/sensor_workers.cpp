#include "sensorlink/sensor_workers.h"

#include "platform/clock.h"
#include "protocol/sensor_frame.h"
#include "sensorlink/sensor_async.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_messages.h"

#include <QCoreApplication>
#include <QLoggingCategory>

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
    if (!accepts(n))
        return false;
    link_.state(n)->stopCommandFailed.store(0);
    return launch(n, command, [this, n](ExchangeResult& result) { OnStartMeasureReply(n, result); });
}

bool SensorWorkers::stopMeasure(int n, QByteArray command)
{
    return launch(n, command, [this, n](ExchangeResult& result) { OnStopMeasureReply(n, result); });
}

bool SensorWorkers::readData(int n, QByteArray command)
{
    if (!accepts(n))
        return false;
    SensorLinkState* state = link_.state(n);
    state->requestPending.store(1);
    if (link_.settings().edpmsFlag)
        state->edpmsSendMillis.store(static_cast<int>(clockSource().currentMSecsSinceEpoch() % 1000));
    return launch(n, command, [this, n](ExchangeResult& result) { postReading(WM_SENSOR_DATA, n, result); });
}

bool SensorWorkers::readDegas(int n, QByteArray command)
{
    if (!accepts(n))
        return false;
    link_.state(n)->requestPending.store(1);
    return launch(n, command, [this, n](ExchangeResult& result) { postReading(WM_SENSOR_DEGAS_DATA, n, result); });
}

bool SensorWorkers::readGauge(int n, QByteArray command)
{
    if (!accepts(n))
        return false;
    link_.state(n)->gaugeRequestPending.store(1);
    return launch(n, command, [this, n](ExchangeResult& result) { postReading(WM_SENSOR_GAUGE_DATA, n, result); });
}

bool SensorWorkers::readStatus(int n, QByteArray command)
{
    if (!accepts(n))
        return false;
    link_.state(n)->statusCheckInProgress.store(1);
    return launch(n, command, [this, n](ExchangeResult& result) { postReading(WM_SENSOR_STATUS_DATA, n, result); });
}

void SensorWorkers::OnStartMeasureReply(int n, ExchangeResult& result)
{
    if (result.ok && result.reply.size() > 3 && result.reply[3] == kAck)
        post(WM_SENSOR_RUN_STATE, n, 1, std::move(result.reply));
    else
        post(WM_SENSOR_START_FAILED, n, 0, result.ok ? std::move(result.reply) : QByteArray());
}

void SensorWorkers::OnStopMeasureReply(int n, ExchangeResult& result)
{
    if (!(result.ok && result.reply.size() > 3 && result.reply[3] == kAck))
        link_.state(n)->stopCommandFailed.store(1);
    post(WM_SENSOR_RUN_STATE, n, 0, result.ok ? std::move(result.reply) : QByteArray());
}

// The reading requests hand on the good reply, or, when every try ended on a
// wrong checksum, the last such reply: the main frame's own check then tells
// the operator it was a checksum error and not a missing reply. Empty when
// nothing usable came.
void SensorWorkers::postReading(int message, int n, ExchangeResult& result)
{
    QByteArray reply;
    if (result.ok)
        reply = std::move(result.reply);
    else if (result.last == ReplyCheck::BadChecksum)
        reply = std::move(result.lastBadChecksumReply);
    const int length = static_cast<int>(reply.size());
    post(message, n, length, std::move(reply));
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

bool SensorWorkers::accepts(int n) const
{
    if (!link_.state(n) || link_.stopping().load())
        return false;
    std::lock_guard lock(receiverMutex_);
    return !shutDown_;
}

bool SensorWorkers::launch(int n, const QByteArray& command, AsyncExchanges::Done done)
{
    if (!accepts(n))
        return false;
    SensorLink::Exchange request;
    request.sensor = n;
    request.text = command;
    request.fromWorker = true;
    link_.async().submit(request, std::move(done));
    return true;
}

void SensorWorkers::joinAll()
{
    link_.async().waitIdle();
}

void SensorWorkers::shutdown()
{
    {
        std::lock_guard lock(receiverMutex_);
        shutDown_ = true;
    }
    joinAll();
}

int SensorWorkers::running() const
{
    return link_.async().inFlight();
}

} // namespace ztx
