#include "sensorlink/link_frames.h"

#include "protocol/sensor_frame.h"

namespace ztx {

const char* replyCheckName(ReplyCheck check)
{
    switch (check) {
    case ReplyCheck::Ok: return "ok";
    case ReplyCheck::NoReply: return "no reply";
    case ReplyCheck::Incomplete: return "incomplete reply";
    case ReplyCheck::BadFrame: return "bad frame";
    case ReplyCheck::BadChecksum: return "checksum error";
    case ReplyCheck::WrongLength: return "wrong length";
    case ReplyCheck::TooLong: return "too long";
    }
    return "?";
}

QByteArray linkCommandFrame(int sensor, QByteArrayView text)
{
    return SensorCommandFrame::build(sensor, text);
}

ReplyCheck judgeReply(int sensor, const std::vector<QByteArray>& datagrams, int pieces, int expectedLength,
                      int capacity, QByteArray& joined)
{
    joined.clear();
    if (datagrams.empty())
        return ReplyCheck::NoReply;
    for (const QByteArray& datagram : datagrams) {
        if (joined.size() + datagram.size() > capacity - 1)
            return ReplyCheck::TooLong;
        joined.append(datagram);
    }
    if (static_cast<int>(datagrams.size()) < pieces)
        return ReplyCheck::Incomplete;
    switch (checkFrame(joined.constData(), joined.size(), sensor, expectedLength)) {
    case FrameStatus::Ok: return ReplyCheck::Ok;
    case FrameStatus::BadChecksum: return ReplyCheck::BadChecksum;
    case FrameStatus::WrongLength: return ReplyCheck::WrongLength;
    case FrameStatus::TooShort:
    case FrameStatus::NoStartMark:
    case FrameStatus::BadSensorNumber:
    case FrameStatus::WrongSensor:
    case FrameStatus::NoLineEnd: return ReplyCheck::BadFrame;
    }
    return ReplyCheck::BadFrame;
}

int multiReplyPieces(QByteArrayView text)
{
    return replyDatagramCount(text);
}

} // namespace ztx
