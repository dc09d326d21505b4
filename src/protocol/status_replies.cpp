#include "protocol/status_replies.h"

#include "protocol/field_reading.h"
#include "protocol/number_codes.h"
#include "protocol/sensor_frame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace ztx {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

QByteArray ackBody(QByteArrayView payload)
{
    QByteArray body(1, kAck);
    body.append(payload);
    return body;
}

// A reply of exactly `expected` bytes whose status byte is ACK.
bool acknowledged(const char* data, qsizetype length, qsizetype expected)
{
    return data != nullptr && length == expected && data[kFrameHeadLength] == kAck;
}

QByteArray padded(QByteArrayView text, qsizetype width)
{
    QByteArray out(text.first(std::min(text.size(), width)).toByteArray());
    out.append(QByteArray(width - out.size(), ' '));
    return out;
}

bool readFlag(char c, bool* flag)
{
    if (c != '0' && c != '1')
        return false;
    *flag = c == '1';
    return true;
}

} // namespace

QByteArray buildHourMeterReply(int sensorNo, int hours)
{
    QByteArray digits(5, '0');
    writeDigits(digits.data(), 5, std::clamp(hours, 0, 99999));
    return buildFrame(sensorNo, digits);
}

std::optional<int> parseHourMeterReply(const char* data, qsizetype length)
{
    if (data == nullptr || length != kHourMeterReplyLength || !isDigit(data[3]))
        return std::nullopt;
    return readLeadingInteger(data, length, 3, 5);
}

QByteArray buildOffsetStatusReply(int sensorNo, char status, QByteArrayView detail)
{
    QByteArray data = padded(detail, 10);
    data.append(status);
    return buildFrame(sensorNo, ackBody(data));
}

std::optional<char> parseOffsetStatusReply(const char* data, qsizetype length)
{
    if (data == nullptr || length != kOffsetStatusReplyLength)
        return std::nullopt;
    return data[14];
}

QByteArray statusReadingText(int value)
{
    value = std::clamp(value, 0, 9999);
    char text[16];
    std::snprintf(text, sizeof text, "%4d(%04Xh)", value, static_cast<unsigned>(value));
    return QByteArray(text, kStatusReadingLength);
}

QByteArray buildStatusBlockReply(int sensorNo, int block, const std::array<QByteArray, 4>& readings)
{
    char label[24];
    std::snprintf(label, sizeof label, "AD%02d-AD%02d", 4 * block, 4 * block + 3);
    QByteArray data = padded(label, 17);
    for (const QByteArray& reading : readings)
        data.append(padded(reading, kStatusReadingLength)).append(' ');
    return buildFrame(sensorNo, ackBody(data));
}

bool parseStatusBlockReply(const char* data, qsizetype length, std::array<QByteArray, 4>* readings)
{
    if (data == nullptr || length != kStatusBlockReplyLength)
        return false;
    static constexpr qsizetype kAt[4] = {21, 33, 45, 57};
    for (int i = 0; i < 4; ++i)
        (*readings)[i] = QByteArray(data + kAt[i], kStatusReadingLength);
    return true;
}

QByteArray buildDegasReply(int sensorNo, const DegasStatus& status)
{
    QByteArray data(3, '0');
    writeDigits(data.data(), 3, std::clamp(status.powerPercent, 0, 999));
    data.append(',');
    const double mA = std::isfinite(status.emissionMilliamps) ? std::clamp(status.emissionMilliamps, 0.0, 99.99) : 0.0;
    char text[16];
    std::snprintf(text, sizeof text, "%05.2f", mA);
    // Written with the point whatever the locale says.
    text[2] = '.';
    data.append(text, 5).append(',');
    return buildFrame(sensorNo, ackBody(data));
}

std::optional<DegasStatus> parseDegasReply(const char* data, qsizetype length)
{
    if (!acknowledged(data, length, kDegasReplyLength) || data[7] != ',' || data[10] != '.' || data[13] != ',')
        return std::nullopt;
    const std::optional<int> power = readDigits(data, length, 4, 3);
    const std::optional<int> whole = readDigits(data, length, 8, 2);
    const std::optional<int> hundredths = readDigits(data, length, 11, 2);
    if (!power || !whole || !hundredths)
        return std::nullopt;
    DegasStatus status;
    status.powerPercent = *power;
    status.emissionMilliamps = (*whole * 100 + *hundredths) / 100.0;
    return status;
}

QByteArray buildGaugeReply(int sensorNo, double volts)
{
    return buildFrame(sensorNo, ackBody(voltsCode(volts)));
}

std::optional<double> parseGaugeReply(const char* data, qsizetype length)
{
    if (!acknowledged(data, length, kGaugeReplyLength))
        return std::nullopt;
    return decodeVolts(data, length, 4);
}

QByteArray buildSensorStatusReply(int sensorNo, const SensorStatus& status)
{
    const int bits = status.errorBits & 0xFF;
    QByteArray data;
    data.append(kHex[bits >> 4]).append(kHex[bits & 0xF]);
    data.append(status.filamentOn ? '1' : '0');
    data.append(status.rfOn ? '1' : '0');
    data.append(status.semOn ? '1' : '0');
    return buildFrame(sensorNo, ackBody(data));
}

std::optional<SensorStatus> parseSensorStatusReply(const char* data, qsizetype length)
{
    if (!acknowledged(data, length, kSensorStatusReplyLength))
        return std::nullopt;
    const std::optional<int> bits = readHex(data, length, 4, 2);
    SensorStatus status;
    if (!bits || !readFlag(data[6], &status.filamentOn) || !readFlag(data[7], &status.rfOn)
        || !readFlag(data[8], &status.semOn))
        return std::nullopt;
    status.errorBits = *bits;
    return status;
}

QByteArray buildVersionReply(int sensorNo, QByteArrayView version)
{
    return buildFrame(sensorNo, ackBody(padded(version, 4)));
}

std::optional<QByteArray> parseVersionReply(const char* data, qsizetype length)
{
    if (!acknowledged(data, length, kVersionReplyLength))
        return std::nullopt;
    return QByteArray(data + 4, 4).trimmed();
}

bool versionAtLeast(QByteArrayView version, int major, int minor)
{
    const qsizetype point = version.indexOf('.');
    if (point <= 0)
        return false;
    int vMajor = 0;
    const auto majorEnd = std::from_chars(version.data(), version.data() + point, vMajor);
    if (majorEnd.ec != std::errc() || majorEnd.ptr != version.data() + point)
        return false;
    // The minor part is a decimal fraction: "1.3" is 1.30, "1.31" is 1.31.
    int vMinor = 0;
    int digits = 0;
    for (qsizetype i = point + 1; i < version.size() && digits < 2; ++i, ++digits) {
        if (!isDigit(version[i]))
            return false;
        vMinor = vMinor * 10 + (version[i] - '0');
    }
    if (digits == 1)
        vMinor *= 10;
    return vMajor * 100 + vMinor >= major * 100 + minor;
}

QByteArray buildSerialReply(int sensorNo, QByteArrayView serial)
{
    return buildFrame(sensorNo, ackBody(padded(serial, kSerialTextLength)));
}

std::optional<QByteArray> parseSerialReply(const char* data, qsizetype length)
{
    if (!acknowledged(data, length, kSerialReplyLength))
        return std::nullopt;
    QByteArray serial(data + 4, kSerialTextLength);
    while (serial.endsWith(' '))
        serial.chop(1);
    return serial;
}

QByteArray addressText(const std::array<int, 4>& octets)
{
    char text[24];
    std::snprintf(text, sizeof text, "%03d.%03d.%03d.%03d", std::clamp(octets[0], 0, 255),
                  std::clamp(octets[1], 0, 255), std::clamp(octets[2], 0, 255), std::clamp(octets[3], 0, 255));
    return QByteArray(text);
}

std::optional<std::array<int, 4>> parseAddressText(const char* data, qsizetype length, qsizetype at)
{
    if (data == nullptr || !fieldFits(length, at, 15))
        return std::nullopt;
    std::array<int, 4> octets{};
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> octet = readDigits(data, length, at + 4 * i, 3);
        if (!octet || *octet > 255 || (i < 3 && data[at + 4 * i + 3] != '.'))
            return std::nullopt;
        octets[i] = *octet;
    }
    return octets;
}

QByteArray buildAddressReply(int sensorNo, const std::array<int, 4>& octets)
{
    return buildFrame(sensorNo, ackBody(addressText(octets)));
}

std::optional<std::array<int, 4>> parseAddressReply(const char* data, qsizetype length)
{
    if (!acknowledged(data, length, kAddressReplyLength))
        return std::nullopt;
    return parseAddressText(data, length, 4);
}

QByteArray buildTuningCheckReply(int sensorNo, bool due)
{
    return buildFrame(sensorNo, due ? QByteArrayView("ZR1") : QByteArrayView("ZR0"));
}

bool tuningDue(const char* data, qsizetype length)
{
    return data != nullptr && length > 5 && data[5] == '1';
}

QByteArray buildFactorReadoutReply(int sensorNo, double fcFactor, double semFactor)
{
    QByteArray body("CD(FC)=");
    body.append(factorReadoutCode(fcFactor));
    body.append(",CD(SEM)=");
    body.append(factorReadoutCode(semFactor));
    return buildFrame(sensorNo, body);
}

} // namespace ztx
