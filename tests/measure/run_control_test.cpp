// The run control against recording neighbours: the tick rule of every
// timer, the poll cycle, start and stop with their questions, the abnormal
// ends, the degassing run on a stepped clock and the ON-time alarm.
#include "run_control_rig.h"

#include "measure/run_timers.h"
#include "settings/app_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace ztx;

namespace {

RecipeRecord trendAt1000ms()
{
    RecipeRecord r = trendRecipe({28, 32});
    r.run.trendIntervalAuto = 0;
    r.run.trendIntervalTenths = 10;
    return r;
}

RecipeRecord recipeOfMode(int mode)
{
    RecipeRecord r = trendAt1000ms();
    r.mode = qint8(mode);
    r.run.degasMode = 1;
    r.run.degasMaxPower = 40;
    r.run.degasHours = 0;
    r.run.degasMinutes = 10;
    return r;
}

QByteArray statusReply(int bits, bool filament = true)
{
    SensorStatus s;
    s.errorBits = bits;
    s.filamentOn = filament;
    s.rfOn = filament;
    return buildSensorStatusReply(RunControlRig::kSensor, s);
}

const std::string kCommErrorBox = "box The communication error occurred.  | Communication error Sensor 3";

// The PLC's mode word and the host row carry the fault before the box opens.
void expectThePlantToldBeforeTheBox(RunControlRig& rig)
{
    const size_t box = rig.at(kCommErrorBox);
    ASSERT_LT(box, rig.journal.size());
    EXPECT_LT(rig.at("plc mode 0"), box);
    EXPECT_LT(rig.at("host state 2"), box);
}

} // namespace

TEST(RunControlTimers, EveryTimerButRemotePollingComesBackSoonWhileTheLinkIsBusy)
{
    for (int id : SensorWindowTimerIds()) {
        RunControlRig rig;
        rig.use(trendAt1000ms());
        rig.app.AutoMesFlag = 1;
        rig.doc->RemoteMode = 1;
        rig.busy = true;
        rig.timers[id] = 5000;
        rig.rc->OnTimer(id);
        if (id == IDT_REMOTE_POLL) {
            // Not held back: its gauge request has a pending flag of its own.
            EXPECT_EQ(rig.count("gauge"), 1);
            EXPECT_EQ(rig.armed(id), kRemotePollMs);
            continue;
        }
        const int expected = id >= IDT_SCAN && id <= IDT_CALIB ? 40 : 100;
        EXPECT_EQ(rig.armed(id), expected) << "timer " << id;
        EXPECT_EQ(rig.timers.size(), 1u) << "timer " << id;
        EXPECT_TRUE(rig.journal.empty()) << "timer " << id;
    }
}

TEST(RunControlTimers, TrendPollAsksOncePerPeriodAndLateRepliesHoldItAt40ms)
{
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.startRun();
    ASSERT_EQ(rig.armed(IDT_TREND), 1000);

    rig.fire(IDT_TREND);
    EXPECT_EQ(rig.count("read"), 1);
    EXPECT_EQ(rig.armed(IDT_TREND), 1000);
    EXPECT_EQ(rig.armed(IDT_TREND_CYCLE2), 2000);

    rig.busy = true;
    rig.fire(IDT_TREND);
    rig.fire(IDT_TREND);
    EXPECT_EQ(rig.count("read"), 1);
    EXPECT_EQ(rig.armed(IDT_TREND), 40);

    rig.busy = false;
    rig.fire(IDT_TREND);
    EXPECT_EQ(rig.count("read"), 2);
    EXPECT_EQ(rig.armed(IDT_TREND), 1000);

    // A SEM change holds the polling: the timer keeps its pace, nothing is asked.
    rig.rc->HoldTrend(2500);
    EXPECT_EQ(rig.armed(IDT_TREND_SETTLE), 2500);
    rig.fire(IDT_TREND);
    EXPECT_EQ(rig.count("read"), 2);
    EXPECT_EQ(rig.armed(IDT_TREND), 1000);
    rig.fire(IDT_TREND_SETTLE);
    EXPECT_FALSE(rig.rc->TrendHold());
    rig.fire(IDT_TREND);
    EXPECT_EQ(rig.count("read"), 3);
}

TEST(RunControlTimers, EachModeArmsItsPollTimerOnTheStartReply)
{
    struct Case
    {
        int mode;
        int timer;
        int firstMs;
    } cases[] = {
        {MeasureScan, IDT_SCAN, 0}, // the scan period, checked below
        {MeasureTrend, IDT_TREND, 1000},  {MeasureHeLeak, IDT_TREND, 1000},
        {MeasureAnalog, IDT_ANALOG, 100}, {MeasureCalibration, IDT_CALIB, 3000},
    };
    for (const Case& c : cases) {
        RunControlRig rig;
        rig.use(recipeOfMode(c.mode));
        rig.rc->OnMesButton();
        EXPECT_EQ(rig.count("link start"), 1) << c.mode;
        rig.rc->OnStartStopReply(1);
        const int expected = c.firstMs ? c.firstMs : int(rig.doc->ScanPeriodMs());
        EXPECT_EQ(rig.armed(c.timer), expected) << c.mode;
        EXPECT_EQ(rig.app.sensorState[RunControlRig::kSensor].measuring, 1) << c.mode;
        if (c.mode == MeasureCalibration) {
            EXPECT_EQ(rig.armed(IDT_STATUS_WATCH), 0);
            EXPECT_EQ(rig.doc->SavedSemSetting, rig.doc->semHv);
        }
        // After the first calibration request the period is 1000 ms.
        rig.fire(c.timer);
        EXPECT_EQ(rig.count("read"), 1) << c.mode;
        if (c.mode == MeasureCalibration) {
            EXPECT_EQ(rig.armed(c.timer), 1000);
        }
    }
}

TEST(RunControlStartStop, StopKillsThePollAndTheReplyEndsTheRunAndTurnsTheHandshake)
{
    struct Case
    {
        int before;
        int after;
    } cases[] = {{0, 0}, {1, 2}, {2, 2}, {3, 3}};
    for (const Case& c : cases) {
        RunControlRig rig;
        rig.use(trendAt1000ms());
        rig.startRun();
        rig.rc->m_inspectRunWait = c.before;
        rig.rc->OnMesButton();
        EXPECT_EQ(rig.count("link stop"), 1);
        EXPECT_EQ(rig.armed(IDT_TREND), 0);
        EXPECT_EQ(rig.doc->Measuring, 1); // until the stop reply
        rig.rc->OnMesButton();            // a second press while stopping sends nothing
        EXPECT_EQ(rig.count("link stop"), 1);
        rig.rc->OnStartStopReply(0);
        EXPECT_EQ(rig.doc->Measuring, 0);
        EXPECT_EQ(rig.count("files end normal"), 1);
        EXPECT_EQ(rig.rc->m_inspectRunWait, c.after);
        EXPECT_EQ(rig.app.sensorState[RunControlRig::kSensor].measuring, 0);
    }
}

// A second Analog run of the window starts from no sweep and names its own
// file instead of appending to the file of the run before.
TEST(RunControlStartStop, ASecondAnalogRunStartsWithoutTheSweepsAndFileOfTheFirst)
{
    RunControlRig rig;
    ztx::RecipeRecord r = trendAt1000ms();
    r.mode = MeasureAnalog;
    rig.use(r);
    rig.startRun();
    rig.doc->sweepList.resize(2);
    rig.doc->sweepCounter = 3;
    rig.doc->workingSweep.point[0] = 2e-9f;
    rig.doc->AnalogRunPath = QStringLiteral("/data/S3_261228_213841_SEM.zta");
    rig.rc->OnMesButton();
    rig.rc->OnStartStopReply(0);
    rig.startRun();
    EXPECT_EQ(rig.doc->Measuring, 1);
    EXPECT_TRUE(rig.doc->sweepList.empty());
    EXPECT_EQ(rig.doc->sweepCounter, 1);
    EXPECT_EQ(rig.doc->workingSweep.point[0], 0.0f);
    EXPECT_TRUE(rig.doc->AnalogRunPath.isEmpty());
}

// The start and stop replies redraw the window through its own kind (the
// view's invalidation); only a Scan window has its scan picture refreshed.
TEST(RunControlStartStop, TheRepliesRefreshAScanPictureOnlyInAScanWindow)
{
    for (const int mode : {MeasureScan, MeasureTrend, MeasureHeLeak, MeasureAnalog, MeasureCalibration}) {
        RunControlRig rig;
        rig.use(recipeOfMode(mode));
        rig.rc->OnMesButton();
        rig.rc->OnStartStopReply(1);
        EXPECT_EQ(rig.count("view scan"), mode == MeasureScan ? 1 : 0) << "start, kind " << mode;
        rig.rc->OnMesButton();
        rig.rc->OnStartStopReply(0);
        EXPECT_EQ(rig.count("view scan"), mode == MeasureScan ? 2 : 0) << "stop, kind " << mode;
    }
}

TEST(RunControlStartStop, RefusedStartLeavesTheMeasuringState)
{
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.startAllowed = false;
    rig.rc->OnMesButton();
    EXPECT_EQ(rig.doc->Measuring, 0);
    EXPECT_EQ(rig.count("mes check 0"), 1);
    rig.rc->OnStartStopReply(0); // nothing was running
    EXPECT_EQ(rig.count("files end normal"), 1);
}

TEST(RunControlStartStop, MissingCsvFolderStopsTheRunWithItsMessage)
{
    RunControlRig rig;
    RecipeRecord r = trendAt1000ms();
    r.dataSaveMode = SaveAuto;
    rig.use(r);
    rig.app.Auto_CSV_Save_Flag = 1;
    rig.csvFolder = false;
    rig.rc->OnMesButton();
    rig.rc->OnStartStopReply(1);
    EXPECT_EQ(rig.count("child message Wait. Searching for folder"), 1);
    EXPECT_EQ(rig.count("link stop"), 1);
    EXPECT_EQ(rig.count("box CSV data saving file cannot be created. Stop measurement. | File error"), 1);
    EXPECT_EQ(rig.armed(IDT_TREND), 0);
}

TEST(RunControlStartStop, CalibrationStartAsksForThePressureAndSwitchesToTheFaradayCup)
{
    struct Case
    {
        int answer;
        bool started;
    } cases[] = {{AnswerYes, true}, {AnswerNo, false}};
    for (const Case& c : cases) {
        RunControlRig rig;
        rig.use(recipeOfMode(MeasureCalibration));
        rig.doc->collector = 0;
        rig.answer({c.answer});
        rig.rc->OnMesButton();
        EXPECT_EQ(rig.count("box Sensor pressure is higher than 1e-5Pa? | Confirm"), 1);
        EXPECT_EQ(rig.countPrefix("cmd SF"), c.started ? 1 : 0);
        EXPECT_EQ(rig.count("link start"), c.started ? 1 : 0);
        EXPECT_EQ(rig.count("box Calibration stopped with fail.\nOut of calibration pressure range. | "),
                  c.started ? 0 : 1);
    }
}

TEST(RunControlStartStop, StoppingDuringAHePassAsksAndRestoresTheSavedSem)
{
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.startRun();
    rig.doc->SemAdjFlag = 1;
    rig.doc->HeCalibState = 1;
    rig.doc->SavedSemSetting = 60;
    rig.doc->semHv = 75;

    rig.answer({AnswerNo});
    rig.rc->OnMesButton();
    EXPECT_EQ(rig.count("box He sensitivity is being calibrated. Do you want to terminate measurement. | "
                        "Confirmation of end of measurement"),
              1);
    EXPECT_EQ(rig.count("link stop"), 0);
    EXPECT_EQ(rig.count("mes check 1"), 1);

    rig.answer({AnswerYes});
    rig.rc->OnMesButton();
    EXPECT_EQ(rig.count("cmd SE060 | SEM voltage setting"), 1);
    EXPECT_EQ(rig.doc->HeCalibState, 2);
    EXPECT_EQ(rig.count("he window closed"), 1);
    EXPECT_EQ(rig.count("link stop"), 1);
}

TEST(RunControlFaults, ACommunicationErrorIsReportedOnceAndStopsTheRun)
{
    struct Case
    {
        bool checksum;
        const char* text;
    } cases[] = {
        {false, "The communication error occurred. "},
        {true, "The communication error occurred. (CheckSum Err)"},
    };
    for (const Case& c : cases) {
        RunControlRig rig;
        rig.use(trendAt1000ms());
        rig.startRun();
        rig.rc->OnCommError(c.checksum);
        rig.rc->OnCommError(c.checksum);
        EXPECT_EQ(rig.count(std::string("box ") + c.text + " | Communication error Sensor 3"), 1);
        EXPECT_EQ(rig.count(std::string("comm log ") + c.text), 1);
        EXPECT_EQ(rig.count("link stop"), 1);
        EXPECT_EQ(rig.count("plc mode 0"), 1);
        rig.rc->OnStartStopReply(0);
        EXPECT_EQ(rig.count("files end abnormal"), 1);
    }
}

TEST(RunControlFaults, ACommunicationErrorInATrendRunTellsThePlantBeforeTheBoxAndTheHostRowStaysErr)
{
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.app.HostCOMFlag = 1;
    rig.startRun();
    rig.hostRow = 1;  // the first trend frame came
    rig.rc->OnCommError(false);
    // Never idle on the way: the row goes from running to error.
    EXPECT_EQ(rig.count("host state 0"), 0);
    EXPECT_EQ(rig.hostRow, 2);
    expectThePlantToldBeforeTheBox(rig);
    EXPECT_LT(rig.at("comm log The communication error occurred. "), rig.at(kCommErrorBox));
    rig.rc->OnStartStopReply(0);
    EXPECT_EQ(rig.hostRow, 2);
}

TEST(RunControlFaults, ASilentSensorIsTheCommunicationDeviceAlarmRaisedOnceAndEndedByItsNextStatus)
{
    struct Case
    {
        const char* name;
        std::function<void(RunControlRig&)> fail;
    } cases[] = {
        {"data", [](RunControlRig& r) { r.rc->OnCommError(false); }},
        {"checksum", [](RunControlRig& r) { r.rc->OnCommError(true); }},
        {"status", [](RunControlRig& r) { r.rc->OnStatusReply(QByteArray()); }},
    };
    for (const Case& c : cases) {
        RunControlRig rig;
        rig.use(trendAt1000ms());
        rig.doc->FilamentOn = 1;
        rig.startRun();
        c.fail(rig);
        EXPECT_EQ(rig.withPrefix("plc status "), std::vector<std::string>{"plc status 0 1"}) << c.name;
        // The plant hears of it before the operator does.
        const auto box = std::find_if(rig.journal.begin(), rig.journal.end(),
                                      [](const std::string& s) { return s.rfind("box ", 0) == 0; });
        ASSERT_NE(box, rig.journal.end()) << c.name;
        EXPECT_LT(rig.at("plc status 0 1"), size_t(box - rig.journal.begin())) << c.name;
        rig.rc->OnStartStopReply(0);

        // Still silent: the alarm is not raised again.
        rig.journal.clear();
        c.fail(rig);
        rig.rc->OnStatusReply(QByteArray());
        EXPECT_TRUE(rig.withPrefix("plc status ").empty()) << c.name;

        // It answers: the alarm ends once, and a later silence is a new alarm.
        rig.rc->OnStatusReply(statusReply(0));
        rig.rc->OnStatusReply(statusReply(0));
        EXPECT_EQ(rig.withPrefix("plc status "), std::vector<std::string>{"plc status 0 0"}) << c.name;
        rig.journal.clear();
        c.fail(rig);
        EXPECT_EQ(rig.withPrefix("plc status "), std::vector<std::string>{"plc status 0 1"}) << c.name;
    }
}

TEST(RunControlFaults, TheStatusCheckAsksThroughAWorkerAndItsFailedReplyReachesThePlantFirst)
{
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.app.HostCOMFlag = 1;
    rig.asyncStatus = true;
    rig.startRun();
    rig.hostRow = 1;
    ASSERT_TRUE(rig.fire(IDT_STATUS_WATCH));
    // Nothing waits on the GUI thread: the request is out, the run goes on.
    EXPECT_EQ(rig.count("status request"), 1);
    EXPECT_EQ(rig.count("cmd ES"), 0);
    EXPECT_EQ(rig.count("link stop"), 0);
    EXPECT_EQ(rig.armed(IDT_STATUS_WATCH), kStatusWatchMs);

    // A good reply: the lamps follow it and the run goes on.
    rig.rc->OnStatusReply(statusReply(0));
    EXPECT_EQ(rig.count("link stop"), 0);
    EXPECT_EQ(rig.count("lamp filament 1"), 1);

    // Every try failed: the plant hears it before the box.
    rig.journal.clear();
    rig.rc->OnStatusReply(QByteArray());
    EXPECT_EQ(rig.count("link stop"), 1);
    EXPECT_EQ(rig.hostRow, 2);
    expectThePlantToldBeforeTheBox(rig);
}

TEST(RunControlFaults, AFilamentFaultAbortsWithTheReportAndTimer23WaitsForItsAcknowledgement)
{
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.doc->FilamentOn = 1;
    rig.startRun();
    rig.replies["ES"] = statusReply(kErrorFilament);
    ASSERT_TRUE(rig.fire(IDT_STATUS_WATCH));
    EXPECT_EQ(rig.count("lamp filament 2"), 1);
    EXPECT_EQ(rig.count("report open 3 16"), 1);
    EXPECT_EQ(rig.count("link stop"), 1);
    EXPECT_EQ(rig.doc->ErrorReportOpen, 1);
    EXPECT_EQ(rig.armed(IDT_WAIT_DIALOG1), 100);

    rig.fire(IDT_WAIT_DIALOG1);
    EXPECT_EQ(rig.armed(IDT_WAIT_DIALOG1), 100);
    // The same fault on the next check is not reported again.
    rig.fire(IDT_STATUS_WATCH);
    EXPECT_EQ(rig.countPrefix("report open"), 1);

    rig.reportAcknowledged = true;
    rig.fire(IDT_WAIT_DIALOG1);
    EXPECT_EQ(rig.count("report destroyed"), 1);
    EXPECT_EQ(rig.doc->ErrorReportOpen, 0);
    EXPECT_EQ(rig.armed(IDT_WAIT_DIALOG1), 0);

    rig.replies["ES"] = statusReply(0);
    rig.fire(IDT_STATUS_WATCH);
    EXPECT_EQ(rig.doc->Aborted, 0);
}

TEST(RunControlFaults, InterlocksInAutomaticRemoteOperationStopOnlyTheMeasurement)
{
    struct Case
    {
        int bits;
        bool autoRemote;
        bool interlockWindow;
    } cases[] = {
        {kErrorTpInterlock, true, true},
        {kErrorExternal | kErrorTpInterlock, true, true},
        {kErrorTpInterlock, false, false},
        {kErrorSem | kErrorExternal, true, false},
    };
    for (const Case& c : cases) {
        RunControlRig rig;
        rig.use(trendAt1000ms());
        rig.app.AutoMesFlag = c.autoRemote ? 1 : 0;
        rig.doc->FilamentOn = 1;
        rig.startRun();
        rig.doc->RemoteMode = c.autoRemote ? 1 : 0;
        rig.replies["ES"] = statusReply(c.bits);
        rig.rc->CheckSensorStatus();
        EXPECT_EQ(rig.count("link stop"), 1) << c.bits;
        EXPECT_EQ(rig.countPrefix("interlock window 3 "), c.interlockWindow ? 1 : 0) << c.bits;
        EXPECT_EQ(rig.countPrefix("report open"), c.interlockWindow ? 0 : 1) << c.bits;
        if (c.interlockWindow) {
            EXPECT_EQ(rig.count("interlock window 3 " + std::to_string(c.bits & 3)), 1);
        }
    }
}

TEST(RunControlFaults, EachFaultOfTheStatusIsADeviceAlarmRaisedOnceBeforeTheBoxAndEndedWhenGone)
{
    struct Case
    {
        int bits;
        std::vector<std::string> raised;
        std::vector<std::string> ended;
    } cases[] = {
        {kErrorFilament, {"plc status 1 1"}, {"plc status 1 0"}},
        {kErrorRf, {"plc status 2 1"}, {"plc status 2 0"}},
        {kErrorSem, {"plc status 3 1"}, {"plc status 3 0"}},
        {kErrorTpInterlock, {"plc status 4 1"}, {"plc status 4 0"}},
        {kErrorExternal, {"plc status 5 1"}, {"plc status 5 0"}},
        {kErrorFilament | kErrorTpInterlock, {"plc status 1 1", "plc status 4 1"},
         {"plc status 1 0", "plc status 4 0"}},
    };
    for (const Case& c : cases) {
        RunControlRig rig;
        rig.use(trendAt1000ms());
        rig.doc->FilamentOn = 1;
        rig.startRun();
        rig.replies["ES"] = statusReply(c.bits);
        ASSERT_TRUE(rig.fire(IDT_STATUS_WATCH));
        EXPECT_EQ(rig.withPrefix("plc status "), c.raised) << c.bits;
        // The plant and the log hear of the fault before the operator's report.
        const auto at = [&](const std::string& s) {
            return std::find(rig.journal.begin(), rig.journal.end(), s) - rig.journal.begin();
        };
        EXPECT_LT(at(c.raised.front()), at("report open 3 " + std::to_string(c.bits))) << c.bits;

        // The same fault read again is not raised again.
        rig.journal.clear();
        ASSERT_TRUE(rig.fire(IDT_STATUS_WATCH));
        EXPECT_TRUE(rig.withPrefix("plc status ").empty()) << c.bits;

        // Gone: each raised alarm ends once.
        rig.replies["ES"] = statusReply(0);
        ASSERT_TRUE(rig.fire(IDT_STATUS_WATCH));
        ASSERT_TRUE(rig.fire(IDT_STATUS_WATCH));
        EXPECT_EQ(rig.withPrefix("plc status "), c.ended) << c.bits;
    }
}

TEST(RunControlFaults, AfterAnAbortMesStartsNothingUntilTheFilamentIsSwitchedAndTheFaultIsGone)
{
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.doc->FilamentOn = 1;
    rig.doc->MeasurementRequest = 2;
    rig.startRun();
    // The interlock trips and the head switches its filament off.
    rig.replies["ES"] = statusReply(kErrorTpInterlock, false);
    ASSERT_TRUE(rig.fire(IDT_STATUS_WATCH));
    ASSERT_EQ(rig.count("link stop"), 1);
    // The PLC's requests are blocked while the sensor reports the fault.
    EXPECT_EQ(rig.doc->RequestBlock, 1);
    EXPECT_EQ(rig.doc->MeasurementRequest, 0);
    rig.rc->OnStartStopReply(0);
    EXPECT_EQ(rig.withPrefix("mes enable "), std::vector<std::string>{"mes enable 0"});

    // MES (button or command) is refused and sends nothing.
    rig.journal.clear();
    rig.rc->OnMesButton();
    rig.rc->OnMesStartStop();
    EXPECT_EQ(rig.count("link start"), 0);
    EXPECT_EQ(rig.count("mes check 0"), 2);
    EXPECT_EQ(rig.doc->Measuring, 0);

    // FIL off and on again: the abort is acknowledged, but the sensor still
    // reports the interlock.
    rig.rc->OnFilButton();
    rig.rc->OnFilButton();
    ASSERT_EQ(rig.doc->FilamentOn, 1);
    EXPECT_EQ(rig.doc->SensorError, 0);
    EXPECT_EQ(rig.count("mes enable 1"), 0);
    rig.rc->OnMesButton();
    EXPECT_EQ(rig.count("link start"), 0);

    // The sensor reports no fault: MES is enabled and starts a run.
    rig.replies["ES"] = statusReply(0);
    ASSERT_TRUE(rig.fire(IDT_STATUS_WATCH));
    EXPECT_EQ(rig.doc->Aborted, 0);
    EXPECT_EQ(rig.doc->RequestBlock, 0);
    EXPECT_EQ(rig.count("mes enable 1"), 1);
    rig.rc->OnMesButton();
    EXPECT_EQ(rig.count("link start"), 1);
}

TEST(RunControlFaults, AFailedStatusReadIsACommunicationError)
{
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.doc->FilamentOn = 1;
    rig.startRun();
    rig.fire(IDT_STATUS_WATCH);
    EXPECT_EQ(rig.count("box The communication error occurred.  | Communication error Sensor 3"), 1);
    EXPECT_EQ(rig.count("link stop"), 1);
}

TEST(RunControlFaults, AStatusCheckInsideAnotherExchangeWaitsForItInsteadOfFailing)
{
    // The watchdog fires while a synchronous command of the same thread waits
    // for its reply: the check is put off, not reported as a silent sensor.
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.doc->FilamentOn = 1;
    rig.startRun();
    rig.exchangeRunningHere = true;
    rig.fire(IDT_STATUS_WATCH);
    EXPECT_EQ(rig.countPrefix("box "), 0);
    EXPECT_EQ(rig.count("len ES"), 0);
    EXPECT_EQ(rig.armed(IDT_STATUS_WATCH), kStatusCheckRetryMs);
    EXPECT_TRUE(rig.doc->Measuring);

    // Once that exchange is over the check goes out as usual.
    rig.exchangeRunningHere = false;
    rig.replies["ES"] = statusReply(0);
    rig.fire(IDT_STATUS_WATCH);
    EXPECT_EQ(rig.count("len ES"), 1);
    EXPECT_EQ(rig.armed(IDT_STATUS_WATCH), kStatusWatchMs);
    EXPECT_EQ(rig.countPrefix("box "), 0);
}

TEST(RunControlFaults, StopNoticeIsPolledUntilAcknowledged)
{
    RunControlRig rig;
    // The document's SEM interlock stop shows its notice through the window.
    rig.ShowStopNotice(QStringLiteral("Over SEM interlock value. Stop measurement."), QStringLiteral("Interlock"));
    EXPECT_EQ(rig.count("notice Over SEM interlock value. Stop measurement. | Interlock"), 1);
    EXPECT_EQ(rig.armed(IDT_STOP_NOTICE), 100);
    rig.fire(IDT_STOP_NOTICE);
    EXPECT_EQ(rig.count("notice destroyed"), 0);
    rig.noticeAcknowledged = true;
    rig.fire(IDT_STOP_NOTICE);
    EXPECT_EQ(rig.count("notice destroyed"), 1);
    EXPECT_EQ(rig.armed(IDT_STOP_NOTICE), 0);
}

TEST(RunControlFilament, TheFilButtonSwitchesThePowersItsOperationSelects)
{
    struct Case
    {
        int selection;
        std::vector<std::string> sent;
    } cases[] = {
        {1, {"cmd F1 | Filament ON"}},
        {3, {"cmd F1 | Filament ON", "cmd R1 | RF Power ON"}},
        {7, {"cmd F1 | Filament ON", "cmd R1 | RF Power ON", "cmd S1 | SEM H.V. ON"}},
    };
    for (const Case& c : cases) {
        RunControlRig rig;
        rig.use(trendAt1000ms());
        rig.app.sensorSettings[RunControlRig::kSensor].FILButton = c.selection;
        rig.rc->OnFilButton();
        EXPECT_EQ(rig.withPrefix("cmd "), c.sent) << c.selection;
        EXPECT_EQ(rig.doc->FilamentOn, 1);
        EXPECT_EQ(rig.count("mes enable 1"), 1);
        EXPECT_EQ(rig.armed(IDT_STATUS_WATCH), 1000);

        rig.journal.clear();
        rig.rc->OnFilButton();
        EXPECT_EQ(rig.doc->FilamentOn, 0);
        EXPECT_EQ(rig.count("cmd F0 | Filament OFF"), 1);
        EXPECT_EQ(rig.armed(IDT_STATUS_WATCH), 0);
    }
}

TEST(RunControlFilament, AFilamentThatDoesNotComeOnLeavesMesDisabled)
{
    RunControlRig rig;
    rig.onCommand = [](const QByteArray& text) { return text == "F1" ? 0 : 1; };
    rig.rc->OnFilButton();
    EXPECT_EQ(rig.doc->FilamentOn, 0);
    EXPECT_EQ(rig.count("mes enable 1"), 0);
    EXPECT_EQ(rig.countPrefix("cmd R1"), 0);
}

// MES is the operator's in Local mode only: in automatic Remote operation
// neither the end of a run nor a filament switched on enables it again.
TEST(RunControlModes, MesComesBackAfterARunOrTheFilamentOnlyOutsideAutomaticRemoteOperation)
{
    struct Case
    {
        int autoMes;
        int remote;
        int enabled;
    } cases[] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 0}};
    for (const Case& c : cases) {
        RunControlRig rig;
        rig.use(trendAt1000ms());
        rig.app.AutoMesFlag = c.autoMes;
        rig.doc->RemoteMode = c.remote;
        rig.rc->SwitchFilament(true, true);
        EXPECT_EQ(rig.doc->FilamentOn, 1);
        EXPECT_EQ(rig.count("mes enable 1"), c.enabled) << "filament, auto " << c.autoMes << " remote " << c.remote;
        rig.rc->StartStopMeasurement(true);
        rig.rc->OnStartStopReply(1);
        rig.journal.clear();
        rig.rc->StartStopMeasurement(false);
        rig.rc->OnStartStopReply(0);
        EXPECT_EQ(rig.doc->Measuring, 0);
        EXPECT_EQ(rig.count("mes enable 1"), c.enabled) << "run end, auto " << c.autoMes << " remote " << c.remote;
        EXPECT_EQ(rig.count("mes enable 0"), 1 - c.enabled) << "run end, auto " << c.autoMes << " remote " << c.remote;
    }
}

TEST(RunControlModes, RemoteModeIsRefusedForIonCurrentAndPpm)
{
    struct Case
    {
        int unit;
        int remote;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}};
    for (const Case& c : cases) {
        RunControlRig rig;
        RecipeRecord r = trendAt1000ms();
        r.trendUnitY = qint8(c.unit);
        rig.use(r);
        rig.app.AutoMesFlag = 1;
        rig.rc->OnRemoteMode();
        EXPECT_EQ(rig.doc->RemoteMode, c.remote) << c.unit;
        EXPECT_EQ(rig.armed(IDT_REMOTE_POLL), c.remote ? 1000 : 0);
        EXPECT_EQ(rig.count("apply mode 1"), c.remote);
    }
}

TEST(RunControlModes, LocalModeWhileMeasuringAsksAndStopsOnYes)
{
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.app.AutoMesFlag = 1;
    rig.doc->RemoteMode = 1;
    rig.startRun();
    rig.answer({AnswerNo});
    rig.rc->OnLocalMode();
    EXPECT_EQ(rig.doc->RemoteMode, 1);
    EXPECT_EQ(rig.count("link stop"), 0);
    rig.answer({AnswerYes});
    rig.rc->OnLocalMode();
    EXPECT_EQ(rig.doc->RemoteMode, 0);
    EXPECT_EQ(rig.count("link stop"), 1);
    EXPECT_EQ(rig.count("apply mode 0"), 1);
}

TEST(RunControlModes, RemotePollingSendsEachHourMeterResetOnce)
{
    RunControlRig rig;
    rig.app.AutoMesFlag = 1;
    rig.doc->RemoteMode = 1;
    SensorRuntime& rt = rig.app.sensorState[RunControlRig::kSensor];
    rt.filamentResetFlag[0] = 1;
    rig.timers[IDT_REMOTE_POLL] = 1000;
    rig.fire(IDT_REMOTE_POLL);
    rig.fire(IDT_REMOTE_POLL);
    EXPECT_EQ(rig.count("cmd FR1 | Resetting of FIL1 ON integral time"), 1);
    EXPECT_EQ(rt.filamentResetAnswer[0], 1);
    EXPECT_EQ(rig.count("gauge"), 2);
    rt.filamentResetFlag[0] = 0;
    rig.fire(IDT_REMOTE_POLL);
    EXPECT_EQ(rt.filamentResetAnswer[0], 0);
    rt.filamentResetFlag[0] = 1;
    rig.fire(IDT_REMOTE_POLL);
    EXPECT_EQ(rig.countPrefix("cmd FR1"), 2);
}

TEST(RunControlDegas, DegasRampPowerByMode)
{
    struct Case
    {
        int mode;
        int maxPower;
        qint64 elapsed;
        int power;
    } cases[] = {
        {0, 40, 0, 1},  {0, 40, 9, 1},  {0, 40, 10, 2},   {0, 40, 395, 40}, {0, 40, 3600, 40},
        {1, 40, 0, 40}, {2, 25, 5, 25}, {3, 100, 0, 100}, {1, 150, 0, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DegasRampPower(c.mode, c.maxPower, c.elapsed), c.power) << c.mode << " " << c.elapsed;
}

TEST(RunControlDegas, StartSwitchesThePowersOffThenStopRunsOut30Seconds)
{
    RunControlRig rig;
    rig.use(recipeOfMode(MeasureDegas));
    rig.doc->FilamentOn = 1;
    rig.doc->RfPower = 1;
    rig.doc->SemPower = 1;
    rig.timers[IDT_STATUS_WATCH] = 1000;

    rig.rc->DegasStartStop();
    EXPECT_EQ(rig.withPrefix("cmd "),
              (std::vector<std::string>{"cmd F0 | Filament OFF", "cmd R0 | RF Power OFF", "cmd S0 | SEM H.V. OFF",
                                        "cmd DM1 | Change Degas Mode"}));
    EXPECT_EQ(rig.armed(IDT_STATUS_WATCH), 0);
    EXPECT_EQ(rig.doc->DegasRunning, 1);
    EXPECT_EQ(rig.doc->runStartTime, 1700000000);
    EXPECT_EQ(rig.count("degas button Stop"), 1);
    EXPECT_EQ(rig.armed(IDT_DEGAS_STEP), 1000);

    rig.clock.advance(1000);
    rig.fire(IDT_DEGAS_STEP);
    EXPECT_EQ(rig.count("degas DG040"), 1);

    // Stop at minute 5 of the 10-minute run.
    rig.clock.advance(299000);
    rig.journal.clear();
    rig.rc->DegasStartStop();
    EXPECT_EQ(rig.journal[0], "degas button enable 0");
    EXPECT_EQ(rig.count("len DG000"), 1);
    EXPECT_EQ(rig.withPrefix("cmd "), (std::vector<std::string>{"cmd F0 | Filament OFF"}));
    EXPECT_EQ(rig.doc->DegasProcessingTime, 330);

    rig.clock.advance(29000);
    rig.fire(IDT_DEGAS_STEP);
    EXPECT_EQ(rig.doc->DegasRunning, 1);
    EXPECT_EQ(rig.countPrefix("degas DG"), 0); // no more power after Stop
    rig.clock.advance(1000);
    rig.fire(IDT_DEGAS_STEP);
    EXPECT_EQ(rig.doc->DegasRunning, 0);
    EXPECT_EQ(rig.doc->runStartTime, 0);
    EXPECT_EQ(rig.count("degas button Start"), 1);
    EXPECT_EQ(rig.count("box Degas was stopped. | "), 1);
    EXPECT_EQ(rig.armed(IDT_DEGAS_STEP), 0);
}

TEST(RunControlDegas, AFailedPowerOffIsReportedAndTheStopGoesOn)
{
    RunControlRig rig;
    rig.use(recipeOfMode(MeasureDegas));
    rig.rc->DegasStartStop();
    rig.clock.advance(1000);
    rig.fire(IDT_DEGAS_STEP);
    rig.replies["DG000"] = QByteArray();
    rig.rc->DegasStartStop();
    EXPECT_EQ(rig.count("box Sensor3\nThe communication error occurred by Degas power off | Communication error"), 1);
    EXPECT_EQ(rig.count("comm log Sensor3\nThe communication error occurred by Degas power off"), 1);
    EXPECT_EQ(rig.count("plc status 9 1"), 1);
    EXPECT_EQ(rig.count("cmd F0 | Filament OFF"), 1);
    EXPECT_EQ(rig.doc->DegasProcessingTime, 31);
}

TEST(RunControlOnTime, TheHourlyChecksRaiseAndClearTheAlarm)
{
    RunControlRig rig;
    rig.app.sensorSettings[RunControlRig::kSensor].Fil1_Time_Alarm = 1000;
    rig.doc->FilamentOn = 1;
    rig.doc->filament = 0;
    rig.replies["LF1"] = buildHourMeterReply(RunControlRig::kSensor, 1200);
    rig.rc->StartWindowTimers();
    ASSERT_EQ(rig.armed(IDT_ON_TIME), 1000);
    rig.fire(IDT_ON_TIME);
    EXPECT_EQ(rig.count("on-time alarm 0 1"), 1);
    // Not again within the hour.
    rig.clock.advance(1800 * 1000);
    rig.fire(IDT_ON_TIME);
    EXPECT_EQ(rig.count("len LF1"), 1);
    rig.replies["LF1"] = buildHourMeterReply(RunControlRig::kSensor, 0);
    rig.clock.advance(1801 * 1000);
    rig.fire(IDT_ON_TIME);
    EXPECT_EQ(rig.count("len LF1"), 2);
    EXPECT_EQ(rig.count("on-time alarm 0 0"), 1);
}

TEST(RunControlOnTime, TheHourlyCheckWaitsForAnExchangeOfTheSameThread)
{
    // Fired from the events a synchronous command pumps while it waits for
    // its reply: the hour meter is asked once that command is over, not
    // refused beside it.
    RunControlRig rig;
    rig.doc->FilamentOn = 1;
    rig.doc->filament = 0;
    rig.replies["LF1"] = buildHourMeterReply(RunControlRig::kSensor, 10);
    rig.rc->StartWindowTimers();
    rig.exchangeRunningHere = true;
    rig.fire(IDT_ON_TIME);
    EXPECT_EQ(rig.count("len LF1"), 0);
    EXPECT_EQ(rig.armed(IDT_ON_TIME), kBusyRearmOtherMs);

    rig.exchangeRunningHere = false;
    rig.fire(IDT_ON_TIME);
    EXPECT_EQ(rig.count("len LF1"), 1);
    EXPECT_EQ(rig.armed(IDT_ON_TIME), kOnTimeJobsMs);
}

TEST(RunControlStartStop, AStopBeforeTheStartReplyLeavesThePollUnarmed)
{
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.rc->OnMesButton();
    rig.rc->OnMesButton(); // stopped while the start is on its way
    EXPECT_EQ(rig.count("link stop"), 1);
    rig.rc->OnStartStopReply(1);
    EXPECT_EQ(rig.armed(IDT_TREND), 0);
    rig.rc->OnStartStopReply(0);
    EXPECT_EQ(rig.doc->Measuring, 0);
}

TEST(RunControlStartStop, TheStatusWatchComesBackAfterACalibrationRunWhileTheFilamentIsOn)
{
    RunControlRig rig;
    rig.use(recipeOfMode(MeasureCalibration));
    rig.doc->collector = 1;
    rig.rc->OnFilButton();
    ASSERT_EQ(rig.armed(IDT_STATUS_WATCH), 1000);
    rig.startRun();
    EXPECT_EQ(rig.armed(IDT_STATUS_WATCH), 0);
    rig.rc->OnMesButton();
    rig.rc->OnStartStopReply(0);
    EXPECT_EQ(rig.armed(IDT_STATUS_WATCH), 1000);
}

// The PLC's side of a run: the requested start becomes a confirmed one, the
// stop reply clears the mode and value words, and the degas request word's
// stop reaches a running degas on the remote polling tick.
TEST(RunControlPlc, StartConfirmsTheRequestAndTheStopReplyClearsTheWords)
{
    RunControlRig rig;
    rig.use(trendAt1000ms());
    rig.doc->MeasurementRequest = 1;
    rig.rc->OnMesButton();
    rig.rc->OnStartStopReply(1);
    EXPECT_EQ(rig.doc->MeasurementRequest, 2);
    rig.journal.clear();
    rig.rc->OnMesButton();
    rig.rc->OnStartStopReply(0);
    EXPECT_EQ(rig.count("plc mode 0"), 1);
    EXPECT_EQ(rig.count("plc clear words 0"), 1);

    // A start the operator made leaves the request state alone.
    RunControlRig manual;
    manual.use(trendAt1000ms());
    manual.rc->OnMesButton();
    manual.rc->OnStartStopReply(1);
    EXPECT_EQ(manual.doc->MeasurementRequest, 0);
}

// The run control titles its window by the run: measuring from the start
// reply on, connecting again at the stop reply, with the chamber name and
// the sensor's caption text.
TEST(RunControlStartStop, TheWindowIsTitledMeasuringWhileTheRunGoesOn)
{
    RunControlRig rig;
    rig.app.chamberNames.ChamberName[RunControlRig::kSensor] = "CH-A";
    rig.app.sensorState[RunControlRig::kSensor].captionText = "MDW101";
    RecipeRecord r = trendAt1000ms();
    r.dataSaveMode = SaveNone;
    rig.use(r);
    rig.rc->OnMesButton();
    EXPECT_EQ(rig.doc->Title, QStringLiteral("Sensor 3 CH-A MDW101 -connecting-"));
    rig.rc->OnStartStopReply(1);
    EXPECT_EQ(rig.doc->Title, QStringLiteral("Sensor 3 CH-A MDW101 -measuring-"));
    rig.rc->OnMesButton();
    rig.rc->OnStartStopReply(0);
    EXPECT_EQ(rig.doc->Title, QStringLiteral("Sensor 3 CH-A MDW101 -connecting-"));
}

namespace {

// The run control rig with the PLC address map of its sensor, and what the
// run's files saw of the lot-linked flag when they were opened and ended.
class LotLinkRig : public RunControlRig
{
public:
    DisplayInfo map;
    DisplayInfo SensorDisplayInfo(int) override { return map; }
    int linkedAtOpen = -1;
    int linkedAtEnd = -1;
    bool OpenRunFiles(CPendrixZTXDoc& d) override
    {
        linkedAtOpen = d.lotLinked;
        return true;
    }
    void EndRun(CPendrixZTXDoc& d, bool) override { linkedAtEnd = d.lotLinked; }
};

} // namespace

// A Scan or Trend run is tied to the plant's lot when the PLC link is on and
// the sensor's address map gives it a lot ID (or a glass ID as text): from
// the start reply, for the run's files, until they are finished.
TEST(RunControlStartStop, ARunStartedWithTheLotIdsOfThePlcIsLotLinkedUntilItsFilesAreFinished)
{
    struct Case
    {
        const char* what;
        int mode;
        int plc, ccLink;
        bool lotIdFlag;
        int lotAddress;
        int enable;
        bool subNoFlag;
        int glassAddress;
        int linked;
    };
    const Case cases[] = {
        {"trend with a lot-ID address", MeasureTrend, 1, 0, true, 100, 0, false, 0, 1},
        {"scan over CC-Link", MeasureScan, 0, 1, true, 100, 0, false, 0, 1},
        {"a lot ID without its address", MeasureTrend, 1, 0, true, 0, 0, true, 0, 0},
        {"a glass-ID text", MeasureTrend, 1, 0, false, 0, 1, true, 200, 1},
        {"a glass-ID address not enabled", MeasureTrend, 1, 0, false, 0, 0, true, 200, 0},
        {"no PLC link", MeasureTrend, 0, 0, true, 100, 1, true, 200, 0},
        {"a He leak run", MeasureHeLeak, 1, 0, true, 100, 0, false, 0, 0},
        {"an analog run", MeasureAnalog, 1, 0, true, 100, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LotLinkRig rig;
        rig.app.PlcFlag = c.plc;
        rig.app.CCLinkFlg = c.ccLink;
        rig.map.lotIdFlag = c.lotIdFlag;
        rig.map.lotIdAddress = c.lotAddress;
        rig.map.lotGlassIdEnable = c.enable;
        rig.map.subNoFlag = c.subNoFlag;
        rig.map.glassIdAddress = c.glassAddress;
        rig.use(recipeOfMode(c.mode));
        rig.rc->OnMesButton();
        rig.rc->OnStartStopReply(1);
        EXPECT_EQ(rig.linkedAtOpen, c.linked);
        EXPECT_EQ(rig.doc->lotLinked, c.linked);
        EXPECT_EQ(IsPlcLotMeasurement(rig.app, LotMeasurementState{rig.doc->measureMode, rig.doc->lotLinked}),
                  c.linked != 0);
        rig.rc->OnMesButton();
        rig.rc->OnStartStopReply(0);
        EXPECT_EQ(rig.linkedAtEnd, c.linked);
        EXPECT_EQ(rig.doc->lotLinked, 0);
    }
}

// A box runs its own event loop; whatever that loop frees is gone when the
// box returns. The run control, its window (which owns it) or its document
// going under a box: the caller of the box touches none of them afterwards.
// ASan reported the use after free here before (the stop reply's CSV box,
// the start's data-file box).
TEST(RunControlBoxes, AWindowFreedUnderItsBoxIsNotTouchedWhenTheBoxReturns)
{
    enum class Box
    {
        CsvFolder,
        DataFile
    };
    for (const Box box : {Box::CsvFolder, Box::DataFile}) {
        RunControlRig rig;
        RecipeRecord r = trendAt1000ms();
        r.dataSaveMode = SaveAuto;
        rig.use(r);
        rig.app.Auto_CSV_Save_Flag = 1;
        rig.csvFolder = box != Box::CsvFolder;
        rig.rc->OnMesButton();
        rig.duringBox = [&] { rig.rc.reset(); };
        ztx::RunControl* rc = rig.rc.get();
        if (box == Box::CsvFolder) {
            rc->OnStartStopReply(1);
        } else {
            // The data file cannot be made: the files' box frees the window.
            struct NoFiles : ztx::RunFiles
            {
                RunControlRig& rig;
                explicit NoFiles(RunControlRig& r) : rig(r) {}
                bool OpenRunFiles(CPendrixZTXDoc&) override
                {
                    rig.MessageBox(QStringLiteral("Data saving file cannot be created."), QString(), 0);
                    return false;
                }
                bool CsvFolderExists(CPendrixZTXDoc&) override { return true; }
                void EndRun(CPendrixZTXDoc&, bool) override {}
            } files(rig);
            ztx::RunControl::Ports ports = rc->ports();
            ports.files = &files;
            rc->setPorts(ports);
            rc->OnStartStopReply(1);
        }
        EXPECT_EQ(rig.rc, nullptr);
        EXPECT_EQ(rig.countPrefix("box "), 1);
        EXPECT_EQ(rig.selectorShown, 0) << "nothing after the box";
    }
}

// The PLC's request reached the remote poll while the start's failure box
// was open, and each poll inside the box started the next run: boxes
// stacked without end. Now the requests wait for the box.
TEST(RunControlBoxes, PlcRequestsWaitWhileABoxOfTheWindowIsOpen)
{
    RunControlRig rig;
    RecipeRecord r = trendAt1000ms();
    r.dataSaveMode = SaveAuto;
    rig.use(r);
    rig.app.PlcFlag = 1;
    rig.app.AutoMesFlag = 1;
    rig.app.Auto_CSV_Save_Flag = 1;
    rig.csvFolder = false;
    rig.doc->RemoteMode = 1;
    rig.timers[IDT_REMOTE_POLL] = 1000;
    rig.plcRequests.measurementOn = true;
    rig.fire(IDT_REMOTE_POLL);
    ASSERT_EQ(rig.count("link start"), 1);
    // The start is acknowledged; its box is open while the poll runs on.
    rig.duringBox = [&] {
        rig.rc->OnStartStopReply(0);
        for (int k = 0; k < 5; ++k)
            rig.fire(IDT_REMOTE_POLL);
    };
    rig.rc->OnStartStopReply(1);
    EXPECT_EQ(rig.count("link start"), 1) << "no run starts under the box";
    EXPECT_EQ(rig.countPrefix("box "), 1);
    // Answered, the request that is still there is served.
    rig.fire(IDT_REMOTE_POLL);
    EXPECT_EQ(rig.count("link start"), 2);
}
