#include "interfaces/host_replies.h"

#include "interfaces/host_checksum.h"
#include "platform/number_text.h"

namespace ztx {

namespace {

char unitLetter(int code)
{
    switch (code) {
    case 0:
        return 'A';
    case 1:
        return 'P';
    case 2:
        return 'T';
    case 3:
        return 'B';
    default:
        return 'M';
    }
}

int requestedSensor(QByteArrayView line)
{
    int n = 0;
    for (qsizetype i = 2; i < 4 && i < line.size(); ++i) {
        const char c = line[i];
        if (c < '0' || c > '9')
            break;
        n = n * 10 + (c - '0');
    }
    return n;
}

QByteArray withChecksum(QByteArray text)
{
    text += FormatChecksum(text);
    return text;
}

} // namespace

QByteArray hostDataReplyText(int n, const RemoteSensorRecord& row, bool twentyItems)
{
    QByteArray text = "da" + QByteArray::number(n);
    text += unitLetter(row.unitCode);
    const int items = twentyItems ? kRemoteChannels : 12;
    text.reserve(text.size() + items * 19);
    for (int k = 0; k < items; ++k) {
        const size_t ch = size_t(k);
        if (row.mass[ch] < 1) {
            text += ",000,0.00E-00,0000";
            continue;
        }
        const quint8 f = row.flags[ch];
        text += formatTextC(",%03d,%5.2E,", row.mass[ch], double(row.value[ch]));
        text += (f & RemoteErrorUpper) ? '1' : '0';
        text += (f & RemoteWarningUpper) ? '1' : '0';
        text += (f & RemoteWarningLower) ? '1' : '0';
        text += (f & RemoteErrorLower) ? '1' : '0';
    }
    return text;
}

QByteArray HostErrorReply() { return withChecksum(QByteArrayLiteral("er")); }

QByteArray OnHostRequest(QByteArrayView line, const RemoteSensorTable& table, bool twentyItems)
{
    if (line.size() < 5 || line.size() > kLongestHostLine)
        return HostErrorReply();
    if (!VerifyChecksum(line))
        return withChecksum(QByteArrayLiteral("erSUM"));
    if (!line.startsWith("DA"))
        return HostErrorReply();
    const int n = requestedSensor(line);
    if (n < 1 || n > kRemoteSensors)
        return HostErrorReply();
    const QByteArray head = "da" + QByteArray::number(n);
    if (line.size() != 5 && line.size() != 6)
        return withChecksum(head + "E00");
    // State and items from one copy of the row, taken under the lock.
    const RemoteSensorRecord row = table.row(n);
    if (row.state == RemoteError)
        return withChecksum(head + "ERR");
    if (row.state != RemoteMeasuring)
        return withChecksum(head + "NON");
    return withChecksum(hostDataReplyText(n, row, twentyItems));
}

} // namespace ztx
