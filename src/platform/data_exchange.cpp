#include "platform/data_exchange.h"

#include "platform/number_text.h"

#include <QByteArray>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <locale.h>

namespace ztx {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView trimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// strtod in the C locale, whatever the process locale is.
double strtodC(const char* text, char** end)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text, end, cLocale);
}

// Blanks or tabs around an optional sign and at least one decimal digit.
bool hasIntegerForm(QStringView text)
{
    const QStringView t = trimBlanks(text);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    if (i == t.size())
        return false;
    for (; i < t.size(); ++i)
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString integerRangeMessage(int low, int high)
{
    return QStringLiteral("Enter an integer between %1 and %2.").arg(low).arg(high);
}

QString numberRangeMessage(double low, double high)
{
    return QStringLiteral("Enter a number between %1 and %2.")
        .arg(QString::fromLatin1(formatTextC("%g", low)), QString::fromLatin1(formatTextC("%g", high)));
}

QString maxCharactersMessage(int count)
{
    return QStringLiteral("Enter no more than %1 characters.").arg(count);
}

std::optional<int> parseIntegerText(QStringView text)
{
    const QStringView t = trimBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<double> parseNumberText(QStringView text)
{
    const QStringView t = trimBlanks(text);
    if (t.isEmpty())
        return std::nullopt;
    // Only plain ASCII can be part of a number; anything else refuses it.
    QByteArray bytes;
    bytes.reserve(t.size());
    for (QChar c : t) {
        if (c.unicode() > 0x7F || c.unicode() == 0)
            return std::nullopt;
        bytes.append(char(c.unicode()));
    }
    char* end = nullptr;
    errno = 0;
    const double value = strtodC(bytes.constData(), &end);
    if (end == bytes.constData() || *end != '\0')
        return std::nullopt;
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return value;
}

Exchanged<int> exchangeInteger(QStringView text)
{
    if (const auto v = parseIntegerText(text))
        return {v, {}};
    return {std::nullopt, QString::fromLatin1(kEnterInteger)};
}

Exchanged<int> exchangeInteger(QStringView text, int low, int high)
{
    Exchanged<int> e = exchangeInteger(text);
    // An integer too large for an int is still an integer: outside the range.
    if ((e.ok() && (*e.value < low || *e.value > high)) || (!e.ok() && hasIntegerForm(text)))
        return {std::nullopt, integerRangeMessage(low, high)};
    return e;
}

Exchanged<double> exchangeNumber(QStringView text)
{
    if (const auto v = parseNumberText(text))
        return {v, {}};
    return {std::nullopt, QString::fromLatin1(kEnterNumber)};
}

Exchanged<double> exchangeNumber(QStringView text, double low, double high)
{
    const auto v = parseNumberText(text);
    if (v && *v >= low && *v <= high)
        return {v, {}};
    return {std::nullopt, numberRangeMessage(low, high)};
}

QString checkTextLength(QByteArrayView stored, int maxBytes)
{
    return stored.size() > maxBytes ? maxCharactersMessage(maxBytes) : QString();
}

} // namespace ztx
