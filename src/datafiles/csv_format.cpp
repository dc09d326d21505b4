#include "datafiles/csv_format.h"

#include "datafiles/measure_math.h"
#include "platform/clock.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace ztx {

namespace {

// Room for the longest "%f" of a double (309 integer digits) with any
// precision the files use.
constexpr int kNumberRoom = 352;

void appendBlanks(QByteArray& out, qsizetype n)
{
    if (n > 0)
        out.append(n, ' ');
}

// A number text in a field of width as printf pads it: blanks before it,
// blanks after it ("-" flag) or zeros between its sign and its digits ("0").
void appendPadded(QByteArray& out, const char* text, qsizetype len, int width, bool leftAlign, bool zeroPad)
{
    const qsizetype fill = width - len;
    if (fill <= 0) {
        out.append(text, len);
    } else if (leftAlign) {
        out.append(text, len);
        appendBlanks(out, fill);
    } else if (zeroPad) {
        const bool negative = text[0] == '-';
        if (negative)
            out.append('-');
        out.append(fill, '0');
        out.append(text + negative, len - negative);
    } else {
        appendBlanks(out, fill);
        out.append(text, len);
    }
}

// A non-finite value has no exponent form of its own; it gets the texts the
// files already use for values out of range.
bool appendNonFinite(QByteArray& out, double v)
{
    if (std::isnan(v)) {
        out.append(kCsvMissingValue);
        return true;
    }
    if (std::isinf(v)) {
        if (v < 0)
            out.append('-');
        out.append(kCsvInfiniteValue);
        return true;
    }
    return false;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

struct CivilDate
{
    qint64 year;
    unsigned month;
    unsigned day;
};

CivilDate civilFromDays(qint64 z)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {qint64(yoe) + era * 400 + (m <= 2), m, d};
}

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

constexpr qint64 kTicksPerSecond = 10000000;

} // namespace

void appendExp(QByteArray& out, float value)
{
    const double v = value;
    if (appendNonFinite(out, v))
        return;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 2);
    // Single-precision exponents never need more than two digits, so the
    // text is already the eight (nine with a sign) characters of the form.
    for (char* p = buf; p != r.ptr; ++p) {
        if (*p == 'e') {
            *p = 'E';
            break;
        }
    }
    out.append(buf, r.ptr - buf);
}

QByteArray FormatExp(float value)
{
    QByteArray out;
    appendExp(out, value);
    return out;
}

void appendFixed(QByteArray& out, double value, int precision, int width, bool zeroPad)
{
    if (appendNonFinite(out, value))
        return;
    char buf[kNumberRoom];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    if (r.ec != std::errc()) {
        out.append(kCsvInfiniteValue);
        return;
    }
    appendPadded(out, buf, r.ptr - buf, width, false, zeroPad);
}

void appendInt(QByteArray& out, qint64 value, int width, bool leftAlign, bool zeroPad)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    appendPadded(out, buf, r.ptr - buf, width, leftAlign, zeroPad);
}

void appendLeft(QByteArray& out, QByteArrayView text, int width)
{
    out.append(text);
    appendBlanks(out, width - text.size());
}

QByteArrayView fieldText(const char* field, int size)
{
    const void* nul = std::memchr(field, 0, size_t(size));
    return QByteArrayView(field, nul ? static_cast<const char*>(nul) - field : size);
}

void appendElapsed(QByteArray& out, double e)
{
    if (!std::isfinite(e))
        e = 0.0;
    const double hours = std::floor(e / 3600.0);
    const double minutes = std::floor((e - 3600.0 * hours) / 60.0);
    const float seconds = float(e - 3600.0 * hours - 60.0 * minutes);
    appendInt(out, qint64(hours), 3, false, true);
    out.append(':');
    appendInt(out, qint64(minutes), 2, false, true);
    out.append(':');
    appendFixed(out, double(seconds), 3, 6, true);
}

CsvStampBase::CsvStampBase(qint64 baseTime)
{
    const CTime t(baseTime);
    const qint64 days = daysFromCivil(t.GetYear(), unsigned(t.GetMonth()), unsigned(t.GetDay()));
    const qint64 seconds = days * 86400 + t.GetHour() * 3600 + t.GetMinute() * 60 + t.GetSecond();
    baseTicks_ = seconds * kTicksPerSecond;
}

void CsvStampBase::append(QByteArray& out, double elapsedSeconds) const
{
    // The elapsed time in ticks, truncated; far beyond any run, a value is
    // held at a bound instead of overflowing.
    constexpr double kBound = 4.0e18;
    double scaled = std::isfinite(elapsedSeconds) ? elapsedSeconds * double(kTicksPerSecond) : 0.0;
    scaled = std::fmax(-kBound, std::fmin(kBound, scaled));
    const qint64 ticks = baseTicks_ + qint64(scaled);
    const qint64 seconds = floorDiv(ticks, kTicksPerSecond);
    const qint64 millis = (ticks - seconds * kTicksPerSecond) / 10000;
    const qint64 days = floorDiv(seconds, 86400);
    const qint64 secondOfDay = seconds - days * 86400;
    const CivilDate date = civilFromDays(days);

    appendInt(out, date.year);
    out.append('/');
    appendInt(out, date.month);
    out.append('/');
    appendInt(out, date.day);
    out.append("  ", 2);
    appendInt(out, secondOfDay / 3600);
    out.append(':');
    appendInt(out, secondOfDay / 60 % 60);
    out.append(':');
    appendInt(out, secondOfDay % 60);
    out.append(':');
    appendInt(out, millis);
}

QByteArray csvHeaderTime(qint64 time)
{
    return CTime(time).Format("%Y/%m/%d %H:%M:%S");
}

void appendLabelField(QByteArray& out, QByteArrayView label, int width)
{
    out.append('"');
    appendLeft(out, label, width);
    out.append(": \"", 3);
}

float pressureInUnit(float pascal, int pressureUnit)
{
    return float(double(pascal) * unitFactor(pressureUnit));
}

} // namespace ztx
