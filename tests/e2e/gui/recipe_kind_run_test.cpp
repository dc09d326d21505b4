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
#include "view/gui/pendrix_ztx_view.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

using e2e::pumpUntil;

// Sensor 1 connected with its Scan recipe 3; its remembered Trend recipe is 4.
class RecipeKindRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(simulator.start(&error)) << error.toStdString();
        app.hooks.ctrlHeld = [] { return false; };
        ASSERT_TRUE(app.InitInstance({}));
        e2e::addSensorType(app);
        app.recipes[3] = e2e::recipeFor(MeasureScan);
        RecipeRecord trend = e2e::recipeFor(MeasureTrend);
        trend.channelMass[3] = 32;
        trend.channelOn[3] = 1;
        trend.run.trendIntervalTenths = 2;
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
        window = sensors.desktopServices().sensorFrame(1);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->document().measureMode, MeasureScan);
    }
    void TearDown() override
    {
        EXPECT_TRUE(app.cMainFrame()->close());
        app.ExitInstance();
    }
    // The operator clicks Trend on the window's Recipe bar; true once the
    // download went out.
    bool clickTrend()
    {
        window->OnUpdateFilMesButtons();
        QAction* trendButton = window->barAction(ID_RECIPE_TREND);
        if (!trendButton->isEnabled())
            return false;
        const qsizetype before = simulator.commands(1).size();
        trendButton->trigger();
        return pumpUntil([&] { return simulator.commands(1).size() > before + 20; }, 5000);
    }
    // Whether the window shows what a full redraw of its kind draws from the
    // same records (no event is served in between, so no sample arrives).
    // ZTX_VIEW_PNG names a folder for the pictures shown, to look at.
    ::testing::AssertionResult showsItsKind(const char* step)
    {
        CPendrixZTXView& view = *window->view();
        const QImage shown = view.surface().copy();
        if (const QByteArray folder = qgetenv("ZTX_VIEW_PNG"); !folder.isEmpty())
            shown.save(QString::fromLocal8Bit(folder) + QStringLiteral("/recipe-kind-%1.png").arg(QLatin1String(step)));
        view.OnDraw();
        if (shown == view.surface())
            return ::testing::AssertionSuccess();
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != view.surface().pixel(x, y);
        return ::testing::AssertionFailure() << step << ": " << differing << " pixels differ from the kind's full redraw";
    }

    e2e::ProgramHome env;
    e2e::SimulatorProcess simulator = env.simulator({"noise 0"});
    CPendrixZTXApp app;
    SensorConnectionHost sensors{app};
    CChildFrame* window = nullptr;
};

TEST_F(RecipeKindRun, TheTrendButtonOfAScanWindowDownloadsItsTrendRecipe)
{
    CPendrixZTXDoc& doc = window->document();
    EXPECT_TRUE(window->barAction(ID_RECIPE_SCAN)->isChecked());
    const qsizetype before = simulator.commands(1).size();
    ASSERT_TRUE(clickTrend());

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
    EXPECT_TRUE(env.boxes.calls().empty()) << env.boxes.calls()[0].text.toStdString();
}

// After the Trend button the window shows the Trend picture of the new
// recipe at once, and its run's start and stop draw no scan into it.
TEST_F(RecipeKindRun, TheWindowShowsTheNewKindAtOnceAndItsRunDrawsNoScanIntoIt)
{
    CPendrixZTXDoc& doc = window->document();
    CPendrixZTXView& view = *window->view();
    ASSERT_TRUE(pumpUntil([&] { return view.layoutCount() > 0; }, 5000));
    const int layouts = view.layoutCount();
    ASSERT_TRUE(clickTrend());
    EXPECT_TRUE(pumpUntil([&] { return view.layoutCount() > layouts; }, 2000)) << "no redraw after the new recipe";
    EXPECT_TRUE(showsItsKind("trend-button"));

    SensorControlBar& bar = *window->controlBar();
    bar.filButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return doc.FilamentOn != 0 && bar.mesButton()->isEnabled(); }, 5000));
    bar.mesButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return doc.Measuring && app.sensorState[1].measuring == 1; }, 5000));
    pumpUntil([] { return false; }, 50);
    EXPECT_TRUE(showsItsKind("run-start"));
    ASSERT_TRUE(pumpUntil([&] { return doc.RecordCount() >= 2; }, 8000)) << doc.RecordCount();
    bar.mesButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return !doc.Measuring; }, 8000));
    pumpUntil([] { return false; }, 50);
    EXPECT_TRUE(showsItsKind("run-stop"));
    EXPECT_TRUE(env.boxes.calls().empty()) << env.boxes.calls()[0].text.toStdString();
}

} // namespace
