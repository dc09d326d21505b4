// Tour "settings": the main window's Setting menu with no sensor window
// open: "&Com IP Address..." (sensor 2 to its variable address), "&Analog
// Input..." (sensor 1's analog ch1 to Linear with A 2.5, in the profile at
// once), "Set of communication &log file..." (the sensor log on, 12.5 MB)
// and the hidden PLC DM dialog (cancelled). Then sensor 1 connects as a
// Scan window: its Display sheet takes a new maximum exponent of the Y
// axis, Apply redraws the window, OK keeps it; the Analog recipe makes it
// an Analog window and the Calibration recipe a Calibration window, whose
// sheets are cancelled. What the program writes at
// exit (the address type, the log settings) run-tour.sh reads afterwards.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"
#include "displaysettings/gui/display_pages.h"
#include "displaysettings/gui/display_sheets.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "interfaces/gui/dlg_com_select.h"
#include "platform/clock.h"
#include "platform/private_profile.h"
#include "view/display_launchers.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace tour {

using ztx::CChildFrame;

namespace {

constexpr int kAnalogRecipe = 63;
constexpr int kAnalogKind = 3;
constexpr int kCalibrationRecipe = 64;
constexpr int kCalibrationKind = 4;

// The item of the main window's menu that sends `id`, null when none.
QAction* mainMenuItem(int id)
{
    ztx::CMainFrame* frame = mainFrame();
    if (frame == nullptr)
        return nullptr;
    std::vector<QMenu*> menus;
    for (QAction* top : frame->menuBar()->actions())
        if (top->menu() != nullptr)
            menus.push_back(top->menu());
    while (!menus.empty()) {
        QMenu* menu = menus.back();
        menus.pop_back();
        for (QAction* a : menu->actions()) {
            if (a->menu() != nullptr)
                menus.push_back(a->menu());
            else if (a->data().toInt() == id)
                return a;
        }
    }
    return nullptr;
}

// The open modal window named `name` (its template's "id_<n>" or its class).
QWidget* dialogNamed(const QString& name)
{
    QWidget* w = modalWindow();
    return w != nullptr && w->isVisible() && w->objectName() == name ? w : nullptr;
}

template <typename T = QWidget>
T* control(QWidget* dialog, const QString& name)
{
    return dialog != nullptr ? dialog->findChild<T*>(name) : nullptr;
}

// A user's typing into an edit: its text selected, then the keys.
bool typeInto(QLineEdit* edit, const QString& text)
{
    if (edit == nullptr || !edit->isEnabled())
        return false;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    return edit->text() == text;
}

bool clickIn(QWidget* dialog, const QString& name)
{
    auto* button = control<QAbstractButton>(dialog, name);
    if (button == nullptr || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

// The command of the main window's Setting menu (its item there first).
std::shared_ptr<bool> settingCommand(Tour& t, int id, const QString& text)
{
    t.check(
        QStringLiteral("the main window's Setting menu has \"%1\" (%2)").arg(text).arg(id),
        [id] { return mainMenuItem(id) != nullptr; }, [] { return QStringLiteral("no item of the main menu sends it"); });
    return sendToEnd(t, id, QStringLiteral("Setting > %1").arg(text));
}

// Opens the dialog, grabs it as `picture`, lets `change` alter it (false:
// the change could not be made) and presses `button` ("id_1" OK, "id_2"
// Cancel); waits until it has closed and its command has returned.
void throughDialog(Tour& t, const std::shared_ptr<bool>& returned, const QString& what, const QString& name,
                   const QString& picture, std::function<bool(QWidget*)> change, const QString& button)
{
    t.waitFor(QStringLiteral("the %1 dialog opens").arg(what), [name] { return dialogNamed(name) != nullptr; }, 20000,
              [] { return QStringLiteral("the modal window is \"%1\"").arg(modalWindow() ? modalWindow()->objectName() : QString()); });
    t.now(QStringLiteral("picture of the %1 dialog").arg(what), [&t, name, picture] { t.savePicture(dialogNamed(name), picture); });
    if (change)
        t.check(
            QStringLiteral("the %1 dialog takes its change").arg(what), [name, change] { return change(dialogNamed(name)); },
            [] { return QStringLiteral("a control was missing, disabled or kept its old value"); });
    t.now(QStringLiteral("picture of the changed %1 dialog").arg(what), [&t, name, picture, change] {
        if (change)
            t.savePicture(dialogNamed(name), picture + QStringLiteral("-changed"));
    });
    t.act(QStringLiteral("%1 of the %2 dialog").arg(button == QLatin1String("id_1") ? "OK" : "Cancel", what),
          [&t, name, button, what] {
              if (!clickIn(dialogNamed(name), button))
                  t.record(false, QStringLiteral("the %1 dialog's button %2 can be pressed").arg(what, button));
          });
    t.waitFor(QStringLiteral("the %1 dialog closes").arg(what), [returned] { return modalWindow() == nullptr && *returned; },
              20000, [] {
                  return modalWindow() ? QStringLiteral("\"%1\" stays open").arg(modalWindow()->windowTitle())
                                       : QStringLiteral("its command has not returned");
              });
}

ztx::DisplaySettingSheet* openSheet(const QString& caption)
{
    auto* sheet = qobject_cast<ztx::DisplaySettingSheet*>(modalWindow());
    return sheet != nullptr && sheet->isVisible() && sheet->windowTitle() == caption ? sheet : nullptr;
}

QImage viewPicture()
{
    CChildFrame* w = sensorWindow(1);
    return w != nullptr && w->view() != nullptr ? w->view()->grab().toImage() : QImage();
}

QString profileValue(const char* section, const char* key)
{
    const ztx::PrivateProfileFile p = ztx::PrivateProfileFile::load(qEnvironmentVariable("ZTX_PROFILE"));
    return QString::fromLatin1(p.getString(section, key, "(none)"));
}

// What the Scan sheet changes and what the window showed before.
struct ScanChange
{
    int valueSet = 0;
    int oldExponent = 0;
    int newExponent = 0;
    QImage before;
    QImage applied;
};

// On a window of `kind` ("Analog", "Calibration") just given its recipe:
// its Display sheet opens, is grabbed and cancelled, and the window's Y axis
// stays as it was.
void sheetCancelled(Tour& t, int kind, const QString& kindName, const QString& picture)
{
    auto axisBefore = std::make_shared<std::array<ztx::YAxisEntry, 9>>();
    t.check(
        QStringLiteral("the window is of the %1 kind").arg(kindName), [kind] { return liveDocument(1)->measureMode == kind; },
        [] { return QStringLiteral("its kind is %1").arg(liveDocument(1)->measureMode); });
    // The recipe's download may still be going on; a user waits until the
    // Display command can be given.
    t.waitFor(QStringLiteral("Display... is enabled on the %1 window").arg(kindName),
              [] { return commandEnabled(ztx::ID_DISPLAY_SETTING); }, 20000);
    t.pause(QStringLiteral("the replies of the recipe download"), 1500);
    t.now(QStringLiteral("picture"), [&t, picture, axisBefore] {
        t.savePicture(sensorWindow(1), picture + QStringLiteral("-window"));
        *axisBefore = liveDocument(1)->yAxis;
    });
    const std::shared_ptr<bool> returned =
        sendToEnd(t, ztx::ID_DISPLAY_SETTING, QStringLiteral("Setting > Display... of the %1 window").arg(kindName));
    const QString caption = kindName + QStringLiteral(" display setting");
    t.waitFor(QStringLiteral("the %1 sheet opens").arg(kindName), [caption] { return openSheet(caption) != nullptr; },
              20000, [] {
                  return QStringLiteral("the modal window is \"%1\"").arg(modalWindow() ? modalWindow()->windowTitle() : QString());
              });
    t.now(QStringLiteral("picture of the %1 sheet").arg(kindName),
          [&t, caption, picture] { t.savePicture(openSheet(caption), picture + QStringLiteral("-sheet")); });
    t.act(QStringLiteral("Cancel of the %1 sheet").arg(kindName), [&t, caption, kindName] {
        if (!clickIn(openSheet(caption), QStringLiteral("id_2")))
            t.record(false, QStringLiteral("Cancel of the %1 sheet can be pressed").arg(kindName));
    });
    t.waitFor(QStringLiteral("the %1 sheet closes").arg(kindName),
              [returned] { return modalWindow() == nullptr && *returned; }, 20000);
    t.check(
        QStringLiteral("Cancel of the %1 sheet keeps the window's Y axis").arg(kindName),
        [axisBefore] {
            for (size_t i = 0; i < axisBefore->size(); ++i) {
                const ztx::YAxisEntry& a = (*axisBefore)[i];
                const ztx::YAxisEntry& b = liveDocument(1)->yAxis[i];
                if (a.maxMantissa != b.maxMantissa || a.maxExponent != b.maxExponent || a.minMantissa != b.minMantissa ||
                    a.minExponent != b.minExponent)
                    return false;
            }
            return true;
        },
        [] { return QStringLiteral("an entry of the Y axis table changed"); });
}

void displaySheets(Tour& t)
{
    auto change = std::make_shared<ScanChange>();
    t.check(
        QStringLiteral("sensor 1's window is a Scan window"), [] { return liveDocument(1)->measureMode == 1; },
        [] { return QStringLiteral("its kind is %1").arg(liveDocument(1)->measureMode); });
    t.now(QStringLiteral("the window is active"), [] { activate(sensorWindow(1)); });
    t.pause(QStringLiteral("the window drawn"), 1000);
    // What the pictures below are compared with must be one: a view not
    // shown yet has none, and every later picture would equal it.
    t.waitFor(QStringLiteral("the window shows its graph"), [] { return !viewPicture().isNull(); }, 20000);
    t.now(QStringLiteral("the window's picture before"), [&t, change] {
        change->before = viewPicture();
        t.savePicture(sensorWindow(1), QStringLiteral("05-scan-window-before"));
        CPendrixZTXDoc& doc = *liveDocument(1);
        change->valueSet = ztx::fillScanDisplay(doc, startedApp()->appState(), ztx::CTime::GetCurrentTime()).valueSet;
        change->oldExponent = doc.yAxis[size_t(change->valueSet * 4)].maxExponent;
        // Two decades below or above, inside what every unit allows.
        change->newExponent = change->oldExponent >= -5 ? change->oldExponent - 2 : change->oldExponent + 2;
    });
    const std::shared_ptr<bool> returned =
        sendToEnd(t, ztx::ID_DISPLAY_SETTING, QStringLiteral("Setting > Display... of the Scan window"));
    const QString scanCaption = QStringLiteral("Scan display setting");
    t.waitFor(QStringLiteral("the Scan sheet opens"), [scanCaption] { return openSheet(scanCaption) != nullptr; }, 20000,
              [] { return QStringLiteral("the modal window is \"%1\"").arg(modalWindow() ? modalWindow()->windowTitle() : QString()); });
    t.now(QStringLiteral("picture of the Scan sheet"),
          [&t, scanCaption] { t.savePicture(openSheet(scanCaption), QStringLiteral("06-scan-sheet")); });
    // The Trend page is made as the sheet opens and marks itself changed.
    t.check(
        QStringLiteral("Apply is enabled as the Scan sheet opens"),
        [scanCaption] { return openSheet(scanCaption)->applyButton()->isEnabled(); },
        [] { return QStringLiteral("Apply is disabled"); });
    t.check(
        QStringLiteral("the X & Y axis page takes a new maximum exponent"),
        [scanCaption, change] {
            auto* page = qobject_cast<ztx::YAxisPage*>(openSheet(scanCaption)->GetPage(0));
            return page != nullptr && page->maxExponentEdit()->text().toInt() == change->oldExponent &&
                   typeInto(page->maxExponentEdit(), QString::number(change->newExponent));
        },
        [scanCaption, change] {
            auto* page = qobject_cast<ztx::YAxisPage*>(openSheet(scanCaption)->GetPage(0));
            return QStringLiteral("page 0 is %1, its maximum exponent shows \"%2\", the window's is %3")
                .arg(page ? page->windowTitle() : QStringLiteral("no axis page"),
                     page ? page->maxExponentEdit()->text() : QString())
                .arg(change->oldExponent);
        });
    t.now(QStringLiteral("picture of the changed Scan sheet"),
          [&t, scanCaption] { t.savePicture(openSheet(scanCaption), QStringLiteral("07-scan-sheet-changed")); });
    t.act(QStringLiteral("Apply"), [&t, scanCaption] {
        QPushButton* apply = openSheet(scanCaption)->applyButton();
        if (!apply->isEnabled())
            t.record(false, QStringLiteral("Apply is enabled after the change"));
        else
            apply->click();
    });
    t.waitFor(
        QStringLiteral("Apply stores the exponent in the window's document"),
        [change] { return liveDocument(1)->yAxis[size_t(change->valueSet * 4)].maxExponent == change->newExponent; },
        10000, [change] {
            return QStringLiteral("the document's maximum exponent is %1")
                .arg(liveDocument(1)->yAxis[size_t(change->valueSet * 4)].maxExponent);
        });
    t.check(
        QStringLiteral("Apply leaves the sheet open with Apply disabled"),
        [scanCaption] { return openSheet(scanCaption) != nullptr && !openSheet(scanCaption)->applyButton()->isEnabled(); },
        [] { return QStringLiteral("the sheet closed or Apply stayed enabled"); });
    t.now(QStringLiteral("the window's picture after Apply"), [&t, change] {
        change->applied = viewPicture();
        t.savePicture(sensorWindow(1), QStringLiteral("08-scan-window-applied"));
    });
    t.check(
        QStringLiteral("Apply redraws the window with its new Y axis"),
        [change] { return !change->applied.isNull() && change->applied != change->before; },
        [change] {
            return QStringLiteral("the window's picture (%1 x %2) is the one before the sheet")
                .arg(change->applied.width())
                .arg(change->applied.height());
        });
    t.act(QStringLiteral("OK of the Scan sheet"), [&t, scanCaption] {
        if (!clickIn(openSheet(scanCaption), QStringLiteral("id_1")))
            t.record(false, QStringLiteral("OK of the Scan sheet can be pressed"));
    });
    // OK stores the sheet once its modal loop has ended, in the command.
    t.waitFor(QStringLiteral("the Scan sheet closes"), [returned] { return modalWindow() == nullptr && *returned; },
              20000);
    t.pause(QStringLiteral("the window drawn"), 500);
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(sensorWindow(1), QStringLiteral("09-scan-window-after")); });
    t.check(
        QStringLiteral("after OK the window keeps the new Y axis"),
        [change] {
            const QImage after = viewPicture();
            return liveDocument(1)->yAxis[size_t(change->valueSet * 4)].maxExponent == change->newExponent &&
                   after != change->before;
        },
        [change] {
            return QStringLiteral("the document's maximum exponent is %1, the picture %2")
                .arg(liveDocument(1)->yAxis[size_t(change->valueSet * 4)].maxExponent)
                .arg(viewPicture() == change->before ? "is the one before the sheet" : "changed");
        });

    // A new recipe stores the window's settings back into the profile.
    const std::shared_ptr<bool> analogSet = chooseRecipe(t, 1, kAnalogRecipe);
    t.waitFor(
        QStringLiteral("the window takes the Analog recipe"),
        [analogSet] { return *analogSet && modalWindow() == nullptr && liveDocument(1)->recipeNo == kAnalogRecipe; }, 20000,
        [] { return QStringLiteral("recipe %1, kind %2").arg(liveDocument(1)->recipeNo).arg(liveDocument(1)->measureMode); });
    t.check(
        QStringLiteral("the profile holds the Scan sheet's maximum exponent"),
        [change] {
            const QByteArray key = QByteArray("Top2") + "CPM"[change->valueSet] + "0";
            return profileValue("Sensor1", key.constData()) == QString::number(change->newExponent);
        },
        [change] {
            const QByteArray key = QByteArray("Top2") + "CPM"[change->valueSet] + "0";
            return QStringLiteral("[Sensor1] %1 is %2, not %3")
                .arg(QString::fromLatin1(key), profileValue("Sensor1", key.constData()))
                .arg(change->newExponent);
        });
    sheetCancelled(t, kAnalogKind, QStringLiteral("Analog"), QStringLiteral("10-analog"));

    const std::shared_ptr<bool> calibrationSet = chooseRecipe(t, 1, kCalibrationRecipe);
    t.waitFor(
        QStringLiteral("the window takes the Calibration recipe"),
        [calibrationSet] {
            return *calibrationSet && modalWindow() == nullptr && liveDocument(1)->recipeNo == kCalibrationRecipe;
        },
        20000,
        [] { return QStringLiteral("recipe %1, kind %2").arg(liveDocument(1)->recipeNo).arg(liveDocument(1)->measureMode); });
    sheetCancelled(t, kCalibrationKind, QStringLiteral("Calibration"), QStringLiteral("12-calibration"));
}

} // namespace

void buildSettingsTour(Tour& t)
{
    // No sensor marked for the automatic start: the main window's own menu.
    t.waitFor(QStringLiteral("the start-up completes"), [] { return startedApp() != nullptr; }, 90000);
    t.check(
        QStringLiteral("no sensor window is open"), [] { return sensorWindow(1) == nullptr; },
        [] { return QStringLiteral("sensor 1's window is"); });

    throughDialog(
        t, settingCommand(t, ztx::ID_COM_IP_ADDRESS, QStringLiteral("&Com IP Address...")), QStringLiteral("Select COM IP Address"), QStringLiteral("id_292"), QStringLiteral("01-com-ip-address"),
        [](QWidget* d) {
            // Sensor 2 (row 2) to its variable address.
            auto* variable = control<QAbstractButton>(d, QStringLiteral("id_%1_variable").arg(ztx::CDlgComSelect5::kRows[1].fixedRadio));
            if (variable == nullptr || variable->isChecked())
                return false;
            variable->click();
            return variable->isChecked();
        },
        QStringLiteral("id_1"));

    throughDialog(
        t, settingCommand(t, ztx::ID_ANALOG_INPUT, QStringLiteral("&Analog Input...")), QStringLiteral("Analog Input Setting"), QStringLiteral("CDlgAnalogSet"), QStringLiteral("02-analog-input"),
        [](QWidget* d) {
            // Sensor 1's analog ch1 to a linear input, 2.5 x V.
            auto* list = control<QComboBox>(d, QStringLiteral("sensorList"));
            if (list == nullptr || list->currentIndex() != 0 || !clickIn(d, QStringLiteral("ch1Linear")))
                return false;
            return typeInto(control<QLineEdit>(d, QStringLiteral("ch1A")), QStringLiteral("2.5"));
        },
        QStringLiteral("id_1"));
    t.check(
        QStringLiteral("the profile holds sensor 1's analog ch1 at once"),
        [] {
            return profileValue("Sensor1", "Ana1Type") == QLatin1String("2") &&
                   profileValue("Sensor1", "Ana1A").toDouble() == 2.5;
        },
        [] {
            return QStringLiteral("[Sensor1] Ana1Type=%1, Ana1A=%2")
                .arg(profileValue("Sensor1", "Ana1Type"), profileValue("Sensor1", "Ana1A"));
        });

    throughDialog(
        t, settingCommand(t, ztx::ID_COMM_LOG_SETTING, QStringLiteral("Set of communication &log file...")), QStringLiteral("Set of communication log file"), QStringLiteral("id_248"), QStringLiteral("03-comm-log"),
        [](QWidget* d) {
            // The sensor's log saved, its folder held to 12.5 MB.
            return clickIn(d, QStringLiteral("id_1552")) &&
                   typeInto(control<QLineEdit>(d, QStringLiteral("id_1554")), QStringLiteral("12.5"));
        },
        QStringLiteral("id_1"));

    // The PLC's base address has no menu item; its command is the
    // application's all the same.
    t.check(
        QStringLiteral("the PLC DM command is enabled"), [] { return commandEnabled(ztx::ID_PLC_DM); },
        [] { return QStringLiteral("it is disabled"); });
    throughDialog(t, sendToEnd(t, ztx::ID_PLC_DM, QStringLiteral("the PLC DM command")), QStringLiteral("PLC DM Address"),
                  QStringLiteral("id_283"), QStringLiteral("04-plc-dm"), {}, QStringLiteral("id_2"));

    t.act(QStringLiteral("the connect bar's \"1\""), [&t] {
        if (!sendCommand(ztx::kSensorButtonIds[1]))
            t.record(false, QStringLiteral("the connect bar's \"1\" is enabled"));
    });
    waitForSensors(t, {1});
    displaySheets(t);
    closeTour(t, {1});
}

} // namespace tour
