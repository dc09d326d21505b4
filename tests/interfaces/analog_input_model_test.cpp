// The analog-input settings as plain functions: the gauge list both ways,
// the pressure lists and ranges by unit, the edit texts, the profile keys
// the dialogs' command writes, and the document's conversion of a voltage.
#include "interfaces/analog_input_model.h"
#include "measure/analog_input_conversion.h"
#include "platform/private_profile.h"
#include "settings/profile_keys.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ztx;

TEST(GaugeList, EveryEntryGivesItsRangeAndKindAndBack)
{
    struct Row
    {
        const char* name;
        int PRange, kind;
    };
    const Row rows[kGaugeEntries] = {{"JT1", 0, 2},        {"JN350(JN2)", 0, 3}, {"KV-X2", 8, 0},    {"KV-R5", 7, 0},
                                     {"JR1", 0, 1},        {"KV-T4", 10, 0},     {"KV-X2(LOG)", 8, 4}, {"VKDR-1D", 1, 5},
                                     {"VKDR-10D", 10, 5}, {"VKDR-100D", 100, 5}, {"VKDR-1000D", 1000, 5}};
    for (int i = 0; i < kGaugeEntries; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(kGaugeList[size_t(i)].name, rows[i].name);
        const GaugeChoice c = gaugeChoiceOf(i);
        EXPECT_EQ(c.PRange, rows[i].PRange);
        EXPECT_EQ(c.kind, rows[i].kind);
        EXPECT_EQ(gaugeEntryOf(c.kind, c.PRange, -1), i);
    }
    EXPECT_EQ(gaugeChoiceOf(11).PRange, 8);
    EXPECT_EQ(gaugeChoiceOf(11).kind, 0);
    EXPECT_EQ(gaugeChoiceOf(-1).kind, 0);
}

TEST(GaugeList, ReverseMappingOfThePairs)
{
    struct Row
    {
        int kind, PRange, entry;
    };
    const Row rows[] = {{0, 8, 2}, {0, 7, 3},   {0, 10, 5},  {2, 0, 0},     {3, 0, 1}, {4, 0, 6},
                        {5, 1, 7}, {5, 10, 8}, {5, 100, 9}, {5, 1000, 10}, {1, 0, 4}, {9, 3, 4}};
    for (const Row& r : rows)
        EXPECT_EQ(gaugeEntryOf(r.kind, r.PRange, 99), r.entry) << r.kind << "/" << r.PRange;
    // Pairs that fit no entry leave the entry shown.
    EXPECT_EQ(gaugeEntryOf(0, 1, 6), 6);
    EXPECT_EQ(gaugeEntryOf(5, 7, 3), 3);
}

TEST(PressureLists, EighteenValuesInEachUnit)
{
    const QStringList pa = listPressureTexts(0), torr = listPressureTexts(1), mbar = listPressureTexts(2);
    ASSERT_EQ(pa.size(), 18);
    EXPECT_EQ(pa.front(), "0.4");
    EXPECT_EQ(pa[3], "1.0");
    EXPECT_EQ(pa.back(), "3.8");
    EXPECT_EQ(torr.front(), "0.0030");
    EXPECT_EQ(torr.back(), "0.0285");
    EXPECT_EQ(mbar.front(), "0.004");
    EXPECT_EQ(mbar.back(), "0.038");
    EXPECT_EQ(listIndexOf(1.0f), 3);
    EXPECT_EQ(listIndexOf(1.6f), 6);
    EXPECT_EQ(listIndexOf(3.8f), 17);
    EXPECT_EQ(listIndexOf(1.3f), 3);
    EXPECT_FLOAT_EQ(listPressureStored(18), 1.0f);
    EXPECT_FLOAT_EQ(listPressureStored(-1), 1.0f);
    EXPECT_FLOAT_EQ(listPressureStored(6), 1.6f);
}

TEST(PressureRanges, TextsOfEveryEntryAndUnit)
{
    struct Row
    {
        int entry;
        const char* pa;
        const char* torr;
        const char* mbar;
    };
    const char* listPa = "  ( 0.4 -- 3.8 Pa ) ";
    const char* listTorr = "( 3.0e-3 -- 2.85e-2 )";
    const char* listMbar = "( 4.0e-3 -- 3.80e-2 )";
    const char* igPa = " (  1e-7 -- 1 Pa  ) ";
    const char* igTorr = "( 7.5e-10 -- 7.5e-3 )";
    const char* igMbar = " (  1e-9 -- 1e-2  ) ";
    const Row rows[] = {
        {0, listPa, listTorr, listMbar},
        {4, listPa, listTorr, listMbar},
        {1, igPa, igTorr, igMbar},
        {2, igPa, igTorr, igMbar},
        {3, igPa, igTorr, igMbar},
        {5, igPa, igTorr, igMbar},
        {6, igPa, igTorr, igMbar},
        {7, " (  1e-1 -- 1e+3 Pa  ) ", "( 7.5e-4 -- 7.5 )", " (  1e-3 -- 1e+1  ) "},
        {8, " (  1 -- 1e+4 Pa  ) ", "( 7.5e-3 -- 7.5e+1 )", " (  1e-2 -- 1e+2  ) "},
        {9, " (  1e+1 -- 1e+5 Pa  ) ", "( 7.5e-2 -- 7.5e+2 )", " (  1e-1 -- 1e+3  ) "},
        {10, " (  1e+2 -- 1e+6 Pa  ) ", "( 7.5e-1 -- 7.5e+3 )", " (  1 -- 1e+4  ) "},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(pressureRangeText(r.entry, 0), QString::fromLatin1(r.pa)) << r.entry;
        EXPECT_EQ(pressureRangeText(r.entry, 1), QString::fromLatin1(r.torr)) << r.entry;
        EXPECT_EQ(pressureRangeText(r.entry, 2), QString::fromLatin1(r.mbar)) << r.entry;
    }
}

TEST(PressureRanges, LimitsIncludedAndNaNNeverPasses)
{
    struct Row
    {
        int kind, range, unit;
        double low, high;
    };
    const Row rows[] = {{0, 8, 0, 1e-7, 1},          {3, 0, 1, 7.5e-10, 7.5e-3},  {4, 8, 2, 1e-9, 1e-2},
                        {5, 1, 0, 0.1, 1000},        {5, 10, 1, 0.0075, 75},      {5, 100, 2, 0.1, 1000},
                        {5, 1000, 0, 100, 1e6},      {5, 1000, 1, 0.75, 7500},    {5, 1, 2, 0.001, 10}};
    for (const Row& r : rows) {
        const auto limits = pressureLimits(r.kind, r.range, r.unit);
        ASSERT_TRUE(limits);
        EXPECT_DOUBLE_EQ(limits->low, r.low);
        EXPECT_DOUBLE_EQ(limits->high, r.high);
    }
    EXPECT_FALSE(pressureLimits(1, 0, 0));
    EXPECT_FALSE(pressureLimits(2, 0, 0));
    EXPECT_FALSE(pressureLimits(5, 7, 0));
    const PressureLimits torr = *pressureLimits(0, 8, 1);
    EXPECT_TRUE(pressureInLimits(" 7.5e-3", torr));
    EXPECT_TRUE(pressureInLimits("7.5e-10", torr));
    EXPECT_FALSE(pressureInLimits("8e-3", torr));
    EXPECT_FALSE(pressureInLimits("nan", torr));
    EXPECT_FALSE(pressureInLimits("abc", torr));
    EXPECT_EQ(pressureRangeMessage(torr), "Enter a pressure value (start) between 7.50e-010 and 7.50e-003");
}

TEST(PressureEdits, TextsAndTheUnitRoundTripThatDoesNotDrift)
{
    EXPECT_EQ(pressureEditText(1e-7), " 1.00e-07");
    EXPECT_DOUBLE_EQ(pascalsToUnit(100, 1), 0.75);
    EXPECT_DOUBLE_EQ(pascalsToUnit(100, 2), 1.0);
    EXPECT_DOUBLE_EQ(unitToPascals(1, 1), 133.32);
    EXPECT_DOUBLE_EQ(unitToPascals(1, 2), 100);
    const float stored = 5.00e-3f;
    const QString shown = pressureEditText(pascalsToUnit(stored, 1));
    EXPECT_EQ(pascalsOfEdit(shown, shown, stored, 1), stored);
    EXPECT_FLOAT_EQ(pascalsOfEdit(" 1.00e-03", shown, stored, 1), float(1e-3 * 133.32));
}

TEST(AnalogConversion, TypesKindsAndUnits)
{
    struct Row
    {
        int type, Tmax, Tmin;
        float A, B;
        int kind, unit;
        float volts, previous, expected;
    };
    const Row rows[] = {
        {1, 95, 0, 1, 0, 0, 0, 2.50f, 0, 22.5f},    {1, 100, 0, 1, 0, 0, 0, 2.50f, 0, 25.0f},
        {1, -95, 0, 1, 0, 0, 0, 1.0f, 0, -9.0f},    {0, 1000, 0, 1, 0, 2, 0, 6.143f, 0, 100.0f},
        {0, 1000, 0, 1, 0, 2, 1, 6.143f, 0, 0.75f}, {0, 1000, 0, 1, 0, 3, 0, 7.75f, 0, 100.0f},
        {0, 1000, 0, 1, 0, 3, 2, 7.75f, 0, 1.0f},   {0, 1000, 0, 1, 0, 0, 0, 7.75f, 3.5f, 3.5f},
        {0, 1000, 0, 1, 0, 5, 0, 7.75f, 0, 0.0f},   {2, 1000, 0, 2, 1, 0, 0, 1.5f, 0, 4.0f},
        {3, 1000, 0, 2, 1, 0, 0, 1.5f, 7.0f, 7.0f},
    };
    for (const Row& r : rows) {
        AnalogChannelSetting c;
        c.Type = r.type;
        c.Tmax = r.Tmax;
        c.Tmin = r.Tmin;
        c.A = r.A;
        c.B = r.B;
        EXPECT_NEAR(ConvertAnalogInput(c, r.kind, r.unit, r.volts, r.previous), r.expected, 1e-4)
            << r.type << " " << r.kind << " " << r.volts;
    }
}

TEST(AnalogConversion, WideLimitsAndNonFiniteResults)
{
    AnalogChannelSetting c;
    c.Type = 1;
    c.Tmax = std::numeric_limits<qint32>::max();
    c.Tmin = std::numeric_limits<qint32>::min();
    // (2^32 - 1) div 10 = 429496729 per volt, from Tmin.
    EXPECT_FLOAT_EQ(ConvertAnalogInput(c, 0, 0, 1.0f, 0), float(429496729.0) + float(c.Tmin));
    c.Type = 2;
    c.A = std::numeric_limits<float>::max();
    c.B = 0;
    EXPECT_EQ(ConvertAnalogInput(c, 0, 0, 10.0f, 5.0f), 0.0f);
    EXPECT_EQ(vkdrRangeSlot(100), 2);
    EXPECT_EQ(vkdrRangeSlot(7), -1);
}

namespace {

// Sensor 3 with its defaults, as the extended dialog's command writes it
// into a profile without the section.
const char* const kGoldenSensor3 = "[Sensor3]\r\n"
                                   "Ana1Type=1\r\n"
                                   "Ana1PRange=100\r\n"
                                   "Ana1Tmax=95\r\n"
                                   "Ana1Tmin=0\r\n"
                                   "Ana1A=1.000000e+000\r\n"
                                   "Ana1B=0.000000e+000\r\n"
                                   "RemotePress=5.000000e-003\r\n"
                                   "RemotePressEnd=5.000000e-003\r\n"
                                   "RemotePressPG=1.000000e+000\r\n"
                                   "RemotePressPGEnd=1.600000e+000\r\n"
                                   "RemotePressJT1=1.000000e+000\r\n"
                                   "RemotePressJT1End=1.600000e+000\r\n"
                                   "RemotePress_VKDR_1D=5.000000e+001\r\n"
                                   "RemotePress_VKDR_1D_END=1.000000e+002\r\n"
                                   "RemotePress_VKDR_10D=5.000000e+002\r\n"
                                   "RemotePress_VKDR_10D_END=1.000000e+003\r\n"
                                   "RemotePress_VKDR_100D=5.000000e+003\r\n"
                                   "RemotePress_VKDR_100D_END=1.000000e+004\r\n"
                                   "RemotePress_VKDR_1000D=5.000000e+004\r\n"
                                   "RemotePress_VKDR_1000D_END=1.000000e+005\r\n"
                                   "GaugeKind=5\r\n"
                                   "GaugeKind2=0\r\n"
                                   "InterLockCondIG=1\r\n"
                                   "InterLockCondPG=0\r\n"
                                   "InterLockCondJT1=0\r\n"
                                   "InterLockCondJN2=0\r\n"
                                   "InterLockCondKV_X2LOG=1\r\n"
                                   "InterLockCondVKDR=0\r\n"
                                   "MesDelayTime=7\r\n"
                                   "InterLockCondJT1_VKDR=1\r\n"
                                   "Ana2Type=0\r\n"
                                   "Ana2PRange=8\r\n"
                                   "Ana2Tmax=1000\r\n"
                                   "Ana2Tmin=0\r\n"
                                   "Ana2A=1.000000e+000\r\n"
                                   "Ana2B=0.000000e+000\r\n";

SensorSettings sensor3()
{
    SensorSettings s;
    s.analogInput.ch[0].Type = 1;
    s.analogInput.ch[0].PRange = 100;
    s.analogInput.ch[0].Tmax = 95;
    s.analogInput.GaugeKind = 5;
    s.analogInputAuto.MesDelayTime = 7;
    return s;
}

} // namespace

TEST(AnalogInputKeys, ExtendedWriteMatchesTheGoldenSection)
{
    PrivateProfileFile file;
    writeAnalogInputKeys(file, 3, sensor3(), true);
    EXPECT_EQ(file.toBytes(), QByteArray(kGoldenSensor3));
}

TEST(AnalogInputKeys, PlainWriteChangesOnlyTheChannelAndGaugeKeys)
{
    const QByteArray before = "[Sensor3]\r\nFILButton=1\r\nAna1Type=0\r\nRemotePress=9.000000e-003\r\n"
                              "MesDelayTime=12\r\nAnaPipeProtectScan=0\r\n";
    PrivateProfileFile file = PrivateProfileFile::fromBytes(before);
    writeAnalogInputKeys(file, 3, sensor3(), false);
    const QByteArray after = file.toBytes();
    EXPECT_TRUE(after.startsWith("[Sensor3]\r\nFILButton=1\r\nAna1Type=1\r\nRemotePress=9.000000e-003\r\n"
                                 "MesDelayTime=12\r\nAnaPipeProtectScan=0\r\n"))
        << after.constData();
    EXPECT_TRUE(after.contains("GaugeKind=5\r\n"));
    EXPECT_TRUE(after.contains("Ana2B=0.000000e+000\r\n"));
    EXPECT_FALSE(after.contains("InterLockCondIG"));
    EXPECT_FALSE(after.contains("RemotePressEnd"));
}

TEST(AnalogInputKeys, AStoredGaugeKindFiveReadsBackAsThree)
{
    PrivateProfileFile file;
    writeAnalogInputKeys(file, 3, sensor3(), true);
    const SensorSettings back = readSensorSettings(file, 3, ProgramSettings{});
    EXPECT_EQ(back.analogInput.GaugeKind, 3);
    EXPECT_EQ(back.analogInput.ch[0].Tmax, 95);
    EXPECT_EQ(back.analogInputAuto.MesDelayTime, 7);
}
