// Tour "control-panel": sensor 1's window opens its control panel and each
// setting dialog of its Sensor menu through the menu's own commands, and
// the main Setting command of the Ar coefficient: the panel shows the hour
// meters the simulator answered, takes a new filament alarm at "Set" and
// shows it when it opens again; the T.P. interlock, the T.P. coefficient
// and the ANY mass number take new values; the set point and the SEM
// interlock are cancelled. Each value is looked for where the program keeps
// it (the document, the profile).
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/private_profile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace tour {

namespace {

QWidget* openDialog(const QString& name)
{
    QWidget* w = modalWindow();
    return w != nullptr && w->isVisible() && w->objectName() == name ? w : nullptr;
}

QString savedValue(const char* section, const char* key)
{
    const ztx::PrivateProfileFile p = ztx::PrivateProfileFile::load(qEnvironmentVariable("ZTX_PROFILE"));
    return QString::fromLatin1(p.getString(section, key, "(none)"));
}

// The operator's typing over an edit of the open dialog.
bool typeOver(const QString& dialog, int editId, const QString& text)
{
    QWidget* d = openDialog(dialog);
    auto* edit = d != nullptr ? d->findChild<QLineEdit*>(QStringLiteral("id_%1").arg(editId)) : nullptr;
    if (edit == nullptr || !edit->isEnabled())
        return false;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    return edit->text() == text;
}

// The command as its menu item sends it, the dialog it opens pictured,
// `change` made, and the dialog ended by its button `button`.
void settingDialog(Tour& t, int command, const QString& what, const QString& dialog, const QString& picture,
                   std::function<bool()> change, int button)
{
    t.act(QStringLiteral("Sensor window menu: %1 (%2)").arg(what).arg(command), [&t, command, what] {
        activate(sensorWindow(1));
        if (!sendCommand(command))
            t.record(false, QStringLiteral("\"%1\" is enabled").arg(what));
    });
    t.waitFor(QStringLiteral("the %1 dialog opens").arg(what), [dialog] { return openDialog(dialog) != nullptr; },
              20000, [] {
                  return QStringLiteral("the modal window is \"%1\"")
                      .arg(modalWindow() ? modalWindow()->objectName() : QStringLiteral("none"));
              });
    t.now(QStringLiteral("picture of the %1 dialog").arg(what),
          [&t, dialog, picture] { t.savePicture(openDialog(dialog), picture); });
    if (change)
        t.check(QStringLiteral("the %1 dialog takes the operator's entry").arg(what), change,
                [] { return QStringLiteral("its edit was missing, disabled or kept its text"); });
    t.act(QStringLiteral("button %1 of the %2 dialog").arg(button).arg(what), [&t, dialog, button, what] {
        QWidget* d = openDialog(dialog);
        auto* b = d != nullptr ? d->findChild<QAbstractButton*>(QStringLiteral("id_%1").arg(button)) : nullptr;
        if (b == nullptr || !b->isEnabled())
            t.record(false, QStringLiteral("the %1 dialog's button %2 can be pressed").arg(what).arg(button));
        else
            b->click();
    });
    t.waitFor(QStringLiteral("the %1 dialog closes").arg(what), [] { return modalWindow() == nullptr; }, 20000,
              [] { return QStringLiteral("\"%1\" stays open").arg(modalWindow() ? modalWindow()->windowTitle() : QString()); });
}

} // namespace

void buildControlPanelTour(Tour& t)
{
    waitForSensors(t, {1});

    settingDialog(t, ztx::ID_CONTROL_PANEL, QStringLiteral("Control Panel"), QStringLiteral("id_131"),
                  QStringLiteral("control-panel"), [] {
                      QWidget* d = openDialog(QStringLiteral("id_131"));
                      auto* hours = d != nullptr ? d->findChild<QLabel*>(QStringLiteral("id_1015")) : nullptr;
                      const bool read = hours != nullptr && hours->text().startsWith(QLatin1String("FIL1 : "))
                                        && hours->text().endsWith(QLatin1String(" hour"))
                                        && !hours->text().contains(QLatin1String("--"));
                      return read && d->windowTitle() == QLatin1String("Control Panel  Sensor 1")
                             && typeOver(QStringLiteral("id_131"), 2551, QStringLiteral("777"));
                  },
                  1);
    // Set's commands go on after the panel has closed; the profile follows them.
    t.waitFor(QStringLiteral("Set keeps the filament alarm in the document and the profile"), [] {
        CPendrixZTXDoc* doc = liveDocument(1);
        return doc != nullptr && doc->Fil1TimeAlarm == 777 && savedValue("Sensor1", "Fil1_Time_Alarm") == "777";
    }, 20000, [] { return QStringLiteral("Fil1_Time_Alarm reads %1").arg(savedValue("Sensor1", "Fil1_Time_Alarm")); });

    // Its accelerator Ctrl+C holds Ctrl as the panel opens: AMP Gain shows.
    t.act(QStringLiteral("Ctrl+C on sensor 1's window"), [] {
        activate(sensorWindow(1));
        mainFrame()->activateWindow();
        QApplication::setActiveWindow(mainFrame());
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : mainFrame();
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    });
    t.waitFor(QStringLiteral("Ctrl+C opens the control panel"), [] { return openDialog(QStringLiteral("id_131")) != nullptr; },
              20000, [] { return QStringLiteral("no panel opened"); });
    t.now(QStringLiteral("picture of the panel opened with Ctrl+C"),
          [&t] { t.savePicture(openDialog(QStringLiteral("id_131")), QStringLiteral("control-panel-ctrl")); });
    t.check(QStringLiteral("the panel opened with Ctrl+C shows AMP Gain"), [] {
        QWidget* d = openDialog(QStringLiteral("id_131"));
        QWidget* amp = d != nullptr ? d->findChild<QWidget*>(QStringLiteral("id_1425")) : nullptr;
        return amp != nullptr && amp->isVisible();
    }, [] { return QStringLiteral("the AMP Gain group is hidden"); });
    t.act(QStringLiteral("Cancel of the panel"), [] {
        QWidget* d = openDialog(QStringLiteral("id_131"));
        if (auto* b = d != nullptr ? d->findChild<QAbstractButton*>(QStringLiteral("id_2")) : nullptr)
            b->click();
    });
    t.waitFor(QStringLiteral("the panel closes"), [] { return modalWindow() == nullptr; }, 20000,
              [] { return QStringLiteral("it stays open"); });
    // The panel is kept between openings: opened again from the menu it
    // shows what the document holds now and nothing of the Ctrl+C opening.
    // The operator lets go of Ctrl first (the offscreen platform keeps the
    // modifiers of the last key event as the ones held).
    t.act(QStringLiteral("Ctrl let go"), [] {
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : mainFrame();
        QTest::keyRelease(target, Qt::Key_Control, Qt::NoModifier);
    });
    settingDialog(t, ztx::ID_CONTROL_PANEL, QStringLiteral("Control Panel"), QStringLiteral("id_131"),
                  QStringLiteral("control-panel-again"), [] {
                      QWidget* d = openDialog(QStringLiteral("id_131"));
                      auto* amp = d != nullptr ? d->findChild<QWidget*>(QStringLiteral("id_1425")) : nullptr;
                      auto* alarm = d != nullptr ? d->findChild<QLineEdit*>(QStringLiteral("id_2551")) : nullptr;
                      auto* cancel = d != nullptr ? d->findChild<QAbstractButton*>(QStringLiteral("id_2")) : nullptr;
                      return amp != nullptr && !amp->isVisible() && alarm != nullptr && alarm->isVisible()
                             && alarm->text() == QLatin1String("777") && cancel != nullptr
                             && cancel->text() == QLatin1String("Cancel") && cancel->isEnabled();
                  },
                  2);

    settingDialog(t, ztx::ID_TP_INTERLOCK, QStringLiteral("T.P. interlock"), QStringLiteral("id_208"),
                  QStringLiteral("tp-interlock"),
                  [] { return typeOver(QStringLiteral("id_208"), 1399, QStringLiteral("2.5e-3")); }, 1);
    t.check(QStringLiteral("the T.P. interlock is kept in Pa"), [] {
        CPendrixZTXDoc* doc = liveDocument(1);
        const double k = doc != nullptr && doc->pressureUnit == 1 ? 133.32 : doc && doc->pressureUnit == 2 ? 100 : 1;
        return doc != nullptr && std::fabs(doc->TpInterlockPressure - 2.5e-3 * k) < 1e-6 * k;
    }, [] {
        CPendrixZTXDoc* doc = liveDocument(1);
        return QStringLiteral("it holds %1").arg(doc ? double(doc->TpInterlockPressure) : -1.0);
    });
    settingDialog(t, ztx::ID_TP_SETPOINT, QStringLiteral("T.P. setpoint"), QStringLiteral("id_208"),
                  QStringLiteral("tp-setpoint"), {}, 2);
    settingDialog(t, ztx::ID_SEM_INTERLOCK, QStringLiteral("SEM interlock"), QStringLiteral("id_259"),
                  QStringLiteral("sem-interlock"), {}, 2);
    settingDialog(t, ztx::ID_TP_COEFFICIENT, QStringLiteral("T.P. coefficient"), QStringLiteral("id_267"),
                  QStringLiteral("tp-coefficient"),
                  [] { return typeOver(QStringLiteral("id_267"), 1591, QStringLiteral("2.5")); }, 1);
    t.check(QStringLiteral("the T.P. coefficient reaches the profile"),
            [] { return savedValue("Sensor1", "TpCoef1") == "2.50"; },
            [] { return QStringLiteral("TpCoef1 reads %1").arg(savedValue("Sensor1", "TpCoef1")); });
    settingDialog(t, ztx::ID_ANY_MASS, QStringLiteral("ANY mass number"), QStringLiteral("id_261"),
                  QStringLiteral("any-mass"), [] { return typeOver(QStringLiteral("id_261"), 1560, QStringLiteral("28")); },
                  1);
    t.waitFor(QStringLiteral("the sensor took the ANY mass number and the profile keeps it"),
            [] { return savedValue("Sensor1", "ANYMassNo") == "28"; }, 20000,
            [] { return QStringLiteral("ANYMassNo reads %1").arg(savedValue("Sensor1", "ANYMassNo")); });
    settingDialog(t, ztx::ID_SET_AR_COEF, QStringLiteral("Ar coefficient"), QStringLiteral("id_280"),
                  QStringLiteral("ar-coefficient"),
                  [] { return typeOver(QStringLiteral("id_280"), 1581, QStringLiteral("296")); }, 1);
    t.check(QStringLiteral("the application keeps the Ar coefficient"),
            [] { return startedApp() != nullptr && startedApp()->general.ArCoef == 296; },
            [] { return QStringLiteral("it holds %1").arg(startedApp() ? startedApp()->general.ArCoef : -1); });

    closeTour(t, {1});
}

} // namespace tour
