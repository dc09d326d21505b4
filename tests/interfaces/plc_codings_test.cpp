#include "interfaces/plc_codings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace ztx;

TEST(PlcFloatWord, EncodesByTheRoundedText)
{
    struct Case
    {
        float value;
        int word;
    };
    const Case cases[] = {
        {1.23e-5f, 0x9403}, {4.56e2f, 2456}, {0.0f, 0}, {1e25f, 19100},
        {9.996e-6f, 0x93EC}, // the rounding carries into the exponent
        {1e-30f, 0x8000 + 19100}, {1.0f, 100}, {9.99e19f, 19999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodePlcFloat(c.value), c.word) << c.value;
    EXPECT_EQ(EncodePlcFloat(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(PlcFloatWord, DecodesAnyWord)
{
    EXPECT_DOUBLE_EQ(DecodePlcFloat(0x9403), 1.23e-05);
    EXPECT_DOUBLE_EQ(DecodePlcFloat(19999), 9.99e+19);
    EXPECT_DOUBLE_EQ(DecodePlcFloat(0x8000), 0.0);
    EXPECT_DOUBLE_EQ(DecodePlcFloat(2456), 4.56e2);
    // Five digits at most, so even the largest word reads as a number.
    EXPECT_DOUBLE_EQ(DecodePlcFloat(0xFFFF), 7.67e-32);
    for (float v : {1.5e-9f, 3.33e-7f, 2.0e3f})
        EXPECT_NEAR(DecodePlcFloat(EncodePlcFloat(v)), v, v * 0.006);
}

TEST(PlcAlarmWords, ChannelWordByCodingAndFilter)
{
    struct Case
    {
        std::array<qint32, 4> latched; // EL, WL, WU, EU (Trend with PLC: W1, W2, E1, E2)
        bool trend;
        int filter;
        int word;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, false, PlcFilterAll, 0xF},
        {{1, 0, 0, 1}, false, PlcFilterAll, 0x9},
        {{1, 1, 1, 1}, false, PlcFilterErrors, 0x9},
        {{1, 1, 1, 1}, false, PlcFilterWarnings, 0x6},
        // Warning1 and Error2 latched: bits 1 and 3; warnings only: bit 1.
        {{1, 0, 0, 1}, true, PlcFilterAll, 0xA},
        {{1, 0, 0, 1}, true, PlcFilterWarnings, 0x2},
        {{1, 0, 0, 1}, true, PlcFilterErrors, 0x8},
        {{0, 0, 1, 0}, true, PlcFilterAll, 0x1}, // Error1 is bit 0
        {{0, 1, 0, 0}, true, PlcFilterAll, 0x4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(channelAlarmWord(c.latched, c.trend, c.filter), c.word)
            << c.latched[0] << c.latched[1] << c.latched[2] << c.latched[3] << " trend " << c.trend << " f " << c.filter;
}

TEST(PlcAlarmWords, BitsGasStatusAndUnitWords)
{
    EXPECT_EQ(channelAlarmBitsWord({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}), 0x8421);
    std::vector<qint32> gas(32, 0);
    gas[0] = gas[15] = gas[16] = gas[31] = 1;
    EXPECT_EQ(gasAlarmWords(gas), (std::array<quint16, 2>{0x8001, 0x8001}));
    EXPECT_EQ(wpkStatusWord(false, true, true, true), 0);
    EXPECT_EQ(wpkStatusWord(true, false, false, false), 1);
    EXPECT_EQ(wpkStatusWord(true, true, true, true), 15);
    EXPECT_EQ(wpkStatusWord(true, false, true, false), 5);
    EXPECT_EQ(recipeUnitWord(0), 1);
    EXPECT_EQ(recipeUnitWord(1), 0);
    EXPECT_EQ(recipeUnitWord(2), -1);
}

TEST(PlcTexts, SensorTextsAndBlocks)
{
    const std::vector<quint16> a = {0x4100, 0x4242};
    EXPECT_EQ(plcSensorText(a), "A");
    EXPECT_EQ(plcBlockText(a), "A BB");
    const std::vector<quint16> trailing = {0x4142, 0x2020, 0x2000};
    EXPECT_EQ(plcBlockText(trailing), "AB");
    // Eight words at most, whatever follows; bytes kept as bytes.
    std::vector<quint16> full(12, 0x8250); // a double-byte character of code page 932
    EXPECT_EQ(plcSensorText(full).size(), 16);
    EXPECT_EQ(quint8(plcSensorText(full).at(0)), 0x82);
    EXPECT_EQ(plcBlockText(full).size(), 20);
}

TEST(PlcDoorValves, ByChamberSystem)
{
    ChamberValves none;
    ChamberValves s5b;
    s5b.S5B = 1;
    EXPECT_EQ(doorValveState(1, 4, s5b), 1);
    EXPECT_EQ(doorValveState(1, 3, s5b), 0); // needs S5A or S4B as well
    ChamberValves all;
    all.H2B = all.S3A = all.S3B = all.S4A = all.S4B = all.S5A = all.S5B = all.STA = 1;
    EXPECT_EQ(doorValveState(2, 3, all), 0);
    EXPECT_EQ(doorValveState(3, 2, all), 0);
    EXPECT_EQ(doorValveState(4, 1, all), 0);
    EXPECT_EQ(doorValveState(4, 4, all), 1);
    EXPECT_EQ(doorValveState(0, 1, all), 0);
    EXPECT_EQ(doorValveState(1, 5, all), 0);
    EXPECT_EQ(doorValveState(1, 1, none), 0);
    ChamberValves c1;
    c1.S3B = 1;
    c1.H2B = 0x0002; // only bit 0 counts
    EXPECT_EQ(doorValveState(1, 1, c1), 0);
    c1.S3A = 1;
    EXPECT_EQ(doorValveState(1, 1, c1), 1);
}

TEST(PlcRequestWords, AddressesFromTheBase)
{
    EXPECT_EQ(plcFilamentRequestAddress(0, 1), 0);
    EXPECT_EQ(plcMeasurementRequestAddress(0, 1), 1);
    EXPECT_EQ(plcRequestTimeAddress(1000, 2), 1065);
    EXPECT_EQ(plcLogAddress(0, 1), 16);
    EXPECT_DOUBLE_EQ(plcChamberPressure(100, true), 1.0);
    EXPECT_DOUBLE_EQ(plcChamberPressure(0x9403, false), 1.23e-5);
}

TEST(PlcImage, ElementOfAnAddress)
{
    EXPECT_EQ(plcImageIndex(1000, 1000), 0);
    EXPECT_EQ(plcImageIndex(1000, 1919), 919);
    EXPECT_EQ(plcImageIndex(1000, 1920), -1);
    EXPECT_EQ(plcImageIndex(1000, 999), -1);
    EXPECT_EQ(plcImageIndex(0, 5), -1); // no block, no image
    EXPECT_EQ(plcImageIndex(1000, 0), -1);
}

// The word is made from the digits the runtime's "%4.2e" shows, for every
// kind of value, ties and negative values included.
TEST(PlcFloatWord, AgreesWithTheFormattedText)
{
    std::vector<float> values = {1.125f, 1.135f, 9.995f, 9.9949f, 2.5e-7f, -1.23e-5f, -4.56e2f, 1e-38f, 3.4e38f,
                                 0.0f, -0.0f, 1e-45f, 1235.0f, 1245.0f, 12350000.0f, 0.5f, 99950.0f, 9.99e-20f};
    for (int i = 0; i < 4000; ++i)
        values.push_back(std::ldexp(float(1 + (i * 7919) % 1000) / 1000.0f, (i % 120) - 60));
    // Next to every power of ten, where the digits carry into the exponent.
    for (int e = -45; e <= 38; ++e) {
        const float p = std::strtof(("1e" + std::to_string(e)).c_str(), nullptr);
        for (float v : {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e39f)})
            values.push_back(v);
    }
    // Any finite float, by its bits.
    quint32 bits = 12345;
    for (int i = 0; i < 200000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v))
            values.push_back(v);
    }
    for (float v : values) {
        char text[32];
        std::snprintf(text, sizeof text, "%4.2e", double(v));
        const int e = std::clamp(std::atoi(std::strchr(text, 'e') + 1), -19, 19);
        const bool neg = text[0] == '-';
        const char* d = neg ? text + 1 : text;
        const int m = ((d[0] - '0') * 100 + (d[2] - '0') * 10 + (d[3] - '0')) * (neg ? -1 : 1);
        const quint16 expected = quint16(std::abs(e) * 1000 + m + (e < 0 ? 0x8000 : 0));
        EXPECT_EQ(EncodePlcFloat(v), expected) << text;
    }
}
