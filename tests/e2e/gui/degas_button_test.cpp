// The degas button of the sensor window's graph view against the simulated
// sensor: the view only asks the run control, which holds the exchange.
#include "workstation.h"

#include "measure/run_timers.h"
#include "platform/clock.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

// A degas run started from the view's button 1029, one step on so that the
// power is on and Stop has to switch it off.
struct DegasRun
{
    explicit DegasRun(QStringList simulatorScript = {})
    {
        e2e::Workstation::Options options;
        options.recipe = e2e::recipeFor(MeasureDegas);
        options.simulatorScript = simulatorScript;
        ws = std::make_unique<e2e::Workstation>(options);
    }
    void start()
    {
        QString error;
        ASSERT_TRUE(ws->start(&error)) << error.toStdString();
        ws->window()->timers().setRealTicks(false);
        button = qobject_cast<QPushButton*>(ws->window()->view()->control(1029));
        ASSERT_NE(button, nullptr);
        ws->window()->controlBar()->filButton()->click();
        ASSERT_EQ(ws->doc()->FilamentOn, 1);
        const qsizetype before = ws->simulator().commands(1).size();
        button->click();
        ASSERT_EQ(ws->doc()->DegasRunning, 1);
        EXPECT_EQ(ws->doc()->Measuring, 1);
        EXPECT_EQ(button->text(), "Stop");
        const QList<QByteArray> sent = ws->simulator().commands(1).mid(before);
        EXPECT_EQ(sent.mid(0, 4), (QList<QByteArray>{"F0", "R0", "S0", "DM1"}));
        clock.advance(1000);
        ASSERT_TRUE(ws->window()->timers().fire(IDT_DEGAS_STEP));
        ASSERT_TRUE(ws->pumpUntil([&] { return !ws->window()->IsBusy(1); }, 3000));
        ASSERT_EQ(ws->doc()->DegasPowerFlag, 1);
    }
    // Stop on the button: what the sensor received for it.
    QList<QByteArray> stop()
    {
        const qsizetype running = ws->simulator().commands(1).size();
        button->click();
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(ws->doc()->DegasPowerFlag, 0);
        EXPECT_EQ(ws->doc()->DegasProcessingTime, 1 + 30);
        return ws->simulator().commands(1).mid(running);
    }
    // The run goes on for 30 s after Stop, then ends as interrupted.
    void runOut()
    {
        clock.advance(30000);
        ASSERT_TRUE(ws->window()->timers().fire(IDT_DEGAS_STEP));
        EXPECT_EQ(ws->doc()->DegasRunning, 0);
        EXPECT_EQ(button->text(), "Start");
        EXPECT_TRUE(button->isEnabled());
    }

    ManualClock clock{CTime(2024, 3, 15, 9, 0, 0)};
    ScopedClockOverride useClock{clock};
    std::unique_ptr<e2e::Workstation> ws;
    QPushButton* button = nullptr;
};

} // namespace

TEST(DegasButton, StartsAndStopsTheRunThroughTheRunControl)
{
    DegasRun run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    EXPECT_EQ(run.stop(), (QList<QByteArray>{"DG000", "F0"}));
    EXPECT_TRUE(run.ws->boxTexts().isEmpty());
    ASSERT_NO_FATAL_FAILURE(run.runOut());
    EXPECT_EQ(run.ws->boxTexts(), QStringList{"Degas was stopped."});
}

TEST(DegasButton, ARefusedPowerOffIsReportedOnceAndTheStopGoesOn)
{
    // The sensor refuses the power-off: its reply is not the 20 characters
    // of a degas reply.
    DegasRun run({"nak DG000"});
    ASSERT_NO_FATAL_FAILURE(run.start());
    // The exchange is tried three times before the reply counts as bad.
    EXPECT_EQ(run.stop(), (QList<QByteArray>{"DG000", "DG000", "DG000", "F0"}));
    const QString text = QStringLiteral("Sensor1\nThe communication error occurred by Degas power off");
    EXPECT_EQ(run.ws->boxTexts(), QStringList{text});
    ASSERT_EQ(run.ws->boxes().calls().size(), 1u);
    EXPECT_EQ(run.ws->boxes().calls()[0].caption, "Communication error");
    // The log keeps its lines in CR LF.
    const QByteArray line = "<CommError> " + text.toLatin1().replace("\n", "\r\n") + "\r\n";
    EXPECT_EQ(run.ws->commLog().count(line), 1) << run.ws->commLog().toStdString();
    ASSERT_NO_FATAL_FAILURE(run.runOut());
    EXPECT_EQ(run.ws->boxTexts(), (QStringList{text, "Degas was stopped."}));
}
