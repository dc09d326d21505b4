// What one simulated sensor is and what it holds: the model it imitates and
// the state its commands change.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <map>

namespace ztx::sim {

// The kind of head the simulator imitates.
struct SensorModel
{
    int dacFamily = 1;           // reply form of the DAC table read: 0, 1 or 2
    int highestMass = 100;       // M: 50, 100, 200, 300 or 400
    // FC ion current per partial pressure, A/Pa: the inverse of the FC factor
    // a new profile holds (1e-2 Pa over 1e-9 A), so an uncalibrated
    // workstation shows the pressures modelled here.
    double fcSensitivity = 1e-7;
    double noise = 0.01;         // relative scatter of every ion current
    QByteArray version = "1.31";
    QByteArray serial; // empty: "SIM-nn-00001"
};

enum class Collector
{
    Faraday,
    Multiplier
};

struct SensorState
{
    // command mode: 2 at power-on (standard), 0 after "CM0"
    int commandMode = 2;

    bool filamentOn = false;
    bool rfOn = false;
    bool semOn = false;
    Collector collector = Collector::Faraday;
    int semSetting = 800;
    int filament = 1;                // 1 or 2
    QByteArray emissionCode = "100"; // the digits of the last "IE" command
    int amplification = 0;           // 0 auto, 5, 8, 12
    bool movingAverage = false;
    int anyMass = 0;
    int rfUnitSetting = 0; // "RF%d" value, 0 off

    // recipe download
    int mode = 2;                   // 1 Scan, 2 Trend, 3 Analog, 4 Calibration, 5 Degas, 6 He leak
    std::array<int, 20> channels{}; // mass per trend channel, 0 = off
    int firstMass = 1;              // "FM": first mass, or first sweep position in Analog
    int lastMass = 100;             // "LM"
    int speed = 3;
    int ionizationVoltage = 70;
    int acquisition = 7; // "TA%d" switches
    bool running = false;
    int analogNextPoint = 0; // DAC point of the next analog reply

    // degas
    bool degasMode = false;
    int degasPower = 0; // percent
    double emissionMilliamps = 0.0;
    qint64 emissionUpdatedMs = 0;

    // outputs and total-pressure settings
    bool errorOutput = false;
    bool warningOutput = false;
    double tpInterlock = 0.0; // Pa, 0 = not set
    double tpSetpoint = 0.0;  // Pa, 0 = not set
    double tpCoefficient = 1.0;

    // factors held by the control unit, Pa/A
    double fcFactor = 1e7;
    double semFactor = 1e5;
    // The factor readout answers without its "CD(FC)=" field.
    bool factorReadoutBroken = false;

    // tables
    std::array<qint32, 401> dac{}; // DAC value by mass number
    std::array<int, 400> resolution{};
    std::array<std::pair<int, int>, 10> resolutionPoints{}; // position, value

    // hour meters (hours) and when they were last brought up to date
    double filament1Hours = 1234.0;
    double filament2Hours = 56.0;
    double semHours = 789.0;
    qint64 hoursUpdatedMs = 0;

    // offset adjustment: '0' idle, '3' adjusting, '1' done
    char offsetStatus = '0';
    int offsetKind = 0; // 1 FC, 2 SEM
    int offsetPollsLeft = 0;
    int offsetPolls = 2; // "DS" polls that report '3' before '1'
    // When set, the "DS" polls after a GC1 or GC2 answer these status
    // characters in turn, the last one repeating (offsetPolls is then unused).
    QByteArray offsetSequence;
    int offsetSequenceAt = 0;

    int initialisations = 0; // "IN1" and "IN2" received
    bool tuningDue = true;   // the "ZR" flag, cleared by "ZB"
    std::array<int, 4> address{192, 168, 1, 11};

    // status and values the tests and scenarios set
    int errorBits = 0;
    bool forceErrorMark = false;
    bool forceAlarmMark = false;
    double gaugeVolts = 5.0;
    // A chamber pumped down and vented in turn: the gauge shows the low
    // voltage for the first half of each period, the high one for the
    // second half (period 0: the gauge keeps `gaugeVolts`).
    double gaugeCycleLowVolts = 0.0;
    double gaugeCycleHighVolts = 0.0;
    qint64 gaugeCyclePeriodMs = 0;
    qint64 gaugeCycleStartMs = 0;
    double analog1Volts = 0.0;
    double analog2Volts = 0.0;
    std::array<int, 16> statusReadings{};
    std::map<int, double> ionCurrentOverride; // mass -> A, reported whatever the gas
    double totalPressureOverride = -1.0;      // Pa as reported; negative: from the gas
    std::map<QByteArray, int> parameterPeaks; // command -> value of its first field
};

// The nominal DAC table: 20 DAC points per mass, the mass at the middle.
std::array<qint32, 401> nominalDacTable();

} // namespace ztx::sim
