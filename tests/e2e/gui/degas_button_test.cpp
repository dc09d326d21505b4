// The degas button of the sensor window's graph view against the simulated
// sensor: the view only asks the run control, which holds the exchange.
#include "workstation.h"

#include "measure/run_timers.h"
#include "platform/clock.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace ztx;

TEST(DegasButton, StartsAndStopsTheRunThroughTheRunControl)
{
    ManualClock clock(CTime(2024, 3, 15, 9, 0, 0));
    ScopedClockOverride useClock(clock);
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureDegas);
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ws.window()->timers().setRealTicks(false);
    CPendrixZTXDoc& doc = *ws.doc();

    auto* button = qobject_cast<QPushButton*>(ws.window()->view()->control(1029));
    ASSERT_NE(button, nullptr);

    ws.window()->controlBar()->filButton()->click();
    ASSERT_EQ(doc.FilamentOn, 1);
    const qsizetype before = ws.simulator().commands(1).size();
    button->click();
    ASSERT_EQ(doc.DegasRunning, 1);
    EXPECT_EQ(doc.Measuring, 1);
    EXPECT_EQ(button->text(), "Stop");
    QList<QByteArray> sent = ws.simulator().commands(1).mid(before);
    EXPECT_EQ(sent.mid(0, 4), (QList<QByteArray>{"F0", "R0", "S0", "DM1"}));

    // One step switches the power on, so Stop has to switch it off.
    clock.advance(1000);
    ASSERT_TRUE(ws.window()->timers().fire(IDT_DEGAS_STEP));
    ASSERT_TRUE(ws.pumpUntil([&] { return !ws.window()->IsBusy(1); }, 3000));
    ASSERT_EQ(doc.DegasPowerFlag, 1);

    const qsizetype running = ws.simulator().commands(1).size();
    button->click();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(doc.DegasPowerFlag, 0);
    EXPECT_EQ(doc.DegasProcessingTime, 1 + 30);
    sent = ws.simulator().commands(1).mid(running);
    EXPECT_EQ(sent, (QList<QByteArray>{"DG000", "F0"}));
    EXPECT_TRUE(ws.boxTexts().isEmpty());

    clock.advance(30000);
    ASSERT_TRUE(ws.window()->timers().fire(IDT_DEGAS_STEP));
    EXPECT_EQ(doc.DegasRunning, 0);
    EXPECT_EQ(button->text(), "Start");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(ws.boxTexts(), QStringList{"Degas was stopped."});
}
