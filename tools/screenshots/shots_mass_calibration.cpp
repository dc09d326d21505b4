// The mass-number calibration: an Analog window with three calibration
// points (their labelled bars and the cursor panel), the point dialogs its
// right click opens, and the automatic calibration's choice of masses.
#include "shots.h"

#include "app/gui/pendrix_ztx_app.h"
#include "calibration/gui/dlg_cali_set.h"
#include "calibration/gui/dlg_mass_calib.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/number_text.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <cmath>

namespace {

using shots::Context;

void analogWithPoints(CPendrixZTXDoc& doc)
{
    doc.measureMode = 3;
    doc.Recipe.mode = 3;
    doc.recipeName = "Analog 1-50";
    doc.Recipe.analogFirstMass = 1;
    doc.Recipe.analogLastMass = 50;
    doc.dispFirstMassAnalog = 1;
    doc.dispLastMassAnalog = 50;
    doc.logScale = {1, 1, 1, 1};
    doc.yAxis[0] = {1, -4, 1, -12};
    for (int j = 0; j <= 400; ++j)
        doc.calibration[size_t(j)].dac = j * 20 - 10;
    doc.calibration[18] = {1, 347, 350};
    doc.calibration[28] = {1, 548, 550};
    doc.calibration[44] = {1, 866, 870};
    doc.calibrationSetCount = 3;
    const double peaks[] = {2, 18, 28, 32, 44};
    const double heights[] = {3e-7, 6e-7, 2e-6, 4e-7, 1e-7};
    for (int p = 0; p < 1000; ++p) {
        double v = 3e-11;
        for (int k = 0; k < 5; ++k) {
            const double d = (p - (peaks[k] * 20 - 13)) / 4.0;
            v += heights[k] * std::exp(-d * d);
        }
        doc.displaySweep.point[size_t(p)] = float(v);
    }
    doc.cursorAnalog = 548;
    doc.recipeNo = 63;
    doc.DisplayReady = 1;
}

void massCalibration(Context& c)
{
    CPendrixZTXDoc* doc = nullptr;
    // A plain sensor window, without the inspection bars of the areas before.
    const qint32 inspection = c.app.InspectionFlag;
    c.app.InspectionFlag = 0;
    ztx::CChildFrame* window = c.openSensorWindow(
        7,
        [&](CPendrixZTXDoc& d) {
            analogWithPoints(d);
            doc = &d;
        },
        QStringLiteral("Sensor 7  PDW100 "));
    c.app.InspectionFlag = inspection;
    QApplication::processEvents();
    // Shown normal once its first update has maximised it.
    window->showNormal();
    window->resize(900, 600);
    QApplication::processEvents();
    window->view()->UpdateAllViews();
    QApplication::processEvents();
    shots::save(c, *window, QStringLiteral("sensor7-analog-calibration"));

    // The right click beside the points asks a mass; on a point it offers
    // the deletion.
    window->runCaliSetDialog = [&c](ztx::CDlgCaliSet& d) {
        shots::save(c, d, QStringLiteral("dlg_cali_set"));
        return int(QDialog::Rejected);
    };
    doc->cursorAnalog = 640;
    window->view()->OnRButtonDown(QPoint());
    window->runCaliResetDialog = [&c](ztx::CDlgCaliReset& d) {
        shots::save(c, d, QStringLiteral("dlg_cali_reset"));
        return int(QDialog::Rejected);
    };
    doc->cursorAnalog = 548;
    window->view()->OnRButtonDown(QPoint());

    ztx::CDlgMassCalib dialog(window);
    dialog.m_firstMass = 1;
    dialog.m_lastMass = 100;
    for (int m : {4, 18, 28, 44})
        dialog.m_selection[size_t(m - 1)] = 1;
    dialog.showValues();
    dialog.massCombo()->setCurrentIndex(31);
    shots::save(c, dialog, QStringLiteral("dlg_mass_calib"));
    window->runCaliSetDialog = nullptr;
    window->runCaliResetDialog = nullptr;
}

} // namespace

ZTX_SHOT_AREA(55, "mass-calibration", massCalibration);
