#include "interfaces/plc_codings.h"

#include "platform/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ztx {

namespace {

// The word of a sign, the three digits "d.dd" as a number and the exponent.
quint16 plcFloatWord(bool negative, int digits, int exponent)
{
    const int mantissa = negative ? -digits : digits;
    exponent = std::clamp(exponent, -19, 19);
    quint16 word = quint16(std::abs(exponent) * 1000 + mantissa);
    if (exponent < 0)
        word = quint16(word + 0x8000);
    return word;
}

// The digits of "%4.2e" exactly as printf rounds them, so the rounding of the
// text carries into the exponent ("9.996e-06" is "1.00e-05"). to_chars gives
// them without the locale and without a format parser.
quint16 plcFloatWordByText(float value)
{
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text - 1, double(value), std::chars_format::scientific, 2);
    *r.ptr = 0;
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // "d.dde[+-]x..."
    if (r.ptr - p < 6 || p[1] != '.' || p[4] != 'e')
        return 0;
    return plcFloatWord(negative, (p[0] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0'), std::atoi(p + 5));
}

// Powers of ten over the range of a float, each the double nearest to it
// (as the compiler reads the literal).
constexpr int kLowestPower = -47;
constexpr std::array<double, 88> kPowerOfTen = {
    1e-47, 1e-46, 1e-45, 1e-44, 1e-43, 1e-42, 1e-41, 1e-40,
    1e-39, 1e-38, 1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32,
    1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24,
    1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16,
    1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8,
    1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,
    1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
    1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16,
    1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24,
    1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32,
    1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40,
};

// By the binary exponent field of a normal float (1..254): the largest index
// whose power is at most the smallest float of that exponent. A binade spans
// a factor of 2, so it crosses at most one power of ten.
constexpr std::array<std::uint8_t, 256> kPowerBelowBinade = [] {
    std::array<std::uint8_t, 256> t{};
    double smallest = 1.0;
    for (int e = 127; e > 1; --e)
        smallest /= 2; // exact: 2^(1 - 127), the smallest normal float
    for (int e = 1; e <= 254; ++e, smallest *= 2) {
        size_t i = 0;
        while (i + 1 < kPowerOfTen.size() && kPowerOfTen[i + 1] <= smallest)
            ++i;
        t[size_t(e)] = std::uint8_t(i);
    }
    return t;
}();

} // namespace

quint16 EncodePlcFloat(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const unsigned field = (bits >> 23) & 0xFFu;
    if (field == 0xFFu) // not a number, or infinite
        return 0;
    // Zero and the subnormal floats go by the text.
    if (field == 0)
        return plcFloatWordByText(value);
    // A record writes hundreds of these on the GUI thread, so the three
    // digits are scaled out of the value by the power of ten below it,
    // found from the float's binary exponent without a search. The scaled
    // value is off by far less than 1e-9; only where that could change the
    // rounding (a digit ending in 5 and nothing after it, as a decimal tie)
    // does the exact text decide.
    const double v = std::fabs(double(value));
    int index = kPowerBelowBinade[field];
    if (v >= kPowerOfTen[size_t(index + 1)])
        ++index; // kPowerOfTen[index] <= v < kPowerOfTen[index + 1]
    int exponent = index + kLowestPower;
    const double scaled = v / kPowerOfTen[size_t(index - 2)]; // about 100 .. 1000
    // Positive, so the conversion is the floor (and needs no library call).
    const double below = double(int(scaled));
    if (std::fabs(scaled - below - 0.5) < 1e-9)
        return plcFloatWordByText(value);
    int digits = int(below) + (scaled - below > 0.5 ? 1 : 0);
    if (digits >= 1000) {
        digits /= 10;
        ++exponent;
    }
    return plcFloatWord((bits >> 31) != 0, digits, exponent);
}

double DecodePlcFloat(quint16 word)
{
    char d[8];
    std::snprintf(d, sizeof d, "%05d", int(word & 0x7FFF));
    char text[16];
    std::snprintf(text, sizeof text, "%c.%c%ce%c%c%c", d[2], d[3], d[4], (word & 0x8000) ? '-' : '+', d[0], d[1]);
    return std::strtod(text, nullptr);
}

quint16 channelAlarmWord(const std::array<qint32, 4>& latched, bool trendWithPlc, int filter)
{
    // Bit of each level, and which levels are errors.
    static constexpr int kStandardBit[4] = {0, 1, 2, 3};
    static constexpr bool kStandardError[4] = {true, false, false, true};
    static constexpr int kTrendBit[4] = {1, 2, 0, 3};
    static constexpr bool kTrendError[4] = {false, false, true, true};
    quint16 word = 0;
    for (int level = 0; level < 4; ++level) {
        if (!latched[size_t(level)])
            continue;
        const bool error = trendWithPlc ? kTrendError[level] : kStandardError[level];
        if ((filter == PlcFilterErrors && !error) || (filter == PlcFilterWarnings && error))
            continue;
        word |= quint16(1u << (trendWithPlc ? kTrendBit[level] : kStandardBit[level]));
    }
    return word;
}

quint16 channelAlarmBitsWord(const std::array<std::array<qint32, 4>, 4>& nibbles)
{
    quint16 word = 0;
    for (int n = 0; n < 4; ++n)
        for (int level = 0; level < 4; ++level)
            if (nibbles[size_t(n)][size_t(level)])
                word |= quint16(1u << (4 * n + level));
    return word;
}

std::array<quint16, 2> gasAlarmWords(std::span<const qint32> flags)
{
    std::array<quint16, 2> words{};
    for (size_t i = 0; i < flags.size() && i < 32; ++i)
        if (flags[i])
            words[i / 16] |= quint16(1u << (i % 16));
    return words;
}

quint16 wpkStatusWord(bool document, bool filamentOn, bool measuring, bool aborted)
{
    if (!document)
        return 0;
    return quint16(1 | (filamentOn ? 2 : 0) | (measuring ? 4 : 0) | (aborted ? 8 : 0));
}

int recipeUnitWord(int unitSelector)
{
    return unitSelector == 0 ? 1 : unitSelector == 1 ? 0 : -1;
}

QByteArray plcSensorText(std::span<const quint16> words)
{
    QByteArray text;
    for (size_t i = 0; i < words.size() && i < size_t(kPlcSensorTextWords); ++i) {
        const char hi = char(words[i] >> 8);
        const char lo = char(words[i] & 0xFF);
        if (hi == 0)
            break;
        text.append(hi);
        if (lo == 0)
            break;
        text.append(lo);
    }
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

QByteArray plcBlockText(std::span<const quint16> words)
{
    QByteArray text;
    for (size_t i = 0; i < words.size() && i < size_t(kPlcBlockTextWords); ++i) {
        const char hi = char(words[i] >> 8);
        const char lo = char(words[i] & 0xFF);
        text.append(hi ? hi : ' ');
        text.append(lo ? lo : ' ');
    }
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

int doorValveState(int chamberSystem, int chamber, const ChamberValves& v)
{
    const int H2B = v.H2B & 1, S3A = v.S3A & 1, S3B = v.S3B & 1, S4A = v.S4A & 1, S4B = v.S4B & 1, S5A = v.S5A & 1,
              S5B = v.S5B & 1, STA = v.STA & 1;
    switch (chamberSystem) {
    case 1:
        switch (chamber) {
        case 1: return (S3B | S4A) & (S3A | H2B);
        case 2: return (S5A | S4B) & (S4A | S3B);
        case 3: return (STA | S5B) & (S5A | S4B);
        case 4: return STA | S5B;
        default: return 0;
        }
    case 2:
        switch (chamber) {
        case 1: return (S4A | S3B) & (S3A | H2B);
        case 2: return (STA | S4B) & (S4A | S3B);
        case 4: return STA | S4B;
        default: return 0;
        }
    case 3:
        switch (chamber) {
        case 1: return (STA | S3B) & (S3A | H2B);
        case 4: return STA | S3B;
        default: return 0;
        }
    case 4: return chamber == 4 ? (STA | H2B) : 0;
    default: return 0;
    }
}

double plcChamberPressure(quint16 word, bool pdwFamily)
{
    return pdwFamily ? double(word) / 100.0 : DecodePlcFloat(word);
}

} // namespace ztx
