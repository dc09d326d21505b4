#include "tour_steps.h"

#include "tour_program.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/command_ids.h"
#include "recipes/gui/recipe_openers.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace tour {

using ztx::CChildFrame;

CPendrixZTXDoc* liveDocument(int n)
{
    CChildFrame* w = sensorWindow(n);
    return w != nullptr ? &w->document() : nullptr;
}

namespace {

bool buttonEnabled(int n, int id)
{
    QPushButton* button = windowButton(sensorWindow(n), id);
    return button != nullptr && button->isEnabled();
}

// Sensor n connected and its window ready for its operator: FIL enabled,
// or, in Remote mode, FIL left to the plant.
bool sensorReady(int n)
{
    CPendrixZTXApp* app = startedApp();
    CPendrixZTXDoc* doc = liveDocument(n);
    if (app == nullptr || doc == nullptr || app->appState().SensorConnected[size_t(n)] == 0)
        return false;
    return doc->RemoteMode == 1 || buttonEnabled(n, kFilButton);
}

} // namespace

QStringList alarmLogLinesToday()
{
    const QDir folder(ztx::programFolder() + QStringLiteral("/AlarmLog"));
    const QString day = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    QStringList lines;
    for (const QString& name : folder.entryList({QStringLiteral("A_%1_*.TXT").arg(day)}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            lines += QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    return lines;
}

QWidget* modalNamed(const QString& name)
{
    QWidget* w = modalWindow();
    return w != nullptr && w->objectName() == name ? w : nullptr;
}

bool pressDialogButton(QWidget* dialog, int id)
{
    auto* b = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("id_%1").arg(id)) : nullptr;
    if (b == nullptr || !b->isEnabled())
        return false;
    b->click();
    return true;
}

QByteArray programFileBytes(const char* name)
{
    QFile f(qEnvironmentVariable("ZTX_HOME") + QLatin1Char('/') + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString sensorWindowsSeen(const std::vector<int>& sensors)
{
    QStringList seen;
    for (int n : sensors) {
        CChildFrame* w = sensorWindow(n);
        seen << (w == nullptr ? QStringLiteral("sensor %1: no window").arg(n)
                              : QStringLiteral("\"%1\" FIL %2 MES %3")
                                    .arg(titleOf(w), buttonEnabled(n, kFilButton) ? "enabled" : "disabled",
                                         buttonEnabled(n, kMesButton) ? "enabled" : "disabled"));
    }
    return seen.join(QStringLiteral("; "));
}

void waitForSensors(Tour& t, const std::vector<int>& sensors)
{
    QStringList names;
    for (int n : sensors)
        names << QString::number(n);
    t.waitFor(
        QStringLiteral("the start-up completes and sensors %1 connect").arg(names.join(QLatin1Char(','))),
        [sensors] {
            for (int n : sensors)
                if (!sensorReady(n))
                    return false;
            return true;
        },
        90000, [sensors] { return sensorWindowsSeen(sensors); });
}

void startRuns(Tour& t, const std::vector<int>& sensors)
{
    for (int n : sensors)
        t.act(QStringLiteral("FIL of sensor %1").arg(n), [n] {
            // A filament still on from the last run stays on.
            if (liveDocument(n) != nullptr && liveDocument(n)->FilamentOn == 0)
                clickButton(sensorWindow(n), kFilButton);
        });
    for (int n : sensors)
        t.waitFor(
            QStringLiteral("sensor %1's filament on and MES enabled").arg(n),
            [n] { return liveDocument(n) != nullptr && liveDocument(n)->FilamentOn != 0 && buttonEnabled(n, kMesButton); },
            30000, [n] { return sensorWindowsSeen({n}); });
    for (int n : sensors)
        t.act(QStringLiteral("MES of sensor %1").arg(n), [n] { clickButton(sensorWindow(n), kMesButton); });
    for (int n : sensors)
        t.waitFor(
            QStringLiteral("sensor %1 measures").arg(n),
            [n] { return liveDocument(n) != nullptr && liveDocument(n)->Measuring != 0 && liveDocument(n)->RecordCount() >= 1; },
            60000, [n] { return sensorWindowsSeen({n}); });
}

void stopRuns(Tour& t, const std::vector<int>& sensors)
{
    for (int n : sensors)
        t.act(QStringLiteral("MES of sensor %1 stops its run").arg(n), [n] {
            if (liveDocument(n) != nullptr && liveDocument(n)->Measuring != 0)
                clickButton(sensorWindow(n), kMesButton);
        });
    for (int n : sensors)
        t.waitFor(
            QStringLiteral("sensor %1's run stopped").arg(n),
            [n] { return liveDocument(n) == nullptr || liveDocument(n)->Measuring == 0; }, 30000,
            [n] { return sensorWindowsSeen({n}); });
}

void closeDialogsLeftOpen(Tour& t)
{
    t.waitFor(QStringLiteral("no dialog is left open"), [] {
        QWidget* open = modalWindow();
        if (auto* dialog = qobject_cast<QDialog*>(open))
            dialog->reject();
        return open == nullptr;
    }, 10000);
}

void closeTour(Tour& t, const std::vector<int>& sensors)
{
    t.closing();
    stopRuns(t, sensors);
    t.exitProgram();
}

bool clickRecipeRow(int slot, bool orBlank)
{
    QWidget* dialog = modalWindow();
    if (dialog == nullptr || dialog->objectName() != QLatin1String("id_134"))
        return false;
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("id_1027"));
    if (list == nullptr)
        return false;
    // The number as the list writes it, "03" for slot 3.
    const QString number = QString::asprintf("%02d", slot);
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        const QString shown = item->text(0).trimmed();
        if (shown != number && !(orBlank && shown.isEmpty()))
            continue;
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        return true;
    }
    return false;
}

std::shared_ptr<bool> chooseRecipe(Tour& t, int n, int slot)
{
    auto returned = std::make_shared<bool>(false);
    t.now(QStringLiteral("the window is active"), [n] { activate(sensorWindow(n)); });
    t.act(QStringLiteral("Sensor > Recipe... of sensor %1").arg(n), [&t, returned] {
        if (!sendCommand(ztx::ID_RECIPE_SELECT))
            t.record(false, QStringLiteral("Recipe... is enabled"));
        *returned = true;
    });
    t.waitFor(QStringLiteral("the Recipe dialog lists recipe %1 and it is clicked").arg(slot),
              [slot] { return clickRecipeRow(slot); }, 20000);
    t.waitFor(
        QStringLiteral("Select is enabled and clicked"),
        [] {
            QWidget* dialog = modalWindow();
            auto* select = dialog != nullptr ? dialog->findChild<QPushButton*>(QStringLiteral("id_1")) : nullptr;
            if (select == nullptr || !select->isEnabled())
                return false;
            select->click();
            return true;
        },
        10000);
    return returned;
}

void saveAsOffersTheDataFolder(Tour& t, const QString& what, std::function<CChildFrame*()> window, int n)
{
    auto offered = std::make_shared<QString>();
    const QString folder = QDir::cleanPath(ztx::programFolder() + QStringLiteral("/S%1").arg(n));
    t.now(QStringLiteral("%1 is the active window").arg(what), [window] { activate(window()); });
    t.act(QStringLiteral("File > Save As of %1").arg(what), [&t, what] {
        if (!sendCommand(ztx::ID_FILE_SAVE_AS))
            t.record(false, QStringLiteral("Save As of %1 is enabled").arg(what));
    });
    t.expect(
        QStringLiteral("the Save As dialog of %1 opens").arg(what),
        [offered] {
            auto* dialog = qobject_cast<QFileDialog*>(modalWindow());
            if (dialog == nullptr || !dialog->isVisible() || dialog->objectName() != QLatin1String("SaveFileDialog"))
                return false;
            *offered = QDir::cleanPath(dialog->directory().absolutePath());
            dialog->reject();
            return true;
        },
        20000);
    t.check(
        QStringLiteral("Save As of %1 offers the data folder").arg(what), [offered, folder] { return *offered == folder; },
        [offered, folder] { return QStringLiteral("it offered %1, not %2").arg(*offered, folder); });
}

// A command sent as a click on its item sends it, with a flag set once the
// command has returned: its dialog goes from the screen before the modal
// loop ends, and what the command does with the answer (the profile it
// writes) follows only then.
std::shared_ptr<bool> sendToEnd(Tour& t, int id, const QString& what)
{
    auto returned = std::make_shared<bool>(false);
    t.act(what, [&t, id, what, returned] {
        if (!sendCommand(id))
            t.record(false, QStringLiteral("\"%1\" is enabled").arg(what));
        *returned = true;
    });
    return returned;
}

} // namespace tour
