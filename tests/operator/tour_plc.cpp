// Tour "plc-lots": Trend runs of sensor 1 in a PLC installation on the fake
// companion library, run as a plant runs them. The automatic measurement is
// on; the operator takes the window to Local, chooses the plant's Trend
// recipe in Pa, switches the filament on and hands the window to the plant
// with the Mode bar's Remote. From then on the PLC starts and stops each run
// with its measurement request word, the lot ID "LOT1" in its lot-ID text
// words for the first run and "LOT2" for the second. Each run leaves its
// DateData and LotData files (the lot ID in the name) and their CSV twins,
// each CSV naming the sensor's chamber ("Chamber-1", from PLCIF.INI) on its
// second line.
#include "tour.h"
#include "tour_plc_words.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"

#include <QDirIterator>
#include <QPushButton>
#include <QFile>
#include <QRegularExpression>

#include <memory>

namespace tour {

namespace {

constexpr int kLotIdWords = 1300;     // the driver's LotIDStrAddress1
constexpr int kRequestBase = 5000;    // the driver's profile General "PlcAdr"
constexpr int kPlantTrendRecipe = 62; // the Trend recipe in Pa of [RCP]
const QString kChamber = QStringLiteral("Chamber-1");

// Files below the program folder whose path matches `pattern`.
QStringList filesMatching(const QRegularExpression& pattern)
{
    QStringList out;
    QDirIterator it(ztx::programFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (pattern.match(path).hasMatch())
            out << path;
    }
    out.sort();
    return out;
}

QString relative(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out << QString(p).remove(ztx::programFolder() + '/');
    return out.isEmpty() ? QStringLiteral("(none)") : out.join(QLatin1Char(' '));
}

QString secondLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    file.readLine();
    return QString::fromLatin1(file.readLine()).trimmed();
}

// The lines of the day's PLC logs (PLCLOG/P_yyMMdd_NN.TXT).
QString plcLogLines()
{
    QString out;
    for (const QString& path :
         filesMatching(QRegularExpression(QStringLiteral("/PLCLOG/P_\\d{6}_\\d{2}\\.TXT$"), QRegularExpression::CaseInsensitiveOption))) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            out += QString::fromLatin1(file.readAll());
    }
    return out;
}

QString modeSeen()
{
    CPendrixZTXDoc* d = liveDocument(1);
    return d == nullptr ? QStringLiteral("no window")
                        : QStringLiteral("RemoteMode %1, %2").arg(d->RemoteMode).arg(sensorWindowsSeen({1}));
}

// A click on the Mode bar's Local or Remote button of sensor 1's window.
void switchMode(Tour& t, bool remote)
{
    const int id = remote ? ztx::ID_REMOTE_MODE : ztx::ID_LOCAL_MODE;
    const QString name = remote ? QStringLiteral("Remote") : QStringLiteral("Local");
    t.act(QStringLiteral("the Mode bar's %1 of sensor 1").arg(name), [&t, id, name] {
        if (!clickButton(sensorWindow(1), id))
            t.record(false, QStringLiteral("the Mode bar's %1 is shown and enabled").arg(name));
    });
    t.waitFor(
        QStringLiteral("sensor 1's window is in %1 mode").arg(name),
        [remote] { return liveDocument(1) != nullptr && liveDocument(1)->RemoteMode == (remote ? 1 : 0); }, 10000,
        modeSeen);
}

void filAndMesArePlants(Tour& t, const QString& name)
{
    t.check(
        name,
        [] {
            return !windowButton(sensorWindow(1), kFilButton)->isEnabled()
                   && !windowButton(sensorWindow(1), kMesButton)->isEnabled();
        },
        [] { return sensorWindowsSeen({1}); });
}

void oneRun(Tour& t, const QString& lot)
{
    auto why = std::make_shared<QString>();
    t.now(QStringLiteral("the plant's lot ID ") + lot, [&t, lot, why] {
        t.record(pokePlcText(kLotIdWords, lot, why.get()), QStringLiteral("the PLC holds the lot ID ") + lot, *why);
    });
    requestMeasurement(t, 1, kRequestBase, true);
    t.check(
        QStringLiteral("the run with %1 is tied to the plant's lot").arg(lot),
        [] { return liveDocument(1)->IsPlcLinkedRun(); },
        [] { return QStringLiteral("the document's lot-linked flag is %1").arg(liveDocument(1)->lotLinked); });
    t.waitFor(
        QStringLiteral("five records with ") + lot, [] { return liveDocument(1)->RecordCount() >= 5; }, 60000,
        [] { return sensorWindowsSeen({1}); });
    requestMeasurement(t, 1, kRequestBase, false);
    filAndMesArePlants(t, QStringLiteral("after the %1 run FIL and MES are still the plant's").arg(lot));
    t.pause(QStringLiteral("the run's files close"), 1000);
}

} // namespace

void buildPlcLotsTour(Tour& t)
{
    waitForSensors(t, {1});
    // The automatic measurement brings the window up in Remote mode.
    t.check(
        QStringLiteral("the window comes up in Remote mode"),
        [] { return liveDocument(1)->RemoteMode == 1; }, modeSeen);
    switchMode(t, false);
    chooseRecipe(t, 1, kPlantTrendRecipe);
    t.waitFor(
        QStringLiteral("the window is a Trend window in Pa"),
        [] { return liveDocument(1)->measureMode == 2 && liveDocument(1)->ValueSet() == 1; }, 20000,
        [] { return QStringLiteral("kind %1, unit %2").arg(liveDocument(1)->measureMode).arg(liveDocument(1)->ValueSet()); });
    t.pause(QStringLiteral("the recipe's download"), 2000);
    t.act(QStringLiteral("FIL of sensor 1"), [] {
        if (liveDocument(1)->FilamentOn == 0)
            clickButton(sensorWindow(1), kFilButton);
    });
    t.waitFor(
        QStringLiteral("sensor 1's filament on"), [] { return liveDocument(1)->FilamentOn != 0; }, 30000,
        [] { return sensorWindowsSeen({1}); });
    switchMode(t, true);
    filAndMesArePlants(t, QStringLiteral("Remote mode leaves FIL and MES to the plant"));
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(sensorWindow(1), QStringLiteral("00-remote")); });
    oneRun(t, QStringLiteral("LOT1"));
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(sensorWindow(1), QStringLiteral("01-after-LOT1")); });
    oneRun(t, QStringLiteral("LOT2"));
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(mainFrame(), QStringLiteral("02-after-LOT2")); });

    const QString month = QStringLiteral("/\\d{4}_\\d{2}/S1_\\d{6}_\\d{6}");
    struct Expected
    {
        QString what;
        QString pattern;
        int count;
    };
    const std::vector<Expected> expected{
        {QStringLiteral("the DateData tree holds both runs"), QStringLiteral("/S1/DateData") + month + QStringLiteral("\\.ztt$"), 2},
        {QStringLiteral("the LotData tree holds the LOT1 run"), QStringLiteral("/S1/LotData") + month + QStringLiteral("_LOT1\\.ztt$"), 1},
        {QStringLiteral("the LotData tree holds the LOT2 run"), QStringLiteral("/S1/LotData") + month + QStringLiteral("_LOT2\\.ztt$"), 1},
        {QStringLiteral("the CSV DateData tree holds both runs' twins"), QStringLiteral("/CSV/DateData") + month + QStringLiteral("\\.csv$"), 2},
        {QStringLiteral("the CSV LotData tree holds the LOT1 twin"), QStringLiteral("/CSV/LotData") + month + QStringLiteral("_LOT1\\.csv$"), 1},
        {QStringLiteral("the CSV LotData tree holds the LOT2 twin"), QStringLiteral("/CSV/LotData") + month + QStringLiteral("_LOT2\\.csv$"), 1},
    };
    for (const Expected& e : expected) {
        const QRegularExpression pattern(e.pattern, QRegularExpression::CaseInsensitiveOption);
        t.check(
            e.what, [pattern, count = e.count] { return filesMatching(pattern).size() == count; },
            [pattern, count = e.count] {
                return QStringLiteral("%1 files match %2, %3 expected; the program folder holds %4")
                    .arg(filesMatching(pattern).size())
                    .arg(pattern.pattern())
                    .arg(count)
                    .arg(relative(filesMatching(QRegularExpression(QStringLiteral("(Data/|\\.csv$)"),
                                                                   QRegularExpression::CaseInsensitiveOption))));
            });
    }
    t.check(
        QStringLiteral("the PLC log shows both runs started and stopped by the plant's request"),
        [] {
            const QString log = plcLogLines();
            return log.count(QStringLiteral("Sensor1 MES ON")) == 2 && log.count(QStringLiteral("Sensor1 MES OFF")) == 2;
        },
        [] { return QStringLiteral("the PLC log holds: %1").arg(plcLogLines().simplified()); });
    auto unnamed = std::make_shared<QStringList>();
    t.check(
        QStringLiteral("every CSV file names the chamber on its second line"),
        [unnamed] {
            unnamed->clear();
            const QStringList csvs = filesMatching(QRegularExpression(QStringLiteral("\\.csv$"), QRegularExpression::CaseInsensitiveOption));
            for (const QString& path : csvs)
                if (!secondLine(path).contains(QStringLiteral("\"") + kChamber + QStringLiteral("\"")))
                    *unnamed << QStringLiteral("%1: %2").arg(relative({path}), secondLine(path));
            return !csvs.isEmpty() && unnamed->isEmpty();
        },
        [unnamed] { return unnamed->isEmpty() ? QStringLiteral("no CSV file written") : unnamed->join(QStringLiteral(" | ")); });
    t.closing();
    // The plant ends a run still going.
    requestMeasurement(t, 1, kRequestBase, false);
    t.exitProgram();
}

} // namespace tour
