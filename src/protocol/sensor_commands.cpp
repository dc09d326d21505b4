#include "protocol/sensor_commands.h"

#include "protocol/number_codes.h"
#include "protocol/status_replies.h"

#include <cstdio>

namespace ztx::command {

namespace {

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

QByteArray format(const char* pattern, int a)
{
    char text[32];
    const int n = std::snprintf(text, sizeof text, pattern, a);
    return QByteArray(text, n);
}

QByteArray pressureCommand(const char* head, double pascals, bool active)
{
    QByteArray text(head);
    text.append(active ? pressureSettingCode(pascals) : QByteArray("0000"));
    return text;
}

} // namespace

QByteArray semSetting(int setting, bool fourDigits)
{
    if (!inRange(setting, 0, fourDigits ? 9999 : 999))
        return {};
    return format(fourDigits ? "SE%04d" : "SE%03d", setting);
}

QByteArray massRange(int first, int last)
{
    if (!inRange(first, 0, 999) || !inRange(last, 0, 999))
        return {};
    char text[16];
    const int n = std::snprintf(text, sizeof text, "FM%03dLM%03d", first, last);
    return QByteArray(text, n);
}

QByteArray dacTableBlock(const qint32* dac, int firstMass, int lastMass)
{
    if (dac == nullptr || !inRange(firstMass, 0, 999) || lastMass < firstMass || lastMass - firstMass >= 60)
        return {};
    QByteArray text("MA");
    for (int m = firstMass; m <= lastMass; ++m) {
        if (!inRange(dac[m], 0, 9999))
            return {};
        char group[16];
        const int n = std::snprintf(group, sizeof group, "MN%03dDA%04d", m, static_cast<int>(dac[m]));
        text.append(group, n);
    }
    return text;
}

QByteArray channel(int k, int mass)
{
    if (!inRange(k, 1, 20) || !inRange(mass, 0, 999))
        return {};
    char text[16];
    const int n = std::snprintf(text, sizeof text, "CH%02d%03d", k, mass);
    return QByteArray(text, n);
}

QByteArray measureMode(int mode)
{
    return inRange(mode, 0, 9) ? format("MO%d", mode) : QByteArray();
}

QByteArray speed(int index)
{
    return inRange(index, 0, 9) ? format("SD%d", index) : QByteArray();
}

QByteArray ionizationVoltage(int volts)
{
    return inRange(volts, 0, 999) ? format("IV%03d", volts) : QByteArray();
}

QByteArray anyMass(int mass)
{
    return inRange(mass, 0, 999) ? format("AM%03d", mass) : QByteArray();
}

QByteArray degasPower(int percent)
{
    return inRange(percent, 0, 100) ? format("DG%03d", percent) : QByteArray();
}

QByteArray resolutionPoint(int point, int position, int value)
{
    if (!inRange(point, 1, 10) || !inRange(position, 0, 999) || !inRange(value, 0, 999))
        return {};
    char text[24];
    const int n = std::snprintf(text, sizeof text, "OU%02d%03dOD%03d", point, position, value);
    return QByteArray(text, n);
}

QByteArray variableAddress(const std::array<int, 4>& octets)
{
    for (int octet : octets) {
        if (!inRange(octet, 0, 255))
            return {};
    }
    return addressText(octets);
}

QByteArray totalPressureInterlock(double pascals, bool active)
{
    return pressureCommand("TP", pascals, active);
}

QByteArray totalPressureSetpoint(double pascals, bool active)
{
    return pressureCommand("EP", pascals, active);
}

} // namespace ztx::command
