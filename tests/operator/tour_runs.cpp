// Tour "runs": four sensors connect by themselves, sensors 1 and 2 measure
// for 20 s by their windows' own FIL and MES buttons and stop; each run is
// kept in its sensor's data folder with every record, and the windows said
// "-measuring-" all the while. The driver leaves sensor 2's data folder out
// of the program folder: a run must not be lost to a missing folder, and
// Save As afterwards still offers the data folder.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"
#include "datafiles/data_file.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"

#include <map>
#include <memory>

namespace tour {

namespace {

constexpr int kRunMs = 20000;

} // namespace

void buildRunsTour(Tour& t)
{
    struct Seen
    {
        std::map<int, QString> notMeasuringTitle; // the first title without "-measuring-"
        QString mainTitle;
        std::map<int, quint32> records;
        QElapsedTimer run;
    };
    auto seen = std::make_shared<Seen>();
    const std::vector<int> measured{1, 2};

    waitForSensors(t, {1, 2, 3, 4});
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(mainFrame(), QStringLiteral("01-connected")); });
    startRuns(t, measured);
    t.now(QStringLiteral("the run's clock"), [seen] { seen->run.start(); });
    t.waitFor(
        QStringLiteral("a 20 s run, the titles read at every tick"),
        [seen, measured] {
            for (int n : measured) {
                const QString title = titleOf(sensorWindow(n));
                if (!title.contains(QLatin1String("-measuring-")) && !seen->notMeasuringTitle.count(n))
                    seen->notMeasuringTitle[n] = title;
            }
            const QString main = titleOf(mainFrame());
            // The main window's title stays as the application sets it,
            // whichever sensor window is maximised in it.
            if (main != QLatin1String("PendrixZTX") && seen->mainTitle.isEmpty())
                seen->mainTitle = main;
            return seen->run.elapsed() >= kRunMs;
        },
        kRunMs + 30000);
    for (int n : measured)
        t.check(
            QStringLiteral("sensor %1's window is titled \"-measuring-\" while it measures").arg(n),
            [seen, n] { return !seen->notMeasuringTitle.count(n); },
            [seen, n] { return QStringLiteral("the title was \"%1\"").arg(seen->notMeasuringTitle[n]); });
    t.check(
        QStringLiteral("the main window keeps the program's title \"PendrixZTX\""), [seen] { return seen->mainTitle.isEmpty(); },
        [seen] { return QStringLiteral("the main title was \"%1\"").arg(seen->mainTitle); });
    for (int n : measured) {
        t.now(QStringLiteral("picture"),
              [&t, n] { t.savePicture(sensorWindow(n), QStringLiteral("02-sensor%1-measuring").arg(n)); });
        auto why = std::make_shared<QString>();
        t.check(
            QStringLiteral("sensor %1's graph shows its records").arg(n),
            [n, why] { return recordsDrawn(sensorWindow(n), why.get()); }, [why] { return *why; });
    }
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(mainFrame(), QStringLiteral("03-measuring")); });
    stopRuns(t, measured);
    for (int n : measured)
        t.now(QStringLiteral("sensor %1's records at the stop").arg(n),
              [seen, n] { seen->records[n] = liveDocument(n) != nullptr ? liveDocument(n)->RecordCount() : 0; });
    for (int n : measured)
        t.expect(
            QStringLiteral("sensor %1's run is saved in its data folder S%1").arg(n),
            [n] { return !dataFilesOf(n).isEmpty(); }, 20000,
            [&t, n] {
                return QStringLiteral("%1 holds no S%2_*.zts or .ztt; boxes seen: %3")
                    .arg(ztx::programFolder() + QStringLiteral("/S%1").arg(n))
                    .arg(n)
                    .arg(t.boxesSeen().join(QStringLiteral(" | ")));
            });
    for (int n : measured) {
        auto why = std::make_shared<QString>();
        t.check(
            QStringLiteral("sensor %1's data file reads back with every record").arg(n),
            [n, seen, why] {
                const QStringList files = dataFilesOf(n);
                if (files.size() != 1) {
                    *why = QStringLiteral("%1 data files: %2").arg(files.size()).arg(files.join(QLatin1Char(' ')));
                    return false;
                }
                CPendrixZTXDoc reader(*CPendrixZTXApp::instance());
                if (!ztx::openDataFile(files[0], reader, reader.FileContext()).opened()) {
                    *why = files[0] + QStringLiteral(" does not open");
                    return false;
                }
                *why = QStringLiteral("%1 holds %2 records, the window held %3")
                           .arg(files[0])
                           .arg(reader.RecordCount())
                           .arg(seen->records[n]);
                return reader.RecordCount() == seen->records[n] && seen->records[n] >= 1;
            },
            [why] { return *why; });
    }
    for (int n : measured)
        saveAsOffersTheDataFolder(t, QStringLiteral("sensor %1's window").arg(n), [n] { return sensorWindow(n); }, n);
    closeTour(t, measured);
}

} // namespace tour
