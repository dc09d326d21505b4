// `CRemoteCom::Write`, `CRemoteCom::Read` and `CRemoteCom::SendReply` on the
// receive thread's port, with their messages and log lines.
//
// Every wait is bounded and looks at the stop flag at least every 50 ms, so
// closing the link never waits for a port that does not drain.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <atomic>

namespace ztx {

class HostBytePort;
class HostCommLog;
class HostNotices;

class HostLinkIo
{
public:
    static constexpr qint64 kQueueBytes = 4096;
    // The longest wait for room in the output queue, and for a write to go out.
    static constexpr int kWriteWaitMs = 2000;

    HostLinkIo(HostBytePort* port, HostCommLog& log, HostNotices& notices, const std::atomic<bool>* run = nullptr);

    // 0 when the port is not open, the bytes do not fit the output queue or
    // the queue did not drain in time (each with its message and log line);
    // otherwise 1, also after a write error, which is only logged.
    int Write(QByteArrayView bytes);
    // The reply followed by CR LF.
    void SendReply(QByteArrayView text);
    // What has arrived, at most size bytes: the count, 0 when nothing came
    // (or the port is not open, with its message), -1 after a failed read
    // (logged).
    qint64 Read(char* buffer, qint64 size);
    // A wait for bytes that failed (the device went away): logged in the
    // read's error form.
    void ReadFailed(int error);

private:
    bool stopping() const { return run_ && !run_->load(); }
    void notOpen(bool writing);

    HostBytePort* port_;
    HostCommLog& log_;
    HostNotices& notices_;
    const std::atomic<bool>* run_;
};

} // namespace ztx
