// The EDPMS client's send tick and its memory.
//
// One send tick with 8 units, each sending a full batch of 99 lines to the
// host simulator over loopback (the log off, as its file writes are not the
// send path), beside plain send calls of the same bytes on a connected
// socket; then the client's memory after start-up beside the process before
// it, and its growth after 100,000 data lines.
#include "edpmssim/edpms_host.h"
#include "interfaces/edpms_client.h"
#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace ztx;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kUnits = 8;
constexpr int kLines = 99;
constexpr int kTicks = 200;

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

void makeTrendDoc(CPendrixZTXDoc& d, int sensor)
{
    d.sensorNo = sensor;
    d.measureMode = MeasureTrend;
    d.RemoteMode = 1;
    d.Measuring = 1;
    std::strcpy(d.SensorTypeCopy.name, "TDW202");
    d.recipeNo = 1;
    d.trendIntervalMs = 1000;
    for (int k = 1; k <= 12; ++k) {
        d.Recipe.channelOn[k - 1] = 1;
        d.Recipe.channelMass[k - 1] = qint16(k * 4);
        d.measured[size_t(k)] = 1;
    }
    d.measuredCount = 12;
    d.trendSwitches.tp = 1;
    d.records.resize(2);
    for (auto& r : d.records) {
        r.time = 1706670000;
        r.values.assign(13, 1.234e-7f);
    }
    d.recordCount = 2;
    // Every line comes from the same record; a store started in the run
    // keeps the ring instead of starting it afresh at the second record.
    d.StoreRotated = 1;
}

void addLines(CEdpmsTcp& client, CPendrixZTXDoc& d, int lines)
{
    for (int i = 0; i < lines; ++i)
        client.AddDataLine(&d);
}

void report(const char* what, std::vector<double> us)
{
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    std::printf("%-44s median %8.1f us   p99 %8.1f us\n", what, median, p99);
}

// A socket that reads and drops everything sent to it.
struct Drain
{
    int listenFd = -1, readFd = -1, writeFd = -1;
    std::thread reader;
    bool open()
    {
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a) || ::listen(listenFd, 1)
            || ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &n))
            return false;
        writeFd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(writeFd, reinterpret_cast<sockaddr*>(&a), sizeof a))
            return false;
        readFd = ::accept(listenFd, nullptr, nullptr);
        reader = std::thread([this] {
            char buffer[65536];
            while (::recv(readFd, buffer, sizeof buffer, 0) > 0) {
            }
        });
        return readFd >= 0;
    }
    ~Drain()
    {
        ::shutdown(writeFd, SHUT_RDWR);
        if (reader.joinable())
            reader.join();
        ::close(writeFd);
        ::close(readFd);
        ::close(listenFd);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    edpmssim::EdpmsHost host(edpmssim::Script{}, qEnvironmentVariable("ZTX_BENCH_HOST_LOG"));
    QString error;
    if (!host.listen(0, &error)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(error));
        return 1;
    }
    host.start();

    QByteArray ini = "[EDPMS]\r\nEdpmsFlag=1\r\nSvrIpAddress=127.0.0.1\r\nELogFlag=0\r\nSvrPortNo="
                     + QByteArray::number(host.port()) + "\r\n";
    for (int u = 1; u <= kUnits; ++u)
        ini += "SampleCnt" + QByteArray::number(u) + "=" + QByteArray::number(kLines) + "\r\n";
    const QString iniPath = dir.filePath(QStringLiteral("PendrixZTX.INI"));
    QFile f(iniPath);
    f.open(QIODevice::WriteOnly);
    f.write(ini);
    f.close();

    AppState state;
    std::vector<std::unique_ptr<CPendrixZTXDoc>> docs;
    for (int u = 0; u <= kUnits; ++u)
        docs.push_back(std::make_unique<CPendrixZTXDoc>(state));

    const long before = residentKb();
    CEdpmsTcp::Services services;
    services.document = [&](int n) { return n >= 1 && n <= kUnits ? docs[size_t(n)].get() : nullptr; };
    CEdpmsTcp::Options options;
    options.settingsPath = iniPath;
    options.logFolder = dir.filePath(QStringLiteral("EDPMSLOG"));
    auto client = std::make_unique<CEdpmsTcp>(services, options);
    client->timers().setRealTicks(false);
    client->OnInitDialog();
    const long started = residentKb();

    for (int u = 1; u <= kUnits; ++u) {
        makeTrendDoc(*docs[size_t(u)], u);
        client->BuildResultHeader(docs[size_t(u)].get());
    }
    QElapsedTimer wait;
    wait.start();
    while (!client->connected() && wait.elapsed() < 5000)
        QThread::msleep(5);
    if (!client->connected()) {
        std::fprintf(stderr, "the client did not connect\n");
        return 1;
    }

    // The bytes of one tick, for the plain sends.
    std::vector<QByteArray> texts;
    for (int u = 1; u <= kUnits; ++u) {
        addLines(*client, *docs[size_t(u)], kLines);
        const QByteArrayView h = client->store().header(u);
        texts.emplace_back(h.data(), h.size());
        for (int i = 0; i < kLines; ++i) {
            const QByteArrayView l = client->store().lineAt(u, i);
            texts.emplace_back(l.data(), l.size());
        }
    }

    std::vector<double> tick;
    for (int t = 0; t < kTicks; ++t) {
        if (t > 0)
            for (int u = 1; u <= kUnits; ++u)
                addLines(*client, *docs[size_t(u)], kLines);
        const auto start = Clock::now();
        client->timers().fire(CEdpmsTcp::IDT_EDPMS_SEND);
        tick.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        // Every unit's acknowledgement before the next tick.
        wait.restart();
        for (;;) {
            QCoreApplication::processEvents();
            bool idle = true;
            for (int u = 1; u <= kUnits; ++u)
                idle = idle && !client->awaiting(u);
            if (idle || wait.elapsed() > 5000)
                break;
            QThread::usleep(200);
        }
    }

    Drain drain;
    if (!drain.open()) {
        std::fprintf(stderr, "no drain socket\n");
        return 1;
    }
    std::vector<double> plain;
    for (int t = 0; t < kTicks; ++t) {
        const auto start = Clock::now();
        for (const QByteArray& text : texts) {
            pollfd p{drain.writeFd, POLLOUT, 0};
            ::poll(&p, 1, 0);
            ::send(drain.writeFd, text.constData(), size_t(text.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        plain.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        QThread::usleep(500);
    }

    std::printf("EDPMS send tick, %d units x (header + %d lines), %d ticks\n", kUnits, kLines, kTicks);
    report("send tick of the client", tick);
    report("plain poll + send of the same bytes (baseline)", plain);

    // Memory: the fixed storage at start-up, then 100,000 lines more.
    const long afterTicks = residentKb();
    for (int i = 0; i < 100000; ++i)
        client->AddDataLine(docs[1].get());
    const long afterLines = residentKb();
    std::printf("resident memory: before the client %ld kB, after start-up %ld kB (+%ld kB)\n", before, started,
                started - before);
    std::printf("after the ticks %ld kB; after 100,000 data lines %ld kB (growth %ld kB)\n", afterTicks, afterLines,
                afterLines - afterTicks);
    std::printf("batches acknowledged by the host: %d\n", host.batches());
    client->OnDestroy();
    host.stop();
    return 0;
}
