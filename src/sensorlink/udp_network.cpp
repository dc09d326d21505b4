#include "sensorlink/udp_network.h"

#include <QLoggingCategory>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcUdp, "ztx.sensorlink.udp")

namespace ztx {

using Clock = std::chrono::steady_clock;

namespace {
constexpr std::chrono::milliseconds kPumpSlice{1};
constexpr size_t kDatagramMax = 65536;
// Datagrams one channel may hand over before the next channel's turn.
constexpr int kReadBudget = 64;
constexpr int kEventsPerWait = 64;
} // namespace

// One try waiting for its reply. The receiver thread collects its datagrams
// and completes it; the caller ends it itself when its time is over. Whoever
// takes it off the channel first decides how it ends.
struct PendingTry
{
    int expected = 1;
    Clock::time_point deadline;
    std::vector<QByteArray> pieces;
    int ignored = 0; // datagrams of other senders while this try waited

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

UdpChannel::UdpChannel(int sensor) : sensor_(sensor) {}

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
        socket_ = -1;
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

    localPort_ = localPort;
    remoteAddress_ = remoteAddress;
    remotePort_ = remotePort;
    closing_ = false;
    // The event names the sensor and this opening, so that an event of a
    // channel closed meanwhile never reaches its successor.
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = (generation_ << 8) | quint64(sensor_);
    if (::epoll_ctl(pollFd_, EPOLL_CTL_ADD, socket_, &event) != 0)
        return fail("epoll_ctl");
    return true;
}

void UdpChannel::close()
{
    std::shared_ptr<PendingTry> pending;
    {
        // A caller may still hold the channel, and the network's receiver
        // may be about to read it; both use the socket only under the lock
        // and only while the channel is open, so the socket can go now and
        // the port can be bound again at once.
        std::lock_guard lock(mutex_);
        closing_ = true;
        pending = std::move(pending_);
        if (socket_ >= 0) {
            ::epoll_ctl(pollFd_, EPOLL_CTL_DEL, socket_, nullptr);
            ::close(socket_);
        }
        socket_ = -1;
    }
    if (pending)
        complete(*pending, TryOutcome::Closed);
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
        remote.sin_addr.s_addr = htonl(remoteAddress_);
        remote.sin_port = htons(remotePort_);
        const ssize_t sent = ::sendto(socket_, frame.constData(), static_cast<size_t>(frame.size()), MSG_DONTWAIT,
                                      reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
        if (sent != frame.size()) {
            qCWarning(lcUdp) << "sensor" << sensor_ << "send failed:" << std::strerror(errno);
            outcome.status = TryOutcome::SendFailed;
            return outcome;
        }
        pending_ = pending;
    }

    // Ends the try unless the receiver has just completed it.
    auto end = [&](TryOutcome::Status status) {
        {
            std::lock_guard channelLock(mutex_);
            if (pending_ != pending)
                return;
            pending_.reset();
        }
        complete(*pending, status);
    };
    const auto slice = pump ? kPumpSlice : stop ? std::chrono::milliseconds(20) : timeout;
    std::unique_lock lock(pending->mutex);
    while (!pending->done) {
        const auto now = Clock::now();
        if (now >= pending->deadline || (stop && stop->load())) {
            const auto status = now >= pending->deadline ? TryOutcome::TimedOut : TryOutcome::Closed;
            lock.unlock();
            end(status);
            lock.lock();
            continue;
        }
        pending->cv.wait_until(lock, std::min(pending->deadline, now + slice));
        if (pump && !pending->done) {
            lock.unlock();
            pump();
            lock.lock();
        }
    }
    outcome.status = pending->status;
    outcome.pieces = std::move(pending->pieces);
    {
        // The receiver counts only while the try is on the channel.
        std::lock_guard channelLock(mutex_);
        outcome.ignored = pending->ignored;
    }
    return outcome;
}

void UdpChannel::readReady(std::vector<char>& buffer, int budget)
{
    for (int i = 0; i < budget; ++i) {
        std::shared_ptr<PendingTry> finished;
        {
            std::lock_guard lock(mutex_);
            if (socket_ < 0)
                return;
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t got = ::recvfrom(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                           reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return; // nothing more for now (or an error the next event tells again)
            }
            // Only the sensor's own address and port may answer: anything
            // else on this port (another local process, a spoofed source
            // address from another port) would otherwise complete the try.
            if (from.sin_family != AF_INET || ntohl(from.sin_addr.s_addr) != remoteAddress_
                || ntohs(from.sin_port) != remotePort_) {
                ignored_.fetch_add(1);
                if (pending_)
                    ++pending_->ignored;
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
            complete(*finished, TryOutcome::Complete);
    }
}

UdpNetwork::UdpNetwork(const Config& config) : config_(config), slots_(std::clamp(config.exchangeSlots, 1, 32))
{
    config_.exchangeSlots = std::clamp(config.exchangeSlots, 1, 32);
    pollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.u64 = 0; // no sensor 0
    if (pollFd_ < 0 || wakeFd_ < 0 || ::epoll_ctl(pollFd_, EPOLL_CTL_ADD, wakeFd_, &wake) != 0) {
        qCWarning(lcUdp) << "cannot set up the link's receiver:" << std::strerror(errno);
        return;
    }
    receiver_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "ztx-recv");
        receiverLoop();
    });
}

UdpNetwork::~UdpNetwork()
{
    closeAll();
    if (receiver_.joinable()) {
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
        receiver_.join();
    }
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
    if (pollFd_ >= 0)
        ::close(pollFd_);
}

void UdpNetwork::receiverLoop()
{
    std::vector<char> buffer(kDatagramMax);
    epoll_event events[kEventsPerWait];
    for (;;) {
        const int ready = ::epoll_wait(pollFd_, events, kEventsPerWait, -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            qCWarning(lcUdp) << "the link's receiver failed:" << std::strerror(errno);
            return;
        }
        for (int i = 0; i < ready; ++i) {
            const quint64 key = events[i].data.u64;
            const int n = int(key & 0xff);
            if (n == 0)
                return; // the network is going
            std::shared_ptr<UdpChannel> ch;
            {
                std::lock_guard lock(mutex_);
                if (n <= 32 && channels_[size_t(n)] && channels_[size_t(n)]->generation_ == (key >> 8))
                    ch = channels_[size_t(n)];
            }
            if (ch)
                ch->readReady(buffer, kReadBudget);
        }
    }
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
    if (!receiver_.joinable()) {
        if (error)
            *error = QStringLiteral("the link has no receiver for sensor %1").arg(n);
        return false;
    }
    std::shared_ptr<UdpChannel> channel(new UdpChannel(n));
    channel->pollFd_ = pollFd_;
    // The table stays locked from the socket's entry into the epoll set
    // until the channel is in the table, so its first datagram finds it.
    std::lock_guard lock(mutex_);
    channel->generation_ = nextGeneration_++;
    if (!channel->open(config_.localAddress, static_cast<quint16>(localPort), remoteAddress,
                       static_cast<quint16>(remotePort), error))
        return false;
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
