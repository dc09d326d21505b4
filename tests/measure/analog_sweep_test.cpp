#include "measure/analog_sweep.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

TEST(AnalogSweep, ValuesLandAtTheirPoints)
{
    auto display = std::make_unique<STRUCT_Data_Analog>();
    auto working = std::make_unique<STRUCT_Data_Analog>();
    float v[20];
    for (int i = 0; i < 20; ++i)
        v[i] = float(i + 1);
    struct Case
    {
        int index;
        int firstPoint;
        int stored;
    };
    const Case cases[] = {
        {1, 0, 20}, {0, 0, 20}, {21, 20, 20}, {8173, 8172, 20}, {8180, 8179, 13}, {8192, 8191, 1}, {8193, 8192, 0},
    };
    for (const Case& c : cases) {
        *display = {};
        EXPECT_EQ(placeAnalogValues(*display, *working, c.index, v, 20), c.stored) << c.index;
        if (c.stored > 0) {
            EXPECT_EQ(display->point[size_t(c.firstPoint)], 1.0f) << c.index;
            EXPECT_EQ(working->point[size_t(c.firstPoint)], 1.0f) << c.index;
        }
    }
}

TEST(AnalogSweep, RestartIsAnIndexBelowThePreviousFrame)
{
    EXPECT_FALSE(analogSweepRestarted(1, 0));
    EXPECT_FALSE(analogSweepRestarted(21, 1));
    EXPECT_TRUE(analogSweepRestarted(1, 21));
    EXPECT_FALSE(analogSweepRestarted(analogFrameIndex(0), 1));
    EXPECT_EQ(analogFrameIndex(0), 1);
}
