// Tour "plc-lots": a Trend run of sensor 1 in a PLC installation on the fake
// companion library, its lot ID "LOT1" in the PLC's lot-ID text words, then
// a second run with "LOT2". Each run leaves its DateData and LotData files
// (the lot ID in the name) and their CSV twins, each CSV naming the
// sensor's chamber ("Chamber-1", from PLCIF.INI) on its second line.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

namespace tour {

namespace {

constexpr int kLotIdWords = 1300; // the driver's LotIDStrAddress1
const QString kChamber = QStringLiteral("Chamber-1");

// The plant writes the lot ID into the PLC's words, two characters a word.
bool writeLotId(const QString& id, QString* why)
{
    QByteArray text = id.toLatin1();
    text.append('\0');
    if (text.size() % 2 != 0)
        text.append('\0');
    const QString plcsim = qEnvironmentVariable("ZTX_TOUR_PLCSIM");
    for (int i = 0; i < text.size(); i += 2) {
        const int word = (quint8(text[i]) << 8) | quint8(text[i + 1]);
        const int rc = QProcess::execute(plcsim, {QStringLiteral("poke"), QString::number(kLotIdWords + i / 2),
                                                  QString::number(word)});
        if (rc != 0) {
            *why = QStringLiteral("%1 poke failed (%2)").arg(plcsim).arg(rc);
            return false;
        }
    }
    return true;
}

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

void oneRun(Tour& t, const QString& lot)
{
    auto why = std::make_shared<QString>();
    t.now(QStringLiteral("the plant's lot ID ") + lot, [&t, lot, why] {
        t.record(writeLotId(lot, why.get()), QStringLiteral("the PLC holds the lot ID ") + lot, *why);
    });
    startRuns(t, {1});
    t.check(
        QStringLiteral("the run with %1 is tied to the plant's lot").arg(lot),
        [] { return liveDocument(1)->IsPlcLinkedRun(); },
        [] { return QStringLiteral("the document's lot-linked flag is %1").arg(liveDocument(1)->lotLinked); });
    t.waitFor(
        QStringLiteral("five records with ") + lot, [] { return liveDocument(1)->RecordCount() >= 5; }, 60000,
        [] { return sensorWindowsSeen({1}); });
    stopRuns(t, {1});
    t.pause(QStringLiteral("the run's files close"), 1000);
}

} // namespace

void buildPlcLotsTour(Tour& t)
{
    waitForSensors(t, {1});
    chooseRecipe(t, 1, 61);
    t.waitFor(
        QStringLiteral("the window is a Trend window"), [] { return liveDocument(1)->measureMode == 2; }, 20000,
        [] { return QStringLiteral("kind %1").arg(liveDocument(1)->measureMode); });
    t.pause(QStringLiteral("the recipe's download"), 2000);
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
    closeTour(t, {1});
}

} // namespace tour
