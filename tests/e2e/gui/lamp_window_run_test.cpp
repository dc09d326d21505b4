// The road of one alarm to the lamp window: the simulator process with the
// leak scenario, a Trend run whose Ch1 (mass 4) goes beyond its Error(Hi),
// the trend lamp window behind 32843 lighting the Ch1 EH lamp within a tick,
// and Stop Output sending E0 after the E1 and writing its clear line.
#include "program_home.h"
#include "workstation.h"

#include "alarms/alarm_log.h"
#include "alarms/gui/dlg_pres_err_disp.h"
#include "app/gui/alarm_log_host.h"
#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

using e2e::pumpUntil;

QRgb lampColour(QLabel& lamp)
{
    return lamp.grab().toImage().pixel(3, 3) & 0xFFFFFF;
}

TEST(LampWindowRun, ALeakLightsTheLampAndStopOutputClearsIt)
{
    e2e::ProgramHome env;
    TempHome& home = env.home;
    e2e::SimulatorProcess simulator = env.simulator({"noise 0", "scenario leak"});
    QString error;
    ASSERT_TRUE(simulator.start(&error)) << error.toStdString();
    {
        CPendrixZTXApp app;
        AlarmLogHost alarmLog(app);
        SensorConnectionHost sensors(app);
        app.hooks.ctrlHeld = [] { return false; };
        ASSERT_TRUE(app.InitInstance({}));
        e2e::addSensorType(app);
        RecipeRecord r = e2e::recipeFor(MeasureTrend);
        r.run.trendIntervalTenths = 2;
        r.trendUnitY = 0;
        r.PressureWarningActive = 1;
        r.judgmentCount1 = 1;
        r.keepOutput1 = 1;
        // An Error(Hi) on Ch1 (mass 4) below what the rising helium gives.
        for (int set = 0; set < 3; ++set)
            r.channelThresholds.values[1][set][ErrorHigh] = 1e-30f;
        r.channelThresholds.enables[1][ErrorHigh] = 1;
        app.recipes[3] = r;
        e2e::connectSensorOne(app);
        CChildFrame* window = sensors.desktopServices().sensorFrame(1);
        ASSERT_NE(window, nullptr);
        CPendrixZTXDoc& doc = window->document();
        ASSERT_EQ(doc.Recipe.PressureWarningActive, 1);
        // The document of a sensor window writes to the program's alarm log.
        EXPECT_EQ(doc.neighbours().log, static_cast<AlarmLog*>(app.alarmLog()));

        window->errWarnDisplays().OnErrWarnDisplay(doc);
        auto* lamps = qobject_cast<CDlgPresErrDisp*>(window->errWarnDisplays().window(ErrWarnDisplays::Plain));
        ASSERT_NE(lamps, nullptr);
        QLabel* eh = lamps->lamp(1, ErrorHigh);
        EXPECT_EQ(lampColour(*eh), 0x800000u);

        window->controlBar()->filButton()->click();
        ASSERT_TRUE(pumpUntil([&] { return doc.FilamentOn != 0 && window->controlBar()->mesButton()->isEnabled(); },
                              5000));
        window->controlBar()->mesButton()->click();
        ASSERT_TRUE(pumpUntil([&] { return doc.RealTimeJudgement.latched(1)[ErrorHigh] != 0; }, 8000));
        // Within one tick of the window's timer.
        ASSERT_TRUE(pumpUntil([&] { return lampColour(*eh) == 0xFF0000u; }, 450));
        ASSERT_TRUE(pumpUntil([&] { return simulator.count(1, "E1") >= 1; }, 2000));

        // Stop Output: the run goes on, the error output is stopped.
        lamps->findChild<QPushButton*>(QStringLiteral("id_1029"))->click();
        EXPECT_EQ(doc.ErrorOutputStopped, 1);
        EXPECT_EQ(lampColour(*eh), 0x800000u);
        ASSERT_TRUE(pumpUntil([&] { return simulator.count(1, "E0") >= 1; }, 2000));
        const QList<QByteArray> commands = simulator.commands(1);
        qsizetype e1 = -1, e0 = -1;
        for (qsizetype k = 0; k < commands.size(); ++k) {
            if (commands[k].startsWith("E1") && e1 < 0)
                e1 = k;
            if (commands[k].startsWith("E0"))
                e0 = k;
        }
        EXPECT_GE(e1, 0);
        EXPECT_GT(e0, e1);
        pumpUntil([] { return false; }, 500);
        EXPECT_EQ(lampColour(*eh), 0x800000u);

        const QStringList files = QDir(home.file("AlarmLog")).entryList({QStringLiteral("A_*.TXT")}, QDir::Files);
        ASSERT_EQ(files.size(), 1);
        const QByteArray log = home.read(QStringLiteral("AlarmLog/") + files[0]);
        EXPECT_TRUE(log.endsWith("Error Clear (Stop Output)\r\n")) << log.toStdString();

        window->controlBar()->mesButton()->click();
        app.cMainFrame()->close();
        app.ExitInstance();
    }
}

} // namespace
