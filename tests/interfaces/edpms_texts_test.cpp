#include "interfaces/edpms_texts.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

// Unit 3: a TDW202 with recipe 5, seven channels, speed index 2, 5 s, Pa,
// pressure, reference TP; SEM in use, IG start pressure 5e-3 Pa, both analog
// inputs at their defaults, 1200 V, emission setting 0, no background.
EdpmsHeaderInput exampleHeader()
{
    EdpmsHeaderInput in;
    in.unit = 3;
    in.sampleCount = 10;
    in.modelName = "TDW202";
    in.recipeNo = 5;
    const int masses[] = {2, 4, 18, 28, 32, 40, 44};
    for (int k = 0; k < 7; ++k) {
        in.channelOn[size_t(k)] = true;
        in.channelMass[size_t(k)] = masses[k];
    }
    in.channelMass[8] = 99;   // switched off: not shown
    in.speedIndex = 2;
    in.intervalMs = 5000;
    in.pressureUnit = 0;
    in.dataType = 1;
    in.reference = 1;
    in.sem = true;
    in.sensPressure = 1e-5f;
    in.sensCurrent = 1e-7f;
    in.gaugeKind = 3;
    in.startPressurePa = 5e-3f;
    for (auto& a : in.analog)
        a = {0, 8, 1000, 0, 1.0, 0.0};
    in.semVolts = 1200;
    in.family = 5;
    in.emission = 0;
    return in;
}

} // namespace

TEST(EdpmsTexts, HeaderOfTheExampleByteForByte)
{
    EXPECT_EQ(buildResultHeader(exampleHeader()),
              QByteArray("3_RESULT:10:11:05:002:004:018:028:032:040:044:000:000:000:000:000:0200:0005:Pa  :Pa  :TP   :"
                         "1.00E-05:1.00E-07:IG:5.00E-03:Press :08:+01000:+00000:+1.00E+00:+0.00E+00:Press :08:+01000:"
                         "+00000:+1.00E+00:+0.00E+00:SEM:-1.200:001:000:000\r"));
}

TEST(EdpmsTexts, HeaderFieldsByWhatTheSensorAndRecipeSay)
{
    struct Case
    {
        const char* name;
        void (*change)(EdpmsHeaderInput&);
        const char* expected;   // a part the header must hold
    };
    const Case cases[] = {
        {"half-second interval", [](EdpmsHeaderInput& in) { in.intervalMs = 500; }, ":0200:0.50:Pa  :"},
        {"other TDW with a setting", [](EdpmsHeaderInput& in) { in.emission = 1; }, ":-1.200:000:000:000\r"},
        {"PDW shows its Ar coefficient",
         [](EdpmsHeaderInput& in) {
             in.modelName = "PDW052";
             in.family = 1;
             in.arCoef = 42;
             in.emission = 1;
         },
         ":-1.200:400:000:042\r"},
        {"KDW setting 1", [](EdpmsHeaderInput& in) { in.family = 3; in.emission = 1; }, ":050:000:000\r"},
        {"TDW2-201F setting 0", [](EdpmsHeaderInput& in) { in.family = 4; }, ":050:000:000\r"},
        {"unknown model carries the unit", [](EdpmsHeaderInput& in) { in.modelName = "TDW20"; }, "3_RESULT:10:03:05:"},
        {"Torr converts the start pressure and shows the unit twice",
         [](EdpmsHeaderInput& in) { in.pressureUnit = 1; }, ":Torr:Torr:TP   :1.00E-05:1.00E-07:IG:3.75E-05:"},
        {"ion current in mbar", [](EdpmsHeaderInput& in) { in.pressureUnit = 2; in.dataType = 0; }, ":mbar:A   :"},
        {"PG gauge kind", [](EdpmsHeaderInput& in) { in.gaugeKind = 2; in.startPressurePa = 1.0; }, ":PG:1.00E+00:"},
        {"Faraday cup, background on",
         [](EdpmsHeaderInput& in) {
             in.sem = false;
             in.background = true;
             in.backgroundMass = 20;
         },
         ":FC :-1.200:001:020:000\r"},
        {"temperature input with limits",
         [](EdpmsHeaderInput& in) { in.analog[1] = {1, 3, 250, -40, -2.5, 0.125}; },
         ":Temp  :03:+00250:-00040:-2.50E+00:+1.25E-01:SEM:"},
        {"reference from the host", [](EdpmsHeaderInput& in) { in.reference = 4; }, ":Pa  :TP from Host :1.00E-05:"},
    };
    for (const Case& c : cases) {
        EdpmsHeaderInput in = exampleHeader();
        c.change(in);
        const QByteArray header = buildResultHeader(in);
        EXPECT_TRUE(header.contains(c.expected)) << c.name << ": " << header.constData();
        EXPECT_EQ(header.count(':'), 41) << c.name;
    }
}

TEST(EdpmsTexts, PartialHeaderChangesOnlyTheCount)
{
    const QByteArray header = buildResultHeader(exampleHeader());
    const QByteArray partial = partialResultHeader(header, 3);
    EXPECT_TRUE(partial.startsWith("3_RESULT:03:11:05:"));
    EXPECT_EQ(partial.mid(12), header.mid(12));
}

TEST(EdpmsTexts, NumberTexts)
{
    EXPECT_EQ(FormatSciValue(1.23e-5), "1.23E-05");
    EXPECT_EQ(FormatSciValue(1.23e-5, true), "+1.23E-05");
    EXPECT_EQ(FormatSciValue(-40.0, true), "-4.00E+01");
    EXPECT_EQ(FormatSignedFixed3(23.5), "+0023.500");
    EXPECT_EQ(FormatSignedFixed3(-1.25), "-0001.250");
    EXPECT_EQ(FormatSignedFixed3(123456.0), "+123456.000");
}

TEST(EdpmsTexts, DataLineOfTheExample)
{
    EdpmsLineInput in;
    // 2024-01-31 12:34:56 in the tests' time zone (UTC+9).
    in.time = CTime(2024, 1, 31, 12, 34, 56).GetTime();
    in.millis = 789;
    in.tp = 1.23e-5f;
    in.channel[0] = 2.0e-7f;
    EXPECT_EQ(buildDataLine(1, in),
              QByteArray("01:20240131123456789:1.23E-05:+1.00E-99:+1.00E-99:CH01_2.00E-07:CH02_1.00E-99:CH03_1.00E-99:"
                         "CH04_1.00E-99:CH05_1.00E-99:CH06_1.00E-99:CH07_1.00E-99:CH08_1.00E-99:CH09_1.00E-99:"
                         "CH10_1.00E-99:CH11_1.00E-99:CH12_1.00E-99\r"));
}

TEST(EdpmsTexts, DataLineAnalogInputsByTheirType)
{
    EdpmsLineInput in;
    in.time = CTime(2024, 1, 31, 12, 34, 56).GetTime();
    in.analog1 = 23.5;
    in.analog1Type = 1;
    in.analog2 = 2.5e-3;
    in.analog2Type = 0;
    const QByteArray line = buildDataLine(7, in);
    EXPECT_TRUE(line.startsWith("07:20240131123456000:1.00E-99:+0023.500:+2.50E-03:CH01_1.00E-99:")) << line.constData();
}
