// What a whole-program run sets up before its sensors connect to the
// simulator process: the sensor type, a sensor's settings and a recipe of
// every mode. Shared by the end-to-end harness and the workstation
// benchmarks, so it needs no test framework.
#pragma once

#include "settings/app_state.h"
#include "settings/sensor_type_table.h"

namespace e2e {

// 127.0.0.1, where the simulator serves.
inline constexpr quint32 kSimulatorAddress = 0x7F000001;

// The sensor type of the workstation's sensors: a PDW head up to mass 100
// that may calibrate and degas, its DAC table read in rows. False when the
// line does not parse.
inline bool addSimulatorSensorType(ztx::AppState& app)
{
    if (!ztx::parseSensorTypeLine("PDW101,1,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,1,61,10,100,1",
                                  app.sensorTypes.rows[0]))
        return false;
    app.sensorTypes.count = 1;
    return true;
}

// Sensor n as the simulator's head of that type on the Faraday cup, at the
// simulator's address, using the recipe in `recipeSlot`.
inline void prepareSimulatorSensor(ztx::AppState& app, int n, int recipeSlot)
{
    ztx::SensorSettings& s = app.sensorSettings[size_t(n)];
    s.Type = 0;
    s.Collector = 1;
    s.FILButton = 7;
    s.LastRecipeOfKind[0] = recipeSlot;
    app.Address[size_t(n)].activeAddress = kSimulatorAddress;
}

// A recipe of mode `mode` for that sensor type, every mode with its own
// fields filled: Trend and He leak on masses 4, 28 and 44 every second,
// Scan over masses 1 to 50 every 0.5 s, Analog over masses 1 to 3,
// Calibration on mass 28, Degas of 10 minutes at 20 % (FAST).
inline ztx::RecipeRecord recipeFor(int mode)
{
    ztx::RecipeRecord r{};
    r.setName("e2e");
    r.mode = qint8(mode);
    r.sensorType = 0;
    r.speedIndex = 2;
    r.ionizationVoltage = 70;
    r.dataSaveMode = ztx::SaveNone;
    const int masses[] = {4, 28, 44};
    for (int i = 0; i < 3; ++i) {
        r.channelMass[i] = qint16(masses[i]);
        r.channelOn[i] = 1;
    }
    r.run.trendIntervalTenths = 10;
    r.scanFirstMass = 1;
    r.scanLastMass = 50;
    r.run.scanIntervalTenths = 5;
    r.analogFirstMass = 1;
    r.analogLastMass = 3;
    r.run.calibrationMass = 28;
    r.run.calibrationCurrent = 1e-9f;
    r.run.calibrationPressure = 1e-5f;
    r.run.degasMode = 1;
    r.run.degasMaxPower = 20;
    r.run.degasMinutes = 10;
    r.numberOfSend = 6;
    return r;
}

} // namespace e2e
