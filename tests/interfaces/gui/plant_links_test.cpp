#include "app/gui/plant_links_host.h"

#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "common/temp_home.h"
#include "interfaces/plc_interface.h"

#include <gtest/gtest.h>

using namespace ztx;

// Every sensor document gets the one PLC link as its plant neighbour, and
// the application's PLC steps reach the plant links.
TEST(PlantLinks, EveryDocumentGetsTheOnePlcLink)
{
    TempHome home;
    CPendrixZTXApp app;
    PlantLinksHost plant(app);
    SensorConnectionHost sensors(app);
    plant.serve(sensors);

    PlcLink* first = sensors.desktopServices().PlantNeighbours(1).plc;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, static_cast<PlcLink*>(&plant.links().plc()));
    EXPECT_EQ(sensors.desktopServices().PlantNeighbours(32).plc, first);

    EXPECT_TRUE(app.hooks.startPlcLink);
    EXPECT_TRUE(app.hooks.createPlcLog);
    EXPECT_TRUE(app.hooks.stopPlcLink);
    EXPECT_TRUE(app.hooks.deletePlcLog);
    EXPECT_TRUE(app.hooks.closeCompanionPrograms);
}

TEST(PlantLinks, HooksGoWithTheHost)
{
    TempHome home;
    CPendrixZTXApp app;
    {
        PlantLinksHost plant(app);
    }
    EXPECT_FALSE(app.hooks.startPlcLink);
    EXPECT_FALSE(app.hooks.stopPlcLink);
}
