// What the benchmarks against the in-process sensor simulator share: the
// simulator started on port bases no other program of the machine is using
// (several benchmarks and test runs share it), and the sensor types they
// connect.
//
// A benchmark including this header includes "sensorsim/sensor_simulator.h"
// itself too: that line is how the build knows to link the simulator.
#pragma once

#include "sensorlink/sensor_link.h"
#include "sensorsim/sensor_simulator.h"
#include "settings/app_state.h"

#include <QList>
#include <QString>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace bench {

// The simulator of `sensors`, started on the first free pair of port bases
// of a sequence chosen by the process id (`stride` apart); `settings` gets
// the bases the link must use. Null, with `error`, when none was free.
inline std::unique_ptr<ztx::sim::SensorSimulator> startSimulator(const QList<int>& sensors,
                                                                 ztx::SensorLinkSettings& settings, int stride,
                                                                 QString* error)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        settings.localPortBase = 30000 + ((int(::getpid()) + attempt * stride) % 300) * 100;
        settings.remotePortBase = settings.localPortBase + 50;
        ztx::sim::SimulatorOptions options;
        options.sensors = sensors;
        options.remotePortBase = settings.remotePortBase;
        options.localPortBase = settings.localPortBase;
        auto candidate = std::make_unique<ztx::sim::SensorSimulator>(options);
        if (candidate->start(error))
            return candidate;
    }
    return nullptr;
}

// Sensor type row 0 of `app`: a PDW head with two filaments, a SEM over
// positions 0..100 for 800..2000 V, a Faraday cup and the total pressure.
inline void addPdwSensorType(ztx::AppState& app)
{
    ztx::SensorTypeRecord& t = app.sensorTypes.rows[0];
    std::snprintf(t.name, sizeof(t.name), "PDW102");
    t.kind = 1;
    t.lowestMass = 1;
    t.highestMass = 100;
    t.maximumMass = 100;
    t.hasSem = 1;
    t.semLowPosition = 0;
    t.semLowVolt = 800;
    t.semHighPosition = 100;
    t.semHighVolt = 2000;
    t.hasFaradayCup = 1;
    t.filamentCount = 2;
    t.totalPressureAvailable = 1;
    app.sensorTypes.count = 1;
}

} // namespace bench
