#include "sensorsim/scenario.h"

#include "protocol/table_replies.h"
#include "sensorsim/simulated_sensor.h"

#include <algorithm>

namespace ztx::sim {

namespace {

constexpr double kLeakPascalsPerSecond = 2e-8;
constexpr double kRiseDecadesPerSecond = 1.0 / 15.0;
constexpr double kRiseMaxFactor = 1e5;
constexpr double kLossyPercent = 10.0;

bool fail(QString* error, const QString& message)
{
    if (error != nullptr)
        *error = message;
    return false;
}

bool toInt(const QByteArray& word, int* value, int base = 10)
{
    bool ok = false;
    *value = word.toInt(&ok, base);
    return ok;
}

bool toDouble(const QByteArray& word, double* value)
{
    bool ok = false;
    *value = word.toDouble(&ok);
    return ok;
}

bool toSwitch(const QByteArray& word, bool* value)
{
    if (word == "on" || word == "1") {
        *value = true;
        return true;
    }
    if (word == "off" || word == "0") {
        *value = false;
        return true;
    }
    return false;
}

bool applyScenario(SimulatedSensor& sensor, const QByteArray& name, qint64 nowMs)
{
    GasPhysics& gas = sensor.physics();
    if (name == "normal") {
        gas.reset();
        sensor.faults().lossPercent = 0.0;
    } else if (name == "leak") {
        gas.startHeliumRise(kLeakPascalsPerSecond, nowMs);
    } else if (name == "overpressure") {
        gas.startPressureRise(kRiseDecadesPerSecond, kRiseMaxFactor, nowMs);
    } else if (name == "lossy") {
        sensor.faults().lossPercent = kLossyPercent;
    } else {
        return false;
    }
    return true;
}

} // namespace

QStringList scenarioNames()
{
    return {"normal", "leak", "overpressure", "lossy"};
}

bool parseSensorList(const QByteArray& text, QList<int>* sensors)
{
    QList<int> out;
    for (const QByteArray& part : text.split(',')) {
        const QList<QByteArray> range = part.split('-');
        int first = 0;
        int last = 0;
        if (range.size() > 2 || !toInt(range.first(), &first) || !toInt(range.last(), &last) || first < 1 || last > 32
            || first > last)
            return false;
        for (int n = first; n <= last; ++n) {
            if (!out.contains(n))
                out.append(n);
        }
    }
    *sensors = out;
    return !out.isEmpty();
}

bool applySetting(SimulatedSensor& sensor, const QList<QByteArray>& words, qint64 nowMs, QString* error)
{
    if (words.isEmpty())
        return fail(error, QStringLiteral("no setting"));
    const QByteArray& name = words.first();
    const QByteArray value = words.size() > 1 ? words[1] : QByteArray();
    SensorState& st = sensor.state();
    FaultPlan& faults = sensor.faults();
    int n = 0;
    double x = 0.0;
    bool on = false;
    const auto bad = [&] { return fail(error, QStringLiteral("bad value for %1").arg(QString::fromLatin1(name))); };

    if (name == "scenario")
        return applyScenario(sensor, value, nowMs)
               || fail(error, QStringLiteral("unknown scenario %1").arg(QString::fromLatin1(value)));
    if (name == "family")
        return (toInt(value, &n) && n >= 0 && n <= 2) ? (sensor.model().dacFamily = n, true) : bad();
    if (name == "highest-mass")
        return (toInt(value, &n) && n >= 1 && n <= 400) ? (sensor.model().highestMass = n, true) : bad();
    if (name == "version")
        return !value.isEmpty() ? (sensor.model().version = value, true) : bad();
    if (name == "serial")
        return !value.isEmpty() ? (sensor.model().serial = value, true) : bad();
    if (name == "pressure") {
        const QByteArray pascals = words.size() > 2 ? words[2] : QByteArray();
        if (!toInt(value, &n) || n < 0 || n > 400 || !toDouble(pascals, &x) || x < 0.0)
            return bad();
        sensor.physics().setPartialPressure(n, x);
        return true;
    }
    if (name == "current") {
        const QByteArray amps = words.size() > 2 ? words[2] : QByteArray();
        if (!toInt(value, &n) || n < 1 || n > 400 || !toDouble(amps, &x) || x < 0.0)
            return bad();
        st.ionCurrentOverride[n] = x;
        return true;
    }
    if (name == "total-pressure")
        return toDouble(value, &x) ? (st.totalPressureOverride = x, true) : bad();
    if (name == "noise")
        return (toDouble(value, &x) && x >= 0.0 && x < 1.0) ? (sensor.model().noise = x, true) : bad();
    if (name == "gauge" || name == "analog1" || name == "analog2") {
        if (!toDouble(value, &x))
            return bad();
        (name == "gauge" ? st.gaugeVolts : (name == "analog1" ? st.analog1Volts : st.analog2Volts)) = x;
        return true;
    }
    if (name == "gauge-cycle") {
        double high = 0.0;
        double seconds = 0.0;
        if (words.size() != 4 || !toDouble(value, &x) || !toDouble(words[2], &high) || !toDouble(words[3], &seconds)
            || seconds < 0.0)
            return bad();
        st.gaugeCycleLowVolts = x;
        st.gaugeCycleHighVolts = high;
        st.gaugeCyclePeriodMs = qint64(seconds * 1000.0);
        st.gaugeCycleStartMs = nowMs;
        if (st.gaugeCyclePeriodMs == 0)
            st.gaugeVolts = x;
        return true;
    }
    if (name == "powers") {
        if (!toSwitch(value, &on))
            return bad();
        st.filamentOn = st.rfOn = st.semOn = on;
        return true;
    }
    if (name == "error-bits")
        return toInt(value, &n, 16) ? (st.errorBits = n, true) : bad();
    if (name == "error-mark")
        return toSwitch(value, &on) ? (st.forceErrorMark = on, true) : bad();
    if (name == "alarm-mark")
        return toSwitch(value, &on) ? (st.forceAlarmMark = on, true) : bad();
    if (name == "tuning-due")
        return toSwitch(value, &on) ? (st.tuningDue = on, true) : bad();
    if (name == "offset-polls")
        return (toInt(value, &n) && n >= 0) ? (st.offsetPolls = n, true) : bad();
    if (name == "offset-sequence") {
        if (words.size() != 2 || value.isEmpty())
            return bad();
        st.offsetSequence = value;
        st.offsetSequenceAt = 0;
        return true;
    }
    if (name == "status-reading") {
        if (words.size() != 3 || !toInt(value, &n) || n < 0 || n > 15)
            return bad();
        int reading = 0;
        // A reading is a converter value the reply shows in four digits.
        if (!toInt(words[2], &reading) || reading < 0 || reading > 9999)
            return bad();
        st.statusReadings[size_t(n)] = reading;
        return true;
    }
    if (name == "parameter") {
        // A value the reply's five-character field can show.
        if (words.size() != 3 || parameterFirstField(value) < 0 || !toInt(words[2], &n) || n < -9999 || n > 99999)
            return bad();
        st.parameterPeaks[value] = n;
        return true;
    }
    if (name == "drop")
        return (toInt(value, &n) && n >= 0) ? (faults.dropNext = n, true) : bad();
    if (name == "corrupt")
        return (toInt(value, &n) && n >= 0) ? (faults.corruptNext = n, true) : bad();
    if (name == "wrong-length")
        return (toInt(value, &n) && n >= 0) ? (faults.wrongLengthNext = n, true) : bad();
    if (name == "second-try")
        return toSwitch(value, &on) ? (faults.secondTryOnly = on, true) : bad();
    if (name == "delay")
        return (toInt(value, &n) && n >= 0) ? (faults.delayMs = n, true) : bad();
    if (name == "silent")
        return toSwitch(value, &on) ? (faults.silent = on, true) : bad();
    if (name == "loss")
        return (toDouble(value, &x) && x >= 0.0 && x <= 100.0) ? (faults.lossPercent = x, true) : bad();
    if (name == "nak")
        return !value.isEmpty() ? (faults.nakCommands.append(value), true) : bad();
    if (name == "fc-factor")
        return (toDouble(value, &x) && x > 0.0) ? (st.fcFactor = x, true) : bad();
    if (name == "factor-readout")
        return value == "broken" ? (st.factorReadoutBroken = true, true)
               : value == "normal" ? (st.factorReadoutBroken = false, true)
                                   : bad();
    if (name == "nak-clear") {
        faults.nakCommands.clear();
        return true;
    }
    return fail(error, QStringLiteral("unknown setting %1").arg(QString::fromLatin1(name)));
}

bool parseScript(const QByteArray& text, QList<ScriptLine>* lines, QString* error)
{
    QList<ScriptLine> out;
    SimulatedSensor trial(1);
    int lineNo = 0;
    for (QByteArray line : text.split('\n')) {
        ++lineNo;
        const qsizetype comment = line.indexOf('#');
        if (comment >= 0)
            line.truncate(comment);
        QList<QByteArray> words = line.simplified().split(' ');
        words.removeAll(QByteArray());
        if (words.isEmpty())
            continue;
        ScriptLine parsed;
        parsed.lineNo = lineNo;
        const auto where = [&](const QString& what) {
            return fail(error, QStringLiteral("line %1: %2").arg(lineNo).arg(what));
        };
        if (words.first() == "at") {
            double seconds = 0.0;
            if (words.size() < 2 || !toDouble(words[1], &seconds) || seconds < 0.0)
                return where(QStringLiteral("bad time"));
            parsed.atMs = static_cast<qint64>(seconds * 1000.0);
            words.remove(0, 2);
        }
        if (!words.isEmpty() && words.first() == "sensor") {
            if (words.size() < 2 || !parseSensorList(words[1], &parsed.sensors))
                return where(QStringLiteral("bad sensor list"));
            words.remove(0, 2);
        }
        QString problem;
        if (!applySetting(trial, words, 0, &problem))
            return where(problem);
        parsed.words = words;
        out.append(parsed);
    }
    *lines = out;
    return true;
}

} // namespace ztx::sim
