// The workstation with 32 live sensor windows, on the offscreen platform:
// the program's own start-up (application object, plant links, alarm log,
// sensor connections, main frame), 32 sensors of `ztx-sensorsim` (a process
// of its own on loopback) connected, FIL and MES pressed on each window's own
// buttons, every sensor measuring Trend at the shortest poll period a recipe
// allows (100 ms), the 32 windows tiled. For the measured span it prints:
//   - the CPU of this process (user + system) as a share of one core;
//   - the lateness of a 10 ms probe timer on the GUI thread (median, p99,
//     max), which is what an operator feels as lag;
//   - the records received against the records the poll period expects, and
//     the data replies that failed (lost or refused);
//   - the resident memory at the half and at the end, and its growth beside
//     the bytes of the records stored meanwhile.
// The event loop sleeps while no event comes, as the program's own does.
// Then the same with every window minimised, the baseline, and the ratios of
// the tiled figures to it. Targets: tiled under 6 % of one core, minimised
// under 4 %, p99 lateness under 10 ms, no data reply lost or refused, no
// growth beyond the records stored. (The poll is armed again after each reply,
// so the records fall a little short of the period's count by design: they
// are printed, not judged.)
//
// Last the memory run: the 32 windows tiled again, the resident set read every
// 10 s against the bytes of the records stored meanwhile. Its target: the
// resident set grows less than 1 MB beyond them.
// Its length comes from ZTX_BENCH_MEMORY_SECONDS (default 30 s; 600 for the
// ten-minute run). The bench exits 1 when a target is missed.
//
//   bench_sensor_windows_32 [seconds per phase, default 60] [picture.png]
// With a picture file named, the main window with its 32 tiled windows is
// rendered into it once the runs go.
#include "common/event_pump.h"
#include "common/port_bases.h"
#include "e2e/gui/simulator_process.h"
#include "e2e/gui/workstation_setup.h"

#include "app/gui/alarm_log_host.h"
#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "app/gui/plant_links_host.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"
#include "sensorlink/sensor_messages.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace ztx;

namespace {

constexpr int kWindows = 32;
constexpr int kPollMs = 100;
constexpr int kProbeMs = 10;
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// The data replies as the main frame receives them: good, and failed (none
// came, or the frame check refused it).
class ReplyCounter : public QObject
{
public:
    long good = 0;
    long failed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == messageEventType(WM_SENSOR_DATA))
            ++(static_cast<const SensorMessageEvent&>(*event).lParam() != 0 ? good : failed);
        return QObject::eventFilter(watched, event);
    }
};

// The lateness of a 10 ms single-shot timer, armed again at each tick.
class Probe
{
public:
    Probe()
    {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            late_.push_back(double(clock_.nsecsElapsed() - due_) / 1e6);
            arm();
        });
    }
    void start()
    {
        late_.clear();
        clock_.start();
        arm();
    }
    std::vector<double> stop()
    {
        timer_.stop();
        return late_;
    }

private:
    void arm()
    {
        due_ = clock_.nsecsElapsed() + qint64(kProbeMs) * 1000000;
        timer_.start(kProbeMs);
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 due_ = 0;
    std::vector<double> late_;
};

struct Figures
{
    double cpuShare = 0;
    double lateMedian = 0;
    double lateP99 = 0;
    double lateMax = 0;
    long records = 0;
    long expected = 0;
    long failedReplies = 0;
    long rssHalfKb = 0;
    long rssEndKb = 0;
    long recordsSecondHalf = 0;
};

double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

long recordsNow(const CPendrixZTXApp& app)
{
    long total = 0;
    for (int n = 1; n <= kWindows; ++n)
        if (const CPendrixZTXDoc* doc = app.SensorDocument[size_t(n)])
            total += long(doc->RecordCount());
    return total;
}

Figures measure(const CPendrixZTXApp& app, ReplyCounter& replies, int seconds)
{
    Figures f;
    Probe probe;
    const long records0 = recordsNow(app);
    const long failed0 = replies.failed;
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    probe.start();
    pumpFor(seconds * 500);
    f.rssHalfKb = residentKb();
    const long recordsHalf = recordsNow(app);
    pumpFor(seconds * 1000 - int(wall.elapsed()));
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    const std::vector<double> late = probe.stop();
    f.cpuShare = (cpuSeconds() - cpu0) / elapsed;
    f.rssEndKb = residentKb();
    f.records = recordsNow(app) - records0;
    f.recordsSecondHalf = recordsNow(app) - recordsHalf;
    f.expected = long(elapsed * 1000.0 / kPollMs) * kWindows;
    f.failedReplies = replies.failed - failed0;
    f.lateMedian = quantile(late, 0.5);
    f.lateP99 = quantile(late, 0.99);
    f.lateMax = late.empty() ? 0 : *std::max_element(late.begin(), late.end());
    return f;
}

// The heap bytes of one stored record of these windows: the record and its
// three values.
size_t recordBytes(const CPendrixZTXApp& app)
{
    const CPendrixZTXDoc* doc = app.SensorDocument[1];
    const size_t values = doc && !doc->records.empty() ? doc->records[0].values.capacity() : 3;
    return sizeof(CZTXData) + values * sizeof(float) + 16;
}

constexpr double kLateP99TargetMs = 10.0;

// Prints one phase's figures; true when its targets are met.
bool print(const char* name, const Figures& f, size_t perRecord, double cpuTarget)
{
    const bool cpuMet = f.cpuShare < cpuTarget;
    const bool lateMet = f.lateP99 < kLateP99TargetMs;
    std::printf("%s:\n", name);
    std::printf("  CPU (user + system): %.1f %% of one core (target < %.0f %%): %s\n", 100.0 * f.cpuShare,
                100.0 * cpuTarget, cpuMet ? "met" : "MISSED");
    std::printf("  probe timer lateness: median %.2f ms, p99 %.2f ms, max %.2f ms (target p99 < %.0f ms): %s\n",
                f.lateMedian, f.lateP99, f.lateMax, kLateP99TargetMs, lateMet ? "met" : "MISSED");
    std::printf("  records received %ld of %ld expected (%.1f %%), failed data replies %ld (target 0)\n", f.records,
                f.expected, f.expected > 0 ? 100.0 * double(f.records) / double(f.expected) : 0.0,
                f.failedReplies);
    const long grown = f.rssEndKb - f.rssHalfKb;
    const double stored = double(f.recordsSecondHalf) * double(perRecord) / 1024.0;
    std::printf("  resident memory: %ld kB at the half, %ld kB at the end; grown %ld kB beside %.0f kB of the %ld "
                "records stored meanwhile\n",
                f.rssHalfKb, f.rssEndKb, grown, stored, f.recordsSecondHalf);
    return cpuMet && lateMet && f.failedReplies == 0;
}

// Bytes the stored records of all windows take: their slots and the values
// they keep on the heap. The tables reserve their room ahead, so the slots of
// records not stored yet hold no resident page and count for nothing.
qint64 tableBytesNow(const CPendrixZTXApp& app)
{
    qint64 total = 0;
    for (int n = 1; n <= kWindows; ++n) {
        const CPendrixZTXDoc* doc = app.SensorDocument[size_t(n)];
        if (!doc)
            continue;
        const size_t stored = std::min(doc->records.size(), size_t(doc->RecordCount()));
        total += qint64(stored) * qint64(sizeof(CZTXData));
        for (size_t k = 0; k < stored; ++k)
            total += qint64(doc->records[k].values.heapCapacity() + doc->records[k].calcValues.heapCapacity())
                     * qint64(sizeof(float));
    }
    return total;
}

constexpr long kMemoryGrowthTargetKb = 1024;
constexpr int kMemorySampleSeconds = 10;

// The memory run; true when the target is met and no data reply failed.
bool memoryRun(const CPendrixZTXApp& app, ReplyCounter& replies, int seconds)
{
    std::printf("memory run, 32 windows tiled, %d s:\n", seconds);
    const long failed0 = replies.failed;
    const long records0 = recordsNow(app);
    const long rss0 = residentKb();
    const qint64 tables0 = tableBytesNow(app);
    QElapsedTimer wall;
    wall.start();
    long worst = std::numeric_limits<long>::min();
    while (wall.elapsed() < qint64(seconds) * 1000) {
        pumpFor(int(std::min<qint64>(kMemorySampleSeconds * 1000, qint64(seconds) * 1000 - wall.elapsed())));
        const long rss = residentKb();
        const long tablesKb = long((tableBytesNow(app) - tables0) / 1024);
        const long beyond = rss - rss0 - tablesKb;
        worst = std::max(worst, beyond);
        std::printf("  %4lld s: resident %ld kB (+%ld), records stored +%ld kB, beyond them %+ld kB\n",
                    wall.elapsed() / 1000, rss, rss - rss0, tablesKb, beyond);
        std::fflush(stdout);
    }
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    const long records = recordsNow(app) - records0;
    const long expected = long(elapsed * 1000.0 / kPollMs) * kWindows;
    std::printf("  records received %ld of %ld expected (%.1f %%), failed data replies %ld\n", records, expected,
                expected > 0 ? 100.0 * double(records) / double(expected) : 0.0, replies.failed - failed0);
    const bool met = worst < kMemoryGrowthTargetKb;
    std::printf("  growth beyond the records stored at most %ld kB (target < %ld kB): %s\n", worst,
                kMemoryGrowthTargetKb, met ? "met" : "MISSED");
    return met && replies.failed == failed0;
}

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform's own screen is 800 x 800; the workstation is
    // measured on a 1600 x 1000 screen, so the bench brings a screen of its own.
    QTemporaryDir screenHome;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString config = QDir(screenHome.path()).filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1600, "height": 1000,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    const int seconds = argc > 1 ? std::max(4, std::atoi(argv[1])) : 60;
    QApplication qapp(argc, argv);

    // A program folder and profile of its own, boxes recorded.
    QTemporaryDir home;
    qputenv("ZTX_HOME", home.path().toLocal8Bit());
    AppProfile::instance().setFilePath(QDir(home.path()).filePath(QStringLiteral("profile.ini")));
    const auto [local, remote] = porttest::pickPortBases();
    {
        QFile ini(QDir(home.path()).filePath(QStringLiteral("PendrixZTX.INI")));
        QFile profile(QDir(home.path()).filePath(QStringLiteral("profile.ini")));
        if (!ini.open(QIODevice::WriteOnly) || !profile.open(QIODevice::WriteOnly))
            return 2;
        ini.write(QByteArray("[IPADDRESS]\r\nLocalPortBase=") + QByteArray::number(local)
                  + "\r\nRemotePortBase=" + QByteArray::number(remote) + "\r\n");
        profile.write("[General]\r\nStartUpDialog=0\r\nSplash=0\r\n");
    }
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride(boxes);

    // Its own process, so its share is not counted in this one's.
    e2e::SimulatorProcess simulator(QStringLiteral("1-%1").arg(kWindows), local, remote, {}, QString());
    QString error;
    if (!simulator.start(&error)) {
        std::printf("the simulator did not start: %s\n", error.toLocal8Bit().constData());
        return 1;
    }

    int result = 0;
    {
        CPendrixZTXApp app;
        PlantLinksHost plant(app);
        AlarmLogHost alarmLog(app, &plant.links());
        SensorConnectionHost sensors(app);
        plant.serve(sensors);
        app.hooks.ctrlHeld = [] { return false; };
        if (!app.InitInstance({})) {
            std::printf("the start-up failed\n");
            return 1;
        }
        e2e::addSimulatorSensorType(app);
        // The Trend recipe at the shortest poll period a recipe allows.
        RecipeRecord& r = app.recipes[3];
        r = e2e::recipeFor(MeasureTrend);
        r.setName("Trend 100 ms");
        r.run.trendIntervalAuto = 0;
        r.run.trendIntervalTenths = kPollMs / 100;

        CMainFrame* frame = app.cMainFrame();
        frame->resize(1600, 1000);
        ReplyCounter replies;
        frame->installEventFilter(&replies);

        QElapsedTimer connecting;
        connecting.start();
        std::array<CChildFrame*, kWindows + 1> windows{};
        for (int n = 1; n <= kWindows; ++n) {
            e2e::prepareSimulatorSensor(app, n, 3);
            app.hooks.connectSensor(n);
            windows[size_t(n)] = sensors.desktopServices().sensorFrame(n);
            if (!windows[size_t(n)]) {
                std::printf("sensor %d did not connect\n", n);
                return 1;
            }
        }
        std::printf("32 sensors connected in %.1f s\n", double(connecting.elapsed()) / 1000.0);

        // FIL and MES on each window's own buttons, as an operator would.
        for (int n = 1; n <= kWindows; ++n)
            windows[size_t(n)]->controlBar()->filButton()->click();
        const bool filOn = pumpUntil(
            [&] {
                for (int n = 1; n <= kWindows; ++n)
                    if (!windows[size_t(n)]->document().FilamentOn
                        || !windows[size_t(n)]->controlBar()->mesButton()->isEnabled())
                        return false;
                return true;
            },
            20000);
        if (!filOn) {
            std::printf("the filaments did not come on\n");
            return 1;
        }
        for (int n = 1; n <= kWindows; ++n)
            windows[size_t(n)]->controlBar()->mesButton()->click();
        const bool measuring = pumpUntil(
            [&] {
                for (int n = 1; n <= kWindows; ++n)
                    if (app.sensorState[size_t(n)].measuring != 1 || windows[size_t(n)]->document().RecordCount() < 2)
                        return false;
                return true;
            },
            20000);
        if (!measuring) {
            std::printf("the runs did not start\n");
            return 1;
        }
        frame->OnWindowTile();
        pumpFor(2000);
        if (argc > 2) {
            const QString picture = QString::fromLocal8Bit(argv[2]);
            std::printf("%s %s\n", frame->grab().save(picture) ? "wrote" : "could not write",
                        picture.toLocal8Bit().constData());
        }
        const size_t perRecord = recordBytes(app);
        std::printf("32 sensors measuring Trend every %d ms (3 channels), %d s per phase\n", kPollMs, seconds);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            std::printf("screen %d x %d, main window %d x %d, a tile %d x %d\n", screen->size().width(),
                        screen->size().height(), frame->width(), frame->height(), windows[1]->width(),
                        windows[1]->height());

        const Figures tiled = measure(app, replies, seconds);
        const bool tiledMet = print("32 windows open and tiled", tiled, perRecord, 0.06);
        for (int n = 1; n <= kWindows; ++n)
            windows[size_t(n)]->showMinimized();
        pumpFor(2000);
        const Figures minimised = measure(app, replies, seconds);
        const bool minimisedMet = print("32 windows minimised (baseline)", minimised, perRecord, 0.04);
        std::printf("tiled / minimised: CPU %.2f, p99 lateness %.2f, records %.3f\n",
                    ratio(tiled.cpuShare, minimised.cpuShare), ratio(tiled.lateP99, minimised.lateP99),
                    ratio(double(tiled.records), double(minimised.records)));
        const std::vector<RecordingMessageService::Call> shown = boxes.calls();
        if (!shown.empty())
            std::printf("boxes shown: %zu, the first: %s\n", shown.size(), shown[0].text.toLocal8Bit().constData());
        result = tiledMet && minimisedMet ? 0 : 1;

        const int memorySeconds = std::max(10, qEnvironmentVariableIntValue("ZTX_BENCH_MEMORY_SECONDS") > 0
                                                   ? qEnvironmentVariableIntValue("ZTX_BENCH_MEMORY_SECONDS")
                                                   : 30);
        for (int n = 1; n <= kWindows; ++n)
            windows[size_t(n)]->showNormal();
        frame->OnWindowTile();
        pumpFor(2000);
        if (!memoryRun(app, replies, memorySeconds))
            result = 1;

        frame->close();
        app.ExitInstance();
    }
    simulator.stop();
    AppProfile::instance().setFilePath(QString());
    return result;
}
