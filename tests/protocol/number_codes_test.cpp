#include "protocol/number_codes.h"
#include "protocol/sensor_commands.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

std::optional<double> ion(const QByteArray& text, qsizetype at = 0)
{
    return ztx::decodeIonCurrent(text.constData(), text.size(), at);
}

} // namespace

// The command texts the workstation must produce for the values of its
// calibration, coefficient and interlock dialogs. Factors pass through float
// as the dialogs hold them.
TEST(NumberCodes, CommandVectors)
{
    struct Case
    {
        QByteArray produced;
        const char* expected;
    } cases[] = {
        {ztx::semSensitivityCommand(1.23456e+006), "CD11236"},
        {ztx::semSensitivityCommand(1.99999e+009), "CD11999"},
        {ztx::semSensitivityCommand(999999.6), "CD11006"}, // prints as 1.00000e+006
        {ztx::fcSensitivityCommand(static_cast<float>(2.34567e+008)), "CD02348"},
        {ztx::fcSensitivityCommand(static_cast<float>(1.33333e+011)), "CD013311"},
        {ztx::fcSensitivityCommand(static_cast<float>(2.34999e+008)), "CD02348"}, // cut, not rounded
        {ztx::fcSensitivityCommand(1.23e+003), "CD01233"},
        {ztx::fcSensitivityCommand(1.0), "CD01000"},
        {ztx::coefficientCommand(1.00), "CO1005"},
        {ztx::coefficientCommand(0.5), "CO5004"},
        {ztx::coefficientCommand(12.345), "CO1236"},
        {ztx::coefficientCommand(9.9999996), "CO1006"}, // prints as 1.000000e+01
        {ztx::command::totalPressureInterlock(2.0, true), "TP2000"},
        {ztx::command::totalPressureInterlock(1e-2, true), "TP1002"},
        {ztx::command::totalPressureInterlock(2.5e-3, true), "TP2503"},
        {ztx::command::totalPressureInterlock(2.0, false), "TP0000"},
        {ztx::command::totalPressureSetpoint(3e-3, true), "EP3003"},
        {ztx::command::totalPressureSetpoint(3e-3, false), "EP0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.produced, QByteArray(c.expected));
}

TEST(NumberCodes, ValuesWithoutAFormGiveNoCommand)
{
    EXPECT_TRUE(ztx::semSensitivityCommand(0.5).isEmpty());
    EXPECT_TRUE(ztx::fcSensitivityCommand(0.0).isEmpty());
    EXPECT_TRUE(ztx::fcSensitivityCommand(-3.0).isEmpty());
    EXPECT_TRUE(ztx::fcSensitivityCommand(std::numeric_limits<double>::infinity()).isEmpty());
    EXPECT_TRUE(ztx::coefficientCommand(std::nan("")).isEmpty());
    // A set point the sensor could only read back wrongly is held inside the
    // range its four digits can express.
    EXPECT_EQ(ztx::pressureSettingCode(19.8), QByteArray("9990"));
    EXPECT_EQ(ztx::pressureSettingCode(1e-12), QByteArray("1009"));
}

TEST(NumberCodes, SensorSideReadsTheCommandsBack)
{
    const auto cd = ztx::decodeSensitivityCommand("CD013311");
    ASSERT_TRUE(cd);
    EXPECT_EQ(cd->collector, '0');
    EXPECT_DOUBLE_EQ(cd->factor, 1.33e11);
    EXPECT_DOUBLE_EQ(ztx::decodeSensitivityCommand("CD11236")->factor, 1.23e6);
    EXPECT_FALSE(ztx::decodeSensitivityCommand("CD2123"));
    EXPECT_FALSE(ztx::decodeSensitivityCommand("CD1123"));
    EXPECT_FALSE(ztx::decodeSensitivityCommand("CD112X6"));

    EXPECT_DOUBLE_EQ(*ztx::decodeCoefficientCommand("CO1005"), 1.0);
    EXPECT_DOUBLE_EQ(*ztx::decodeCoefficientCommand("CO5004"), 0.5);
    EXPECT_DOUBLE_EQ(*ztx::decodeCoefficientCommand("CO1236"), 12.3);
    EXPECT_FALSE(ztx::decodeCoefficientCommand("CO100"));

    const QByteArray tp = "TP2503";
    EXPECT_DOUBLE_EQ(*ztx::decodePressureSetting(tp.constData(), tp.size(), 2), 2.5e-3);
    EXPECT_DOUBLE_EQ(*ztx::decodePressureSetting("0000", 4, 0), 0.0);
}

TEST(NumberCodes, IonCurrentCode)
{
    struct Case
    {
        double amps;
        const char* code;
    } cases[] = {
        {1.23e-10, "12310"}, {9.999e-6, "10005"}, {5e-15, "50015"},  {1.0, "10000"},
        {0.0, "00000"},      {-1e-9, "00000"},    {1e-100, "00000"}, {12.0, "99900"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ztx::ionCurrentCode(c.amps), QByteArray(c.code)) << c.amps;
    EXPECT_EQ(ztx::ionCurrentCode(std::nan("")), QByteArray("00000"));

    EXPECT_DOUBLE_EQ(*ion("12310"), 1.23e-10);
    EXPECT_DOUBLE_EQ(*ion("00000"), 0.0);
    EXPECT_DOUBLE_EQ(*ion("xx45607", 2), 4.56e-7);
    EXPECT_FALSE(ion("1231A"));
    EXPECT_FALSE(ion(" 2310"));
    EXPECT_FALSE(ion("1231")); // one byte short of the field
    EXPECT_FALSE(ion("12310", 1));
    EXPECT_FALSE(ion("12310", -1));
}

TEST(NumberCodes, TotalPressureAndVolts)
{
    struct Case
    {
        double pascals;
        const char* code;
    } cases[] = {{2.0, "2000"}, {9.6e-5, "9605"}, {1e-10, "0000"}, {20.0, "9990"}, {0.0, "0000"}};
    for (const Case& c : cases)
        EXPECT_EQ(ztx::totalPressureCode(c.pascals), QByteArray(c.code)) << c.pascals;
    EXPECT_DOUBLE_EQ(*ztx::decodeTotalPressure("9605", 4, 0), 9.6e-5);
    EXPECT_FALSE(ztx::decodeTotalPressure("96-5", 4, 0));

    EXPECT_EQ(ztx::voltsCode(2.5), QByteArray("250"));
    EXPECT_EQ(ztx::voltsCode(9.994), QByteArray("999"));
    EXPECT_EQ(ztx::voltsCode(-1.0), QByteArray("000"));
    EXPECT_EQ(ztx::voltsCode(12.0), QByteArray("999"));
    EXPECT_DOUBLE_EQ(*ztx::decodeVolts("250", 3, 0), 2.5);
    EXPECT_FALSE(ztx::decodeVolts("25", 2, 0));
}

TEST(NumberCodes, FactorReadout)
{
    const QByteArray reply = "#01CD(FC)=" + ztx::factorReadoutCode(2.34e8) + "0000\r\n";
    EXPECT_DOUBLE_EQ(*ztx::fcFactorFromReadout(reply.constData(), reply.size()), 2.34e8);
    // c0 is the tens digit of the exponent, which the workstation leaves aside.
    EXPECT_EQ(ztx::factorReadoutCode(1.33e11), QByteArray("11331"));
    const QByteArray cut = "#01CD(FC)=0234";
    EXPECT_FALSE(ztx::fcFactorFromReadout(cut.constData(), cut.size()));
    const QByteArray none = "#01CD(SEM)=02348";
    EXPECT_FALSE(ztx::fcFactorFromReadout(none.constData(), none.size()));
    EXPECT_FALSE(ztx::fcFactorFromReadout(nullptr, 20));
}

// Every ion-current and total-pressure code reads as the nearest double of
// its decimal value, bit for bit what the C library's reader gives for the
// text "d.dde-<exponent>".
TEST(NumberCodes, EveryCodeReadsAsTheLibraryReadsItsDecimalText)
{
    for (int exponentDigits = 1; exponentDigits <= 2; ++exponentDigits) {
        const int exponents = exponentDigits == 1 ? 10 : 100;
        for (int e = 0; e < exponents; ++e) {
            for (int m = 0; m < 1000; ++m) {
                char code[8];
                std::snprintf(code, sizeof code, exponentDigits == 1 ? "%03d%01d" : "%03d%02d", m, e);
                char text[24];
                std::snprintf(text, sizeof text, "%d.%02de-%d", m / 100, m % 100, e);
                double expected = 0.0;
                std::from_chars(text, text + std::strlen(text), expected);
                const std::optional<double> read = exponentDigits == 1 ? ztx::decodeTotalPressure(code, 3 + 1, 0)
                                                                        : ztx::decodeIonCurrent(code, 3 + 2, 0);
                ASSERT_TRUE(read) << code;
                ASSERT_EQ(std::bit_cast<quint64>(*read), std::bit_cast<quint64>(expected)) << code << " " << text;
            }
        }
    }
}
