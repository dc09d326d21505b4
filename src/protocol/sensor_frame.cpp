#include "protocol/sensor_frame.h"

#include "protocol/field_reading.h"

namespace ztx {

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool hasBody(qsizetype length)
{
    return length >= kEmptyFrameLength;
}

bool statusByteIs(const char* data, qsizetype length, int expectedSensorNo, char mark)
{
    return checkFrame(data, length, expectedSensorNo) == FrameStatus::Ok && length > kEmptyFrameLength
           && data[kFrameHeadLength] == mark;
}
} // namespace

quint16 frameChecksum(const char* data, qsizetype length)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < length; ++i)
        sum += static_cast<unsigned char>(data[i]);
    return static_cast<quint16>(sum & 0xFFFFu);
}

void writeChecksumText(quint16 sum, char* out)
{
    out[0] = kHexDigits[(sum >> 12) & 0xF];
    out[1] = kHexDigits[(sum >> 8) & 0xF];
    out[2] = kHexDigits[(sum >> 4) & 0xF];
    out[3] = kHexDigits[sum & 0xF];
}

bool readChecksumText(const char* data, qsizetype length, qsizetype at, quint16* sum)
{
    if (!fieldFits(length, at, kChecksumLength))
        return false;
    quint16 value = 0;
    for (qsizetype i = 0; i < kChecksumLength; ++i) {
        const int digit = hexDigitValue(data[at + i], true);
        if (digit < 0)
            return false;
        value = static_cast<quint16>((value << 4) | digit);
    }
    *sum = value;
    return true;
}

const char* frameStatusName(FrameStatus status)
{
    switch (status) {
    case FrameStatus::Ok: return "ok";
    case FrameStatus::TooShort: return "too short";
    case FrameStatus::NoStartMark: return "no start mark";
    case FrameStatus::BadSensorNumber: return "bad sensor number";
    case FrameStatus::WrongSensor: return "wrong sensor";
    case FrameStatus::NoLineEnd: return "no line end";
    case FrameStatus::BadChecksum: return "bad checksum";
    case FrameStatus::WrongLength: return "wrong length";
    }
    return "unknown";
}

QByteArray buildFrame(int sensorNo, QByteArrayView body)
{
    if (sensorNo < 0 || sensorNo > 99)
        return {};
    QByteArray frame(kFrameHeadLength + body.size() + kFrameTailLength, Qt::Uninitialized);
    char* out = frame.data();
    out[0] = kFrameStart;
    writeDigits(out + 1, 2, sensorNo);
    for (qsizetype i = 0; i < body.size(); ++i)
        out[kFrameHeadLength + i] = body[i];
    const qsizetype sumEnd = kFrameHeadLength + body.size();
    writeChecksumText(frameChecksum(out, sumEnd), out + sumEnd);
    out[sumEnd + kChecksumLength] = '\r';
    out[sumEnd + kChecksumLength + 1] = '\n';
    return frame;
}

FrameStatus checkFrame(const char* data, qsizetype length, int expectedSensorNo, qsizetype expectedLength)
{
    if (data == nullptr || !hasBody(length))
        return FrameStatus::TooShort;
    if (data[0] != kFrameStart)
        return FrameStatus::NoStartMark;
    const std::optional<int> number = readDigits(data, length, 1, 2);
    if (!number)
        return FrameStatus::BadSensorNumber;
    if (expectedSensorNo > 0 && *number != expectedSensorNo)
        return FrameStatus::WrongSensor;
    if (data[length - 2] != '\r' || data[length - 1] != '\n')
        return FrameStatus::NoLineEnd;
    const qsizetype sumEnd = length - kFrameTailLength;
    quint16 written = 0;
    if (!readChecksumText(data, length, sumEnd, &written) || written != frameChecksum(data, sumEnd))
        return FrameStatus::BadChecksum;
    if (expectedLength > 0 && length != expectedLength)
        return FrameStatus::WrongLength;
    return FrameStatus::Ok;
}

int replyDatagramCount(QByteArrayView command)
{
    if (command.size() != 5 || command[0] != 'D' || command[1] != 'P')
        return 1;
    if (command[2] == '2')
        return 6;
    if (command[2] == '3')
        return 3;
    return 1;
}

QList<QByteArray> splitIntoDatagrams(const QByteArray& frame, int pieces)
{
    QList<QByteArray> out;
    if (pieces < 1)
        pieces = 1;
    if (pieces > frame.size())
        pieces = frame.isEmpty() ? 1 : static_cast<int>(frame.size());
    const qsizetype step = frame.size() / pieces;
    qsizetype at = 0;
    for (int i = 0; i < pieces; ++i) {
        const qsizetype size = (i == pieces - 1) ? frame.size() - at : step;
        out.append(frame.mid(at, size));
        at += size;
    }
    return out;
}

} // namespace ztx

ztx::FrameStatus SensorFrameText::parseInto(const char* data, qsizetype length, int expectedSensorNo,
                                            SensorFrameText* out)
{
    const ztx::FrameStatus status = ztx::checkFrame(data, length, expectedSensorNo);
    if (status != ztx::FrameStatus::Ok)
        return status;
    out->sensorNo_ = (data[1] - '0') * 10 + (data[2] - '0');
    out->body_ = QByteArray(data + ztx::kFrameHeadLength, length - ztx::kFrameHeadLength - ztx::kFrameTailLength);
    return status;
}

ztx::FrameStatus SensorCommandFrame::parse(const char* data, qsizetype length, SensorCommandFrame* out)
{
    return parseInto(data, length, 0, out);
}

QByteArray SensorReplyFrame::ack(int sensorNo)
{
    return ztx::buildFrame(sensorNo, QByteArrayView(&ztx::kAck, 1));
}

QByteArray SensorReplyFrame::nak(int sensorNo)
{
    return ztx::buildFrame(sensorNo, QByteArrayView(&ztx::kNak, 1));
}

bool SensorReplyFrame::isAck(const char* data, qsizetype length, int expectedSensorNo)
{
    return ztx::statusByteIs(data, length, expectedSensorNo, ztx::kAck);
}

bool SensorReplyFrame::isNak(const char* data, qsizetype length, int expectedSensorNo)
{
    return ztx::statusByteIs(data, length, expectedSensorNo, ztx::kNak);
}

ztx::FrameStatus SensorReplyFrame::parse(const char* data, qsizetype length, SensorReplyFrame* out,
                                         int expectedSensorNo)
{
    return parseInto(data, length, expectedSensorNo, out);
}
