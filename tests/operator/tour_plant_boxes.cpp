// Tour "plant-boxes": sensor 1 in automatic Remote operation on the fake PLC
// library, the automatic CSV folder missing. The PLC's measurement request
// starts a run whose start reply finds no CSV folder: its box stays open
// while the plant goes on asking (the request withdrawn and raised again,
// the remote poll ticking inside the box's loop), and still only that one
// box is open. File > Exit given meanwhile (the program's own exit, as the
// companion's end or a second instance would ask it) leaves the window
// standing under the box; answered, the box lets the program close as an
// operator's close does, and run-tour.sh finds every exit step.
#include "tour.h"
#include "tour_plc_words.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "frames/command_ids.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"

#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>


namespace tour {

namespace {

constexpr int kMeasurementRequestWord = 1;
const QString kCsvBox = QStringLiteral("CSV data saving file cannot be created. Stop measurement.");

// The boxes with the CSV text open now.
int csvBoxesOpen()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text().contains(kCsvBox))
            ++n;
    return n;
}

QString seen()
{
    CPendrixZTXDoc* doc = liveDocument(1);
    return QStringLiteral("%1 CSV box(es) open; %2")
        .arg(csvBoxesOpen())
        .arg(doc ? QStringLiteral("Remote %1, measuring %2, request state %3")
                       .arg(doc->RemoteMode)
                       .arg(doc->Measuring)
                       .arg(doc->MeasurementRequest)
                 : QStringLiteral("no window for sensor 1"));
}

// Today's alarm-log lines of sensor 1 that say its CSV folder is missing.
int missingCsvFolderLines()
{
    int n = 0;
    for (const QString& line : alarmLogLinesToday())
        n += line.contains(QStringLiteral("  S1 ")) && line.endsWith(QStringLiteral(": the CSV folder does not exist"));
    return n;
}

void request(Tour& t, int value)
{
    plcWordStep(t, QStringLiteral("sensor 1's measurement request"), kMeasurementRequestWord, value);
}

} // namespace

void buildPlantBoxesTour(Tour& t)
{
    t.leaveBoxOpen(kCsvBox);
    waitForRemoteTrend(t, 1);
    request(t, 1);
    t.waitFor(QStringLiteral("the run's start finds no CSV folder and says so in a box"),
              [] { return csvBoxesOpen() == 1; }, 30000, seen);
    t.now(QStringLiteral("picture"), [&t] {
        t.savePicture(mainFrame(), QStringLiteral("01-window-under-the-box"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text().contains(kCsvBox))
                t.savePicture(box, QStringLiteral("02-csv-box"));
    });
    // The plant retries: withdrawn and raised again, three times, each held
    // for more than one tick of the remote poll.
    for (int k = 0; k < 3; ++k) {
        request(t, 0);
        t.pause(QStringLiteral("the request stays withdrawn"), 2500);
        request(t, 1);
        t.pause(QStringLiteral("the request stays raised"), 2500);
        t.check(QStringLiteral("still one box after retry %1").arg(k + 1), [] { return csvBoxesOpen() == 1; }, seen);
    }
    // The run's CSV file could not be written: one line of sensor 1 in the
    // alarm log, with the status bar's text, however often the plant asked.
    t.check(
        QStringLiteral("the alarm log holds one line of sensor 1 naming the missing CSV folder"),
        [] { return missingCsvFolderLines() == 1; },
        [] { return QStringLiteral("%1 such line(s); the status bar says \"%2\"")
                 .arg(missingCsvFolderLines())
                 .arg(mainFrame() ? mainFrame()->statusBar()->currentMessage() : QString()); });
    t.act(QStringLiteral("File > Exit while the box is open"), [&t] {
        t.record(sendCommand(ztx::ID_APP_EXIT), QStringLiteral("File > Exit is given"));
    });
    t.pause(QStringLiteral("the exit waits"), 2000);
    t.check(
        QStringLiteral("the main window stands while its box is open"),
        [] { return mainFrame() != nullptr && mainFrame()->isVisible() && csvBoxesOpen() == 1; }, seen);
    request(t, 0);
    t.closing();
    // Answered, the box lets the exit that waited run: the program ends here.
    t.answerBox(QStringLiteral("the operator answers the box"), kCsvBox, QMessageBox::Ok);
}

} // namespace tour
