// Tour "plant": sensor 1 in automatic Remote operation on the fake PLC
// library. Nobody touches the sensor window: its remote polling timer,
// armed by the connection itself, reads the PLC's request words, so the
// plant's measurement request
// (written with ztx-plcsim) starts a Trend run and its withdrawal stops it.
// Then the sensor falls silent during a second run (the simulator's control
// file): the communication device alarm (code 0) reaches the alarm log, bit
// 0 of the sensor's PLC status word and the host computer's reply
// ("da1ERRE0", read by ztx-hostsim on the host link's pseudo-terminal); all
// three clear once the sensor answers again.
// After the stopped run the program ends by File > Exit; run-tour.sh checks
// that every exit step ran.
#include "tour.h"
#include "tour_plc_words.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"
#include "settings/app_state.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <memory>

namespace tour {

namespace {

// Sensor 1's measurement request word: "PlcAdr" (0 here) + 1.
constexpr int kMeasurementRequestWord = 1;
// Sensor 1's device alarm word ("ZomelAlarmAddress" in PLCIF.INI, set by run-tour.sh).
constexpr int kStatusWord = 1150;

// The simulator takes script lines from this file while it serves.
bool orderSimulator(const QByteArray& line, QString* why)
{
    const QString control = qEnvironmentVariable("ZTX_TOUR_SIMCONTROL");
    QFile file(control + QStringLiteral(".new"));
    if (control.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(line + '\n') < 0) {
        *why = QStringLiteral("cannot write the simulator's control file %1").arg(control);
        return false;
    }
    file.close();
    QFile::remove(control);
    if (!QFile::rename(file.fileName(), control)) {
        *why = QStringLiteral("cannot put %1 in place").arg(control);
        return false;
    }
    return true;
}

// The host computer's replies to sensor 1 so far, as ztx-hostsim printed them.
QStringList hostReplies()
{
    QFile file(qEnvironmentVariable("ZTX_TOUR_HOSTSIM_OUT"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral(" -> ")))
            out << line.section(QStringLiteral(" -> "), 1);
    return out;
}

// Today's alarm log lines of sensor 1 that end with `status`.
int alarmLines(const QString& status)
{
    int n = 0;
    for (const QString& line : alarmLogLinesToday())
        n += line.contains(QStringLiteral("  S1 ")) && line.endsWith(status);
    return n;
}

// What the plant and the operator see of sensor 1's communication alarm.
struct AlarmSeen
{
    bool document = false;
    int statusWord = -1;
    int raisedLines = 0;
    int clearedLines = 0;
    QString hostReply;
    QString text() const
    {
        return QStringLiteral("document's alarm %1, PLC word %2 = %3, alarm log \"Communication Error\" %4 and "
                              "\"... OK\" %5, host's last reply %6")
            .arg(document)
            .arg(kStatusWord)
            .arg(statusWord)
            .arg(raisedLines)
            .arg(clearedLines)
            .arg(hostReply.isEmpty() ? QStringLiteral("(none)") : hostReply);
    }
};

AlarmSeen alarmSeen()
{
    AlarmSeen a;
    if (CPendrixZTXDoc* doc = liveDocument(1))
        a.document = (doc->RaisedDeviceAlarms & 1) != 0;
    QString why;
    if (!peekPlcWord(kStatusWord, &a.statusWord, &why))
        a.statusWord = -1;
    a.raisedLines = alarmLines(QStringLiteral("Communication Error"));
    a.clearedLines = alarmLines(QStringLiteral("Communication Error OK"));
    const QStringList replies = hostReplies();
    a.hostReply = replies.isEmpty() ? QString() : replies.last();
    return a;
}

QString documentSeen()
{
    CPendrixZTXDoc* doc = liveDocument(1);
    if (doc == nullptr)
        return QStringLiteral("no window for sensor 1");
    return QStringLiteral("mode %1, Remote %2, measuring %3, %4 records, measurement request state %5")
        .arg(doc->measureMode)
        .arg(doc->RemoteMode)
        .arg(doc->Measuring)
        .arg(doc->RecordCount())
        .arg(doc->MeasurementRequest);
}

void plantRequest(Tour& t, int value)
{
    plcWordStep(t, QStringLiteral("sensor 1's measurement request"), kMeasurementRequestWord, value);
}

} // namespace

void buildPlantTour(Tour& t)
{
    waitForRemoteTrend(t, 1);
    plantRequest(t, 1);
    t.waitFor(
        QStringLiteral("the PLC's request starts a run that records"),
        [] {
            CPendrixZTXDoc* doc = liveDocument(1);
            return doc != nullptr && doc->Measuring && doc->RecordCount() >= 3;
        },
        30000, documentSeen);
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(sensorWindow(1), QStringLiteral("01-run-by-the-plc")); });
    plantRequest(t, 0);
    t.waitFor(
        QStringLiteral("the withdrawn request stops the run"),
        [] {
            CPendrixZTXDoc* doc = liveDocument(1);
            return doc != nullptr && !doc->Measuring && doc->SwitchingInProgress == 0;
        },
        20000, documentSeen);
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(mainFrame(), QStringLiteral("02-stopped")); });

    // The sensor falls silent in a run: the plant hears of it before anyone
    // reads a box, and hears again when the sensor answers.
    plantRequest(t, 1);
    t.waitFor(
        QStringLiteral("the PLC's second request starts a run that records"),
        [] {
            CPendrixZTXDoc* doc = liveDocument(1);
            return doc != nullptr && doc->Measuring && doc->RecordCount() >= 3;
        },
        30000, documentSeen);
    t.allowBox(QStringLiteral("communication error"), QMessageBox::Ok);
    t.allowBox(QStringLiteral("Communication error"), QMessageBox::Ok);
    t.allowBox(QStringLiteral("failed after"), QMessageBox::Ok);
    t.now(QStringLiteral("the sensor falls silent"), [&t] {
        QString why;
        t.record(orderSimulator("sensor 1 silent on", &why), QStringLiteral("the simulator silences sensor 1"), why);
    });
    t.waitFor(
        QStringLiteral("the communication alarm reaches the alarm log, the PLC's status bit and the host (da1ERRE0)"),
        [] {
            const AlarmSeen a = alarmSeen();
            return a.document && a.statusWord >= 0 && (a.statusWord & 1) && a.raisedLines >= 1
                   && a.hostReply.startsWith(QStringLiteral("da1ERRE0"));
        },
        60000, [] { return alarmSeen().text(); });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(mainFrame(), QStringLiteral("03-sensor-silent")); });
    t.now(QStringLiteral("the sensor answers again"), [&t] {
        QString why;
        t.record(orderSimulator("sensor 1 silent off", &why), QStringLiteral("the simulator lets sensor 1 answer"),
                 why);
    });
    t.waitFor(
        QStringLiteral("the answering sensor clears the alarm in the log, the PLC's status bit and the host's reply"),
        [] {
            const AlarmSeen a = alarmSeen();
            return !a.document && a.statusWord >= 0 && !(a.statusWord & 1) && a.clearedLines >= 1
                   && a.hostReply.startsWith(QStringLiteral("da1")) && !a.hostReply.startsWith(QStringLiteral("da1ERR"));
        },
        60000, [] { return alarmSeen().text(); });
    t.check(
        QStringLiteral("the alarm was raised once and cleared once"),
        [] {
            const AlarmSeen a = alarmSeen();
            return a.raisedLines == 1 && a.clearedLines == 1;
        },
        [] { return alarmSeen().text(); });
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(mainFrame(), QStringLiteral("04-sensor-answers")); });
    plantRequest(t, 0);
    t.waitFor(
        QStringLiteral("the withdrawn request leaves the sensor stopped"),
        [] {
            CPendrixZTXDoc* doc = liveDocument(1);
            return doc != nullptr && !doc->Measuring && doc->SwitchingInProgress == 0;
        },
        20000, documentSeen);
    closeTour(t, {1});
}

} // namespace tour
