#include "sensorlink/link_frames.h"

#include <cstdio>

namespace ztx {

const char* replyCheckName(ReplyCheck check)
{
    switch (check) {
    case ReplyCheck::Ok: return "ok";
    case ReplyCheck::NoReply: return "no reply";
    case ReplyCheck::BadFrame: return "bad frame";
    case ReplyCheck::BadChecksum: return "checksum error";
    case ReplyCheck::WrongLength: return "wrong length";
    case ReplyCheck::TooLong: return "too long";
    }
    return "?";
}

namespace {
// TEMPORARY until the codec lands: the sum of the bytes modulo 65536 as "%04X".
QByteArray sum4(QByteArrayView bytes)
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<unsigned char>(c);
    char text[8];
    std::snprintf(text, sizeof text, "%04X", sum & 0xFFFFu);
    return QByteArray(text, 4);
}
} // namespace

QByteArray linkCommandFrame(int sensor, QByteArrayView text)
{
    char head[8];
    std::snprintf(head, sizeof head, "#%02d", sensor);
    QByteArray frame(head);
    frame.append(text.data(), text.size());
    frame.append(sum4(frame));
    frame.append("\r\n");
    return frame;
}

ReplyCheck linkCheckReplyPiece(int sensor, QByteArrayView piece)
{
    if (piece.size() < 9 || piece[0] != '#' || !piece.endsWith("\r\n"))
        return ReplyCheck::BadFrame;
    char head[8];
    std::snprintf(head, sizeof head, "#%02d", sensor);
    if (!piece.startsWith(QByteArrayView(head, 3)))
        return ReplyCheck::BadFrame;
    const qsizetype bodyEnd = piece.size() - 6;
    if (sum4(piece.first(bodyEnd)) != piece.sliced(bodyEnd, 4))
        return ReplyCheck::BadChecksum;
    return ReplyCheck::Ok;
}

int multiReplyPieces(QByteArrayView text)
{
    if (text.size() == 5 && text.startsWith("DP2"))
        return 6;
    if (text.size() == 5 && text.startsWith("DP3"))
        return 3;
    return 1;
}

} // namespace ztx
