#include "interfaces/edpms_connection.h"

#include "interfaces/edpms_answers.h"
#include "platform/number_text.h"

#include <QLoggingCategory>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcEdpmsLink, "ztx.interfaces.edpms.link")

namespace ztx {

namespace {

constexpr const char* kSocketFailure = "TCP/IP socket initialization failure";

int pollTimeout(std::chrono::milliseconds wait)
{
    return int(std::clamp<qint64>(wait.count(), 0, 0x7FFFFFFF));
}

} // namespace

EdpmsConnection::EdpmsConnection(Options options, Events events)
    : options_(std::move(options)), events_(std::move(events))
{
}

EdpmsConnection::~EdpmsConnection()
{
    stop(std::chrono::milliseconds(10000));
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

std::chrono::milliseconds EdpmsConnection::scaled(int ms) const
{
    const double scale = options_.timeScale > 0 ? options_.timeScale : 1.0;
    return std::chrono::milliseconds(qint64(double(ms) / scale));
}

bool EdpmsConnection::start()
{
    if (worker_.joinable())
        return true;
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        qCWarning(lcEdpmsLink) << "no wake descriptor:" << std::strerror(errno);
        return false;
    }
    worker_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "ztx-edpms");
        run();
        std::lock_guard lock(doneMutex_);
        done_ = true;
        doneCv_.notify_all();
    });
    return true;
}

bool EdpmsConnection::stop(std::chrono::milliseconds wait)
{
    if (!worker_.joinable())
        return true;
    if (wakeFd_ >= 0) {
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
    }
    ending_.store(true);
    {
        std::lock_guard lock(socketMutex_);
        shutDownLocked();
    }
    bool ended;
    {
        std::unique_lock lock(doneMutex_);
        ended = doneCv_.wait_for(lock, wait, [this] { return done_; });
    }
    if (!ended)
        qCWarning(lcEdpmsLink) << "the worker did not end within" << wait.count() << "ms; waiting on";
    // Every wait of the worker ends on the wake descriptor, so this returns.
    worker_.join();
    return ended;
}

bool EdpmsConnection::sendNow(QByteArrayView bytes)
{
    std::lock_guard lock(socketMutex_);
    if (socket_ < 0 || !connected_.load())
        return false;
    pollfd p{socket_, POLLOUT, 0};
    const bool writable = ::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP));
    const ssize_t taken =
        writable ? ::send(socket_, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT) : -1;
    if (taken > 0)
        exchanged_.store(true);
    const bool sent = taken == bytes.size();
    if (!sent)
        failedConnection_ = connection_;
    return sent;
}

void EdpmsConnection::dropConnection()
{
    std::lock_guard lock(socketMutex_);
    // The worker may have ended the connection that failed and made a new
    // one since: that one has failed nothing and stays.
    if (socket_ >= 0 && failedConnection_ != connection_)
        return;
    shutDownLocked();
}

void EdpmsConnection::shutDownLocked()
{
    if (socket_ >= 0)
        ::shutdown(socket_, SHUT_RDWR);
    connected_.store(false);
}

bool EdpmsConnection::sleepUnlessWoken(std::chrono::milliseconds wait)
{
    pollfd p{wakeFd_, POLLIN, 0};
    for (;;) {
        const int r = ::poll(&p, 1, pollTimeout(wait));
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0 || ending_.load();
    }
}

bool EdpmsConnection::connectSocket(int fd)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(options_.port);
    if (::inet_pton(AF_INET, options_.address.constData(), &to.sin_addr) != 1)
        return false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;
    // A host that does not answer would hold a blocking connect for minutes;
    // this one ends at its own time-out or at once at exit.
    pollfd p[2] = {{fd, POLLOUT, 0}, {wakeFd_, POLLIN, 0}};
    int r;
    do
        r = ::poll(p, 2, pollTimeout(scaled(options_.connectTimeoutMs)));
    while (r < 0 && errno == EINTR);
    if (r <= 0 || p[1].revents || !(p[0].revents & (POLLOUT | POLLERR | POLLHUP)))
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

void EdpmsConnection::run()
{
    const auto status = [this](int s) {
        if (events_.status)
            events_.status(s);
    };
    const auto line = [this](const QByteArray& text) {
        if (events_.connectionLine)
            events_.connectionLine(text);
    };
    status(0);
    const QByteArray attempt = formatTextC("Connect Ip=%s Port=%d", options_.address.constData(), int(options_.port));
    // Connections in a row that the host ended before any exchange: the
    // first is logged as any other, the rest as one line with their count
    // when the row ends.
    int emptyInARow = 0;
    const auto endEmptyRow = [&] {
        if (emptyInARow > 1)
            line(formatTextC("Connections ended by the host before any exchange: %d", emptyInARow - 1));
        emptyInARow = 0;
    };
    while (!ending_.load()) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            qCWarning(lcEdpmsLink) << "no socket:" << std::strerror(errno);
            if (events_.fatal)
                events_.fatal(QString::fromLatin1(kSocketFailure));
            return;
        }
        const bool ok = connectSocket(fd);
        if (events_.attempted)
            events_.attempted();
        if (!ok) {
            endEmptyRow();
            line(attempt + " NG");
            ::close(fd);
            if (sleepUnlessWoken(scaled(options_.connectIntervalMs)))
                return;
            continue;
        }
        // After an empty connection the next one is logged once it has
        // exchanged something, behind the count of those before it.
        bool okLogged = emptyInARow == 0;
        const auto logOk = [&] {
            if (okLogged)
                return;
            endEmptyRow();
            line(attempt + " OK");
            okLogged = true;
        };
        if (okLogged)
            line(attempt + " OK");
        if (ending_.load()) {
            ::close(fd);
            return;
        }
        {
            std::lock_guard lock(socketMutex_);
            socket_ = fd;
            ++connection_;
            exchanged_.store(false);
            connected_.store(true);
        }
        status(1);

        char buffer[kEdpmsReceiveMax];
        pollfd p[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        for (;;) {
            const int r = ::poll(p, 2, -1);
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0 || p[1].revents)
                break;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (got <= 0)
                break;
            exchanged_.store(true);
            logOk();
            if (events_.received)
                events_.received(QByteArrayView(buffer, got));
        }
        const bool empty = !exchanged_.load() && !ending_.load();
        if (!empty)
            logOk();
        if (okLogged)
            line("-1 = recv");
        if (!empty)
            endEmptyRow();
        else
            ++emptyInARow;
        {
            std::lock_guard lock(socketMutex_);
            socket_ = -1;
            connected_.store(false);
            ::close(fd);
        }
        status(0);
        if (empty && sleepUnlessWoken(scaled(options_.connectIntervalMs))) {
            endEmptyRow();
            return;
        }
    }
    endEmptyRow();
}

} // namespace ztx
