#include "measure/end_of_step.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(EndOfStep, LimitsFromTheReference)
{
    EndOfStepRow row{10.0f, 20.0f, true, true};
    const auto l = endOfStepLimitsOf(100.0f, row);
    EXPECT_FLOAT_EQ(l[AlarmErrorLower], 80.0f);
    EXPECT_FLOAT_EQ(l[AlarmWarningLower], 90.0f);
    EXPECT_FLOAT_EQ(l[AlarmWarningUpper], 110.0f);
    EXPECT_FLOAT_EQ(l[AlarmErrorUpper], 120.0f);
    EXPECT_FLOAT_EQ(l[4], 100.0f);
    row.errorOn = false;
    const auto w = endOfStepLimitsOf(100.0f, row);
    EXPECT_EQ(w[AlarmErrorLower], 0.0f);
    EXPECT_EQ(w[AlarmErrorUpper], 0.0f);
}

TEST(EndOfStep, StepValuesAgainstTheLimits)
{
    // A low limit at or below 0 (percentage 100 or more) is not judged.
    const std::array<float, 5> l = {0.0f, 90.0f, 110.0f, 120.0f, 100.0f};
    struct Case
    {
        float v;
        quint32 bits;
    };
    const Case cases[] = {
        {100.0f, 0}, {85.0f, 1u << 1}, {-5.0f, 1u << 1}, {115.0f, 1u << 2}, {125.0f, (1u << 2) | (1u << 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(endOfStepBeyond(l, c.v), c.bits) << c.v;
}

TEST(EndOfStep, DayMeanAndThirtyDayReference)
{
    EndOfStepDayMean day;
    addToDayMean(day, 2, 1, 10.0f);
    addToDayMean(day, 2, 1, 20.0f);
    addToDayMean(day, 2, 1, 30.0f);
    EXPECT_FLOAT_EQ(day.mean[2][1], 20.0f);
    EXPECT_EQ(day.count[2][1], 3);

    EndOfStepThirtyDayHistory h;
    float r = 0;
    EXPECT_FALSE(thirtyDayReference(h, 1, r));
    pushDay(h, day, "20260101");
    EndOfStepDayMean day2;
    addToDayMean(day2, 2, 1, 40.0f);
    pushDay(h, day2, "20260102");
    ASSERT_TRUE(thirtyDayReference(h, 1, r));
    EXPECT_FLOAT_EQ(r, (20.0f * 3 + 40.0f) / 4); // weighted by the steps
    EXPECT_EQ(h.label[0], "20260102");
    EXPECT_EQ(h.label[2], "Non");

    EndOfStepThirtyDayHistory back;
    const QByteArray file = thirtyDayFileText(h);
    EXPECT_EQ(file.count("\r\n"), file.count('\n'));
    ASSERT_TRUE(parseThirtyDayFile(file, back));
    EXPECT_EQ(back.label[1], "20260101");
    EXPECT_FLOAT_EQ(back.mean[1][1], 20.0f);
    EXPECT_FLOAT_EQ(back.steps[1][1], 3.0f);
    EXPECT_FALSE(parseThirtyDayFile("garbage\n", back));
    // A file written with LF alone reads the same.
    EndOfStepThirtyDayHistory plain;
    ASSERT_TRUE(parseThirtyDayFile(QByteArray(file).replace("\r\n", "\n"), plain));
    EXPECT_FLOAT_EQ(plain.mean[1][1], 20.0f);
}

TEST(EndOfStep, DayLogText)
{
    EndOfStepDayMean day;
    EndOfStepLimits limits;
    addToDayMean(day, 0, 1, 1.5e-5f);
    limits.limit[0][1] = {1.0f, 2.0f, 3.0f, 4.0f, 2.5f};
    const QByteArray text = endOfStepDayLogText("20260315", day, limits);
    EXPECT_TRUE(text.startsWith("20260315\r\nch1\r\n1.500000e-005 1\r\n"
                                "1.000000e+000 2.000000e+000 3.000000e+000 4.000000e+000 2.500000e+000\r\n"
                                "0.000000e+000 0\r\n"));
    EXPECT_TRUE(text.contains("\r\nch22\r\n"));
    EXPECT_EQ(text.count('\n'), 1 + 22 * 7);
    EXPECT_EQ(text.count("\r\n"), 1 + 22 * 7);
}

TEST(EndOfStep, StepStatistics)
{
    StepStatistics s;
    float v = 0;
    EXPECT_FALSE(s.value(0, 1, v));
    s.add(1, 3.0f);
    s.add(1, 1.0f);
    s.add(1, 5.0f);
    ASSERT_TRUE(s.value(0, 1, v));
    EXPECT_EQ(v, 5.0f);
    ASSERT_TRUE(s.value(1, 1, v));
    EXPECT_EQ(v, 1.0f);
    ASSERT_TRUE(s.value(2, 1, v));
    EXPECT_EQ(v, 3.0f);
}
