#include "sensorsim/simulated_sensor.h"

#include "protocol/sensor_frame.h"
#include "protocol/status_replies.h"
#include "sensorsim/command_pattern.h"
#include "sensorsim/command_table.h"

#include <algorithm>
#include <cmath>

namespace ztx::sim {

namespace {

constexpr double kHoursPerMs = 1.0 / 3600000.0;
constexpr double kEmissionTimeConstantMs = 5000.0;
constexpr double kMilliampsPerPercent = 0.2;
constexpr double kSweepPeakWidth = 5.0; // DAC points (sigma)
constexpr double kNoCurrent = 1e-16;    // what the collector shows without ions
constexpr qsizetype kKeptCommands = 20000;

char otherHexDigit(char c)
{
    return c == 'F' ? '0' : (c == '9' ? 'A' : static_cast<char>(c + 1));
}

} // namespace

std::array<qint32, 401> nominalDacTable()
{
    std::array<qint32, 401> dac{};
    for (int m = 1; m <= 400; ++m)
        dac[m] = 20 * m - 10;
    return dac;
}

SimulatedSensor::SimulatedSensor(int sensorNo, SensorModel model)
    : sensorNo_(sensorNo),
      replyNo_(sensorNo),
      model_(std::move(model)),
      physics_(static_cast<std::uint32_t>(2654435761u * static_cast<unsigned>(sensorNo)))
{
    powerOn();
}

void SimulatedSensor::powerOn()
{
    state_ = SensorState{};
    initialiseAll();
    state_.initialisations = 0;
    for (int i = 0; i < 16; ++i)
        state_.statusReadings[i] = 1000 + 211 * i;
}

void SimulatedSensor::initialiseMassTable()
{
    state_.dac = nominalDacTable();
    ++state_.initialisations;
}

void SimulatedSensor::initialiseAll()
{
    initialiseMassTable();
    state_.resolutionPoints.fill({0, 0});
    rebuildResolutionTable();
}

void SimulatedSensor::rebuildResolutionTable()
{
    // Straight lines between the points written with "OU..OD.."; 128 where
    // no point is set; the first and last point's value beyond them.
    QList<std::pair<int, int>> points;
    for (const auto& point : state_.resolutionPoints) {
        if (point.first >= 1 && point.first <= 400)
            points.append(point);
    }
    std::sort(points.begin(), points.end());
    for (int position = 1; position <= 400; ++position) {
        int value = 128;
        if (!points.isEmpty()) {
            if (position <= points.first().first) {
                value = points.first().second;
            } else if (position >= points.last().first) {
                value = points.last().second;
            } else {
                for (qsizetype i = 1; i < points.size(); ++i) {
                    const auto& [x1, y1] = points[i - 1];
                    const auto& [x2, y2] = points[i];
                    if (position <= x2) {
                        value = x2 == x1 ? y2 : y1 + (y2 - y1) * (position - x1) / (x2 - x1);
                        break;
                    }
                }
            }
        }
        state_.resolution[position - 1] = value;
    }
}

SensorReply SimulatedSensor::ack() const
{
    return {SensorReplyFrame::ack(replyNo_), 1};
}

SensorReply SimulatedSensor::nak() const
{
    return {SensorReplyFrame::nak(replyNo_), 1};
}

QByteArray SimulatedSensor::serialText() const
{
    if (!model_.serial.isEmpty())
        return model_.serial;
    QByteArray serial("SIM-00-00001");
    serial[4] = static_cast<char>('0' + sensorNo_ / 10 % 10);
    serial[5] = static_cast<char>('0' + sensorNo_ % 10);
    return serial;
}

void SimulatedSensor::advance(qint64 nowMs)
{
    SensorState& st = state_;
    if (st.hoursUpdatedMs == 0)
        st.hoursUpdatedMs = nowMs;
    const double elapsed = std::max<qint64>(0, nowMs - st.hoursUpdatedMs);
    st.hoursUpdatedMs = nowMs;
    if (st.filamentOn)
        (st.filament == 2 ? st.filament2Hours : st.filament1Hours) += elapsed * kHoursPerMs;
    if (st.semOn)
        st.semHours += elapsed * kHoursPerMs;

    if (st.gaugeCyclePeriodMs > 0) {
        const qint64 phase = std::max<qint64>(0, nowMs - st.gaugeCycleStartMs) % st.gaugeCyclePeriodMs;
        st.gaugeVolts = phase < st.gaugeCyclePeriodMs / 2 ? st.gaugeCycleLowVolts : st.gaugeCycleHighVolts;
    }

    // The emission current follows the degas power with a lag of a few seconds.
    const double target = st.degasMode ? st.degasPower * kMilliampsPerPercent : 0.0;
    const double lag = st.emissionUpdatedMs == 0 ? 0.0 : std::max<qint64>(0, nowMs - st.emissionUpdatedMs);
    st.emissionMilliamps = target + (st.emissionMilliamps - target) * std::exp(-lag / kEmissionTimeConstantMs);
    st.emissionUpdatedMs = nowMs;

    // The control unit protects the filament: above the T.P. interlock it
    // switches it off and reports the interlock.
    if (st.filamentOn && st.tpInterlock > 0.0 && reportedTotalPressure(nowMs) > st.tpInterlock) {
        st.filamentOn = false;
        st.errorBits |= kErrorTpInterlock;
    }
}

double SimulatedSensor::reportedTotalPressure(qint64 nowMs) const
{
    if (state_.totalPressureOverride >= 0.0)
        return state_.totalPressureOverride;
    return physics_.totalPressure(nowMs) * state_.tpCoefficient;
}

double SimulatedSensor::ionCurrent(int mass, qint64 nowMs)
{
    const auto forced = state_.ionCurrentOverride.find(mass);
    if (forced != state_.ionCurrentOverride.end())
        return forced->second;
    if (!state_.filamentOn)
        return kNoCurrent;
    double amps = model_.fcSensitivity * physics_.signalAt(mass, nowMs);
    if (state_.collector == Collector::Multiplier) {
        if (!state_.semOn)
            return kNoCurrent;
        amps *= GasPhysics::semGain(state_.semSetting);
    }
    return amps * physics_.jitter(model_.noise);
}

double SimulatedSensor::sweepCurrent(int point, qint64 nowMs)
{
    if (!state_.filamentOn)
        return kNoCurrent;
    const double floor = physics_.noiseFloor(nowMs);
    double pressure = floor;
    const int near = point / 20;
    for (int m = std::max(1, near - 3); m <= std::min(400, near + 3); ++m) {
        const double peak = physics_.signalAt(m, nowMs) - floor;
        const double d = (point - state_.dac[m]) / kSweepPeakWidth;
        if (peak > 0.0 && std::abs(d) < 6.0)
            pressure += peak * std::exp(-0.5 * d * d);
    }
    double amps = model_.fcSensitivity * pressure;
    if (state_.collector == Collector::Multiplier)
        amps = state_.semOn ? amps * GasPhysics::semGain(state_.semSetting) : kNoCurrent;
    return amps * physics_.jitter(model_.noise);
}

MeasureTail SimulatedSensor::measureTail(qint64 nowMs) const
{
    MeasureTail tail;
    tail.totalPressure = reportedTotalPressure(nowMs);
    tail.analog1 = state_.analog1Volts;
    tail.analog2 = state_.analog2Volts;
    tail.errorMark = state_.forceErrorMark || state_.errorBits != 0;
    tail.alarmMark = state_.forceAlarmMark || (state_.tpSetpoint > 0.0 && tail.totalPressure > state_.tpSetpoint);
    return tail;
}

SensorReply SimulatedSensor::execute(QByteArrayView text, qint64 nowMs)
{
    advance(nowMs);
    for (const auto table : {settingCommands(), readoutCommands()}) {
        for (const CommandEntry& entry : table) {
            CommandCall call;
            call.text = text;
            call.nowMs = nowMs;
            if (matchCommand(entry.pattern, text, &call.numbers))
                return entry.handler(*this, call);
        }
    }
    return nak();
}

bool SimulatedSensor::refused(QByteArrayView text) const
{
    for (const QByteArray& pattern : faults_.nakCommands) {
        if (pattern.endsWith('*') ? text.startsWith(QByteArrayView(pattern).chopped(1)) : text == pattern)
            return true;
    }
    return false;
}

Outgoing SimulatedSensor::receive(QByteArrayView datagram, qint64 nowMs)
{
    ReceivedCommand command;
    command.atMs = nowMs;
    SensorCommandFrame frame;
    const FrameStatus status = SensorCommandFrame::parse(datagram.data(), datagram.size(), &frame);
    replyNo_ = sensorNo_;
    SensorReply reply;
    if (status == FrameStatus::Ok) {
        replyNo_ = frame.sensorNo();
        command.frameSensorNo = frame.sensorNo();
        command.text = frame.text();
        reply = refused(command.text) ? nak() : execute(command.text, nowMs);
    } else {
        // A frame that is not one is refused; the reply carries its number
        // when it has one.
        if (datagram.size() >= 3 && datagram[0] == kFrameStart && datagram[1] >= '0' && datagram[1] <= '9'
            && datagram[2] >= '0' && datagram[2] <= '9')
            replyNo_ = (datagram[1] - '0') * 10 + (datagram[2] - '0');
        command.frameSensorNo = replyNo_;
        command.text = datagram.toByteArray();
        command.frameOk = false;
        command.problem = frameStatusName(status);
        reply = nak();
    }
    if (received_.size() >= kKeptCommands)
        received_.remove(0, kKeptCommands / 2);
    received_.append(command);
    return applyFaults(command.text, std::move(reply));
}

Outgoing SimulatedSensor::applyFaults(const QByteArray& text, SensorReply reply)
{
    Outgoing out;
    out.delayMs = faults_.delayMs;
    if (faults_.silent)
        return out;
    if (physics_.chance(faults_.lossPercent))
        return out;
    if (faults_.dropNext > 0) {
        --faults_.dropNext;
        return out;
    }
    if (faults_.secondTryOnly) {
        if (faults_.firstTry != text) {
            faults_.firstTry = text;
            return out;
        }
        faults_.firstTry.clear();
    }
    QByteArray frame = std::move(reply.frame);
    if (faults_.wrongLengthNext > 0) {
        --faults_.wrongLengthNext;
        QByteArray body = frame.mid(kFrameHeadLength, frame.size() - kFrameHeadLength - kFrameTailLength);
        frame = buildFrame(replyNo_, body.append('0'));
    }
    if (faults_.corruptNext > 0) {
        --faults_.corruptNext;
        const qsizetype last = frame.size() - 3;
        frame[last] = otherHexDigit(frame[last]);
    }
    out.datagrams = splitIntoDatagrams(frame, reply.pieces);
    return out;
}

} // namespace ztx::sim
