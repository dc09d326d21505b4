// The boards at the program's start and end, and the start check of a
// measurement.
#include "board_rig.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

const QString kNotMeasured = QStringLiteral(
    "Analog output setting conditions are not correct. Stop measurement. \nTo execute measurement, change the mass "
    "number to be output to \"Measure\" or switch off the analog output.");

} // namespace

TEST(AnalogStartup, RangesComeFromTheFirstSensorOfEachChannel)
{
    BoardRig rig;
    rig.fake.home.write("AnalogOut.INI", "[Sensor3]\r\nOutFlag=1\r\nOutCHNo=2\r\nOutRange=-5\r\n"
                                         "[Sensor7]\r\nOutFlag=1\r\nOutCHNo=2\r\nOutRange=-8\r\n"
                                         "[Sensor1]\r\nOutFlag=0\r\nOutCHNo=2\r\nOutRange=-3\r\n"
                                         "[Sensor9]\r\nOutFlag=1\r\nOutCHNo=4\r\nOutRange=-11\r\n");
    const BoardCommandsKept kept = rig.start(true, false);
    EXPECT_TRUE(kept.analogOut);
    EXPECT_FALSE(kept.analogOut2);
    EXPECT_EQ(rig.boards->board1().Range(2), -5);
    EXPECT_EQ(rig.boards->board1().Range(4), -11);
    EXPECT_TRUE(rig.mainBoxes.boxes.empty());
}

TEST(AnalogStartup, OptionsOffResetTheirRecordsAndDropTheirCommands)
{
    BoardRig rig;
    rig.app->analogOut.sensors[4] = {1, 2, 28, -9};
    rig.app->analogOut.channels[1] = {1, 44};
    const BoardCommandsKept kept = rig.start(false, false);
    EXPECT_FALSE(kept.analogOut);
    EXPECT_FALSE(kept.analogOut2);
    EXPECT_EQ(rig.app->analogOut.sensors[4], AnalogOutSensorSetting{});
    EXPECT_EQ(rig.app->analogOut.channels[1], AnalogOut2ChannelSetting{});
    EXPECT_TRUE(rig.fake.calls().isEmpty());
}

TEST(AnalogStartup, AnEnabledVersionTwoTakesOverTheAutomaticMeasurement)
{
    BoardRig rig;
    rig.app->PlcFlag = 1;
    rig.app->FabiseqFlag = 1;
    rig.fake.home.write("AnalogOut2.INI", "[DegitalOutput]\r\nSignalStatic=0\r\nSignalError=1\r\n");
    const BoardCommandsKept kept = rig.start(false, true);
    EXPECT_TRUE(kept.analogOut2);
    EXPECT_EQ(rig.app->AnaOut2Ready, 1);
    EXPECT_EQ(rig.app->AutoMesFlag, 1);
    EXPECT_EQ(rig.app->PlcFlag, 0);
    EXPECT_EQ(rig.app->FabiseqFlag, 0);
    // Both outputs inactive: output 0 Low (level 1), output 1 High (level 0).
    EXPECT_EQ(rig.fake.calls("AioOutputDoBit"), (QStringList{"AioOutputDoBit 1 0 1", "AioOutputDoBit 1 1 0"}));
}

TEST(AnalogStartup, AVersionTwoThatCannotBeInitialisedIsReportedAndDropped)
{
    for (const auto variant : {FakeBoard::Variant::WithoutReset, FakeBoard::Variant::Full}) {
        BoardRig rig(variant);
        if (variant == FakeBoard::Variant::Full)
            rig.fake.setInitResult(-1);
        rig.app->PlcFlag = 1;
        const BoardCommandsKept kept = rig.start(false, true);
        EXPECT_FALSE(kept.analogOut2);
        EXPECT_EQ(rig.app->AnaOut2Ready, 0);
        EXPECT_EQ(rig.app->PlcFlag, 1);
        ASSERT_FALSE(rig.mainBoxes.boxes.empty());
        const RecordedBoxes::Box& last = rig.mainBoxes.boxes.back();
        EXPECT_EQ(last.text, QStringLiteral("Analog output board can not be initialized.Analog output option is not "
                                            "available.\nIf you use the option, please restart it to check the "
                                            "connection of analog output board."));
        EXPECT_EQ(last.caption, QStringLiteral("Recognition error Analog Output Board"));
        EXPECT_EQ(last.kind, BoxOk | BoxIconExclamation | BoxTaskModal);
        if (variant == FakeBoard::Variant::WithoutReset) {
            ASSERT_EQ(rig.mainBoxes.boxes.size(), 2u);
            EXPECT_EQ(rig.mainBoxes.boxes[0].text,
                      QStringLiteral("caio.dll call was not. Analog board cannot be used."));
        }
    }
}

TEST(AnalogStartup, ExitZeroesEveryOutputThenClosesEachDriverOnce)
{
    BoardRig rig;
    rig.fake.home.write("AnalogOut.INI",
                        "[Sensor3]\r\nOutFlag=1\r\nOutCHNo=2\r\n[Sensor5]\r\nOutFlag=1\r\nOutCHNo=2\r\n"
                        "[Sensor6]\r\nOutFlag=1\r\nOutCHNo=3\r\n");
    rig.fake.home.write("AnalogOut2.INI", "[DegitalOutput]\r\nSignalStatic=1\r\nSignalError=1\r\n");
    rig.start(true, true);
    rig.fake.clear();
    rig.boards->Exit();
    rig.boards->Exit();
    EXPECT_EQ(rig.fake.calls(), (QStringList{"AioSingleAo 1 1 32768", "AioSingleAo 1 2 32768", "AioSingleAo 1 0 32768",
                                             "AioSingleAo 1 1 32768", "AioSingleAo 1 2 32768", "AioSingleAo 1 3 32768",
                                             "AioOutputDoBit 1 0 0", "AioOutputDoBit 1 1 0", "AioSingleAo 1 4 32768",
                                             "AioExit 1", "AioExit 1"}));
}

// ---------------------------------------------------------------- the start check

class StartCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.fake.home.write("AnalogOut.INI", "[Sensor1]\r\nOutFlag=1\r\nOutCHNo=2\r\nOutMassNo=28\r\n");
        rig.fake.home.write("AnalogOut2.INI", "[Ch1]\r\nOutFlag=1\r\nOutMassNo=28\r\n[Ch2]\r\nOutFlag=1\r\n"
                                              "OutMassNo=40\r\n");
    }
    BoardRig rig;
};

TEST_F(StartCheck, BoardOneMassMustBeAMeasuredChannelInAOrPa)
{
    rig.start(true, false);
    struct Case
    {
        std::vector<int> masses;
        std::vector<int> off;
        int unit;
        const char* text; // nullptr: accepted
        int index;
    };
    const Case cases[] = {
        {{4, 18, 44},
         {},
         0,
         "Analog output setting conditions are not correct. Stop measurement. \nTo execute measurement, set the analog "
         "output conditions correctly or switch off the analog output.",
         -1},
        {{4, 28, 44}, {1}, 0, nullptr, -1},
        {{4, 28, 28},
         {},
         2,
         "The vertical axis unit is set to [ppm]. Stop measurement. \nTo execute measurement, set the vertical axis "
         "unit to [A] or [Pa] or switch off the analog output.",
         1},
        {{4, 44, 28, 28}, {}, 1, nullptr, 2},
    };
    for (const Case& c : cases) {
        RecipeRecord r = boardTrendRecipe(c.masses, c.off);
        r.trendUnitY = qint8(c.unit);
        CPendrixZTXDoc& doc = rig.connect(1, r);
        doc.AnalogOutChannelIndex = -1;
        rig.windowBoxes.boxes.clear();
        const bool refused = !c.off.empty() || c.text;
        EXPECT_EQ(rig.boards->CheckAnalogOutputStart(doc), !refused);
        const QString text = c.text ? QString::fromLatin1(c.text) : kNotMeasured;
        if (refused) {
            ASSERT_EQ(rig.windowBoxes.boxes.size(), 1u);
            EXPECT_EQ(rig.windowBoxes.boxes[0].text, text);
            EXPECT_EQ(rig.windowBoxes.boxes[0].caption, QStringLiteral("Stop measurement"));
            EXPECT_EQ(rig.windowBoxes.boxes[0].kind, BoxOk | BoxIconExclamation);
        } else {
            EXPECT_TRUE(rig.windowBoxes.boxes.empty());
        }
        EXPECT_EQ(doc.AnalogOutChannelIndex, c.index);
    }
}

TEST_F(StartCheck, BoardOneChecksOnlyTrendRecipesOfSensorsWithTheirOutputOn)
{
    rig.start(true, false);
    RecipeRecord scan = boardTrendRecipe({4});
    scan.mode = MeasureScan;
    EXPECT_TRUE(rig.boards->CheckAnalogOutputStart(rig.connect(1, scan)));
    EXPECT_TRUE(rig.boards->CheckAnalogOutputStart(rig.connect(2, boardTrendRecipe({4}))));
    EXPECT_TRUE(rig.windowBoxes.boxes.empty());
}

TEST_F(StartCheck, VersionTwoMapsItsChannelsAndAsksWhenNoneIsMappedOutsideA)
{
    rig.start(false, true);
    // Channel 1 (mass 28) maps to recipe channel 3; mass 40 is not measured: passed over.
    CPendrixZTXDoc& doc = rig.connect(1, boardTrendRecipe({4, 18, 28}));
    EXPECT_TRUE(rig.boards->CheckAnalogOutputStart(doc));
    EXPECT_EQ(doc.AnalogOut2ChannelIndex[0], 2);
    EXPECT_TRUE(rig.windowBoxes.boxes.empty());

    // Nothing mapped in [Pa]: the operator decides.
    RecipeRecord pa = boardTrendRecipe({4, 18});
    pa.trendUnitY = 1;
    CPendrixZTXDoc& unmapped = rig.connect(1, pa);
    rig.windowBoxes.answers = {AnswerNo, AnswerYes};
    EXPECT_FALSE(rig.boards->CheckAnalogOutputStart(unmapped));
    EXPECT_TRUE(rig.boards->CheckAnalogOutputStart(unmapped));
    ASSERT_EQ(rig.windowBoxes.boxes.size(), 2u);
    EXPECT_EQ(rig.windowBoxes.boxes[0].text, QStringLiteral("[A] is not chosen.An analog output is not performed."));
    EXPECT_EQ(rig.windowBoxes.boxes[0].caption, QStringLiteral("Stop measurement"));
    EXPECT_EQ(rig.windowBoxes.boxes[0].kind, BoxYesNo | BoxIconExclamation);
}

TEST_F(StartCheck, VersionTwoGivesAChannelWhoseMassIsNotMeasuredZeroVoltsAndNoIndex)
{
    rig.start(false, true);
    CPendrixZTXDoc& doc = rig.connect(1, boardTrendRecipe({4, 18, 28}));
    // Left from an earlier run: the index must not stay on recipe channel 1.
    doc.AnalogOut2ChannelIndex = {0, 0, 0, 0};
    rig.fake.clear();
    EXPECT_TRUE(rig.boards->CheckAnalogOutputStart(doc));
    EXPECT_EQ(doc.AnalogOut2ChannelIndex[0], 2);
    EXPECT_EQ(doc.AnalogOut2ChannelIndex[1], -1);
    // CH2 (mass 40) to 0 V before the run, so no value of another mass shows there.
    EXPECT_TRUE(rig.fake.calls().contains(QStringLiteral("AioSingleAo 1 1 32768"))) << rig.fake.calls().join(", ").toStdString();
    EXPECT_FALSE(rig.fake.calls().contains(QStringLiteral("AioSingleAo 1 0 32768")));
}

TEST_F(StartCheck, VersionTwoRefusesAMappedChannelInAPressureOrPpm)
{
    rig.start(false, true);
    struct Case
    {
        int unit, programUnit;
        const char* name;
    };
    const Case cases[] = {{1, 0, "Pa"}, {1, 1, "Torr"}, {1, 2, "mbar"}, {2, 1, "ppm"}};
    for (const Case& c : cases) {
        rig.app->PressureUnit = c.programUnit;
        RecipeRecord r = boardTrendRecipe({28});
        r.trendUnitY = qint8(c.unit);
        rig.windowBoxes.boxes.clear();
        EXPECT_FALSE(rig.boards->CheckAnalogOutputStart(rig.connect(1, r))) << c.name;
        ASSERT_EQ(rig.windowBoxes.boxes.size(), 1u);
        EXPECT_EQ(rig.windowBoxes.boxes[0].text,
                  QStringLiteral("The vertical axis unit is set to [%1]. Stop measurement. \nTo execute measurement, "
                                 "set the vertical axis unit to [A] or switch off the analog output.")
                      .arg(QLatin1String(c.name)));
    }
    // A mapped mass on a channel that is not measured stops the start.
    rig.windowBoxes.boxes.clear();
    EXPECT_FALSE(rig.boards->CheckAnalogOutputStart(rig.connect(1, boardTrendRecipe({4, 28}, {1}))));
    ASSERT_EQ(rig.windowBoxes.boxes.size(), 1u);
    EXPECT_EQ(rig.windowBoxes.boxes[0].text, kNotMeasured);
}

TEST_F(StartCheck, VersionTwoIsCheckedForSensorOneInTrendOnly)
{
    rig.start(false, true);
    RecipeRecord r = boardTrendRecipe({4});
    r.trendUnitY = 1;
    EXPECT_TRUE(rig.boards->CheckAnalogOutputStart(rig.connect(2, r)));
    r.mode = MeasureScan;
    EXPECT_TRUE(rig.boards->CheckAnalogOutputStart(rig.connect(1, r)));
    EXPECT_TRUE(rig.windowBoxes.boxes.empty());
}

TEST(AnalogStartup, BoardOneKeepsTheIdItsInitGaveWhenTheSecondFileIsReadAfterIt)
{
    BoardRig rig(FakeBoard::Variant::WithoutReset);
    rig.fake.setBoardId(6);
    rig.fake.home.write("AnalogOut.INI", "[Sensor2]\r\nOutFlag=1\r\nOutCHNo=1\r\n");
    rig.fake.home.write("AnalogOut2.INI", "[BoardStatus]\r\nBoardId=0\r\n");
    rig.start(true, true);
    // The second file's stored id is the setting now, but not board 1's id.
    EXPECT_EQ(rig.app->analogOut.board.BoardId, 0);
    rig.fake.clear();
    rig.boards->OutputZero(2);
    rig.boards->Exit();
    EXPECT_EQ(rig.fake.calls(), (QStringList{"AioSingleAo 6 0 32768", "AioSingleAo 6 0 32768", "AioExit 6"}));
}
