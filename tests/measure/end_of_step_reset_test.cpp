// Clearing one end-of-step judgement of a multi-alarm document: only flags
// set by the judgement are cleared, each with its PLC word and its log call
// in that order; counts, limits, means and step counts of that kind go to 0;
// the one-day file is rewritten; Ave also empties the thirty-day history and
// removes its file. Other kinds and the output flags stay.
#include "document_fakes.h"

#include "common/temp_home.h"
#include "measure/end_of_step.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

using namespace ztx;

namespace {

class EndOfStepResetTest : public ::testing::Test
{
protected:
    EndOfStepResetTest() : clock(CTime(2026, 3, 15, 10, 0, 0)), useClock(clock)
    {
        setUpApp(app);
        app.PlcFlag = 1;
        app.MultiAlarmFlag = 1;
        doc = std::make_unique<CPendrixZTXDoc>(app, fakes.all());
        doc->AttachSensor(3, 0);
        doc->JudgementDay = "20260315";
        // Every kind latched somewhere, with counts, limits and means.
        for (int kind = JudgementIdle; kind <= JudgementEndOfStepAve; ++kind) {
            auto& s = doc->MultiAlarmJudgement.kind[size_t(kind)];
            s.latched(0) = {1, 1, 0, 0, 0};
            s.latched(4)[ErrorHigh] = 1;
            s.latched(4)[kLatchedCountSlot] = 1;
            s.beyond(4) = {2, 2, 2, 2, 2};
            s.inside(4) = {3, 3, 3, 3, 3};
        }
        for (size_t k = 0; k < 3; ++k)
            for (size_t e = 0; e < 23; ++e) {
                doc->EndOfStepLimit.limit[k][e] = {1, 2, 3, 4, 5};
                doc->EndOfStepDay.mean[k][e] = 2.5f;
                doc->EndOfStepDay.count[k][e] = 4;
            }
    }
    RealTimeJudgementState& kind(int k) { return doc->MultiAlarmJudgement.kind[size_t(k)]; }
    std::vector<std::string> plcAndLog() const
    {
        std::vector<std::string> out;
        for (const auto& j : fakes.journal)
            if (j.rfind("plc", 0) == 0 || j.rfind("log", 0) == 0)
                out.push_back(j);
        return out;
    }

    TempHome home;
    ManualClock clock;
    ScopedClockOverride useClock;
    AppState app;
    RecordingNeighbours fakes;
    std::unique_ptr<CPendrixZTXDoc> doc;
};

TEST_F(EndOfStepResetTest, MaxClearsItsLatchesOneByOneAndZeroesItsLimitsAndMeans)
{
    auto& max = kind(JudgementEndOfStepMax);
    max.latched(4) = {}; // the fixture's latch of Ch4 is not for this case
    max.latched(2)[ErrorLow] = 1;
    max.latched(7)[WarningHigh] = 1;
    max.latched(7)[ErrorHigh] = 1;
    max.latched(9)[ErrorHigh] = 2; // not set by the judgement: left alone
    const auto entry0 = max.latched(0);
    fakes.journal.clear();
    // The PLC word is built from the state: each call sees its flag cleared.
    doc->ResetEndOfStepJudgement(JudgementEndOfStepMax);
    const std::vector<std::string> expected = {
        "plc bits 2", "log pressure ch -3 level 5 set 0 kind 3", "plc bits 7",
        "log pressure ch -3 level 5 set 0 kind 3", "plc bits 7", "log pressure ch -3 level 5 set 0 kind 3"};
    EXPECT_EQ(plcAndLog(), expected);
    EXPECT_EQ(max.latched(2)[ErrorLow], 0);
    EXPECT_EQ(max.latched(7)[ErrorHigh], 0);
    EXPECT_EQ(max.latched(9)[ErrorHigh], 2);
    EXPECT_EQ(max.latched(0), entry0);
    for (int e = 1; e <= 22; ++e) {
        EXPECT_EQ(max.latched(e)[kLatchedCountSlot], 0);
        EXPECT_EQ(max.beyond(e), (JudgementBlocks<23>::Entry{}));
        EXPECT_EQ(max.inside(e), (JudgementBlocks<23>::Entry{}));
    }
    for (size_t e = 0; e < 23; ++e) {
        EXPECT_EQ(doc->EndOfStepLimit.limit[0][e], (std::array<float, 5>{}));
        EXPECT_EQ(doc->EndOfStepDay.mean[0][e], 0.0f);
        EXPECT_EQ(doc->EndOfStepDay.count[0][e], 0);
        EXPECT_EQ(doc->EndOfStepLimit.limit[1][e][4], 5.0f);
        EXPECT_EQ(doc->EndOfStepDay.count[2][e], 4);
    }
    // The other kinds keep everything.
    for (int k : {JudgementIdle, JudgementProcess, JudgementEndOfStepMin, JudgementEndOfStepAve}) {
        EXPECT_EQ(kind(k).latched(4)[ErrorHigh], 1) << k;
        EXPECT_EQ(kind(k).beyond(4)[0], 2) << k;
    }
    EXPECT_EQ(home.read(QStringLiteral("EndOfStepLog/1Day_3.txt")),
              endOfStepDayLogText("20260315", doc->EndOfStepDay, doc->EndOfStepLimit));
}

TEST_F(EndOfStepResetTest, NothingLatchedStillZeroesAndRewritesTheDayFile)
{
    kind(JudgementEndOfStepMin).latched(4) = {};
    fakes.journal.clear();
    doc->ResetEndOfStepJudgement(JudgementEndOfStepMin);
    EXPECT_TRUE(plcAndLog().empty());
    EXPECT_EQ(doc->EndOfStepLimit.limit[1][4][4], 0.0f);
    EXPECT_EQ(doc->EndOfStepDay.count[1][22], 0);
    EXPECT_TRUE(home.read(QStringLiteral("EndOfStepLog/1Day_3.txt")).startsWith("20260315\r\nch1\r\n"));
}

TEST_F(EndOfStepResetTest, EachKindHasItsReasonAndOtherKindsDoNothing)
{
    const int reasons[] = {0, 0, 0, 5, 6, 7};
    for (int k = JudgementEndOfStepMax; k <= JudgementEndOfStepAve; ++k) {
        fakes.journal.clear();
        doc->ResetEndOfStepJudgement(k);
        EXPECT_EQ(fakes.count("log pressure ch -3 level " + std::to_string(reasons[k]) + " set 0 kind "
                              + std::to_string(k)),
                  1)
            << k;
        EXPECT_EQ(kind(k).latched(4)[ErrorHigh], 0);
    }
    QFile::remove(home.file(QStringLiteral("EndOfStepLog/1Day_3.txt")));
    for (int k : {0, 1, 2, 6, -1}) {
        fakes.journal.clear();
        doc->ResetEndOfStepJudgement(k);
        EXPECT_TRUE(fakes.journal.empty()) << k;
    }
    EXPECT_EQ(kind(JudgementIdle).latched(4)[ErrorHigh], 1);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("EndOfStepLog/1Day_3.txt"))));
}

TEST_F(EndOfStepResetTest, AveEmptiesTheThirtyDayHistoryAndRemovesOnlyThisSensorsFile)
{
    QDir().mkpath(home.file(QStringLiteral("EndOfStepLog")));
    for (int n : {1, 2, 3}) {
        QFile f(thirtyDayFilePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(thirtyDayFileText(doc->EndOfStepHistory));
    }
    doc->EndOfStepHistory.label[0] = "20260314";
    doc->EndOfStepHistory.mean[0][1] = 3.0f;
    doc->EndOfStepHistory.steps[0][1] = 2.0f;
    doc->ResetEndOfStepJudgement(JudgementEndOfStepAve);
    EXPECT_FALSE(QFile::exists(thirtyDayFilePath(3)));
    EXPECT_TRUE(QFile::exists(thirtyDayFilePath(1)));
    EXPECT_TRUE(QFile::exists(thirtyDayFilePath(2)));
    for (int d = 0; d < kThirtyDays; ++d)
        EXPECT_EQ(doc->EndOfStepHistory.label[size_t(d)], "Non");
    EXPECT_EQ(doc->EndOfStepHistory.mean[0][1], 0.0f);
    EXPECT_EQ(doc->EndOfStepHistory.steps[0][1], 0.0f);
    // A missing file is no error: the reset completes.
    doc->EndOfStepLimit.limit[2][1][4] = 9.0f;
    doc->ResetEndOfStepJudgement(JudgementEndOfStepAve);
    EXPECT_EQ(doc->EndOfStepLimit.limit[2][1][4], 0.0f);
    EXPECT_FALSE(QFile::exists(thirtyDayFilePath(3)));
}

} // namespace
