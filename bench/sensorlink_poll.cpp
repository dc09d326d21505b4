// Load of the sensor link: 32 sensors on loopback, each polled every 100 ms
// through the data-read worker as the sensor windows poll them, for a while
// (10 s unless a number of seconds is given). Prints the round trip from the
// request to its WM_SENSOR_DATA (median, p99), the lost exchanges and the CPU
// time of this process (the link and the event loop; the sensors answer from
// a child process), beside a plain UDP ping-pong measured in the same run.
// Exits 1 when a target is missed: round-trip p99 below 1 ms, median within
// 3 times the plain ping-pong, no exchange lost, the whole process below 3 %
// of one core.
//
//   bench_sensorlink_poll [seconds]
#include "protocol/sensor_frame.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_messages.h"
#include "sensorlink/sensor_workers.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSensors = 32;
constexpr quint32 kLoopback = 0x7F000001;

int boundSocket(int port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(kLoopback);
    address.sin_port = htons(static_cast<quint16>(port));
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// The sensors: a trend reply of 146 bytes to every data read, and a plain
// echo on the ping port. Runs until killed.
[[noreturn]] void serveSensors(int remoteBase, int pingPort, int readyPipe)
{
    ::prctl(PR_SET_NAME, "sensors");
    std::vector<pollfd> fds;
    for (int n = 1; n <= kSensors; ++n)
        fds.push_back({boundSocket(remoteBase + n), POLLIN, 0});
    fds.push_back({boundSocket(pingPort), POLLIN, 0});
    const char ready = 1;
    [[maybe_unused]] ssize_t w = ::write(readyPipe, &ready, 1);
    std::vector<QByteArray> replies;
    for (int n = 1; n <= kSensors; ++n)
        replies.push_back(ztx::buildFrame(n, QByteArray(137, '0')));
    char buffer[2048];
    for (;;) {
        if (::poll(fds.data(), fds.size(), -1) <= 0)
            continue;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN))
                continue;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got =
                ::recvfrom(fds[i].fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (got <= 0)
                continue;
            if (i == kSensors)
                ::sendto(fds[i].fd, buffer, static_cast<size_t>(got), 0, reinterpret_cast<sockaddr*>(&from), length);
            else
                ::sendto(fds[i].fd, replies[i].constData(), static_cast<size_t>(replies[i].size()), 0,
                         reinterpret_cast<sockaddr*>(&from), length);
        }
    }
}

std::pair<int, int> freeBases()
{
    for (int local = 30000 + (::getpid() % 200) * 100; local < 64000; local += 100) {
        bool free = true;
        for (int port = local + 1; port <= local + 99 && free; ++port) {
            const int fd = boundSocket(port);
            free = fd >= 0;
            if (fd >= 0)
                ::close(fd);
        }
        if (free)
            return {local, local + 40};
    }
    return {30000, 30040};
}

// CPU seconds of this process's threads by the first part of their names.
std::map<std::string, double> threadCpu()
{
    std::map<std::string, double> byName;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        name = name.substr(0, name.find_first_of("-0123456789", 4));
        // schedstat: nanoseconds on the CPU first.
        std::ifstream schedstat(entry.path() / "schedstat");
        double nanoseconds = 0;
        schedstat >> nanoseconds;
        byName[name] += nanoseconds / 1e9;
    }
    return byName;
}

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Stats
{
    double median = 0;
    double p99 = 0;
};

Stats summarise(std::vector<double> microseconds)
{
    Stats stats;
    if (microseconds.empty())
        return stats;
    std::sort(microseconds.begin(), microseconds.end());
    stats.median = microseconds[microseconds.size() / 2];
    stats.p99 = microseconds[std::min(microseconds.size() - 1, microseconds.size() * 99 / 100)];
    return stats;
}

std::vector<double> pingPong(int pingPort, int count)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(kLoopback);
    to.sin_port = htons(static_cast<quint16>(pingPort));
    const QByteArray ping = ztx::buildFrame(1, "RD");
    std::vector<double> times;
    char buffer[256];
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        ::sendto(fd, ping.constData(), static_cast<size_t>(ping.size()), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to);
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) == 1 && ::recv(fd, buffer, sizeof buffer, 0) > 0)
            times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ::close(fd);
    return times;
}

// The main frame of the run: takes the data messages and measures them.
class PollFrame : public QObject
{
public:
    explicit PollFrame(ztx::SensorLink& link) : link_(link), sentAt_(kSensors + 1) {}

    void poll(int n)
    {
        ztx::SensorLinkState& state = *link_.state(n);
        if (state.requestPending.load()) {
            ++busy;
            return;
        }
        sentAt_[static_cast<size_t>(n)] = Clock::now();
        link_.workers().readData(n);
    }

    bool event(QEvent* event) override
    {
        if (event->type() != ztx::messageEventType(WM_SENSOR_DATA))
            return QObject::event(event);
        auto* message = static_cast<ztx::SensorMessageEvent*>(event);
        const int n = message->sensor();
        roundTrips.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - sentAt_[static_cast<size_t>(n)]).count());
        if (message->lParam() == 0)
            ++lost;
        else
            ++answered[static_cast<size_t>(n)];
        link_.state(n)->requestPending.store(0);
        return true;
    }

    std::vector<double> roundTrips;
    std::vector<int> answered = std::vector<int>(kSensors + 1);
    int lost = 0;
    int busy = 0;

private:
    ztx::SensorLink& link_;
    std::vector<Clock::time_point> sentAt_;
};

// Another local process that floods sensor 1's port from a port of its own:
// `count` datagrams spread over `seconds`, starting half a second in.
pid_t startFlood(int localPort, int count, int seconds)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(kLoopback);
    to.sin_port = htons(static_cast<quint16>(localPort));
    const QByteArray garbage = ztx::buildFrame(1, "00000001,00000001");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto start = Clock::now();
    const auto span = std::chrono::duration<double>(std::max(1, seconds - 1));
    for (int i = 0; i < count; ++i) {
        ::sendto(fd, garbage.constData(), static_cast<size_t>(garbage.size()), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to);
        if (i % 100 == 99)
            std::this_thread::sleep_until(start
                                          + std::chrono::duration_cast<Clock::duration>(span * (double(i) / count)));
    }
    ::_exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    // "flood": 100,000 datagrams from another port towards sensor 1 during the run.
    const bool flood = argc > 2 && std::strcmp(argv[2], "flood") == 0;
    constexpr int kFloodDatagrams = 100000;
    const auto [localBase, remoteBase] = freeBases();
    const int pingPort = remoteBase + 50;

    int ready[2];
    if (::pipe(ready) != 0)
        return 1;
    const pid_t child = ::fork();
    if (child == 0)
        serveSensors(remoteBase, pingPort, ready[1]);
    char byte = 0;
    [[maybe_unused]] ssize_t r = ::read(ready[0], &byte, 1);

    const Stats ping = summarise(pingPong(pingPort, 2000));

    ztx::SensorLinkSettings settings;
    settings.localPortBase = localBase;
    settings.remotePortBase = remoteBase;
    settings.qLogFlag = false;
    ztx::SensorLink link(settings);
    for (int n = 1; n <= kSensors; ++n) {
        QString error;
        if (!link.openChannel(n, kLoopback, &error)) {
            std::fprintf(stderr, "sensor %d: %s\n", n, qPrintable(error));
            return 1;
        }
    }
    PollFrame frame(link);
    link.workers().setReceiver(&frame);

    std::vector<std::unique_ptr<QTimer>> timers;
    for (int n = 1; n <= kSensors; ++n) {
        auto timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(100);
        QObject::connect(timer.get(), &QTimer::timeout, &frame, [&frame, n] { frame.poll(n); });
        // The sensor windows open one after another: their polls do not beat together.
        QTimer::singleShot(n * 3, timer.get(), qOverload<>(&QTimer::start));
        timers.push_back(std::move(timer));
    }
    const double cpuBefore = cpuSeconds();
    const std::map<std::string, double> perThreadBefore = threadCpu();
    const auto wallBefore = Clock::now();
    const pid_t flooder = flood ? startFlood(localBase + 1, kFloodDatagrams, seconds) : 0;
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    if (flooder > 0)
        ::waitpid(flooder, nullptr, 0);
    const quint64 ignoredBySensor1 = link.network().channel(1)->ignoredDatagrams();
    timers.clear();
    link.workers().joinAll();
    QCoreApplication::processEvents();
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    const double cpu = cpuSeconds() - cpuBefore;
    const std::map<std::string, double> perThread = threadCpu();
    link.workers().setReceiver(nullptr);
    link.shutdown();
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);

    const Stats trips = summarise(frame.roundTrips);
    std::printf("plain UDP ping-pong     : median %8.1f us   p99 %8.1f us\n", ping.median, ping.p99);
    std::printf("sensor link data read   : median %8.1f us   p99 %8.1f us   (%zu exchanges, %d sensors, %d s)\n",
                trips.median, trips.p99, frame.roundTrips.size(), kSensors, seconds);
    std::printf("lost exchanges          : %d   polls skipped while busy: %d\n", frame.lost, frame.busy);
    double linkCpu = 0;
    std::printf("CPU by thread          :");
    for (const auto& [name, seconds] : perThread) {
        const auto before = perThreadBefore.find(name);
        const double used = seconds - (before == perThreadBefore.end() ? 0.0 : before->second);
        std::printf("  %s %.3f s", name.c_str(), used);
        if (name.rfind("ztx-", 0) == 0)
            linkCpu += used;
    }
    std::printf("\n");
    std::printf("CPU of the link threads: %.3f s in %.1f s = %.2f %% of one core\n", linkCpu, wall,
                100.0 * linkCpu / wall);
    std::printf("CPU of the whole process (link, timers and event loop): %.3f s = %.2f %% of one core\n", cpu,
                100.0 * cpu / wall);
    if (flood) {
        const auto recv = perThread.find("ztx-io");
        const auto recvBefore = perThreadBefore.find("ztx-io");
        const double recvCpu = (recv == perThread.end() ? 0.0 : recv->second)
                               - (recvBefore == perThreadBefore.end() ? 0.0 : recvBefore->second);
        std::printf("flood of %d datagrams from another port at sensor 1: %llu dropped by its channel; "
                    "sensor 1 answered %d polls, sensor 2 %d (of about %d each); all receivers %.3f s CPU\n",
                    kFloodDatagrams, static_cast<unsigned long long>(ignoredBySensor1), frame.answered[1],
                    frame.answered[2], seconds * 10, recvCpu);
    }
    // The plain ping-pong above is the baseline of the same run.
    const bool tripsMet = trips.p99 < 1000 && trips.median <= 3 * ping.median;
    const bool cpuMet = 100.0 * cpu / wall < 3.0;
    const bool met = tripsMet && cpuMet && frame.lost == 0;
    std::printf("target (p99 < 1 ms: %s, median within 3 x plain UDP: %.1f x, no loss: %s, whole process < 3 %% of a "
                "core: %s): %s\n",
                trips.p99 < 1000 ? "met" : "NOT met", trips.median / std::max(1.0, ping.median),
                frame.lost == 0 ? "met" : "NOT met", cpuMet ? "met" : "NOT met", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
