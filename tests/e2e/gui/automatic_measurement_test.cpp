// The automatic measurement in the running window: a sensor connected under
// AutoMesFlag starts in Remote mode, its window polls the gauge every second,
// a pressure below the start pressure starts a run and one above the end
// pressure stops it, with nothing pressed.
#include "workstation.h"

#include "measure/run_timers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

// Serves events until `done` holds or `ms` have passed.
bool serveUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

TEST(AutomaticMeasurement, TheWindowPollsTheGaugeAndStartsAndStopsItsRunsByThePressure)
{
    e2e::Workstation::Options o;
    o.recipe = e2e::recipeFor(MeasureTrend);
    o.recipe.trendUnitY = 1; // Remote runs are in pressure
    // Gauge kind 2: 3.0 V is 0.36 Pa, under the start pressure of 1.0 Pa;
    // 4.5 V is 5.3 Pa, over the end pressure of 1.6 Pa. Three seconds each.
    o.simulatorScript = {"noise 0", "gauge-cycle 3.0 4.5 6"};
    o.sensorSettings = [](SensorSettings& s) {
        s.analogInputAuto.MesDelayTime = 0;
        s.analogInput.GaugeKind = 2;
    };
    e2e::Workstation w(o);
    w.app().AutoMesFlag = 1;
    QString error;
    ASSERT_TRUE(w.start(&error)) << error.toStdString();
    CPendrixZTXDoc& doc = *w.doc();
    EXPECT_EQ(doc.RemoteMode, 1);
    // The window's own timers are armed on its timer host.
    for (const int id : {int(IDT_ON_TIME), int(IDT_REMOTE_POLL)})
        EXPECT_TRUE(w.window()->timers().isActive(id)) << "timer " << id;

    EXPECT_TRUE(serveUntil([&] { return doc.Measuring && doc.RecordCount() > 0; }, 7000))
        << "no automatic start; gauge polls " << w.simulator().count(e2e::Workstation::kSensor, "GV") << ", boxes: "
        << w.boxTexts().join(" / ").toStdString();
    EXPECT_TRUE(serveUntil([&] { return !doc.Measuring && !doc.SwitchingInProgress; }, 7000))
        << "no automatic stop";
    EXPECT_TRUE(w.boxTexts().isEmpty()) << w.boxTexts().join(" / ").toStdString();
}
