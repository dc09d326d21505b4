// The automatic mass calibration of a real sensor window against the
// simulator as a process: the program's table moved a few DAC points off the
// simulator's (as a calibration file answered No leaves it), command 32948
// with masses 4, 18, 28 and 44; three Analog sweeps, the points at the
// simulator's peaks and the table sent; moved further off, "Range Over" and
// nothing sent.
#include "workstation.h"

#include "calibration/auto_mass_calibration_run.h"
#include "calibration/gui/dlg_mass_calib.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "measure/run_control.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

using namespace ztx;

namespace {

e2e::Workstation::Options analogOptions()
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureAnalog);
    options.recipe.analogFirstMass = 1;
    options.recipe.analogLastMass = 100;
    return options;
}

// The program's table `offset` DAC points above the simulator's, FIL on,
// then 32948 with the four masses; true when the procedure ended in time.
bool calibrate(e2e::Workstation& ws, int offset)
{
    CPendrixZTXDoc& doc = *ws.doc();
    for (int m = 1; m <= 400; ++m)
        doc.calibration[size_t(m)].dac += offset;
    ws.window()->controlBar()->filButton()->click();
    if (!ws.pumpUntil([&] { return doc.FilamentOn != 0; }, 5000))
        return false;
    ws.window()->autoMassCalibFile = ws.homeFile(QStringLiteral("AutoMassCalib.INI"));
    ws.window()->runMassCalibDialog = [](CDlgMassCalib& d) {
        for (int m : {4, 18, 28, 44}) {
            d.massCombo()->setCurrentIndex(m - 1);
            d.findChild<QPushButton*>(QStringLiteral("id_1029"))->click();
        }
        d.findChild<QPushButton*>(QStringLiteral("id_1"))->click();
        return d.result();
    };
    if (!ws.window()->RunCommand(ID_AUTO_MASS_CALIBRATION))
        return false;
    // The sweeps at 10 ms a frame instead of 100: the same exchanges, sooner.
    AutoMassCalibrationRun& run = *ws.window()->autoMassCalibration();
    const bool ended = ws.pumpUntil(
        [&] {
            if (doc.Measuring)
                ws.runControl().m_analogPollMs = 10;
            return !run.active() && run.lastOutcome() != AutoMassCalibrationRun::Outcome::None;
        },
        30000);
    ws.pumpUntil([&] { return !doc.Measuring; }, 5000);
    return ended;
}

int countStarting(const QList<QByteArray>& commands, const QByteArray& start)
{
    return int(std::count_if(commands.begin(), commands.end(), [&](const QByteArray& c) { return c.startsWith(start); }));
}

} // namespace

TEST(MassCalibrationRun, PointsAtTheSimulatorsPeaksAndTheTableSent)
{
    e2e::Workstation ws(analogOptions());
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    std::array<qint32, 401> simulatorTable{};
    for (int m = 0; m <= 400; ++m)
        simulatorTable[size_t(m)] = ws.doc()->calibration[size_t(m)].dac;
    const int maBefore = countStarting(ws.simulator().commands(1), "MA");
    ASSERT_TRUE(calibrate(ws, 3));
    const AutoMassCalibrationRun& run = *ws.window()->autoMassCalibration();
    EXPECT_EQ(run.lastOutcome(), AutoMassCalibrationRun::Outcome::Sent) << ws.boxTexts().join(" / ").toStdString();
    CPendrixZTXDoc& doc = *ws.doc();
    EXPECT_EQ(doc.calibrationSetCount, 4);
    for (int m : {4, 18, 28, 44}) {
        EXPECT_EQ(doc.calibration[size_t(m)].set, 1) << m;
        EXPECT_NEAR(doc.calibration[size_t(m)].pointDac, simulatorTable[size_t(m)], 1) << m;
    }
    const QList<QByteArray> commands = ws.simulator().commands(1);
    EXPECT_EQ(countStarting(commands, "MA") - maBefore, 2);
    // The sweep range follows the accepted blocks.
    qsizetype lastBlock = -1;
    for (qsizetype i = 0; i < commands.size(); ++i)
        if (commands[i].startsWith("MA"))
            lastBlock = i;
    ASSERT_GE(lastBlock, 0);
    ASSERT_LT(lastBlock + 1, commands.size());
    EXPECT_TRUE(commands[lastBlock + 1].startsWith("FM")) << commands[lastBlock + 1].constData();
    EXPECT_TRUE(QFile::exists(ws.homeFile(QStringLiteral("AutoMassCalib_01.log"))));
}

TEST(MassCalibrationRun, TooFarOffEndsWithRangeOverAndSendsNothing)
{
    e2e::Workstation ws(analogOptions());
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    const int maBefore = countStarting(ws.simulator().commands(1), "MA");
    ASSERT_TRUE(calibrate(ws, 8));
    EXPECT_EQ(ws.window()->autoMassCalibration()->lastOutcome(), AutoMassCalibrationRun::Outcome::RangeOver);
    EXPECT_EQ(countStarting(ws.simulator().commands(1), "MA"), maBefore);
    EXPECT_EQ(ws.boxCount(QStringLiteral("Range Over. amu=4 amu(max)=100")), 1) << ws.boxTexts().join(" / ").toStdString();
}
