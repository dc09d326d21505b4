// The command sequences of the document's command layer, without a sensor:
// which texts, in which order, with which labels.
#include "connection/dac_table_read.h"
#include "protocol/command_sequences.h"
#include "recipes/recipe_record.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

std::vector<QByteArray> texts(const CommandSteps& steps)
{
    std::vector<QByteArray> out;
    for (const CommandStep& s : steps)
        out.push_back(s.text);
    return out;
}

std::vector<QByteArray> list(std::initializer_list<const char*> items)
{
    std::vector<QByteArray> out;
    for (const char* i : items)
        out.emplace_back(i);
    return out;
}

std::unique_ptr<RecipeRecord> recipe(int mode)
{
    auto r = std::make_unique<RecipeRecord>();
    *r = RecipeRecord{};
    r->mode = qint8(mode);
    r->speedIndex = 2;
    r->ionizationVoltage = 70;
    return r;
}

TEST(EmissionCommand, ByHeadFamilyAndIndex)
{
    struct Case
    {
        int family, index;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, "IE100"}, {1, 1, "IE400"}, {1, 2, "IE400"}, {3, 0, "IE005"}, {3, 1, "IE050"}, {3, 2, "IE100"},
        {4, 0, "IE050"}, {4, 2, "IE500"}, {5, 0, "IE001"}, {5, 1, ""},      {2, 1, ""},      {0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(emissionCommand(c.family, c.index), QByteArray(c.text)) << c.family << "/" << c.index;
}

TEST(SensorSettingsPlan, IdlePdwHeadOnTheSem)
{
    SensorSetup s;
    s.headFamily = 1;
    s.emissionIndex = 1;
    s.collector = 0;
    s.semSetting = 150;
    s.filament = 0;
    s.amplification = 0;
    s.measureMode = 2;
    const SensorSettingsPlan plan = sensorSettingsPlan(s);
    EXPECT_EQ(texts(plan.steps), list({"IE400", "SS", "SE150", "FA", "IH01", "RA"}));
    const std::vector<QString> labels{"Emission Current setting", "Collector select",
                                      "SEM voltage setting",      "Filament select",
                                      "Moving average setting",   "Amplification factor setting"};
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(plan.steps[i].label, labels[i]);
    EXPECT_TRUE(plan.collectorChosen);
    EXPECT_EQ(plan.activeCollector, CollectorChoice::Sem);
    EXPECT_FALSE(plan.holdTrend);

    s.fourDigitSem = true;
    EXPECT_EQ(sensorSettingsPlan(s).steps[2].text, "SE0150");
}

TEST(SensorSettingsPlan, ByModeCollectorAndRunState)
{
    struct Case
    {
        const char* name;
        int mode;
        bool measuring;
        int collector;
        bool hold;
        std::vector<QByteArray> expected;
        bool expectHold;
    };
    const Case cases[] = {
        {"idle FC, second filament, x12", 1, false, 1, false, list({"IE400", "SF", "FB", "IH01", "RH12"}), false},
        {"measuring on the SEM holds a Trend", 2, true, 0, true, list({"SE150"}), true},
        {"measuring on the SEM without hold setting", 2, true, 0, false, list({"SE150"}), false},
        {"measuring Scan on the SEM never holds", 1, true, 0, true, list({"SE150"}), false},
        {"measuring on the FC sends nothing", 2, true, 1, true, list({}), false},
        {"idle Degas: emission and filament", 5, false, 0, false, list({"IE400", "FB"}), false},
        {"degassing sends nothing", 5, true, 0, false, list({}), false},
    };
    for (const Case& c : cases) {
        SensorSetup s;
        s.headFamily = 1;
        s.emissionIndex = 2;
        s.measureMode = c.mode;
        s.measuring = c.measuring;
        s.collector = c.collector;
        s.semSetting = 150;
        s.filament = 1;
        s.amplification = 3;
        s.trendHoldSetting = c.hold;
        const SensorSettingsPlan plan = sensorSettingsPlan(s);
        EXPECT_EQ(texts(plan.steps), c.expected) << c.name;
        EXPECT_EQ(plan.holdTrend, c.expectHold) << c.name;
    }
}

TEST(SensorSettingsPlan, ASemSettingWithoutCommandFormIsNotSent)
{
    SensorSetup s;
    s.headFamily = 1;
    s.semSetting = 1500; // four digits on a three-digit head
    EXPECT_EQ(texts(sensorSettingsPlan(s).steps), list({"IE100", "SS", "FA", "IH01", "RA"}));
}

TEST(TotalPressurePlan, CodesLampsAndWhatIsSent)
{
    struct Case
    {
        const char* name;
        int what;
        int family, emission;
        float interlock;
        bool interlockOn;
        float setpoint;
        bool setpointOn;
        std::vector<QByteArray> expected;
        bool interlockLamp, setpointLamp, held;
    };
    const Case cases[] = {
        {"both active", 1, 1, 1, 2.0f, true, 1e-2f, true, list({"TP2000", "EP1002"}), false, false, false},
        {"the example of the dialog", 2, 1, 1, 2.5e-3f, true, 1e-2f, true, list({"TP2503"}), false, false, false},
        {"set point only", 3, 1, 1, 2.0f, true, 1e-2f, true, list({"EP1002"}), false, false, false},
        {"both inactive", 1, 1, 1, 2.0f, false, 1e-2f, false, list({"TP0000", "EP0000"}), true, true, false},
        {"interlock without the active test", 0, 1, 1, 2.0f, false, 1e-2f, false, list({"TP2000"}), false, false,
         false},
        {"KDW at 50 uA works with a tenth", 1, 3, 0, 3e-3f, true, 3e-3f, true, list({"TP3004", "EP3004"}), false, false,
         false},
        {"KDW at 1000 uA doubles", 2, 3, 2, 3e-3f, true, 0, false, list({"TP6003"}), false, false, false},
        {"KDW doubled past 9.99 Pa is held, not sent as 10^-1", 2, 3, 2, 6.0f, true, 0, false, list({"TP9990"}), false,
         false, true},
    };
    for (const Case& c : cases) {
        TotalPressureSetup s;
        s.headFamily = c.family;
        s.emissionIndex = c.emission;
        s.tpInterlock = c.interlock;
        s.tpInterlockActive = c.interlockOn;
        s.tpSetpoint = c.setpoint;
        s.tpSetpointActive = c.setpointOn;
        const TotalPressurePlan plan = totalPressurePlan(c.what, s);
        EXPECT_EQ(texts(plan.steps), c.expected) << c.name;
        EXPECT_EQ(plan.interlockLampNotSet, c.interlockLamp) << c.name;
        EXPECT_EQ(plan.setpointLampNotSet, c.setpointLamp) << c.name;
        EXPECT_EQ(!plan.heldValues.empty(), c.held) << c.name;
    }
}

TEST(TotalPressurePlan, LabelsAndHeldValueText)
{
    TotalPressureSetup s;
    s.headFamily = 3;
    s.emissionIndex = 2;
    s.tpInterlock = 6.0f;
    s.tpInterlockActive = true;
    s.tpSetpoint = 1e-2f;
    s.tpSetpointActive = true;
    const TotalPressurePlan plan = totalPressurePlan(1, s);
    ASSERT_EQ(plan.steps.size(), 2u);
    EXPECT_EQ(plan.steps[0].label, "Total pressure interlock setting");
    EXPECT_EQ(plan.steps[1].label, "Total pressure setpoint setting");
    ASSERT_EQ(plan.heldValues.size(), 1u);
    EXPECT_EQ(plan.heldValues[0], "TP 1.20e+001 Pa sent as TP9990");
}

TEST(RecipeDownload, StepsByMode)
{
    auto scan = recipe(MeasureScan);
    scan->scanFirstMass = 2;
    scan->scanLastMass = 50;
    EXPECT_EQ(texts(recipeDownloadSteps(*scan, {})), list({"MO1", "FM002LM050", "SD2", "IV070"}));

    auto analog = recipe(MeasureAnalog);
    EXPECT_EQ(texts(recipeDownloadSteps(*analog, {3, 51})), list({"MO3", "FM003LM051", "SD2", "IV070"}));

    EXPECT_EQ(texts(recipeDownloadSteps(*recipe(MeasureDegas), {})), list({"MO5"}));

    auto trend = recipe(MeasureTrend);
    trend->channelMass[0] = 4, trend->channelOn[0] = 1;
    trend->channelMass[1] = 28, trend->channelOn[1] = 0;
    trend->channelMass[2] = 44, trend->channelOn[2] = 1;
    const CommandSteps steps = recipeDownloadSteps(*trend, {});
    ASSERT_EQ(steps.size(), 23u);
    EXPECT_EQ(texts(CommandSteps(steps.begin(), steps.begin() + 6)),
              list({"MO2", "SD2", "IV070", "CH01004", "CH02000", "CH03044"}));
    EXPECT_EQ(steps.back().text, "CH20000");
    EXPECT_EQ(steps[0].label, "Mode setting");
    EXPECT_EQ(steps[1].label, "Speed setting");
    EXPECT_EQ(steps[2].label, "Ionization voltage setting");
    EXPECT_EQ(steps[3].label, "Channel setting");
    EXPECT_EQ(recipeDownloadSteps(*scan, {})[1].label, "Setting of mass number to measure");
}

TEST(RecipeDownload, CalibrationPutsItsMassOnTheFirstChannel)
{
    auto r = recipe(MeasureCalibration);
    r->run.calibrationMass = 28;
    r->run.semGainMass = 40;
    CommandSteps steps = recipeDownloadSteps(*r, {});
    ASSERT_EQ(steps.size(), 23u);
    EXPECT_EQ(steps[3].text, "CH01028");
    EXPECT_EQ(steps[4].text, "CH02000");
    r->run.calibrationMethod = 1;
    EXPECT_EQ(recipeDownloadSteps(*r, {})[3].text, "CH01040");
}

TEST(SweepPosition, TruncatesAndStopsAtTheSweepLength)
{
    DacTable dac{};
    dac[10] = 1019;
    dac[300] = 6000;
    EXPECT_EQ(sweepPosition(dac, 10, 100), 51);
    EXPECT_EQ(sweepPosition(dac, 300, 100), 100);
    EXPECT_EQ(sweepPosition(dac, 0, 100), 1);
}

TEST(RunCommandSteps, StopsAtTheFirstRefusal)
{
    std::vector<QByteArray> sent;
    const CommandSteps steps{{"SS", "Collector select"}, {"SE150", "SEM voltage setting"}, {"FA", "Filament select"}};
    const int result = runCommandSteps(steps, [&](QByteArrayView text, const QString&) {
        sent.push_back(text.toByteArray());
        return text == QByteArrayView("SE150") ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(sent, list({"SS", "SE150"}));
    EXPECT_EQ(runCommandSteps({}, nullptr), 1);
}

} // namespace
