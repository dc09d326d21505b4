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
#include <ctime>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcUdp, "ztx.sensorlink.udp")

namespace ztx {

using Clock = std::chrono::steady_clock;

namespace {
constexpr std::chrono::milliseconds kPumpSlice{1};
constexpr size_t kDatagramMax = 65536;
// Datagrams one channel may hand over before the next channel's turn, and
// datagrams taken from the socket in one call.
constexpr int kReadBudget = 64;
constexpr int kReceiveBatch = 8;
constexpr int kEventsPerWait = 64;
// The epoll key of the network's wake descriptor; a channel's key holds its
// sensor number (1 to 32) in the low byte.
constexpr quint64 kWakeKey = 0;
} // namespace

// One try waiting for its reply. The I/O thread collects its datagrams and
// completes it; the caller of a synchronous try ends it itself when its time
// is over, an asynchronous try ends on the I/O thread's timer. Whoever takes
// it off the channel first decides how it ends.
struct PendingTry
{
    int expected = 1;
    Clock::time_point sentAt;
    Clock::time_point deadline;
    std::vector<QByteArray> pieces;
    int ignored = 0; // datagrams of other senders while this try waited

    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    TryOutcome::Status status = TryOutcome::Closed;

    // Asynchronous tries only (I/O thread).
    UdpChannel::TryDone onDone;
    UdpNetwork::TimerId timer = 0;
};

namespace {
// True when this call ended the try.
bool complete(PendingTry& pending, TryOutcome::Status status)
{
    {
        std::lock_guard lock(pending.mutex);
        if (pending.done)
            return false;
        pending.status = status;
        pending.done = true;
    }
    pending.cv.notify_all();
    return true;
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
    if (pending && complete(*pending, TryOutcome::Closed) && pending->onDone) {
        // Its caller hears of it on the I/O thread, after whatever runs there now.
        UdpNetwork* network = network_;
        network->post([network, keep = pending] { deliver(*network, keep); });
    }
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
    if (!send(frame, pending, timeout, outcome))
        return outcome;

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

bool UdpChannel::send(const QByteArray& frame, const std::shared_ptr<PendingTry>& pending,
                      std::chrono::milliseconds timeout, TryOutcome& outcome)
{
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    std::lock_guard lock(mutex_);
    if (closing_ || socket_ < 0)
        return false;
    // A reply of an earlier try that comes only now belongs to no one; the
    // receiver counts it as stray while no try waits.
    outcome.sentAt = Clock::now();
    pending->sentAt = outcome.sentAt;
    pending->deadline = outcome.sentAt + timeout;
    remote.sin_addr.s_addr = htonl(remoteAddress_);
    remote.sin_port = htons(remotePort_);
    const ssize_t sent = ::sendto(socket_, frame.constData(), static_cast<size_t>(frame.size()), MSG_DONTWAIT,
                                  reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
    if (sent != frame.size()) {
        qCWarning(lcUdp) << "sensor" << sensor_ << "send failed:" << std::strerror(errno);
        outcome.status = TryOutcome::SendFailed;
        return false;
    }
    pending_ = pending;
    return true;
}

std::optional<TryOutcome> UdpChannel::startTry(const QByteArray& frame, int pieces, std::chrono::milliseconds timeout,
                                                TryDone done)
{
    TryOutcome outcome;
    auto pending = std::make_shared<PendingTry>();
    pending->expected = qMax(1, pieces);
    pending->onDone = std::move(done);
    if (!send(frame, pending, timeout, outcome))
        return outcome;
    // The timer holds neither the channel nor the try: a channel closed
    // meanwhile has ended the try already, and the timer then finds nothing.
    std::weak_ptr<UdpChannel> channel = weak_from_this();
    std::weak_ptr<PendingTry> weak = pending;
    pending->timer = network_->addTimer(pending->deadline, [channel, weak] {
        const auto c = channel.lock();
        const auto p = weak.lock();
        if (!c || !p)
            return;
        p->timer = 0;
        c->endTry(p, TryOutcome::TimedOut);
    });
    return std::nullopt;
}

void UdpChannel::abandonTry()
{
    std::shared_ptr<PendingTry> pending;
    {
        std::lock_guard lock(mutex_);
        if (pending_ && pending_->onDone)
            pending = pending_;
    }
    if (pending)
        endTry(pending, TryOutcome::Closed);
}

void UdpChannel::endTry(const std::shared_ptr<PendingTry>& pending, int status)
{
    {
        std::lock_guard lock(mutex_);
        if (pending_ != pending)
            return; // the reply or the channel's close took it first
        pending_.reset();
    }
    if (complete(*pending, TryOutcome::Status(status)))
        deliver(*network_, pending);
}

void UdpChannel::deliver(UdpNetwork& network, const std::shared_ptr<PendingTry>& pending)
{
    if (pending->timer != 0) {
        network.cancelTimer(pending->timer);
        pending->timer = 0;
    }
    // The try is off its channel, so the I/O thread counts nothing into it any more.
    TryOutcome outcome;
    outcome.status = pending->status;
    outcome.pieces = std::move(pending->pieces);
    outcome.sentAt = pending->sentAt;
    outcome.ignored = pending->ignored;
    TryDone done = std::move(pending->onDone);
    pending->onDone = nullptr;
    if (done)
        done(std::move(outcome));
}

void UdpChannel::readReady(std::vector<char>& buffer, int budget)
{
    // Several datagrams per call: a reply costs one receive instead of a
    // receive and a second one that finds the socket empty.
    std::array<mmsghdr, kReceiveBatch> messages{};
    std::array<iovec, kReceiveBatch> vectors{};
    std::array<sockaddr_in, kReceiveBatch> senders{};
    while (budget > 0) {
        const int batch = std::min(budget, kReceiveBatch);
        int got = 0;
        {
            std::lock_guard lock(mutex_);
            if (socket_ < 0)
                return;
            for (int i = 0; i < batch; ++i) {
                vectors[size_t(i)] = {buffer.data() + size_t(i) * kDatagramMax, kDatagramMax};
                messages[size_t(i)] = {};
                messages[size_t(i)].msg_hdr.msg_iov = &vectors[size_t(i)];
                messages[size_t(i)].msg_hdr.msg_iovlen = 1;
                messages[size_t(i)].msg_hdr.msg_name = &senders[size_t(i)];
                messages[size_t(i)].msg_hdr.msg_namelen = sizeof(sockaddr_in);
            }
            got = ::recvmmsg(socket_, messages.data(), unsigned(batch), MSG_DONTWAIT, nullptr);
            if (got < 0 && errno == EINTR)
                continue;
        }
        if (got <= 0)
            return; // nothing more for now (or an error the next event tells again)
        budget -= got;
        for (int i = 0; i < got; ++i)
            takeDatagram(senders[size_t(i)], messages[size_t(i)].msg_hdr.msg_namelen, vectors[size_t(i)].iov_base,
                         messages[size_t(i)].msg_len);
        if (got < batch)
            return; // the socket is empty
    }
}

void UdpChannel::takeDatagram(const sockaddr_in& from, socklen_t fromLength, const void* data, unsigned length)
{
    std::shared_ptr<PendingTry> finished;
    {
        std::lock_guard lock(mutex_);
        // Only the sensor's own address and port may answer: anything else
        // on this port (another local process, a spoofed source address
        // from another port) would otherwise complete the try.
        if (fromLength < sizeof from || from.sin_family != AF_INET || ntohl(from.sin_addr.s_addr) != remoteAddress_
            || ntohs(from.sin_port) != remotePort_) {
            ignored_.fetch_add(1);
            if (pending_)
                ++pending_->ignored;
            return;
        }
        if (!pending_) {
            stray_.fetch_add(1);
            return;
        }
        pending_->pieces.emplace_back(static_cast<const char*>(data), static_cast<qsizetype>(length));
        if (static_cast<int>(pending_->pieces.size()) >= pending_->expected)
            finished = std::move(pending_);
    }
    if (finished && complete(*finished, TryOutcome::Complete) && finished->onDone)
        deliver(*network_, finished);
}

UdpNetwork::UdpNetwork(const Config& config) : config_(config), slots_(std::clamp(config.exchangeSlots, 1, 32))
{
    config_.exchangeSlots = std::clamp(config.exchangeSlots, 1, 32);
    pollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.u64 = kWakeKey;
    if (pollFd_ < 0 || wakeFd_ < 0 || ::epoll_ctl(pollFd_, EPOLL_CTL_ADD, wakeFd_, &wake) != 0) {
        qCWarning(lcUdp) << "cannot set up the link's I/O thread:" << std::strerror(errno);
        return;
    }
    io_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "ztx-io");
        ioLoop();
    });
    ioId_ = io_.get_id();
}

UdpNetwork::~UdpNetwork()
{
    closeAll();
    stopIo();
    for (int fd : {wakeFd_, pollFd_}) {
        if (fd >= 0)
            ::close(fd);
    }
}

void UdpNetwork::stopIo()
{
    if (!io_.joinable() || onIoThread())
        return;
    ioStop_.store(true);
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
    io_.join();
    std::lock_guard lock(tasksMutex_);
    tasks_.clear();
}

bool UdpNetwork::onIoThread() const
{
    return std::this_thread::get_id() == ioId_;
}

void UdpNetwork::post(std::function<void()> task)
{
    {
        std::lock_guard lock(tasksMutex_);
        tasks_.push_back(std::move(task));
        // One wake serves every task posted until the thread takes them.
        if (woken_)
            return;
        woken_ = true;
    }
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void UdpNetwork::runTasks()
{
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(tasksMutex_);
        tasks.swap(tasks_);
        woken_ = false;
    }
    for (auto& task : tasks)
        task();
}

UdpNetwork::TimerId UdpNetwork::addTimer(Clock::time_point when, std::function<void()> fire)
{
    const TimerId id = nextTimer_++;
    timers_.emplace(std::make_pair(when, id), std::move(fire));
    timerWhen_.emplace(id, when);
    return id;
}

void UdpNetwork::cancelTimer(TimerId id)
{
    const auto found = timerWhen_.find(id);
    if (found == timerWhen_.end())
        return;
    timers_.erase(std::make_pair(found->second, id));
    timerWhen_.erase(found);
}

void UdpNetwork::runDueTimers()
{
    const auto now = Clock::now();
    while (!timers_.empty() && timers_.begin()->first.first <= now) {
        auto first = timers_.begin();
        std::function<void()> fire = std::move(first->second);
        timerWhen_.erase(first->first.second);
        timers_.erase(first);
        fire();
    }
}

// The wait itself ends at the earliest timer, to the microsecond and without
// a timer descriptor: setting one at every try and again when its reply came
// cost two calls into the system per try.
const timespec* UdpNetwork::sleepTime(timespec& buffer) const
{
    if (timers_.empty())
        return nullptr;
    const auto left = std::max<Clock::duration>(timers_.begin()->first.first - Clock::now(), Clock::duration::zero());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    buffer.tv_sec = time_t(ns / 1000000000);
    buffer.tv_nsec = long(ns % 1000000000);
    return &buffer;
}

void UdpNetwork::ioLoop()
{
    std::vector<char> buffer(kDatagramMax * kReceiveBatch);
    epoll_event events[kEventsPerWait];
    bool fineWaits = true;
    while (!ioStop_.load()) {
        timespec until{};
        const timespec* sleep = sleepTime(until);
        int ready = fineWaits ? ::epoll_pwait2(pollFd_, events, kEventsPerWait, sleep, nullptr) : -1;
        if (ready < 0 && (!fineWaits || errno == ENOSYS)) {
            // A kernel without the fine wait: whole milliseconds, rounded up.
            fineWaits = false;
            const int ms = sleep ? int(sleep->tv_sec * 1000 + (sleep->tv_nsec + 999999) / 1000000) : -1;
            ready = ::epoll_wait(pollFd_, events, kEventsPerWait, ms);
        }
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            qCWarning(lcUdp) << "the link's I/O thread failed:" << std::strerror(errno);
            return;
        }
        for (int i = 0; i < ready; ++i) {
            const quint64 key = events[i].data.u64;
            if (key == kWakeKey) {
                quint64 count = 0;
                [[maybe_unused]] const ssize_t got = ::read(wakeFd_, &count, sizeof count);
                continue;
            }
            const int n = int(key & 0xff);
            std::shared_ptr<UdpChannel> ch;
            {
                std::lock_guard lock(mutex_);
                if (n >= 1 && n <= 32 && channels_[size_t(n)] && channels_[size_t(n)]->generation_ == (key >> 8))
                    ch = channels_[size_t(n)];
            }
            if (ch)
                ch->readReady(buffer, kReadBudget);
        }
        if (ioStop_.load())
            return;
        runTasks();
        runDueTimers();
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
    if (!io_.joinable()) {
        if (error)
            *error = QStringLiteral("the link has no I/O thread for sensor %1").arg(n);
        return false;
    }
    std::shared_ptr<UdpChannel> channel(new UdpChannel(n));
    channel->pollFd_ = pollFd_;
    channel->network_ = this;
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

bool UdpNetwork::tryAcquireSlot()
{
    return slots_.try_acquire();
}

void UdpNetwork::releaseSlot()
{
    slots_.release();
}

} // namespace ztx
