// The recipe editor's checks on its values, without the dialog.
#include "recipes/recipe_editor_checks.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

const EditorTypeLimits kType{1, 100, 20, 70};

std::unique_ptr<RecipeEditorValues> trend(std::vector<std::pair<int, int>> channels)
{
    auto v = std::make_unique<RecipeEditorValues>();
    v->modeIndex = kModeTrend;
    v->sort = 1;
    for (size_t i = 0; i < channels.size(); ++i) {
        v->channelMass[i] = channels[i].first;
        v->channelOn[i] = channels[i].second;
    }
    return v;
}

// A threshold row whose every cell tells which channel it came from.
void markRows(RecipeEditorValues& v)
{
    ThresholdTable* tables[3] = {&v.channelThresholds, &v.realTimeIdle, &v.realTimeProcess};
    for (int t = 0; t < 3; ++t)
        for (int row = 1; row < kThresholdRows; ++row) {
            for (int s = 0; s < kValueSets; ++s)
                for (int l = 0; l < kThresholdLevels; ++l)
                    tables[t]->values[row][s][l] = float(1000 * t + 10 * row + s * 4 + l) * 1e-3f;
            for (int l = 0; l < kThresholdLevels; ++l)
                tables[t]->enables[row][l] = 100 * t + row;
        }
}

} // namespace

TEST(RecipeEditorChecks, MassRangesAndIntervals)
{
    struct Case
    {
        int mode, first, last;
        const char* message; // nullptr: passes
    } cases[] = {
        {kModeScan, 10, 9, "Please set the small value than the last mass to the first mass."},
        {kModeScan, 10, 10, nullptr},
        {kModeScan, 0, 10, "Please set the value of 1 or more to the first mass. "},
        {kModeScan, 10, 101, "Please set the value of 100 or less to the last mass."},
        {kModeAnalog, 0, 10, "Please set the value of 1 or more to the first mass."},
        {kModeAnalog, 5, 4, "Please set the small value than the last mass to the first mass."},
        {kModeTrend, 10, 9, nullptr}, // another mode's range is not looked at
    };
    for (const Case& c : cases) {
        const auto m = c.mode == kModeAnalog ? CheckAnalogMassRange(c.mode, c.first, c.last, kType)
                                             : CheckScanMassRange(c.mode, c.first, c.last, kType);
        EXPECT_EQ(m.value_or(QString()), c.message ? QString::fromLatin1(c.message) : QString()) << c.first;
    }
    EXPECT_FALSE(CheckTrendSamplingInterval(kModeTrend, 0.5f));
    EXPECT_TRUE(CheckTrendSamplingInterval(kModeTrend, 0.4f));
    EXPECT_TRUE(CheckTrendSamplingInterval(kModeHeLeak, 0.4f));
    EXPECT_FALSE(CheckTrendSamplingInterval(kModeAnalog, 0.4f));
    EXPECT_EQ(CheckScanSamplingInterval(kModeScan, 0.5f).value_or(QString()),
              "Please set the Sampling interval within the range of 1-1000 seconds.");
    EXPECT_TRUE(CheckIonVoltage(71, kType));
    EXPECT_FALSE(CheckIonVoltage(200, {1, 100, 70, 70})); // a fixed voltage takes anything
}

TEST(RecipeEditorChecks, CalibrationCurrentAndPressure)
{
    const QString pressureMessage = QStringLiteral(
        "The calib. pressure value is abnormal. \nSet the pressure so that it is higher than 115% of the calib. "
        "current value and \nthe sensitivity factor value (calib. pressure divided by 85% of the calib. current) is "
        "less than 1.00e+10. ");
    // A current out of its range: only the current's message.
    EXPECT_FALSE(CheckCalibPressure(kModeCalibration, 1e-3f, 2e-5f));
    EXPECT_EQ(CheckCalibCurrent(kModeCalibration, 2e-5f).value_or(QString()),
              "Please enter a number between 1.0e-014 and 1.0e-005. ");
    EXPECT_EQ(CheckCalibPressure(kModeCalibration, 1.1e-10f, 1e-10f).value_or(QString()), pressureMessage);
    EXPECT_EQ(CheckCalibPressure(kModeCalibration, 1e-3f, 1e-14f).value_or(QString()), pressureMessage);
    EXPECT_FALSE(CheckCalibCurrent(kModeCalibration, 1e-14f)); // the bound itself is inside
    EXPECT_FALSE(CheckCalibPressure(kModeCalibration, 1e-5f, 1e-10f));
    EXPECT_FALSE(CheckCalibPressure(kModeScan, 1.1e-10f, 1e-10f));
    EXPECT_EQ(CheckCalibMass(kModeCalibration, 0, 50, true, kType).value_or(QString()),
              "Please set the value of 1 or more to the calibration mass number.");
    EXPECT_EQ(CheckCalibMass(kModeCalibration, 28, 101, true, kType).value_or(QString()),
              "Please set the value of 100 or less to the calibration mass number.");
    EXPECT_FALSE(CheckCalibMass(kModeCalibration, 28, 0, false, kType)); // hidden SEM-gain mass
    EXPECT_EQ(calibrationValueText(1.5e-5), " 1.50e-05");
    EXPECT_EQ(calibrationValueText(-2.25e-12), "-2.25e-12");
}

TEST(RecipeEditorChecks, DegasTimeOffersItsMinimum)
{
    struct Case
    {
        int mode, power, send, hours, minutes;
        bool refused;
        int offeredHours, offeredMinutes;
    } cases[] = {
        {0, 50, 0, 0, 51, true, 0, 52}, {0, 50, 0, 0, 52, false, 0, 52}, {3, 50, 0, 0, 1, true, 0, 2},
        {3, 50, 0, 0, 2, false, 0, 2},  {1, 100, 0, 0, 31, true, 0, 32}, {2, 100, 60, 1, 41, true, 1, 42},
    };
    for (const Case& c : cases) {
        RecipeEditorValues v;
        v.modeIndex = kModeDegas;
        v.degasMode = c.mode;
        v.maxPower = c.power;
        v.numberOfSend = c.send;
        v.degasHours = c.hours;
        v.degasMinutes = c.minutes;
        const auto m = CheckDegasTime(v);
        EXPECT_EQ(m.has_value(), c.refused) << c.mode << " " << c.minutes;
        if (c.refused) {
            EXPECT_EQ(*m, QStringLiteral("Please set the Degassing time at %1 hours and %2 minutes or more.")
                              .arg(c.offeredHours)
                              .arg(c.offeredMinutes));
            EXPECT_EQ(v.degasHours, c.offeredHours);
            EXPECT_EQ(v.degasMinutes, c.offeredMinutes);
        }
    }
}

TEST(RecipeEditorChecks, ChannelsAreOrderedByMassWithTheirThresholdRows)
{
    auto v = trend({{44, 1}, {18, 1}, {2, 0}, {28, 1}});
    markRows(*v);
    const RecipeEditorValues before = *v;
    ASSERT_FALSE(ValidateChannels(*v, kType, 0));
    EXPECT_EQ(v->channelMass[0], 18);
    EXPECT_EQ(v->channelMass[1], 28);
    EXPECT_EQ(v->channelMass[2], 44);
    EXPECT_EQ(v->channelMass[3], 2);
    EXPECT_EQ(v->channelOn[3], 0);
    // Row 1 now holds old row 2, row 2 old row 4, row 3 old row 1, row 4 old row 3.
    const int from[] = {0, 2, 4, 1, 3};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(v->channelThresholds.enables[row][0], before.channelThresholds.enables[from[row]][0]);
        EXPECT_EQ(v->realTimeIdle.values[row][2][3], before.realTimeIdle.values[from[row]][2][3]);
        EXPECT_EQ(v->realTimeProcess.enables[row][1], before.realTimeProcess.enables[from[row]][1]);
    }
    // The ratio rows stay.
    EXPECT_EQ(v->channelThresholds.enables[21][0], before.channelThresholds.enables[21][0]);
    EXPECT_FALSE(v->openingPhase);
    EXPECT_EQ(v->keptTrend.mass[0], 0);
}

TEST(RecipeEditorChecks, ChannelRefusalsAndTheReservedChannel)
{
    auto same = trend({{28, 1}, {18, 1}, {28, 1}});
    EXPECT_EQ(ValidateChannels(*same, kType, 0).value_or(QString()), "As for Ch1 and Ch3, the same mass number is set.");
    auto offRepeat = trend({{28, 1}, {28, 0}});
    EXPECT_FALSE(ValidateChannels(*offRepeat, kType, 0));
    auto range = trend({{28, 1}, {101, 1}});
    EXPECT_EQ(ValidateChannels(*range, kType, 0).value_or(QString()),
              "It is outside the range where the mass number of Ch2 can be set.");
    auto none = trend({{28, 0}});
    EXPECT_EQ(ValidateChannels(*none, kType, 0).value_or(QString()),
              "Measurement Ch has not been selected. Please select 1Ch or more.");

    // A reserved Ch20 takes the background mass, keeps its place and does
    // not count as a measured channel.
    auto reserved = trend({{40, 1}, {4, 1}});
    reserved->ch20Reserved = true;
    reserved->channelMass[19] = 7;
    ASSERT_FALSE(ValidateChannels(*reserved, kType, 2));
    EXPECT_EQ(reserved->channelMass[0], 4);
    EXPECT_EQ(reserved->channelMass[1], 40);
    EXPECT_EQ(reserved->channelMass[19], 2);
    EXPECT_EQ(reserved->channelOn[19], 1);
    EXPECT_EQ(reserved->keptTrend.mass[19], 2);
    auto onlyReserved = trend({});
    onlyReserved->ch20Reserved = true;
    EXPECT_TRUE(ValidateChannels(*onlyReserved, kType, 2));

    // Sort off, or the multi-alarm flag: no channel check at all.
    auto unsorted = trend({{28, 1}, {28, 1}});
    unsorted->sort = 0;
    unsorted->trendInterval = 1;
    EditorCheckInputs in;
    in.type = kType;
    in.type.minVoltage = in.type.maxVoltage = 0;
    EXPECT_FALSE(runEditorChecks(*unsorted, in));
    unsorted->sort = 1;
    in.multiAlarmFlag = 1;
    EXPECT_FALSE(runEditorChecks(*unsorted, in));
    in.multiAlarmFlag = 0;
    EXPECT_TRUE(runEditorChecks(*unsorted, in));
}

TEST(RecipeEditorChecks, TheChecksRunInTheirOrderAndStopAtTheFirstRefusal)
{
    auto v = std::make_unique<RecipeEditorValues>();
    v->modeIndex = kModeScan;
    v->scanFirstMass = 10;
    v->scanLastMass = 9;
    v->scanInterval = 0.5f;
    v->ionizationVoltage = 99;
    EditorCheckInputs in;
    in.type = kType;
    EXPECT_EQ(runEditorChecks(*v, in).value_or(QString()),
              "Please set the small value than the last mass to the first mass.");
    v->scanLastMass = 50;
    EXPECT_EQ(runEditorChecks(*v, in).value_or(QString()),
              "Please set the Sampling interval within the range of 1-1000 seconds.");
    v->scanInterval = 1;
    EXPECT_EQ(runEditorChecks(*v, in).value_or(QString()),
              "It is outside the range where the ionization voltage can be set.");
    v->ionizationVoltage = 70;
    EXPECT_FALSE(runEditorChecks(*v, in));
}

TEST(RecipeEditorChecks, CalculatedVariablesOfAScanRecipeStayInsideTheSweep)
{
    auto v = std::make_unique<RecipeEditorValues>();
    v->modeIndex = kModeScan;
    v->scanFirstMass = 10;
    v->scanLastMass = 50;
    v->calcActive = 1;
    v->calcChannels[3].defined = 1;
    v->calcChannels[3].variables[0] = 28;
    v->calcChannels[3].variables[1] = kCalcVariableTotalPressure;
    v->calcChannels[3].variables[2] = kCalcVariableHostTotalPressure;
    EXPECT_TRUE(calcVariablesInScanRange(*v));
    v->calcChannels[3].variables[4] = 51;
    EXPECT_FALSE(calcVariablesInScanRange(*v));
    v->calcActive = 0;
    EXPECT_TRUE(calcVariablesInScanRange(*v));
}
