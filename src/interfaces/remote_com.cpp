#include "interfaces/remote_com.h"

#include "interfaces/host_line_assembly.h"
#include "interfaces/host_link_io.h"
#include "interfaces/host_port_names.h"
#include "interfaces/host_replies.h"

#include <QLoggingCategory>

#include <chrono>
#include <future>

namespace ztx {

Q_LOGGING_CATEGORY(lcRemoteCom, "ztx.interfaces.remotecom")

// What the receive thread reports back to Open.
struct CRemoteCom::Opening
{
    std::promise<QString> result;   // empty: opened; else the message ("" + space for none)
};

namespace {
// The thread's answer for "failed, without a message".
const QString kSilentFailure = QStringLiteral(" ");
// How long Open waits for the thread to have the port open.
constexpr auto kOpenWait = std::chrono::seconds(10);
} // namespace

CRemoteCom::CRemoteCom(PortFactory factory, HostNotices::Deliver deliver, QString logFolder)
    : factory_(std::move(factory)), notices_(std::move(deliver)), log_(std::move(logFolder))
{
}

CRemoteCom::~CRemoteCom() { ClosePort(); }

qint32 CRemoteCom::baudRateOf(int baudCode)
{
    switch (baudCode) {
    case 1:
        return 19200;
    case 2:
        return 38400;
    default:
        return 9600;
    }
}

QString CRemoteCom::portName() const
{
    std::lock_guard lock(nameMutex_);
    return portName_;
}

QString CRemoteCom::device() const
{
    std::lock_guard lock(nameMutex_);
    return device_;
}

int CRemoteCom::Open(int port, int baudCode, int twentyItems)
{
    if (running_.load())
        return 1;
    // A thread that ended on its own (it never does while running) is joined first.
    if (thread_)
        ClosePort();
    {
        std::lock_guard lock(nameMutex_);
        portName_ = hostPortName(port);
        device_ = hostPortDevice(port);
        baudRate_ = baudRateOf(baudCode);
    }
    twentyItems_.store(twentyItems != 0);

    auto opening = std::make_shared<Opening>();
    std::future<QString> result = opening->result.get_future();
    run_.store(true);
    thread_.reset(QThread::create([this, opening] { ReceiveThreadProc(opening); }));
    thread_->setObjectName(QStringLiteral("host link"));
    thread_->start();
    QString message = result.wait_for(kOpenWait) == std::future_status::ready ? result.get() : kSilentFailure;
    if (!message.isEmpty()) {
        run_.store(false);
        wake_.notify_all();
        thread_->wait();
        thread_.reset();
        if (message != kSilentFailure)
            notices_.post(message);
        return 0;
    }
    running_.store(true);
    return 1;
}

int CRemoteCom::ClosePort()
{
    if (!thread_)
        return 1;
    run_.store(false);
    wake_.notify_all();
    const bool ended = thread_->wait(QDeadlineTimer(kCloseWaitMs));
    if (!ended) {
        qCWarning(lcRemoteCom) << "the host link's receive thread did not end within" << kCloseWaitMs << "ms";
        // Every wait of the thread is bounded and sees the run flag, so this ends.
        thread_->wait();
    }
    thread_.reset();
    running_.store(false);
    return ended ? 1 : 0;
}

void CRemoteCom::pause(int ms)
{
    std::unique_lock lock(waitMutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !run_.load(); });
}

void CRemoteCom::ReceiveThreadProc(std::shared_ptr<Opening> opening)
{
    QString device;
    QString name;
    qint32 baud = 9600;
    {
        std::lock_guard lock(nameMutex_);
        device = device_;
        name = portName_;
        baud = baudRate_;
    }
    std::unique_ptr<HostBytePort> port = factory_ ? factory_() : nullptr;
    if (!port) {
        opening->result.set_value(QStringLiteral("Event cannot be created."));
    } else {
        QString diagnostics;
        const HostBytePort::OpenResult opened = port->open(device, baud, HostLinkIo::kQueueBytes, &diagnostics);
        if (!diagnostics.isEmpty())
            qCInfo(lcRemoteCom).noquote() << name << "(" << device << "):" << diagnostics;
        if (opened == HostBytePort::OpenResult::NotOpened) {
            port.reset();
            opening->result.set_value(name + QStringLiteral(" cannot be opened."));
        } else if (opened == HostBytePort::OpenResult::SettingFailed) {
            port->close();
            port.reset();
            opening->result.set_value(kSilentFailure);
        } else {
            // The log's file is named at the opening, whatever HLogFlag says.
            log_.prepare();
            opening->result.set_value(QString());
        }
    }

    if (port) {
        HostLinkIo io(port.get(), log_, notices_, &run_);
        HostLineAssembler lines;
        std::array<char, HostLinkIo::kQueueBytes> buffer{};
        while (run_.load()) {
            const HostBytePort::Wait wait = port->waitForReadyRead(kReadWaitMs);
            if (wait == HostBytePort::Wait::TimedOut)
                continue;
            if (wait == HostBytePort::Wait::Failed) {
                io.ReadFailed(port->error());
                port->clearError();
                pause(kFailedReadPauseMs);
                continue;
            }
            const qint64 n = io.Read(buffer.data(), qint64(buffer.size()));
            if (n < 0) {
                pause(kFailedReadPauseMs);
                continue;
            }
            if (n == 0)
                continue;
            if (lines.append(QByteArrayView(buffer.data(), n)))
                log_.logTooLong();
            // One reply per read that brought bytes, to the newest request:
            // older complete lines are stale and dropped, so a burst never
            // leaves the replies behind the host's requests.
            qsizetype dropped = 0;
            if (std::optional<HostRequestLine> line = lines.takeNewestLine(&dropped)) {
                if (dropped > 0)
                    log_.logDropped(dropped);
                io.SendReply(line->cut ? HostErrorReply() : OnHostRequest(line->text, table_, twentyItems_.load()));
            }
        }
        port->close();
        port.reset();
    }
}

} // namespace ztx
