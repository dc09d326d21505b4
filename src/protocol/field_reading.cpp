#include "protocol/field_reading.h"

namespace ztx {

std::optional<int> readDigits(const char* data, qsizetype length, qsizetype at, int width)
{
    if (width <= 0 || width > 9 || !fieldFits(length, at, width))
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const char c = data[at + i];
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> readLeadingInteger(const char* data, qsizetype length, qsizetype at, int width)
{
    if (width <= 0 || !fieldFits(length, at, width))
        return std::nullopt;
    qsizetype i = at;
    const qsizetype end = at + width;
    while (i < end && (data[i] == ' ' || data[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < end && (data[i] == '+' || data[i] == '-')) {
        negative = data[i] == '-';
        ++i;
    }
    bool any = false;
    long long value = 0;
    while (i < end && isDigit(data[i])) {
        any = true;
        if (value < 1000000000LL)
            value = value * 10 + (data[i] - '0');
        ++i;
    }
    if (!any)
        return std::nullopt;
    if (value > 2147483647LL)
        value = 2147483647LL;
    return static_cast<int>(negative ? -value : value);
}

std::optional<int> readHex(const char* data, qsizetype length, qsizetype at, int width)
{
    if (width <= 0 || width > 7 || !fieldFits(length, at, width))
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const int digit = hexDigitValue(data[at + i]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

void writeDigits(char* out, int width, int value)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

void writeRightAligned(char* out, int width, int value)
{
    const bool negative = value < 0;
    long long magnitude = negative ? -static_cast<long long>(value) : value;
    int i = width - 1;
    do {
        out[i--] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 && i >= 0);
    if (negative && i >= 0)
        out[i--] = '-';
    while (i >= 0)
        out[i--] = ' ';
}

} // namespace ztx
