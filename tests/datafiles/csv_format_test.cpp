// The number and time texts of the CSV files: the exponent form, the fixed
// and integer fields (checked against the C library's printf in the C
// locale), the elapsed time, the row time stamp and the label field.
#include "datafiles/csv_format.h"
#include "platform/clock.h"
#include "platform/number_text.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>
#include <thread>
#include <atomic>
#include <algorithm>

using namespace ztx;

namespace {

QByteArray printfC(const char* format, double v)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

QByteArray printfInt(const char* format, long long v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// The exponent form as the system has always produced it: "%9.2e" with the
// Windows runtime's three exponent digits, the text kept up to the sign of
// the exponent, then its last two characters, the "e" made upper case.
QByteArray exponentFormOfTheRuntime(float value)
{
    const QByteArray t = formatE("%9.2e", double(value));
    const qsizetype e = t.indexOf('e');
    QByteArray r = t.left(e + 2) + t.right(2);
    r[e] = 'E';
    return r;
}

template <class F>
QByteArray text(F&& append)
{
    QByteArray out;
    append(out);
    return out;
}

// Finite floats of every magnitude, from their bit patterns.
std::vector<float> sampleFloats(int n)
{
    std::mt19937 rng(20260105);
    std::uniform_int_distribution<quint32> bits;
    std::vector<float> out;
    while (int(out.size()) < n) {
        const quint32 b = bits(rng);
        float f;
        std::memcpy(&f, &b, sizeof f);
        if (std::isfinite(f))
            out.push_back(f);
    }
    return out;
}

class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* tz) : old_(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~ScopedTimeZone()
    {
        qputenv("TZ", old_);
        tzset();
    }

private:
    QByteArray old_;
};

} // namespace

TEST(CsvFormatExp, GivesTheDocumentedTexts)
{
    struct Case
    {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0000123f, "1.23E-05"},
        {-400.0f, "-4.00E+02"},
        {0.0f, "0.00E+00"},
        {-0.0f, "-0.00E+00"},
        {1.0f, "1.00E+00"},
        {9.999f, "1.00E+01"},
        {FLT_MAX, "3.40E+38"},
        {FLT_MIN, "1.18E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.40E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "1.00E-99"},
        {std::numeric_limits<float>::infinity(), "1.00E+99"},
        {-std::numeric_limits<float>::infinity(), "-1.00E+99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatExp(c.value), QByteArray(c.text));
    }
}

TEST(CsvFormatExp, AgreesWithTheRuntimeFormAndWithPrintfForFloatsOfEveryMagnitude)
{
    for (float f : sampleFloats(20000)) {
        const QByteArray t = FormatExp(f);
        ASSERT_EQ(t, exponentFormOfTheRuntime(f)) << f;
        ASSERT_EQ(t, printfC("%.2E", double(f))) << f;
        ASSERT_NE(t[0], ' ');
        ASSERT_EQ(t.size(), f < 0 || std::signbit(f) ? 9 : 8);
    }
}

namespace {

// The exponent form through the general conversion of the C library,
// which rounds the exact binary value: the reference of the quick path.
QByteArray generalExp(float value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2E", double(value));
    return buf;
}

// Floats at and around every rounding edge of the exponent form: the halves
// in the third digit (x.xx5) and the powers of ten, each with its
// neighbours a few units of the last place away, in every decade.
std::vector<float> roundingEdgeFloats()
{
    std::vector<float> out;
    const auto around = [&](double edge) {
        float f = float(edge);
        for (int i = 0; i < 3; ++i)
            f = std::nextafter(f, 0.0f);
        for (int i = 0; i < 7; ++i) {
            out.push_back(f);
            out.push_back(-f);
            f = std::nextafter(f, std::numeric_limits<float>::infinity());
        }
    };
    for (int e = -45; e <= 38; ++e) {
        const double decade = std::pow(10.0, e);
        around(decade);
        for (int n = 100; n < 1000; n += 7)
            around((n + 0.5) * decade / 100.0);
        around(9.995 * decade);
        around(9.9949999 * decade);
    }
    // Exact halves that floats hold: 1.125, 99.95 is not one, 0.0625 ...
    for (float f : {1.125f, 1.375f, 2.625f, 999.5f, 1.0625f, 0.0625f, 8.125e-3f, 1000.5f, 1.005f, 1.015f})
        out.push_back(f);
    return out;
}

} // namespace

TEST(CsvFormatExp, AgreesWithTheGeneralConversionAtEveryRoundingEdge)
{
    for (float f : roundingEdgeFloats()) {
        if (!std::isfinite(f))
            continue;
        ASSERT_EQ(FormatExp(f), generalExp(f)) << std::hexfloat << f;
    }
}

TEST(CsvFormatExp, AgreesWithTheGeneralConversionOverTheWholeRangeOfFloats)
{
    // Every 4099th bit pattern: about a million floats of every exponent
    // and sign, subnormals included.
    for (quint64 b = 0; b <= 0xFFFFFFFFu; b += 4099) {
        const quint32 bits = quint32(b);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f))
            continue;
        ASSERT_EQ(FormatExp(f), generalExp(f)) << std::hexfloat << f;
    }
}

TEST(CsvFormatExp, DISABLED_AgreesWithTheGeneralConversionForEveryFloat)
{
    // Every finite float, on all cores: minutes, so only run by hand.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<quint64> mismatches{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (quint64 b = t; b <= 0xFFFFFFFFu; b += threads) {
                const quint32 bits = quint32(b);
                float f;
                std::memcpy(&f, &bits, sizeof f);
                if (std::isfinite(f) && FormatExp(f) != generalExp(f))
                    ++mismatches;
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(mismatches.load(), 0u);
}

namespace {

// Values at the rounding edges of the fixed forms: exact halves of the last
// digit that floats hold, and their neighbours.
std::vector<double> fixedEdgeValues()
{
    std::vector<double> out;
    for (double edge : {0.0005, 0.0015, 0.0025, 59.9995, 1.0005, 0.125, 0.375, 2.5, 0.05, 0.25, 12.3455, 0.5e-6,
                        1.5e-7, 999999.5, 0.0625}) {
        float f = float(edge);
        for (int i = 0; i < 3; ++i)
            f = std::nextafter(f, 0.0f);
        for (int i = 0; i < 7; ++i) {
            out.push_back(double(f));
            out.push_back(-double(f));
            f = std::nextafter(f, std::numeric_limits<float>::infinity());
        }
    }
    return out;
}

} // namespace

TEST(CsvFixedFields, AgreeWithPrintfAtTheRoundingEdges)
{
    const char* forms[] = {"%.0f", "%.1f", "%.2f", "%.3f", "%.4f", "%.5f", "%.6f", "%.7f"};
    for (int precision = 0; precision <= 7; ++precision) {
        for (double v : fixedEdgeValues())
            ASSERT_EQ(text([&](QByteArray& o) { appendFixed(o, v, precision); }), printfC(forms[precision], v))
                << forms[precision] << " " << v;
        for (float f : sampleFloats(20000)) {
            if (std::fabs(f) >= 1e12f)
                continue;
            ASSERT_EQ(text([&](QByteArray& o) { appendFixed(o, double(f), precision); }),
                      printfC(forms[precision], double(f)))
                << forms[precision] << " " << f;
        }
    }
}

TEST(CsvFixedFields, AgreeWithPrintf)
{
    struct Form
    {
        const char* printf;
        int precision;
        int width;
        bool zeroPad;
    };
    const Form forms[] = {
        {"%7.1f", 1, 7, false}, {"%f", 6, 0, false},    {"%.7f", 7, 0, false},
        {"%5.3f", 3, 5, false}, {"%.1f", 1, 0, false},  {"%.4f", 4, 0, false},
        {"%.3f", 3, 0, false},  {"%06.3f", 3, 6, true}, {"%7.2f", 2, 7, false},
    };
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 2.5, 0.125, 0.0625, 59.9996, -1.4, 1e15, -3.999999, 1e-7};
    for (float f : sampleFloats(3000)) {
        if (std::fabs(f) < 1e20f)
            values.push_back(double(f));
    }
    for (const Form& form : forms) {
        for (double v : values) {
            ASSERT_EQ(text([&](QByteArray& o) { appendFixed(o, v, form.precision, form.width, form.zeroPad); }),
                      printfC(form.printf, v))
                << form.printf << " " << v;
        }
    }
    EXPECT_EQ(text([](QByteArray& o) { appendFixed(o, std::nan(""), 1); }), QByteArray("1.00E-99"));
}

TEST(CsvIntegerFields, AgreeWithPrintf)
{
    struct Form
    {
        const char* printf;
        int width;
        bool left;
        bool zero;
    };
    const Form forms[] = {{"%8lld", 8, false, false}, {"%-6lld", 6, true, false}, {"%-8lld", 8, true, false},
                          {"%03lld", 3, false, true}, {"%02lld", 2, false, true}, {"%-2lld", 2, true, false},
                          {"%6lld", 6, false, false}, {"%lld", 0, false, false}};
    const long long values[] = {0, 1, -1, 7, -7, 42, 400, -400, 99999999, 123456789, INT_MAX, INT_MIN, LLONG_MIN};
    for (const Form& form : forms) {
        for (long long v : values)
            EXPECT_EQ(text([&](QByteArray& o) { appendInt(o, v, form.width, form.left, form.zero); }),
                      printfInt(form.printf, v))
                << form.printf << " " << v;
    }
}

TEST(CsvElapsedTime, HoursMinutesAndSecondsOfSinglePrecision)
{
    struct Case
    {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {3725.5, "001:02:05.500"},
        {0.0, "000:00:00.000"},
        {59.25, "000:00:59.250"},
        {3600.0 * 1000 + 61.125, "1000:01:01.125"}, // more than 999 hours widen the field
        {59.9996, "000:00:60.000"},                 // the seconds round up on their own
        {-1.5, "-01:59:58.500"},                    // a record before the first one
        {std::nan(""), "000:00:00.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text([&](QByteArray& o) { appendElapsed(o, c.seconds); }), QByteArray(c.text));
    }
}

TEST(CsvTimeStamp, FirstRecordPlusElapsedTimeInPlainCalendarFields)
{
    struct Case
    {
        int y, mo, d, h, mi, s;
        double elapsed;
        const char* text;
    };
    const Case cases[] = {
        {2026, 1, 5, 8, 15, 0, 62.25, "2026/1/5  8:16:2:250"},
        {2026, 1, 5, 8, 15, 0, 0.0, "2026/1/5  8:15:0:0"},
        {2025, 12, 31, 23, 59, 59, 1.5, "2026/1/1  0:0:0:500"},
        {2024, 2, 28, 23, 0, 0, 3600.0, "2024/2/29  0:0:0:0"},
        {2026, 1, 5, 8, 15, 0, 0.0009999, "2026/1/5  8:15:0:0"}, // truncated to the millisecond
        {2026, 1, 5, 8, 15, 0, 0.1234567, "2026/1/5  8:15:0:123"},
        {2026, 1, 5, 0, 0, 0, -0.5, "2026/1/4  23:59:59:500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CsvStampBase base(CTime(c.y, c.mo, c.d, c.h, c.mi, c.s).GetTime());
        EXPECT_EQ(text([&](QByteArray& o) { base.append(o, c.elapsed); }), QByteArray(c.text));
    }
}

TEST(CsvTimeStamp, DoesNotApplyADaylightSavingChangeToTheSum)
{
    // Central Europe: the clocks go from 02:00 to 03:00 on 31 March 2024.
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const qint64 first = 1711845000; // 2024-03-31 01:30:00 CET
    ASSERT_EQ(csvHeaderTime(first), QByteArray("2024/03/31 01:30:00"));
    const CsvStampBase base(first);
    EXPECT_EQ(text([&](QByteArray& o) { base.append(o, 3600.0); }), QByteArray("2024/3/31  2:30:0:0"));
    EXPECT_EQ(csvHeaderTime(first + 3600), QByteArray("2024/03/31 03:30:00"));
}

TEST(CsvHeaderTime, LocalTimeZeroPadded)
{
    EXPECT_EQ(csvHeaderTime(1767568500), QByteArray("2026/01/05 08:15:00"));
    EXPECT_EQ(csvHeaderTime(1767568500 - 8 * 3600 - 15 * 60 + 5), QByteArray("2026/01/05 00:00:05"));
}

TEST(CsvLabelField, PadsTheLabelBeforeTheColon)
{
    struct Case
    {
        const char* label;
        int width;
        const char* field;
    };
    const Case cases[] = {
        {"Data File Name", 24, "\"Data File Name          : \""},
        {"Partial Press Reference", 24, "\"Partial Press Reference : \""},
        {"Movement Average Num.", 24, "\"Movement Average Num.   : \""},
        {"Chamber Name", 28, "\"Chamber Name                : \""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text([&](QByteArray& o) { appendLabelField(o, c.label, c.width); }), QByteArray(c.field));
}

TEST(CsvPressureInUnit, ProductInDoubleRoundedToSingle)
{
    EXPECT_EQ(pressureInUnit(100.0f, 0), 100.0f);
    EXPECT_EQ(pressureInUnit(100.0f, 1), float(100.0 * 0.0075));
    EXPECT_EQ(pressureInUnit(0.02f, 1), float(double(0.02f) * 0.0075));
    EXPECT_EQ(pressureInUnit(0.02f, 2), float(double(0.02f) * 0.01));
}
