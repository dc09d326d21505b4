// The He sensitivity calibration's initial value: how the dialog is offered
// the current, and the frame's command 32855 with its day count, boxes and
// the two keys it writes to HeProof.INI.
#include "frame_rig.h"

#include "calibration/gui/dlg_sem_adj_init.h"
#include "calibration/he_initial_value.h"
#include "platform/data_exchange.h"
#include "frames/gui/child_frame.h"
#include "settings/he_proof_settings.h"

#include <QFile>
#include <QMdiArea>
#include <QLineEdit>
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
            offeredTitle = dialog.windowTitle();
            type(dialog, y, m, d, mantissa, exponent);
            dialog.accept();
            return dialog.result();
        };
        child->frameCommands()->onCommand(32855);
    }

    // The operator's typing into the five edits.
    static void type(CDlgSemAdjInit& dialog, int y, int m, int d, double mantissa, int exponent)
    {
        dialog.yearEdit()->setText(QString::number(y));
        dialog.monthEdit()->setText(QString::number(m));
        dialog.dayEdit()->setText(QString::number(d));
        dialog.mantissaEdit()->setText(QString::number(mantissa));
        dialog.exponentEdit()->setText(QString::number(exponent));
    }

    CChildFrame* child = nullptr;
    QString offeredTitle;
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
    EXPECT_EQ(offeredTitle, QStringLiteral("Setting of initial value of He sensitivity proofreading  Sensor %1").arg(kSensor));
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

TEST_F(HeInitialCommandTest, TheDialogRefusesDatesAndCurrentsOutOfRangeWithTheirBoxAndFocus)
{
    const QString date = QStringLiteral("Set date is not correct.");
    const QString range = QStringLiteral("Set the exponential range of the initial set current value to 5 to 12.");
    const QString value =
        QStringLiteral("Set the exponential range of the initial set current value to 1.00E-12A to 1.00E-5A.");
    enum Field
    {
        Year,
        Month,
        Day,
        Exponent
    };
    struct Case
    {
        int y, m, d;
        double mantissa;
        int exponent;
        const QString& text;
        const char* caption;
        Field focus;
    };
    const Case cases[] = {
        {1979, 12, 31, 1.0, 9, date, "Fault of set date", Year},
        {2101, 1, 1, 1.0, 9, date, "Fault of set date", Year},
        {2023, 13, 1, 1.0, 9, date, "Fault of set date", Month},
        {2023, 0, 40, 1.0, 9, date, "Fault of set date", Month},
        {2023, 2, 30, 1.0, 9, date, "Fault of set date", Day},
        {2023, 2, 29, 1.0, 9, date, "Fault of set date", Day},
        {2100, 2, 29, 1.0, 9, date, "Fault of set date", Day},
        {2023, 4, 31, 1.0, 9, date, "Fault of set date", Day},
        {2023, 1, 1, 1.0, 4, range, "Fault of set value", Exponent},
        {2023, 1, 1, 1.0, 13, range, "Fault of set value", Exponent},
        {2023, 1, 1, 0.5, 12, value, "Fault of set value", Exponent},
        {2023, 1, 1, 0.0, 9, value, "Fault of set value", Exponent},
        {2023, 1, 1, 20.0, 5, value, "Fault of set value", Exponent},
    };
    for (const Case& c : cases) {
        boxes.clear();
        CDlgSemAdjInit d;
        d.showValues();
        d.show();
        type(d, c.y, c.m, c.d, c.mantissa, c.exponent);
        d.accept();
        const std::string what = QString::asprintf("%d/%d/%d %gE-%d", c.y, c.m, c.d, c.mantissa, c.exponent).toStdString();
        EXPECT_NE(d.result(), QDialog::Accepted) << what;
        ASSERT_EQ(boxes.calls().size(), 1u) << what;
        EXPECT_EQ(boxes.calls()[0].text, c.text) << what;
        EXPECT_EQ(boxes.calls()[0].caption, c.caption) << what;
        QLineEdit* const edits[] = {d.yearEdit(), d.monthEdit(), d.dayEdit(), d.exponentEdit()};
        EXPECT_EQ(d.focusWidget(), edits[c.focus]) << what;
    }
    // Gregorian leap days and both ends of the range are taken.
    struct Good
    {
        int y, m, d;
        double mantissa;
        int exponent;
    };
    for (const Good g : {Good{2100, 12, 31, 1.0, 5}, Good{1980, 1, 1, 1.0, 12}, Good{2024, 2, 29, 3.5, 9},
                         Good{2000, 2, 29, 9.99, 6}}) {
        boxes.clear();
        CDlgSemAdjInit good;
        good.showValues();
        type(good, g.y, g.m, g.d, g.mantissa, g.exponent);
        good.accept();
        EXPECT_EQ(good.result(), QDialog::Accepted) << g.y << "/" << g.m << "/" << g.d;
        EXPECT_TRUE(boxes.calls().empty());
        EXPECT_EQ(good.m_day, g.d);
    }
}

// What is typed is what OK reads: no box clamps it, and a text that is no
// number is refused as every dialog refuses one.
TEST_F(HeInitialCommandTest, TheEditsTakeWhatIsTypedAndOkRefusesWhatIsNoNumber)
{
    CDlgSemAdjInit d;
    d.m_year = 2023;
    d.m_month = 11;
    d.m_day = 1;
    d.m_mantissa = 3.5f;
    d.m_exponent = 9;
    d.showValues();
    EXPECT_EQ(d.yearEdit()->text(), "2023");
    EXPECT_EQ(d.mantissaEdit()->text(), "3.5");
    EXPECT_EQ(d.exponentEdit()->text(), "9");
    d.exponentEdit()->setText("99");
    EXPECT_EQ(d.exponentEdit()->text(), "99");
    d.show();
    d.mantissaEdit()->setText("abc");
    d.exponentEdit()->setText("9");
    d.accept();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, kEnterNumber);
    EXPECT_EQ(d.focusWidget(), d.mantissaEdit());
    EXPECT_EQ(d.m_mantissa, 3.5f) << "a refused OK changes no member";
}

// Cancel writes nothing and changes no field of the document.
TEST_F(HeInitialCommandTest, CancelKeepsTheFileAndTheDocument)
{
    QFile before(home.file("HeProof.INI"));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    child->runHeDialog = [&](QDialog& dlg) {
        auto& dialog = static_cast<CDlgSemAdjInit&>(dlg);
        type(dialog, 2024, 1, 2, 7.0, 8);
        dialog.reject();
        return dialog.result();
    };
    child->frameCommands()->onCommand(32855);
    QFile after(home.file("HeProof.INI"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_EQ(rig.doc->HeSetDate, "2023/11/01");
    EXPECT_FLOAT_EQ(rig.doc->HeInitialCurrent, 3.5e-9f);
    EXPECT_EQ(rig.doc->HeElapsedDays, 14);
    EXPECT_TRUE(boxes.calls().empty());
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
