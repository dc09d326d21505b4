// The EDPMS connection's thread hand-offs: the batch gate that the GUI thread
// closes and the worker passes, and a give-up that must name the connection
// whose send failed.
#include "interfaces/edpms_connection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using ztx::BatchGate;
using ztx::EdpmsConnection;

namespace {

template <typename Pred>
bool waitFor(Pred pred, std::chrono::milliseconds limit = 5s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// A host on loopback that accepts one connection at a time.
class LoopbackHost
{
public:
    LoopbackHost()
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 4);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~LoopbackHost()
    {
        if (peer_ >= 0)
            ::close(peer_);
        ::close(listen_);
    }
    quint16 port() const { return port_; }
    bool accept(std::chrono::milliseconds wait = 5s)
    {
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, int(wait.count())) != 1)
            return false;
        peer_ = ::accept(listen_, nullptr, nullptr);
        return peer_ >= 0;
    }
    // Closes the host's end; with unread bytes waiting the client sees a reset.
    void closePeer()
    {
        ::close(peer_);
        peer_ = -1;
    }
    // True when the client's end of the current connection has been shut
    // down within `wait`; what it sent before is read and dropped.
    bool peerEnded(std::chrono::milliseconds wait)
    {
        const auto end = std::chrono::steady_clock::now() + wait;
        static char buffer[1 << 16];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{peer_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) != 1)
                return false;
            const ssize_t got = ::recv(peer_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
                return true;
        }
    }

private:
    int listen_ = -1;
    int peer_ = -1;
    quint16 port_ = 0;
};

} // namespace

TEST(EdpmsBatchGate, AGateClosedOnOneThreadIsOpenedOnAnotherAndPassedOnAThird)
{
    struct Case
    {
        const char* name;
        bool openedMeanwhile;
        bool passes;
    } cases[] = {
        {"held for the whole wait", false, false},
        {"opened by another thread within the wait", true, true},
    };
    for (const Case& c : cases) {
        BatchGate gate;
        std::thread([&] { gate.close(); }).join();
        ASSERT_TRUE(gate.isClosed()) << c.name;
        std::atomic<bool> passed{false};
        std::thread passer([&] { passed = gate.closeWithin(c.openedMeanwhile ? 5s : 60ms); });
        if (c.openedMeanwhile) {
            std::this_thread::sleep_for(20ms);
            std::thread([&] { gate.open(); }).join();
        }
        passer.join();
        EXPECT_EQ(passed.load(), c.passes) << c.name;
        // Whoever got through holds it; anyone may open it again.
        EXPECT_TRUE(gate.isClosed()) << c.name;
        gate.open();
        EXPECT_TRUE(gate.closeWithin(0ms)) << c.name;
    }
}

TEST(EdpmsBatchGate, ABatchInProgressHoldsTheWorkersAnswerUntilItsEnd)
{
    BatchGate gate;
    gate.close();
    std::atomic<bool> through{false};
    std::thread worker([&] {
        through = gate.closeWithin(5s);
        gate.open();
    });
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(through.load());
    gate.open();
    worker.join();
    EXPECT_TRUE(through.load());
    EXPECT_FALSE(gate.isClosed());
}

TEST(EdpmsConnectionDrop, GivingUpAFailedConnectionLeavesTheOneTheWorkerMadeSince)
{
    LoopbackHost host;
    EdpmsConnection::Options options;
    options.address = "127.0.0.1";
    options.port = host.port();
    options.connectIntervalMs = 50;
    options.connectTimeoutMs = 1000;
    std::atomic<int> connections{0};
    EdpmsConnection::Events events;
    events.status = [&](int s) {
        if (s == 1)
            ++connections;
    };
    EdpmsConnection link(options, events);
    ASSERT_TRUE(link.start());
    ASSERT_TRUE(host.accept());
    ASSERT_TRUE(waitFor([&] { return connections.load() == 1 && link.connected(); }));

    // The host stops reading: a big send is not taken whole, the send fails.
    const QByteArray block(8 << 20, 'x');
    ASSERT_FALSE(link.sendNow(block));
    // Before the GUI thread gives that connection up, the host resets it and
    // the worker connects again.
    host.closePeer();
    ASSERT_TRUE(host.accept());
    ASSERT_TRUE(waitFor([&] { return connections.load() == 2 && link.connected(); }));

    link.dropConnection();
    EXPECT_TRUE(link.connected());
    EXPECT_FALSE(host.peerEnded(100ms));
    EXPECT_TRUE(link.sendNow("ALIVE"));

    // A send failing on this connection is given up as before. Bytes went
    // out on it, so the worker connects again at once once it sees the end
    // (the host's backlog takes the connect without an accept): connected
    // again is right only with a third connection made since.
    ASSERT_FALSE(link.sendNow(block));
    link.dropConnection();
    if (link.connected())
        EXPECT_TRUE(waitFor([&] { return connections.load() == 3; }));
    EXPECT_TRUE(host.peerEnded(2s));
    EXPECT_TRUE(link.stop(5s));
}

namespace {

// A host that takes each connection and ends it at once, after `greeting`
// when there is one, `count` times; the client's attempts and its log lines
// are counted.
struct ResettingHost
{
    LoopbackHost host;
    std::mutex mutex;
    std::vector<std::string> lines;
    std::atomic<int> attempts{0};

    EdpmsConnection::Options options(int intervalMs)
    {
        EdpmsConnection::Options o;
        o.address = "127.0.0.1";
        o.port = host.port();
        o.connectIntervalMs = intervalMs;
        o.connectTimeoutMs = 1000;
        return o;
    }
    EdpmsConnection::Events events()
    {
        EdpmsConnection::Events e;
        e.attempted = [this] { ++attempts; };
        e.connectionLine = [this](QByteArrayView text) {
            std::lock_guard lock(mutex);
            lines.emplace_back(text.data(), size_t(text.size()));
        };
        return e;
    }
    std::vector<std::string> linesSoFar()
    {
        std::lock_guard lock(mutex);
        return lines;
    }
};

} // namespace

TEST(EdpmsConnectionResets, AHostThatEndsEveryConnectionUnusedIsCalledAgainAfterTheInterval)
{
    // Before, the client called again at once: hundreds of connections a
    // second, two log lines each.
    ResettingHost h;
    EdpmsConnection link(h.options(200), h.events());
    ASSERT_TRUE(link.start());
    const auto begin = std::chrono::steady_clock::now();
    int served = 0;
    while (std::chrono::steady_clock::now() - begin < 1s && h.host.accept(500ms)) {
        h.host.closePeer();
        ++served;
    }
    EXPECT_GE(served, 3);
    EXPECT_LE(served, 7) << "reset connections are called again after the interval only";
    // The host now answers on each connection: the next call follows at once.
    const int before = h.attempts.load();
    const auto greeted = std::chrono::steady_clock::now();
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(h.host.accept(1s));
        ASSERT_TRUE(waitFor([&] { return link.connected(); }));
        ASSERT_TRUE(link.sendNow("ALIVE"));
        h.host.closePeer();
        ASSERT_TRUE(waitFor([&] { return !link.connected() || h.attempts.load() > before + k + 1; }));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - greeted, 800ms) << "a connection that exchanged reconnects at once";
    EXPECT_TRUE(link.stop(5s));

    // The first unused connection is logged as any other, those after it
    // as one line with their count, before the next used one.
    const std::vector<std::string> lines = h.linesSoFar();
    const auto count = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    const std::string summary = "Connections ended by the host before any exchange: " + std::to_string(served - 1);
    EXPECT_EQ(count(summary), 1) << "lines: " << lines.size();
    // One more connection may have been made before the stop.
    EXPECT_GE(count(" OK"), 1 + 5);
    EXPECT_LE(count(" OK"), 1 + 5 + 1);
    EXPECT_EQ(count("-1 = recv"), count(" OK"));
}
