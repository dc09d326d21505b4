// Tour "plant": sensor 1 in automatic Remote operation on the fake PLC
// library. Nobody touches the sensor window: its remote polling timer,
// armed by the connection itself, reads the PLC's request words, so the
// plant's measurement request
// (written with ztx-plcsim) starts a Trend run and its withdrawal stops it.
// After the stopped run the program ends by File > Exit; run-tour.sh checks
// that every exit step ran.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"
#include "settings/app_state.h"

#include <QProcess>

#include <memory>

namespace tour {

namespace {

// Sensor 1's measurement request word: "PlcAdr" (0 here) + 1.
constexpr int kMeasurementRequestWord = 1;

bool pokeWord(int address, int value, QString* why)
{
    const QString plcsim = qEnvironmentVariable("ZTX_TOUR_PLCSIM");
    const int rc =
        QProcess::execute(plcsim, {QStringLiteral("poke"), QString::number(address), QString::number(value)});
    if (rc != 0)
        *why = QStringLiteral("%1 poke %2 %3 failed (%4)").arg(plcsim).arg(address).arg(value).arg(rc);
    return rc == 0;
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
    auto why = std::make_shared<QString>();
    t.now(QStringLiteral("the plant sets its measurement request to %1").arg(value), [&t, value, why] {
        t.record(pokeWord(kMeasurementRequestWord, value, why.get()),
                 QStringLiteral("the PLC word %1 holds %2").arg(kMeasurementRequestWord).arg(value), *why);
    });
}

} // namespace

void buildPlantTour(Tour& t)
{
    t.waitFor(
        QStringLiteral("sensor 1 connects in Remote operation with its Trend recipe"),
        [] {
            CPendrixZTXApp* app = startedApp();
            CPendrixZTXDoc* doc = liveDocument(1);
            return app != nullptr && doc != nullptr && app->SensorConnected[1] != 0 && doc->RemoteMode == 1
                   && doc->measureMode == 2;
        },
        90000, documentSeen);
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
    closeTour(t, {1});
}

} // namespace tour
