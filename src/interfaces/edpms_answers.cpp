#include "interfaces/edpms_answers.h"

#include "platform/number_text.h"

#include <QDate>

#include <ctime>

namespace ztx {

std::vector<QByteArrayView> splitEdpmsReceive(QByteArrayView received)
{
    std::vector<QByteArrayView> out;
    QByteArrayView rest = received.first(std::min<qsizetype>(received.size(), kEdpmsReceiveMax));
    while (int(out.size()) < kEdpmsMessagesPerReceive) {
        const qsizetype cr = rest.indexOf('\r');
        if (cr < 0) {
            out.push_back(rest);
            break;
        }
        out.push_back(rest.first(cr));
        rest = rest.sliced(cr + 1);
        if (rest.size() < 5)
            break;
    }
    return out;
}

namespace {

int unitBefore(QByteArrayView message, char letter)
{
    const qsizetype at = message.indexOf(letter);
    if (at <= 0 || at > 9)
        return 0;
    int unit = 0;
    for (qsizetype i = 0; i < at; ++i) {
        if (message[i] < '0' || message[i] > '9')
            return 0;
        unit = unit * 10 + (message[i] - '0');
    }
    return unit;
}

bool digitsAt(QByteArrayView text, qsizetype from, qsizetype count, int* value)
{
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    *value = v;
    return true;
}

} // namespace

EdpmsAnswer classifyEdpmsMessage(QByteArrayView message)
{
    if (message.startsWith("TIME_SET"))
        return {EdpmsAnswer::TimeSet, 0};
    if (message.size() >= 4) {
        const QByteArrayView mark = message.sliced(1, 3);
        if (mark == "ACK")
            return {EdpmsAnswer::Ack, unitBefore(message, 'A')};
        if (mark == "NAK")
            return {EdpmsAnswer::Nak, unitBefore(message, 'N')};
    }
    return {};
}

std::optional<EdpmsTimeFields> parseEdpmsTimeSet(QByteArrayView message)
{
    if (!message.startsWith("TIME_SET") || message.size() < 26)
        return std::nullopt;
    EdpmsTimeFields f;
    if (!digitsAt(message, 9, 4, &f.year) || !digitsAt(message, 13, 2, &f.month) || !digitsAt(message, 15, 2, &f.day)
        || !digitsAt(message, 17, 2, &f.hour) || !digitsAt(message, 19, 2, &f.minute)
        || !digitsAt(message, 21, 2, &f.second) || !digitsAt(message, 23, 3, &f.millisecond))
        return std::nullopt;
    // The operating system would quietly carry a 13th month into the next
    // year; a time that does not exist is refused instead.
    if (f.year < 1970 || f.month < 1 || f.month > 12 || f.hour > 23 || f.minute > 59 || f.second > 59)
        return std::nullopt;
    if (f.day < 1 || f.day > QDate(f.year, f.month, 1).daysInMonth())
        return std::nullopt;
    return f;
}

QByteArray edpmsTimeSetReply(bool set, const EdpmsTimeFields& p)
{
    return (set ? QByteArray("ACK:") : QByteArray("NAK:"))
           + formatTextC("%4d%02d%02d%02d%02d%02d%03d", p.year, p.month, p.day, p.hour, p.minute, p.second,
                         p.millisecond)
           + '\r';
}

EdpmsTimeFields edpmsLocalTime(qint64 msecsSinceEpoch)
{
    const time_t secs = time_t(msecsSinceEpoch / 1000);
    tm local{};
    localtime_r(&secs, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     int(msecsSinceEpoch % 1000)};
}

} // namespace ztx
