// The host serial link over pseudo-terminal pairs, beside a plain echo:
//   - request-to-reply time of "DA01E6" (median and 99th percentile), for a
//     plain echo of the same bytes on another pair and for the link, its log
//     off and on, idle and measuring sensor (target: at most 3 times the echo);
//   - the receive thread's CPU while no request comes for 10 s (target: under
//     0.5 % of one core).
//
//   bench_host_link [requests, default 10000] [idle seconds, default 10]
#include "interfaces/gui/serial_host_port.h"
#include "interfaces/remote_com.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Pair
{
    int host = -1;
    int terminal = -1;
    char name[256] = {};
    Pair()
    {
        openpty(&host, &terminal, name, nullptr, nullptr);
        for (int fd : {host, terminal}) {
            termios t {};
            tcgetattr(fd, &t);
            cfmakeraw(&t);
            tcsetattr(fd, TCSANOW, &t);
        }
    }
    ~Pair()
    {
        ::close(host);
        ::close(terminal);
    }
};

// Reads from fd until the bytes end with CR LF.
bool readLine(int fd)
{
    char buf[1024];
    char last[2] = {0, 0};
    for (;;) {
        pollfd p {fd, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0)
            return false;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return false;
        if (n >= 2) {
            last[0] = buf[n - 2];
            last[1] = buf[n - 1];
        } else {
            last[0] = last[1];
            last[1] = buf[0];
        }
        if (last[0] == '\r' && last[1] == '\n')
            return true;
    }
}

void print(const char* what, std::vector<double> micros, double baseline)
{
    std::sort(micros.begin(), micros.end());
    const double median = micros.empty() ? 0 : micros[micros.size() / 2];
    const double p99 = micros.empty() ? 0 : micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    if (baseline > 0)
        std::printf("%-34s median %8.1f us  p99 %8.1f us  (%.2f x echo)\n", what, median, p99, median / baseline);
    else
        std::printf("%-34s median %8.1f us  p99 %8.1f us\n", what, median, p99);
}

std::vector<double> roundTrips(int host, int count)
{
    static const char request[] = "DA01E6\r\n";
    std::vector<double> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const auto t0 = Clock::now();
        if (::write(host, request, 8) != 8 || !readLine(host))
            break;
        out.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    QTemporaryDir home;
    qputenv("ZTX_HOME", home.path().toLocal8Bit());

    // The echo: a thread that writes back what it reads, as fast as it can.
    double echoMedian = 0;
    {
        Pair echo;
        std::atomic<bool> run{true};
        std::thread echoer([&] {
            char buf[1024];
            while (run.load()) {
                pollfd p {echo.terminal, POLLIN, 0};
                if (poll(&p, 1, 50) <= 0)
                    continue;
                const ssize_t n = ::read(echo.terminal, buf, sizeof buf);
                if (n > 0 && ::write(echo.terminal, buf, size_t(n)) != n)
                    break;
            }
        });
        const auto micros = roundTrips(echo.host, count);
        echoMedian = median(micros);
        print("plain echo", micros, 0);
        run.store(false);
        echoer.join();
    }

    Pair pair;
    qputenv("ZTX_COM2", pair.name);
    ztx::CRemoteCom link(&ztx::SerialHostPort::create);
    if (link.Open(2, 0, 0) != 1) {
        std::fprintf(stderr, "the link did not open %s\n", pair.name);
        return 1;
    }
    link.SetLogFlag(0);
    print("link, idle sensor, log off", roundTrips(pair.host, count), echoMedian);
    link.SetSensorState(1, 1);
    link.SetSensorUnit(1, 1);
    link.SetSensorMasses(1, {4, 18, 28, 32, 44, 0, 0, 0, 0, 0, 0, 0});
    link.SetSensorValues(1, {1e-9f, 2e-8f, 3e-7f, 4e-6f, 5e-5f});
    print("link, data reply, log off", roundTrips(pair.host, count), echoMedian);
    link.SetLogFlag(1);
    link.SetLogDirSize(4000000);
    print("link, data reply, log on", roundTrips(pair.host, count), echoMedian);

    const double before = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const double used = cpuSeconds() - before;
    std::printf("receive thread idle for %d s: %.3f %% of one core (target < 0.5 %%)\n", idleSeconds,
                100.0 * used / idleSeconds);
    link.ClosePort();
    return 0;
}
