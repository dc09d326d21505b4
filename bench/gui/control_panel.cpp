// The sensor control panel against the in-process simulator, beside the
// same exchanges sent straight through the sensor link in the same run:
//   - opening the panel of a PDW head with two filaments and a SEM (three
//     hour-meter reads), and its "Set" (the reads, "ZR", "ZB", the settings,
//     "TP", "EP"); target: at most 1.2 times the plain exchanges;
//   - with the simulator answering 30 ms late, the p99 lateness of a 10 ms
//     probe timer during a "Set" (target: under 50 ms; the panel pumps
//     events while it waits, the program never freezes).
//
//   bench_control_panel [repetitions, default 30]
#include "../bench_simulator.h"
#include "../bench_timing.h"
#include "calibration/gui/dlg_con_pane.h"
#include "calibration/gui/document_calibration_commands.h"
#include "connection/command_layer.h"
#include "measure/pendrix_doc.h"
#include "sensorlink/sensor_link.h"
#include "sensorsim/sensor_simulator.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    QTemporaryDir home;
    qputenv("ZTX_HOME", home.path().toLocal8Bit());
    // The settings it writes stay in its folder, not the user's profile.
    qputenv("ZTX_PROFILE", (home.path() + QStringLiteral("/profile.ini")).toLocal8Bit());
    constexpr int n = 1;

    ztx::SensorLinkSettings settings;
    settings.qLogFlag = false;
    QString error;
    const std::unique_ptr<ztx::sim::SensorSimulator> simulator = bench::startSimulator({n}, settings, 89, &error);
    if (!simulator) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return 1;
    }
    ztx::SensorLink link(settings);
    if (!link.openChannel(n, 0x7F000001u, &error)) {
        std::fprintf(stderr, "channel: %s\n", qPrintable(error));
        return 1;
    }

    auto app = std::make_unique<ztx::AppState>();
    bench::addPdwSensorType(*app);
    CPendrixZTXDoc doc(*app);
    ztx::LinkSensorCommands commands(link, doc);
    commands.setPause([](int) {});
    ztx::DocumentNeighbours nb;
    nb.commands = &commands;
    doc.setNeighbours(nb);
    doc.AttachSensor(n, 0);
    doc.TpInterlockActive = doc.TpSetpointActive = 1;
    doc.TpInterlockPressure = doc.TpSetpointPressure = 2e-3f;
    ztx::CDlgConPane::keyboardModifiers() = [] { return Qt::KeyboardModifiers(); };
    ztx::DocumentCalibrationCommands target(doc, nullptr);
    const auto tuningDue = [&] { simulator->withSensor(n, [](ztx::sim::SimulatedSensor& s) { s.state().tuningDue = true; }); };

    const auto open = [&] {
        target.runSettingDialog = [](QDialog&) { return int(QDialog::Rejected); };
        target.OnControlPanel();
    };
    const auto set = [&] {
        target.runSettingDialog = [](QDialog& d) {
            static_cast<ztx::CDlgConPane&>(d).OnOK();
            return d.result();
        };
        target.OnControlPanel();
    };
    QByteArray reply;
    const auto plainReads = [&] {
        for (const char* c : {"LF1", "LF2", "LS"})
            link.SendSensorCommandTries(n, c, reply);
    };
    const auto plainSet = [&] {
        plainReads();
        link.SendSensorCommandMulti(n, "ZR", reply);
        link.SendSensorCommandMulti(n, "ZB1,007,108", reply);
        for (const char* c : {"IE100", "SS", "SE050", "FA", "IH01", "RA", "TP2003", "EP2003"})
            link.SendSensorCommandAck(n, c);
    };
    const std::vector<bench::Timing> timings =
        bench::timeInTurns(repetitions, {open, plainReads, set, plainSet}, {{}, {}, tuningDue, tuningDue});
    std::printf("panel opening (3 hour-meter reads): median %.3f ms, p99 %.3f ms; plain link %.3f ms; ratio %.2f "
                "(target <= 1.2)\n",
                timings[0].median, timings[0].p99, timings[1].median, timings[0].median / timings[1].median);
    std::printf("panel Set (reads, ZR, ZB, settings, TP, EP): median %.3f ms, p99 %.3f ms; plain link %.3f ms; "
                "ratio %.2f (target <= 1.2)\n",
                timings[2].median, timings[2].p99, timings[3].median, timings[2].median / timings[3].median);

    // The probe timer's lateness while the sensor answers 30 ms late.
    simulator->withSensor(n, [](ztx::sim::SimulatedSensor& s) { s.faults().delayMs = 30; });
    std::vector<double> late;
    QElapsedTimer clock;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    qint64 last = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (last)
            late.push_back(double(std::max<qint64>(0, now - last - 10)));
        last = now;
    });
    clock.start();
    probe.start(10);
    for (int i = 0; i < std::max(3, repetitions / 5); ++i) {
        tuningDue();
        last = 0;
        set();
    }
    probe.stop();
    const bench::Timing lateness = bench::summary(late);
    std::printf("probe timer lateness during Set, replies 30 ms late: median %.1f ms, p99 %.1f ms over %zu ticks "
                "(target p99 < 50 ms)\n",
                lateness.median, lateness.p99, late.size());
    simulator->stop();
    return 0;
}
