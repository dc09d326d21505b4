// The abnormal ends of a run against the simulator: a reply that never comes,
// a reply the frame check refuses, a sensor fault, and a stop command the
// sensor refuses.
#include "workstation.h"

#include "alarms/gui/dlg_es_error.h"
#include "measure/run_timers.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ztx;

namespace {

// A Trend run of one request a second; `faultAt` lines of the simulator's
// script apply once the run goes.
e2e::Workstation::Options trendRun(QStringList faultLines)
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureTrend);
    options.simulatorScript = QStringList{"noise 0", "current 28 1.5e-9"} + faultLines;
    options.retryCount = 3;
    return options;
}

} // namespace

TEST(FaultRuns, AReplyThatNeverComesIsReportedOnceAndStopsTheRun)
{
    // The three tries of one exchange go unanswered.
    e2e::Workstation ws(trendRun({"at 3 drop 3"}));
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_TRUE(ws.startRun());
    ASSERT_TRUE(ws.pumpUntil([&] { return !ws.doc()->Measuring; }, 8000));
    ws.pumpFor(300);

    EXPECT_EQ(ws.boxTexts(), QStringList{"The communication error occurred. "});
    ASSERT_EQ(ws.boxes().calls().size(), 1u);
    EXPECT_EQ(ws.boxes().calls()[0].caption, "Communication error Sensor 1");
    EXPECT_EQ(ws.commLog().count("<CommError> The communication error occurred. \r\n"), 1);
    EXPECT_GE(ws.doc()->RecordCount(), 1u);
    // The run was stopped, and no data read followed the stop; the window's
    // own status and ON-time polls may still follow it.
    const auto sent = ws.simulator().commands(1);
    ASSERT_TRUE(sent.contains("SP"));
    EXPECT_FALSE(sent.mid(sent.lastIndexOf("SP")).contains("RD"));
    EXPECT_EQ(ws.runEnds().abnormalEnds, 1);
    EXPECT_FALSE(ws.window()->timers().isActive(IDT_TREND));
}

TEST(FaultRuns, AReplyTheFrameCheckRefusesIsACheckSumError)
{
    // A refusal of the data read: a frame with a right checksum but not of the
    // length a Trend reply has.
    e2e::Workstation ws(trendRun({"at 3 nak RD"}));
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_TRUE(ws.startRun());
    ASSERT_TRUE(ws.pumpUntil([&] { return !ws.doc()->Measuring; }, 8000));

    EXPECT_EQ(ws.boxTexts(), QStringList{"The communication error occurred. (CheckSum Err)"});
    EXPECT_EQ(ws.boxes().calls()[0].caption, "Communication error Sensor 1");
    EXPECT_EQ(ws.replies().failed[1], 1);
}

TEST(FaultRuns, AFilamentFaultAbortsWithTheErrorReportPolledUntilAcknowledged)
{
    // Bit 16: the filament.
    e2e::Workstation ws(trendRun({"at 3 error-bits 10"}));
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_TRUE(ws.startRun());
    // The window's own sensor error report.
    const QPointer<CDlgEsError>& report = ws.window()->sensorErrorReports().SensorErrorReport;
    ASSERT_TRUE(ws.pumpUntil([&] { return !report.isNull(); }, 8000));
    const CDlgEsError* opened = report.data();
    ASSERT_TRUE(ws.pumpUntil([&] { return !ws.doc()->Measuring; }, 3000));
    EXPECT_EQ(report->ErrorBits, 16);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(ws.doc()->ErrorReportOpen, 1);
    EXPECT_EQ(ws.simulator().commands(1).count("SP"), 1);
    EXPECT_EQ(ws.runEnds().abnormalEnds, 1);
    EXPECT_EQ(ws.window()->controlBar()->lampState(IDC_LAMP_FILAMENT), LampError);

    // Unacknowledged, timer 23 comes back every 100 ms; the fault is not reported again.
    ws.pumpFor(1500);
    const auto& sets = ws.timerSets();
    const int polls = int(std::count(sets.begin(), sets.end(), std::make_pair(int(IDT_WAIT_DIALOG1), 100)));
    EXPECT_GE(polls, 8);
    EXPECT_EQ(report.data(), opened);

    // The operator presses its OK; the next poll closes it.
    auto* ok = report->findChild<QPushButton*>(QStringLiteral("id_1"));
    ASSERT_NE(ok, nullptr);
    ok->click();
    ASSERT_TRUE(ws.pumpUntil([&] { return ws.doc()->ErrorReportOpen == 0; }, 1000));
    EXPECT_TRUE(report.isNull());
    EXPECT_FALSE(ws.window()->timers().isActive(IDT_WAIT_DIALOG1));
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}

TEST(FaultRuns, TheStopReplyTurnsTheInspectionHandshakeAlsoAfterARefusedStop)
{
    struct Case
    {
        QStringList script;
        QStringList boxes;
    } cases[] = {
        {{}, {}},
        {{"nak SP"}, {"The communication error occurred in the SP command. Stop measurement."}},
    };
    for (const Case& c : cases) {
        e2e::Workstation ws(trendRun(c.script));
        QString error;
        ASSERT_TRUE(ws.start(&error)) << error.toStdString();
        ASSERT_TRUE(ws.startRun());
        ws.runControl().m_inspectRunWait = 1;
        ASSERT_TRUE(ws.stopRun());
        EXPECT_EQ(ws.runControl().m_inspectRunWait, 2);
        EXPECT_EQ(ws.boxTexts(), c.boxes);
        EXPECT_EQ(ws.runEnds().runsEnded, 1);
    }
}
