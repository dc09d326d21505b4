// The graph view of a sensor window on the whole program's road: the
// simulator as a process, its frames through the main frame into the
// document, and the document's refresh calls into the view. Each new sample
// of a Trend or a Scan run redraws its one picture without a relayout; only
// the document's UpdateAllViews lays the window out again, and the picture a
// refresh built is the one a full redraw builds from the same records.
#include "program_home.h"
#include "workstation.h"

#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

using e2e::pumpUntil;

struct RunCase
{
    const char* name;
    int mode;
    // The colour the picture must show once the samples arrive.
    COLORREF ColorTable::*colour;
    int channel; // a trend channel's colour instead, when > 0
};

bool pictureHolds(const QImage& picture, QRgb colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((row[x] & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    }
    return false;
}

class ViewRefreshRun : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(ViewRefreshRun, EachSampleRedrawsThePictureAndOnlyUpdateAllViewsLaysTheWindowOut)
{
    const RunCase& c = GetParam();
    e2e::ProgramHome env;
    e2e::SimulatorProcess simulator = env.simulator({"noise 0", "current 28 1.5e-9", "current 18 4e-10"});
    QString error;
    ASSERT_TRUE(simulator.start(&error)) << error.toStdString();
    CPendrixZTXApp app;
    SensorConnectionHost sensors(app);
    app.hooks.ctrlHeld = [] { return false; };
    ASSERT_TRUE(app.InitInstance({}));
    e2e::addSensorType(app);
    app.recipes[3] = e2e::recipeFor(c.mode);
    if (c.mode == MeasureTrend)
        app.recipes[3].run.trendIntervalTenths = 2;
    e2e::connectSensorOne(app);
    CChildFrame* window = sensors.desktopServices().sensorFrame(1);
    ASSERT_NE(window, nullptr);
    CPendrixZTXDoc& doc = window->document();
    CPendrixZTXView& view = *window->view();
    ASSERT_EQ(doc.measureMode, c.mode);

    window->controlBar()->filButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return doc.FilamentOn != 0 && window->controlBar()->mesButton()->isEnabled(); },
                          5000));
    window->controlBar()->mesButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return doc.RecordCount() >= 2; }, 8000)) << doc.RecordCount();

    // From here on the samples arrive while the window keeps its layout.
    const int layouts = view.layoutCount();
    const int refreshes = view.refreshCount();
    const quint32 records = doc.RecordCount();
    ASSERT_TRUE(pumpUntil([&] { return doc.RecordCount() >= records + 4; }, 10000)) << doc.RecordCount();
    EXPECT_GE(view.refreshCount() - refreshes, int(doc.RecordCount() - records));
    EXPECT_EQ(view.layoutCount(), layouts);
    EXPECT_GE(layouts, 1);

    const ColorTable& colours = app.colorTable;
    const COLORREF shown = c.channel > 0 ? graphChannelColor(colours, c.channel) : colours.*c.colour;
    EXPECT_TRUE(pictureHolds(view.m_memBitmap, toQColor(shown).rgb()));

    // What the refreshes left is what a full redraw of the same records
    // draws (no event is served in between, so no sample arrives).
    const QImage refreshed = view.m_memBitmap.copy();
    view.UpdateAllViews();
    EXPECT_EQ(view.layoutCount(), layouts + 1);
    EXPECT_TRUE(refreshed == view.m_memBitmap);

    window->controlBar()->mesButton()->click();
    pumpUntil([&] { return !doc.Measuring; }, 8000);
    EXPECT_TRUE(app.cMainFrame()->close());
    app.ExitInstance();
    EXPECT_TRUE(env.boxes.calls().empty()) << env.boxes.calls()[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Runs, ViewRefreshRun,
                         ::testing::Values(RunCase{"Trend", MeasureTrend, nullptr, 1},
                                           RunCase{"Scan", MeasureScan, &ColorTable::Bar, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
