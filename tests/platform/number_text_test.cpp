#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale.h>
#include <thread>
#include <vector>

using namespace ztx;

namespace {

struct OneValue
{
    const char* format;
    double value;
    const char* expected;
};

void expectAll(const std::vector<OneValue>& cases, QByteArray (*formatter)(const char*, double))
{
    for (const OneValue& c : cases)
        EXPECT_EQ(formatter(c.format, c.value), QByteArray(c.expected)) << c.format << " of " << c.value;
}

// A locale with a decimal comma, when the machine has one.
locale_t commaLocale()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
        if (locale_t l = newlocale(LC_ALL_MASK, name, locale_t(nullptr)))
            return l;
    }
    return locale_t(nullptr);
}

} // namespace

TEST(NumberText, ThreeExponentDigitsAsTheWorkstationPrints)
{
    expectAll(
        {
            {"%10.2e", 1.23e-5, " 1.23e-005"},
            {"%10.2e", 2.0, " 2.00e+000"},
            {"%10.2e", 2.5e-3, " 2.50e-003"},
            {"%10.2e", -1.23e-5, "-1.23e-005"},
            {"%10.2e", 0.0, " 0.00e+000"},
            {"%9.2e", 0.000123, "1.23e-004"},
            {"%4.2e", 1.23e-5, "1.23e-005"},
            {"%5.2e", 1.5e-10, "1.50e-010"},
            {"%.2e", 1e-8, "1.00e-008"},
            {"%.1e", 1e-14, "1.0e-014"},
            {"%.5e", 2.34567e8, "2.34567e+008"},
            {"%.5e", 1.23e3, "1.23000e+003"},
            {"%.5e", 1.23456e6, "1.23456e+006"},
            {"%.5e", 999999.6, "1.00000e+006"},
            {"%.5e", 1.0, "1.00000e+000"},
            {"%.5e", 1e-14, "1.00000e-014"},
            {"%e", 0.0, "0.000000e+000"},
            {"%E", 1.23e-5, "1.230000E-005"},
            {"%.2e", 1e100, "1.00e+100"},
            {"%.2e", 1e-300, "1.00e-300"},
            {"%10.2ePa     ", 1.23e-5, " 1.23e-005Pa     "},
            {"%.2e A", 5e-9, "5.00e-009 A"},
            {"%g", 1e-5, "1e-005"},
            {"%g", 1e6, "1e+006"},
            {"%g", 100000.0, "100000"},
            {"%G", 0.5, "0.5"},
            {"%012.3e", -1.5, "-01.500e+000"},
            {"%-12.2e|", 1.0, "1.00e+000   |"},
            {"%+.2e", 3.0, "+3.00e+000"},
            {"% .2e", 3.0, " 3.00e+000"},
            {"%7.1fdeg   ", 25.04, "   25.0deg   "},
            {"%f", 1.5, "1.500000"},
            {"%10.2e", std::numeric_limits<double>::infinity(), "       inf"},
            {"%5.1f%%", 12.34, " 12.3%"},
        },
        formatE);
}

// The control unit's total-pressure commands take characters 1, 3, 4 and 9
// of the three-digit "%10.2e" printout.
TEST(NumberText, TotalPressureCommandDigits)
{
    const struct
    {
        double value;
        const char* command;
    } cases[] = {{2.0, "TP2000"}, {2.5e-3, "TP2503"}, {9.99e-9, "TP9999"}, {1e-4, "TP1004"}};
    for (const auto& c : cases) {
        const QByteArray t = formatE("%10.2e", c.value);
        ASSERT_EQ(t.size(), 10);
        const QByteArray command = QByteArray("TP") + t[1] + t[3] + t[4] + t[9];
        EXPECT_EQ(command, c.command) << c.value;
    }
}

TEST(NumberText, PlainCFormWithTwoExponentDigits)
{
    expectAll(
        {
            {"%.2E", 1.23e-5, "1.23E-05"},
            {"%.2E", -400.0, "-4.00E+02"},
            {"%.2E", 0.0, "0.00E+00"},
            {"%+.2E", 1e-99, "+1.00E-99"},
            {"%+.2E", -40.0, "-4.00E+01"},
            {"%5.2E", -4e-7, "-4.00E-07"},
            {"%3.2E,", 1e-8, "1.00E-08,"},
            {"%.2E", 1e100, "1.00E+100"},
            {"%10.2e", 1.23e-5, "  1.23e-05"},
        },
        formatEC);
}

TEST(NumberText, DisplayFormDropsTheFirstExponentDigit)
{
    expectAll(
        {
            // The threshold texts: always nine characters.
            {"%10.2e", 0.000012, " 1.20e-05"},
            {"%10.2e", 0.0, " 0.00e+00"},
            {"%10.2e", -2500.0, "-2.50e+03"},
            {"%10.2e", 123456.0, " 1.23e+05"},
            {"%10.2e", 1.23e-5, " 1.23e-05"},
            {"%10.2e", double(std::numeric_limits<float>::min()), " 1.18e-38"},
            // The cursor texts carry their unit behind the exponent.
            {"%10.2ePa ", 1.23e-5, " 1.23e-05Pa "},
            {"%10.2eTorr ", 7.5e-9, " 7.50e-09Torr "},
            {"%10.2eA ", -3e-12, "-3.00e-12A "},
            // An exponent that needs three digits keeps them all.
            {"%10.2e", 1e-300, " 1.00e-300"},
        },
        formatExpShown);

    const struct
    {
        const char* in;
        const char* out;
    } texts[] = {
        {"Temperature 1.00e-001", "Temperature 1.00e-01"},
        {"-4.00E+002mbar", "-4.00E+02mbar"},
        {"1.23e-05", "1.23e-05"},
        {"no exponent", "no exponent"},
        {"1e-005 2e-005", "1e-05 2e-005"},
        {"e-", "e-"},
        {"", ""},
    };
    for (const auto& t : texts)
        EXPECT_EQ(dropFirstExponentDigit(t.in), QByteArray(t.out)) << t.in;
}

TEST(NumberText, IntegersWithTheWorkstationsLengths)
{
    EXPECT_EQ(formatI64(std::numeric_limits<qint64>::min()), "-9223372036854775808");
    EXPECT_EQ(formatI64(1234567890123), "1234567890123");
    EXPECT_EQ(formatText("%I64d:%02d:%02d", qint64(123456789012), 5, 7), "123456789012:05:07");
    // long is 32 bits there.
    EXPECT_EQ(formatText("%ld", qint64(0x100000001)), "1");
    EXPECT_EQ(formatText("%lu", -1), "4294967295");
    EXPECT_EQ(formatText("%d", 3000000000u), "-1294967296");
    EXPECT_EQ(formatText("%lld|%I64u", qint64(-5), quint64(18446744073709551615ull)), "-5|18446744073709551615");
    EXPECT_EQ(formatText("%hd|%hu", 70000, -1), "4464|65535");
    EXPECT_EQ(formatText("%03d|%-4d|%+d|%5.3d", 7, 7, 7, 7), "007|7   |+7|  007");
    EXPECT_EQ(formatText("%x|%08X|%#x|%o", 255, 255, 255, 8), "ff|000000FF|0xff|10");
}

TEST(NumberText, TextsCharactersAndOddFormats)
{
    EXPECT_EQ(formatText("%5s|%-5s|%.2s", "ab", QByteArray("cd"), QByteArrayView("xyz")), "   ab|cd   |xy");
    EXPECT_EQ(formatText("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(formatText("%s", QByteArray("a\0b", 3)), "a");
    EXPECT_EQ(formatText("%c%c|%3c", 'A', 66, 'x'), "AB|  x");
    EXPECT_EQ(formatText("100%%"), "100%");
    EXPECT_EQ(formatText("%*.*e", 10, 2, 1.23e-5), " 1.23e-005");
    EXPECT_EQ(formatText("%-*d|", 4, 1), "1   |");
    // Arguments that do not fit the conversion are converted, missing ones are 0.
    EXPECT_EQ(formatText("%d %e", 1), "1 0.000000e+000");
    EXPECT_EQ(formatText("%e|%d", 2, 2.9), "2.000000e+000|2");
    EXPECT_EQ(formatText("%d", "text"), "0");
    EXPECT_EQ(formatText("%s", 5), "");
    EXPECT_EQ(formatText("%n|%d", 1, 2), "|2");
    EXPECT_EQ(formatText("ends in %"), "ends in %");
    EXPECT_EQ(formatText("%y|%d", 3), "%y|3");
    EXPECT_EQ(formatText(nullptr), "");
}

TEST(NumberText, CLocaleWhateverTheProcessAndThreadLocale)
{
    const locale_t comma = commaLocale();
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma on this machine";

    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
        EXPECT_EQ(formatE("%10.2e", 1.23e-5), " 1.23e-005");
        EXPECT_EQ(formatText("%.1f", 0.5), "0.5");
        std::setlocale(LC_ALL, previous.c_str());
    }

    // A thread with a comma locale of its own gets the C texts and keeps its locale.
    std::vector<std::thread> threads;
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            const locale_t before = uselocale(comma);
            for (int i = 0; i < 2000; ++i)
                if (formatE("%.2e", 1234.5) != "1.23e+003"
                    || formatText("%.1f", 0.5 + i) != QByteArray::number(i) + ".5")
                    ++failures[size_t(t)];
            if (uselocale(locale_t(nullptr)) != comma)
                ++failures[size_t(t)];
            uselocale(before);
        });
    }
    for (auto& th : threads)
        th.join();
    for (int f : failures)
        EXPECT_EQ(f, 0);
    freelocale(comma);
}
