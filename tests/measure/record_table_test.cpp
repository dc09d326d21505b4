#include "measure/measure_codes.h"
#include "measure/record_table.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(RecordTable, AllocatesInOrderAndClearsTheRecord)
{
    std::vector<CZTXData> slots;
    ASSERT_TRUE(allocRecordSlot(slots, 0, 23, false));
    ASSERT_TRUE(allocRecordSlot(slots, 1, 303, true));
    EXPECT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].values.size(), 23u);
    EXPECT_TRUE(slots[0].calcValues.empty());
    EXPECT_EQ(slots[1].calcValues.size(), size_t(CZTXData::CalcChannels));
    EXPECT_EQ(slots[1].stepId, 0);
    EXPECT_EQ(slots[1].lotId[0], 0);
}

TEST(RecordTable, AnOccupiedSlotIsReplacedNotLeaked)
{
    std::vector<CZTXData> slots;
    ASSERT_TRUE(allocRecordSlot(slots, 0, 5, true));
    slots[0].values[0] = 7.0f;
    slots[0].stepId = 9;
    slots[0].lotId[0] = 'L';
    slots[0].calcValues[3] = 1.0f;
    ASSERT_TRUE(allocRecordSlot(slots, 0, 2, false));
    EXPECT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].values, std::vector<float>({0.0f, 0.0f}));
    EXPECT_TRUE(slots[0].calcValues.empty());
    EXPECT_EQ(slots[0].stepId, 0);
    EXPECT_EQ(slots[0].lotId[0], 0);
}

TEST(RecordTable, RefusesIndexesOutsideOrBehindTheTable)
{
    std::vector<CZTXData> slots;
    EXPECT_FALSE(allocRecordSlot(slots, -1, 1, false));
    EXPECT_FALSE(allocRecordSlot(slots, 1, 1, false)); // would leave slot 0 empty
    EXPECT_FALSE(allocRecordSlot(slots, kRecordSlots, 1, false));
    EXPECT_FALSE(allocRecordSlot(slots, 0, -3, false));
    EXPECT_TRUE(slots.empty());
}

TEST(RecordTable, RefusesMoreValuesThanARecordCarries)
{
    std::vector<CZTXData> slots;
    EXPECT_FALSE(allocRecordSlot(slots, 0, kMaxRecordValues + 1, false));
    EXPECT_TRUE(allocRecordSlot(slots, 0, kMaxRecordValues, false));
}

TEST(RecordTable, SpareRoomStaysSmall)
{
    std::vector<CZTXData> slots;
    for (int i = 0; i < 100000; ++i)
        ASSERT_TRUE(allocRecordSlot(slots, i, 23, false));
    EXPECT_LE(double(slots.capacity()), 1.07 * double(slots.size()));
    releaseRecordSlots(slots);
    EXPECT_EQ(slots.capacity(), 0u);
}
