// Number texts as the workstation's Windows runtime printed them.
//
// That runtime writes exponents with at least three digits ("%10.2e" of
// 1.23e-5 is " 1.23e-005"), its "l" length is 32 bits and it knows "%I64d".
// Many texts of the system (display values, commands to the control unit,
// file lines) depend on those exact characters, so they are made here and
// never with the process's own printf or locale. The plain C form (at least
// two exponent digits, "1.23E-05") is here as well for the texts that show it.
//
// Every function uses the C locale whatever the process locale is, and is
// safe to call from any thread.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <concepts>
#include <span>
#include <string_view>

namespace ztx {

// One argument of a format call, held by kind so that a mismatch between the
// format and the value is converted instead of being undefined behaviour.
struct FormatArg
{
    enum class Kind
    {
        Signed,
        Unsigned,
        Real,
        Text
    };

    template <std::signed_integral T>
    FormatArg(T v) : kind(Kind::Signed), i(v)
    {}
    template <std::unsigned_integral T>
    FormatArg(T v) : kind(Kind::Unsigned), u(v)
    {}
    template <std::floating_point T>
    FormatArg(T v) : kind(Kind::Real), d(double(v))
    {}
    FormatArg(bool v) : kind(Kind::Signed), i(v ? 1 : 0) {}
    FormatArg(const char* s)
        : kind(Kind::Text), text(s ? std::string_view(s) : std::string_view()), isNull(s == nullptr)
    {}
    FormatArg(const QByteArray& s) : kind(Kind::Text), text(s.constData(), size_t(s.size())) {}
    FormatArg(QByteArrayView s) : kind(Kind::Text), text(s.data(), size_t(s.size())) {}

    Kind kind;
    qint64 i = 0;
    quint64 u = 0;
    double d = 0.0;
    std::string_view text;
    bool isNull = false;
};

enum class ExponentDigits
{
    Three, // the Windows runtime: at least three digits
    Two,   // the plain C form: at least two digits
};

// printf with the Windows runtime's rules: flags "-+ #0", width and precision
// (also "*"), lengths hh h l (32 bits) ll L I32 I64 I z j t, conversions
// d i u o x X c s e E f F g G a A p %. "%n" writes nothing.
QByteArray formatTextArgs(const char* format, std::span<const FormatArg> args,
                          ExponentDigits digits = ExponentDigits::Three);

// formatText("%10.2ePa ", v), formatText("%I64d:%02d:%02d", h, m, s).
template <typename... Args>
QByteArray formatText(const char* format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return formatTextArgs(format, list, ExponentDigits::Three);
}

// The plain C form: formatTextC("%.2E", 1.23e-5) is "1.23E-05".
template <typename... Args>
QByteArray formatTextC(const char* format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return formatTextArgs(format, list, ExponentDigits::Two);
}

// One value in a format with the runtime's three exponent digits:
// formatE("%10.2e", 1.23e-5) is " 1.23e-005".
QByteArray formatE(const char* printfFormat, double v);

// The same in the plain C form: formatEC("%.2E", 1.23e-5) is "1.23E-05".
QByteArray formatEC(const char* printfFormat, double v);

// The display form of the exponent texts: the first of the three exponent
// digits of the first exponent in the text is removed, " 1.23e-005Pa "
// becoming " 1.23e-05Pa ". Only a leading 0 is removed, so an exponent that
// needs all three digits (possible for doubles only) keeps its value.
QByteArray dropFirstExponentDigit(QByteArrayView text);

// formatE followed by dropFirstExponentDigit: formatExpShown("%10.2e", 1.2e-5)
// is " 1.20e-05", nine characters for any single-precision value.
QByteArray formatExpShown(const char* printfFormat, double v);

// "%I64d": a 64-bit value in decimal.
QByteArray formatI64(qint64 v);

} // namespace ztx
