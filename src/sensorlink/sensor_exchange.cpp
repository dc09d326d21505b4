// The exchanges with one sensor: a frame sent under the sensor's lock and one
// exchange slot, tried again until a well-formed reply comes or the tries are
// spent. Tries are at least the reply wait apart, also when a bad reply came
// early, so a confused sensor is not flooded.
#include "sensorlink/sensor_link.h"

#include "protocol/sensor_frame.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcExchange, "ztx.sensorlink.exchange", QtInfoMsg)

namespace ztx {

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
    const std::function<void()> pumpFn = pumping ? std::function<void()>([this] { pump(); }) : nullptr;
    const auto perTry = std::chrono::milliseconds(qMax(1, settings_.replyTimeoutMs));
    const int tries = qMax(1, settings_.retryCount);
    // Another exchange with this sensor ends within its own tries.
    const auto lockWait = perTry * tries + std::chrono::milliseconds(settings_.slotWaitMs + 1000);

    SensorLockHolder held(*lock, lockWait, pumpFn, &stopping_);
    if (!held.owns()) {
        qCWarning(lcExchange) << "sensor" << request.sensor << "exchange" << request.text
                              << "refused: another exchange with the sensor is in progress";
        result.refused = true;
        return result;
    }
    ExchangeSlot slot(*network_, std::chrono::milliseconds(settings_.slotWaitMs), pumpFn, &stopping_);
    if (!slot.owns()) {
        qCWarning(lcExchange) << "sensor" << request.sensor << "exchange" << request.text
                              << "failed: no exchange slot within" << settings_.slotWaitMs << "ms";
        result.refused = true;
        return result;
    }

    const SensorCommLog::Kind logKind =
        request.log == Exchange::Log::Cmd ? SensorCommLog::Kind::Command : SensorCommLog::Kind::Communication;
    const bool logging = request.log != Exchange::Log::None && commLog_->enabled();
    const QByteArray frame = linkCommandFrame(request.sensor, request.text);
    for (int t = 0; t < tries && !stopping_.load(); ++t) {
        ++result.tries;
        if (logging)
            commLog_->writeExchangeLine(request.sensor, logKind, SensorCommLog::Direction::Sent, frame);
        TryOutcome outcome = channel->transact(frame, request.pieces, perTry, pumpFn, &stopping_);
        if (outcome.status == TryOutcome::Closed)
            break;
        if (outcome.ignored > 0) {
            qCInfo(lcExchange) << "sensor" << request.sensor << "dropped" << outcome.ignored
                               << "datagrams of other senders during a try";
            // Also for exchanges that log nothing else: someone else is
            // talking on the sensor's port, which the log must show.
            if (commLog_->enabled())
                commLog_->writeNoteLine(request.sensor, logging ? logKind : SensorCommLog::Kind::Communication,
                                        QByteArray("Dropped datagrams of other senders: ")
                                            + QByteArray::number(outcome.ignored));
        }
        if (logging) {
            for (const QByteArray& piece : outcome.pieces)
                commLog_->writeExchangeLine(request.sensor, logKind, SensorCommLog::Direction::Received, piece);
        }
        QByteArray joined;
        result.last = judgeReply(request.sensor, outcome.pieces, request.pieces, request.expectedLength,
                                 request.capacity, joined);
        if (result.last == ReplyCheck::Ok) {
            result.ok = true;
            result.reply = std::move(joined);
            break;
        }
        if (result.last == ReplyCheck::BadChecksum)
            result.lastBadChecksumReply = joined;
        else
            result.lastBadChecksumReply.clear();
        qCDebug(lcExchange) << "sensor" << request.sensor << request.text << "try" << result.tries
                            << replyCheckName(result.last);
        if (t + 1 < tries)
            waitUntil(outcome.sentAt + perTry, pumping);
    }
    if (!result.ok)
        qCInfo(lcExchange) << "sensor" << request.sensor << "exchange" << request.text << "failed after" << result.tries
                           << "tries:" << replyCheckName(result.last);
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
