// The PLC link against the fake companion library (built beside this
// program in fakeplc/), each figure beside its baseline of the same run:
//  1. the GUI-thread cost of WriteMeasurementWords for a 300-mass scan
//     record in the long layout (direct regime), against a plain loop making
//     the same TovashPutData calls into the library (target: at most 1.5 x);
//  2. the CPU time of the poll and WPK threads with 32 connected sensors in
//     the direct regime, against a thread that only makes the same 10 ms
//     waits (target: under 2 % of one core).
// Exits 1 when a target is missed.
//
//   bench_plc_link [seconds]      (10 s unless given)
#include "interfaces/plc_interface.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

QByteArray plcif()
{
    QByteArray text;
    for (int n = 1; n <= 32; ++n) {
        const int b = n * 1000;
        text += "[AddressSensor" + QByteArray::number(n) + "]\r\n";
        text += "BaseAddress=" + QByteArray::number(b) + "\r\n";
        text += "TotalPressAddress=" + QByteArray::number(b + 700) + "\r\n";
        text += "LocalRemoteAddress=" + QByteArray::number(b + 701) + "\r\n";
        text += "Fil1ONIntegralTimeAddress=" + QByteArray::number(b + 702) + "\r\n";
        text += "Fil2ONIntegralTimeAddress=" + QByteArray::number(b + 703) + "\r\n";
        text += "Fil1ResetFlagAddress=" + QByteArray::number(b + 704) + "\r\n";
        text += "Fil2ResetFlagAddress=" + QByteArray::number(b + 705) + "\r\n";
        text += "Fil1ResetAnsAddress=" + QByteArray::number(b + 706) + "\r\n";
        text += "Fil2ResetAnsAddress=" + QByteArray::number(b + 707) + "\r\n";
    }
    text += "[ZTX_ADDRESS]\r\n";
    return text + "[Configuration]\r\nWATCH_DOC=100\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../fakeplc/libTovash64.so");
    QTemporaryDir home;
    qputenv("ZTX_HOME", home.path().toLocal8Bit());
    if (!QFile::link(built, home.filePath(QStringLiteral("libTovash64.so")))) {
        std::fprintf(stderr, "bench_plc_link: cannot link %s\n", qPrintable(built));
        return 1;
    }
    {
        QFile f(home.filePath(QStringLiteral("PLCIF.INI")));
        f.open(QIODevice::WriteOnly);
        f.write(plcif());
        QFile w(home.filePath(QStringLiteral("WPK.INI")));
        w.open(QIODevice::WriteOnly);
        QByteArray wpk = "[ZTX_ADDRESS]\r\n";
        for (int n = 1; n <= 32; ++n)
            wpk += "ZTX_STATUS_" + QByteArray::number(n) + "=" + QByteArray::number(n * 1000 + 710) + "\r\n";
        w.write(wpk);
    }
    QLibrary fake(built);
    using SetLogging = void (*)(int);
    using PutData = int (*)(int, int, int);
    auto* setLogging = reinterpret_cast<SetLogging>(fake.resolve("fakeplc_set_logging"));
    auto* putData = reinterpret_cast<PutData>(fake.resolve("TovashPutData"));
    if (!setLogging || !putData) {
        std::fprintf(stderr, "bench_plc_link: the fake library has no test entry points\n");
        return 1;
    }
    setLogging(0);

    ztx::AppState app;
    app.PlcFlag = 1;
    app.WPK_Flg = 1;
    app.ScanModePLCEnableFlag = 1;
    app.ScanModePLC_ChannelMax = 300;
    std::vector<std::unique_ptr<CPendrixZTXDoc>> docs;
    for (int n = 1; n <= 32; ++n) {
        auto d = std::make_unique<CPendrixZTXDoc>(app);
        d->sensorNo = n;
        d->measureMode = ztx::MeasureScan;
        d->lotLinked = 1;
        d->RemoteMode = 1;
        d->Recipe.scanFirstMass = 1;
        d->Recipe.scanLastMass = 300;
        app.SensorDocument[size_t(n)] = d.get();
        app.SensorConnected[size_t(n)] = 1;
        docs.push_back(std::move(d));
    }
    CZTXData record;
    for (int m = 1; m <= 300; ++m)
        record.values.push_back(float(m) * 1.1e-9f);

    CPLCinterface plc(app);
    ztx::PlcTimings t;
    t.startupWait = [](int) {};
    t.threads = false; // figure 1 first, without the threads beside it
    plc.setTimings(t);
    plc.InitThreadProc();
    plc.WaitForInit();
    if (!plc.Initialised()) {
        std::fprintf(stderr, "bench_plc_link: the link did not start\n");
        return 1;
    }

    // 1. One record's words against the bare calls they make, round by
    // round in turn, so load from other programs falls on both alike; the
    // medians of the rounds are compared.
    constexpr int kRounds = 2000;
    CPendrixZTXDoc& doc = *docs[0];
    std::vector<double> linkUs, loopUs;
    linkUs.reserve(kRounds);
    loopUs.reserve(kRounds);
    for (int i = 0; i < kRounds; ++i) {
        auto t0 = Clock::now();
        plc.WriteMeasurementWords(doc, record, i == 0);
        const auto t1 = Clock::now();
        for (int k = 0; k < 300; ++k)
            putData(68, 1000 + 300 + k, int(0x9000 + k));
        putData(68, 1700, 0x9123);
        const auto t2 = Clock::now();
        linkUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        loopUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double link = median(linkUs);
    const double loop = median(loopUs);
    std::printf("WriteMeasurementWords, 300-mass scan, long layout, direct: %.1f us per record (median)\n", link);
    std::printf("  baseline, the same TovashPutData calls in a loop:        %.1f us  (ratio %.2f, target <= 1.5)\n",
                loop, link / loop);

    // 2. The link's threads over `seconds` against plain 10 ms waits.
    plc.Stop();
    CPLCinterface running(app);
    ztx::PlcTimings rt;
    rt.startupWait = [](int) {};
    running.setTimings(rt);
    running.RefreshSensorCopies();
    running.InitThreadProc();
    running.WaitForInit();
    double c0 = processCpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double threads = processCpuSeconds() - c0;
    running.Stop();
    c0 = processCpuSeconds();
    std::thread waits([seconds] {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    waits.join();
    const double baseline = processCpuSeconds() - c0;
    std::printf("poll and WPK threads, 32 sensors, direct, %d s: %.2f %% of one core\n", seconds,
                100.0 * threads / seconds);
    std::printf("  baseline, a thread of 10 ms waits only:       %.2f %% of one core  (target for the link < 2 %%)\n",
                100.0 * baseline / seconds);
    for (int n = 1; n <= 32; ++n)
        app.SensorDocument[size_t(n)] = nullptr;
    const bool wordsMet = link <= 1.5 * loop;
    const bool threadsMet = 100.0 * threads / seconds < 2.0;
    std::printf("target (words <= 1.5 x their calls: %s, threads < 2 %% of a core: %s): %s\n",
                wordsMet ? "met" : "NOT met", threadsMet ? "met" : "NOT met",
                wordsMet && threadsMet ? "met" : "NOT met");
    return wordsMet && threadsMet ? 0 : 1;
}
