// How the exchange layer frames its commands and judges a reply, on top of
// the sensor protocol codec (sensor_frame.h).
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace ztx {

enum class ReplyCheck
{
    Ok,
    NoReply,     // nothing came in time
    Incomplete,  // fewer pieces than the reply is cut into
    BadFrame,    // no "#", another sensor's number, no CR LF, too short
    BadChecksum, // the four checksum characters do not match
    WrongLength, // a good frame of another length than expected
    TooLong,     // longer than the caller's buffer
};

const char* replyCheckName(ReplyCheck check);

// "#" nn text CS4 CR LF.
QByteArray linkCommandFrame(int sensor, QByteArrayView text);

// Joins the datagrams of one try into `joined` and judges it as the reply of
// sensor `sensor`: `pieces` datagrams expected, `expectedLength` > 0 wants
// that exact length, and the reply must fit a buffer of `capacity` bytes
// with its terminating NUL.
ReplyCheck judgeReply(int sensor, const std::vector<QByteArray>& datagrams, int pieces, int expectedLength,
                      int capacity, QByteArray& joined);

// Datagrams of the reply to `text` (6 for "DP2xx", 3 for "DP3xx", else 1).
int multiReplyPieces(QByteArrayView text);

} // namespace ztx
