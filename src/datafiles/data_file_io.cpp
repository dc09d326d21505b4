#include "datafiles/data_file_io.h"


#include <algorithm>
#include <bit>
#include <ctime>

namespace ztx {

static_assert(std::endian::native == std::endian::little, "floats go to the file as held in memory");

QByteArray archiveBytes(const std::function<void(ArchiveWriter&)>& write)
{
    QByteArray bytes;
    {
        ArchiveWriter w(&bytes);
        write(w);
        w.flush();
    }
    return bytes;
}

void writeFloats(ArchiveWriter& w, const float* values, qsizetype n)
{
    if (n > 0)
        w.writeBytes(QByteArrayView(reinterpret_cast<const char*>(values), n * qsizetype(sizeof(float))));
}

bool readFloats(ArchiveReader& r, float* values, qsizetype n)
{
    if (n <= 0)
        return r.ok();
    return r.readBytes(reinterpret_cast<char*>(values), qint64(n) * qint64(sizeof(float)));
}

void writeZeros(ArchiveWriter& w, qsizetype n)
{
    static const char zeros[1024] = {};
    while (n > 0) {
        const qsizetype k = std::min<qsizetype>(n, sizeof zeros);
        w.writeBytes(QByteArrayView(zeros, k));
        n -= k;
    }
}

qint64 readUpTo(ArchiveReader& r, char* out, qint64 n)
{
    const qint64 left = r.remaining();
    const qint64 k = left < 0 ? n : std::min(n, left);
    if (k <= 0 || !r.readBytes(out, k))
        return 0;
    return k;
}

void skipUpTo(ArchiveReader& r, qint64 n)
{
    char scratch[1024];
    while (n > 0) {
        const qint64 k = std::min<qint64>(n, sizeof scratch);
        if (readUpTo(r, scratch, k) != k)
            return;
        n -= k;
    }
}

void cleanRecordText(char* text, int size)
{
    for (int i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            return;
        if (c < 0x20 || c > 0x7E)
            break;
    }
    text[0] = 0;
}

QByteArray stepIdText(qint32 stepId)
{
    return QByteArray::number(stepId);
}

qint32 stepIdFromText(QByteArrayView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    qint64 value = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > qint64(1) << 32)
            break; // saturates below
    }
    if (negative)
        value = -value;
    return qint32(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
}

int dwellMsOfSpeed(int speed)
{
    switch (speed) {
    case 0: return 50;
    case 1: return 100;
    case 2: return 200;
    case 3: return 500;
    case 4: return 1000;
    default: return 2000;
    }
}

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date.
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}
constexpr qint64 Block = 900;
} // namespace

qint64 LocalCalendar::offsetAt(qint64 t) const
{
    const time_t tt = time_t(t);
    std::tm tm{};
    if (!localtime_r(&tt, &tm))
        return 0; // a time the zone cannot convert counts as is
    const qint64 local = daysFromCivil(qint64(tm.tm_year) + 1900, unsigned(tm.tm_mon + 1), unsigned(tm.tm_mday)) * 86400
                         + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    return local - t;
}

qint64 LocalCalendar::seconds(qint64 t)
{
    constexpr qint64 Far = qint64(1) << 50; // far beyond any calendar the zone knows
    if (t > Far || t < -Far)
        return t;
    qint64 block = t / Block;
    if (t % Block < 0)
        --block;
    if (block != block_) {
        block_ = block;
        const qint64 first = offsetAt(block * Block);
        blockValid_ = first == offsetAt(block * Block + Block - 1);
        blockOffset_ = first;
    }
    return t + (blockValid_ ? blockOffset_ : offsetAt(t));
}

} // namespace ztx
