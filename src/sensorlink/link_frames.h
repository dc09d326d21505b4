// How the exchange layer frames its commands and judges a reply, on top of
// the sensor protocol codec.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ztx {

enum class ReplyCheck {
    Ok,
    NoReply,      // nothing (or not every piece) came in time
    BadFrame,     // no "#", another sensor's number, no CR LF, too short
    BadChecksum,  // the four checksum characters do not match
    WrongLength,  // a good frame of another length than expected
    TooLong,      // longer than the caller's buffer
};

const char* replyCheckName(ReplyCheck check);

// "#" nn text CS4 CR LF.
QByteArray linkCommandFrame(int sensor, QByteArrayView text);
// Frame and checksum of one datagram of sensor `sensor`.
ReplyCheck linkCheckReplyPiece(int sensor, QByteArrayView piece);

// Datagrams of the reply to `text` for the multi-piece exchange: a
// five-character "DP2xx" command is answered in 6 pieces, "DP3xx" in 3,
// every other command in one.
int multiReplyPieces(QByteArrayView text);

} // namespace ztx
