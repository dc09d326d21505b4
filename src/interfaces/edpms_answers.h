// What the EDPMS host sends, taken apart. Every byte of it is untrusted: a
// receive is at most 600 bytes (NUL bytes are characters like any other), at
// most 10 CR-ended messages are taken from it, and the rest is dropped once
// it is shorter than 5 characters, so a message split across two receives
// leaves only an ignored fragment.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ztx {

inline constexpr int kEdpmsReceiveMax = 600;
inline constexpr int kEdpmsMessagesPerReceive = 10;

// The messages of one receive, each without its CR.
std::vector<QByteArrayView> splitEdpmsReceive(QByteArrayView received);

struct EdpmsAnswer
{
    enum Kind { Other, Ack, Nak, TimeSet };
    Kind kind = Other;
    // The decimal number before the first "A" ("N" for a refusal); 0 when
    // that text is empty, not all digits or longer than 9 digits.
    int unit = 0;
};
EdpmsAnswer classifyEdpmsMessage(QByteArrayView message);

// The local time a "TIME_SET" carries in the 17 characters after its first 9.
struct EdpmsTimeFields
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};
// Nothing when the message is too short, holds a non-digit there or names a
// time that does not exist (month 13, 31 February, hour 24, minute 60 ...).
std::optional<EdpmsTimeFields> parseEdpmsTimeSet(QByteArrayView message);

// The answer to a clock setting: "ACK:" or "NAK:", the 17 digits of the time
// before the setting, CR.
QByteArray edpmsTimeSetReply(bool set, const EdpmsTimeFields& previous);
// The local time of the milliseconds since 1970 UTC, as fields.
EdpmsTimeFields edpmsLocalTime(qint64 msecsSinceEpoch);

} // namespace ztx
