// The conditions of the automatic He sensitivity calibration: the dialog's
// enabling, refusals and "Calibrate now", and command 32856 with its
// schedule, its question while a pass runs and the keys it writes.
#include "frame_rig.h"

#include "calibration/gui/dlg_sem_adj_cond.h"
#include "calibration/he_conditions.h"
#include "frames/gui/child_frame.h"
#include "measure/measure_codes.h"
#include "measure/run_control.h"
#include "platform/gui/beep.h"
#include "settings/he_proof_settings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

class HeConditionsTest : public ::testing::Test, public FrameRig
{
protected:
    HeConditionsTest()
    {
        rig.use(trendRecipe({28, 4}));
        child = new CChildFrame(*rig.doc, *frame, {});
        frame->mdiArea()->addSubWindow(child);
        child->heProofFile = home.file("HeProof.INI");
        home.write("HeProof.INI", "; kept\r\n[Sensor3]\r\nInitialIon=3.50e-009\r\nSemAdjFlag=0\r\nSemAdjTime1=9\r\n"
                                  "[Sensor4]\r\nSemAdjFlag=1\r\n");
        rig.doc->HeInitialCurrent = 3.5e-9f;
        rig.doc->HeTargetCurrent = 3.4e-9f;
        rig.doc->HeSetDate = "2023/11/01";
        rig.doc->SemAdjTime = {9, 12, 15, 0, 0, 0};
        rig.doc->SemPower = 1;
    }
    ~HeConditionsTest() override { delete child; }

    // Runs 32856; `answer` plays the operator on the dialog.
    void run(const std::function<void(CDlgSemAdjCond&)>& answer)
    {
        child->runHeConditionsDialog = [&](CDlgSemAdjCond& d) {
            offered = {d.m_measuring, d.m_calibrating, d.m_calibratePermitted};
            title = d.windowTitle();
            texts = {d.text(1442)->text(), d.text(1443)->text(), d.text(1444)->text()};
            answer(d);
            return d.result();
        };
        child->frameCommands()->onCommand(ID_HE_CALIB_CONDITIONS);
    }
    void trendRunning()
    {
        rig.doc->measureMode = MeasureTrend;
        rig.doc->Measuring = 1;
    }

    CChildFrame* child = nullptr;
    std::array<int, 3> offered{-1, -1, -1};
    QString title;
    QStringList texts;
};

} // namespace

TEST_F(HeConditionsTest, TheDialogShowsTheCurrentsAndTheFileGetsTheFlagAndSixHours)
{
    EXPECT_TRUE(child->frameCommands()->hasCommand(ID_HE_CALIB_CONDITIONS));
    run([](CDlgSemAdjCond& d) {
        d.executionButton()->click();
        d.hourEdit(3)->setText(QStringLiteral("23"));
        d.accept();
    });
    EXPECT_EQ(title, QStringLiteral("Condition setting of He sensitivity proofreading  Sensor 3"));
    EXPECT_EQ(texts, (QStringList{"2023/11/01", "3.50e-009 A", "3.40e-009 A"}));
    EXPECT_EQ(offered, (std::array<int, 3>{0, 0, 1}));
    EXPECT_EQ(rig.doc->HeChannelIndex, 1);
    EXPECT_EQ(rig.doc->SemAdjFlag, 1);
    EXPECT_EQ(rig.doc->SemAdjTime, (std::array<qint32, 6>{9, 12, 15, 23, 0, 0}));
    EXPECT_EQ(rig.doc->HeCalibNow, 0);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(home.read("HeProof.INI"), "; kept\r\n[Sensor3]\r\nInitialIon=3.50e-009\r\nSemAdjFlag=1\r\nSemAdjTime1=9\r\n"
                                        "SemAdjTime2=12\r\nSemAdjTime3=15\r\nSemAdjTime4=23\r\nSemAdjTime5=0\r\n"
                                        "SemAdjTime6=0\r\n[Sensor4]\r\nSemAdjFlag=1\r\n");
}

TEST_F(HeConditionsTest, HoursOutOfRangeAreRefusedOnTheFirstBadOne)
{
    CDlgSemAdjCond d;
    d.m_hours = {1, 2, 3, 4, 5, 6};
    d.OnInitDialog();
    d.hourEdit(2)->setText(QStringLiteral("24"));
    d.hourEdit(4)->setText(QStringLiteral("-1"));
    d.accept();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("Set date is not correct."));
    EXPECT_EQ(boxes.calls()[0].caption, QStringLiteral("Fault of set date"));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_hours[2], 3);
    d.hourEdit(2)->setText(QStringLiteral("x"));
    d.accept();
    EXPECT_EQ(boxes.calls().back().text, QStringLiteral("Enter an integer."));
    d.hourEdit(2)->setText(QStringLiteral("0"));
    d.hourEdit(4)->setText(QStringLiteral("23"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_hours, (std::array<int, 6>{1, 2, 0, 4, 23, 6}));
}

TEST(HeConditionsDialog, ExecutionAndCalibrateNowFollowTheRunAndTheConditions)
{
    struct Case
    {
        int measuring, calibrating, permitted, autoCalib;
        bool execution, now;
    };
    const Case cases[] = {
        {0, 0, 0, 0, true, false}, // no measurement: Execution may be chosen, no pass at once
        {1, 0, 0, 0, false, false}, // a Trend run without the conditions
        {1, 0, 1, 0, true, false},  // "No" chosen
        {1, 0, 1, 1, true, true},
        {1, 1, 1, 1, true, false}, // a pass is underway
    };
    for (const Case& c : cases) {
        CDlgSemAdjCond d;
        d.m_measuring = c.measuring;
        d.m_calibrating = c.calibrating;
        d.m_calibratePermitted = c.permitted;
        d.m_autoCalib = c.autoCalib;
        d.OnInitDialog();
        EXPECT_EQ(d.executionButton()->isEnabled(), c.execution) << c.measuring << c.calibrating << c.permitted;
        EXPECT_EQ(d.calibrateNowButton()->isEnabled(), c.now) << c.measuring << c.calibrating << c.permitted;
    }
    CDlgSemAdjCond d;
    d.m_measuring = 1;
    d.m_calibratePermitted = 1;
    d.OnInitDialog();
    EXPECT_FALSE(d.calibrateNowButton()->isEnabled());
    d.executionButton()->click();
    EXPECT_TRUE(d.calibrateNowButton()->isEnabled());
    d.noButton()->click();
    EXPECT_FALSE(d.calibrateNowButton()->isEnabled());
}

TEST(HeConditionsDialog, CalibrateNowDuringAPassBeepsAndOtherwiseIsAnOkThatKeepsItsMark)
{
    RecordingMessageService boxes;
    MessageServiceOverride over(boxes);
    int beeps = 0;
    BeepOverride beep([&beeps](int, int) { ++beeps; });
    CDlgSemAdjCond d;
    d.m_calibrating = 1;
    d.OnInitDialog();
    d.OnCalibrateNow();
    EXPECT_EQ(beeps, 1);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("[Calibrate now] cannot be executed because He sensitivity "
                                                    "calibration is now underway."));
    EXPECT_EQ(boxes.calls()[0].caption, QStringLiteral("Calibrate now"));
    EXPECT_EQ(d.m_calibrateNow, 0);
    d.m_calibrating = 0;
    d.hourEdit(0)->setText(QStringLiteral("30"));
    d.OnCalibrateNow();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_calibrateNow, 1);
    d.hourEdit(0)->setText(QStringLiteral("3"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_calibrateNow, 1);
}

TEST_F(HeConditionsTest, SwitchedOnDuringATrendRunArmsTodaysScheduleAndCalibrateNowAsksForAPass)
{
    trendRunning();
    rig.app.sensorState[kSensor].HeTargetDate = "2023/11/01";
    rig.doc->HeCalibState = 2;
    rig.doc->HeStep = 4;
    rig.doc->HeRetries = 5;
    rig.doc->HeDirection = 6;
    rig.doc->HeCalibLastHour = 7;
    run([](CDlgSemAdjCond& d) {
        d.executionButton()->click();
        d.OnCalibrateNow();
    });
    EXPECT_EQ(offered, (std::array<int, 3>{1, 0, 1}));
    const CTime now = CTime::GetCurrentTime();
    EXPECT_EQ(rig.app.sensorState[kSensor].HeTargetDate, heDateText(now));
    EXPECT_EQ(rig.doc->HeCalibState, 0);
    EXPECT_EQ(rig.doc->HeElapsedDays, heElapsedDays("2023/11/01", heDateText(now)));
    EXPECT_FLOAT_EQ(rig.doc->HeTargetCurrent, heTargetCurrent(3.5e-9f, rig.doc->HeElapsedDays));
    EXPECT_EQ(rig.doc->HeStep, 0);
    EXPECT_EQ(rig.doc->HeRetries, 0);
    EXPECT_EQ(rig.doc->HeDirection, 0);
    // A stored last start hour other than 0 becomes the hour before this one.
    EXPECT_EQ(rig.doc->HeCalibLastHour, now.GetHour() - 1);
    EXPECT_EQ(rig.doc->SemAdjFlag, 1);
    EXPECT_EQ(rig.doc->HeCalibNow, 1);
}

TEST_F(HeConditionsTest, SwitchedOffDuringAPassAsksAndYesEndsThePassWithAForcedEnd)
{
    trendRunning();
    rig.doc->SemAdjFlag = 1;
    rig.doc->HeCalibState = 1;
    const int entries = rig.doc->HeHistory.count;
    boxes.script({IDNO});
    run([](CDlgSemAdjCond& d) {
        d.noButton()->click();
        d.hourEdit(0)->setText(QStringLiteral("10"));
        d.accept();
    });
    EXPECT_EQ(offered[1], 1);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("He sensitivity calibration is being calibrated. \nDo you want "
                                                    "not to calibrate He sensitivity?"));
    EXPECT_EQ(boxes.calls()[0].caption, QStringLiteral("Confirmation of setting"));
    EXPECT_EQ(rig.doc->SemAdjFlag, 1);
    EXPECT_EQ(rig.doc->HeCalibState, 1);
    // While the pass runs the hours are all taken as they are.
    EXPECT_EQ(rig.doc->SemAdjTime[0], 10);
    boxes.script({IDYES});
    run([](CDlgSemAdjCond& d) {
        d.noButton()->click();
        d.accept();
    });
    EXPECT_EQ(rig.doc->SemAdjFlag, 0);
    EXPECT_EQ(rig.doc->HeCalibState, 2);
    ASSERT_EQ(rig.doc->HeHistory.count, entries + 1);
    EXPECT_STREQ(rig.doc->HeHistory.entry[size_t(entries)].result, "Forced end (SEM value at forced end adopted)");
    EXPECT_FLOAT_EQ(rig.doc->HeHistory.entry[size_t(entries)].initialCurrent, 3.5e-9f);
    EXPECT_TRUE(home.read("HeProof.INI").contains("SemAdjFlag=0\r\n"));
}

TEST_F(HeConditionsTest, AChangedHourOnATrendDocumentRestartsTheDaysSchedule)
{
    rig.doc->measureMode = MeasureTrend;
    rig.doc->SemAdjFlag = 1;
    rig.doc->HeCalibState = 2;
    run([](CDlgSemAdjCond& d) { d.accept(); });
    EXPECT_EQ(rig.doc->HeCalibState, 2); // nothing changed
    run([](CDlgSemAdjCond& d) {
        d.hourEdit(5)->setText(QStringLiteral("18"));
        d.accept();
    });
    EXPECT_EQ(rig.doc->HeCalibState, 0);
    EXPECT_EQ(rig.doc->SemAdjTime[5], 18);
    // Cancel changes nothing.
    run([](CDlgSemAdjCond& d) {
        d.hourEdit(5)->setText(QStringLiteral("19"));
        d.reject();
    });
    EXPECT_EQ(rig.doc->SemAdjTime[5], 18);
}

TEST_F(HeConditionsTest, AFailedWriteIsReportedWithTheFileAndTheValuesStay)
{
    child->heProofFile = home.file("missing folder/HeProof.INI");
    run([](CDlgSemAdjCond& d) {
        d.executionButton()->click();
        d.accept();
    });
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains(child->heProofFile));
    EXPECT_EQ(rig.doc->SemAdjFlag, 1);
}

TEST(HeConditionsDialog, Picture)
{
    CDlgSemAdjCond d;
    d.m_sensorNo = 3;
    d.m_autoCalib = 1;
    d.m_measuring = 1;
    d.m_calibratePermitted = 1;
    d.m_setDateText = QStringLiteral("2023/11/01");
    d.m_initialCurrentText = heCurrentText(3.5e-9f);
    d.m_targetCurrentText = heCurrentText(3.4e-9f);
    d.m_hours = {9, 12, 15, 0, 0, 0};
    d.OnInitDialog();
    d.show();
    const QString out = QStringLiteral(ZTX_BIN_DIR "/screens");
    QDir().mkpath(out);
    EXPECT_TRUE(d.grab().toImage().save(out + QStringLiteral("/he_conditions.png")));
}

// A Set of the SEM during a pass holds the trend poll for the settle time and
// 2000 ms; without a pass a Set holds nothing. The sensor window hands the
// hold to its run control.
TEST_F(HeConditionsTest, ASemSetDuringAPassHoldsTheTrendPollForTheSettleTime)
{
    trendRunning();
    CPendrixZTXDoc& doc = *rig.doc;
    doc.SemAdjFlag = 1;
    doc.collector = 0;
    doc.HeSettleMs = 400;
    struct Case
    {
        int passState;
        bool held;
    };
    for (const Case c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
        doc.HeCalibState = c.passState;
        rig.timers.erase(IDT_TREND_SETTLE);
        doc.SendSensorSettings();
        EXPECT_EQ(doc.TrendHoldSetting, c.held ? 1 : 0) << c.passState;
        EXPECT_EQ(rig.rc->TrendHold(), c.held) << c.passState;
        EXPECT_EQ(rig.armed(IDT_TREND_SETTLE), c.held ? 2400 : 0) << c.passState;
    }
    // The hold ends with its timer.
    rig.fire(IDT_TREND_SETTLE);
    EXPECT_FALSE(rig.rc->TrendHold());

    EXPECT_FALSE(child->runControl()->TrendHold());
    child->HoldTrend(2400);
    EXPECT_TRUE(child->runControl()->TrendHold());
}

// Cancel of the conditions: HeProof.INI keeps its bytes and the document
// its flag, hours, pass state and run-now request, whatever was typed.
TEST_F(HeConditionsTest, CancelWritesNothingAndKeepsTheDocument)
{
    trendRunning();
    rig.doc->SemAdjFlag = 0;
    rig.doc->HeCalibState = 2;
    QFile before(home.file("HeProof.INI"));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    run([](CDlgSemAdjCond& d) {
        d.executionButton()->click();
        d.hourEdit(0)->setText(QStringLiteral("4"));
        d.reject();
    });
    QFile after(home.file("HeProof.INI"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_EQ(rig.doc->SemAdjFlag, 0);
    EXPECT_EQ(rig.doc->SemAdjTime, (std::array<qint32, 6>{9, 12, 15, 0, 0, 0}));
    EXPECT_EQ(rig.doc->HeCalibState, 2);
    EXPECT_EQ(rig.doc->HeCalibNow, 0);
    EXPECT_TRUE(boxes.calls().empty());
}
