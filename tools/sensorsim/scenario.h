// Scenarios of the simulator: named ones that start a whole situation, and
// the lines of a scenario script that set one thing each.
//
// Script lines:  [at SECONDS] [sensor LIST] SETTING VALUES...
//   "#" starts a comment; LIST is like "1-4,7"; without "at" a line applies
//   at once, with it when the simulator has run that long.
// Settings:
//   scenario NAME            normal | leak | overpressure | lossy
//   family 0|1|2             reply form of the DAC table read
//   highest-mass M           50, 100, 200, 300 or 400
//   version TEXT, serial TEXT
//   pressure MASS PA         partial pressure of the gas at MASS
//   current MASS A           the ion current reported at MASS, whatever the gas
//   total-pressure PA        the total pressure reported (negative: from the gas)
//   noise FRACTION           relative scatter of the ion currents (0.01)
//   gauge V, analog1 V, analog2 V
//   gauge-cycle LOW_V HIGH_V SECONDS  the gauge at LOW_V for the first half of
//                            every period, at HIGH_V for the second (0 s: LOW_V)
//   powers on|off            filament, RF and SEM high voltage as left by
//                            an earlier session
//   error-bits HEX, error-mark on|off, alarm-mark on|off
//   drop K, corrupt K, wrong-length K, second-try on|off
//   delay MS, loss PERCENT, nak TEXT, nak-clear
//   silent on|off            no reply at all (a sensor that went away)
//   tuning-due on|off, offset-polls K
//   offset-sequence CHARS    the "DS" status characters after a GC1 or GC2,
//                            in turn, the last one repeating
//   status-reading K VALUE   reading K (0..15) of the "DP12#" blocks
//   parameter DPnn VALUE     the first field of that parameter readout
//   fc-factor PA_PER_A       the FC factor the unit holds (its "DP2" readout)
//   factor-readout broken|normal  the readout without "CD(FC)=" or with it
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ztx::sim {

class SimulatedSensor;

struct ScriptLine
{
    qint64 atMs = -1;        // -1: at once
    QList<int> sensors;      // empty: every simulated sensor
    QList<QByteArray> words; // the setting and its values
    int lineNo = 0;
};

QStringList scenarioNames();

// "1-4,7" -> 1, 2, 3, 4, 7 (numbers 1 to 32, each once, in order given).
bool parseSensorList(const QByteArray& text, QList<int>* sensors);

// Parses and checks a script; the message names the line of the first fault.
bool parseScript(const QByteArray& text, QList<ScriptLine>* lines, QString* error);

// Applies one setting to a sensor at time `nowMs`.
bool applySetting(SimulatedSensor& sensor, const QList<QByteArray>& words, qint64 nowMs, QString* error);

} // namespace ztx::sim
