#include "interfaces/host_link_io.h"

#include "interfaces/host_byte_port.h"
#include "interfaces/host_comm_log.h"
#include "interfaces/host_notices.h"

#include <QElapsedTimer>

#include <algorithm>

namespace ztx {

namespace {
constexpr int kWaitSliceMs = 50;
const QString kNotStarted = QStringLiteral("Communication is not started.");
} // namespace

HostLinkIo::HostLinkIo(HostBytePort* port, HostCommLog& log, HostNotices& notices, const std::atomic<bool>* run)
    : port_(port), log_(log), notices_(notices), run_(run)
{
}

void HostLinkIo::notOpen(bool writing)
{
    notices_.post(kNotStarted);
    if (writing)
        log_.logWriteMessage(kNotStarted);
    else
        log_.logReadMessage(kNotStarted);
}

int HostLinkIo::Write(QByteArrayView bytes)
{
    if (!port_ || !port_->isOpen()) {
        notOpen(true);
        return 0;
    }
    const qint64 count = bytes.size();
    if (count > kQueueBytes) {
        const QString text = QStringLiteral("Transmission data is too long.");
        notices_.post(text);
        log_.logWriteMessage(text);
        return 0;
    }
    // Room in the output queue, waited for a bounded time.
    QElapsedTimer waited;
    waited.start();
    while (kQueueBytes - port_->bytesToWrite() < count) {
        const qint64 left = kWriteWaitMs - waited.elapsed();
        if (left <= 0 || stopping()) {
            const QString text = QStringLiteral("Transmission buffer does not become empty.");
            notices_.post(text);
            log_.logWriteMessage(text);
            return 0;
        }
        if (port_->waitForBytesWritten(int(std::min<qint64>(left, kWaitSliceMs))) == HostBytePort::Wait::Failed)
            port_->clearError();
    }

    const qint64 written = port_->write(bytes);
    if (written != count) {
        log_.logSendError(port_->error(), bytes);
        port_->clearError();
        return 1;
    }
    waited.restart();
    while (port_->bytesToWrite() > 0) {
        const qint64 left = kWriteWaitMs - waited.elapsed();
        if (left <= 0 || stopping()) {
            log_.logSendFailed(bytes);
            port_->clearError();
            return 1;
        }
        if (port_->waitForBytesWritten(int(std::min<qint64>(left, kWaitSliceMs))) == HostBytePort::Wait::Failed) {
            log_.logSendError(port_->error(), bytes);
            port_->clearError();
            return 1;
        }
    }
    log_.logSent(bytes);
    return 1;
}

void HostLinkIo::SendReply(QByteArrayView text)
{
    QByteArray line;
    line.reserve(text.size() + 2);
    line.append(text.data(), text.size());
    line.append("\r\n");
    Write(line);
}

qint64 HostLinkIo::Read(char* buffer, qint64 size)
{
    if (!port_ || !port_->isOpen()) {
        notOpen(false);
        return 0;
    }
    port_->clearError();
    log_.beforeRead();
    const qint64 n = port_->read(buffer, size);
    if (n < 0) {
        log_.logReceiveError(port_->error(), {});
        port_->clearError();
        return -1;
    }
    if (n > 0)
        log_.logReceived(QByteArrayView(buffer, n));
    return n;
}

void HostLinkIo::ReadFailed(int error) { log_.logReceiveError(error, {}); }

} // namespace ztx
