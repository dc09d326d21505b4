#include "measure/judgement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ztx;

namespace {

struct Levels
{
    float levels[4] = {1.0f, 2.0f, 8.0f, 9.0f}; // EL WL WH EH
    qint32 enables[4] = {1, 1, 1, 1};
};

JudgeSample sampleOf(const Levels& l, float v, int count = 1, bool keep = false)
{
    JudgeSample s;
    s.value = v;
    s.levels = l.levels;
    s.enables = l.enables;
    s.judgmentCount = count;
    s.keepOutput = keep;
    return s;
}

} // namespace

TEST(Judgement, OneSampleAgainstEachLevel)
{
    struct Case
    {
        float value;
        quint32 raised;
    };
    const Case cases[] = {
        {5.0f, 0},
        {1.5f, 1u << AlarmWarningLower},
        {0.5f, (1u << AlarmErrorLower) | (1u << AlarmWarningLower)},
        {8.5f, 1u << AlarmWarningUpper},
        {9.5f, (1u << AlarmWarningUpper) | (1u << AlarmErrorUpper)},
        {9.0f, 1u << AlarmWarningUpper}, // on the level is inside
        {1.0f, 1u << AlarmWarningLower},
        {NAN, 0},
    };
    Levels l;
    for (const Case& c : cases) {
        RealTimeJudgementState st;
        const JudgeChanges ch = judgeEntry(st, 4, sampleOf(l, c.value));
        EXPECT_EQ(ch.raised, c.raised) << c.value;
        EXPECT_EQ(latchedBits(st, 4), c.raised) << c.value;
    }
}

TEST(Judgement, StagedLevelsAreAllUpperLimits)
{
    Levels l; // W1 1, W2 2, E1 8, E2 9
    RealTimeJudgementState st;
    JudgeSample s = sampleOf(l, 8.5f);
    s.staged = true;
    EXPECT_EQ(judgeEntry(st, 1, s).raised, 0b0111u);
    EXPECT_TRUE(anyLatched(st, 1, 22, true, true)); // E1 is an error stage
    RealTimeJudgementState low;
    s.value = 0.5f;
    EXPECT_EQ(judgeEntry(low, 1, s).raised, 0u);
}

TEST(Judgement, LatchAndReleaseNeedTheJudgmentCountOfConsecutiveSamples)
{
    // Judgment count 3 on Error High (9): the sequence of values and what
    // happens to the EH latch after each.
    struct Step
    {
        float value;
        int eh;
    };
    const std::vector<Step> steps = {
        {9.5f, 0}, {9.5f, 0}, {5.0f, 0},            // broken run: no latch
        {9.5f, 0}, {9.5f, 0}, {9.6f, 1},            // three in a row: latched
        {9.9f, 1}, {5.0f, 1}, {5.0f, 1}, {9.7f, 1}, // two inside, then out again
        {5.0f, 1}, {5.0f, 1}, {5.0f, 0},            // three inside: released
    };
    Levels l;
    l.enables[0] = l.enables[1] = l.enables[2] = 0;
    RealTimeJudgementState st;
    int raised = 0, released = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const JudgeChanges ch = judgeEntry(st, 2, sampleOf(l, steps[i].value, 3));
        raised += (ch.raised >> AlarmErrorUpper) & 1;
        released += (ch.released >> AlarmErrorUpper) & 1;
        EXPECT_EQ(st.latched(2)[AlarmErrorUpper], steps[i].eh) << "step " << i;
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(released, 1);
}

TEST(Judgement, KeepOutputHoldsTheLatch)
{
    Levels l;
    RealTimeJudgementState st;
    judgeEntry(st, 3, sampleOf(l, 9.5f, 1, true));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(judgeEntry(st, 3, sampleOf(l, 5.0f, 1, true)).any());
    EXPECT_EQ(latchedBits(st, 3), (1u << AlarmWarningUpper) | (1u << AlarmErrorUpper));
}

TEST(Judgement, StoppedOutputsLatchNothingNewOfTheirKind)
{
    Levels l;
    RealTimeJudgementState st;
    JudgeSample s = sampleOf(l, 9.5f);
    s.stopErrors = true;
    EXPECT_EQ(judgeEntry(st, 5, s).raised, 1u << AlarmWarningUpper);
    s.stopErrors = false;
    s.stopWarnings = true;
    EXPECT_EQ(judgeEntry(st, 5, s).raised, 1u << AlarmErrorUpper);
}

TEST(Judgement, AClosedGateCountsTheSampleAsInside)
{
    Levels l;
    RealTimeJudgementState st;
    JudgeSample s = sampleOf(l, 9.5f, 2);
    s.violationsCount = false;
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(judgeEntry(st, 1, s).any());
    s.violationsCount = true;
    judgeEntry(st, 1, s);
    EXPECT_EQ(judgeEntry(st, 1, s).raised, (1u << AlarmWarningUpper) | (1u << AlarmErrorUpper));
}

TEST(Judgement, DisabledLevelsAreNotJudgedAndEntriesOutsideAreIgnored)
{
    Levels l;
    for (auto& e : l.enables)
        e = 0;
    RealTimeJudgementState st;
    EXPECT_FALSE(judgeEntry(st, 1, sampleOf(l, 100.0f)).any());
    Levels on;
    EXPECT_FALSE(judgeEntry(st, 0, sampleOf(on, 100.0f)).any());
    EXPECT_FALSE(judgeEntry(st, kJudgementEntries, sampleOf(on, 100.0f)).any());
    ScanJudgementState scan;
    EXPECT_TRUE(judgeEntry(scan, 300, sampleOf(on, 100.0f)).any());
}

TEST(Judgement, ClearLatchesTakesOneKindOutOfAllBlocks)
{
    Levels l;
    RealTimeJudgementState st;
    judgeEntry(st, 1, sampleOf(l, 9.5f));
    judgeEntry(st, 22, sampleOf(l, 0.5f));
    st.beyond(1)[AlarmErrorUpper] = 2;
    EXPECT_TRUE(clearLatches(st, 1, 22, true, false));
    EXPECT_EQ(latchedBits(st, 1), 1u << AlarmWarningUpper);
    EXPECT_EQ(latchedBits(st, 22), 1u << AlarmWarningLower);
    EXPECT_EQ(st.beyond(1)[AlarmErrorUpper], 0);
    EXPECT_FALSE(clearLatches(st, 1, 22, true, false));
    EXPECT_TRUE(clearLatches(st, 1, 22, false, false));
    EXPECT_EQ(latchedBits(st, 1), 0u);
}
