// The He sensitivity calibration's initial value: how the dialog is offered
// the current, and the frame's command 32855 with its day count, boxes and
// the two keys it writes to HeProof.INI.
#include "frame_rig.h"

#include "calibration/gui/dlg_sem_adj_init.h"
#include "calibration/he_initial_value.h"
#include "frames/gui/child_frame.h"
#include "settings/he_proof_settings.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QMdiArea>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ztx;

namespace {

TEST(HeInitialValue, TheCurrentIsOfferedAsMantissaAndDecadesNeverMoreThanTwenty)
{
    struct Case
    {
        float current;
        float mantissa;
        int exponent;
    };
    for (const Case c : {Case{3.5e-9f, 3.5f, 9}, Case{2.0f, 2.0f, 0}, Case{1.0e-5f, 1.0f, 5}, Case{0.0f, 0.0f, 20},
                         Case{-1e-9f, 0.0f, 20}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f, 20},
                         Case{std::numeric_limits<float>::infinity(), 0.0f, 20}, Case{1e-30f, 0.0f, 20}}) {
        const HeCurrentOffer o = heCurrentOffer(c.current);
        EXPECT_EQ(o.exponent, c.exponent) << c.current;
        if (c.exponent < 20)
            EXPECT_NEAR(o.mantissa, c.mantissa, 1e-5) << c.current;
    }
}

class HeInitialCommandTest : public ::testing::Test, public FrameRig
{
protected:
    HeInitialCommandTest()
    {
        rig.use(trendRecipe({28}));
        child = new CChildFrame(*rig.doc, *frame, {});
        frame->mdiArea()->addSubWindow(child);
        child->heProofFile = home.file("HeProof.INI");
        home.write("HeProof.INI", "; kept\r\n[Sensor3]\r\nInitialIon=1.00e-008\r\nSetDate=2023/01/01\r\nSemAdjFlag=1\r\n"
                                  "[Sensor4]\r\nSetDate=2020/02/02\r\n");
        rig.doc->HeInitialCurrent = 3.5e-9f;
        rig.doc->HeSetDate = "2023/11/01";
        rig.doc->HeElapsedDays = 14;
        rig.app.sensorState[kSensor].HeTargetDate = "2023/11/14";
    }
    ~HeInitialCommandTest() override { delete child; }

    // Runs 32855 with the date and current given, the offer recorded.
    void run(int y, int m, int d, double mantissa, int exponent)
    {
        child->runHeDialog = [&](QDialog& dlg) {
            auto& dialog = static_cast<CDlgSemAdjInit&>(dlg);
            offeredMantissa = dialog.m_mantissa;
            offeredExponent = dialog.m_exponent;
            offeredDate = QString::asprintf("%d/%d/%d", dialog.m_year, dialog.m_month, dialog.m_day);
            dialog.yearBox()->setValue(y);
            dialog.monthBox()->setValue(m);
            dialog.dayBox()->setValue(d);
            dialog.mantissaBox()->setValue(mantissa);
            dialog.exponentBox()->setValue(exponent);
            dialog.accept();
            return dialog.result();
        };
        child->frameCommands()->onCommand(32855);
    }

    CChildFrame* child = nullptr;
    float offeredMantissa = -1;
    int offeredExponent = -1;
    QString offeredDate;
};

TEST_F(HeInitialCommandTest, ANewDateOfTodayCountsOneDayAndWritesTheTwoKeysOnly)
{
    // The rig's clock stands on 2023/11/14 (local time of the tests).
    const QByteArray today = heDateText(CTime::GetCurrentTime());
    run(today.left(4).toInt(), today.mid(5, 2).toInt(), today.mid(8, 2).toInt(), 2.0, 9);
    EXPECT_NEAR(offeredMantissa, 3.5f, 1e-5);
    EXPECT_EQ(offeredExponent, 9);
    EXPECT_EQ(offeredDate, "2023/11/1");
    EXPECT_TRUE(boxes.calls().empty()) << boxTexts().front();
    EXPECT_EQ(rig.doc->HeSetDate, today);
    EXPECT_EQ(rig.doc->HeElapsedDays, 1);
    EXPECT_FLOAT_EQ(rig.doc->HeInitialCurrent, 2e-9f);
    EXPECT_FLOAT_EQ(rig.doc->HeTargetCurrent, heTargetCurrent(2e-9f, 1));
    QFile f(home.file("HeProof.INI"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "; kept\r\n[Sensor3]\r\nInitialIon=2.00e-009\r\nSetDate=" + today
                               + "\r\nSemAdjFlag=1\r\n[Sensor4]\r\nSetDate=2020/02/02\r\n");
}

TEST_F(HeInitialCommandTest, ADateAfterTodayIsAFaultOfDateAndCountsOneDay)
{
    run(2030, 1, 1, 3.5, 9);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].caption, "Fault of date");
    EXPECT_EQ(boxes.calls()[0].text, "The date on which the initial set current was set is later than the current "
                                     "date. \nSet the number of elapsed days at 1.");
    EXPECT_EQ(rig.doc->HeElapsedDays, 1);
}

TEST_F(HeInitialCommandTest, TheSameDateKeepsTheDaysButTheTargetFollowsTheNewCurrent)
{
    run(2023, 11, 1, 5.0, 10);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(rig.doc->HeElapsedDays, 14);
    EXPECT_EQ(rig.app.sensorState[kSensor].HeTargetDate, "2023/11/14");
    EXPECT_FLOAT_EQ(rig.doc->HeTargetCurrent, heTargetCurrent(5e-10f, 14));
}

TEST_F(HeInitialCommandTest, TheDialogRefusesDatesAndCurrentsOutOfRange)
{
    struct Case
    {
        int y, m, d;
        double mantissa;
        int exponent;
    };
    for (const Case c : {Case{1979, 12, 31, 1.0, 9}, Case{2101, 1, 1, 1.0, 9}, Case{2023, 2, 30, 1.0, 9},
                         Case{2023, 1, 1, 1.0, 4}, Case{2023, 1, 1, 1.0, 13}, Case{2023, 1, 1, 0.5, 12},
                         Case{2023, 1, 1, 0.0, 9}}) {
        CDlgSemAdjInit d;
        d.showValues();
        d.yearBox()->setValue(c.y);
        d.monthBox()->setValue(c.m);
        d.dayBox()->setValue(c.d);
        d.mantissaBox()->setValue(c.mantissa);
        d.exponentBox()->setValue(c.exponent);
        d.accept();
        EXPECT_NE(d.result(), QDialog::Accepted) << c.y << "/" << c.m << "/" << c.d << " " << c.mantissa << "E-"
                                                 << c.exponent;
    }
    CDlgSemAdjInit good;
    good.showValues();
    good.yearBox()->setValue(2100);
    good.mantissaBox()->setValue(1.0);
    good.exponentBox()->setValue(5);
    good.accept();
    EXPECT_EQ(good.result(), QDialog::Accepted);
}

TEST_F(HeInitialCommandTest, NotWhileMeasuringOrUnderTheLock)
{
    EXPECT_TRUE(child->HeCalibInitialEnabled());
    rig.doc->Measuring = 1;
    EXPECT_FALSE(child->HeCalibInitialEnabled());
    rig.doc->Measuring = 0;
    rig.app.SettingsLocked = 1;
    EXPECT_FALSE(child->HeCalibInitialEnabled());
}

} // namespace
