// The end of a PLC-requested calibration waits for the PLC to clear its
// start word while the program goes on. A Calibration run (by SEM gain) of a
// document fed by the in-process simulator ends on the PLC path with the
// start word held at 1 for 10 s; beside it, in the same run, 10 s of an
// idle event loop. For both it prints the process's CPU time and the p99
// lateness of a 10 ms probe timer.
// Targets: CPU time under 2 % of one core above the idle baseline, p99
// lateness under 50 ms (the wait neither spins nor freezes the GUI).
//
//   bench_calibration_end [seconds, default 10]
#include "../bench_timing.h"

#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "protocol/sensor_frame.h"
#include "sensorsim/scenario.h"
#include "sensorsim/simulated_sensor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The probe: a 10 ms timer whose lateness is recorded while `work` runs.
struct Figures
{
    double cpuPercent = 0;
    double p99LateMs = 0;
};

Figures measure(const std::function<void()>& work)
{
    std::vector<double> late;
    QElapsedTimer since;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        late.push_back(std::max(0.0, double(since.nsecsElapsed()) / 1e6 - 10.0));
        since.restart();
    });
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    since.start();
    probe.start();
    work();
    probe.stop();
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    return {100.0 * (cpuSeconds() - cpu0) / seconds, bench::summary(late).p99};
}

// The PLC: the start word reads 1 until the hold ends.
class HeldPlc : public ztx::PlcLink
{
public:
    QElapsedTimer held;
    qint64 holdMs = 10000;
    int ReadCalibStartWord(int) override { return held.isValid() && held.elapsed() >= holdMs ? 0 : 1; }
    void WriteCalibStatusWord(int, int value) override
    {
        if (value != 0 && !held.isValid())
            held.start();
    }
};

class Commands : public ztx::SensorCommands
{
public:
    ztx::sim::SimulatedSensor* sensor = nullptr;
    int SendCommand(const QByteArray& text, const QString&) override
    {
        const QByteArray reply = sensor->execute(text, 0).frame;
        return SensorReplyFrame::isAck(reply.constData(), reply.size(), 3) ? 1 : 0;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    ztx::ManualClock clock(ztx::CTime(2026, 12, 28, 7, 0, 0), 1000);
    ztx::ScopedClockOverride useClock(clock);
    auto state = std::make_unique<ztx::AppState>();
    ztx::SensorTypeRecord& t = state->sensorTypes.rows[1];
    std::snprintf(t.name, sizeof(t.name), "MDW101");
    t.kind = 1;
    t.lowestMass = 1;
    t.highestMass = t.maximumMass = 100;
    t.hasSem = t.hasFaradayCup = 1;
    t.semHighPosition = 100;
    t.semLowVolt = 800;
    t.semHighVolt = 2000;
    state->sensorTypes.count = 2;
    state->sensorSettings[3].SEMHV = 100;
    state->PlcFlag = 1;
    ztx::sim::SimulatedSensor sensor(3);
    sensor.model().noise = 0.0;
    QString error;
    ztx::sim::applySetting(sensor, {"total-pressure", "1e-4"}, 0, &error);
    HeldPlc plc;
    plc.holdMs = qint64(seconds) * 1000;
    Commands commands;
    commands.sensor = &sensor;
    ztx::DocumentNeighbours nb;
    nb.plc = &plc;
    nb.commands = &commands;
    CPendrixZTXDoc doc(*state, nb);
    doc.AttachSensor(3, 1);
    doc.RemoteMode = 1;
    doc.measureMode = ztx::MeasureCalibration;
    doc.Recipe = ztx::neutralRecipeRecord();
    doc.Recipe.mode = ztx::MeasureCalibration;
    doc.Recipe.run.calibrationMethod = 1;
    doc.Recipe.run.semGain = 100000; // the gain at setting 100: the first test passes
    for (const char* c : {"F1", "SE100", "SF", "ST"})
        commands.SendCommand(c, {});
    doc.semHv = 100;
    doc.Measuring = 1;

    const Figures idle = measure([seconds] {
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    });
    bool ended = false;
    const Figures waiting = measure([&] {
        for (int i = 0; i < 200 && !plc.held.isValid(); ++i) {
            doc.SetReceiveBuffer(sensor.execute("RD", 0).frame, ztx::CTime::GetCurrentTime());
            doc.OnReceiveData();
            clock.advance(1000);
        }
        ended = plc.held.isValid();
    });
    std::printf("idle event loop %d s: CPU %.2f %% of one core, probe p99 lateness %.2f ms\n", seconds, idle.cpuPercent,
                idle.p99LateMs);
    std::printf("calibration end, start word held %d s: CPU %.2f %% of one core, probe p99 lateness %.2f ms\n",
                seconds, waiting.cpuPercent, waiting.p99LateMs);
    std::printf("CPU above idle %.2f %% (target < 2 %%), p99 lateness %.2f ms (target < 50 ms)%s\n",
                waiting.cpuPercent - idle.cpuPercent, waiting.p99LateMs, ended ? "" : ", THE RUN DID NOT END");
    return ended ? 0 : 1;
}
