// Bounded reading and writing of the fixed-width fields of sensor frames.
// Every reader is given the whole span and its length and checks that the
// field lies inside it before it looks at a single byte.
#pragma once

#include <QtGlobal>

#include <optional>

namespace ztx {

// True when [at, at + width) lies inside a span of `length` bytes.
constexpr bool fieldFits(qsizetype length, qsizetype at, qsizetype width)
{
    return at >= 0 && width >= 0 && length >= 0 && at <= length - width;
}

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of one hexadecimal digit, -1 for any other character; with
// `upperOnly` the letters a to f do not count as digits.
constexpr int hexDigitValue(char c, bool upperOnly = false)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (!upperOnly && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// `width` characters at `at`, all decimal digits, as a number.
std::optional<int> readDigits(const char* data, qsizetype length, qsizetype at, int width);

// `width` characters at `at` read the way atoi reads a field: leading blanks,
// an optional sign, then digits up to the first other character. Nothing is
// read beyond the field. No digit at all gives nullopt.
std::optional<int> readLeadingInteger(const char* data, qsizetype length, qsizetype at, int width);

// `width` hexadecimal digits (either case) at `at`.
std::optional<int> readHex(const char* data, qsizetype length, qsizetype at, int width);

// Writes `value` (0 <= value < 10^width) as `width` digits with leading zeros.
void writeDigits(char* out, int width, int value);

// Writes `value` right-aligned in `width` characters with leading blanks, as
// "%*d" does; a value too wide for the field is cut to its last digits.
void writeRightAligned(char* out, int width, int value);

} // namespace ztx
