// The dialogs of the mass-number calibration: the point's mass number with
// its range check, the deletion question, and the choice of masses for the
// automatic calibration with its three-mass minimum.
#include "calibration/gui/dlg_cali_set.h"
#include "calibration/gui/dlg_mass_calib.h"
#include "platform/gui/message_service.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

template <typename W>
W* control(QWidget& dialog, int id)
{
    return dialog.findChild<W*>(QStringLiteral("id_%1").arg(id));
}

void click(QWidget& dialog, int id)
{
    QPushButton* b = control<QPushButton>(dialog, id);
    ASSERT_NE(b, nullptr) << id;
    b->click();
}

TEST(CaliSetDialog, OkTakesAMassFromOneTo400AndCancelNothing)
{
    RecordingMessageService boxes;
    MessageServiceOverride use(boxes);
    CDlgCaliSet dialog;
    dialog.m_dacText = "DAC =  350";
    dialog.m_amuText = "AMU =  17.51";
    dialog.m_massNo = 18;
    dialog.showValues();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "the calibration point");
    EXPECT_EQ(control<QLabel>(dialog, 1232)->text(), "DAC =  350");
    EXPECT_EQ(control<QLabel>(dialog, 1233)->text(), "AMU =  17.51");
    EXPECT_EQ(dialog.massEdit()->text(), "18");

    for (const char* refused : {"0", "401", "x"}) {
        dialog.massEdit()->setText(refused);
        click(dialog, 1);
        EXPECT_TRUE(dialog.isVisible()) << refused;
    }
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(boxes.calls()[0].text, "Enter an integer between 1 and 400.");
    EXPECT_EQ(dialog.m_massNo, 18);
    dialog.massEdit()->setText("250"); // above the sensor's maximum is taken
    click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_massNo, 250);

    CDlgCaliSet cancelled;
    cancelled.m_massNo = 18;
    cancelled.showValues();
    cancelled.show();
    cancelled.massEdit()->setText("44");
    click(cancelled, 2);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(cancelled.m_massNo, 18);
}

TEST(CaliResetDialog, YesAcceptsAndNoIsTheDefault)
{
    for (const int button : {1, 2}) {
        CDlgCaliReset dialog;
        dialog.m_massText = "m/z =  18";
        dialog.showValues();
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Delete the calibration point");
        EXPECT_EQ(control<QLabel>(dialog, 1233)->text(), "m/z =  18");
        EXPECT_TRUE(control<QPushButton>(dialog, 2)->isDefault());
        EXPECT_EQ(control<QPushButton>(dialog, 1)->text(), "Yes");
        click(dialog, button);
        EXPECT_EQ(dialog.result(), button == 1 ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST(MassCalibDialog, StartNeedsThreeMassesAndTheButtonsEditTheChoice)
{
    RecordingMessageService boxes;
    MessageServiceOverride use(boxes);
    CDlgMassCalib dialog;
    dialog.m_firstMass = 1;
    dialog.m_lastMass = 100;
    dialog.m_selection[3] = 1; // 4
    dialog.m_selection[199] = 1; // 200, outside the offered range
    dialog.showValues();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Mass Calibration");
    EXPECT_EQ(dialog.massCombo()->count(), 100);
    EXPECT_EQ(dialog.massCombo()->currentText(), "1");
    ASSERT_EQ(dialog.chosenList()->count(), 1);

    click(dialog, 1); // one mass
    dialog.massCombo()->setCurrentIndex(17);
    click(dialog, 1029);
    click(dialog, 1029); // twice changes nothing
    click(dialog, 1); // two masses
    EXPECT_EQ(dialog.chosenList()->count(), 2);
    click(dialog, 1030); // no selection: nothing
    EXPECT_EQ(dialog.chosenList()->count(), 2);
    dialog.chosenList()->setCurrentRow(0);
    click(dialog, 1030);
    EXPECT_EQ(dialog.chosenList()->count(), 1);
    EXPECT_EQ(dialog.chosenList()->item(0)->text(), "18");
    click(dialog, 1031);
    EXPECT_EQ(dialog.chosenList()->count(), 0);
    click(dialog, 1); // none
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(boxes.calls().size(), 3u);
    for (const auto& call : boxes.calls())
        EXPECT_EQ(call.text, "Set 3 or more Mass.");

    for (int index : {3, 17, 27, 43}) {
        dialog.massCombo()->setCurrentIndex(index);
        click(dialog, 1029);
    }
    QStringList shown;
    for (int i = 0; i < dialog.chosenList()->count(); ++i)
        shown << dialog.chosenList()->item(i)->text();
    EXPECT_EQ(shown, QStringList({"4", "18", "28", "44"}));
    click(dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_selection[43], 1);
    EXPECT_EQ(dialog.m_selection[0], 0);

    CDlgMassCalib cancelled;
    cancelled.showValues();
    cancelled.show();
    click(cancelled, 2);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

} // namespace
