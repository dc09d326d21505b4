// The editing rules of the "Setting Layout" dialog on a copy of the layout.
#include "settings/gas_tables.h"
#include "settings/graph_layout_edit.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(GraphLayoutEdit, SetGivesTheFirstSensorsTheGridRowByRowAndHidesTheRest)
{
    GraphLayoutSettings s = defaultGraphLayout();
    for (const auto& [x, y] : {std::pair{5, 7}, {0, 3}, {3, 0}, {33, 1}}) {
        EXPECT_FALSE(setLayoutGrid(s, x, y)) << x << " x " << y;
        EXPECT_EQ(s.columns, 8);
        EXPECT_EQ(s.sensor[32].shown, 1);
    }
    ASSERT_TRUE(setLayoutGrid(s, 3, 2));
    EXPECT_EQ(s.columns, 3);
    EXPECT_EQ(s.rows, 2);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(s.sensor[size_t(n)].shown, 1) << n;
        EXPECT_EQ(s.sensor[size_t(n)].column, (n - 1) % 3 + 1) << n;
        EXPECT_EQ(s.sensor[size_t(n)].row, (n - 1) / 3 + 1) << n;
    }
    for (int n = 7; n <= 32; ++n) {
        EXPECT_EQ(s.sensor[size_t(n)].shown, 0) << n;
        EXPECT_EQ(s.sensor[size_t(n)].column, 0) << n;
        EXPECT_EQ(s.sensor[size_t(n)].row, 0) << n;
    }
    EXPECT_TRUE(setLayoutGrid(s, 32, 1));
    EXPECT_TRUE(setLayoutGrid(s, 1, 1));
}

TEST(GraphLayoutEdit, ADroppedCellSwapsWithTheShownSensorThereAndStaysInsideTheGrid)
{
    GraphLayoutSettings s = defaultGraphLayout();
    ASSERT_TRUE(setLayoutGrid(s, 3, 2));
    // Sensor 1 onto sensor 5's cell (2, 2): 5 goes to (1, 1).
    ASSERT_TRUE(moveLayoutCell(s, 1, 2, 2));
    EXPECT_EQ(s.sensor[1].column, 2);
    EXPECT_EQ(s.sensor[1].row, 2);
    EXPECT_EQ(s.sensor[5].column, 1);
    EXPECT_EQ(s.sensor[5].row, 1);
    // Outside the grid nothing moves.
    EXPECT_FALSE(moveLayoutCell(s, 2, 4, 1));
    EXPECT_FALSE(moveLayoutCell(s, 2, 1, 3));
    EXPECT_EQ(s.sensor[2].column, 2);
    EXPECT_EQ(s.sensor[2].row, 1);
    // A hidden sensor at the target cell is not shown, so it keeps its cell.
    s.sensor[7] = {3, 2, 0};
    ASSERT_TRUE(moveLayoutCell(s, 2, 3, 2));
    EXPECT_EQ(s.sensor[6].column, 2);
    EXPECT_EQ(s.sensor[6].row, 1);
    EXPECT_EQ(s.sensor[7].column, 3);
    EXPECT_EQ(s.sensor[7].row, 2);
}

TEST(GraphLayoutEdit, APlacedSensorTakesItsCellAndOnlyAShownOneSwaps)
{
    GraphLayoutSettings s = defaultGraphLayout();
    ASSERT_TRUE(setLayoutGrid(s, 3, 2));
    placeLayoutSensor(s, 7, 1, 1, true);
    EXPECT_EQ(s.sensor[7].shown, 1);
    EXPECT_EQ(s.sensor[7].column, 1);
    EXPECT_EQ(s.sensor[1].column, 0); // 7's old cell
    EXPECT_EQ(s.sensor[1].row, 0);
    // Disabled: stored as entered, the sensor there stays.
    placeLayoutSensor(s, 2, 1, 1, false);
    EXPECT_EQ(s.sensor[2].shown, 0);
    EXPECT_EQ(s.sensor[2].column, 1);
    EXPECT_EQ(s.sensor[7].column, 1);
    EXPECT_EQ(s.sensor[7].row, 1);
}

TEST(GraphLayoutEdit, AxisOrderMessagesAreTheSystemsOwn)
{
    GraphLayoutSettings s = defaultGraphLayout();
    EXPECT_TRUE(layoutAxisOrderMessage(s, 0).isEmpty());
    s.yAxis[0] = {3, -9, 3, -9};
    EXPECT_EQ(layoutAxisOrderMessage(s, 0), QStringLiteral("Enter [Max of y Axis] larger than [Min of y Axis]. (Purtial Press)"));
    s.yAxis[0] = {4, -9, 3, -9};
    EXPECT_TRUE(layoutAxisOrderMessage(s, 0).isEmpty());
    s.yAxis[1] = {1, -9, 1, -8};
    s.yAxis[2] = {1, -9, 1, -8};
    s.yAxis[3] = {1, -9, 1, -8};
    // Only the graph of the chosen sub data is tested.
    EXPECT_TRUE(layoutAxisOrderMessage(s, 0).isEmpty());
    EXPECT_EQ(layoutAxisOrderMessage(s, 1), QStringLiteral("Enter [Max of y Axis] larger than [Min of y Axis]. (TP)"));
    EXPECT_EQ(layoutAxisOrderMessage(s, 2), QStringLiteral("Enter [Max of y Axis] larger than [Min of y Axis].  (Ana1)"));
    EXPECT_EQ(layoutAxisOrderMessage(s, 3), QStringLiteral("Enter [Max of y Axis] larger than [Min of y Axis]. (Ana2)"));
}

TEST(GraphLayoutEdit, ListLinesAndChannelNames)
{
    EXPECT_EQ(layoutListLine(3, "CVD-A", {2, 1, 1}, true), QByteArray("Sensor 3 CVD-A             2   1  On   On "));
    EXPECT_EQ(layoutListLine(12, "", {0, 0, 0}, false), QByteArray("Sensor12                   0   0  Off  Off"));
    GasNameTable gases;
    gases.setName(4, "He");
    EXPECT_EQ(layoutChannelName(3, gases), QByteArray("He"));
    EXPECT_EQ(layoutChannelName(300, gases), QByteArray("SubData"));
    EXPECT_EQ(layoutChannelName(301, gases), QByteArray("TP fromHost"));
    EXPECT_EQ(layoutChannelName(302, gases), QByteArray("Reserve"));
    EXPECT_EQ(layoutChannelName(309, gases), QByteArray("Reserve"));
    EXPECT_EQ(layoutChannelName(310, gases), QByteArray("Calc1"));
    EXPECT_EQ(layoutChannelName(409, gases), QByteArray("Calc100"));
}
