#include "sensorlink/udp_network.h"

#include <QLoggingCategory>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcUdp, "ztx.sensorlink.udp")

namespace ztx {

using Clock = std::chrono::steady_clock;

namespace {
constexpr std::chrono::milliseconds kPumpSlice{1};
constexpr size_t kDatagramMax = 65536;
} // namespace

// One try waiting for its reply. The receiver or the time-out thread of the
// channel takes it off the channel (only one of them can) and hands it to the
// dispatcher, which completes it and wakes the caller.
struct PendingTry
{
    int expected = 1;
    Clock::time_point deadline;
    std::vector<QByteArray> pieces;

    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    TryOutcome::Status status = TryOutcome::Closed;
};

namespace {
void complete(PendingTry& pending, TryOutcome::Status status)
{
    {
        std::lock_guard lock(pending.mutex);
        if (pending.done)
            return;
        pending.status = status;
        pending.done = true;
    }
    pending.cv.notify_all();
}
} // namespace

class ExchangeDispatcher
{
public:
    ExchangeDispatcher() : thread_([this] { run(); }) {}
    ~ExchangeDispatcher()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

    void post(std::shared_ptr<PendingTry> pending, TryOutcome::Status status)
    {
        {
            std::lock_guard lock(mutex_);
            if (!stopping_) {
                queue_.emplace_back(std::move(pending), status);
                cv_.notify_one();
                return;
            }
        }
        complete(*pending, status);
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            while (!queue_.empty()) {
                auto [pending, status] = std::move(queue_.front());
                queue_.pop_front();
                lock.unlock();
                complete(*pending, status);
                lock.lock();
            }
            if (stopping_)
                return;
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::pair<std::shared_ptr<PendingTry>, TryOutcome::Status>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

UdpChannel::UdpChannel(int sensor, ExchangeDispatcher& dispatcher) : sensor_(sensor), dispatcher_(dispatcher) {}

UdpChannel::~UdpChannel()
{
    close();
}

bool UdpChannel::open(quint32 localAddress, quint16 localPort, quint32 remoteAddress, quint16 remotePort,
                      QString* error)
{
    auto fail = [&](const char* what) {
        const int err = errno;
        if (error)
            *error = QStringLiteral("%1 (port %2): %3")
                         .arg(QString::fromLatin1(what))
                         .arg(localPort)
                         .arg(QString::fromLocal8Bit(std::strerror(err)));
        if (socket_ >= 0)
            ::close(socket_);
        if (wakeFd_ >= 0)
            ::close(wakeFd_);
        socket_ = wakeFd_ = -1;
        return false;
    };

    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        return fail("socket");
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(localAddress);
    local.sin_port = htons(localPort);
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return fail("bind");
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0)
        return fail("eventfd");

    localPort_ = localPort;
    remoteAddress_ = remoteAddress;
    remotePort_ = remotePort;
    closing_ = false;
    receiver_ = std::thread([this] { receiverLoop(); });
    timeout_ = std::thread([this] { timeoutLoop(); });
    return true;
}

void UdpChannel::close()
{
    std::shared_ptr<PendingTry> pending;
    {
        std::lock_guard lock(mutex_);
        if (closing_ && !receiver_.joinable())
            return;
        closing_ = true;
        pending = std::move(pending_);
    }
    timeoutCv_.notify_all();
    if (wakeFd_ >= 0) {
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
    }
    if (receiver_.joinable())
        receiver_.join();
    if (timeout_.joinable())
        timeout_.join();
    if (pending)
        complete(*pending, TryOutcome::Closed);
    if (socket_ >= 0)
        ::close(socket_);
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
    socket_ = wakeFd_ = -1;
}

void UdpChannel::setRemote(quint32 address, quint16 port)
{
    std::lock_guard lock(mutex_);
    remoteAddress_ = address;
    remotePort_ = port;
}

TryOutcome UdpChannel::transact(const QByteArray& frame, int pieces, std::chrono::milliseconds timeout,
                                const std::function<void()>& pump, const std::atomic<bool>* stop)
{
    TryOutcome outcome;
    auto pending = std::make_shared<PendingTry>();
    pending->expected = qMax(1, pieces);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    {
        std::lock_guard lock(mutex_);
        if (closing_ || socket_ < 0)
            return outcome;
        // A reply of an earlier try that comes only now belongs to no one;
        // the receiver counts it as stray while no try waits.
        outcome.sentAt = Clock::now();
        pending->deadline = outcome.sentAt + timeout;
        pending_ = pending;
        remote.sin_addr.s_addr = htonl(remoteAddress_);
        remote.sin_port = htons(remotePort_);
    }
    timeoutCv_.notify_all();

    const ssize_t sent = ::sendto(socket_, frame.constData(), static_cast<size_t>(frame.size()), 0,
                                  reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
    if (sent != frame.size()) {
        qCWarning(lcUdp) << "sensor" << sensor_ << "send failed:" << std::strerror(errno);
        std::lock_guard lock(mutex_);
        if (pending_ == pending)
            pending_.reset();
        outcome.status = TryOutcome::SendFailed;
        return outcome;
    }

    std::unique_lock lock(pending->mutex);
    while (!pending->done) {
        if (stop && stop->load()) {
            lock.unlock();
            {
                std::lock_guard channelLock(mutex_);
                if (pending_ == pending)
                    pending_.reset();
            }
            complete(*pending, TryOutcome::Closed);
            lock.lock();
            break;
        }
        if (pump) {
            pending->cv.wait_for(lock, kPumpSlice);
            if (!pending->done) {
                lock.unlock();
                pump();
                lock.lock();
            }
        } else if (stop) {
            pending->cv.wait_for(lock, std::chrono::milliseconds(20));
        } else {
            pending->cv.wait(lock);
        }
    }
    outcome.status = pending->status;
    outcome.pieces = std::move(pending->pieces);
    return outcome;
}

void UdpChannel::receiverLoop()
{
    std::vector<char> buffer(kDatagramMax);
    pollfd fds[2] = {{socket_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            qCWarning(lcUdp) << "sensor" << sensor_ << "poll failed:" << std::strerror(errno);
            return;
        }
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got = ::recvfrom(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (got < 0)
            continue;
        std::shared_ptr<PendingTry> finished;
        {
            std::lock_guard lock(mutex_);
            if (from.sin_family != AF_INET || ntohl(from.sin_addr.s_addr) != remoteAddress_) {
                ignored_.fetch_add(1);
                continue;
            }
            if (!pending_) {
                stray_.fetch_add(1);
                continue;
            }
            pending_->pieces.emplace_back(buffer.data(), static_cast<qsizetype>(got));
            if (static_cast<int>(pending_->pieces.size()) >= pending_->expected)
                finished = std::move(pending_);
        }
        if (finished)
            dispatcher_.post(std::move(finished), TryOutcome::Complete);
    }
}

void UdpChannel::timeoutLoop()
{
    std::unique_lock lock(mutex_);
    while (!closing_) {
        if (!pending_) {
            timeoutCv_.wait(lock);
            continue;
        }
        const auto deadline = pending_->deadline;
        if (Clock::now() < deadline) {
            timeoutCv_.wait_until(lock, deadline);
            continue;
        }
        auto expired = std::move(pending_);
        lock.unlock();
        dispatcher_.post(std::move(expired), TryOutcome::TimedOut);
        lock.lock();
    }
}

UdpNetwork::UdpNetwork(const Config& config)
    : config_(config), dispatcher_(std::make_unique<ExchangeDispatcher>()),
      slots_(std::clamp(config.exchangeSlots, 1, 32))
{
    config_.exchangeSlots = std::clamp(config.exchangeSlots, 1, 32);
}

UdpNetwork::~UdpNetwork()
{
    closeAll();
    dispatcher_.reset();
}

bool UdpNetwork::open(int n, quint32 remoteAddress, QString* error)
{
    if (n < 1 || n > 32) {
        if (error)
            *error = QStringLiteral("no sensor %1").arg(n);
        return false;
    }
    close(n);
    const int localPort = config_.localPortBase + n;
    const int remotePort = config_.remotePortBase + n;
    if (localPort < 1 || localPort > 65535 || remotePort < 1 || remotePort > 65535) {
        if (error)
            *error = QStringLiteral("port out of range for sensor %1").arg(n);
        return false;
    }
    std::shared_ptr<UdpChannel> channel(new UdpChannel(n, *dispatcher_));
    if (!channel->open(config_.localAddress, static_cast<quint16>(localPort), remoteAddress,
                       static_cast<quint16>(remotePort), error))
        return false;
    std::lock_guard lock(mutex_);
    channels_[static_cast<size_t>(n)] = std::move(channel);
    return true;
}

void UdpNetwork::close(int n)
{
    if (n < 1 || n > 32)
        return;
    std::shared_ptr<UdpChannel> channel;
    {
        std::lock_guard lock(mutex_);
        channel = std::move(channels_[static_cast<size_t>(n)]);
    }
    if (channel)
        channel->close();
}

void UdpNetwork::closeAll()
{
    for (int n = 1; n <= 32; ++n)
        close(n);
}

std::shared_ptr<UdpChannel> UdpNetwork::channel(int n) const
{
    if (n < 1 || n > 32)
        return {};
    std::lock_guard lock(mutex_);
    return channels_[static_cast<size_t>(n)];
}

void UdpNetwork::setRemoteAddress(int n, quint32 remoteAddress)
{
    if (auto ch = channel(n))
        ch->setRemote(remoteAddress, static_cast<quint16>(config_.remotePortBase + n));
}

bool UdpNetwork::acquireSlot(std::chrono::milliseconds wait, const std::function<void()>& pump,
                             const std::atomic<bool>* stop)
{
    if (!pump && !stop)
        return slots_.try_acquire_for(wait);
    const auto deadline = Clock::now() + wait;
    for (;;) {
        if (slots_.try_acquire_for(std::chrono::milliseconds(2)))
            return true;
        if ((stop && stop->load()) || Clock::now() >= deadline)
            return false;
        if (pump)
            pump();
    }
}

void UdpNetwork::releaseSlot()
{
    slots_.release();
}

} // namespace ztx
