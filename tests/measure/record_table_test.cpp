#include "measure/measure_codes.h"
#include "measure/record_table.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(RecordTable, AllocatesInOrderAndClearsTheRecord)
{
    std::vector<CZTXData> table;
    ASSERT_TRUE(allocRecordSlot(table, 0, 23, false));
    ASSERT_TRUE(allocRecordSlot(table, 1, 303, true));
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].values.size(), 23u);
    EXPECT_TRUE(table[0].calcValues.empty());
    EXPECT_EQ(table[1].calcValues.size(), size_t(CZTXData::CalcChannels));
    EXPECT_EQ(table[1].stepId, 0);
    EXPECT_EQ(table[1].lotId[0], 0);
}

TEST(RecordTable, AnOccupiedSlotIsReplacedNotLeaked)
{
    std::vector<CZTXData> table;
    ASSERT_TRUE(allocRecordSlot(table, 0, 5, true));
    table[0].values[0] = 7.0f;
    table[0].stepId = 9;
    table[0].lotId[0] = 'L';
    table[0].calcValues[3] = 1.0f;
    ASSERT_TRUE(allocRecordSlot(table, 0, 2, false));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].values, std::vector<float>({0.0f, 0.0f}));
    EXPECT_TRUE(table[0].calcValues.empty());
    EXPECT_EQ(table[0].stepId, 0);
    EXPECT_EQ(table[0].lotId[0], 0);
}

TEST(RecordTable, RefusesIndexesOutsideOrBehindTheTable)
{
    std::vector<CZTXData> table;
    EXPECT_FALSE(allocRecordSlot(table, -1, 1, false));
    EXPECT_FALSE(allocRecordSlot(table, 1, 1, false)); // would leave slot 0 empty
    EXPECT_FALSE(allocRecordSlot(table, kRecordSlots, 1, false));
    EXPECT_FALSE(allocRecordSlot(table, 0, -3, false));
    EXPECT_TRUE(table.empty());
}

TEST(RecordTable, RefusesMoreValuesThanARecordCarries)
{
    std::vector<CZTXData> table;
    EXPECT_FALSE(allocRecordSlot(table, 0, kMaxRecordValues + 1, false));
    EXPECT_TRUE(allocRecordSlot(table, 0, kMaxRecordValues, false));
}

TEST(RecordTable, SpareRoomStaysSmall)
{
    std::vector<CZTXData> table;
    for (int i = 0; i < 100000; ++i)
        ASSERT_TRUE(allocRecordSlot(table, i, 23, false));
    EXPECT_LE(double(table.capacity()), 1.07 * double(table.size()));
    releaseRecordSlots(table);
    EXPECT_EQ(table.capacity(), 0u);
}
