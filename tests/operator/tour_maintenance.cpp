// Tour "maintenance": sensor 1's Scan window, idle with its filament off.
// "&Analyzer Protect function..." of its "&Sensor" menu opens the
// protection table; the operator types m/z 28 with an SEM warning into the
// first row and presses OK: the document holds it. "Sensor &Unit
// Maintenance" opens the maintenance window (the unit is put in command
// mode 0); "ds" and Send put the exchange into the answer list; "Status
// Check" shows the sixteen readings; Cancel returns the unit to mode 2 and
// FIL is usable again.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "calibration/gui/dlg_sens_unit_maint.h"
#include "calibration/maintenance_command_ids.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/my_list_ctrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace tour {

namespace {

QWidget* openDialog(const QString& name)
{
    QWidget* w = modalWindow();
    return w != nullptr && w->isVisible() && w->objectName() == name ? w : nullptr;
}

ztx::CDlgSensUnitMaint* maintenanceWindow()
{
    ztx::CChildFrame* w = sensorWindow(1);
    ztx::CDlgSensUnitMaint* m = w != nullptr ? w->sensorUnitMaintWindow() : nullptr;
    return m != nullptr && m->isVisible() ? m : nullptr;
}

// A click on a cell of the protection list, then the typed text and Enter.
bool editCell(QWidget* dialog, int row, int column, const QString& text)
{
    auto* list = dialog != nullptr ? dialog->findChild<ztx::CMyListCtrl*>(QStringLiteral("id_1000")) : nullptr;
    if (list == nullptr)
        return false;
    const QRect cell = list->visualRect(list->model()->index(row, column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    ztx::CInPlaceEdit* edit = list->openEdit();
    if (edit == nullptr)
        return false;
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    return list->topLevelItem(row)->text(column) == text;
}

} // namespace

void buildMaintenanceTour(Tour& t)
{
    waitForSensors(t, {1});
    t.now(QStringLiteral("the sensor window is the active one"), [] { activate(sensorWindow(1)); });

    // The protection table.
    t.check(
        QStringLiteral("\"&Analyzer Protect function...\" is enabled on the idle Scan window"),
        [] { return commandEnabled(ztx::ID_ANALYSER_PROTECTION); },
        [] { return QStringLiteral("kind %1, measuring %2").arg(liveDocument(1)->measureMode).arg(liveDocument(1)->Measuring); });
    t.act(QStringLiteral("Sensor > Analyzer Protect function..."), [&t] {
        if (!sendCommand(ztx::ID_ANALYSER_PROTECTION))
            t.record(false, QStringLiteral("the command is enabled"));
    });
    t.waitFor(
        QStringLiteral("the protection dialog opens"), [] { return openDialog(QStringLiteral("id_270")) != nullptr; },
        10000, [] { return QStringLiteral("no dialog 270"); });
    t.check(
        QStringLiteral("its caption names sensor 1"),
        [] { return openDialog(QStringLiteral("id_270"))->windowTitle() == "Analyser Protection Function  Sensor1"; },
        [] { return openDialog(QStringLiteral("id_270"))->windowTitle(); });
    t.check(
        QStringLiteral("m/z 28 with an SEM warning of 1e-12 A typed into row 1"),
        [] {
            QWidget* d = openDialog(QStringLiteral("id_270"));
            return editCell(d, 0, 1, QStringLiteral("28")) && editCell(d, 0, 4, QStringLiteral("1e-12"));
        },
        [] { return QStringLiteral("the cells did not take the text"); });
    t.now(QStringLiteral("picture"),
          [&t] { t.savePicture(openDialog(QStringLiteral("id_270")), QStringLiteral("01-analyser-protection")); });
    t.act(QStringLiteral("OK"), [] {
        if (QWidget* d = openDialog(QStringLiteral("id_270")))
            d->findChild<QPushButton*>(QStringLiteral("id_1"))->click();
    });
    t.waitFor(
        QStringLiteral("the document holds row 1"),
        [] {
            const CPendrixZTXDoc* d = liveDocument(1);
            return modalWindow() == nullptr && d->protection[0].mass == 28 && d->protection[0].semWarning == 1e-12f;
        },
        5000, [] { return QStringLiteral("m/z %1").arg(liveDocument(1)->protection[0].mass); });

    // The maintenance window.
    t.check(
        QStringLiteral("\"Sensor &Unit Maintenance\" is enabled with the filament off"),
        [] { return commandEnabled(ztx::ID_SENSOR_UNIT_MAINT); },
        [] { return QStringLiteral("filament %1").arg(liveDocument(1)->FilamentPower); });
    t.act(QStringLiteral("Sensor > Sensor Unit Maintenance"), [&t] {
        if (!sendCommand(ztx::ID_SENSOR_UNIT_MAINT))
            t.record(false, QStringLiteral("the command is enabled"));
    });
    t.waitFor(
        QStringLiteral("the maintenance window opens"), [] { return maintenanceWindow() != nullptr; }, 10000,
        [] { return QStringLiteral("no window 353"); });
    t.check(
        QStringLiteral("its caption names sensor 1 and FIL is held"),
        [] {
            return maintenanceWindow()->windowTitle() == "Sensor Unit Maintenance Sensor 1"
                   && !commandEnabled(ztx::ID_FILAMENT_ON_OFF);
        },
        [] { return maintenanceWindow()->windowTitle(); });
    t.act(QStringLiteral("\"ds\" and Send"), [] {
        ztx::CDlgSensUnitMaint* m = maintenanceWindow();
        if (m == nullptr)
            return;
        m->commandEdit()->setFocus();
        QTest::keyClicks(m->commandEdit(), QStringLiteral("ds"));
        m->button(1758)->click();
    });
    t.waitFor(
        QStringLiteral("the answer list shows the exchange"),
        [] {
            ztx::CDlgSensUnitMaint* m = maintenanceWindow();
            return m != nullptr && !m->exchangeRunning() && m->answerList()->count() > 0
                   && m->answerList()->item(m->answerList()->count() - 1)->text().contains(QStringLiteral("R:"));
        },
        10000, [] { return QStringLiteral("the list holds %1 lines").arg(maintenanceWindow()->answerList()->count()); });
    t.now(QStringLiteral("picture"),
          [&t] { t.savePicture(maintenanceWindow(), QStringLiteral("02-unit-maintenance")); });
    t.act(QStringLiteral("Status Check"), [] {
        if (ztx::CDlgSensUnitMaint* m = maintenanceWindow())
            m->button(1737)->click();
    });
    t.waitFor(
        QStringLiteral("the status readings open"), [] { return openDialog(QStringLiteral("id_357")) != nullptr; },
        10000, [] { return QStringLiteral("no dialog 357"); });
    t.check(
        QStringLiteral("AD00 shows the sensor's reading"),
        [] {
            QWidget* d = openDialog(QStringLiteral("id_357"));
            auto* v = d->findChild<QWidget*>(QStringLiteral("id_1761"));
            return d->windowTitle() == "Status Check Sensor 1" && v != nullptr
                   && v->property("text").toString() != QStringLiteral("####(####h)")
                   && !v->property("text").toString().isEmpty();
        },
        [] { return QStringLiteral("the reading is missing"); });
    t.now(QStringLiteral("picture"),
          [&t] { t.savePicture(openDialog(QStringLiteral("id_357")), QStringLiteral("03-status-check")); });
    t.act(QStringLiteral("OK of the readings"), [] {
        if (QWidget* d = openDialog(QStringLiteral("id_357")))
            d->findChild<QPushButton*>(QStringLiteral("id_1"))->click();
    });
    t.waitFor(
        QStringLiteral("the readings close"), [] { return modalWindow() == nullptr; }, 5000,
        [] { return QStringLiteral("still open"); });
    t.act(QStringLiteral("Cancel of the maintenance window"), [] {
        if (ztx::CDlgSensUnitMaint* m = maintenanceWindow())
            m->button(2)->click();
    });
    t.waitFor(
        QStringLiteral("the window closes and FIL is usable again"),
        [] { return maintenanceWindow() == nullptr && commandEnabled(ztx::ID_FILAMENT_ON_OFF); }, 10000,
        [] { return QStringLiteral("FIL stays held"); });
    closeTour(t, {1});
}

} // namespace tour
