// The "Analog Input Setting" dialogs through `OnAnalogInputSetting`: the
// gauge list, the state of the automatic-measurement controls by the ch1
// gauge and unit, the pressure checks staying on the offending sensor, the
// unit round trip and the keys written to the application profile.
#include "interfaces/gui/analog_input_command.h"
#include "interfaces/gui/dlg_analog_set.h"

#include "../../common/temp_home.h"

#include "platform/app_profile.h"
#include "platform/gui/message_service.h"
#include "platform/private_profile.h"
#include "settings/app_state.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

template <typename W>
W* child(QWidget& parent, const char* name)
{
    W* w = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

void choose(QWidget& d, const char* combo, int index)
{
    auto* c = child<QComboBox>(d, combo);
    c->setCurrentIndex(index);
    emit c->activated(index);
}

class AnalogDialogs : public ::testing::Test
{
protected:
    AnalogDialogs()
    {
        AppProfile::instance().setFilePath(home.file("profile.ini"));
        app.AutoMesFlag = 1;
    }
    ~AnalogDialogs() override { AppProfile::instance().setFilePath(QString()); }

    // Runs the command; `act` works the dialog and says whether to press OK.
    void run(const std::function<bool(CDlgAnalogSet&)>& act)
    {
        OnAnalogInputSetting(app, {[&](QDialog& d) {
                                       auto& dlg = dynamic_cast<CDlgAnalogSet&>(d);
                                       kind = dlg.objectName();
                                       if (act(dlg))
                                           child<QPushButton>(dlg, "id_1")->click();
                                       if (dlg.result() != QDialog::Accepted)
                                           dlg.reject();
                                       return dlg.result();
                                   },
                                   nullptr});
    }

    TempHome home;
    AppState app;
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride{boxes};
    QString kind;
};

} // namespace

TEST_F(AnalogDialogs, TheExtendedDialogOpensOnlyForTheWorkstationsOwnAutomaticMeasurement)
{
    run([](CDlgAnalogSet&) { return false; });
    EXPECT_EQ(kind, "CDlgAnalogSetRem");
    app.PlcFlag = 1;
    run([](CDlgAnalogSet&) { return false; });
    EXPECT_EQ(kind, "CDlgAnalogSet");
    app.PlcFlag = 0;
    app.AutoStartFlag = 1;
    run([](CDlgAnalogSet&) { return false; });
    EXPECT_EQ(kind, "CDlgAnalogSet");
}

TEST_F(AnalogDialogs, AVkdrGaugeSetsItsRangeAndShowsItsRangeText)
{
    run([](CDlgAnalogSet& d) {
        EXPECT_EQ(child<QComboBox>(d, "sensorList")->currentText(), "Sensor1");
        choose(d, "ch1Gauge", 9);
        EXPECT_EQ(child<QLabel>(d, "startRange")->text(), " (  1e+1 -- 1e+5 Pa  ) ");
        EXPECT_EQ(child<QLabel>(d, "endRange")->text(), " (  1e+1 -- 1e+5 Pa  ) ");
        EXPECT_EQ(child<QLineEdit>(d, "startEdit")->text(), " 5.00e+03");
        return true;
    });
    EXPECT_EQ(app.sensorSettings[1].analogInput.ch[0].PRange, 100);
    EXPECT_EQ(app.sensorSettings[1].analogInput.GaugeKind, 5);
}

TEST_F(AnalogDialogs, ControlsFollowTheCh1GaugeInEveryUnit)
{
    struct Row
    {
        int entry;
        bool edits, pgLists, jt1Lists;
        int interlockKind;
    };
    const Row rows[] = {{0, false, false, true, 2}, {1, true, false, false, 3}, {2, true, false, false, 0},
                        {3, true, false, false, 0}, {4, false, true, false, 1}, {5, true, false, false, 0},
                        {6, true, false, false, 4}, {7, true, false, false, 5}, {10, true, false, false, 5}};
    for (int n = 1; n <= 32; ++n)
        app.sensorSettings[size_t(n)].analogInputAuto.InterLockCond = {0, 1, 1, 0, 1, 0};
    for (int unit : {0, 1, 2}) {
        app.PressureUnit = unit;
        run([&](CDlgAnalogSet& d) {
            d.show();
            for (const Row& r : rows) {
                choose(d, "ch1Gauge", r.entry);
                SCOPED_TRACE(r.entry);
                EXPECT_EQ(child<QLineEdit>(d, "startEdit")->isVisible(), r.edits);
                EXPECT_EQ(child<QComboBox>(d, "startList1")->isVisible(), r.pgLists);
                EXPECT_EQ(child<QComboBox>(d, "endList4")->isVisible(), r.jt1Lists);
                const int low = std::array{0, 1, 1, 0, 1, 0}[size_t(r.interlockKind)];
                EXPECT_EQ(child<QRadioButton>(d, "interlockLow")->isChecked(), low == 1);
            }
            return false;
        });
    }
}

TEST_F(AnalogDialogs, TorrLimitsAreIncludedAndTheMessageNamesThem)
{
    app.PressureUnit = 1;
    run([](CDlgAnalogSet& d) {
        choose(d, "ch1Gauge", 2);
        child<QLineEdit>(d, "startEdit")->setText(QStringLiteral("8e-3"));
        child<QPushButton>(d, "id_1")->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        child<QLineEdit>(d, "startEdit")->setText(QStringLiteral("7.5e-3"));
        return true;
    });
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Enter a pressure value (start) between 7.50e-010 and 7.50e-003");
    EXPECT_FLOAT_EQ(app.sensorSettings[1].analogInputAuto.RemotePress, float(7.5e-3 * 133.32));
}

TEST_F(AnalogDialogs, AnInvalidStartKeepsTheListOnItsSensor)
{
    run([](CDlgAnalogSet& d) {
        choose(d, "sensorList", 2);
        choose(d, "ch1Gauge", 2);
        child<QLineEdit>(d, "startEdit")->setText(QStringLiteral("5"));
        choose(d, "sensorList", 3);
        EXPECT_EQ(child<QComboBox>(d, "sensorList")->currentText(), "Sensor3");
        return false;
    });
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Enter a pressure value (start) between 1.00e-007 and 1.00e+000");
}

TEST_F(AnalogDialogs, ListsInMbarAndAnUnlistedPgStartStoresTheThirdEntry)
{
    app.PressureUnit = 2;
    app.sensorSettings[1].analogInputAuto.RemotePressPG = 1.3f;
    run([](CDlgAnalogSet& d) {
        auto* list = child<QComboBox>(d, "startList1");
        EXPECT_EQ(list->count(), 18);
        EXPECT_EQ(list->itemText(0), "0.004");
        EXPECT_EQ(list->itemText(17), "0.038");
        EXPECT_EQ(list->currentIndex(), 3);
        return true;
    });
    EXPECT_FLOAT_EQ(app.sensorSettings[1].analogInputAuto.RemotePressPG, 1.0f);
}

TEST_F(AnalogDialogs, TheJn2GaugeShowsAndStoresItsOwnInterlock)
{
    app.sensorSettings[1].analogInputAuto.InterLockCond[3] = 1;
    run([](CDlgAnalogSet& d) {
        choose(d, "ch1Gauge", 1);
        EXPECT_TRUE(child<QRadioButton>(d, "interlockLow")->isChecked());
        child<QRadioButton>(d, "interlockHigh")->click();
        return true;
    });
    EXPECT_EQ(app.sensorSettings[1].analogInputAuto.InterLockCond[3], 0);
    EXPECT_EQ(AppProfile::instance().GetProfileInt("Sensor1", "InterLockCondJN2", -1), 0);
}

TEST_F(AnalogDialogs, AnUntouchedPressureKeepsItsPascalsExactly)
{
    app.PressureUnit = 1;
    app.sensorSettings[1].analogInputAuto.RemotePress = 5.00e-3f;
    app.sensorSettings[2].analogInputAuto.RemotePress = 1e-7f;
    app.PressureUnit = 0;
    run([](CDlgAnalogSet& d) {
        choose(d, "sensorList", 1);
        EXPECT_EQ(child<QLineEdit>(d, "startEdit")->text(), " 1.00e-07");
        return false;
    });
    app.PressureUnit = 1;
    run([](CDlgAnalogSet&) { return true; });
    EXPECT_EQ(app.sensorSettings[1].analogInputAuto.RemotePress, 5.00e-3f);
}

TEST_F(AnalogDialogs, ThePlainDialogWritesOnlyTheChannelAndGaugeKeys)
{
    app.AutoMesFlag = 0;
    home.write("profile.ini", "[Sensor3]\r\nFILButton=1\r\nRemotePress=9.000000e-003\r\n");
    run([](CDlgAnalogSet& d) {
        choose(d, "sensorList", 2);
        child<QRadioButton>(d, "ch1Temp")->click();
        EXPECT_TRUE(child<QLineEdit>(d, "ch1Tmax")->isEnabled());
        EXPECT_FALSE(child<QComboBox>(d, "ch1Gauge")->isEnabled());
        child<QLineEdit>(d, "ch1Tmax")->setText(QStringLiteral("95"));
        return true;
    });
    EXPECT_EQ(kind, "CDlgAnalogSet");
    EXPECT_EQ(app.sensorSettings[3].analogInput.ch[0].Type, 1);
    EXPECT_EQ(app.sensorSettings[3].analogInput.ch[0].Tmax, 95);
    const PrivateProfileFile file = PrivateProfileFile::load(home.file("profile.ini"));
    EXPECT_EQ(file.getString("Sensor3", "RemotePress", ""), "9.000000e-003");
    EXPECT_EQ(file.getString("Sensor3", "Ana1Tmax", ""), "95");
    EXPECT_EQ(file.getString("Sensor3", "Ana1A", ""), "1.000000e+000");
    EXPECT_FALSE(file.hasKey("Sensor3", "MesDelayTime"));
    EXPECT_TRUE(file.hasKey("Sensor32", "GaugeKind2"));
}

TEST_F(AnalogDialogs, RefusedEntriesAndCancel)
{
    app.AutoMesFlag = 0;
    run([](CDlgAnalogSet& d) {
        child<QLineEdit>(d, "ch2A")->setText(QStringLiteral("x"));
        child<QPushButton>(d, "id_1")->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        child<QLineEdit>(d, "ch2A")->setText(QStringLiteral("2"));
        child<QLineEdit>(d, "ch1Tmin")->setText(QStringLiteral("1.5"));
        child<QPushButton>(d, "id_1")->click();
        return false;
    });
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, "Enter a number.");
    EXPECT_EQ(boxes.calls()[1].text, "Enter an integer.");
    EXPECT_FLOAT_EQ(app.sensorSettings[1].analogInput.ch[1].A, 1.0f);
    EXPECT_FALSE(QFile::exists(home.file("profile.ini")));
    app.AutoMesFlag = 1;
    boxes.clear();
    run([](CDlgAnalogSet& d) {
        child<QLineEdit>(d, "delayEdit")->setText(QStringLiteral("31"));
        child<QPushButton>(d, "id_1")->click();
        return false;
    });
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Enter an integer between 0 and 30.");
}
