#include "edpms_fixture.h"

#include <gtest/gtest.h>

using namespace ztx;
using namespace edpms_test;

class EdpmsRings : public ::testing::Test
{
protected:
    Docs docs;
    CEdpmsTcp client{docs.services()};
};

TEST_F(EdpmsRings, TheSecondRecordOfARunIsLineOne)
{
    CPendrixZTXDoc& d = docs.make(3);
    docs.addRecord(d, client, 1);
    EXPECT_EQ(client.store().waitingLines(3), 0);
    docs.addRecord(d, client, 2, 789);
    ASSERT_EQ(client.store().waitingLines(3), 1);
    const QByteArray line = lineText(client, 3, 0);
    EXPECT_TRUE(line.startsWith("01:20240131120001789:2.00E-04:+1.00E-99:+1.00E-99:CH01_2.00E-07:CH02_4.00E-07:CH03_"))
        << line.constData();
    docs.addRecord(d, client, 3);
    EXPECT_TRUE(lineText(client, 3, 1).startsWith("02:"));

    // A new run: the ring is emptied at its second record.
    d.ResetMeasurementData();
    docs.addRecord(d, client, 4);
    EXPECT_EQ(client.store().waitingLines(3), 2);
    docs.addRecord(d, client, 5);
    EXPECT_EQ(client.store().waitingLines(3), 1);
    EXPECT_TRUE(lineText(client, 3, 0).startsWith("01:"));
}

TEST_F(EdpmsRings, OnlyTheSwitchedOnChannelsCarryValuesInTheirRank)
{
    CPendrixZTXDoc& d = docs.make(2, 0);
    d.Recipe.channelOn[2] = 1;
    d.Recipe.channelMass[2] = 28;
    d.measured[3] = 1;
    d.measuredCount = 1;
    docs.addRecord(d, client, 1);
    docs.addRecord(d, client, 5);
    const QByteArray line = lineText(client, 2, 0);
    EXPECT_TRUE(line.contains(":CH02_1.00E-99:CH03_5.00E-07:CH04_1.00E-99:")) << line.constData();
}

TEST_F(EdpmsRings, NumberingRestartsWhenTheCountChanges)
{
    CPendrixZTXDoc& d = docs.make(1);
    client.SetSampleCnt(1, 3);
    for (int i = 0; i < 6; ++i)
        docs.addRecord(d, client, 1);
    // Lines 1 2 3 1 2 from the second record on.
    EXPECT_TRUE(lineText(client, 1, 3).startsWith("01:"));
    EXPECT_TRUE(lineText(client, 1, 4).startsWith("02:"));
    client.SetSampleCnt(1, 5);
    docs.addRecord(d, client, 1);
    EXPECT_TRUE(lineText(client, 1, 5).startsWith("01:"));
}

TEST_F(EdpmsRings, AFullRingDropsItsOldestBatch)
{
    CPendrixZTXDoc& d = docs.make(4);
    docs.addRecord(d, client, 1);
    for (int i = 0; i < 499; ++i)
        docs.addRecord(d, client, 1);
    EXPECT_EQ(client.store().waitingLines(4), 499);
    docs.addRecord(d, client, 1);   // the 500th line fills the ring: 10 go
    EXPECT_EQ(client.store().waitingLines(4), 490);
    for (int i = 0; i < 10; ++i)
        docs.addRecord(d, client, 1);
    EXPECT_EQ(client.store().waitingLines(4), 490);
}

TEST_F(EdpmsRings, SensorsBeyondTheUnitsFillTheirRingsToo)
{
    CPendrixZTXDoc& d = docs.make(20);
    for (int i = 0; i < 30; ++i)
        docs.addRecord(d, client, 1);
    EXPECT_EQ(client.store().waitingLines(20), 29);
    EXPECT_EQ(client.SampleCnt(20), 0);
    for (int i = 0; i < 600; ++i)
        docs.addRecord(d, client, 1);
    EXPECT_GT(client.store().waitingLines(20), 0);
}

TEST_F(EdpmsRings, AStoreStartedInTheRunKeepsTheRingAndItsNumbering)
{
    CPendrixZTXDoc& d = docs.make(5);
    for (int i = 0; i < 4; ++i)
        docs.addRecord(d, client, 1);
    ASSERT_EQ(client.store().waitingLines(5), 3);
    docs.rotate(d);
    docs.addRecord(d, client, 7);
    docs.addRecord(d, client, 8);
    EXPECT_EQ(client.store().waitingLines(5), 5);
    EXPECT_TRUE(lineText(client, 5, 3).startsWith("04:"));
    EXPECT_TRUE(lineText(client, 5, 3).contains(":CH01_7.00E-07:"));
    EXPECT_TRUE(lineText(client, 5, 4).startsWith("05:"));
}

TEST_F(EdpmsRings, MillisecondsPastTheTableAreNotKept)
{
    EdpmsStore store;
    store.storeMillis(1, 299999, 123);
    store.storeMillis(1, 300000, 456);
    store.storeMillis(33, 0, 1);
    EXPECT_EQ(store.millis(1, 299999), 123);
    EXPECT_EQ(store.millis(1, 300000), 0);
    EXPECT_EQ(store.millis(33, 0), 0);
}
