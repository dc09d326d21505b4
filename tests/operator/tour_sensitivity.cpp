// Tour "sensitivity": the sensitivity calibrations of sensor 1, through the
// sensor window's own menu and buttons. "&Sensitivity Factor..." of the
// "&Local Mode Setting" menu reads the FC factor from the simulated unit,
// opens the FC dialog, whose OK sends the factor; then the Calibration
// recipe's run, started with FIL and MES, goes through its phases on the
// simulator's scripted calibration replies and ends in the end dialog, and
// its row is in ADJUST1.TXT.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"
#include "calibration/gui/dlg_cali_end.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tour {

namespace {

constexpr int kCalibrationRecipe = 64;

// The command texts sensor 1's unit received, in order (the simulator's
// log: time, "S01", the command).
QList<QByteArray> simulatorCommands()
{
    QList<QByteArray> out;
    for (const QByteArray& line : programFileBytes("sensorsim-commands.log").split('\n')) {
        const qsizetype at = line.indexOf(" S01 ");
        if (at >= 0)
            out.append(line.mid(at + 5).trimmed());
    }
    return out;
}

} // namespace

void buildSensitivityTour(Tour& t)
{
    waitForSensors(t, {1});

    // The FC calibration.
    t.waitFor(QStringLiteral("\"&Sensitivity Factor...\" is enabled"),
              [] { return commandEnabled(ztx::ID_FC_SENSITIVITY); }, 20000);
    t.act(QStringLiteral("Local Mode Setting > Sensitivity Factor..."), [&t] {
        if (!sendCommand(ztx::ID_FC_SENSITIVITY))
            t.record(false, QStringLiteral("\"&Sensitivity Factor...\" can be given"));
    });
    t.waitFor(QStringLiteral("the FC dialog opens after the factor readout"),
              [] { return modalNamed(QStringLiteral("id_262")) != nullptr; }, 20000,
              [] { return QStringLiteral("the modal window is \"%1\"").arg(modalWindow() ? modalWindow()->objectName() : QString()); });
    t.now(QStringLiteral("picture of the FC dialog"),
          [&t] { t.savePicture(modalNamed(QStringLiteral("id_262")), QStringLiteral("01-fc-dialog")); });
    t.check(
        QStringLiteral("a first calibration proposes the PDW head's pressure in Pa"),
        [] {
            QWidget* d = modalNamed(QStringLiteral("id_262"));
            auto* pressure = d ? d->findChild<QLineEdit*>(QStringLiteral("id_1562")) : nullptr;
            auto* unit = d ? d->findChild<QLabel*>(QStringLiteral("id_1550")) : nullptr;
            return pressure && unit && pressure->text() == QLatin1String("0.005") && unit->text() == QLatin1String("Pa");
        },
        [] { return QStringLiteral("the pressure or its unit differ"); });
    t.act(QStringLiteral("the ion current typed in, OK"), [&t] {
        QWidget* d = modalNamed(QStringLiteral("id_262"));
        auto* current = d ? d->findChild<QLineEdit*>(QStringLiteral("id_1563")) : nullptr;
        if (current == nullptr) {
            t.record(false, QStringLiteral("the FC dialog has its ion current edit"));
            return;
        }
        current->setText(QStringLiteral("2e-10"));
        if (!pressDialogButton(d, 1))
            t.record(false, QStringLiteral("OK of the FC dialog can be pressed"));
    });
    t.waitFor(QStringLiteral("the FC dialog closes"), [] { return modalWindow() == nullptr; }, 20000);
    t.expect(QStringLiteral("the unit received CM0, DP2, CD02507 and CM2"),
             [] {
                 const QList<QByteArray> c = simulatorCommands();
                 const qsizetype cm0 = c.lastIndexOf("CM0");
                 return cm0 >= 0 && c.indexOf("DP2", cm0) > cm0 && c.indexOf("CD02507", cm0) > c.indexOf("DP2", cm0)
                        && c.indexOf("CM2", cm0) > c.indexOf("CD02507", cm0);
             },
             10000, [] { return QStringLiteral("the simulator's log ends with %1").arg(QString::fromLatin1(simulatorCommands().mid(simulatorCommands().size() - 5).join(' '))); });
    t.check(
        QStringLiteral("sensor 1 keeps the FC calibration"),
        [] {
            const auto& s = startedApp()->sensorSettings[1];
            return s.SensFCCalibFirst == 0 && s.SensFC1 == 0.005f && liveDocument(1)->fcConversion == 0.005f / 2e-10f;
        },
        [] {
            const auto& s = startedApp()->sensorSettings[1];
            return QStringLiteral("SensFCCalibFirst %1, SensFC1 %2").arg(s.SensFCCalibFirst).arg(s.SensFC1);
        });

    // The SEM calibration of the Calibration recipe.
    chooseRecipe(t, 1, kCalibrationRecipe);
    t.waitFor(
        QStringLiteral("the window takes the Calibration recipe"),
        [] { return modalWindow() == nullptr && liveDocument(1)->recipeNo == kCalibrationRecipe; }, 20000,
        [] { return QStringLiteral("recipe %1, kind %2").arg(liveDocument(1)->recipeNo).arg(liveDocument(1)->measureMode); });
    t.pause(QStringLiteral("the replies of the recipe download"), 1500);
    t.allowBox(QStringLiteral("Sensor pressure is higher than 1e-5Pa?"), QMessageBox::Yes);
    startRuns(t, {1});
    t.waitFor(QStringLiteral("the SEM phase"), [] { return liveDocument(1)->CalibPhase >= 30; }, 40000,
              [] { return QStringLiteral("phase %1").arg(liveDocument(1)->CalibPhase); });
    t.now(QStringLiteral("picture of the calibration window"),
          [&t] { t.savePicture(sensorWindow(1), QStringLiteral("02-calibration-window")); });
    t.waitFor(QStringLiteral("the end dialog"), [] { return modalNamed(QStringLiteral("id_174")) != nullptr; }, 60000,
              [] { return QStringLiteral("phase %1").arg(liveDocument(1)->CalibPhase); });
    t.now(QStringLiteral("picture of the end dialog"),
          [&t] { t.savePicture(modalNamed(QStringLiteral("id_174")), QStringLiteral("03-calibration-end")); });
    t.check(
        QStringLiteral("the calibration ended successfully"),
        [] {
            QWidget* d = modalNamed(QStringLiteral("id_174"));
            auto* text = d ? d->findChild<QLabel*>(QStringLiteral("id_1049")) : nullptr;
            return text && text->text() == QLatin1String("The calibration ended successfully.");
        },
        [] { return QStringLiteral("the end dialog says otherwise"); });
    t.act(QStringLiteral("OK of the end dialog"), [&t] {
        if (!pressDialogButton(modalNamed(QStringLiteral("id_174")), 1))
            t.record(false, QStringLiteral("OK of the end dialog can be pressed"));
    });
    // The end dialog is the window's local: gone means its handler went on
    // to stop the run and write the unit's coefficient.
    t.waitFor(QStringLiteral("the end dialog closes"),
              [] { return modalWindow() == nullptr && gone<ztx::CDlgCaliEnd>(); }, 20000);
    t.check(
        QStringLiteral("the run stopped, the unit took CD11005, ADJUST1.TXT holds its row"),
        [] {
            const QByteArray log = programFileBytes("ADJUST1.TXT");
            return liveDocument(1)->Measuring == 0 && simulatorCommands().contains("CD11005")
                   && log.startsWith("\"Calib. date\", \"Time\",") && log.count("\r\n") == 2 && log.contains("  28,");
        },
        [] { return QStringLiteral("ADJUST1.TXT: %1").arg(QString::fromLatin1(programFileBytes("ADJUST1.TXT"))); });
    t.check(
        QStringLiteral("sensor 1 keeps the SEM calibration pair"),
        [] {
            const auto& s = startedApp()->sensorSettings[1];
            return s.SensSEM1 == 1.0e-5f && s.SensSEM2 == 1.0e-10f && liveDocument(1)->semConversion == 1.0e-5f / 1.0e-10f;
        },
        [] {
            const auto& s = startedApp()->sensorSettings[1];
            return QStringLiteral("SensSEM1 %1, SensSEM2 %2").arg(s.SensSEM1).arg(s.SensSEM2);
        });
    closeTour(t, {1});
}

} // namespace tour
