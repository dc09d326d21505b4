// Tour "mass-calibration": sensor 1's Analog window. With the demo's Analog
// recipe (masses 1 to 50) "Auto Calibration of Mass Number" asks for the
// whole range; with the recipe of masses 1 to 100 three right clicks on the
// graph set calibration points through "the calibration point" dialog,
// "Send Calibration Data" sends them, "Save Calibration Data..." writes the
// .cal file and "Open Calibration Data..." reads it back (not sent); then
// the automatic calibration with masses 4, 18, 28 and 44 measures its
// sweeps, sets four points and sends the table.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "calibration/auto_mass_calibration_run.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace tour {

using ztx::CChildFrame;

namespace {

constexpr int kShortAnalogRecipe = 63; // masses 1 to 50
constexpr int kFullAnalogRecipe = 65;  // masses 1 to 100

QString calFile()
{
    return ztx::programFolder() + QStringLiteral("/S1-mass.cal");
}

ztx::CPendrixZTXView* analogView()
{
    CChildFrame* w = sensorWindow(1);
    return w ? w->view() : nullptr;
}

// A left click at `fraction` of the graph's width moves the cursor there,
// the right click asks for the point.
void rightClickAt(Tour& t, double fraction, const QString& picture)
{
    t.act(QStringLiteral("left and right click at %1 of the Analog graph").arg(fraction), [fraction] {
        ztx::CPendrixZTXView* v = analogView();
        if (!v)
            return;
        const QPoint at(int(v->width() * fraction), v->height() / 2);
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(v, Qt::RightButton, Qt::NoModifier, at);
    });
    t.waitFor(
        QStringLiteral("\"the calibration point\" asks the mass at the cursor; OK"),
        [&t, picture] {
            QWidget* d = modalWindow();
            if (d == nullptr || d->objectName() != QStringLiteral("id_172"))
                return false;
            t.savePicture(d, picture);
            d->findChild<QPushButton*>(QStringLiteral("id_1"))->click();
            return true;
        },
        20000);
}

QFileDialog* fileDialog(const QString& objectName)
{
    auto* dialog = qobject_cast<QFileDialog*>(modalWindow());
    return dialog != nullptr && dialog->isVisible() && dialog->objectName() == objectName ? dialog : nullptr;
}

void chooseFile(Tour& t, const QString& objectName, QDialogButtonBox::StandardButton button, const QString& picture)
{
    t.waitFor(
        QStringLiteral("the file dialog takes %1").arg(calFile()),
        [&t, objectName, button, picture] {
            QFileDialog* dialog = fileDialog(objectName);
            if (dialog == nullptr)
                return false;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            if (name == nullptr || buttons == nullptr || buttons->button(button) == nullptr)
                return false;
            t.savePicture(dialog, picture);
            name->setText(calFile());
            buttons->button(button)->click();
            return true;
        },
        20000);
}

void useRecipe(Tour& t, int slot)
{
    chooseRecipe(t, 1, slot);
    t.waitFor(
        QStringLiteral("the window takes recipe %1").arg(slot),
        [slot] { return modalWindow() == nullptr && liveDocument(1)->recipeNo == slot; }, 20000,
        [] { return QStringLiteral("recipe %1, kind %2").arg(liveDocument(1)->recipeNo).arg(liveDocument(1)->measureMode); });
}

} // namespace

void buildMassCalibrationTour(Tour& t)
{
    waitForSensors(t, {1});
    useRecipe(t, kShortAnalogRecipe);
    t.act(QStringLiteral("Local Mode Setting > Auto Calibration of Mass Number"), [&t] {
        if (!sendCommand(ztx::ID_AUTO_MASS_CALIBRATION))
            t.record(false, QStringLiteral("Auto Calibration of Mass Number is enabled"));
    });
    t.answerBox(QStringLiteral("the recipe must sweep the whole range"),
                QStringLiteral("Set recipe [Range of sweep mass number] from 1 to 100."), QMessageBox::Ok);

    useRecipe(t, kFullAnalogRecipe);
    t.check(
        QStringLiteral("no calibration point yet: Send and Save are disabled"),
        [] { return !commandEnabled(ztx::ID_SEND_CALIBRATION_DATA) && !commandEnabled(ztx::ID_SAVE_CALIBRATION_DATA); },
        [] { return QStringLiteral("one of them is enabled"); });
    rightClickAt(t, 0.30, QStringLiteral("01-dlg-cali-set"));
    rightClickAt(t, 0.50, QStringLiteral("02-dlg-cali-set"));
    rightClickAt(t, 0.70, QStringLiteral("03-dlg-cali-set"));
    t.pause(QStringLiteral("the window redrawn"), 500);
    t.check(
        QStringLiteral("three points are set and Send is enabled"),
        [] { return liveDocument(1)->calibrationSetCount == 3 && commandEnabled(ztx::ID_SEND_CALIBRATION_DATA); },
        [] { return QStringLiteral("%1 points").arg(liveDocument(1)->calibrationSetCount); });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(sensorWindow(1), QStringLiteral("04-three-points")); });

    // The send pumps events while it waits for the sensor: its end is the
    // command's return, not merely no box on the screen.
    const std::shared_ptr<bool> sent = sendToEnd(t, ztx::ID_SEND_CALIBRATION_DATA,
                                                 QStringLiteral("Local Mode Setting > Send Calibration Data"));
    t.waitFor(QStringLiteral("the send ends"), [sent] { return *sent && modalWindow() == nullptr; }, 20000);
    t.check(
        QStringLiteral("the sensor took the table: the sweep range follows it"),
        [] { return liveDocument(1)->SweepEnd > liveDocument(1)->SweepStart; },
        [] { return QStringLiteral("sweep %1..%2").arg(liveDocument(1)->SweepStart).arg(liveDocument(1)->SweepEnd); });

    t.act(QStringLiteral("File > Save Calibration Data..."), [&t] {
        if (!sendCommand(ztx::ID_SAVE_CALIBRATION_DATA))
            t.record(false, QStringLiteral("Save Calibration Data is enabled"));
    });
    chooseFile(t, QStringLiteral("SaveFileDialog"), QDialogButtonBox::Save, QStringLiteral("05-save-cal"));
    t.waitFor(QStringLiteral("the .cal file is written with 3,617 bytes"),
              [] { return QFileInfo(calFile()).size() == 3617; }, 10000);

    t.act(QStringLiteral("File > Open Calibration Data..."), [&t] {
        if (!sendCommand(ztx::ID_OPEN_CALIBRATION_DATA))
            t.record(false, QStringLiteral("Open Calibration Data is enabled"));
    });
    chooseFile(t, QStringLiteral("OpenFileDialog"), QDialogButtonBox::Open, QStringLiteral("06-open-cal"));
    t.answerBox(QStringLiteral("the loaded points are not sent"), QStringLiteral("Is the calibration point data set at once?"),
                QMessageBox::No);
    t.check(
        QStringLiteral("the loaded file holds the three points"),
        [] { return liveDocument(1)->calibrationSetCount == 3; },
        [] { return QStringLiteral("%1 points").arg(liveDocument(1)->calibrationSetCount); });

    // The peaks need the filament.
    t.act(QStringLiteral("FIL of sensor 1"), [] { clickButton(sensorWindow(1), kFilButton); });
    t.waitFor(QStringLiteral("sensor 1's filament on"), [] { return liveDocument(1)->FilamentOn != 0; }, 30000);
    t.act(QStringLiteral("Local Mode Setting > Auto Calibration of Mass Number"), [&t] {
        if (!sendCommand(ztx::ID_AUTO_MASS_CALIBRATION))
            t.record(false, QStringLiteral("Auto Calibration of Mass Number is enabled"));
    });
    t.waitFor(
        QStringLiteral("\"Mass Calibration\": masses 4, 18, 28, 44 added; Start"),
        [&t] {
            QWidget* d = modalWindow();
            if (d == nullptr || d->objectName() != QStringLiteral("id_389"))
                return false;
            auto* combo = d->findChild<QComboBox*>(QStringLiteral("id_2545"));
            auto* add = d->findChild<QPushButton*>(QStringLiteral("id_1029"));
            for (int mass : {4, 18, 28, 44}) {
                combo->setCurrentIndex(combo->findText(QString::number(mass)));
                add->click();
            }
            t.savePicture(d, QStringLiteral("07-dlg-mass-calib"));
            d->findChild<QPushButton*>(QStringLiteral("id_1"))->click();
            return true;
        },
        20000);
    t.waitFor(
        QStringLiteral("the automatic calibration measures, sets four points and sends the table"),
        [] {
            CChildFrame* w = sensorWindow(1);
            return w && w->autoMassCalibration()->lastOutcome() != ztx::AutoMassCalibrationRun::Outcome::None
                   && !w->autoMassCalibration()->active() && !liveDocument(1)->Measuring;
        },
        90000);
    t.check(
        QStringLiteral("the table was sent with four points"),
        [] {
            return sensorWindow(1)->autoMassCalibration()->lastOutcome() == ztx::AutoMassCalibrationRun::Outcome::Sent
                   && liveDocument(1)->calibrationSetCount == 4 && liveDocument(1)->calibration[28].set == 1;
        },
        [] {
            return QStringLiteral("outcome %1, %2 points")
                .arg(int(sensorWindow(1)->autoMassCalibration()->lastOutcome()))
                .arg(liveDocument(1)->calibrationSetCount);
        });
    t.check(
        QStringLiteral("the four points stand where the sensor's table puts its peaks"),
        [] {
            // The program and the sensor share the table read at the
            // connection and sent since, so each peak lies on its place.
            const CPendrixZTXDoc* d = liveDocument(1);
            for (int m : {4, 18, 28, 44})
                if (d->calibration[size_t(m)].set != 1 || std::abs(d->calibration[size_t(m)].pointDac - d->calibration[size_t(m)].dac) > 1)
                    return false;
            return true;
        },
        [] {
            const CPendrixZTXDoc* d = liveDocument(1);
            return QStringLiteral("mass 28: point %1, table %2").arg(d->calibration[28].pointDac).arg(d->calibration[28].dac);
        });
    t.check(
        QStringLiteral("AutoMassCalib.INI keeps the choice and AutoMassCalib_01.log the steps"),
        [] {
            QFile ini(ztx::programFile(QStringLiteral("AutoMassCalib.INI")));
            QFile log(ztx::programFile(QStringLiteral("AutoMassCalib_01.log")));
            return ini.open(QIODevice::ReadOnly) && ini.readAll().contains("44=1") && log.open(QIODevice::ReadOnly)
                   && log.readAll().contains("Calibration data sent.");
        },
        [] { return QStringLiteral("the INI or the log lacks its lines"); });
    t.pause(QStringLiteral("the window redrawn"), 500);
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(sensorWindow(1), QStringLiteral("08-auto-calibrated")); });
    closeTour(t, {1});
}

} // namespace tour
