// The He calibration pass of a Trend document: the scheduler's start hours
// and day change, the stepping and the pass end with its retrials, boxes,
// commands and history entries.
#include "common/temp_home.h"
#include "measure/document_fakes.h"
#include "measure/measure_codes.h"
#include "platform/clock.h"
#include "settings/he_proof_settings.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct HeNeighbours : RecordingNeighbours
{
    void SetTimer(int id, int ms) override { note("timer " + std::to_string(id) + " " + std::to_string(ms)); }
    void KillTimer(int id) override { note("kill " + std::to_string(id)); }
    void ShowSemAdjStateWindow() override { note("state window"); }
    void CloseSemAdjStateWindow() override { note("state window closed"); }
};

class HePass : public ::testing::Test
{
protected:
    HePass() : clock(CTime(2026, 12, 28, 3, 20, 0)), useClock(clock)
    {
        setUpApp(app);
        app.sensorTypes.rows[0].semLowPosition = 0;
        app.sensorTypes.rows[0].semHighPosition = 100;
        doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->AttachSensor(3, 0);
        doc->setNeighbours(nb.all());
        doc->measureMode = MeasureTrend;
        doc->SemAdjFlag = 1;
        doc->HeSettleMs = 500;
        doc->HeInitialCurrent = 1e-8f;
        doc->HeTargetCurrent = 1e-8f;
        app.sensorState[3].HeTargetDate = heDateText(CTime::GetCurrentTime());
    }

    // A pass initialised at `setting` with the He value `first`.
    void initialised(int setting, float first)
    {
        doc->semHv = setting;
        doc->HeCalibState = 1;
        doc->HeStep = 2;
        doc->ScheduleHeCalibration(first);
        nb.journal.clear();
    }
    std::vector<std::string> commands() const { return nb.withPrefix("cmd "); }

    TempHome home;
    ManualClock clock;
    ScopedClockOverride useClock;
    AppState app;
    HeNeighbours nb;
    std::unique_ptr<CPendrixZTXDoc> doc;
};

} // namespace

TEST_F(HePass, AStartHourStartsOnePassThatInitialisesOnItsThirdFrame)
{
    doc->SemAdjTime = {3, 3, 9, 9, 9, 9};
    doc->HeCalibLastHour = 5;
    doc->ResetHePassForStart(CTime::GetCurrentTime());
    EXPECT_EQ(doc->HeCalibLastHour, 2);
    doc->semHv = 40;
    doc->ScheduleHeCalibration(1e-9f);
    EXPECT_EQ(doc->HeCalibState, 1);
    EXPECT_EQ(doc->HeCalibLastHour, 3);
    EXPECT_EQ(doc->HeStep, 1);
    doc->ScheduleHeCalibration(1e-9f);
    EXPECT_EQ(doc->HeStep, 2);
    doc->ScheduleHeCalibration(2e-9f);
    EXPECT_EQ(doc->HeStep, 3);
    EXPECT_FLOAT_EQ(doc->HeInitValue, 2e-9f);
    EXPECT_EQ(doc->SavedSemSetting, 40);
    EXPECT_EQ(nb.count("state window"), 1);
    EXPECT_EQ(nb.count("timer 13 1000"), 1);
    // The same hour, met again after the pass ended, starts nothing.
    doc->HeCalibState = 2;
    doc->ScheduleHeCalibration(2e-9f);
    EXPECT_EQ(doc->HeCalibState, 2);
    EXPECT_EQ(nb.count("state window closed"), 1);
}

TEST_F(HePass, AStoredLastHourOfZeroBecomesTwentyThreeSoHourTwentyThreeWaits)
{
    clock.setTime(CTime(2026, 12, 28, 23, 10, 0));
    doc->SemAdjTime = {23, 23, 23, 23, 23, 23};
    doc->HeCalibLastHour = 0;
    doc->ResetHePassForStart(CTime::GetCurrentTime());
    EXPECT_EQ(doc->HeCalibLastHour, 23);
    doc->ScheduleHeCalibration(1e-9f);
    EXPECT_EQ(doc->HeCalibState, 0);
}

TEST_F(HePass, MidnightDropsThePassWithoutAnEntry)
{
    initialised(50, 1e-9f);
    clock.setTime(CTime(2026, 12, 29, 0, 0, 5));
    doc->SemAdjTime = {9, 9, 9, 9, 9, 9};
    doc->ScheduleHeCalibration(1e-9f);
    EXPECT_EQ(doc->HeCalibState, 0);
    EXPECT_EQ(doc->HeHistory.count, 0);
    EXPECT_EQ(app.sensorState[3].HeTargetDate, QByteArray("2026/12/29"));
}

TEST_F(HePass, SteppingSendsTheNextSettingAndHoldsThePollForTheSettleTime)
{
    initialised(50, 1e-9f);
    doc->ScheduleHeCalibration(2e-9f);
    EXPECT_EQ(commands(), std::vector<std::string>{"cmd SE051 | SEM voltage setting"});
    EXPECT_EQ(doc->semHv, 51);
    EXPECT_EQ(nb.count("timer 2 2500"), 1);
    EXPECT_EQ(doc->HeCalibState, 1);
}

TEST_F(HePass, CrossingOnTheFirstStepResendsTheSettingAndEndsNormally)
{
    initialised(50, 0.5e-8f);
    doc->ScheduleHeCalibration(1.5e-8f);
    EXPECT_EQ(commands(), std::vector<std::string>{"cmd SE050 | SEM voltage setting"});
    EXPECT_EQ(doc->HeCalibState, 2);
    ASSERT_EQ(doc->HeHistory.count, 1);
    EXPECT_STREQ(doc->HeHistory.entry[0].result, "Normal end");
    EXPECT_EQ(nb.count("state window closed"), 1);
}

TEST_F(HePass, ExactEqualityEndsWithoutACommand)
{
    initialised(50, 0.5e-8f);
    doc->ScheduleHeCalibration(1e-8f);
    EXPECT_TRUE(commands().empty());
    ASSERT_EQ(doc->HeHistory.count, 1);
    EXPECT_STREQ(doc->HeHistory.entry[0].result, "Normal end");
}

TEST_F(HePass, AFarEndRetriesThreeTimesThenEnds)
{
    initialised(50, 0.5e-8f);
    for (int retrial = 1; retrial <= 3; ++retrial) {
        doc->semHv = 60; // stepped far from the saved 50
        doc->HeCandidateSemSetting = 60;
        int period = 0;
        doc->EndHeCalibPass(period, 1);
        EXPECT_EQ(doc->HeRetries, retrial);
        EXPECT_EQ(doc->HeStep, 2);
        EXPECT_EQ(doc->semHv, 50);
        EXPECT_EQ(period, 2500);
        EXPECT_STREQ(doc->HeHistory.entry[size_t(retrial - 1)].result, "Retrial");
    }
    int period = 0;
    doc->HeCandidateSemSetting = 60;
    doc->EndHeCalibPass(period, 1);
    EXPECT_EQ(doc->HeCalibState, 2);
    EXPECT_EQ(doc->semHv, 60);
    EXPECT_STREQ(doc->HeHistory.entry[3].result, "Normal end");
}

TEST_F(HePass, ACorrectionDuringSteppingExhaustsTheRetrialsAndIsNoted)
{
    initialised(50, 1e-9f);
    doc->semHv = 150; // outside 0..100
    doc->ScheduleHeCalibration(1e-9f);
    EXPECT_EQ(doc->semHv, 51); // the middle, then one step up
    EXPECT_EQ(doc->HeRetries, 3);
    EXPECT_EQ(doc->HeCorrected, 1);
    doc->HeCandidateSemSetting = 90;
    int period = 0;
    doc->EndHeCalibPass(period, 1);
    ASSERT_EQ(doc->HeHistory.count, 1);
    EXPECT_STREQ(doc->HeHistory.entry[0].result, "Normal end[SEM voltage was corrected.]");
}

TEST_F(HePass, TheHighestSettingAsksAndBothAnswersHoldTheirSetting)
{
    struct Case
    {
        int saved;
        int answer;
        std::vector<std::string> commands;
        const char* result;
    };
    const Case cases[] = {
        {100, AnswerOk, {}, "Forced end (SEM value before He sensitivity calibration adopted)"},
        {98, AnswerOk, {}, "Forced end (SEM value at forced end adopted)"},
        {98, AnswerCancel, {"cmd SE098 | SEM voltage setting"}, "Forced end (SEM value before He sensitivity calibration adopted)"},
    };
    for (const Case& c : cases) {
        doc->HeHistory = {};
        doc->HeRetries = 0;
        initialised(c.saved, 1e-9f);
        doc->semHv = 100;
        nb.messageAnswer = c.answer;
        doc->ScheduleHeCalibration(1e-9f);
        EXPECT_EQ(commands(), c.commands) << c.saved << " " << c.answer;
        EXPECT_EQ(nb.countPrefix("box Higher limit of SEM voltage is reached"), 1);
        ASSERT_EQ(doc->HeHistory.count, 1);
        EXPECT_STREQ(doc->HeHistory.entry[0].result, c.result);
        EXPECT_EQ(doc->HeCalibState, 2);
    }
}

TEST_F(HePass, ClosingTheWindowDuringAPassAddsAForcedEndAndAsksNothing)
{
    initialised(50, 1e-9f);
    doc->EndHePassForClose();
    EXPECT_EQ(doc->HeCalibState, 2);
    ASSERT_EQ(doc->HeHistory.count, 1);
    EXPECT_STREQ(doc->HeHistory.entry[0].result, "Forced end (SEM value at forced end adopted)");
    EXPECT_EQ(nb.countPrefix("box "), 0);
    EXPECT_EQ(nb.count("state window closed"), 1);
}
