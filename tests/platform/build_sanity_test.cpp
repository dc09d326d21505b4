#include <QString>
#include <gtest/gtest.h>

// The test harness itself: the fixed time zone and the C locale reach every test.
TEST(TestEnvironment, FixedZoneAndLocale)
{
    EXPECT_EQ(qEnvironmentVariable("TZ"), QStringLiteral("JST-9"));
    EXPECT_EQ(qEnvironmentVariable("LC_ALL"), QStringLiteral("C"));
}
