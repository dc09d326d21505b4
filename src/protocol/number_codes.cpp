#include "protocol/number_codes.h"

#include "protocol/field_reading.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ztx {

namespace {

// A positive finite value written in exponent form with `decimals` decimals,
// as printf's "%.*e" writes it, taken apart into its digits and exponent.
// std::to_chars is used because it ignores the process locale.
struct Scientific
{
    std::array<char, 16> digits{};
    int exponent = 0;
};

Scientific decompose(double value, int decimals)
{
    std::array<char, 40> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific, decimals);
    Scientific out;
    int count = 0;
    const char* p = text.data();
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (isDigit(*p) && count < static_cast<int>(out.digits.size()))
            out.digits[count++] = *p;
    }
    if (p < result.ptr && *p == 'e') {
        ++p;
        std::from_chars(*p == '+' ? p + 1 : p, result.ptr, out.exponent);
    }
    return out;
}

// d0.d1d2 x 10^exponent, converted the way the C library reads the text
// "d0.d1d2e<exponent>". A reply carries up to twenty of these. The three
// digits are an integer below 1000 and a power of ten up to 10^22 is held
// exactly by a double, so within that range one correctly rounded division
// or product gives the nearest double of the decimal value, which is what
// the reader returns; farther out the text is read.
double compose(char d0, char d1, char d2, int exponent)
{
    static constexpr double kExactPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int digits = (d0 - '0') * 100 + (d1 - '0') * 10 + (d2 - '0');
    const int k = exponent - 2;
    if (k < 0 && k >= -22)
        return double(digits) / kExactPowers[-k];
    if (k >= 0 && k <= 22)
        return double(digits) * kExactPowers[k];
    char text[24] = {d0, '.', d1, d2, 'e'};
    const auto end = std::to_chars(text + 5, text + sizeof text, exponent).ptr;
    double value = 0.0;
    std::from_chars(text, end, value);
    return value;
}

bool allDigits(const char* data, qsizetype length, qsizetype at, qsizetype width)
{
    if (!fieldFits(length, at, width))
        return false;
    for (qsizetype i = 0; i < width; ++i) {
        if (!isDigit(data[at + i]))
            return false;
    }
    return true;
}

bool positive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// "mmm" + the negative exponent in `exponentDigits` digits: m.mm x 10^-e.
// Values too large for the code are held at 9.99, values too small read 0.
QByteArray negativeExponentCode(double value, int exponentDigits)
{
    QByteArray code(3 + exponentDigits, '0');
    if (!positive(value))
        return code;
    const Scientific s = decompose(value, 2);
    const int e = -s.exponent;
    if (e < 0)
        return QByteArray("999").append(QByteArray(exponentDigits, '0'));
    if (e >= (exponentDigits == 1 ? 10 : 100))
        return code;
    code[0] = s.digits[0];
    code[1] = s.digits[1];
    code[2] = s.digits[2];
    writeDigits(code.data() + 3, exponentDigits, e);
    return code;
}

std::optional<double> decodeNegativeExponent(const char* data, qsizetype length, qsizetype at, int exponentDigits)
{
    const qsizetype width = 3 + exponentDigits;
    if (!allDigits(data, length, at, width))
        return std::nullopt;
    const char* c = data + at;
    int e = 0;
    for (int i = 0; i < exponentDigits; ++i)
        e = e * 10 + (c[3 + i] - '0');
    return compose(c[0], c[1], c[2], -e);
}

QByteArray factorCommand(char collector, double factor)
{
    if (!positive(factor))
        return {};
    const Scientific s = decompose(factor, 5);
    if (s.exponent < 0)
        return {};
    QByteArray command("CD");
    command.append(collector);
    command.append(s.digits[0]).append(s.digits[1]).append(s.digits[2]);
    command.append(QByteArray::number(s.exponent));
    return command;
}

} // namespace

QByteArray ionCurrentCode(double amps)
{
    return negativeExponentCode(amps, 2);
}

std::optional<double> decodeIonCurrent(const char* data, qsizetype length, qsizetype at)
{
    return decodeNegativeExponent(data, length, at, 2);
}

QByteArray totalPressureCode(double pascals)
{
    return negativeExponentCode(pascals, 1);
}

std::optional<double> decodeTotalPressure(const char* data, qsizetype length, qsizetype at)
{
    return decodeNegativeExponent(data, length, at, 1);
}

QByteArray voltsCode(double volts)
{
    long hundredths = std::isfinite(volts) ? std::lround(volts * 100.0) : 0;
    if (hundredths < 0)
        hundredths = 0;
    if (hundredths > 999)
        hundredths = 999;
    QByteArray code(kVoltsCodeLength, '0');
    writeDigits(code.data(), 3, static_cast<int>(hundredths));
    return code;
}

std::optional<double> decodeVolts(const char* data, qsizetype length, qsizetype at)
{
    const std::optional<int> hundredths = readDigits(data, length, at, 3);
    if (!hundredths)
        return std::nullopt;
    return *hundredths / 100.0;
}

QByteArray pressureSettingCode(double pascals)
{
    if (!positive(pascals))
        return QByteArray("1009");
    const Scientific s = decompose(pascals, 2);
    if (s.exponent > 0)
        return QByteArray("9990");
    if (s.exponent < -9)
        return QByteArray("1009");
    QByteArray code(4, '0');
    code[0] = s.digits[0];
    code[1] = s.digits[1];
    code[2] = s.digits[2];
    code[3] = static_cast<char>('0' + (-s.exponent) % 10);
    return code;
}

std::optional<double> decodePressureSetting(const char* data, qsizetype length, qsizetype at)
{
    return decodeTotalPressure(data, length, at);
}

QByteArray fcSensitivityCommand(double factor)
{
    return factorCommand('0', factor);
}

QByteArray semSensitivityCommand(double factor)
{
    return factorCommand('1', factor);
}

std::optional<SensitivityFactorCode> decodeSensitivityCommand(QByteArrayView command)
{
    const qsizetype n = command.size();
    if (n < 7 || n > 9 || command[0] != 'C' || command[1] != 'D' || (command[2] != '0' && command[2] != '1'))
        return std::nullopt;
    if (!allDigits(command.data(), n, 3, n - 3))
        return std::nullopt;
    int exponent = 0;
    for (qsizetype i = 6; i < n; ++i)
        exponent = exponent * 10 + (command[i] - '0');
    SensitivityFactorCode out;
    out.collector = command[2];
    out.factor = compose(command[3], command[4], command[5], exponent);
    return out;
}

QByteArray factorReadoutCode(double factor)
{
    if (!positive(factor) || factor < 1.0)
        return QByteArray("01000");
    const Scientific s = decompose(factor, 2);
    if (s.exponent > 99)
        return QByteArray("99999");
    QByteArray code(5, '0');
    code[0] = static_cast<char>('0' + s.exponent / 10);
    code[1] = s.digits[0];
    code[2] = s.digits[1];
    code[3] = s.digits[2];
    code[4] = static_cast<char>('0' + s.exponent % 10);
    return code;
}

std::optional<double> fcFactorFromReadout(const char* data, qsizetype length)
{
    static constexpr char kMark[] = "CD(FC)=";
    constexpr qsizetype markLength = sizeof kMark - 1;
    if (data == nullptr)
        return std::nullopt;
    for (qsizetype at = 0; fieldFits(length, at, markLength + 5); ++at) {
        bool match = true;
        for (qsizetype i = 0; i < markLength && match; ++i)
            match = data[at + i] == kMark[i];
        if (!match)
            continue;
        const qsizetype code = at + markLength;
        if (!allDigits(data, length, code + 1, 4))
            return std::nullopt;
        return compose(data[code + 1], data[code + 2], data[code + 3], data[code + 4] - '0');
    }
    return std::nullopt;
}

QByteArray coefficientCommand(double coefficient)
{
    if (!positive(coefficient))
        return {};
    const Scientific s = decompose(coefficient, 6);
    // The exponent character follows the printed exponent, so that a value
    // that rounds up to the next decade in printing keeps its size.
    const char decade = s.exponent >= 1 ? '6' : (s.exponent == 0 ? '5' : '4');
    QByteArray command("CO");
    command.append(s.digits[0]).append(s.digits[1]).append(s.digits[2]).append(decade);
    return command;
}

std::optional<double> decodeCoefficientCommand(QByteArrayView command)
{
    if (command.size() != 6 || command[0] != 'C' || command[1] != 'O'
        || !allDigits(command.data(), command.size(), 2, 4))
        return std::nullopt;
    return compose(command[2], command[3], command[4], command[5] - '5');
}

} // namespace ztx
