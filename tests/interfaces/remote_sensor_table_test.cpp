// The host link's table and its resets.
#include "interfaces/remote_sensor_table.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {
void fill(RemoteSensorTable& t, int n)
{
    t.SetSensorState(n, 1);
    t.SetSensorUnit(n, 2);
    t.SetSensorMasses(n, std::array<int, 20>{18, 28});
    t.SetSensorValues(n, std::vector<float>{1.f, 2.f});
    t.SetSensorFlags(n, std::vector<int>{4, 8});
}
bool cleared(const RemoteSensorRecord& r)
{
    for (int k = 0; k < 20; ++k)
        if (r.mass[size_t(k)] || r.value[size_t(k)] != 0.f || r.flags[size_t(k)])
            return false;
    return r.state == 0;
}
} // namespace

TEST(RemoteSensorTable, ResetOfOneRowAndOfAll)
{
    RemoteSensorTable t;
    for (int n = 1; n <= 32; ++n)
        fill(t, n);
    t.ResetSensor(17);
    for (int n = 1; n <= 32; ++n) {
        EXPECT_EQ(cleared(t.row(n)), n == 17) << n;
        EXPECT_EQ(t.row(n).unitCode, 2);
    }
    for (int n : {0, 33, -1}) {
        for (int k = 1; k <= 32; ++k)
            fill(t, k);
        t.ResetSensor(n);
        for (int k = 1; k <= 32; ++k) {
            EXPECT_TRUE(cleared(t.row(k))) << n << " " << k;
            EXPECT_EQ(t.row(k).unitCode, 2);
        }
    }
}

TEST(RemoteSensorTable, ShortArraysPadWithZeroAndOutOfRangeSensorsAreIgnored)
{
    RemoteSensorTable t;
    t.SetSensorMasses(1, std::array<int, 20>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    t.SetSensorMasses(1, std::vector<int>{5});
    EXPECT_EQ(t.row(1).mass[0], 5);
    EXPECT_EQ(t.row(1).mass[19], 0);
    t.SetSensorValues(1, std::vector<float>(25, 3.f));
    EXPECT_EQ(t.row(1).value[19], 3.f);
    t.SetSensorState(0, 1);
    t.SetSensorState(33, 1);
    EXPECT_EQ(t.GetSensorState(0), 0);
    EXPECT_EQ(t.GetSensorState(33), 0);
}
