// The mass-number calibration, each figure beside its baseline of the same
// run:
// - the evaluation of the automatic calibration (three sweeps of 8,192
//   points averaged and converted to masses, 20 chosen masses searched, the
//   table built) against a plain loop converting the same 24,576 points;
//   at most 2 times, and under 20 ms;
// - the send of a 400-mass table (seven blocks and the sweep range) to the
//   in-process simulator against the same eight commands sent straight
//   through SensorLink::SendSensorCommandAck; at most 1.1 times.
//
//   bench_mass_calibration [repetitions, default 30]
#include "bench_simulator.h"
#include "bench_timing.h"

#include "calibration/auto_mass_calibration.h"
#include "connection/command_layer.h"
#include "datafiles/calibration_table.h"
#include "measure/pendrix_doc.h"
#include "protocol/command_sequences.h"
#include "protocol/sensor_commands.h"
#include "sensorlink/sensor_link.h"
#include "sensorsim/sensor_simulator.h"
#include "settings/app_state.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr quint32 kLoopback = 0x7F000001;
constexpr int kSensor = 1;

void line(const char* what, const bench::Timing& t, const bench::Timing& base, double limit)
{
    const double ratio = base.median > 0 ? t.median / base.median : 0.0;
    std::printf("%-44s median %8.3f ms  p99 %8.3f ms  baseline %8.3f ms  ratio %5.2f (at most %.1f)%s\n", what,
                t.median, t.p99, base.median, ratio, limit, ratio <= limit ? "" : "  OVER");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    QTemporaryDir home;
    qputenv("ZTX_HOME", home.path().toLocal8Bit());
    // The settings it writes stay in its folder, not the user's profile.
    qputenv("ZTX_PROFILE", (home.path() + QStringLiteral("/profile.ini")).toLocal8Bit());

    // ---- the evaluation
    ztx::CalibrationPoints points{};
    for (int m = 0; m <= 400; ++m)
        points[size_t(m)].dac = 20 * m - 10;
    const ztx::DacValues table = ztx::dacTableOf(points);
    std::vector<std::vector<float>> sweeps(3, std::vector<float>(8192, 1e-12f));
    for (auto& s : sweeps)
        for (int m = 5; m <= 400; m += 20)
            for (int d = -15; d <= 15; ++d)
                if (const int at = 20 * m - 13 + d; at >= 0 && at < 8192)
                    s[size_t(at)] += float(1e-9 * std::exp(-0.5 * (d / 5.0) * (d / 5.0)));
    ztx::MassChoice choice{};
    for (int m = 5; m <= 400 && m < 400; m += 20)
        choice[size_t(m - 1)] = 1;
    std::vector<float> mean(8192);
    volatile float sink = 0;
    const auto evaluation = [&] {
        for (size_t i = 0; i < mean.size(); ++i)
            mean[i] = (sweeps[0][i] + sweeps[1][i] + sweeps[2][i]) / 3.0f;
        const ztx::AutoMassSearch found = ztx::searchMassPeaks(mean.data(), 8192, table, choice);
        ztx::CalibrationPoints p = points;
        qint32 count = 0;
        for (const ztx::AutoMassPoint& q : found.points)
            ztx::addCalibrationPoint(p, count, q.mass, q.dac);
        sink = float(ztx::BuildDacTable(p, count)[200]);
    };
    const auto conversion = [&] {
        float sum = 0;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 8192; ++i)
                sum += ztx::dacToMass(i, table);
        sink = sum;
    };
    const std::vector<bench::Timing> e = bench::timeInTurns(repetitions, {evaluation, conversion});
    line("evaluation (3 x 8,192 points, 20 masses)", e[0], e[1], 2.0);
    std::printf("%-44s %s (under 20 ms)\n", "", e[0].p99 < 20.0 ? "ok" : "OVER");

    // ---- the send
    ztx::SensorLinkSettings settings;
    settings.qLogFlag = false;
    QString error;
    const std::unique_ptr<ztx::sim::SensorSimulator> simulator =
        bench::startSimulator({kSensor}, settings, 89, &error);
    if (!simulator) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return 1;
    }
    simulator->withSensor(kSensor, [](ztx::sim::SimulatedSensor& s) { s.model().highestMass = 400; });
    ztx::SensorLink link(settings);
    if (!link.openChannel(kSensor, kLoopback, &error)) {
        std::fprintf(stderr, "link: %s\n", qPrintable(error));
        return 1;
    }
    auto app = std::make_unique<ztx::AppState>();
    CPendrixZTXDoc doc(*app);
    doc.AttachSensor(kSensor, 0);
    doc.SensorTypeCopy.maximumMass = 400;
    doc.SensorTypeCopy.sweepBlocks = 409;
    doc.Recipe.analogFirstMass = 1;
    doc.Recipe.analogLastMass = 400;
    ztx::LinkSensorCommands commands(link, doc);
    commands.setPause([](int) {});
    ztx::DocumentNeighbours n = doc.neighbours();
    n.commands = &commands;
    doc.setNeighbours(n);

    const ztx::DacValues built = ztx::BuildDacTable(doc.calibration, doc.calibrationSetCount);
    std::array<qint32, 401> values{};
    std::copy(built.begin(), built.end(), values.begin());
    bool allAccepted = true;
    const auto send = [&] { allAccepted = doc.OnSendCalibrationData() && allAccepted; };
    // The baseline makes the same texts (the "MA" blocks are most of the
    // work besides the exchanges) and sends them with nothing around.
    const auto straight = [&] {
        for (int first = 1; first <= 400; first += 60)
            allAccepted = link.SendSensorCommandAck(kSensor, ztx::command::dacTableBlock(values.data(), first,
                                                                                       std::min(first + 59, 400))) == 1
                          && allAccepted;
        allAccepted = link.SendSensorCommandAck(
                          kSensor, ztx::command::massRange(built[1] / 20 + 1, std::min(built[400] / 20 + 1, 409))) == 1
                      && allAccepted;
    };
    // The baseline goes first in each turn: the first exchange of a turn
    // wakes the link's receiver and the simulator, which neither work owns.
    const std::vector<bench::Timing> s = bench::timeInTurns(repetitions, {straight, send});
    line("send of a 400-mass table (8 commands)", s[1], s[0], 1.1);
    if (!allAccepted)
        std::printf("FAILED the simulator refused a command\n");
    simulator->stop();
    return allAccepted ? 0 : 1;
}
