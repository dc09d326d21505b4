// The arithmetic of the boards: codes, decades, status volts, polarity and
// the library's texts.
#include "interfaces/analog_codes.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;

TEST(AnalogCodes, VoltsToCodesByBoardType)
{
    struct Case
    {
        float volts;
        qint32 da12, da16;
    };
    const Case cases[] = {{0.0f, 0, 32768}, {1.0f, 409, 36044}, {5.0f, 2047, 49151}, {10.0f, 4095, 65535}};
    for (const Case& c : cases) {
        EXPECT_EQ(boardOutputCode(AioBoardType::DA12_4, c.volts), c.da12) << c.volts;
        EXPECT_EQ(boardOutputCode(AioBoardType::DA16_8, c.volts), c.da16) << c.volts;
        EXPECT_EQ(boardOutputCode(AioBoardType::Other, c.volts), 0) << c.volts;
    }
}

TEST(AnalogCodes, TheTypeTextIsMatchedAnywhereInTheText)
{
    EXPECT_EQ(boardTypeOf("DA12-4(PCI)"), AioBoardType::DA12_4);
    EXPECT_EQ(boardTypeOf("CONTEC DA12-4(PCI) rev2"), AioBoardType::DA12_4);
    EXPECT_EQ(boardTypeOf("DA16-8(LPCI)L"), AioBoardType::DA16_8);
    EXPECT_EQ(boardTypeOf("DA16-8(LPCI)"), AioBoardType::Other);
    EXPECT_EQ(boardTypeOf(""), AioBoardType::Other);
}

TEST(AnalogCodes, DecadesOfBoardOneAndLogScaleOfVersionTwo)
{
    struct Case
    {
        float value;
        float volts;
    };
    // Board 1 with range -6: 1e-6 is 1 V, the decade up to 1e-5 spans 0..10 V.
    const Case board1[] = {{1e-7f, 0.1f},  {1e-6f, 1.0f},  {5e-6f, 5.0f}, {1e-5f, 10.0f},
                           {3e-3f, 10.0f}, {1e-14f, 0.0f}, {0.0f, 0.0f},  {-1.0f, 0.0f}};
    for (const Case& c : board1)
        EXPECT_FLOAT_EQ(decadeVolts(c.value, -6), c.volts) << c.value;
    EXPECT_FLOAT_EQ(decadeVolts(100.0f, 1), 10.0f); // exactly 10^(a+1)
    EXPECT_FLOAT_EQ(decadeVolts(1e-14f, -14), 0.0f);

    const Case version2[] = {{1e-14f, 1.0f}, {1e-15f, 1.0f}, {1e-10f, 5.0f},
                             {1e-12f, 3.0f}, {1e-5f, 10.0f}, {1.0f, 10.0f}};
    for (const Case& c : version2)
        EXPECT_NEAR(logDecadeVolts(c.value), c.volts, 1e-5f) << c.value;
}

TEST(AnalogCodes, StatusVoltsAndPolarity)
{
    const float status[] = {0, 1, 2, 3, 4, 0};
    for (int level = 0; level <= 5; ++level)
        EXPECT_FLOAT_EQ(statusVolts(level), status[level]) << level;
    EXPECT_FLOAT_EQ(statusVolts(-1), 0.0f);

    struct Case
    {
        int polarity, value, result;
    };
    const Case cases[] = {{0, 0, 1}, {0, 1, 0}, {0, 2, 2}, {1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {0, -1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(applyPolarity(c.polarity, c.value), c.result) << c.polarity << " " << c.value;
}

TEST(AnalogCodes, ALibraryTextWithoutTerminatorEndsAtTheBuffersLastByte)
{
    char buffer[kAioTextSize];
    std::memset(buffer, 'D', sizeof buffer);
    const QByteArray text = libraryText(buffer);
    EXPECT_EQ(text.size(), kAioTextSize - 1);
    std::strcpy(buffer, "DA16-8(LPCI)L");
    EXPECT_EQ(libraryText(buffer), QByteArray("DA16-8(LPCI)L"));
}
