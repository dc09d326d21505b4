// What the document benchmarks share: the application state with one sensor
// type, a Trend recipe of 20 channels in slot 1 and trend frames of those
// channels in the simulator's reply format.
#pragma once

#include "measure/pendrix_doc.h"
#include "protocol/measure_reply.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace bench {

inline std::unique_ptr<ztx::AppState> appWithOneSensorType()
{
    auto app = std::make_unique<ztx::AppState>();
    ztx::SensorTypeRecord& t = app->sensorTypes.rows[0];
    std::snprintf(t.name, sizeof(t.name), "MDW101");
    t.kind = 1;
    t.highestMass = 100;
    t.maximumMass = 100;
    app->sensorTypes.count = 1;
    return app;
}

// Channels 1 to 20 on masses 2, 4, ... 40, pressures in the Trend unit.
inline ztx::RecipeRecord trendRecipeOf20Channels()
{
    ztx::RecipeRecord r = ztx::neutralRecipeRecord();
    r.mode = ztx::MeasureTrend;
    r.trendUnitY = 1;
    for (int k = 0; k < 20; ++k) {
        r.channelMass[k] = qint16(2 + 2 * k);
        r.channelOn[k] = 1;
    }
    return r;
}

// Sixteen frames of sensor `sensorNo` with values that vary among them.
inline std::vector<QByteArray> trendFramesOf20Channels(int sensorNo)
{
    std::vector<QByteArray> frames;
    for (int v = 0; v < 16; ++v) {
        ztx::TrendReply reply;
        for (int k = 0; k < 20; ++k)
            reply.values[size_t(k)] = 1e-10 * (1 + k) * (1 + v % 5);
        reply.tail.totalPressure = 1e-4;
        frames.push_back(ztx::buildTrendReply(sensorNo, reply));
    }
    return frames;
}

} // namespace bench
