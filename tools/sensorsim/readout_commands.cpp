// Commands that the sensor answers with data: the measurement read, tables,
// meters, status and identity.
#include "sensorsim/command_table.h"

#include "protocol/measure_reply.h"
#include "protocol/sensor_frame.h"
#include "protocol/status_replies.h"
#include "protocol/table_replies.h"

#include <algorithm>

namespace ztx::sim {

namespace {

using S = SimulatedSensor;
using C = CommandCall;

constexpr int kSweepLastPosition = kAnalogSweepPoints / 20;

int arg(const C& c, int i)
{
    return i < c.numbers.size() ? c.numbers[i] : -1;
}

SensorReply trendData(S& s, const C& c)
{
    TrendReply reply;
    for (int k = 0; k < kTrendSlots; ++k) {
        const int mass = s.state().channels[k];
        reply.values[k] = mass > 0 ? s.ionCurrent(mass, c.nowMs) : 0.0;
    }
    reply.tail = s.measureTail(c.nowMs);
    return s.reply(buildTrendReply(s.replyNumber(), reply));
}

SensorReply scanData(S& s, const C& c)
{
    ScanReply reply;
    reply.firstMass = s.state().firstMass;
    reply.lastMass = s.state().lastMass;
    if (scanReplyLength(reply.firstMass, reply.lastMass) < 0 || reply.lastMass > 400)
        return s.nak();
    for (int m = reply.firstMass; m <= reply.lastMass; ++m)
        reply.values.push_back(s.ionCurrent(m, c.nowMs));
    reply.tail = s.measureTail(c.nowMs);
    return s.reply(buildScanReply(s.replyNumber(), reply));
}

// Twenty points of the sweep over positions FM..LM (20 DAC points each); the
// next read goes on where this one ended and starts again after the end.
SensorReply analogData(S& s, const C& c)
{
    SensorState& st = s.state();
    const int firstPosition = std::clamp(st.firstMass, 1, kSweepLastPosition);
    const int lastPosition = std::clamp(st.lastMass, firstPosition, kSweepLastPosition);
    const int start = 20 * (firstPosition - 1);
    const int end = 20 * lastPosition - 1;
    if (st.analogNextPoint < start || st.analogNextPoint > end)
        st.analogNextPoint = start;
    AnalogReply reply;
    reply.pointIndex = st.analogNextPoint + 1;
    for (int i = 0; i < kAnalogValuesPerReply; ++i)
        reply.values[i] = s.sweepCurrent(st.analogNextPoint + i, c.nowMs);
    reply.tail = s.measureTail(c.nowMs);
    st.analogNextPoint += kAnalogValuesPerReply;
    if (st.analogNextPoint > end)
        st.analogNextPoint = start;
    return s.reply(buildAnalogReply(s.replyNumber(), reply));
}

SensorReply readData(S& s, const C& c)
{
    if (!s.state().running)
        return s.nak();
    switch (s.state().mode) {
    case 1: return scanData(s, c);
    case 2:
    case 4:
    case 6: return trendData(s, c);
    case 3: return analogData(s, c);
    default: return s.nak();
    }
}

SensorReply dacRows(S& s, int base, int rows)
{
    qint32 values[10 * kDacRowsMax];
    for (int i = 0; i < 10 * rows; ++i)
        values[i] = s.state().dac[std::min(400, base + i)];
    return s.reply(buildDacRowsReply(s.replyNumber(), base, values, rows));
}

SensorReply dacTableFirst(S& s, const C&)
{
    if (s.model().dacFamily == 0) {
        std::array<qint32, kDacHexValues> values{};
        std::copy_n(s.state().dac.begin(), kDacHexValues, values.begin());
        return s.reply(buildDacHexReply(s.replyNumber(), values));
    }
    return dacRows(s, 1, s.model().highestMass == 50 ? 5 : 10);
}

SensorReply dacTableSecond(S& s, const C&)
{
    if (s.state().commandMode == 0 && s.state().factorReadoutBroken)
        return s.reply(buildFrame(s.replyNumber(), "CD(XX)=00000,CD(SEM)=00000"));
    if (s.state().commandMode == 0)
        return s.reply(buildFactorReadoutReply(s.replyNumber(), s.state().fcFactor, s.state().semFactor));
    return dacRows(s, 101, 10);
}

int parameterValue(const S& s, QByteArrayView command, int field)
{
    if (field == 1) {
        const auto peak = s.state().parameterPeaks.find(command.toByteArray());
        if (peak != s.state().parameterPeaks.end())
            return peak->second;
    }
    int number = 0;
    for (char ch : command.sliced(2))
        number = number * 10 + (ch - '0');
    return (number * 7 + field * 13) % 181 + 10;
}

SensorReply parameterReadout(S& s, QByteArrayView command, int p, int pieces)
{
    std::array<int, kParameterFields> values{};
    for (int field = 1; field <= kParameterFields; ++field)
        values[field - 1] = parameterValue(s, command, field);
    return s.reply(buildParameterReply(s.replyNumber(), p, values), pieces);
}

// "DP21".."DP98": in mode CM0 the parameter readout; in mode CM2, "DP41" to
// "DP44" read the resolution table.
SensorReply twoDigitReadout(S& s, const C& c)
{
    const int number = arg(c, 0);
    if (s.state().commandMode == 2 && number >= 41 && number <= 44) {
        const int block = number - 40;
        std::array<int, kResolutionPerReply> values{};
        std::copy_n(s.state().resolution.begin() + (block - 1) * kResolutionPerReply, kResolutionPerReply,
                    values.begin());
        return s.reply(buildResolutionReply(s.replyNumber(), block, values));
    }
    const int p = parameterFirstField(c.text);
    if (s.state().commandMode != 0 || p < 0)
        return s.nak();
    return parameterReadout(s, c.text, p, 1);
}

// Five-character "DP" readouts: "DP5xx"/"DP6xx" parameters in mode CM0, and
// the long "DP2xx"/"DP3xx" listings that come in several datagrams.
SensorReply threeDigitReadout(S& s, const C& c)
{
    const int pieces = replyDatagramCount(c.text);
    if (pieces > 1)
        return parameterReadout(s, c.text, 84, pieces);
    const int p = parameterFirstField(c.text);
    if (s.state().commandMode != 0 || p < 0)
        return s.nak();
    return parameterReadout(s, c.text, p, 1);
}

SensorReply statusBlock(S& s, const C& c)
{
    const int block = arg(c, 0);
    if (block > 3)
        return s.nak();
    std::array<QByteArray, 4> readings;
    for (int i = 0; i < 4; ++i)
        readings[i] = statusReadingText(s.state().statusReadings[4 * block + i]);
    return s.reply(buildStatusBlockReply(s.replyNumber(), block, readings));
}

SensorReply hours(S& s, const C& c)
{
    const SensorState& st = s.state();
    const double value = c.text == "LF1" ? st.filament1Hours : (c.text == "LF2" ? st.filament2Hours : st.semHours);
    return s.reply(buildHourMeterReply(s.replyNumber(), static_cast<int>(value)));
}

SensorReply offsetStatus(S& s, const C&)
{
    SensorState& st = s.state();
    if (!st.offsetSequence.isEmpty() && st.offsetKind != 0) {
        const int last = int(st.offsetSequence.size()) - 1;
        st.offsetStatus = st.offsetSequence[std::min(st.offsetSequenceAt, last)];
        if (st.offsetSequenceAt < last)
            ++st.offsetSequenceAt;
    } else if (st.offsetStatus == '3' && st.offsetPollsLeft-- <= 0) {
        st.offsetStatus = '1';
    }
    const char* detail = st.offsetKind == 1 ? "GC1 FC" : (st.offsetKind == 2 ? "GC2 SEM" : "IDLE");
    return s.reply(buildOffsetStatusReply(s.replyNumber(), st.offsetStatus, detail));
}

SensorReply degas(S& s, const C& c)
{
    SensorState& st = s.state();
    const int power = arg(c, 0);
    if (power > 100 || (power > 0 && !st.degasMode))
        return s.nak();
    st.degasPower = power;
    if (power == 0)
        st.degasMode = false;
    return s.reply(buildDegasReply(s.replyNumber(), {st.degasPower, st.emissionMilliamps}));
}

SensorReply sensorStatus(S& s, const C&)
{
    const SensorState& st = s.state();
    SensorStatus status;
    status.errorBits = st.errorBits;
    status.filamentOn = st.filamentOn;
    status.rfOn = st.rfOn;
    status.semOn = st.semOn;
    return s.reply(buildSensorStatusReply(s.replyNumber(), status));
}

constexpr CommandEntry kReadouts[] = {
    {"RD", readData},
    {"DP1", dacTableFirst},
    {"DP2", dacTableSecond},
    {"DP3", [](S& s, const C&) { return dacRows(s, 201, 10); }},
    {"DP13", [](S& s, const C&) { return dacRows(s, 301, 10); }},
    {"DP9", [](S& s, const C&) { return s.reply(buildSerialReply(s.replyNumber(), s.serialText())); }},
    {"DP12#", statusBlock},
    {"DP##", twoDigitReadout},
    {"DP###", threeDigitReadout},
    {"VR", [](S& s, const C&) { return s.reply(buildVersionReply(s.replyNumber(), s.model().version)); }},
    {"IP", [](S& s, const C&) { return s.reply(buildAddressReply(s.replyNumber(), s.state().address)); }},
    {"LF1", hours},
    {"LF2", hours},
    {"LS", hours},
    {"ZR", [](S& s, const C&) { return s.reply(buildTuningCheckReply(s.replyNumber(), s.state().tuningDue)); }},
    {"DS", offsetStatus},
    {"DG###", degas},
    {"GV", [](S& s, const C&) { return s.reply(buildGaugeReply(s.replyNumber(), s.state().gaugeVolts)); }},
    {"ES", sensorStatus},
};

} // namespace

std::span<const CommandEntry> readoutCommands()
{
    return kReadouts;
}

} // namespace ztx::sim
