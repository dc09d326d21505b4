// The document's control panel and total-pressure commands against the
// in-process simulator: what the sensor receives, in which order, what the
// document, the application and the profile keep, and what Cancel, a
// refused command and a running measurement leave.
#include "calibration/gui/dlg_any_mass.h"
#include "calibration/gui/dlg_con_pane.h"
#include "calibration/gui/dlg_total_pressure.h"
#include "calibration/gui/document_calibration_commands.h"
#include "common/temp_home.h"
#include "connection/command_layer.h"
#include "measure/document_fakes.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"
#include "sensorlink/link_test_support.h"
#include "sensorlink/sensor_link.h"
#include "sensorsim/sensor_simulator.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ztx;

namespace {

class ControlPanelCommandTest : public ::testing::Test
{
protected:
    ControlPanelCommandTest() : boxOverride(boxes)
    {
        AppProfile::instance().setFilePath(home.file("profile.ini"));
        settings = linktest::fastSettings(30, 3);
        sim::SimulatorOptions options;
        options.sensors = {3};
        options.remotePortBase = settings.remotePortBase;
        options.localPortBase = settings.localPortBase;
        simulator = std::make_unique<sim::SensorSimulator>(options);
        QString error;
        EXPECT_TRUE(simulator->start(&error)) << error.toStdString();
        link = std::make_unique<SensorLink>(settings);
        EXPECT_TRUE(link->openChannel(3, linktest::kLoopback, &error)) << error.toStdString();

        app = std::make_unique<AppState>();
        setUpApp(*app);
        SensorTypeRecord& t = app->sensorTypes.rows[0];
        std::snprintf(t.name, sizeof(t.name), "PDW102");
        t.filamentCount = 2;
        t.totalPressureAvailable = 1;
        doc = std::make_unique<CPendrixZTXDoc>(*app, fakes.all());
        commands = std::make_unique<LinkSensorCommands>(*link, *doc);
        commands->setPause([](int) {});
        DocumentNeighbours n = fakes.all();
        n.commands = commands.get();
        doc->setNeighbours(n);
        doc->AttachSensor(3, 0);
        doc->semHv = 50;
        doc->filamentButtonBits = {1, 1, 1};
        doc->TpInterlockPressure = 2.5e-3f;
        doc->TpInterlockActive = 1;
        doc->TpSetpointPressure = 1e-2f;
        doc->TpSetpointActive = 0;
        doc->semInterlockPressure = 1e-2f;
        target = std::make_unique<DocumentCalibrationCommands>(*doc, nullptr);
        CDlgConPane::keyboardModifiers() = [] { return Qt::KeyboardModifiers(); };
    }
    ~ControlPanelCommandTest() override
    {
        target.reset();
        commands.reset();
        doc.reset();
        link.reset();
        simulator->stop();
        AppProfile::instance().setFilePath(QString());
    }

    QList<QByteArray> received() { return simulator->receivedTexts(3); }
    void clearReceived()
    {
        simulator->withSensor(3, [](sim::SimulatedSensor& s) { s.clearReceived(); });
    }
    QByteArray profileText()
    {
        QFile f(home.file("profile.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> out;
        for (const auto& c : boxes.calls())
            out.push_back(c.text.toStdString() + " | " + c.caption.toStdString());
        return out;
    }

    TempHome home;
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride;
    SensorLinkSettings settings;
    std::unique_ptr<sim::SensorSimulator> simulator;
    std::unique_ptr<SensorLink> link;
    std::unique_ptr<AppState> app;
    RecordingNeighbours fakes;
    std::unique_ptr<CPendrixZTXDoc> doc;
    std::unique_ptr<LinkSensorCommands> commands;
    std::unique_ptr<DocumentCalibrationCommands> target;
};

TEST_F(ControlPanelCommandTest, SetReadsTheMetersThenSendsTheTuningTheSettingsAndTheLimits)
{
    simulator->withSensor(3, [](sim::SimulatedSensor& s) {
        s.state().filament1Hours = 123;
        s.state().tuningDue = true;
    });
    QString shownHours;
    target->runSettingDialog = [&](QDialog& dialog) {
        auto& d = static_cast<CDlgConPane&>(dialog);
        shownHours = d.hoursLabel(1015)->text();
        d.check(1009)->setChecked(false);
        d.voltageEdit()->setText(QStringLiteral("1412"));
        d.alarmEdit(2551)->setText(QStringLiteral("900"));
        d.OnOK();
        return d.result();
    };
    clearReceived();
    ASSERT_TRUE(target->onCommand(32772));
    EXPECT_EQ(shownHours, "FIL1 : 123 hour");
    const QList<QByteArray> expected{"LF1",  "LF2", "LS",   "ZR",  "ZB1,007,108", "IE100",
                                     "SS",   "SE051", "FA", "IH01", "RA",          "TP2503", "EP0000"};
    EXPECT_EQ(received(), expected);
    EXPECT_TRUE(boxes.calls().empty()) << boxTexts().front();
    EXPECT_EQ(doc->semHv, 51);
    EXPECT_EQ(doc->Fil1TimeAlarm, 900);
    EXPECT_EQ(app->sensorSettings[3].FILButton, 1 + 4);
    EXPECT_EQ(app->sensorSettings[3].SEMHV, 51);
    EXPECT_EQ(app->sensorSettings[3].Fil1_Time_Alarm, 900);
    const QByteArray profile = profileText();
    EXPECT_TRUE(profile.contains("TPInterlockOTH=")) << profile.toStdString();
    EXPECT_TRUE(profile.contains("EmissionCurrentOTH=0")) << profile.toStdString();
}

TEST_F(ControlPanelCommandTest, CancelSendsNothingButKeepsTheCorrectionsOfTheFilling)
{
    app->sensorTypes.rows[0].hasSem = 0;
    app->sensorTypes.rows[0].filamentCount = 1;
    doc->AttachSensor(3, 0);
    doc->collector = 0;
    doc->filament = 1;
    app->sensorSettings[3].FILButton = 7;
    target->runSettingDialog = [](QDialog&) { return int(QDialog::Rejected); };
    clearReceived();
    target->onCommand(32772);
    EXPECT_EQ(received(), QList<QByteArray>{"LF1"});
    EXPECT_EQ(doc->collector, 1);
    EXPECT_EQ(doc->filament, 0);
    EXPECT_EQ(app->sensorSettings[3].FILButton, 3);
}

TEST_F(ControlPanelCommandTest, ThePanelIsBuiltOnceAndEachOpeningShowsOnlyWhatItsFillingGives)
{
    simulator->withSensor(3, [](sim::SimulatedSensor& s) { s.state().filament1Hours = 123; });
    struct Shown
    {
        const QDialog* panel;
        bool amp, filament2, slider, set, alarm2, meterEnabled;
        std::string cancel, hours, emission, kiloVolts;
    };
    std::vector<Shown> shown;
    target->runSettingDialog = [&](QDialog& dialog) {
        auto& d = static_cast<CDlgConPane&>(dialog);
        shown.push_back({&d, !d.ampGroup()->isHidden(), d.radio(1008)->isEnabled(), d.slider()->isEnabled(),
                         d.setButton()->isEnabled(), !d.alarmEdit(2552)->isHidden(), d.hoursLabel(1015)->isEnabled(),
                         d.cancelButton()->text().toStdString(), d.hoursLabel(1015)->text().toStdString(),
                         d.radio(1017)->text().toStdString(), d.kvLabel()->text().toStdString()});
        return int(QDialog::Rejected);
    };
    SensorTypeRecord& type = app->sensorTypes.rows[0];
    const auto attach = [&](const char* name, int filaments, int highPosition) {
        std::snprintf(type.name, sizeof(type.name), "%s", name);
        type.filamentCount = filaments;
        type.semHighPosition = highPosition;
        doc->AttachSensor(3, 0);
    };
    // A data-file panel opened with Ctrl held, a live KDW head with one
    // filament and a SEM without a voltage step, then the PDW head again.
    doc->fromFile = true;
    CDlgConPane::keyboardModifiers() = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
    target->onCommand(32772);
    doc->fromFile = false;
    CDlgConPane::keyboardModifiers() = [] { return Qt::KeyboardModifiers(); };
    attach("KDW101", 1, type.semLowPosition);
    doc->emission = 0;
    target->onCommand(32772);
    attach("PDW102", 2, 100);
    doc->semHv = 50; // as at the first opening
    target->onCommand(32772);

    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].panel, shown[1].panel);
    EXPECT_EQ(shown[1].panel, shown[2].panel);
    EXPECT_TRUE(shown[0].amp);
    EXPECT_EQ(shown[0].cancel, "Close");
    EXPECT_FALSE(shown[0].set);
    EXPECT_FALSE(shown[0].meterEnabled);
    EXPECT_EQ(shown[0].hours, "FIL1 : -- hour");
    EXPECT_FALSE(shown[1].amp);
    EXPECT_EQ(shown[1].cancel, "Cancel");
    EXPECT_TRUE(shown[1].set);
    EXPECT_FALSE(shown[1].filament2);
    EXPECT_FALSE(shown[1].alarm2);
    EXPECT_FALSE(shown[1].slider);
    EXPECT_EQ(shown[1].emission, "50uA");
    EXPECT_EQ(shown[1].kiloVolts, "V ( ----kV )");
    EXPECT_TRUE(shown[2].filament2);
    EXPECT_TRUE(shown[2].slider);
    EXPECT_TRUE(shown[2].set);
    EXPECT_TRUE(shown[2].meterEnabled);
    EXPECT_EQ(shown[2].hours, "FIL1 : 123 hour");
    EXPECT_EQ(shown[2].emission, "&100uA");
    EXPECT_EQ(shown[0].kiloVolts, "V ( 1.400kV )");
    EXPECT_EQ(shown[2].kiloVolts, shown[0].kiloVolts);
    EXPECT_EQ(shown[2].cancel, "Cancel");
}

TEST_F(ControlPanelCommandTest, ThePanelCommandWhileThePanelIsOpenOpensNoSecondOne)
{
    int runs = 0;
    target->runSettingDialog = [&](QDialog&) {
        ++runs;
        // Ctrl+C once more while this opening runs.
        target->onCommand(32772);
        return int(QDialog::Rejected);
    };
    clearReceived();
    target->onCommand(32772);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(received(), (QList<QByteArray>{"LF1", "LF2", "LS"}));
    // Ended, the panel opens again.
    target->onCommand(32772);
    EXPECT_EQ(runs, 2);
}

TEST_F(ControlPanelCommandTest, ARefusedSetAfterAnAcceptedOneKeepsTheDocument)
{
    QString voltage;
    target->runSettingDialog = [&](QDialog& dialog) {
        auto& d = static_cast<CDlgConPane&>(dialog);
        d.voltageEdit()->setText(voltage);
        d.OnOK();
        return d.result();
    };
    voltage = QStringLiteral("1412");
    target->onCommand(32772);
    EXPECT_EQ(doc->semHv, 51);
    EXPECT_TRUE(boxes.calls().empty()) << boxTexts().front();
    // The panel's result of the last opening is not this one's.
    voltage = QStringLiteral("5000");
    clearReceived();
    target->onCommand(32772);
    EXPECT_EQ(doc->semHv, 51);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{
                              "It is outside the range where the SEM voltage can be set. | Control Panel"});
    EXPECT_EQ(received(), (QList<QByteArray>{"LF1", "LF2", "LS", "ZR"}));
}

TEST_F(ControlPanelCommandTest, ARefusedInterlockIsReportedAndTheSetPointStillSent)
{
    simulator->withSensor(3, [](sim::SimulatedSensor& s) { s.faults().nakCommands = {"TP*"}; });
    clearReceived();
    EXPECT_EQ(doc->SendTotalPressureSettings(1), 0);
    EXPECT_EQ(received(), (QList<QByteArray>{"TP2503", "EP0000"}));
    EXPECT_EQ(fakes.countPrefix("box Sensor3\nThe communication error occurred by Total pressure interlock setting"), 1);
}

TEST_F(ControlPanelCommandTest, ThePressureDialogsCheckTheRangeOfTheirUnitActiveOrNot)
{
    struct Case
    {
        int unit;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{1, "7.5e-11", true}, {1, "0.0742", true}, {1, "7.4e-11", false}, {1, "0.0743", false},
                          {2, "0.099", true},   {2, "0.0991", false}, {0, "1e-8", true},    {0, "9.9", true},
                          {0, "abc", false},    {0, "10", false}};
    for (const Case& c : cases) {
        for (const int active : {0, 1}) {
            boxes.clear();
            CDlgTpSet d(0);
            d.m_nUnit = c.unit;
            d.m_bActive = active;
            d.m_strPressure = QString::fromLatin1(c.text);
            d.m_nSensor = 3;
            d.OnInitDialog();
            d.accept();
            EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted) << c.unit << " " << c.text;
            if (!c.accepted) {
                ASSERT_EQ(boxes.calls().size(), 1u);
                EXPECT_EQ(boxes.calls()[0].text, pressureRangeMessage(PressureDialog::TpInterlock, c.unit));
                EXPECT_EQ(boxes.calls()[0].caption, "T.P. interlock setting");
            }
        }
    }
    EXPECT_EQ(pressureRangeMessage(PressureDialog::TpSetpoint, 1),
              "Please set pressure to output the total pressure\n setpoint within the range of 7.5e-11 - "
              "7.42e-2Torr.");
    EXPECT_EQ(pressureRangeMessage(PressureDialog::SemInterlock, 0),
              "Please set pressure by which the SEM interlock\n is operated within the range of 1e-8 - 9.9Pa. ");
}

TEST_F(ControlPanelCommandTest, TheInterlockIsSentAndKeptInPaAndShownInTheUnit)
{
    doc->pressureUnit = 1; // Torr
    doc->TpInterlockPressure = 5e-6f / 0.0075f;
    QString shown;
    QString caption;
    target->runSettingDialog = [&](QDialog& dialog) {
        auto& d = static_cast<CDlgTpSet&>(dialog);
        shown = d.pressureEdit()->text();
        caption = d.windowTitle();
        d.pressureEdit()->setText(QStringLiteral("7.5e-3"));
        d.accept();
        return d.result();
    };
    clearReceived();
    doc->Measuring = 1; // the interlock may change while measuring
    target->onCommand(32844);
    EXPECT_EQ(shown, " 5.00e-06");
    EXPECT_EQ(caption, "T.P. interlock setting Sensor 3");
    EXPECT_FLOAT_EQ(doc->TpInterlockPressure, 0.9999f);
    EXPECT_EQ(pressureDialogText(doc->TpInterlockPressure, 1), " 7.50e-03");
    EXPECT_EQ(received(), QList<QByteArray>{"TP1000"});
    EXPECT_TRUE(profileText().contains("TPInterlockOTH=")) << profileText().toStdString();

    // Cleared "active": the message at once, the edit off, the pressure kept.
    target->runSettingDialog = [&](QDialog& dialog) {
        auto& d = static_cast<CDlgTpSet&>(dialog);
        d.activeBox()->click();
        EXPECT_FALSE(d.pressureEdit()->isEnabled());
        d.pressureEdit()->setText(QStringLiteral("1e-3"));
        d.accept();
        return d.result();
    };
    clearReceived();
    target->onCommand(32844);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"T.P. interlock does not operate. | T.P. interlock setting"});
    EXPECT_EQ(doc->TpInterlockActive, 0);
    EXPECT_FLOAT_EQ(doc->TpInterlockPressure, float(1e-3 * 133.32));
    EXPECT_EQ(received(), QList<QByteArray>{"TP0000"});
}

TEST_F(ControlPanelCommandTest, TheSetPointAndTheSemInterlockCannotBeSetWhileMeasuring)
{
    target->runSettingDialog = [](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    };
    doc->Measuring = 1;
    const float before = doc->TpSetpointPressure;
    clearReceived();
    target->onCommand(32845);
    target->onCommand(32872);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Condition cannot be set. | Total pressure setpoint setting",
                                                    "Condition cannot be set. | SEM Interlock"}));
    EXPECT_EQ(doc->TpSetpointPressure, before);
    EXPECT_TRUE(received().isEmpty());

    doc->Measuring = 0;
    doc->TpSetpointActive = 1;
    doc->TpSetpointPressure = 2.5e-3f;
    clearReceived();
    target->onCommand(32845);
    EXPECT_EQ(received(), QList<QByteArray>{"EP2503"});
}

TEST_F(ControlPanelCommandTest, TheCoefficientTakesTheDocumentAndTheApplicationWithinItsRange)
{
    struct Case
    {
        const char* text;
        bool accepted;
    };
    for (const Case c : {Case{"0.009", true}, Case{"100", true}, Case{"0.0089", false}, Case{"100.01", false},
                         Case{"abc", false}}) {
        boxes.clear();
        CDlgTpCoef d;
        d.m_strCoefficient = QString::fromLatin1(c.text);
        d.showValues();
        d.accept();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted) << c.text;
        if (!c.accepted)
            EXPECT_EQ(boxTexts(), std::vector<std::string>{std::string(kTpCoefficientMessage)
                                                           + " | setting T.P. coefficient"});
    }
    QString offered;
    target->runSettingDialog = [&](QDialog& dialog) {
        auto& d = static_cast<CDlgTpCoef&>(dialog);
        offered = d.coefficientEdit()->text();
        d.coefficientEdit()->setText(QStringLiteral("0.0090001"));
        EXPECT_EQ(d.coefficientEdit()->text(), "0.0090") << "a 7th character cannot be typed";
        d.accept();
        return d.result();
    };
    target->onCommand(32881);
    EXPECT_EQ(offered, "1.00");
    EXPECT_FLOAT_EQ(app->sensorSettings[3].TpCoef, 0.009f);
    EXPECT_FLOAT_EQ(doc->TpCoefficient, 0.009f);
}

TEST_F(ControlPanelCommandTest, TheAnyMassIsSentAndKeptOnlyWhenTheSensorTakesIt)
{
    struct Case
    {
        const char* text;
        bool accepted;
    };
    for (const Case c : {Case{"0", false}, Case{"101", false}, Case{"1", true}, Case{"100", true}}) {
        boxes.clear();
        CDlgANYMass d;
        d.m_nLower = 1;
        d.m_nUpper = 100;
        d.OnInitDialog();
        d.massEdit()->setText(QString::fromLatin1(c.text));
        d.accept();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted) << c.text;
        if (!c.accepted)
            EXPECT_EQ(boxTexts(), std::vector<std::string>{"Set the mass number range at 1 to 100. | Fault of set value"});
    }
    int typed = 1;
    target->runSettingDialog = [&](QDialog& dialog) {
        auto& d = static_cast<CDlgANYMass&>(dialog);
        d.massEdit()->setText(QString::number(typed));
        d.accept();
        return d.result();
    };
    clearReceived();
    target->onCommand(32869);
    EXPECT_EQ(app->sensorSettings[3].ANYMassNo, 1);
    typed = 100;
    target->onCommand(32869);
    EXPECT_EQ(received(), (QList<QByteArray>{"AM001", "AM100"}));
    EXPECT_EQ(app->sensorSettings[3].ANYMassNo, 100);

    simulator->withSensor(3, [](sim::SimulatedSensor& s) { s.faults().nakCommands = {"AM*"}; });
    typed = 50;
    target->onCommand(32869);
    EXPECT_EQ(app->sensorSettings[3].ANYMassNo, 100);
    EXPECT_EQ(fakes.countPrefix("box Sensor3\nThe communication error occurred by Setting ANY mass number"), 1);
}

TEST_F(ControlPanelCommandTest, TheUpdateRulesOfTheTotalPressureCommands)
{
    const auto enabled = [&](int id) {
        CCmdUI ui(id);
        target->onUpdate(id, ui);
        return ui.enabled().value_or(true);
    };
    EXPECT_TRUE(enabled(32772) && enabled(32844) && enabled(32845) && enabled(32872) && enabled(32881));
    doc->Measuring = 1;
    EXPECT_TRUE(enabled(32844));
    EXPECT_FALSE(enabled(32845) || enabled(32872) || enabled(32881));
    doc->Measuring = 0;
    doc->FilamentOn = 1;
    EXPECT_FALSE(enabled(32844));
    doc->FilamentOn = 0;
    doc->RemoteMode = 1;
    app->AutoMesFlag = 1;
    EXPECT_FALSE(enabled(32844));
    app->AutoMesFlag = 0;
    doc->AutoInterlockControl = 1;
    EXPECT_FALSE(enabled(32845) || enabled(32872));
    doc->AutoInterlockControl = 0;
    doc->SensorTypeCopy.totalPressureAvailable = 0;
    EXPECT_FALSE(enabled(32844) || enabled(32845) || enabled(32872) || enabled(32881));
    doc->fromFile = true;
    EXPECT_TRUE(enabled(32772));
}

} // namespace
