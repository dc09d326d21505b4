// Tour "device-alarms": sensor 1's pressure rises over its T.P. interlock
// (the simulator's overpressure scenario, started once the run goes) and
// sensor 2 reports an RF error during its leak run. Each device alarm is a
// line of the day's alarm log (AlarmLog/A_yyMMdd_NN.TXT) and of the alarm
// list window; after the interlock ended sensor 1's run, MES starts no run.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

namespace tour {

namespace {

// The rows of the alarm list window, when it is open.
QStringList alarmListRows()
{
    QStringList rows;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* list : top->findChildren<QListWidget*>(QStringLiteral("id_1608")))
            for (int i = 0; i < list->count(); ++i)
                rows << list->item(i)->text();
    return rows;
}

QRegularExpression deviceLine(int sensor, const QString& status)
{
    return QRegularExpression(QStringLiteral("  S%1 .* %2$").arg(sensor).arg(QRegularExpression::escape(status)));
}

bool holds(const QStringList& lines, const QRegularExpression& line)
{
    for (const QString& l : lines)
        if (line.match(l).hasMatch())
            return true;
    return false;
}

QString lastLines(const QStringList& lines, int n = 6)
{
    return lines.isEmpty() ? QStringLiteral("(none)") : lines.mid(std::max<qsizetype>(0, lines.size() - n)).join(QStringLiteral(" | "));
}

// Run starts ("ST") sensor 1 received, from the simulator's command log.
int runStartsSent(int sensor)
{
    QFile file(ztx::programFolder() + QStringLiteral("/sensorsim-commands.log"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression start(QStringLiteral(" S%1 ST($|\\[|[0-9])").arg(sensor, 2, 10, QLatin1Char('0')));
    int count = 0;
    for (const QString& line : QString::fromLatin1(file.readAll()).split('\n'))
        if (start.match(line).hasMatch())
            ++count;
    return count;
}

} // namespace

void buildDeviceAlarmsTour(Tour& t)
{
    struct Device
    {
        int sensor;
        const char* status;
    };
    const std::vector<Device> devices{{1, "T.P. Interlock"}, {2, "RF Error"}};
    auto starts = std::make_shared<int>(0);

    waitForSensors(t, {1, 2});
    startRuns(t, {1, 2});
    t.waitFor(
        QStringLiteral("the interlock ends sensor 1's run"),
        [] { return liveDocument(1) != nullptr && liveDocument(1)->Measuring == 0; }, 150000,
        [] { return sensorWindowsSeen({1}); });
    t.pause(QStringLiteral("the fault's replies"), 3000);
    t.now(QStringLiteral("pictures"), [&t] {
        t.savePicture(mainFrame(), QStringLiteral("01-after-the-interlock"));
        t.savePicture(sensorWindow(1), QStringLiteral("02-sensor1"));
        t.savePicture(sensorWindow(2), QStringLiteral("03-sensor2"));
    });
    for (const Device& d : devices) {
        const QRegularExpression line = deviceLine(d.sensor, QString::fromLatin1(d.status));
        t.expect(
            QStringLiteral("the day's alarm log holds sensor %1's \"%2\"").arg(d.sensor).arg(d.status),
            [line] { return holds(alarmLogLinesToday(), line); }, 30000,
            [] { return QStringLiteral("its last lines: ") + lastLines(alarmLogLinesToday()); });
        t.check(
            QStringLiteral("the alarm list window shows sensor %1's \"%2\"").arg(d.sensor).arg(d.status),
            [line] { return holds(alarmListRows(), line); },
            [] { return QStringLiteral("its last rows: ") + lastLines(alarmListRows()); });
    }
    t.now(QStringLiteral("picture"), [&t] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->findChild<QListWidget*>(QStringLiteral("id_1608")))
                t.savePicture(top, QStringLiteral("04-alarm-list"));
    });

    t.now(QStringLiteral("the run starts so far"), [starts] { *starts = runStartsSent(1); });
    t.act(QStringLiteral("MES of sensor 1 after the interlock"), [&t] {
        if (!clickButton(sensorWindow(1), kMesButton))
            t.record(true, QStringLiteral("MES of sensor 1 is disabled after the interlock"));
    });
    t.pause(QStringLiteral("what MES does"), 5000);
    t.check(
        QStringLiteral("after the interlock MES starts no run on sensor 1"),
        [starts] { return liveDocument(1) != nullptr && liveDocument(1)->Measuring == 0 && runStartsSent(1) == *starts; },
        [starts] {
            return QStringLiteral("measuring %1, run starts sent %2 before the click and %3 after; %4")
                .arg(liveDocument(1) != nullptr ? liveDocument(1)->Measuring : -1)
                .arg(*starts)
                .arg(runStartsSent(1))
                .arg(sensorWindowsSeen({1}));
        });
    closeTour(t, {1, 2});
}

} // namespace tour
