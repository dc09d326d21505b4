#include "platform/number_text.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale.h>
#include <type_traits>

namespace ztx {

namespace {

// Caps on what a format may ask for, so a bad format cannot make a huge text.
constexpr int MaxWidth = 4096;
constexpr int MaxPrecision = 512;

// printf takes its decimal point from the calling thread's locale; switching
// that thread to the C locale for the duration of one call leaves every other
// thread and the process locale alone.
class CLocaleScope
{
public:
    CLocaleScope()
    {
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        if (cLocale)
            previous_ = uselocale(cLocale);
    }
    ~CLocaleScope()
    {
        if (previous_)
            uselocale(previous_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_ = locale_t(nullptr);
};

template <typename... T>
QByteArray cFormat(const char* format, T... values)
{
    char buf[128];
    const int n = std::snprintf(buf, sizeof buf, format, values...);
    if (n < 0)
        return {};
    if (n < int(sizeof buf))
        return QByteArray(buf, n);
    QByteArray out(n, Qt::Uninitialized);
    std::snprintf(out.data(), size_t(n) + 1, format, values...);
    return out;
}

enum class Length
{
    Default,
    Char,
    Short,
    Long32,
    Long64
};

struct Conversion
{
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = 0;
    int precision = -1; // -1: not given
    Length length = Length::Default;
    char conversion = 0;

    // The C format of the conversion, without width (the caller pads).
    QByteArray cFormatText(const char* lengthText, char conv) const
    {
        QByteArray s("%");
        if (plus)
            s += '+';
        if (space)
            s += ' ';
        if (alt)
            s += '#';
        if (precision >= 0)
            s += '.' + QByteArray::number(precision);
        s += lengthText;
        s += conv;
        return s;
    }
};

class ArgCursor
{
public:
    explicit ArgCursor(std::span<const FormatArg> args) : args_(args) {}

    const FormatArg* next() { return pos_ < args_.size() ? &args_[pos_++] : nullptr; }

    // The next value as R; a text where a number belongs counts as 0.
    template <typename R>
    R nextAs()
    {
        const FormatArg* a = next();
        if (!a || a->kind == FormatArg::Kind::Text)
            return R{};
        if (a->kind == FormatArg::Kind::Signed)
            return R(a->i);
        if (a->kind == FormatArg::Kind::Unsigned)
            return R(a->u);
        if constexpr (std::is_floating_point_v<R>)
            return a->d;
        else
            return R(realToInt(a->d));
    }
    qint64 nextSigned() { return nextAs<qint64>(); }
    quint64 nextUnsigned() { return nextAs<quint64>(); }
    double nextReal() { return nextAs<double>(); }

private:
    static qint64 realToInt(double d)
    {
        if (!(d == d))
            return 0;
        if (d >= 9.2233720368547758e18)
            return std::numeric_limits<qint64>::max();
        if (d <= -9.2233720368547758e18)
            return std::numeric_limits<qint64>::min();
        return qint64(d);
    }

    std::span<const FormatArg> args_;
    size_t pos_ = 0;
};

// Pads a converted value to the field width; zero padding goes between the
// sign (or "0x") and the digits, as printf does.
QByteArray pad(QByteArray text, const Conversion& s, bool zeroAllowed)
{
    const int missing = s.width - int(text.size());
    if (missing <= 0)
        return text;
    if (s.left)
        return text + QByteArray(missing, ' ');
    if (s.zero && zeroAllowed) {
        qsizetype at = 0;
        if (at < text.size() && (text[at] == '-' || text[at] == '+' || text[at] == ' '))
            ++at;
        if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X'))
            at += 2;
        text.insert(at, QByteArray(missing, '0'));
        return text;
    }
    return QByteArray(missing, ' ') + text;
}

// Gives the first exponent of the text at least `minDigits` digits.
void widenExponent(QByteArray& text, int minDigits)
{
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        if ((text[i] != 'e' && text[i] != 'E') || (text[i + 1] != '+' && text[i + 1] != '-'))
            continue;
        qsizetype end = i + 2;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        const int have = int(end - (i + 2));
        if (have > 0 && have < minDigits)
            text.insert(i + 2, QByteArray(minDigits - have, '0'));
        return;
    }
}

bool isFinite(double v)
{
    return v == v && v != std::numeric_limits<double>::infinity() && v != -std::numeric_limits<double>::infinity();
}

// Cuts a value to the width its length names, as the value passed through
// printf's variable arguments would be: "%d" and "%ld" take 32 bits.
template <typename V>
V fitLength(V v, Length length)
{
    constexpr bool isSigned = std::is_signed_v<V>;
    switch (length) {
    case Length::Char: return V(std::conditional_t<isSigned, qint8, quint8>(v));
    case Length::Short: return V(std::conditional_t<isSigned, qint16, quint16>(v));
    case Length::Default:
    case Length::Long32: return V(std::conditional_t<isSigned, qint32, quint32>(v));
    case Length::Long64: break;
    }
    return v;
}

QByteArray convertInteger(const Conversion& s, ArgCursor& args)
{
    // Integer precision turns zero padding off, as in C.
    const bool zeroAllowed = s.precision < 0;
    QByteArray text;
    if (s.conversion == 'd' || s.conversion == 'i') {
        const auto v = static_cast<long long>(fitLength(args.nextSigned(), s.length));
        text = cFormat(s.cFormatText("ll", 'd').constData(), v);
    } else {
        const auto v = static_cast<unsigned long long>(fitLength(args.nextUnsigned(), s.length));
        text = cFormat(s.cFormatText("ll", s.conversion).constData(), v);
    }
    return pad(text, s, zeroAllowed);
}

QByteArray convertReal(const Conversion& s, ArgCursor& args, ExponentDigits digits)
{
    const double v = args.nextReal();
    QByteArray text = cFormat(s.cFormatText("", s.conversion).constData(), v);
    const char c = s.conversion;
    if (digits == ExponentDigits::Three && (c == 'e' || c == 'E' || c == 'g' || c == 'G'))
        widenExponent(text, 3);
    return pad(text, s, isFinite(v));
}

QByteArray convertText(const Conversion& s, ArgCursor& args)
{
    const FormatArg* a = args.next();
    std::string_view t;
    if (a && a->kind == FormatArg::Kind::Text)
        t = a->isNull ? std::string_view("(null)") : a->text;
    // A C string ends at its first NUL.
    t = t.substr(0, std::min(t.find('\0'), t.size()));
    if (s.precision >= 0 && size_t(s.precision) < t.size())
        t = t.substr(0, size_t(s.precision));
    return pad(QByteArray(t.data(), qsizetype(t.size())), s, false);
}

// Reads flags, width, precision and length of one conversion; p points just
// after the "%". Returns the position of the conversion character.
const char* parseConversion(const char* p, Conversion& s, ArgCursor& args)
{
    for (;; ++p) {
        if (*p == '-')
            s.left = true;
        else if (*p == '+')
            s.plus = true;
        else if (*p == ' ')
            s.space = true;
        else if (*p == '#')
            s.alt = true;
        else if (*p == '0')
            s.zero = true;
        else
            break;
    }
    if (*p == '*') {
        const qint64 w = args.nextSigned();
        if (w < 0)
            s.left = true;
        s.width = int(std::min<qint64>(w < 0 ? -w : w, MaxWidth));
        ++p;
    } else {
        while (*p >= '0' && *p <= '9')
            s.width = std::min(s.width * 10 + (*p++ - '0'), MaxWidth);
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            const qint64 prec = args.nextSigned();
            s.precision = prec < 0 ? -1 : int(std::min<qint64>(prec, MaxPrecision));
            ++p;
        } else {
            s.precision = 0;
            while (*p >= '0' && *p <= '9')
                s.precision = std::min(s.precision * 10 + (*p++ - '0'), MaxPrecision);
        }
    }
    if (p[0] == 'h' && p[1] == 'h') {
        s.length = Length::Char;
        p += 2;
    } else if (p[0] == 'h') {
        s.length = Length::Short;
        ++p;
    } else if (p[0] == 'l' && p[1] == 'l') {
        s.length = Length::Long64;
        p += 2;
    } else if (p[0] == 'l' || p[0] == 'L' || p[0] == 'w') {
        // long is 32 bits on the workstation's Windows; L (long double) is a double there.
        s.length = Length::Long32;
        ++p;
    } else if (std::strncmp(p, "I64", 3) == 0) {
        s.length = Length::Long64;
        p += 3;
    } else if (std::strncmp(p, "I32", 3) == 0) {
        s.length = Length::Long32;
        p += 3;
    } else if (p[0] == 'I' || p[0] == 'z' || p[0] == 'j' || p[0] == 't') {
        s.length = Length::Long64;
        ++p;
    }
    return p;
}

} // namespace

QByteArray formatTextArgs(const char* format, std::span<const FormatArg> args, ExponentDigits digits)
{
    QByteArray out;
    if (!format)
        return out;
    const CLocaleScope cLocale;
    ArgCursor cursor(args);
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            const char* next = std::strchr(p, '%');
            const size_t n = next ? size_t(next - p) : std::strlen(p);
            out.append(p, qsizetype(n));
            p += n;
            continue;
        }
        const char* start = p;
        Conversion s;
        p = parseConversion(p + 1, s, cursor);
        s.conversion = *p;
        switch (s.conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X': out += convertInteger(s, cursor); break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A': out += convertReal(s, cursor, digits); break;
        case 'c': {
            const char c = char(cursor.nextSigned());
            out += pad(QByteArray(1, c), s, false);
            break;
        }
        case 's': out += convertText(s, cursor); break;
        case 'p':
            // 64-bit Windows writes a pointer as sixteen upper-case hex digits.
            out += pad(cFormat("%016llX", static_cast<unsigned long long>(cursor.nextUnsigned())), s, false);
            break;
        case '%': out += '%'; break;
        case 'n': cursor.next(); break;
        case '\0':
            // A format that ends inside a conversion keeps its text.
            out.append(start, qsizetype(p - start));
            return out;
        default: out.append(start, qsizetype(p + 1 - start)); break;
        }
        ++p;
    }
    return out;
}

QByteArray formatE(const char* printfFormat, double v)
{
    return formatText(printfFormat, v);
}

QByteArray formatEC(const char* printfFormat, double v)
{
    return formatTextC(printfFormat, v);
}

QByteArray dropFirstExponentDigit(QByteArrayView text)
{
    QByteArray out = text.toByteArray();
    for (qsizetype i = 0; i + 4 < out.size(); ++i) {
        if ((out[i] != 'e' && out[i] != 'E') || (out[i + 1] != '+' && out[i + 1] != '-'))
            continue;
        const auto digit = [&](qsizetype k) { return k < out.size() && out[k] >= '0' && out[k] <= '9'; };
        if (!digit(i + 2))
            continue;
        // The first exponent decides: three digits led by 0 lose that 0.
        if (out[i + 2] == '0' && digit(i + 3) && digit(i + 4))
            out.remove(i + 2, 1);
        break;
    }
    return out;
}

QByteArray formatExpShown(const char* printfFormat, double v)
{
    return dropFirstExponentDigit(formatE(printfFormat, v));
}

QByteArray formatI64(qint64 v)
{
    return formatText("%I64d", v);
}

} // namespace ztx
