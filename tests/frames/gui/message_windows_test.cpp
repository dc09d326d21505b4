// The message windows and the two selection dialogs.
#include "frames/gui/dlg_pres_unit_select.h"
#include "frames/gui/dlg_select_mes_mode.h"
#include "frames/gui/message_windows.h"
#include "platform/gui/dialog_units.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

void press(QWidget& w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &down);
}

TEST(MessageWindows, TheWaitingBoxesIgnoreEnterEscAndTheirCloseButton)
{
    CDlgMainMsg saving(nullptr);
    saving.SetMessage("Data Saving. Wait..");
    saving.show();
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        press(saving, key);
    EXPECT_FALSE(saving.close());
    EXPECT_TRUE(saving.isVisible());
    EXPECT_EQ(saving.windowTitle(), "VEXMIRA");
    EXPECT_EQ(saving.size(), dlu(304, 55));
    const auto* text = saving.findChild<QLabel*>("id_1049");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Data Saving. Wait..");
    EXPECT_EQ(text->size(), dlu(290, 30));
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);

    CDlgCommOpen connecting(nullptr);
    EXPECT_EQ(connecting.size(), dlu(131, 61));
    EXPECT_EQ(connecting.findChild<QLabel*>("id_1049")->size(), dlu(110, 32));
}

TEST(MessageWindows, OkInANoticeOnlyAcknowledges)
{
    CDlgMessage notice(nullptr);
    notice.m_message = "Over SEM interlock value. Stop measurement.";
    notice.m_caption = "SEM interlock Sensor1";
    notice.Create();
    EXPECT_EQ(notice.windowTitle(), "SEM interlock Sensor1");
    EXPECT_EQ(notice.findChild<QLabel*>("id_2439")->text(), "Over SEM interlock value. Stop measurement.");
    EXPECT_FALSE(notice.findChild<QPushButton*>("id_2")->isVisibleTo(&notice));
    EXPECT_EQ(notice.size(), dlu(316, 125));
    QPushButton* ok = notice.findChild<QPushButton*>("id_1");
    ok->click();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.m_acknowledged, 1);
    notice.m_acknowledged = 0;
    ok->click();
    ok->click();
    EXPECT_EQ(notice.m_acknowledged, 1);
    press(notice, Qt::Key_Escape);
    EXPECT_TRUE(notice.isVisible());
}

TEST(MessageWindows, DialogUnitsAreSixQuartersAcrossAndThirteenEighthsDown)
{
    EXPECT_EQ(dlu(4, 8), QSize(6, 13));
    EXPECT_EQ(dluX(131), 196);
    EXPECT_EQ(dluY(61), 99);
}

TEST(SelectMesMode, TheAllowedChoicesEnableTheRadiosAndTheOthersFlagStartsOff)
{
    struct Case
    {
        int allowed;
        bool local, remote;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        CDlgSelectMesMode dialog;
        dialog.m_mode = 0;
        dialog.m_allowed = c.allowed;
        dialog.m_others = 1;
        dialog.show();
        EXPECT_EQ(dialog.localRadio()->isEnabled(), c.local) << c.allowed;
        EXPECT_EQ(dialog.remoteRadio()->isEnabled(), c.remote) << c.allowed;
        EXPECT_EQ(dialog.m_others, 0);
        EXPECT_FALSE(dialog.othersCheck()->isChecked());
    }
}

TEST(SelectMesMode, WithLocalOnlyRemoteCannotBeChosen)
{
    CDlgSelectMesMode dialog;
    dialog.m_mode = 1; // the sensor is in Remote mode
    dialog.m_allowed = 1;
    dialog.show();
    dialog.remoteRadio()->click(); // disabled: no effect
    dialog.localRadio()->click();
    EXPECT_TRUE(dialog.localRadio()->isChecked());
    EXPECT_FALSE(dialog.remoteRadio()->isChecked());
    dialog.othersCheck()->click();
    EXPECT_EQ(dialog.m_others, 1);
    dialog.findChild<QPushButton*>("id_1")->click();
    EXPECT_EQ(dialog.m_mode, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Opened again, the other-sensors flag is off.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.m_others, 0);
}

TEST(PresUnitSelect, TheRadiosHoldTheUnit)
{
    CDlgPresUnitSelect dialog;
    EXPECT_EQ(dialog.windowTitle(), "Select press. unit");
    dialog.m_unit = 2;
    dialog.showValues();
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("id_1557")->isChecked());
    dialog.findChild<QRadioButton*>("id_1556")->click();
    dialog.findChild<QPushButton*>("id_1")->click();
    EXPECT_EQ(dialog.m_unit, 1);
    EXPECT_EQ(dialog.findChild<QRadioButton*>("id_1043")->text(), "[ &Pa ]");
}

} // namespace
