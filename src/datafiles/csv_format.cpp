#include "datafiles/csv_format.h"

#include "datafiles/measure_math.h"
#include "platform/clock.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace ztx {

namespace {

void appendBlanks(QByteArray& out, qsizetype n)
{
    if (n > 0)
        out.append(n, ' ');
}

// Room for n more bytes at the end of out, to be filled by the caller. The
// rows are put together from many short fields; one resize per field costs
// far less than the general insertion path of several appends.
char* roomAtEnd(QByteArray& out, qsizetype n)
{
    const qsizetype at = out.size();
    out.resize(at + n);
    return out.data() + at;
}

// A number text in a field of width as printf pads it: blanks before it,
// blanks after it ("-" flag) or zeros between its sign and its digits ("0").
// Writes max(len, width) bytes at p and returns the end.
char* putPadded(char* p, const char* text, qsizetype len, int width, bool leftAlign, bool zeroPad)
{
    const qsizetype fill = width - len;
    if (fill <= 0) {
        std::memcpy(p, text, size_t(len));
        return p + len;
    }
    if (leftAlign) {
        std::memcpy(p, text, size_t(len));
        std::memset(p + len, ' ', size_t(fill));
    } else if (zeroPad) {
        const bool negative = text[0] == '-';
        char* q = p;
        if (negative)
            *q++ = '-';
        std::memset(q, '0', size_t(fill));
        std::memcpy(q + fill, text + negative, size_t(len - negative));
    } else {
        std::memset(p, ' ', size_t(fill));
        std::memcpy(p + fill, text, size_t(len));
    }
    return p + len + fill;
}

void appendPadded(QByteArray& out, const char* text, qsizetype len, int width, bool leftAlign, bool zeroPad)
{
    putPadded(roomAtEnd(out, std::max<qsizetype>(len, width)), text, len, width, leftAlign, zeroPad);
}

// The decimal digits of v at p, as many as it needs; returns the end.
char* putUnsigned(char* p, quint64 v)
{
    char digits[20];
    int n = 0;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0)
        *p++ = digits[--n];
    return p;
}

// Two digits of 0..99 at p.
char* putTwoDigits(char* p, unsigned v)
{
    p[0] = char('0' + v / 10);
    p[1] = char('0' + v % 10);
    return p + 2;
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

// The nearest doubles of the powers of ten the exponent form scales a float
// by (the decimal reader rounds correctly).
constexpr int kLowestPower = -40;
constexpr int kHighestPower = 50;

double powerOfTen(int k)
{
    static const std::array<double, kHighestPower - kLowestPower + 1> table = [] {
        std::array<double, kHighestPower - kLowestPower + 1> t{};
        for (int i = kLowestPower; i <= kHighestPower; ++i) {
            char text[8];
            const auto end = std::to_chars(text, text + sizeof text, i).ptr;
            QByteArray literal = "1e" + QByteArray(text, end - text);
            std::from_chars(literal.constData(), literal.constData() + literal.size(), t[size_t(i - kLowestPower)]);
        }
        return t;
    }();
    return table[size_t(k - kLowestPower)];
}

// How near a rounding edge the quick conversions give up. Their products
// carry a relative error of at most two roundings (below 3e-16, so below
// 3e-13 on the scaled values under 1000): any value this far from an edge
// rounds as the exact decimal expansion does.
constexpr double kEdgeMargin = 1e-6;

// "%.2E" of a positive finite double that is a widened float, written at p
// without the general conversion; returns the end, or nullptr when the
// value lies within kEdgeMargin of a rounding edge (a half in the third
// digit, or a power of ten), where the general conversion decides.
char* putExpQuick(char* p, double a)
{
    const int binaryExponent = int((std::bit_cast<quint64>(a) >> 52) & 0x7ff) - 1023;
    // floor(binaryExponent * log10(2)), or one less.
    int e = (binaryExponent * 1233) >> 12;
    double s = 0.0;
    for (int tries = 0;; ++tries) {
        const int k = 2 - e;
        if (tries > 3 || k < kLowestPower || k > kHighestPower)
            return nullptr;
        s = a * powerOfTen(k);
        if (s >= 1000.0)
            ++e;
        else if (s < 100.0)
            --e;
        else
            break;
    }
    if (s < 100.0 + kEdgeMargin || s > 1000.0 - kEdgeMargin)
        return nullptr;
    unsigned n = unsigned(s);
    const double fraction = s - double(n);
    if (std::fabs(fraction - 0.5) < kEdgeMargin)
        return nullptr;
    if (fraction > 0.5)
        ++n;
    if (n == 1000) {
        n = 100;
        ++e;
    }
    p[0] = char('0' + n / 100);
    p[1] = '.';
    p[2] = char('0' + n / 10 % 10);
    p[3] = char('0' + n % 10);
    p[4] = 'E';
    p[5] = e < 0 ? '-' : '+';
    return putTwoDigits(p + 6, unsigned(e < 0 ? -e : e));
}

// "%.<precision>f" of a double that is a widened float, when the scaled
// value is exact: a float times a power of ten up to 10^7 fits the 53 bits
// of a double, so the digits and the rounding come from exact arithmetic.
// Returns the end, or nullptr for a value it does not take (not a float,
// too large, a precision above 7, or an exact half in the last digit, whose
// tie rule it leaves to the general conversion).
char* putFixedQuick(char* p, double v, int precision)
{
    static constexpr quint64 kScale[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    if (precision < 0 || precision > 7 || double(float(v)) != v)
        return nullptr;
    const double a = std::fabs(v);
    if (!(a < 1e9))
        return nullptr;
    const double s = a * double(kScale[precision]);
    quint64 n = quint64(s);
    const double fraction = s - double(n);
    if (fraction == 0.5)
        return nullptr;
    if (fraction > 0.5)
        ++n;
    if (std::signbit(v))
        *p++ = '-';
    p = putUnsigned(p, n / kScale[precision]);
    if (precision > 0) {
        *p++ = '.';
        quint64 rest = n % kScale[precision];
        for (int i = precision - 1; i >= 0; --i) {
            p[i] = char('0' + rest % 10);
            rest /= 10;
        }
        p += precision;
    }
    return p;
}

} // namespace

// The exponent form of value at p (room for 32 bytes); returns the end.
char* putExp(char* p, float value)
{
    const double v = value;
    if (std::isnan(v)) {
        std::memcpy(p, kCsvMissingValue, 8);
        return p + 8;
    }
    if (std::signbit(v))
        *p++ = '-';
    if (std::isinf(v)) {
        std::memcpy(p, kCsvInfiniteValue, 8);
        return p + 8;
    }
    if (v == 0.0) {
        std::memcpy(p, "0.00E+00", 8);
        return p + 8;
    }
    if (char* end = putExpQuick(p, std::fabs(v)))
        return end;
    const auto r = std::to_chars(p, p + 24, std::fabs(v), std::chars_format::scientific, 2);
    // Single-precision exponents never need more than two digits, so the
    // text is already the eight (nine with a sign) characters of the form.
    for (char* q = p; q != r.ptr; ++q) {
        if (*q == 'e') {
            *q = 'E';
            break;
        }
    }
    return r.ptr;
}

void appendExp(QByteArray& out, float value)
{
    char buf[32];
    const char* end = putExp(buf, value);
    std::memcpy(roomAtEnd(out, end - buf), buf, size_t(end - buf));
}

QByteArray FormatExp(float value)
{
    QByteArray out;
    appendExp(out, value);
    return out;
}

char* putFixed(char* p, double value, int precision, int width, bool zeroPad)
{
    if (std::isnan(value)) {
        std::memcpy(p, kCsvMissingValue, 8);
        return p + 8;
    }
    if (std::isinf(value)) {
        if (value < 0)
            *p++ = '-';
        std::memcpy(p, kCsvInfiniteValue, 8);
        return p + 8;
    }
    char buf[kCsvNumberRoom];
    const char* end = putFixedQuick(buf, value, precision);
    if (!end) {
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
        if (r.ec != std::errc()) {
            std::memcpy(p, kCsvInfiniteValue, 8);
            return p + 8;
        }
        end = r.ptr;
    }
    return putPadded(p, buf, end - buf, width, false, zeroPad);
}

void appendFixed(QByteArray& out, double value, int precision, int width, bool zeroPad)
{
    char* end = putFixed(roomAtEnd(out, std::max(kCsvNumberRoom, width)), value, precision, width, zeroPad);
    out.resize(end - out.constData());
}

char* putInt(char* p, qint64 value, int width, bool leftAlign, bool zeroPad)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return putPadded(p, buf, r.ptr - buf, width, leftAlign, zeroPad);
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

char* putElapsed(char* p, double e)
{
    if (!std::isfinite(e))
        e = 0.0;
    const double hours = std::floor(e / 3600.0);
    const double minutes = std::floor((e - 3600.0 * hours) / 60.0);
    const float seconds = float(e - 3600.0 * hours - 60.0 * minutes);
    p = putInt(p, qint64(hours), 3, false, true);
    *p++ = ':';
    p = putInt(p, qint64(minutes), 2, false, true);
    *p++ = ':';
    char buf[64];
    const char* end = putFixedQuick(buf, double(seconds), 3);
    if (!end)
        end = std::to_chars(buf, buf + sizeof buf, double(seconds), std::chars_format::fixed, 3).ptr;
    return putPadded(p, buf, end - buf, 6, false, true);
}

void appendElapsed(QByteArray& out, double e)
{
    char buf[kCsvElapsedRoom];
    const char* end = putElapsed(buf, e);
    out.append(buf, end - buf);
}

CsvStampBase::CsvStampBase(qint64 baseTime)
{
    const CTime t(baseTime);
    const qint64 days = daysFromCivil(t.GetYear(), unsigned(t.GetMonth()), unsigned(t.GetDay()));
    const qint64 seconds = days * 86400 + t.GetHour() * 3600 + t.GetMinute() * 60 + t.GetSecond();
    baseTicks_ = seconds * kTicksPerSecond;
}

char* CsvStampBase::put(char* p, double elapsedSeconds) const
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

    if (date.year < 0)
        *p++ = '-';
    p = putUnsigned(p, quint64(date.year < 0 ? -date.year : date.year));
    *p++ = '/';
    p = putUnsigned(p, date.month);
    *p++ = '/';
    p = putUnsigned(p, date.day);
    *p++ = ' ';
    *p++ = ' ';
    p = putUnsigned(p, quint64(secondOfDay / 3600));
    *p++ = ':';
    p = putUnsigned(p, quint64(secondOfDay / 60 % 60));
    *p++ = ':';
    p = putUnsigned(p, quint64(secondOfDay % 60));
    *p++ = ':';
    return putUnsigned(p, quint64(millis));
}

void CsvStampBase::append(QByteArray& out, double elapsedSeconds) const
{
    char buf[kCsvStampRoom];
    const char* end = put(buf, elapsedSeconds);
    out.append(buf, end - buf);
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
