#include "measure/gas_peak.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ztx;

namespace {

GasPeakComponents co2()
{
    GasPeakComponents g{};
    g[0] = {44, 100.0};
    g[1] = {28, 11.4};
    return g;
}

std::vector<float> spectrum(float at44, float at28, float at10)
{
    std::vector<float> s(401, 1e-13f);
    s[44] = at44;
    s[28] = at28;
    s[10] = at10;
    return s;
}

} // namespace

TEST(GasPeak, ConditionOfCarbonDioxide)
{
    struct Case
    {
        float m44, m28, m10;
        bool peak;
        const char* why;
    };
    const Case cases[] = {
        {1e-9f, 1.14e-10f, 1e-12f, true, "in proportion, out of the noise"},
        {1e-9f, 1.14e-10f, 1e-10f, false, "main peak only 10 times the noise"},
        {1e-9f, 1.14e-10f, 0.99e-11f, true, "just over 100 times the noise"},
        {1e-9f, 0.5e-10f, 1e-12f, false, "28 below half its share"},
        {1e-9f, 1.8e-10f, 1e-12f, false, "28 above one and a half its share"},
        {1e-9f, 1.7e-10f, 1e-12f, true, "28 inside the band"},
        {0.0f, 0.0f, 0.0f, false, "nothing at all"},
    };
    for (const Case& c : cases) {
        const std::vector<float> s = spectrum(c.m44, c.m28, c.m10);
        EXPECT_EQ(gasPeakCondition(s.data(), int(s.size()), co2(), 100.0, 50.0), c.peak) << c.why;
    }
}

TEST(GasPeak, NoMainComponentNeverShows)
{
    GasPeakComponents g{};
    g[0] = {44, 99.0};
    const std::vector<float> s = spectrum(1e-9f, 1e-10f, 1e-12f);
    EXPECT_FALSE(gasPeakCondition(s.data(), int(s.size()), g, 100.0, 50.0));
    g[0] = {400, 100.0};
    EXPECT_FALSE(gasPeakCondition(s.data(), 300, g, 100.0, 50.0));
}

TEST(GasPeak, CountsLatchAndRelease)
{
    GasPeakState st;
    // Judgment count 3: meet, meet, miss, meet x3 -> raised once; miss x3 -> released.
    const bool seq[] = {true, true, false, true, true, true, true, false, false, false};
    std::vector<GasPeakChange> got;
    for (bool c : seq)
        got.push_back(countGasPeak(st, 5, c, 3, false));
    const std::vector<GasPeakChange> want = {
        GasPeakChange::None,   GasPeakChange::None, GasPeakChange::None, GasPeakChange::None, GasPeakChange::None,
        GasPeakChange::Raised, GasPeakChange::None, GasPeakChange::None, GasPeakChange::None, GasPeakChange::Released};
    EXPECT_EQ(got, want);

    GasPeakState kept;
    countGasPeak(kept, 0, true, 1, true);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(countGasPeak(kept, 0, false, 1, true), GasPeakChange::None);
    EXPECT_EQ(kept.alarm[0], 1);
    EXPECT_EQ(countGasPeak(kept, 32, true, 1, false), GasPeakChange::None);
}
