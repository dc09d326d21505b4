// The Recipe bar of a connected sensor window against the simulator process:
// the Trend button of a Scan window downloads the sensor's remembered Trend
// recipe, in the order of a recipe download, and the bar shows Trend pressed.
#include "program_home.h"
#include "workstation.h"

#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/message_service.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

using e2e::pumpUntil;

TEST(RecipeKindRun, TheTrendButtonOfAScanWindowDownloadsItsTrendRecipe)
{
    e2e::ProgramHome env;
    RecordingMessageService& boxes = env.boxes;
    e2e::SimulatorProcess simulator = env.simulator({"noise 0"});
    QString error;
    ASSERT_TRUE(simulator.start(&error)) << error.toStdString();
    CPendrixZTXApp app;
    SensorConnectionHost sensors(app);
    app.hooks.ctrlHeld = [] { return false; };
    ASSERT_TRUE(app.InitInstance({}));
    e2e::addSensorType(app);
    app.recipes[3] = e2e::recipeFor(MeasureScan);
    RecipeRecord trend = e2e::recipeFor(MeasureTrend);
    trend.channelMass[3] = 32;
    trend.channelOn[3] = 1;
    app.recipes[4] = trend;
    SensorSettings& s = app.sensorSettings[1];
    s.Type = 0;
    s.Collector = 1;
    s.FILButton = 7;
    s.LastRecipeOfKind[0] = 3;
    s.LastRecipeOfKind[MeasureScan] = 3;
    s.LastRecipeOfKind[MeasureTrend] = 4;
    app.Address[1].activeAddress = linktest::kLoopback;
    app.hooks.connectSensor(1);
    CChildFrame* window = sensors.desktopServices().sensorFrame(1);
    ASSERT_NE(window, nullptr);
    CPendrixZTXDoc& doc = window->document();
    ASSERT_EQ(doc.measureMode, MeasureScan);
    EXPECT_TRUE(window->barAction(ID_RECIPE_SCAN)->isChecked());

    // The operator clicks Trend on the window's Recipe bar.
    window->OnUpdateFilMesButtons();
    QAction* trendButton = window->barAction(ID_RECIPE_TREND);
    ASSERT_TRUE(trendButton->isEnabled());
    const qsizetype before = simulator.commands(1).size();
    trendButton->trigger();
    ASSERT_TRUE(pumpUntil([&] { return simulator.commands(1).size() > before + 20; }, 5000));

    EXPECT_EQ(doc.measureMode, MeasureTrend);
    EXPECT_EQ(doc.recipeNo, 4);
    EXPECT_TRUE(window->barAction(ID_RECIPE_TREND)->isChecked());
    EXPECT_FALSE(window->barAction(ID_RECIPE_SCAN)->isChecked());
    // Kind 2 leaves the sensor's current recipe entry as it was.
    EXPECT_EQ(app.LastRecipeOfKind(1)[0], 3);
    const QList<QByteArray> sent = simulator.commands(1).mid(before);
    const QList<QByteArray> expected = {"MO2", "SD2", "IV070", "CH01004", "CH02028", "CH03044", "CH04032", "CH05000"};
    qsizetype at = -1;
    for (const QByteArray& c : expected) {
        const qsizetype next = sent.indexOf(c, at + 1);
        ASSERT_GT(next, at) << c.toStdString() << " not after the command before it";
        at = next;
    }
    EXPECT_GE(sent.indexOf("CH20000", at), at);
    EXPECT_TRUE(boxes.calls().empty()) << boxes.calls()[0].text.toStdString();

    EXPECT_TRUE(app.cMainFrame()->close());
    app.ExitInstance();
}

} // namespace
