// The two analog output settings dialogs on the offscreen platform: what
// they show, what their OK refuses (boxes through the recording message
// service) and what their commands store; and pictures of both.
#include "interfaces/board_rig.h"

#include "interfaces/analog_out_files.h"
#include "interfaces/gui/analog_out_commands.h"
#include "interfaces/gui/dlg_analog_out1.h"
#include "interfaces/gui/dlg_analog_out2.h"
#include "platform/gui/buddy_spin.h"
#include "platform/gui/message_service.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

template <typename W>
W* child(QWidget& dialog, const QString& name)
{
    W* w = dialog.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

void savePicture(QWidget& w, const char* name)
{
    const QString dir = QStringLiteral(ZTX_BIN_DIR "/screenshots");
    QDir().mkpath(dir);
    w.show();
    QApplication::processEvents();
    const QImage image = w.grab().toImage();
    EXPECT_TRUE(image.save(dir + "/" + QLatin1String(name)));
    EXPECT_GT(image.width(), 400);
}

class DialogTest : public ::testing::Test
{
protected:
    DialogTest() : boxes(recorder) {}
    RecordingMessageService recorder;
    MessageServiceOverride boxes;
    BoardRig rig;
};

} // namespace

TEST_F(DialogTest, OutputOneShowsItsGroupsAndTheUnitsRangeText)
{
    rig.app->PressureUnit = 1;
    rig.start(true, false);
    rig.connect(1, boardTrendRecipe({4, 18, 28, 44}, {1}));
    rig.connect(3, boardTrendRecipe({2, 28}));
    rig.app->analogOut.sensors[1] = {1, 1, 28, -6};
    rig.app->analogOut.sensors[3] = {1, 2, 2, -9};
    CDlgAnaloOut1 dialog(openAnalogOut1(*rig.app, 0, false));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set analog output conditions"));
    for (int n = 1; n <= 16; ++n) {
        const QString g = QStringLiteral("Sensor%1").arg(n);
        EXPECT_EQ(child<QGroupBox>(dialog, g)->title(), QStringLiteral("Sensor %1").arg(n));
        EXPECT_EQ(child<QRadioButton>(dialog, g + ".OutputOff")->text(), QStringLiteral("Output OFF"));
        EXPECT_EQ(child<QRadioButton>(dialog, g + ".OutputOn")->text(), QStringLiteral("Output ON"));
        child<QLineEdit>(dialog, g + ".Channel");
        child<QLineEdit>(dialog, g + ".Range");
        child<QComboBox>(dialog, g + ".MassNumber");
    }
    EXPECT_EQ(child<QLabel>(dialog, "RangeText")->text(), QStringLiteral("Pressure(Torr) range :  -2 to -13 range"));
    EXPECT_TRUE(child<QRadioButton>(dialog, "Sensor1.OutputOn")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dialog, "Sensor2.OutputOff")->isChecked());
    QComboBox* mass1 = child<QComboBox>(dialog, "Sensor1.MassNumber");
    ASSERT_EQ(mass1->count(), 3);
    EXPECT_EQ(mass1->currentText(), QStringLiteral("28"));
    EXPECT_FALSE(child<QComboBox>(dialog, "Sensor2.MassNumber")->isEnabled());
    EXPECT_EQ(child<QComboBox>(dialog, "Sensor2.MassNumber")->count(), 0);
    EXPECT_EQ(child<QLineEdit>(dialog, "Sensor3.Range")->text(), QStringLiteral("-9"));
    savePicture(dialog, "analog_out1.png");
}

TEST_F(DialogTest, OutputOneSpinsStepTheirEditWithinTheirRange)
{
    rig.start(true, false);
    CDlgAnaloOut1 dialog(openAnalogOut1(*rig.app, 0, false));
    QLineEdit* range = child<QLineEdit>(dialog, "Sensor4.Range");
    BuddySpin* spin = child<BuddySpin>(dialog, "Sensor4.RangeSpin");
    range->setText("0");
    spin->step(+1);
    spin->step(+1);
    EXPECT_EQ(range->text(), QStringLiteral("1"));
    range->setText("-14");
    spin->step(-1);
    EXPECT_EQ(range->text(), QStringLiteral("-14"));
    QLineEdit* channel = child<QLineEdit>(dialog, "Sensor4.Channel");
    channel->setText("4");
    child<BuddySpin>(dialog, "Sensor4.ChannelSpin")->step(+1);
    EXPECT_EQ(channel->text(), QStringLiteral("4"));
}

TEST_F(DialogTest, OutputOneOkRefusesWithTheFirstFaultAndFocusesItsEdit)
{
    rig.start(true, false);
    struct Case
    {
        const char* edit;
        const char* text;
        const char* message;
        const char* caption;
    };
    const Case cases[] = {
        {"Sensor6.Range", "abc", "Enter an integer.", ""},
        {"Sensor6.Range", "2", "Set the range of sensor 6 to 1 to - 14.", "Improper setting of range"},
        {"Sensor9.Channel", "5", "Set the output channel of sensor 9 to 1 to 4.", "Improper setting of output channel"},
        {"Sensor9.Channel", " ", "Enter an integer.", ""},
    };
    for (const Case& c : cases) {
        recorder.clear();
        CDlgAnaloOut1 dialog(openAnalogOut1(*rig.app, 0, false));
        dialog.show();
        QLineEdit* edit = child<QLineEdit>(dialog, c.edit);
        edit->setText(QString::fromLatin1(c.text));
        child<QPushButton>(dialog, "id_1")->click();
        EXPECT_EQ(dialog.result(), 0) << c.edit;
        const auto calls = recorder.calls();
        ASSERT_EQ(calls.size(), 1u) << c.edit;
        EXPECT_EQ(calls[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(calls[0].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(calls[0].type, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(dialog.focusWidget(), edit) << c.edit;
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
    // Nothing was stored by the refusals.
    EXPECT_EQ(rig.app->analogOut.sensors[6], AnalogOutSensorSetting{});
}

TEST_F(DialogTest, OutputOneInSensorFivesWindowEditsOnlyItsGroupAndStoresIt)
{
    rig.start(true, false);
    CPendrixZTXDoc& doc = rig.connect(5, boardTrendRecipe({18, 28, 44}));
    AnalogOutCommands commands{*rig.app, *rig.boards, [&](QDialog& d) {
                                   auto& dialog = static_cast<CDlgAnaloOut1&>(d);
                                   EXPECT_TRUE(child<QRadioButton>(dialog, "Sensor5.OutputOn")->isEnabled());
                                   EXPECT_FALSE(child<QRadioButton>(dialog, "Sensor4.OutputOn")->isEnabled());
                                   EXPECT_FALSE(child<QLineEdit>(dialog, "Sensor6.Range")->isEnabled());
                                   child<QRadioButton>(dialog, "Sensor5.OutputOn")->setChecked(true);
                                   child<QLineEdit>(dialog, "Sensor5.Channel")->setText("3");
                                   child<QComboBox>(dialog, "Sensor5.MassNumber")->setCurrentIndex(2);
                                   child<QPushButton>(dialog, "id_1")->click();
                                   return dialog.result();
                               }};
    commands.OnAnalogOutSettingInWindow(doc);
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(rig.app->analogOut.sensors[5], (AnalogOutSensorSetting{1, 3, 44, -6}));
    EXPECT_EQ(doc.AnalogOutChannelIndex, 2);
    const QByteArray file = rig.fake.home.read("AnalogOut.INI");
    EXPECT_TRUE(file.contains("[Sensor5]\r\nOutFlag=1\r\nOutCHNo=3\r\nOutMassNo=44\r\nOutRange=-6\r\n"));
    EXPECT_FALSE(file.contains("[Sensor4]"));
}

TEST_F(DialogTest, CancelChangesNothing)
{
    rig.start(true, true);
    const AnalogOutSettings before = rig.app->analogOut;
    AnalogOutCommands commands{*rig.app, *rig.boards, [&](QDialog& d) {
                                   for (QRadioButton* r : d.findChildren<QRadioButton*>())
                                       r->setChecked(true);
                                   return int(QDialog::Rejected);
                               }};
    rig.fake.clear();
    commands.OnAnalogOutSetting(nullptr);
    commands.OnAnalogOut2Setting(nullptr);
    EXPECT_EQ(rig.app->analogOut.sensors, before.sensors);
    EXPECT_EQ(rig.app->analogOut.channels, before.channels);
    EXPECT_TRUE(rig.fake.calls().isEmpty());
    EXPECT_FALSE(QFile::exists(analogOutFilePath()));
    EXPECT_FALSE(QFile::exists(analogOut2FilePath()));
}

TEST_F(DialogTest, OutputTwoShowsItsChannelsAndLinesAndLocksThemByWindow)
{
    rig.start(false, true);
    rig.app->analogOut.channels[0] = {1, 28};
    rig.app->analogOut.polarity = {1, 0, 1, 0};
    rig.connect(1, boardTrendRecipe({4, 18, 28}, {1}));
    for (int window : {0, 1, 2}) {
        CDlgAnaloOut2 dialog(openAnalogOut2(*rig.app, window, false));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("AnalogOut2"));
        EXPECT_EQ(child<QPushButton>(dialog, "id_2")->text(), QStringLiteral("CANCEL"));
        QComboBox* ch1 = child<QComboBox>(dialog, "CH1.MassNumber");
        EXPECT_EQ(ch1->currentText(), QStringLiteral("28"));
        EXPECT_EQ(ch1->isEnabled(), window < 2);
        EXPECT_FALSE(child<QComboBox>(dialog, "CH2.MassNumber")->isEnabled()); // recipe channel 2 is off
        EXPECT_TRUE(child<QRadioButton>(dialog, "SignalFilRf.High")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(dialog, "SignalMes.Low")->isChecked());
        EXPECT_EQ(child<QRadioButton>(dialog, "SignalMes.Low")->isEnabled(), window == 0);
        EXPECT_EQ(child<QRadioButton>(dialog, "SignalError.High")->isEnabled(), window < 2);
        EXPECT_EQ(child<QRadioButton>(dialog, "CH3.OutputOn")->isEnabled(), window < 2);
        if (window == 0)
            savePicture(dialog, "analog_out2.png");
    }
}

TEST_F(DialogTest, OutputTwoInSensorOnesWindowReDrivesAChangedPolarity)
{
    rig.start(false, true);
    CPendrixZTXDoc& doc = rig.connect(1, boardTrendRecipe({4, 28}));
    doc.Measuring = 1;
    rig.fake.clear();
    AnalogOutCommands commands{*rig.app, *rig.boards, [&](QDialog& d) {
                                   child<QRadioButton>(d, "SignalStatic.High")->setChecked(true);
                                   child<QRadioButton>(d, "CH1.OutputOn")->setChecked(true);
                                   child<QPushButton>(d, "id_1")->click();
                                   return d.result();
                               }};
    commands.OnAnalogOut2SettingInWindow(doc);
    EXPECT_EQ(rig.app->analogOut.polarity.SignalStatic, 1);
    EXPECT_EQ(rig.app->analogOut.channels[0], (AnalogOut2ChannelSetting{1, 4}));
    EXPECT_EQ(rig.fake.calls(), (QStringList{"AioSingleAo 1 1 32768", "AioSingleAo 1 2 32768", "AioSingleAo 1 3 32768",
                                             "AioOutputDoBit 1 0 1"}));
    EXPECT_TRUE(rig.fake.home.read("AnalogOut2.INI").contains("SignalStatic=1\r\n"));
}

TEST_F(DialogTest, AFileThatCannotBeWrittenIsShown)
{
    rig.start(true, false);
    // A folder where the file should be: the write fails.
    ASSERT_TRUE(QDir(rig.fake.home.path()).mkpath("AnalogOut.INI/blocked"));
    AnalogOutCommands commands{*rig.app, *rig.boards, [&](QDialog& d) {
                                   child<QRadioButton>(d, "Sensor2.OutputOn")->setChecked(true);
                                   child<QPushButton>(d, "id_1")->click();
                                   return d.result();
                               }};
    commands.OnAnalogOutSetting(nullptr);
    const auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].text.isEmpty());
    EXPECT_EQ(calls[0].type, MB_OK | MB_ICONERROR);
    // The settings stay as confirmed.
    EXPECT_EQ(rig.app->analogOut.sensors[2].OutFlag, 1);
}
