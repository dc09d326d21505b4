// Tours "open-file" and "open-file-cmdline": a run of sensor 1 is kept in
// its data folder; File > Open (the real file dialog, the path typed into
// its name box) and a later start with the file on the command line open it
// in a window that draws its records; Save As of the live window and of the
// file's window offers the sensor's data folder.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace tour {

using ztx::CChildFrame;

namespace {

QFileDialog* fileDialog(const QString& objectName)
{
    auto* dialog = qobject_cast<QFileDialog*>(modalWindow());
    return dialog != nullptr && dialog->isVisible() && dialog->objectName() == objectName ? dialog : nullptr;
}

void drawsItsRecords(Tour& t, const QString& picture)
{
    auto why = std::make_shared<QString>();
    t.expect(
        QStringLiteral("the opened file's window draws its records"),
        [why] { return fileWindows().size() == 1 && recordsDrawn(fileWindows().front(), why.get()); }, 15000,
        [why] { return *why; });
    t.now(QStringLiteral("picture"), [&t, picture] {
        t.savePicture(fileWindows().empty() ? nullptr : fileWindows().front(), picture);
        t.savePicture(mainFrame(), picture + QStringLiteral("-main"));
    });
}

} // namespace

void buildOpenFileTour(Tour& t)
{
    auto saved = std::make_shared<QString>();
    auto records = std::make_shared<quint32>(0);
    waitForSensors(t, {1});
    startRuns(t, {1});
    t.waitFor(
        QStringLiteral("two sweeps measured"), [] { return liveDocument(1) != nullptr && liveDocument(1)->RecordCount() >= 2; }, 60000);
    stopRuns(t, {1});
    t.waitFor(
        QStringLiteral("the run stopped and is saved in S1"),
        [saved, records] {
            if (liveDocument(1) == nullptr || dataFilesOf(1).isEmpty())
                return false;
            *saved = dataFilesOf(1).constFirst();
            *records = liveDocument(1)->RecordCount();
            return true;
        },
        30000, [] { return QDir(ztx::programFolder() + QStringLiteral("/S1")).entryList(QDir::Files).join(' '); });
    saveAsOffersTheDataFolder(t, QStringLiteral("the live window"), [] { return sensorWindow(1); }, 1);

    t.act(QStringLiteral("File > Open"), [&t] {
        if (!sendCommand(ztx::ID_FILE_OPEN))
            t.record(false, QStringLiteral("File > Open is enabled"));
    });
    t.waitFor(
        QStringLiteral("the Open dialog takes the run's file"),
        [saved] {
            QFileDialog* dialog = fileDialog(QStringLiteral("FileOpenDialog"));
            if (dialog == nullptr)
                return false;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            if (name == nullptr || buttons == nullptr || buttons->button(QDialogButtonBox::Open) == nullptr)
                return false;
            name->setText(*saved);
            buttons->button(QDialogButtonBox::Open)->click();
            return true;
        },
        20000);
    t.waitFor(QStringLiteral("the file opens in a window"), [] { return fileWindows().size() == 1; }, 20000);
    t.check(
        QStringLiteral("the opened file holds the run's records"),
        [records] { return fileWindows().front()->document().RecordCount() == *records; },
        [records] {
            return QStringLiteral("%1 records, the run had %2")
                .arg(fileWindows().front()->document().RecordCount())
                .arg(*records);
        });
    drawsItsRecords(t, QStringLiteral("01-file-open"));
    saveAsOffersTheDataFolder(t, QStringLiteral("the file's window"),
                              [] { return fileWindows().empty() ? nullptr : fileWindows().front(); }, 1);
    closeTour(t, {1});
}

void buildOpenFileCommandLineTour(Tour& t)
{
    t.waitFor(QStringLiteral("the start-up completes"), [] { return startedApp() != nullptr; }, 90000);
    t.waitFor(QStringLiteral("the file of the command line opens in a window"), [] { return fileWindows().size() == 1; },
              20000);
    t.check(
        QStringLiteral("the file of the command line holds records"),
        [] { return fileWindows().front()->document().RecordCount() >= 1; }, [] { return QStringLiteral("none"); });
    drawsItsRecords(t, QStringLiteral("02-command-line"));
    t.exitProgram();
}

} // namespace tour
