// What the two settings dialogs offer and refuse, and what their commands
// store, without the dialogs' widgets.
#include "board_rig.h"

#include "interfaces/analog_out_dialogs.h"
#include "interfaces/analog_out_files.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

RecipeChannels channels(const std::vector<int>& masses, const std::vector<int>& off = {})
{
    RecipeChannels c;
    for (size_t k = 0; k < masses.size(); ++k) {
        c.mass[k] = qint16(masses[k]);
        c.on[k] = 1;
    }
    for (int k : off)
        c.on[size_t(k)] = 0;
    return c;
}

// Sensors 1..16 all off on channel 1, range -6.
AnalogOut1Values plainValues()
{
    AnalogOut1Values v;
    for (int n = 1; n <= kAnalogOut1Groups; ++n) {
        v.OutFlag[size_t(n)] = 0;
        v.OutCHNo[size_t(n)] = 1;
        v.OutRange[size_t(n)] = -6;
    }
    return v;
}

} // namespace

TEST(AnalogDialogRules, MassListsOfferTheMeasuredChannelsAndSelectTheStoredMass)
{
    // Channels 1 and 2 off, channel 3 carries the stored mass: first and selected.
    MassList l = buildMassList(channels({4, 18, 28, 44}, {0, 1}), false, 28, true);
    EXPECT_EQ(l.masses, (std::vector<int>{28, 44}));
    EXPECT_EQ(l.selected, 0);
    EXPECT_TRUE(l.enabled);
    // The last entry holding it is selected.
    l = buildMassList(channels({28, 4, 28}), false, 28, true);
    EXPECT_EQ(l.selected, 2);
    // With the background flag channel 20 is left out; the first entry is selected.
    std::vector<int> twenty(20, 0);
    for (int k = 0; k < 20; ++k)
        twenty[size_t(k)] = 60 + k;
    l = buildMassList(channels(twenty), true, 79, true);
    EXPECT_EQ(l.masses.size(), 19u);
    EXPECT_EQ(l.selected, 0);
    l = buildMassList(channels(twenty), false, 79, true);
    EXPECT_EQ(l.selected, 19);
    // A sensor that is not connected: an empty, disabled list.
    l = buildMassList(channels({4}), false, 4, false);
    EXPECT_TRUE(l.masses.empty());
    EXPECT_FALSE(l.enabled);
    EXPECT_EQ(l.selected, -1);
}

TEST(AnalogDialogRules, OutputOneChecksInTheirOrder)
{
    struct Case
    {
        const char* name;
        std::vector<std::array<int, 4>> groups; // sensor, flag, channel, range
        const char* text;                       // nullptr: accepted
        const char* caption;
        int focusSensor;
        DialogRefusal::Field field;
    };
    using F = DialogRefusal::Field;
    const char* tooMany = "The maximum number of channels that permits analog output is 4. \nDecrease the number of "
                          "times by which the output can be turned on to within 4.";
    const char* same = "Multiple sensors are so set as to output to the same channel. Change the setting.";
    const char* conditions = "Improper setting of output conditions";
    const Case cases[] = {
        {"four outputs", {{1, 1, 1, -6}, {2, 1, 2, -6}, {3, 1, 3, -6}, {16, 1, 4, -6}}, nullptr, nullptr, 0, F::None},
        {"a fifth output before the duplicate",
         {{1, 1, 1, -6}, {2, 1, 2, -6}, {3, 1, 3, -6}, {16, 1, 4, -6}, {5, 1, 4, -6}},
         tooMany,
         conditions,
         0,
         F::None},
        {"duplicate", {{1, 1, 2, -6}, {4, 1, 2, -6}}, same, conditions, 0, F::None},
        {"same channel on an output that is off", {{1, 1, 2, -6}, {4, 0, 2, -6}}, nullptr, nullptr, 0, F::None},
        {"range 2",
         {{7, 1, 1, 2}},
         "Set the range of sensor 7 to 1 to - 14.",
         "Improper setting of range",
         7,
         F::Range},
        {"range -15 on an output that is off",
         {{9, 0, 1, -15}},
         "Set the range of sensor 9 to 1 to - 14.",
         "Improper setting of range",
         9,
         F::Range},
        {"ranges -14 and 1", {{1, 1, 1, -14}, {2, 1, 2, 1}}, nullptr, nullptr, 0, F::None},
        {"channel 5 before the range",
         {{3, 0, 1, 9}, {4, 0, 5, -6}},
         "Set the output channel of sensor 4 to 1 to 4.",
         "Improper setting of output channel",
         4,
         F::Channel},
        {"channel 0",
         {{12, 0, 0, -6}},
         "Set the output channel of sensor 12 to 1 to 4.",
         "Improper setting of output channel",
         12,
         F::Channel},
    };
    for (const Case& c : cases) {
        AnalogOut1Values v = plainValues();
        v.windowSensor = 2; // the check covers the disabled groups too
        for (const auto& g : c.groups) {
            v.OutFlag[size_t(g[0])] = g[1];
            v.OutCHNo[size_t(g[0])] = g[2];
            v.OutRange[size_t(g[0])] = g[3];
        }
        const auto refusal = checkAnalogOut1(v);
        if (!c.text) {
            EXPECT_FALSE(refusal) << c.name;
            continue;
        }
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->text, QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(refusal->caption, QString::fromLatin1(c.caption)) << c.name;
        EXPECT_EQ(refusal->sensor, c.focusSensor) << c.name;
        EXPECT_EQ(refusal->field, c.field) << c.name;
    }
}

TEST(AnalogDialogRules, RangeTextsFollowTheProgramsUnit)
{
    EXPECT_EQ(analogOutRangeText(0), QStringLiteral("Pressure(Pa) range :  1 to -10 range"));
    EXPECT_EQ(analogOutRangeText(1), QStringLiteral("Pressure(Torr) range :  -2 to -13 range"));
    EXPECT_EQ(analogOutRangeText(2), QStringLiteral("Pressure(mbar) range :  -1 to -12 range"));
}

TEST(AnalogDialogRules, SensorWindowOfOutputOneStoresItsOwnSensorAndZeroesAnOutputSwitchedOff)
{
    BoardRig rig;
    rig.fake.home.write("AnalogOut.INI", "[Sensor5]\r\nOutFlag=1\r\nOutCHNo=3\r\nOutMassNo=28\r\n"
                                         "[Sensor6]\r\nOutFlag=1\r\nOutCHNo=4\r\nOutMassNo=44\r\n");
    rig.start(true, false);
    CPendrixZTXDoc& doc = rig.connect(5, boardTrendRecipe({28, 44, 28}));
    AnalogOut1Values v = openAnalogOut1(*rig.app, 5, false);
    EXPECT_TRUE(analogOut1GroupEnabled(v, 5));
    EXPECT_FALSE(analogOut1GroupEnabled(v, 6));
    EXPECT_FALSE(analogOut1MassList(v, 6).enabled);
    EXPECT_EQ(analogOut1MassList(v, 5).masses, (std::vector<int>{28, 44, 28}));
    // The operator switches sensor 5 off and picks mass 44; sensor 6 cannot be changed.
    v.OutFlag[5] = 0;
    v.OutFlag[6] = 0;
    takeAnalogOut1Masses(v, {-1, -1, -1, -1, -1, 1});
    const QByteArray before = rig.fake.home.read("AnalogOut.INI");
    rig.fake.clear();
    QString error;
    ASSERT_TRUE(storeAnalogOut1FromWindow(*rig.app, *rig.boards, &doc, v, analogOutFilePath(), &error));
    EXPECT_EQ(rig.app->analogOut.sensors[5], (AnalogOutSensorSetting{0, 3, 44, -6}));
    EXPECT_EQ(rig.app->analogOut.sensors[6].OutFlag, 1);
    EXPECT_EQ(doc.AnalogOutChannelIndex, 1);
    EXPECT_EQ(rig.fake.calls(), QStringList{"AioSingleAo 1 2 32768"});
    // Only [BoardStatus] and [Sensor5] were written.
    const QByteArray after = rig.fake.home.read("AnalogOut.INI");
    EXPECT_TRUE(after.contains("[Sensor5]\r\nOutFlag=0\r\nOutCHNo=3\r\nOutMassNo=44\r\nOutRange=-6\r\n"));
    EXPECT_TRUE(after.contains("[Sensor6]\r\nOutFlag=1\r\nOutCHNo=4\r\nOutMassNo=44\r\n"));
    EXPECT_FALSE(after.contains("[Sensor7]"));
    EXPECT_NE(before, after);
}

TEST(AnalogDialogRules, SensorWindowAboveSixteenKeepsItsMassNumber)
{
    BoardRig rig;
    rig.start(true, false);
    rig.app->analogOut.sensors[20].OutMassNo = 40;
    rig.connect(20, boardTrendRecipe({28, 44}));
    AnalogOut1Values v = openAnalogOut1(*rig.app, 20, false);
    for (int n = 1; n <= kAnalogOut1Groups; ++n)
        EXPECT_FALSE(analogOut1GroupEnabled(v, n)) << n;
    takeAnalogOut1Masses(v, {});
    ASSERT_TRUE(
        storeAnalogOut1FromWindow(*rig.app, *rig.boards, rig.app->SensorDocument[20], v, analogOutFilePath(), nullptr));
    EXPECT_EQ(rig.app->analogOut.sensors[20].OutMassNo, 40);
}

TEST(AnalogDialogRules, MainWindowOfOutputOneStoresEverySensorAndWritesNoOutput)
{
    BoardRig rig;
    rig.start(true, false);
    rig.connect(2, boardTrendRecipe({4, 18, 28}));
    AnalogOut1Values v = openAnalogOut1(*rig.app, 0, false);
    for (int n = 1; n <= kAnalogOut1Groups; ++n)
        EXPECT_TRUE(analogOut1GroupEnabled(v, n));
    EXPECT_FALSE(analogOut1MassList(v, 3).enabled); // not connected
    v.OutFlag[2] = 1;
    v.OutCHNo[2] = 3;
    v.OutRange[2] = -9;
    v.OutFlag[7] = 1;
    v.OutCHNo[7] = 3; // a later sensor on the same channel does not set its range
    v.OutRange[7] = -4;
    std::array<int, kAnalogOut1Groups + 1> picks;
    picks.fill(-1);
    picks[2] = 2;
    takeAnalogOut1Masses(v, picks);
    rig.fake.clear();
    ASSERT_TRUE(storeAnalogOut1FromMainWindow(*rig.app, *rig.boards, v, analogOutFilePath(), nullptr));
    EXPECT_EQ(rig.app->analogOut.sensors[2], (AnalogOutSensorSetting{1, 3, 28, -9}));
    EXPECT_EQ(rig.boards->board1().Range(3), -9);
    EXPECT_TRUE(rig.fake.calls().isEmpty());
    const QByteArray file = rig.fake.home.read("AnalogOut.INI");
    EXPECT_TRUE(file.contains("[Sensor32]"));
    EXPECT_TRUE(file.contains("[Sensor2]\r\nOutFlag=1\r\nOutCHNo=3\r\nOutMassNo=28\r\nOutRange=-9\r\n"));
}

TEST(AnalogDialogRules, OutputTwoEnablingByTheWindowsSensor)
{
    const AnalogOut2Enabling main = analogOut2Enabling(0);
    EXPECT_TRUE(main.outputs && main.inputPolarity && main.outputPolarity);
    const AnalogOut2Enabling one = analogOut2Enabling(1);
    EXPECT_TRUE(one.outputs && !one.inputPolarity && one.outputPolarity);
    const AnalogOut2Enabling two = analogOut2Enabling(2);
    EXPECT_FALSE(two.outputs || two.inputPolarity || two.outputPolarity);
}

TEST(AnalogDialogRules, OutputTwoListsFollowSensorOnesRecipeChannelOfTheSameNumber)
{
    BoardRig rig;
    rig.start(false, true);
    rig.app->analogOut.channels[1] = {1, 44};
    CPendrixZTXDoc& doc = rig.connect(1, boardTrendRecipe({4, 18, 28, 44}, {1}));
    AnalogOut2Values v = openAnalogOut2(*rig.app, 1, false);
    const MassList ch2 = analogOut2MassList(v, 1);
    EXPECT_FALSE(ch2.enabled);
    EXPECT_TRUE(ch2.masses.empty());
    const MassList ch1 = analogOut2MassList(v, 0);
    EXPECT_TRUE(ch1.enabled);
    EXPECT_EQ(ch1.masses, (std::vector<int>{4, 28, 44}));
    takeAnalogOut2Masses(v, {2, 0, 0, 0});
    ASSERT_TRUE(storeAnalogOut2FromWindow(*rig.app, *rig.boards, &doc, v, analogOut2FilePath(), nullptr));
    EXPECT_EQ(rig.app->analogOut.channels[0].OutMassNo, 44);
    EXPECT_EQ(rig.app->analogOut.channels[1].OutMassNo, 44); // kept
    EXPECT_EQ(doc.AnalogOut2ChannelIndex[0], 3);
}

TEST(AnalogDialogRules, OutputTwoInASensorWindowDrivesWhatChanged)
{
    struct Case
    {
        const char* name;
        bool measuring, sensorError;
        int newStatic, newError;
        QStringList digital;
    };
    const Case cases[] = {
        {"nothing changed", true, false, 0, 0, {}},
        {"measuring, static now High", true, false, 1, 0, {"AioOutputDoBit 1 0 1"}},
        {"not measuring, static now High", false, false, 1, 0, {"AioOutputDoBit 1 0 0"}},
        {"error now High with the sensor in error", false, true, 0, 1, {"AioOutputDoBit 1 1 1"}},
        {"both now High", true, false, 1, 1, {"AioOutputDoBit 1 0 1", "AioOutputDoBit 1 1 0"}},
    };
    for (const Case& c : cases) {
        BoardRig rig;
        rig.fake.home.write("AnalogOut2.INI", "[Ch1]\r\nOutFlag=1\r\n[Ch3]\r\nOutFlag=1\r\n");
        rig.start(false, true);
        CPendrixZTXDoc& doc = rig.connect(1, boardTrendRecipe({18, 28}));
        doc.Measuring = c.measuring;
        doc.SensorError = c.sensorError;
        AnalogOut2Values v = openAnalogOut2(*rig.app, 1, false);
        v.OutFlag[2] = 0; // CH3 switched off
        v.polarity.SignalStatic = c.newStatic;
        v.polarity.SignalError = c.newError;
        rig.fake.clear();
        ASSERT_TRUE(storeAnalogOut2FromWindow(*rig.app, *rig.boards, &doc, v, analogOut2FilePath(), nullptr));
        QStringList expected{"AioSingleAo 1 1 32768", "AioSingleAo 1 2 32768", "AioSingleAo 1 3 32768"};
        expected << c.digital;
        EXPECT_EQ(rig.fake.calls(), expected) << c.name;
        EXPECT_EQ(rig.boards->board2().DoMeasuringState, c.newStatic != 0 && c.measuring ? 1 : 0) << c.name;
    }
}

TEST(AnalogDialogRules, OutputTwoInTheMainWindowDrivesBothOutputsInactive)
{
    BoardRig rig;
    rig.start(false, true);
    AnalogOut2Values v = openAnalogOut2(*rig.app, 0, false);
    EXPECT_FALSE(v.sensor1Connected);
    for (int k = 0; k < kAnalogOut2Channels; ++k)
        EXPECT_FALSE(analogOut2MassList(v, k).enabled);
    v.OutFlag[3] = 1;
    v.OutMassNo[3] = 99; // no list: the mass is not taken
    v.polarity.SignalError = 1;
    rig.fake.clear();
    ASSERT_TRUE(storeAnalogOut2FromMainWindow(*rig.app, *rig.boards, v, analogOut2FilePath(), nullptr));
    EXPECT_EQ(rig.fake.calls(), (QStringList{"AioOutputDoBit 1 0 1", "AioOutputDoBit 1 1 0"}));
    EXPECT_EQ(rig.app->analogOut.channels[3], (AnalogOut2ChannelSetting{1, 18}));
    EXPECT_TRUE(
        rig.fake.home.read("AnalogOut2.INI").contains("[DegitalOutput]\r\nSignalStatic=0\r\nSignalError=1\r\n"));
}

TEST(AnalogDialogRules, OutputTwoInSensorTwosWindowWritesTheFileUnchanged)
{
    BoardRig rig;
    rig.fake.home.write("AnalogOut2.INI", "[Ch2]\r\nOutFlag=1\r\nOutMassNo=40\r\n");
    rig.start(false, true);
    CPendrixZTXDoc& doc = rig.connect(2, boardTrendRecipe({40}));
    const AnalogOutSettings before = rig.app->analogOut;
    AnalogOut2Values v = openAnalogOut2(*rig.app, 2, false);
    ASSERT_TRUE(storeAnalogOut2FromWindow(*rig.app, *rig.boards, &doc, v, analogOut2FilePath(), nullptr));
    EXPECT_EQ(rig.app->analogOut.channels, before.channels);
    EXPECT_EQ(rig.app->analogOut.polarity, before.polarity);
    EXPECT_TRUE(rig.fake.home.read("AnalogOut2.INI").contains("[Ch2]\r\nOutFlag=1\r\nOutMassNo=40\r\n"));
}

TEST(AnalogDialogRules, TheBackgroundFlagNeedsTheDocumentsBackgroundAndAMass)
{
    BoardRig rig;
    CPendrixZTXDoc& doc = rig.connect(1, boardTrendRecipe({4}));
    EXPECT_FALSE(backgroundFlag(nullptr, 40));
    EXPECT_FALSE(backgroundFlag(&doc, 40));
    doc.BackgroundChannelFlag = 1;
    EXPECT_TRUE(backgroundFlag(&doc, 40));
    EXPECT_FALSE(backgroundFlag(&doc, 0));
}
