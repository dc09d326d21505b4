#include "measure/analyser_protection.h"

#include <gtest/gtest.h>

#include <map>

using namespace ztx;

namespace {

struct Frames
{
    std::array<AnalyserProtectionRow, kProtectionRows> rows{};
    AnalyserProtectionSwitches switches;
    AnalyserProtectionState state;
    std::map<int, double> current;

    ProtectionOutcome at(double t, bool fc = true)
    {
        return checkAnalyserProtection(
            rows, switches, fc, t,
            [&](int m) -> std::optional<double> {
                const auto it = current.find(m);
                if (it == current.end())
                    return std::nullopt;
                return it->second;
            },
            state);
    }
};

} // namespace

TEST(AnalyserProtection, IntegralIsTheTrapezoidOfTheCurrent)
{
    Frames f;
    f.rows[0].mass = 28;
    f.current[28] = 1e-9;
    f.at(0.0);
    EXPECT_EQ(f.rows[0].measurementIntegralLimit, 0.0f);
    f.current[28] = 3e-9;
    f.at(2.0);
    EXPECT_FLOAT_EQ(f.rows[0].measurementIntegralLimit, 4e-9f); // 2 s * (1 + 3)/2 nA
    f.at(3.0);
    EXPECT_FLOAT_EQ(f.rows[0].measurementIntegralLimit, 7e-9f);
}

TEST(AnalyserProtection, WarningPerCollectorAndItsWindow)
{
    Frames f;
    f.rows[2].mass = 44;
    f.rows[2].fcWarning = 1e-9f;
    f.rows[2].semWarning = 1e-6f;
    f.current[44] = 5e-9;
    ProtectionOutcome o = f.at(0.0, true);
    ASSERT_EQ(o.events.size(), 1u);
    EXPECT_EQ(o.events[0].row, 3);
    EXPECT_EQ(o.events[0].level, 4);
    EXPECT_EQ(o.events[0].set, 1);
    EXPECT_TRUE(o.showWarnings);
    EXPECT_EQ(o.warningRows, std::vector<int>{3});
    o = f.at(1.0, true);
    EXPECT_TRUE(o.events.empty());
    EXPECT_FALSE(o.showWarnings); // the same rows: the window stays as it is
    o = f.at(2.0, false);         // the SEM's level is higher
    ASSERT_EQ(o.events.size(), 1u);
    EXPECT_EQ(o.events[0].set, 0);
    EXPECT_TRUE(o.closeWarnings);
}

TEST(AnalyserProtection, OffLimitStops)
{
    Frames f;
    f.rows[0].mass = 18;
    f.rows[0].integralOffLimit = 5e-9f;
    f.current[18] = 2e-9;
    EXPECT_TRUE(f.at(0.0).stopRows.empty());
    EXPECT_TRUE(f.at(2.0).stopRows.empty()); // 4e-9
    const ProtectionOutcome o = f.at(3.0);   // 6e-9
    EXPECT_EQ(o.stopRows, std::vector<int>{1});
    ASSERT_EQ(o.events.size(), 1u);
    EXPECT_EQ(o.events[0].level, 5);
    f.switches.stopEnable = 0;
    EXPECT_TRUE(f.at(4.0).stopRows.empty());
}
