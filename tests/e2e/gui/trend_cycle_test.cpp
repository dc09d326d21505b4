// The Trend cycle against the simulator: the pace of the poll, a late reply,
// and a lossy link.
#include "workstation.h"

#include "measure/run_timers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ztx;

TEST(TrendCycle, OneRecordPerSecondForTenSeconds)
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureTrend);
    options.simulatorScript = {"noise 0", "current 4 2.5e-10", "current 28 1.5e-9", "current 44 3.2e-11"};
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();

    ASSERT_TRUE(ws.startRun());
    ws.pumpFor(10000);
    ASSERT_TRUE(ws.stopRun());

    CPendrixZTXDoc& doc = *ws.doc();
    EXPECT_GE(doc.RecordCount(), 9u);
    EXPECT_LE(doc.RecordCount(), 11u);
    ASSERT_GT(doc.RecordCount(), 0u);
    for (quint32 i = 0; i < doc.RecordCount(); ++i) {
        const CZTXData& r = doc.records[i];
        ASSERT_GE(r.values.size(), 3u);
        EXPECT_FLOAT_EQ(r.values[0], 2.5e-10f);
        EXPECT_FLOAT_EQ(r.values[1], 1.5e-9f);
        EXPECT_FLOAT_EQ(r.values[2], 3.2e-11f);
    }
    EXPECT_EQ(ws.simulator().count(1, "RD"), int(doc.RecordCount()));
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}
TEST(TrendCycle, ALateReplyHoldsThePollAt40msInsteadOfThePeriod)
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureTrend);
    options.simulatorScript = {"noise 0", "current 28 1.5e-9", "at 2 delay 1200", "at 4 delay 0"};
    // Each try waits longer than the late reply takes.
    options.replyTimeoutMs = 1500;
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_TRUE(ws.startRun());
    ws.pumpFor(4500);
    ASSERT_TRUE(ws.stopRun());

    std::vector<int> trendArmings;
    for (const auto& [id, ms] : ws.timerSets())
        if (id == IDT_TREND)
            trendArmings.push_back(ms);
    const int held = int(std::count(trendArmings.begin(), trendArmings.end(), 40));
    EXPECT_GE(held, 2);
    for (int ms : trendArmings)
        EXPECT_TRUE(ms == 40 || ms == 1000) << ms;
    // No request was stacked on a late one: every request got its one reply.
    CPendrixZTXDoc& doc = *ws.doc();
    EXPECT_EQ(ws.simulator().count(1, "RD"), ws.replies().good[1]);
    EXPECT_EQ(int(doc.RecordCount()), ws.replies().good[1]);
    EXPECT_GE(doc.RecordCount(), 2u);
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}

TEST(TrendCycle, ALossyLinkLosesNoSampleOver300SamplesAtTheShortestInterval)
{
    RecipeRecord recipe = e2e::recipeFor(MeasureTrend);
    // One channel at the fastest speed: the recipe's shortest automatic interval (50 ms).
    for (int k = 1; k < kRecipeChannels; ++k)
        recipe.channelOn[k] = 0;
    recipe.channelMass[0] = 28;
    recipe.speedIndex = 0;
    recipe.run.trendIntervalAuto = 1;
    e2e::Workstation::Options options;
    options.recipe = recipe;
    options.simulatorScript = {"scenario lossy", "noise 0", "current 28 1.5e-9"};
    options.replyTimeoutMs = 20;
    options.retryCount = 10;
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_EQ(ws.doc()->TrendPeriodMs(), 50);

    ASSERT_TRUE(ws.startRun());
    EXPECT_TRUE(ws.pumpUntil([&] { return ws.doc()->RecordCount() >= 300 || !ws.doc()->Measuring; }, 45000));
    ASSERT_TRUE(ws.stopRun());

    CPendrixZTXDoc& doc = *ws.doc();
    EXPECT_GE(doc.RecordCount(), 300u);
    EXPECT_EQ(ws.replies().failed[1], 0);
    // Every reply that came made exactly one record, each with what was sent.
    EXPECT_EQ(int(doc.RecordCount()), ws.replies().good[1]);
    for (quint32 i = 0; i < doc.RecordCount(); ++i)
        ASSERT_FLOAT_EQ(doc.records[i].values[0], 1.5e-9f) << i;
    // The lost replies were asked for again.
    const int asked = ws.simulator().count(1, "RD");
    EXPECT_GT(asked, int(doc.RecordCount()));
    EXPECT_LT(asked, int(doc.RecordCount()) * 13 / 10);
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}
