// PendrixZTX: the gas-analyser workstation.
#include <QApplication>

#include "app/gui/alarm_log_host.h"
#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "app/gui/plant_links_host.h"
#include "platform/gui/single_instance.h"
#include "platform/program_folder.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PendrixZTX"));

    // One workstation per program folder: a later start hands its command
    // line (the data file to open) to the running one and ends.
    ztx::SingleInstance instance(ztx::programFolder());
    if (!instance.tryBecomePrimary())
        return instance.forward(QApplication::arguments().mid(1).join(QLatin1Char(' '))) ? 0 : 1;

    // The application object exists before the start-up runs.
    CPendrixZTXApp theApp;
    // The plant links (PLC, host link, EDPMS, analog boards) outlive every
    // sensor document, so they come before the sensor connections.
    ztx::PlantLinksHost plant(theApp);
    // The alarm log is made after the main frame and deleted at the end of
    // the shut-down; device alarms reach it through the PLC link.
    ztx::AlarmLogHost alarmLog(theApp, &plant.links());
    // The sensors connect through the link from the start-up's lock step on;
    // the connections close before the application object goes.
    ztx::SensorConnectionHost sensors(theApp);
    plant.serve(sensors);
    QObject::connect(&instance, &ztx::SingleInstance::received, &theApp,
                     [&theApp](const QString& commandLine) { theApp.receiveLaterStart(commandLine); });

    if (!theApp.InitInstance(QApplication::arguments().mid(1)))
        return theApp.ExitInstance();
    const int result = QApplication::exec();
    const int exitCode = theApp.ExitInstance();
    return result != 0 ? result : exitCode;
}
