#include "interfaces/host_checksum.h"

namespace ztx {

QByteArray FormatChecksum(QByteArrayView bytes)
{
    quint32 sum = 0;
    for (char c : bytes)
        sum = (sum + quint8(c)) & 0xFFFFu;
    const quint32 check = (sum + (sum >> 8)) & 0xFFu;
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray out(2, '0');
    out[0] = kHex[check >> 4];
    out[1] = kHex[check & 0xFu];
    return out;
}

int VerifyChecksum(QByteArrayView line)
{
    if (line.size() < 2)
        return 0;
    const qsizetype body = line.size() - 2;
    return FormatChecksum(line.first(body)) == line.sliced(body) ? 1 : 0;
}

} // namespace ztx
