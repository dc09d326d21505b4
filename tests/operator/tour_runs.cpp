// Tour "runs": four sensors connect by themselves, sensors 1 and 2 measure
// for 20 s by their windows' own FIL and MES buttons and stop; each run is
// kept in its sensor's data folder with every record, and the windows said
// "-measuring-" all the while. The driver leaves sensor 2's data folder out
// of the program folder: a run must not be lost to a missing folder.
#include "tour.h"
#include "tour_program.h"

#include "app/gui/pendrix_ztx_app.h"
#include "datafiles/data_file.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "frames/gui/sensor_control_bar.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QDir>
#include <QPushButton>

#include <map>
#include <memory>

namespace tour {

using ztx::CChildFrame;

namespace {

constexpr int kFil = 1010;
constexpr int kMes = 1022;
constexpr int kRunMs = 20000;

CPendrixZTXDoc* docOf(int n)
{
    CChildFrame* w = sensorWindow(n);
    return w != nullptr ? &w->document() : nullptr;
}

QString windowsSeen()
{
    QStringList seen;
    for (int n = 1; n <= 4; ++n) {
        CChildFrame* w = sensorWindow(n);
        seen << (w == nullptr ? QStringLiteral("sensor %1: no window").arg(n)
                              : QStringLiteral("\"%1\" FIL %2").arg(titleOf(w), windowButton(w, kFil) != nullptr
                                                                                     && windowButton(w, kFil)->isEnabled()
                                                                                 ? QStringLiteral("enabled")
                                                                                 : QStringLiteral("disabled")));
    }
    return seen.join(QStringLiteral("; "));
}

} // namespace

void buildRunsTour(Tour& t)
{
    struct Seen
    {
        std::map<int, QString> notMeasuringTitle; // the first title without "-measuring-"
        QString mainTitle;
        std::map<int, quint32> records;
        QElapsedTimer run;
        int samples = 0;
    };
    auto seen = std::make_shared<Seen>();
    const std::vector<int> measured{1, 2};

    t.waitFor(
        QStringLiteral("the start-up completes and sensors 1-4 connect"),
        [] {
            if (startedApp() == nullptr)
                return false;
            for (int n = 1; n <= 4; ++n)
                if (windowButton(sensorWindow(n), kFil) == nullptr || !windowButton(sensorWindow(n), kFil)->isEnabled())
                    return false;
            return true;
        },
        90000, windowsSeen);
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(mainFrame(), QStringLiteral("01-connected")); });
    for (int n : measured)
        t.act(QStringLiteral("FIL of sensor %1").arg(n), [n] { clickButton(sensorWindow(n), kFil); });
    for (int n : measured)
        t.waitFor(
            QStringLiteral("sensor %1's filament on and MES enabled").arg(n),
            [n] {
                return docOf(n) != nullptr && docOf(n)->FilamentOn != 0 && windowButton(sensorWindow(n), kMes) != nullptr
                       && windowButton(sensorWindow(n), kMes)->isEnabled();
            },
            30000, [n] { return titleOf(sensorWindow(n)); });
    for (int n : measured)
        t.act(QStringLiteral("MES of sensor %1").arg(n), [n] { clickButton(sensorWindow(n), kMes); });
    for (int n : measured)
        t.waitFor(
            QStringLiteral("sensor %1 measures").arg(n),
            [n] { return docOf(n) != nullptr && docOf(n)->Measuring != 0 && docOf(n)->RecordCount() >= 1; }, 30000,
            [n] { return titleOf(sensorWindow(n)); });
    t.now(QStringLiteral("the run's clock"), [seen] { seen->run.start(); });
    t.waitFor(
        QStringLiteral("a 20 s run, the titles read at every tick"),
        [seen, measured] {
            ++seen->samples;
            for (int n : measured) {
                const QString title = titleOf(sensorWindow(n));
                if (!title.contains(QLatin1String("-measuring-")) && !seen->notMeasuringTitle.count(n))
                    seen->notMeasuringTitle[n] = title;
            }
            const QString main = titleOf(mainFrame());
            if (main.contains(QLatin1String("-connecting-")) && seen->mainTitle.isEmpty())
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
        QStringLiteral("the main window keeps the program's title"), [seen] { return seen->mainTitle.isEmpty(); },
        [seen] { return QStringLiteral("the main title was \"%1\"").arg(seen->mainTitle); });
    for (int n : measured) {
        t.now(QStringLiteral("picture"),
              [&t, n] { t.savePicture(sensorWindow(n), QStringLiteral("02-sensor%1-measuring").arg(n)); });
        auto why = std::make_shared<QString>();
        t.check(
            QStringLiteral("sensor %1's graph shows its records").arg(n), [n, why] { return recordsDrawn(sensorWindow(n), why.get()); },
            [why] { return *why; });
    }
    t.now(QStringLiteral("picture"), [&t] { t.savePicture(mainFrame(), QStringLiteral("03-measuring")); });
    for (int n : measured)
        t.act(QStringLiteral("MES of sensor %1 stops the run").arg(n), [n] { clickButton(sensorWindow(n), kMes); });
    for (int n : measured)
        t.waitFor(
            QStringLiteral("sensor %1's run stopped").arg(n),
            [n, seen] {
                if (docOf(n) == nullptr || docOf(n)->Measuring != 0)
                    return false;
                seen->records[n] = docOf(n)->RecordCount();
                return true;
            },
            30000, [n] { return titleOf(sensorWindow(n)); });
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
    t.closing();
    for (int n : measured)
        t.act(QStringLiteral("a run still going stops"), [n] {
            if (docOf(n) != nullptr && docOf(n)->Measuring != 0)
                clickButton(sensorWindow(n), kMes);
        });
    t.waitFor(
        QStringLiteral("no run goes on"),
        [measured] {
            for (int n : measured)
                if (docOf(n) != nullptr && docOf(n)->Measuring != 0)
                    return false;
            return true;
        },
        30000);
    t.exitProgram();
}

} // namespace tour
