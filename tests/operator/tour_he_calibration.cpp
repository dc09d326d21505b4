// Tour "he-calibration": sensor 1 measures a Trend recipe of masses 1 to 5
// in A on the SEM with the automatic He sensitivity calibration switched on
// (HeProofFlag, SemAdjFlag). The log window opened from the window's menu
// first; then "Condition setting" (32856) of the running window and its
// "Calibrate now" start a pass: the state window shows its five texts, the
// pass steps the SEM setting once on the simulator's He current and ends
// normally; its entry reaches SEMADJ1.TXT and the open log window at once.
// "Initial value" (32855) is refused while measuring and, once the run has
// stopped, opens, is pictured and cancelled.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "calibration/gui/dlg_sem_adj_stat.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/history_window.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>

namespace tour {

namespace {

ztx::CDlgSemAdjStat* stateWindow()
{
    ztx::CChildFrame* w = sensorWindow(1);
    ztx::CDlgSemAdjStat* s = w ? w->semAdjStateWindow() : nullptr;
    return s != nullptr && s->isVisible() ? s : nullptr;
}

ztx::CHistoryChildWnd* logWindow()
{
    ztx::CMainFrame* frame = mainFrame();
    if (frame == nullptr)
        return nullptr;
    for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList())
        if (auto* log = qobject_cast<ztx::CHistoryChildWnd*>(sub))
            return log;
    return nullptr;
}

QString logText()
{
    ztx::CHistoryChildWnd* log = logWindow();
    if (log == nullptr || log->view() == nullptr)
        return QStringLiteral("(no log window)");
    QStringList lines;
    for (const QByteArray& l : log->view()->lines())
        lines << QString::fromLatin1(l);
    return lines.join(QLatin1Char('\n'));
}

QString passState()
{
    CPendrixZTXDoc* doc = liveDocument(1);
    if (doc == nullptr)
        return QStringLiteral("no document");
    return QStringLiteral("pass state %1, step %2, SEM %3, measured %4, target %5, entries %6")
        .arg(doc->HeCalibState)
        .arg(doc->HeStep)
        .arg(doc->semHv)
        .arg(double(doc->HeCurrentValue))
        .arg(double(doc->HeTargetCurrent))
        .arg(doc->HeHistory.count);
}

} // namespace

void buildHeCalibrationTour(Tour& t)
{
    waitForSensors(t, {1});
    t.check(
        QStringLiteral("the connection read the He calibration conditions"),
        [] {
            CPendrixZTXDoc* doc = liveDocument(1);
            return doc && doc->SemAdjFlag == 1 && doc->semHv == 50 && doc->collector == 0
                   && doc->HeHistory.count == 0;
        },
        [] { return passState(); });

    // The log window first: the pass's entry must reach it while it is open.
    t.act(QStringLiteral("Window > Sensitivity calibration log (32857)"), [&t] {
        activate(sensorWindow(1));
        if (!sendCommand(ztx::ID_HE_CALIB_LOG))
            t.record(false, QStringLiteral("\"Sensitivity calibration &log\" is enabled"));
    });
    t.waitFor(QStringLiteral("the log window opens and says there is no entry"),
              [] { return logText() == QLatin1String("Log data does not exist."); }, 20000,
              [] { return logText(); });

    // The Trend recipe of masses 1 to 5 is the window's; FIL and MES.
    t.act(QStringLiteral("back to sensor 1's window"), [] { activate(sensorWindow(1)); });
    startRuns(t, {1});
    t.check(QStringLiteral("\"Initial value\" is refused while measuring"),
            [] { return !commandEnabled(ztx::ID_HE_CALIB_INITIAL); },
            [] { return QStringLiteral("32855 is enabled during the run"); });

    t.act(QStringLiteral("Window > Condition setting of He sensitivity (32856)"), [&t] {
        activate(sensorWindow(1));
        if (!sendCommand(ztx::ID_HE_CALIB_CONDITIONS))
            t.record(false, QStringLiteral("32856 is enabled"));
    });
    t.waitFor(QStringLiteral("the conditions dialog opens"), [] { return modalNamed(QStringLiteral("id_240")) != nullptr; },
              20000, [] { return QStringLiteral("the modal window is \"%1\"").arg(modalWindow() ? modalWindow()->objectName() : QString()); });
    t.now(QStringLiteral("picture of the conditions dialog"),
          [&t] { t.savePicture(modalNamed(QStringLiteral("id_240")), QStringLiteral("01-conditions")); });
    t.act(QStringLiteral("\"Calibrate now\""), [&t] {
        if (!pressDialogButton(modalNamed(QStringLiteral("id_240")), 1451))
            t.record(false, QStringLiteral("\"Calibrate now\" can be pressed during the run"));
    });
    t.waitFor(QStringLiteral("the conditions dialog closes"), [] { return modalWindow() == nullptr; }, 20000);

    t.waitFor(QStringLiteral("the pass starts and shows its state window"), [] { return stateWindow() != nullptr; },
              20000, [] { return passState(); });
    t.pause(QStringLiteral("a tick of the state window"), 1200);
    t.now(QStringLiteral("picture of the state window"),
          [&t] { t.savePicture(stateWindow(), QStringLiteral("02-state-window")); });
    t.check(
        QStringLiteral("the state window shows the pass"),
        [] {
            ztx::CDlgSemAdjStat* s = stateWindow();
            if (s == nullptr)
                return false;
            const QString target = s->text(1453)->text();
            const QString measured = s->text(1456)->text();
            return s->windowTitle() == QLatin1String("State of He sensitivity proofreading  Sensor 1")
                   && s->text(1452)->text().size() == 19 && target == QLatin1String("1.00e-008 A")
                   && s->text(1454)->text() == QLatin1String("4") && s->text(1455)->text().size() == 5
                   && measured.endsWith(QLatin1String(" A"));
        },
        [] {
            ztx::CDlgSemAdjStat* s = stateWindow();
            if (s == nullptr)
                return QStringLiteral("the window went");
            QStringList texts;
            for (int id = 1452; id <= 1456; ++id)
                texts << s->text(id)->text();
            return s->windowTitle() + QStringLiteral(": ") + texts.join(QStringLiteral(" | "));
        });

    t.waitFor(QStringLiteral("the pass ends normally"),
              [] {
                  CPendrixZTXDoc* doc = liveDocument(1);
                  return doc && doc->HeCalibState == 2 && doc->HeHistory.count == 1;
              },
              30000, [] { return passState(); });
    t.check(
        QStringLiteral("one step on the He current, then \"Normal end\" in the history"),
        [] {
            CPendrixZTXDoc* doc = liveDocument(1);
            return doc && doc->semHv == 49 && QByteArray(doc->HeHistory.entry[0].result) == "Normal end";
        },
        [] {
            CPendrixZTXDoc* doc = liveDocument(1);
            return passState() + QStringLiteral(", result \"%1\"").arg(QLatin1String(doc ? doc->HeHistory.entry[0].result : ""));
        });
    t.waitFor(QStringLiteral("the state window closes with the pass"), [] { return stateWindow() == nullptr; }, 5000);
    t.check(
        QStringLiteral("SEMADJ1.TXT holds the header and the pass's row"),
        [] {
            const QByteArray file = programFileBytes("SEMADJ1.TXT");
            return file.startsWith("\"He calib. date\",") && file.count("\r\n") == 2
                   && file.endsWith("\"Normal end\"\r\n");
        },
        [] { return QString::fromLatin1(programFileBytes("SEMADJ1.TXT")); });
    t.check(QStringLiteral("the open log window shows the entry"),
            [] { return logText().count(QLatin1Char('\n')) == 1 && logText().endsWith(QLatin1String("Normal end")); },
            [] { return logText(); });
    t.now(QStringLiteral("picture of the log window"),
          [&t] { t.savePicture(logWindow(), QStringLiteral("03-log-window")); });

    stopRuns(t, {1});
    t.act(QStringLiteral("Window > Initial value of He sensitivity (32855)"), [&t] {
        activate(sensorWindow(1));
        if (!sendCommand(ztx::ID_HE_CALIB_INITIAL))
            t.record(false, QStringLiteral("32855 is enabled once the run stopped"));
    });
    t.waitFor(QStringLiteral("the initial value dialog opens"),
              [] { return modalNamed(QStringLiteral("id_239")) != nullptr; }, 20000);
    t.now(QStringLiteral("picture of the initial value dialog"),
          [&t] { t.savePicture(modalNamed(QStringLiteral("id_239")), QStringLiteral("04-initial-value")); });
    t.check(QStringLiteral("its title names the sensor"),
            [] {
                QWidget* d = modalNamed(QStringLiteral("id_239"));
                return d && d->windowTitle() == QLatin1String("Setting of initial value of He sensitivity proofreading  Sensor 1");
            },
            [] { return modalWindow() ? modalWindow()->windowTitle() : QString(); });
    t.act(QStringLiteral("Cancel of the initial value dialog"), [&t] {
        if (!pressDialogButton(modalNamed(QStringLiteral("id_239")), 2))
            t.record(false, QStringLiteral("Cancel can be pressed"));
    });
    t.waitFor(QStringLiteral("the initial value dialog closes"), [] { return modalWindow() == nullptr; }, 20000);
    closeTour(t, {1});
}

} // namespace tour
