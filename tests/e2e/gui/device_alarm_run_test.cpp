// A sensor fault in the program as main.cpp builds it (the plant links, the
// alarm log and the sensor connections around the application object),
// against the simulator process: the total pressure passes the T.P.
// interlock during a Trend run, the sensor switches its filament off and
// reports the interlock. The device alarm line is in the day's log and in the
// alarm list, and MES stays refused until the operator switches the filament
// again.
#include "program_home.h"
#include "workstation.h"

#include "alarms/gui/alarm_windows.h"
#include "alarms/gui/dlg_alm_disp.h"
#include "app/gui/alarm_log_host.h"
#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "app/gui/plant_links_host.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

using e2e::pumpUntil;

QByteArray daysLog(const TempHome& home)
{
    QByteArray all;
    for (const QString& name : QDir(home.file("AlarmLog")).entryList({QStringLiteral("A_*.TXT")}, QDir::Files))
        all += home.read(QStringLiteral("AlarmLog/") + name);
    return all;
}

QStringList listLines(CDlgAlmDisp* list)
{
    QStringList out;
    if (!list)
        return out;
    for (int i = 0; i < list->AlarmListBox()->count(); ++i)
        out << list->AlarmListBox()->item(i)->text();
    return out;
}

TEST(DeviceAlarmRun, AnInterlockTripReachesTheLogAndTheListAndMesStaysRefused)
{
    e2e::ProgramHome env;
    TempHome& home = env.home;
    // Above every interlock setting once the run goes.
    e2e::SimulatorProcess simulator = env.simulator({"noise 0", "current 28 1.5e-9", "at 4 total-pressure 1000"});
    QString error;
    ASSERT_TRUE(simulator.start(&error)) << error.toStdString();
    {
        CPendrixZTXApp app;
        PlantLinksHost plant(app);
        AlarmLogHost alarmLog(app, &plant.links());
        SensorConnectionHost sensors(app);
        plant.serve(sensors);
        app.hooks.ctrlHeld = [] { return false; };
        ASSERT_TRUE(app.InitInstance({}));
        e2e::addSensorType(app);
        app.recipes[3] = e2e::recipeFor(MeasureTrend);
        e2e::connectSensorOne(app);
        CChildFrame* window = sensors.desktopServices().sensorFrame(1);
        ASSERT_NE(window, nullptr);
        CPendrixZTXDoc& doc = window->document();
        QPushButton* fil = window->controlBar()->filButton();
        QPushButton* mes = window->controlBar()->mesButton();

        fil->click();
        ASSERT_TRUE(pumpUntil([&] { return doc.FilamentOn != 0 && mes->isEnabled(); }, 5000));
        mes->click();
        ASSERT_TRUE(pumpUntil([&] { return doc.Measuring != 0 && doc.RecordCount() >= 1; }, 5000));
        ASSERT_TRUE(pumpUntil([&] { return doc.Aborted != 0 && doc.Measuring == 0; }, 8000));
        EXPECT_EQ(window->controlBar()->lampState(IDC_LAMP_TP_INTERLOCK), LampOn);

        const QByteArray log = daysLog(home);
        EXPECT_TRUE(log.contains("T.P. Interlock\r\n")) << log.toStdString();
        EXPECT_EQ(log.count("T.P. Interlock"), 1) << log.toStdString();
        CDlgAlmDisp* list = app.cMainFrame()->alarmWindows()->AlarmDisplayWindow;
        ASSERT_TRUE(pumpUntil([&] { return listLines(list).filter("T.P. Interlock").size() == 1; }, 2000))
            << listLines(list).join("\n").toStdString();

        // After the abort MES starts nothing, by its button or its command.
        pumpUntil([] { return false; }, 300);
        const int starts = simulator.count(1, "ST");
        EXPECT_FALSE(mes->isEnabled());
        mes->click();
        window->runControl()->OnMesStartStop();
        pumpUntil([] { return false; }, 500);
        EXPECT_EQ(simulator.count(1, "ST"), starts);
        EXPECT_EQ(doc.Measuring, 0);
        EXPECT_FALSE(mes->isChecked());

        app.cMainFrame()->close();
        app.ExitInstance();
    }
}

} // namespace
