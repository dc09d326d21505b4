#include "platform/value_text.h"

#include <charconv>

namespace ztx {

namespace {

template <typename T>
T leadingNumber(QByteArrayView text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && (*first == ' ' || *first == '\t' || *first == '\r' || *first == '\n'))
        ++first;
    T sign = 1;
    if (first != last && (*first == '+' || *first == '-')) {
        sign = *first == '-' ? -1 : 1;
        ++first;
    }
    T value = 0;
    if (std::from_chars(first, last, value).ec != std::errc())
        return 0;
    return sign * value;
}

} // namespace

double textToDouble(QByteArrayView text)
{
    return leadingNumber<double>(text);
}

qint64 textToInt64(QByteArrayView text)
{
    return leadingNumber<qint64>(text);
}

} // namespace ztx
