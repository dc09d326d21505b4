// Connection of 32 simulated sensors in a row on loopback: the whole
// handshake of each (version, serial number, DAC table, settings,
// total-pressure settings, recipe download) through the sensor link, with
// the sensors served by the in-process simulator. Prints the time of each
// connection, their median and the total, once with the 10 ms pause the
// command layer makes after every acknowledged command (as the program runs)
// and once without it (the cost of the link and the command layer alone).
//
//   bench_connect_sensors [rounds]
#include "bench_simulator.h"
#include "connection/sensor_connection.h"
#include "measure/pendrix_doc.h"
#include "sensorlink/sensor_link.h"
#include "sensorsim/sensor_simulator.h"
#include "settings/app_state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kSensors = 32;
constexpr quint32 kLoopback = 0x7F000001;

void setUp(ztx::AppState& app)
{
    ztx::parseSensorTypeLine("PDW101,1,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,1,61,10,100,1",
                             app.sensorTypes.rows[0]);
    app.sensorTypes.count = 1;
    ztx::RecipeRecord& r = app.recipes[3];
    r = ztx::RecipeRecord{};
    r.mode = ztx::MeasureTrend;
    r.speedIndex = 2;
    r.ionizationVoltage = 70;
    for (int i = 0; i < 3; ++i) {
        r.channelMass[i] = qint16(4 + 20 * i);
        r.channelOn[i] = 1;
    }
    for (int n = 1; n <= kSensors; ++n) {
        ztx::SensorSettings& s = app.sensorSettings[size_t(n)];
        s = ztx::defaultSensorSettings(n, app);
        s.Type = 0;
        s.SEMHV = 150;
        s.EmissionCurrentOTH = 1;
        s.LastRecipeOfKind[0] = 3;
        app.Address[size_t(n)].activeAddress = kLoopback;
        app.sensorState[size_t(n)].HeTargetDate = "2024/03/15";
    }
}

struct Round
{
    std::vector<double> ms;
    int failed = 0;
    double total = 0;
};

Round connectAll(ztx::SensorConnections& connections, ztx::sim::SensorSimulator& simulator)
{
    Round round;
    QElapsedTimer all;
    all.start();
    for (int n = 1; n <= kSensors; ++n) {
        QElapsedTimer one;
        one.start();
        if (!connections.ConnectSensor(n))
            ++round.failed;
        round.ms.push_back(double(one.nsecsElapsed()) / 1e6);
    }
    round.total = double(all.nsecsElapsed()) / 1e6;
    for (int n = 1; n <= kSensors; ++n)
        connections.DisconnectSensor(n);
    (void)simulator;
    return round;
}

void print(const char* name, const Round& r, int commands)
{
    std::vector<double> sorted = r.ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%-34s total %8.1f ms  per connection: median %7.2f ms, max %7.2f ms  (%d commands each, %d failed)"
                "  %s\n",
                name, r.total, sorted[sorted.size() / 2], sorted.back(), commands, r.failed,
                r.total < 2000.0 ? "under 2 s" : "OVER 2 s");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    QTemporaryDir home;
    qputenv("ZTX_HOME", home.path().toLocal8Bit());
    // The settings it writes stay in its folder, not the user's profile.
    qputenv("ZTX_PROFILE", (home.path() + QStringLiteral("/profile.ini")).toLocal8Bit());

    ztx::SensorLinkSettings settings;
    settings.qLogFlag = false;
    QString error;
    // Port bases other programs on the machine are not using.
    QList<int> sensors;
    for (int n = 1; n <= kSensors; ++n)
        sensors << n;
    const std::unique_ptr<ztx::sim::SensorSimulator> simulatorOwner =
        bench::startSimulator(sensors, settings, 97, &error);
    if (!simulatorOwner) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return 1;
    }
    ztx::sim::SensorSimulator& simulator = *simulatorOwner;

    auto app = std::make_unique<ztx::AppState>();
    setUp(*app);
    ztx::SensorLink link(settings);
    ztx::ConnectionServices services;
    ztx::SensorConnections connections(*app, link, services);

    for (int round = 0; round < rounds; ++round) {
        const int before = int(simulator.receivedTexts(1).size());
        connections.setCommandPause({});
        const Round paused = connectAll(connections, simulator);
        // Each connection also closes its window: the close's own commands
        // are not part of the handshake.
        const int commands = int(simulator.receivedTexts(1).size()) - before - 1;
        print("with the 10 ms command pause", paused, commands);
        connections.setCommandPause([](int) {});
        print("without the pause (link alone)", connectAll(connections, simulator), commands);
    }
    simulator.stop();
    return 0;
}
