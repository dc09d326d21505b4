// Closing the program while a Trend run polls the simulator every 100 ms: the
// main frame closes the sensor window (the document stops its sensor), writes
// the profile behind its "Data Saving. Wait.." box and shuts the link down
// with its workers joined; nothing is posted to the frame once it is gone.
#include "workstation.h"

#include "platform/app_profile.h"
#include "platform/private_profile.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

TEST(ProgramExit, ClosingWhileATrendRunPollsStopsTheSensorAndWritesTheProfile)
{
    TempHome profileHome;
    AppProfile::instance().setFilePath(profileHome.file("profile.ini"));
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureTrend);
    options.recipe.run.trendIntervalTenths = 1;
    options.simulatorScript = {"noise 0", "current 28 1.5e-9"};
    {
        e2e::Workstation ws(options);
        QString error;
        ASSERT_TRUE(ws.start(&error)) << error.toStdString();
        ws.app().SettingsLoaded = 1;
        ASSERT_TRUE(ws.startRun());
        ASSERT_TRUE(ws.pumpUntil([&] { return ws.doc()->RecordCount() >= 5; }, 5000));

        // The operator closes the main window while replies are on their way.
        EXPECT_TRUE(ws.mainFrame().close());
        EXPECT_EQ(ws.app().SensorConnected[1], 0);
        EXPECT_EQ(ws.app().SensorDocument[1], nullptr);
        // The stop reached the sensor and the filament went off.
        EXPECT_GE(ws.simulator().count(1, "SP"), 1);
        EXPECT_GE(ws.simulator().count(1, "F0"), 1);
        ws.mainFrame().OnDestroy();
        EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
    }
    const PrivateProfileFile p = PrivateProfileFile::load(profileHome.file("profile.ini"));
    EXPECT_EQ(p.keys("Color").size(), 61u);
    EXPECT_EQ(p.keys("Bold_Color_forScan_TrendGraph").size(), 409u);
    EXPECT_TRUE(p.hasKey("BarState", "ToolBarState1"));
    // The document's close saved the sensor's settings.
    EXPECT_EQ(p.getString("Sensor1", "Recipe", ""), "3");
    AppProfile::instance().setFilePath(QString());
}

} // namespace
