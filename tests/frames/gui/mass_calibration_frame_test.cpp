// The mass-number calibration through the real sensor window: the right
// click on the Analog graph, the document commands 32830, 32831 and 32832
// in the window's chain with their enabling, and 32948 with its refusals,
// its dialog, AutoMassCalib.INI and timer 40.
#include "frame_rig.h"

#include "calibration/auto_mass_calibration_run.h"
#include "calibration/gui/dlg_cali_set.h"
#include "calibration/gui/dlg_mass_calib.h"
#include "calibration/gui/document_calibration_commands.h"
#include "datafiles/calibration_file.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ztx;

namespace {

class AckCommands : public SensorCommands
{
public:
    std::vector<QByteArray> sent;
    int SendCommandAck(const QByteArray& text) override
    {
        sent.push_back(text);
        return 1;
    }
    int SendCommand(const QByteArray& text, const QString&) override
    {
        sent.push_back(text);
        return 1;
    }
};

class StatusPlc : public PlcLink
{
public:
    std::vector<std::array<int, 4>> statuses;
    void SetSensorStatus(int sensor, int type, int on, int extra) override
    {
        statuses.push_back({sensor, type, on, extra});
    }
};

// A sweep of the floor with a peak `offset` points from each chosen mass's
// place in the table (20m - 10).
STRUCT_Data_Analog sweepWithPeaks(int offset)
{
    STRUCT_Data_Analog sweep;
    sweep.point.fill(1e-12f);
    for (int m : {4, 18, 28, 44})
        for (int d = -10; d <= 10; ++d)
            sweep.point[size_t(20 * m - 10 + offset + d)] = float(1e-12 + 1e-9 * std::exp(-0.5 * (d / 5.0) * (d / 5.0)));
    return sweep;
}

class MassCalibrationFrameTest : public ::testing::Test, public FrameRig
{
protected:
    MassCalibrationFrameTest()
    {
        RecipeRecord r = trendRecipe({28});
        r.mode = MeasureAnalog;
        r.analogFirstMass = 1;
        r.analogLastMass = 100;
        rig.use(r);
        rig.doc->SensorTypeCopy.sweepBlocks = 100;
        for (int m = 0; m < DataFileDocument::Masses; ++m)
            rig.doc->calibration[size_t(m)].dac = 20 * m - 10;
        CChildFrame::Links links;
        links.link = link.get();
        child = new CChildFrame(*rig.doc, *frame, links);
        DocumentNeighbours n = rig.doc->neighbours();
        n.window = child;
        n.commands = &sensor;
        n.plc = &plc;
        rig.doc->setNeighbours(n);
        frame->mdiArea()->addSubWindow(child);
        frame->show();
        child->show();
        frame->mdiArea()->setActiveSubWindow(child);
        QCoreApplication::processEvents();
    }
    ~MassCalibrationFrameTest() override { delete child; }

    // A right click at the cursor, the point dialog answered with `mass`
    // (0: Cancel).
    void rightClickAt(int dac, int mass)
    {
        rig.doc->cursorAnalog = dac;
        child->runCaliSetDialog = [mass](CDlgCaliSet& d) {
            if (mass == 0)
                return int(QDialog::Rejected);
            d.massEdit()->setText(QString::number(mass));
            d.findChild<QPushButton*>(QStringLiteral("id_1"))->click();
            return d.result();
        };
        child->view()->OnRButtonDown(QPoint(10, 10));
    }
    bool enabled(int id) { return host.router.query(id).enabled; }

    // Arms a run of masses 4, 18, 28, 44 and measures three sweeps of
    // `sweep`; the run has stopped when it returns.
    void runAutoCalibration(const STRUCT_Data_Analog& sweep)
    {
        MassChoice choice{};
        for (int m : {4, 18, 28, 44})
            choice[size_t(m - 1)] = 1;
        child->autoMassCalibration()->arm(choice);
        child->SetTimer(IDT_AUTO_MASS_CALIB, 1000);
        child->timers().fire(IDT_AUTO_MASS_CALIB);
        rig.doc->Measuring = 1;
        ASSERT_TRUE(rig.doc->AnalogSweepEnded);
        for (int k = 0; k < 3; ++k)
            rig.doc->AnalogSweepEnded(sweep);
        child->timers().fire(IDT_AUTO_MASS_CALIB);
        EXPECT_TRUE(child->autoMassCalibration()->active()); // waits for the stop
        rig.doc->Measuring = 0;
        child->timers().fire(IDT_AUTO_MASS_CALIB);
    }

    AckCommands sensor;
    StatusPlc plc;
    CChildFrame* child = nullptr;
};

TEST_F(MassCalibrationFrameTest, RightClicksSetPointsAndTheCommandsFollowTheCount)
{
    EXPECT_FALSE(enabled(ID_SAVE_CALIBRATION_DATA));
    EXPECT_TRUE(enabled(ID_OPEN_CALIBRATION_DATA));
    rightClickAt(70, 0);
    EXPECT_EQ(rig.doc->calibrationSetCount, 0);
    rightClickAt(70, 4);
    rightClickAt(350, 18);
    EXPECT_EQ(rig.doc->calibrationSetCount, 2);
    EXPECT_TRUE(enabled(ID_SAVE_CALIBRATION_DATA));
    EXPECT_FALSE(enabled(ID_SEND_CALIBRATION_DATA));
    rightClickAt(550, 28);
    EXPECT_EQ(rig.doc->calibration[28].pointDac, 550);
    EXPECT_TRUE(enabled(ID_SEND_CALIBRATION_DATA));

    // The deletion dialog at a point's DAC: "No" keeps it.
    int offered = 0;
    child->runCaliResetDialog = [&](CDlgCaliReset&) {
        ++offered;
        return int(QDialog::Rejected);
    };
    rig.doc->cursorAnalog = 350;
    child->view()->OnRButtonDown(QPoint(10, 10));
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(rig.doc->calibrationSetCount, 3);

    EXPECT_TRUE(host.router.execute(ID_SEND_CALIBRATION_DATA));
    ASSERT_EQ(sensor.sent.size(), 3u);
    EXPECT_TRUE(sensor.sent[0].startsWith("MAMN001"));
    EXPECT_TRUE(sensor.sent[2].startsWith("FM"));

    // Measuring or in another mode a right click does nothing.
    rig.doc->Measuring = 1;
    rightClickAt(870, 44);
    rig.doc->Measuring = 0;
    rig.doc->measureMode = MeasureTrend;
    rightClickAt(870, 44);
    EXPECT_EQ(rig.doc->calibrationSetCount, 3);
    EXPECT_FALSE(enabled(ID_SEND_CALIBRATION_DATA));
}

TEST_F(MassCalibrationFrameTest, SaveAndOpenGoThroughTheDialogsAndTheFile)
{
    rightClickAt(350, 18);
    QString title;
    auto* target = child->calibrationCommands();
    target->askCalibrationSavePath = [&](const QString& caption, const QString&) -> std::optional<QString> {
        title = caption;
        return home.file("s3.cal");
    };
    EXPECT_TRUE(host.router.execute(ID_SAVE_CALIBRATION_DATA));
    EXPECT_EQ(title, "Save calibration data file  Sensor 3");
    EXPECT_EQ(home.read("s3.cal"), encodeCalibrationFile(rig.doc->calibration));
    EXPECT_EQ(rig.doc->CalibrationFilePath, home.file("s3.cal"));

    // Cancel of the open dialog changes nothing.
    target->askCalibrationOpenPath = [&](const QString& caption, const QString& name) -> std::optional<QString> {
        title = caption;
        EXPECT_EQ(name, home.file("s3.cal"));
        return std::nullopt;
    };
    EXPECT_TRUE(host.router.execute(ID_OPEN_CALIBRATION_DATA));
    EXPECT_EQ(title, "Load calibration data file  Sensor 3");

    // A load answered No leaves the sensor alone; Yes sends at once.
    clearCalibrationPoints(rig.doc->calibration, rig.doc->calibrationSetCount);
    target->askCalibrationOpenPath = [&](const QString&, const QString&) -> std::optional<QString> {
        return home.file("s3.cal");
    };
    boxes.script({IDNO});
    EXPECT_TRUE(host.router.execute(ID_OPEN_CALIBRATION_DATA));
    EXPECT_EQ(rig.doc->calibrationSetCount, 1);
    EXPECT_TRUE(sensor.sent.empty());
    boxes.script({IDYES});
    EXPECT_TRUE(host.router.execute(ID_OPEN_CALIBRATION_DATA));
    EXPECT_EQ(sensor.sent.size(), 3u); // two blocks and the sweep range with one point

    // Not calibration data: the box, the table unchanged.
    home.write("bad.cal", QByteArray(3616, 'x'));
    target->askCalibrationOpenPath = [&](const QString&, const QString&) -> std::optional<QString> {
        return home.file("bad.cal");
    };
    boxes.clear();
    EXPECT_TRUE(host.router.execute(ID_OPEN_CALIBRATION_DATA));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, home.file("bad.cal") + " is not a calibration data of Vorna ZTX.");
    EXPECT_EQ(boxes.calls()[0].caption, "File type error");
    EXPECT_EQ(rig.doc->calibrationSetCount, 1);
}

TEST_F(MassCalibrationFrameTest, AutoCalibrationAsksItsRecipeAndKeepsTheChoice)
{
    child->autoMassCalibFile = home.file("AutoMassCalib.INI");
    EXPECT_TRUE(enabled(ID_AUTO_MASS_CALIBRATION));
    rig.doc->measureMode = MeasureTrend;
    EXPECT_TRUE(host.router.execute(ID_AUTO_MASS_CALIBRATION));
    rig.doc->measureMode = MeasureAnalog;
    rig.doc->Recipe.analogLastMass = 50;
    EXPECT_TRUE(host.router.execute(ID_AUTO_MASS_CALIBRATION));
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, "Change the recipe to Analog");
    EXPECT_EQ(boxes.calls()[1].text, "Set recipe [Range of sweep mass number] from 1 to 100.");

    rig.doc->Recipe.analogLastMass = 100;
    home.write("AutoMassCalib.INI", "[Sensor3]\r\n4=1\r\n5=1\r\n");
    child->runMassCalibDialog = [](CDlgMassCalib&) { return int(QDialog::Rejected); };
    EXPECT_TRUE(host.router.execute(ID_AUTO_MASS_CALIBRATION));
    EXPECT_FALSE(child->timers().isActive(IDT_AUTO_MASS_CALIB));
    EXPECT_EQ(home.read("AutoMassCalib.INI"), "[Sensor3]\r\n4=1\r\n5=1\r\n");

    QStringList offered;
    child->runMassCalibDialog = [&](CDlgMassCalib& d) {
        for (int i = 0; i < d.chosenList()->count(); ++i)
            offered << d.chosenList()->item(i)->text();
        d.chosenList()->setCurrentRow(1);
        d.findChild<QPushButton*>(QStringLiteral("id_1030"))->click();
        for (int index : {17, 27, 43}) {
            d.massCombo()->setCurrentIndex(index);
            d.findChild<QPushButton*>(QStringLiteral("id_1029"))->click();
        }
        d.findChild<QPushButton*>(QStringLiteral("id_1"))->click();
        return d.result();
    };
    EXPECT_TRUE(host.router.execute(ID_AUTO_MASS_CALIBRATION));
    EXPECT_EQ(offered, QStringList({"4", "5"}));
    EXPECT_EQ(home.read("AutoMassCalib.INI"), "[Sensor3]\r\n4=1\r\n18=1\r\n28=1\r\n44=1\r\n");
    EXPECT_TRUE(child->timers().isActive(IDT_AUTO_MASS_CALIB));
    EXPECT_EQ(child->timers().interval(IDT_AUTO_MASS_CALIB), 1000u);
    EXPECT_TRUE(child->autoMassCalibration()->active());
    EXPECT_FALSE(enabled(ID_AUTO_MASS_CALIBRATION));

    // Its first step clears the points and starts the Analog run; a run that
    // ends before its sweeps are in sends nothing.
    rig.doc->calibrationSetCount = 1;
    rig.doc->calibration[7].set = 1;
    child->timers().fire(IDT_AUTO_MASS_CALIB);
    EXPECT_EQ(rig.doc->calibrationSetCount, 0);
    EXPECT_EQ(rig.doc->calibration[7].set, 0);
    rig.doc->Measuring = 1;
    child->timers().fire(IDT_AUTO_MASS_CALIB);
    rig.doc->Measuring = 0;
    child->timers().fire(IDT_AUTO_MASS_CALIB);
    EXPECT_FALSE(child->autoMassCalibration()->active());
    EXPECT_EQ(child->autoMassCalibration()->lastOutcome(), AutoMassCalibrationRun::Outcome::Stopped);
    for (const QByteArray& t : sensor.sent)
        EXPECT_FALSE(t.startsWith("MA")) << t.constData();

    // Three sweeps with peaks 3 points below the table's places: four
    // points there, then the table is sent and the choice logged.
    runAutoCalibration(sweepWithPeaks(-3));
    EXPECT_EQ(child->autoMassCalibration()->lastOutcome(), AutoMassCalibrationRun::Outcome::Sent);
    EXPECT_EQ(rig.doc->calibrationSetCount, 4);
    EXPECT_EQ(rig.doc->calibration[18].pointDac, 347);
    EXPECT_EQ(rig.doc->calibration[44].pointDac, 867);
    ASSERT_FALSE(sensor.sent.empty());
    EXPECT_TRUE(sensor.sent.back().startsWith("FM"));
    EXPECT_TRUE(home.read("AutoMassCalib_03.log").contains("Point set: amu=28 DAC=547"));
    EXPECT_TRUE(plc.statuses.empty() || plc.statuses.back()[1] != 11);
}

TEST_F(MassCalibrationFrameTest, APeakAtTheEdgeOfItsWindowEndsWithRangeOverAndSendsNothing)
{
    runAutoCalibration(sweepWithPeaks(-8));
    EXPECT_EQ(child->autoMassCalibration()->lastOutcome(), AutoMassCalibrationRun::Outcome::RangeOver);
    for (const QByteArray& t : sensor.sent)
        EXPECT_FALSE(t.startsWith("MA")) << t.constData();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Range Over. amu=4 amu(max)=100");
    const std::array<int, 4> alarm{kSensor, 11, 1, 0};
    EXPECT_NE(std::find(plc.statuses.begin(), plc.statuses.end(), alarm), plc.statuses.end());
    EXPECT_TRUE(home.read("AutoMassCalib_03.log").contains("Range Over. amu=4 amu(max)=100"));
}

} // namespace
