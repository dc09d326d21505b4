#include "protocol/measure_reply.h"

#include "protocol/field_reading.h"
#include "protocol/number_codes.h"
#include "protocol/sensor_frame.h"

namespace ztx {

namespace {

constexpr qsizetype kSlot = 6;
constexpr qsizetype kScanValuesAt = 9;
constexpr qsizetype kAnalogValuesAt = 7;

bool validScanRange(int firstMass, int lastMass)
{
    return firstMass >= 0 && lastMass <= 999 && lastMass >= firstMass && lastMass - firstMass + 1 <= kScanMaxValues;
}

void appendSlot(QByteArray* out, double amps)
{
    out->append(ionCurrentCode(amps));
    out->append(',');
}

// Values of `count` slots of "mmmee," starting at `at`.
template <typename Out>
bool readSlots(const char* data, qsizetype length, qsizetype at, int count, Out out)
{
    for (int i = 0; i < count; ++i) {
        const qsizetype slot = at + kSlot * i;
        const std::optional<double> value = decodeIonCurrent(data, length, slot);
        if (!value || !fieldFits(length, slot + 5, 1) || data[slot + 5] != ',')
            return false;
        out(i, *value);
    }
    return true;
}

bool decodeMark(char c, bool* mark)
{
    if (c != '0' && c != '1')
        return false;
    *mark = c == '1';
    return true;
}

} // namespace

qsizetype scanReplyLength(int firstMass, int lastMass)
{
    if (!validScanRange(firstMass, lastMass))
        return -1;
    return 32 + kSlot * (lastMass - firstMass + 1);
}

qsizetype measureReplyLength(int mode, int firstMass, int lastMass)
{
    switch (mode) {
    case 1: return scanReplyLength(firstMass, lastMass);
    case 2:
    case 4:
    case 6: return kTrendReplyLength;
    case 3: return kAnalogReplyLength;
    default: return -1;
    }
}

QByteArray encodeMeasureTail(const MeasureTail& tail)
{
    QByteArray out;
    out.reserve(kMeasureTailLength);
    out.append(totalPressureCode(tail.totalPressure)).append(',');
    out.append(voltsCode(tail.analog1)).append(',');
    out.append(voltsCode(tail.analog2)).append(',');
    out.append(tail.errorMark ? '1' : '0');
    out.append(tail.alarmMark ? '1' : '0');
    out.append("00");
    return out;
}

bool decodeMeasureTail(const char* data, qsizetype length, qsizetype at, MeasureTail* out)
{
    if (!fieldFits(length, at, kMeasureTailLength))
        return false;
    const char* t = data + at;
    if (t[4] != ',' || t[8] != ',' || t[12] != ',' || t[15] != '0' || t[16] != '0')
        return false;
    MeasureTail tail;
    const std::optional<double> tp = decodeTotalPressure(data, length, at);
    const std::optional<double> a1 = decodeVolts(data, length, at + 5);
    const std::optional<double> a2 = decodeVolts(data, length, at + 9);
    if (!tp || !a1 || !a2 || !decodeMark(t[13], &tail.errorMark) || !decodeMark(t[14], &tail.alarmMark))
        return false;
    tail.totalPressure = *tp;
    tail.analog1 = *a1;
    tail.analog2 = *a2;
    *out = tail;
    return true;
}

QByteArray buildTrendReply(int sensorNo, const TrendReply& reply)
{
    QByteArray body;
    body.reserve(kTrendReplyLength);
    for (double value : reply.values)
        appendSlot(&body, value);
    body.append(encodeMeasureTail(reply.tail));
    return buildFrame(sensorNo, body);
}

QByteArray buildScanReply(int sensorNo, const ScanReply& reply)
{
    const int n = reply.lastMass - reply.firstMass + 1;
    if (!validScanRange(reply.firstMass, reply.lastMass) || reply.values.size() != static_cast<size_t>(n))
        return {};
    QByteArray body(6, '0');
    writeDigits(body.data(), 3, reply.firstMass);
    writeDigits(body.data() + 3, 3, reply.lastMass);
    for (double value : reply.values)
        appendSlot(&body, value);
    body.append(encodeMeasureTail(reply.tail));
    return buildFrame(sensorNo, body);
}

QByteArray buildAnalogReply(int sensorNo, const AnalogReply& reply)
{
    if (reply.pointIndex < 0 || reply.pointIndex > 9999)
        return {};
    QByteArray body(4, '0');
    writeDigits(body.data(), 4, reply.pointIndex);
    for (double value : reply.values)
        appendSlot(&body, value);
    body.append(encodeMeasureTail(reply.tail));
    return buildFrame(sensorNo, body);
}

bool parseTrendReply(const char* data, qsizetype length, TrendReply* out)
{
    if (data == nullptr || length != kTrendReplyLength)
        return false;
    TrendReply reply;
    if (!readSlots(data, length, kFrameHeadLength, kTrendSlots, [&](int i, double v) { reply.values[i] = v; })
        || !decodeMeasureTail(data, length, length - kTailFromEnd, &reply.tail))
        return false;
    *out = reply;
    return true;
}

bool parseScanReply(const char* data, qsizetype length, ScanReply* out)
{
    if (data == nullptr)
        return false;
    const std::optional<int> first = readDigits(data, length, 3, 3);
    const std::optional<int> last = readDigits(data, length, 6, 3);
    if (!first || !last || scanReplyLength(*first, *last) != length)
        return false;
    ScanReply reply;
    reply.firstMass = *first;
    reply.lastMass = *last;
    reply.values.resize(static_cast<size_t>(*last - *first + 1));
    if (!readSlots(data, length, kScanValuesAt, static_cast<int>(reply.values.size()),
                   [&](int i, double v) { reply.values[static_cast<size_t>(i)] = v; })
        || !decodeMeasureTail(data, length, length - kTailFromEnd, &reply.tail))
        return false;
    *out = std::move(reply);
    return true;
}

bool parseAnalogReply(const char* data, qsizetype length, AnalogReply* out)
{
    if (data == nullptr || length != kAnalogReplyLength)
        return false;
    const std::optional<int> index = readDigits(data, length, 3, 4);
    if (!index)
        return false;
    AnalogReply reply;
    // The first sweep point is 1; a sensor that writes 0 means the same.
    reply.pointIndex = *index == 0 ? 1 : *index;
    if (!readSlots(data, length, kAnalogValuesAt, kAnalogValuesPerReply, [&](int i, double v) { reply.values[i] = v; })
        || !decodeMeasureTail(data, length, length - kTailFromEnd, &reply.tail))
        return false;
    *out = reply;
    return true;
}

int checkMeasureReply(const char* data, qsizetype length, int sensorNo, qsizetype expectedLength, MeasureTail* tail)
{
    if (expectedLength <= 0 || checkFrame(data, length, sensorNo, expectedLength) != FrameStatus::Ok)
        return -1;
    MeasureTail decoded;
    if (!decodeMeasureTail(data, length, length - kTailFromEnd, &decoded))
        return -1;
    if (tail != nullptr)
        *tail = decoded;
    return decoded.errorMark ? 1 : 0;
}

} // namespace ztx
