// The dialogs of the SEM and FC sensitivity calibration: the end dialog's
// text, and the FC dialog's unit label, its refusals and its OK and Cancel.
#include "calibration/gui/dlg_cali_end.h"
#include "calibration/gui/dlg_fc_calib_local.h"

#include "platform/data_exchange.h"
#include "platform/gui/message_service.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

QPushButton* button(QWidget& w, int id)
{
    return w.findChild<QPushButton*>(QStringLiteral("id_%1").arg(id));
}

// Runs the dialog, pressing `id` once it is open.
int runPressing(QDialog& dialog, int id)
{
    QTimer::singleShot(0, &dialog, [&dialog, id] { button(dialog, id)->click(); });
    return dialog.exec();
}

} // namespace

TEST(CalibrationEndDialog, TheTextFollowsTheSuccessFlagAndOkOrCloseEndsIt)
{
    for (int success : {1, 0}) {
        CDlgCaliEnd dialog;
        EXPECT_EQ(dialog.text(), QStringLiteral("The calibration ended normally."));
        dialog.m_success = success;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Calibration"));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("id_1049"))->text(),
                  success ? QStringLiteral("The calibration ended successfully.")
                          : QStringLiteral("The calibration did not end normally."));
        EXPECT_EQ(runPressing(dialog, 1), QDialog::Accepted);
    }
    CDlgCaliEnd closed;
    QTimer::singleShot(0, &closed, [&closed] { closed.close(); });
    EXPECT_EQ(closed.exec(), QDialog::Rejected);
}

TEST(NumberRangeMessage, TheBoundsArePrintedWithG)
{
    EXPECT_EQ(numberRangeMessage(1e-14, 1e-5), QStringLiteral("Enter a number between 1e-14 and 1e-05."));
    EXPECT_EQ(exchangeNumber(u"2e-5", 1e-14, 1e-5).message, numberRangeMessage(1e-14, 1e-5));
    EXPECT_EQ(exchangeNumber(u"abc", 1e-14, 1e-5).message, numberRangeMessage(1e-14, 1e-5));
    EXPECT_EQ(*exchangeNumber(u" 1e-5 ", 1e-14, 1e-5).value, 1e-5);
}

class FcDialogTest : public ::testing::Test
{
protected:
    FcDialogTest() : boxOverride(boxes) {}
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride;
};

TEST_F(FcDialogTest, TheUnitLabelAndTheProposalAreShown)
{
    const char* units[] = {"Pa", "Torr", "mbar", "mbar"};
    for (int unit = 0; unit < 4; ++unit) {
        CDlgFcCalibLocal dialog;
        dialog.m_pressureUnit = unit;
        dialog.m_fPressure = 5e-5f;
        dialog.m_fIonCurrent = 2.14e-10f;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.unitLabel()->text(), QLatin1String(units[unit]));
        EXPECT_EQ(dialog.pressureEdit()->text(), QStringLiteral("5e-005"));
        EXPECT_EQ(dialog.currentEdit()->text(), QStringLiteral("2.14e-010"));
    }
}

TEST_F(FcDialogTest, OkTakesAGoodPairAndCancelTakesNothing)
{
    FcCalibrationDialogBox box([](QDialog& d) { return runPressing(d, 1); });
    const auto taken = box.run({5e-5f, 1e-10f}, 2);
    ASSERT_TRUE(taken);
    EXPECT_FLOAT_EQ(taken->pressure, 5e-5f);
    EXPECT_FLOAT_EQ(taken->ionCurrent, 1e-10f);
    FcCalibrationDialogBox cancelled([](QDialog& d) { return runPressing(d, 2); });
    EXPECT_FALSE(cancelled.run({5e-5f, 1e-10f}, 2));
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(FcDialogTest, OkRefusesWithTheRangeOrTheAbnormalMessageAndStaysOpen)
{
    struct Case
    {
        const char* pressure;
        const char* current;
        std::vector<QString> messages;
        const char* focus;
    };
    const QString range = numberRangeMessage(double(1e-14f), double(1e-5f));
    const QString abnormal = QString::fromLatin1(kFcAbnormalText);
    const Case cases[] = {
        {"1e-3", "abc", {range}, "id_1563"},
        {"1e-3", "2e-5", {range}, "id_1563"},
        {"1e-4", "1e-14", {abnormal}, "id_1562"}, // 1.00000e+010
        {"-1", "1e-10", {numberRangeMessage(double(std::numeric_limits<float>::min()),
                                            double(std::numeric_limits<float>::max())),
                         abnormal},
         "id_1562"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        CDlgFcCalibLocal dialog;
        dialog.show();
        dialog.pressureEdit()->setText(QLatin1String(c.pressure));
        dialog.currentEdit()->setText(QLatin1String(c.current));
        button(dialog, 1)->click();
        EXPECT_TRUE(dialog.isVisible()) << c.pressure << " " << c.current;
        EXPECT_EQ(dialog.result(), 0);
        const auto calls = boxes.calls();
        ASSERT_EQ(calls.size(), c.messages.size()) << c.pressure << " " << c.current;
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(calls[i].text, c.messages[i]);
        if (c.messages.back() == abnormal)
            EXPECT_EQ(calls.back().caption, QStringLiteral("Fault of set value"));
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.focus)) << c.pressure;
        dialog.reject();
    }
}
