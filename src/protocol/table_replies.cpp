#include "protocol/table_replies.h"

#include "protocol/field_reading.h"
#include "protocol/sensor_frame.h"

#include <algorithm>
#include <cstdio>

namespace ztx {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr qsizetype kResolutionHeadLength = 27;
constexpr qsizetype kResolutionRowLength = 52;

// A head line of `width` bytes after "#nn": the label, blanks, CR LF.
QByteArray headLine(const char* label, qsizetype width)
{
    QByteArray line(label);
    line = line.left(width - 2);
    line.append(QByteArray(width - 2 - line.size(), ' '));
    line.append("\r\n");
    return line;
}

QByteArray rangeLabel(const char* name, int first, int last)
{
    char text[40];
    std::snprintf(text, sizeof text, "%s %03d-%03d", name, first, last);
    return QByteArray(text);
}

int clampField(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

bool endsIn9or0(int number)
{
    return number % 10 == 9 || number % 10 == 0;
}

} // namespace

QByteArray buildDacHexReply(int sensorNo, const std::array<qint32, kDacHexValues>& values)
{
    QByteArray body;
    body.reserve(kDacHexValues * 5);
    for (int k = 0; k < kDacHexValues; ++k) {
        const quint16 word = static_cast<quint16>(values[k]);
        body.append(kHex[(word >> 12) & 0xF]).append(kHex[(word >> 8) & 0xF]);
        body.append(kHex[(word >> 4) & 0xF]).append(kHex[word & 0xF]);
        if (k + 1 < kDacHexValues)
            body.append(',');
    }
    return buildFrame(sensorNo, body);
}

bool parseDacHexReply(const char* data, qsizetype length, std::array<qint32, kDacHexValues>* out)
{
    if (data == nullptr || length != kDacHexReplyLength)
        return false;
    std::array<qint32, kDacHexValues> values{};
    for (int k = 0; k < kDacHexValues; ++k) {
        const std::optional<int> word = readHex(data, length, 3 + 5 * k, 4);
        if (!word)
            return false;
        values[k] = static_cast<qint16>(static_cast<quint16>(*word));
    }
    *out = values;
    return true;
}

qsizetype dacRowsReplyLength(int rows)
{
    if (rows < 1 || rows > kDacRowsMax)
        return -1;
    return kDacRowsHeadLength + kDacRowLength * rows + kFrameTailLength;
}

int dacRowsInReply(qsizetype length)
{
    if (length == dacRowsReplyLength(5))
        return 5;
    if (length == dacRowsReplyLength(10))
        return 10;
    return 0;
}

QByteArray buildDacRowsReply(int sensorNo, int baseMass, const qint32* values, int rows)
{
    if (values == nullptr || rows < 1 || rows > kDacRowsMax)
        return {};
    QByteArray body = headLine(rangeLabel("DACTABLE", baseMass, baseMass + 10 * rows - 1).constData(),
                               kDacRowsHeadLength - kFrameHeadLength);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 10; ++c) {
            char field[7] = {' ', ' ', ' ', ' ', ' ', ',', ' '};
            writeRightAligned(field, 5, clampField(values[10 * r + c], -9999, 99999));
            body.append(field, 7);
        }
        body.append("\r\n");
    }
    return buildFrame(sensorNo, body);
}

bool parseDacRowsReply(const char* data, qsizetype length, std::array<qint32, 10 * kDacRowsMax>* out, int* rows)
{
    const int count = dacRowsInReply(length);
    if (data == nullptr || count == 0)
        return false;
    std::array<qint32, 10 * kDacRowsMax> values{};
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < 10; ++c) {
            const std::optional<int> value =
                readLeadingInteger(data, length, kDacRowsHeadLength + kDacRowLength * r + 7 * c, 5);
            if (!value)
                return false;
            values[10 * r + c] = static_cast<qint16>(*value);
        }
    }
    *out = values;
    if (rows != nullptr)
        *rows = count;
    return true;
}

QByteArray buildResolutionReply(int sensorNo, int block, const std::array<int, kResolutionPerReply>& values)
{
    const int first = (block - 1) * kResolutionPerReply + 1;
    QByteArray body = headLine(rangeLabel("RESOLUTION", first, first + kResolutionPerReply - 1).constData(),
                               kResolutionHeadLength - kFrameHeadLength);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            char field[5] = {' ', ' ', ' ', ' ', ' '};
            writeRightAligned(field, 3, clampField(values[10 * r + c], 0, 999));
            body.append(field, 5);
        }
        body.append("\r\n");
    }
    return buildFrame(sensorNo, body);
}

bool parseResolutionReply(const char* data, qsizetype length, std::array<int, kResolutionPerReply>* out)
{
    const qsizetype lastField = kResolutionHeadLength + kResolutionRowLength * 9 + 5 * 9;
    if (data == nullptr || !fieldFits(length, lastField, 3))
        return false;
    std::array<int, kResolutionPerReply> values{};
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            const qsizetype at = kResolutionHeadLength + kResolutionRowLength * r + 5 * c;
            values[10 * r + c] = readLeadingInteger(data, length, at, 3).value_or(0);
        }
    }
    *out = values;
    return true;
}

int parameterFirstField(QByteArrayView command)
{
    if (command.size() < 4 || command.size() > 5 || command[0] != 'D' || command[1] != 'P')
        return -1;
    const std::optional<int> number =
        readDigits(command.data(), command.size(), 2, static_cast<int>(command.size() - 2));
    if (!number)
        return -1;
    if (command.size() == 4) {
        const int l = *number;
        if (l < 21 || l > 98 || endsIn9or0(l))
            return -1;
        if (l < 40)
            return 84;
        if (l < 60)
            return 89;
        return l < 80 ? 85 : 90;
    }
    const int l = *number / 100;
    const int m = *number % 100;
    if ((l != 5 && l != 6) || m < 1 || m > 78 || endsIn9or0(m))
        return -1;
    if (l == 5)
        return m < 40 ? 84 : 89;
    return m < 40 ? 85 : 90;
}

qsizetype parameterFieldOffset(int p, int field)
{
    qsizetype at = p;
    for (int i = 1; i < field; ++i) {
        if (i % 10 == 5)
            at += 8;
        else if (i % 10 == 0)
            at += 18;
        else
            at += 7;
    }
    return at;
}

QByteArray buildParameterReply(int sensorNo, int p, const std::array<int, kParameterFields>& values)
{
    if (p < kFrameHeadLength + 12)
        return {};
    const qsizetype bodyEnd = parameterFieldOffset(p, kParameterFields) + 5;
    QByteArray frame(bodyEnd, ' ');
    char label[16];
    const int n = std::snprintf(label, sizeof label, "PARAM P%03d", p);
    frame.replace(kFrameHeadLength, n, label, n);
    for (int field = 1; field <= kParameterFields; ++field) {
        const qsizetype at = parameterFieldOffset(p, field);
        writeRightAligned(frame.data() + at, 5, clampField(values[field - 1], -9999, 99999));
        if (field % 10 == 0 && field < 100) {
            frame[at + 5] = '\r';
            frame[at + 6] = '\n';
        }
    }
    return buildFrame(sensorNo, QByteArrayView(frame).sliced(kFrameHeadLength));
}

int parameterReplyMaximum(const char* data, qsizetype length, int p, int k, int highestMass)
{
    if (data == nullptr || p < 0)
        return 0;
    int first = 1;
    int last = 0;
    switch (highestMass) {
    case 50: last = (k % 2 == 0) ? 54 : 0; break;
    case 100: last = (k % 2 == 0) ? 100 : 4; break;
    case 200: last = (k % 2 == 0) ? 100 : 105; break;
    case 300: last = (k % 4 == 3) ? 6 : 100; break;
    default: break;
    }
    int maximum = 0;
    for (int field = first; field <= last; ++field) {
        const std::optional<int> value = readLeadingInteger(data, length, parameterFieldOffset(p, field), 5);
        if (value && *value > maximum)
            maximum = *value;
    }
    return maximum;
}

} // namespace ztx
