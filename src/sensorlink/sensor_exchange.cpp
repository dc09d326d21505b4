// The exchanges with one sensor: a frame sent under the sensor's lock and one
// exchange slot, tried again until a well-formed reply comes or the tries are
// spent. Tries are at least the reply wait apart, also when a bad reply came
// early, so a confused sensor is not flooded.
#include "sensorlink/sensor_link.h"

#include "protocol/sensor_frame.h"
#include "sensorlink/sensor_async.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcExchange, "ztx.sensorlink.exchange", QtInfoMsg)

namespace ztx {

SensorLink::TryPlan SensorLink::planTries(const Exchange& request) const
{
    TryPlan plan;
    plan.perTry = std::chrono::milliseconds(qMax(1, settings_.replyTimeoutMs));
    plan.tries = qMax(1, settings_.retryCount);
    plan.kind = request.log == Exchange::Log::Cmd ? SensorCommLog::Kind::Command : SensorCommLog::Kind::Communication;
    plan.logging = request.log != Exchange::Log::None && commLog_->enabled();
    plan.frame = linkCommandFrame(request.sensor, request.text);
    return plan;
}

std::chrono::milliseconds SensorLink::lockWait() const
{
    // Another exchange with this sensor ends within its own tries.
    return std::chrono::milliseconds(qMax(1, settings_.replyTimeoutMs)) * qMax(1, settings_.retryCount)
           + std::chrono::milliseconds(settings_.slotWaitMs + 1000);
}

void SensorLink::noteRefused(const Exchange& request, bool lockTaken) const
{
    if (!lockTaken)
        qCWarning(lcExchange) << "sensor" << request.sensor << "exchange" << request.text
                              << "refused: another exchange with the sensor is in progress";
    else
        qCWarning(lcExchange) << "sensor" << request.sensor << "exchange" << request.text
                              << "failed: no exchange slot within" << settings_.slotWaitMs << "ms";
}

void SensorLink::noteSent(const Exchange& request, const TryPlan& plan, ExchangeResult& result)
{
    ++result.tries;
    if (plan.logging)
        commLog_->writeExchangeLine(request.sensor, plan.kind, SensorCommLog::Direction::Sent, plan.frame);
}

bool SensorLink::takeTry(const Exchange& request, const TryPlan& plan, TryOutcome& outcome, ExchangeResult& result)
{
    if (outcome.status == TryOutcome::Closed)
        return true;
    if (outcome.ignored > 0) {
        qCInfo(lcExchange) << "sensor" << request.sensor << "dropped" << outcome.ignored
                           << "datagrams of other senders during a try";
        // Also for exchanges that log nothing else: someone else is talking
        // on the sensor's port, which the log must show.
        if (commLog_->enabled())
            commLog_->writeNoteLine(request.sensor, plan.logging ? plan.kind : SensorCommLog::Kind::Communication,
                                    QByteArray("Dropped datagrams of other senders: ")
                                        + QByteArray::number(outcome.ignored));
    }
    if (plan.logging) {
        for (const QByteArray& piece : outcome.pieces)
            commLog_->writeExchangeLine(request.sensor, plan.kind, SensorCommLog::Direction::Received, piece);
    }
    QByteArray joined;
    result.last =
        judgeReply(request.sensor, outcome.pieces, request.pieces, request.expectedLength, request.capacity, joined);
    if (result.last == ReplyCheck::Ok) {
        result.ok = true;
        result.reply = std::move(joined);
        return true;
    }
    if (result.last == ReplyCheck::BadChecksum)
        result.lastBadChecksumReply = joined;
    else
        result.lastBadChecksumReply.clear();
    qCDebug(lcExchange) << "sensor" << request.sensor << request.text << "try" << result.tries
                        << replyCheckName(result.last);
    return false;
}

void SensorLink::noteEnd(const Exchange& request, const ExchangeResult& result) const
{
    if (!result.ok)
        qCInfo(lcExchange) << "sensor" << request.sensor << "exchange" << request.text << "failed after" << result.tries
                           << "tries:" << replyCheckName(result.last);
}

ExchangeResult SensorLink::exchange(const Exchange& request)
{
    ExchangeResult result;
    std::shared_ptr<UdpChannel> channel = network_->channel(request.sensor);
    SensorLock* lock = locks_.sensor(request.sensor);
    if (!channel || !lock || stopping_.load()) {
        result.refused = true;
        return result;
    }
    const bool pumping = !request.fromWorker;
    // The requests gathered on this thread were made first: they go to the
    // I/O thread before this exchange asks for the sensor's lock.
    async_->flush();
    const std::function<void()> pumpFn = pumping ? std::function<void()>([this] { pump(); }) : nullptr;

    SensorLockHolder held(*lock, lockWait(), pumpFn, &stopping_);
    if (!held.owns()) {
        noteRefused(request, false);
        result.refused = true;
        return result;
    }
    ExchangeSlot slot(*network_, std::chrono::milliseconds(settings_.slotWaitMs), pumpFn, &stopping_);
    if (!slot.owns()) {
        noteRefused(request, true);
        result.refused = true;
        return result;
    }

    const TryPlan plan = planTries(request);
    for (int t = 0; t < plan.tries && !stopping_.load(); ++t) {
        noteSent(request, plan, result);
        TryOutcome outcome = channel->transact(plan.frame, request.pieces, plan.perTry, pumpFn, &stopping_);
        if (takeTry(request, plan, outcome, result))
            break;
        if (t + 1 < plan.tries)
            waitUntil(outcome.sentAt + plan.perTry, pumping);
    }
    noteEnd(request, result);
    return result;
}

void SensorLink::waitUntil(std::chrono::steady_clock::time_point deadline, bool pumping) const
{
    while (!stopping_.load()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return;
        const auto slice = pumping ? std::chrono::milliseconds(1) : std::chrono::milliseconds(20);
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(deadline - now, slice));
        if (pumping)
            pump();
    }
}

bool SensorLink::runSynchronous(const Exchange& request, QByteArray& reply)
{
    ExchangeResult result = exchange(request);
    reply = std::move(result.reply);
    if (!result.ok)
        return false;
    if (hooks_.goodReply)
        hooks_.goodReply(request.sensor);
    return true;
}

int SensorLink::SendSensorCommandTries(int n, QByteArrayView text, QByteArray& reply)
{
    Exchange request;
    request.sensor = n;
    request.text = text.toByteArray();
    return runSynchronous(request, reply) ? 1 : 0;
}

int SensorLink::SendSensorCommandAck(int n, QByteArrayView text)
{
    QByteArray reply;
    if (!SendSensorCommandTries(n, text, reply))
        return 0;
    // A well-formed NAK is the sensor's answer, not a lost reply: no further try.
    return reply.size() > 3 && reply[3] == kAck ? 1 : 0;
}

int SensorLink::SendSensorCommandLen(int n, QByteArrayView text, int len, QByteArray& reply)
{
    Exchange request;
    request.sensor = n;
    request.text = text.toByteArray();
    request.expectedLength = qMax(1, len);
    request.capacity = qMax(request.capacity, len + 1);
    request.log = Exchange::Log::Comm;
    return runSynchronous(request, reply) ? static_cast<int>(reply.size()) : 0;
}

int SensorLink::SendSensorCommandMulti(int n, QByteArrayView text, QByteArray& reply, int capacity)
{
    Exchange request;
    request.sensor = n;
    request.text = text.toByteArray();
    request.pieces = multiReplyPieces(text);
    request.capacity = qMax(1, capacity);
    request.log = Exchange::Log::Cmd;
    return runSynchronous(request, reply) ? 1 : 0;
}

} // namespace ztx
