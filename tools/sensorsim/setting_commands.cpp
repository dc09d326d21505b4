// Commands that change the sensor's settings and answer ACK (NAK when an
// argument is out of its range).
#include "sensorsim/command_table.h"

#include "protocol/number_codes.h"
#include "protocol/status_replies.h"
#include "sensorsim/command_pattern.h"

namespace ztx::sim {

namespace {

using S = SimulatedSensor;
using C = CommandCall;

int arg(const C& c, int i)
{
    return i < c.numbers.size() ? c.numbers[i] : -1;
}

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// ACK when `accepted`, else NAK.
SensorReply answer(const S& s, bool accepted)
{
    return accepted ? s.ack() : s.nak();
}

SensorReply setRunning(S& s, bool running)
{
    SensorState& st = s.state();
    st.running = running;
    if (running)
        st.analogNextPoint = 20 * (st.firstMass - 1);
    return s.ack();
}

SensorReply setFilament(S& s, const C& c)
{
    SensorState& st = s.state();
    st.filamentOn = c.text[1] == '1';
    if (st.filamentOn && (st.tpInterlock <= 0.0 || s.reportedTotalPressure(c.nowMs) <= st.tpInterlock))
        st.errorBits &= ~kErrorTpInterlock;
    return s.ack();
}

SensorReply dacBlock(S& s, const C& c)
{
    // "MA" + 1 to 60 groups "MN%03dDA%04d"
    const QByteArrayView groups = c.text.sliced(2);
    if (groups.isEmpty() || groups.size() % 11 != 0 || groups.size() / 11 > 60)
        return s.nak();
    std::array<qint32, 401> dac = s.state().dac;
    for (qsizetype at = 0; at < groups.size(); at += 11) {
        QList<int> n;
        if (!matchCommand("MN###DA####", groups.sliced(at, 11), &n) || n[0] > 400)
            return s.nak();
        dac[n[0]] = n[1];
    }
    s.state().dac = dac;
    return s.ack();
}

SensorReply massRange(S& s, const C& c)
{
    if (arg(c, 0) > 999 || arg(c, 1) > 999)
        return s.nak();
    s.state().firstMass = arg(c, 0);
    s.state().lastMass = arg(c, 1);
    return s.ack();
}

SensorReply factor(S& s, const C& c)
{
    const auto code = decodeSensitivityCommand(c.text);
    if (!code)
        return s.nak();
    (code->collector == '0' ? s.state().fcFactor : s.state().semFactor) = code->factor;
    return s.ack();
}

SensorReply offsetAdjust(S& s, const C& c)
{
    SensorState& st = s.state();
    const int kind = arg(c, 0);
    if (kind > 2)
        return s.nak();
    if (kind == 0) {
        st.offsetStatus = '0';
        st.offsetKind = 0;
    } else {
        st.offsetStatus = '3';
        st.offsetKind = kind;
        st.offsetPollsLeft = st.offsetPolls;
        st.offsetSequenceAt = 0;
    }
    return s.ack();
}

SensorReply resolutionPoint(S& s, const C& c)
{
    const int point = arg(c, 0);
    if (!inRange(point, 1, 10) || !inRange(arg(c, 1), 1, 400) || !inRange(arg(c, 2), 0, 255))
        return s.nak();
    s.state().resolutionPoints[point - 1] = {arg(c, 1), arg(c, 2)};
    s.rebuildResolutionTable();
    return s.ack();
}

SensorReply setAddress(S& s, const C& c)
{
    const auto octets = parseAddressText(c.text.data(), c.text.size(), 0);
    if (!octets)
        return s.nak();
    s.state().address = *octets;
    return s.ack();
}

SensorReply pressureSetting(S& s, const C& c)
{
    const auto value = decodePressureSetting(c.text.data(), c.text.size(), 2);
    if (!value)
        return s.nak();
    (c.text[0] == 'T' ? s.state().tpInterlock : s.state().tpSetpoint) = *value;
    return s.ack();
}

SensorReply resetHours(S& s, const C& c)
{
    SensorState& st = s.state();
    if (c.text == "FR1")
        st.filament1Hours = 0.0;
    else if (c.text == "FR2")
        st.filament2Hours = 0.0;
    else
        st.semHours = 0.0;
    return s.ack();
}

constexpr CommandEntry kSettings[] = {
    {"ST", [](S& s, const C&) { return setRunning(s, true); }},
    {"SP", [](S& s, const C&) { return setRunning(s, false); }},
    {"F1", setFilament},
    {"F0", setFilament},
    {"R1",
     [](S& s, const C&) {
         s.state().rfOn = true;
         return s.ack();
     }},
    {"R0",
     [](S& s, const C&) {
         s.state().rfOn = false;
         return s.ack();
     }},
    {"S1",
     [](S& s, const C&) {
         s.state().semOn = true;
         return s.ack();
     }},
    {"S0",
     [](S& s, const C&) {
         s.state().semOn = false;
         return s.ack();
     }},
    {"SF",
     [](S& s, const C&) {
         s.state().collector = Collector::Faraday;
         return s.ack();
     }},
    {"SS",
     [](S& s, const C&) {
         s.state().collector = Collector::Multiplier;
         return s.ack();
     }},
    {"SE###",
     [](S& s, const C& c) {
         s.state().semSetting = arg(c, 0);
         return s.ack();
     }},
    {"SE####",
     [](S& s, const C& c) {
         s.state().semSetting = arg(c, 0);
         return s.ack();
     }},
    {"FA",
     [](S& s, const C&) {
         s.state().filament = 1;
         return s.ack();
     }},
    {"FB",
     [](S& s, const C&) {
         s.state().filament = 2;
         return s.ack();
     }},
    {"IH01",
     [](S& s, const C&) {
         s.state().movingAverage = true;
         return s.ack();
     }},
    {"RA",
     [](S& s, const C&) {
         s.state().amplification = 0;
         return s.ack();
     }},
    {"RH5",
     [](S& s, const C&) {
         s.state().amplification = 5;
         return s.ack();
     }},
    {"RH8",
     [](S& s, const C&) {
         s.state().amplification = 8;
         return s.ack();
     }},
    {"RH12",
     [](S& s, const C&) {
         s.state().amplification = 12;
         return s.ack();
     }},
    {"IE###",
     [](S& s, const C& c) {
         s.state().emissionCode = c.text.sliced(2).toByteArray();
         return s.ack();
     }},
    {"TP####", pressureSetting},
    {"EP####", pressureSetting},
    {"E0",
     [](S& s, const C&) {
         s.state().errorOutput = false;
         return s.ack();
     }},
    {"E1",
     [](S& s, const C&) {
         s.state().errorOutput = true;
         return s.ack();
     }},
    {"W0",
     [](S& s, const C&) {
         s.state().warningOutput = false;
         return s.ack();
     }},
    {"W1",
     [](S& s, const C&) {
         s.state().warningOutput = true;
         return s.ack();
     }},
    {"DM1",
     [](S& s, const C&) {
         s.state().degasMode = true;
         return s.ack();
     }},
    {"MA*", dacBlock},
    {"FM+LM+", massRange},
    {"CD0*", factor},
    {"CD1*", factor},
    {"CM0",
     [](S& s, const C&) {
         s.state().commandMode = 0;
         return s.ack();
     }},
    {"CM2",
     [](S& s, const C&) {
         s.state().commandMode = 2;
         return s.ack();
     }},
    {"FR1", resetHours},
    {"FR2", resetHours},
    {"SR", resetHours},
    {"ZB1,*",
     [](S& s, const C&) {
         s.state().tuningDue = false;
         return s.ack();
     }},
    {"AM###",
     [](S& s, const C& c) {
         s.state().anyMass = arg(c, 0);
         return s.ack();
     }},
    {"SD#",
     [](S& s, const C& c) {
         s.state().speed = arg(c, 0);
         return answer(s, inRange(arg(c, 0), 0, 5));
     }},
    {"GC#", offsetAdjust},
    {"IN1",
     [](S& s, const C&) {
         s.initialiseMassTable();
         return s.ack();
     }},
    {"IN2",
     [](S& s, const C&) {
         s.initialiseAll();
         return s.ack();
     }},
    {"CO####",
     [](S& s, const C& c) {
         const auto value = decodeCoefficientCommand(c.text);
         if (value)
             s.state().tpCoefficient = *value;
         return answer(s, value.has_value());
     }},
    {"RF0",
     [](S& s, const C&) {
         s.state().rfUnitSetting = 0;
         return s.ack();
     }},
    {"RF####",
     [](S& s, const C& c) {
         s.state().rfUnitSetting = arg(c, 0);
         return s.ack();
     }},
    {"OU##|###OD###", resolutionPoint},
    {"###.###.###.###", setAddress},
    {"MO#",
     [](S& s, const C& c) {
         const bool known = inRange(arg(c, 0), 1, 6);
         if (known)
             s.state().mode = arg(c, 0);
         return answer(s, known);
     }},
    {"IV###",
     [](S& s, const C& c) {
         s.state().ionizationVoltage = arg(c, 0);
         return s.ack();
     }},
    {"CH##|###",
     [](S& s, const C& c) {
         const bool known = inRange(arg(c, 0), 1, 20) && arg(c, 1) <= 400;
         if (known)
             s.state().channels[arg(c, 0) - 1] = arg(c, 1);
         return answer(s, known);
     }},
    {"TA#",
     [](S& s, const C& c) {
         s.state().acquisition = arg(c, 0);
         return s.ack();
     }},
};

} // namespace

std::span<const CommandEntry> settingCommands()
{
    return kSettings;
}

} // namespace ztx::sim
