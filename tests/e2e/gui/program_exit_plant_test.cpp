// The program's end after a run whose stop is still on its way, with the
// plant links of the installation: the main window closes while the stop
// reply has not come yet. Whatever arrives for the closed window and
// document is dropped, and every exit step runs to its end: the boards'
// outputs to 0 V and their library closed, the PLC companion closed, the
// settings written back.
#include "program_home.h"
#include "workstation.h"

#include "app/gui/alarm_log_host.h"
#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "app/gui/plant_links_host.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/private_profile.h"

#include <QFile>
#include <QLibrary>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

using e2e::pumpUntil;

const QStringList kExitSteps{"main-frame-destroy", "plc-stop",       "plc-log-delete",   "companions-close",
                             "host-link-close",    "boards-reset",   "alarm-log-delete", "settings-save"};

QStringList lines(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                       : QStringList();
}

// The calls the fake companion library logged, through the file the link loaded.
QStringList plcCalls()
{
    QLibrary lib(QStringLiteral(ZTX_FAKEPLC_DIR "/libTovash64.so"));
    if (!lib.load())
        return {};
    auto count = reinterpret_cast<int (*)()>(lib.resolve("fakeplc_log_count"));
    auto line = reinterpret_cast<int (*)(int, char*, int)>(lib.resolve("fakeplc_log_line"));
    QStringList out;
    char buf[256];
    for (int i = 0; count && line && i < count(); ++i)
        if (line(i, buf, int(sizeof buf)) >= 0)
            out << QString::fromLatin1(buf);
    return out;
}

struct Plant
{
    const char* name;
    bool boards; // version 2 of the analog outputs (it takes the PLC away)
    bool plc;
};

class ProgramExitPlant : public ::testing::TestWithParam<Plant>
{};

TEST_P(ProgramExitPlant, ClosingWhileAStopIsOnItsWayRunsEveryExitStep)
{
    const Plant plant = GetParam();
    e2e::ProgramHome env;
    TempHome& home = env.home;
    QByteArray ini = home.read("PendrixZTX.INI");
    const QString aioLog = home.file("caio-calls.log");
    if (plant.boards) {
        QFile::link(QStringLiteral(ZTX_FAKEAIO_PATH), home.file(QStringLiteral("libcaio.so")));
        home.write("AnalogOut2.INI", "[Ch1]\r\nOutFlag=1\r\nOutMassNo=28\r\n[DegitalOutput]\r\nSignalStatic=1\r\n"
                                     "SignalError=1\r\n");
        ini += "[AnalogOut2]\r\nAnaOut2Flag=1\r\n";
        qputenv("ZTX_FAKEAIO_LOG", aioLog.toLocal8Bit());
    }
    if (plant.plc) {
        QFile::link(QStringLiteral(ZTX_FAKEPLC_DIR "/libTovash64.so"), home.file(QStringLiteral("libTovash64.so")));
        home.write("PLCIF.INI", "[AddressSensor1]\r\nBaseAddress=1000\r\nModeAddress=1130\r\n");
        ini += "[PLC]\r\nPlcFlag=1\r\n";
    }
    home.write("PendrixZTX.INI", ini);
    e2e::SimulatorProcess simulator = env.simulator({"noise 0", "current 28 1.5e-9"});
    QString error;
    ASSERT_TRUE(simulator.start(&error)) << error.toStdString();
    QStringList steps;
    {
        CPendrixZTXApp app;
        PlantLinksHost links(app);
        AlarmLogHost alarmLog(app, &links.links());
        SensorConnectionHost sensors(app);
        links.serve(sensors);
        app.hooks.ctrlHeld = [] { return false; };
        app.hooks.observer = [&steps](const char* name) { steps << QString::fromLatin1(name); };
        ASSERT_TRUE(app.InitInstance({}));
        steps.clear();
        e2e::addSensorType(app);
        app.recipes[3] = e2e::recipeFor(MeasureTrend);
        app.recipes[3].run.trendIntervalTenths = 2;
        // The runs in a function of their own: a failed step still ends
        // the program below, as main() always does.
        [&] {
            e2e::connectSensorOne(app);
            CChildFrame* window = sensors.desktopServices().sensorFrame(1);
            ASSERT_NE(window, nullptr);
            CPendrixZTXDoc& doc = window->document();
            if (plant.boards) {
                // Automatic Remote operation: the window's remote polling, armed
                // by the connection, asks for the gauge by itself.
                ASSERT_EQ(doc.RemoteMode, 1);
                EXPECT_TRUE(pumpUntil([&] { return simulator.count(1, "GV") >= 2; }, 5000))
                    << simulator.count(1, "GV") << " GV commands";
            }
            // The operator runs the sensor from its window, in Local mode.
            if (doc.RemoteMode)
                window->runControl()->OnLocalMode();
            ASSERT_EQ(doc.RemoteMode, 0);
            // The gauge's low pressure may have started a run by itself: it ends first.
            ASSERT_TRUE(pumpUntil([&] { return doc.SwitchingInProgress == 0; }, 5000));
            if (doc.Measuring) {
                window->controlBar()->mesButton()->click();
                ASSERT_TRUE(pumpUntil([&] { return !doc.Measuring && doc.SwitchingInProgress == 0; }, 5000));
            }
            for (int run = 0; run < 3; ++run) {
                if (!doc.FilamentOn)
                    window->controlBar()->filButton()->click();
                ASSERT_TRUE(pumpUntil([&] { return doc.FilamentOn && window->controlBar()->mesButton()->isEnabled(); },
                                      5000));
                const quint32 before = doc.RecordCount();
                window->controlBar()->mesButton()->click();
                ASSERT_TRUE(pumpUntil([&] { return doc.Measuring && doc.RecordCount() >= before + 3; }, 8000))
                    << "run " << run << ": measuring " << doc.Measuring << ", " << doc.RecordCount()  << " records, boxes: "
                    << env.boxes.calls().size();
                window->controlBar()->mesButton()->click();
                if (run < 2)
                    ASSERT_TRUE(pumpUntil([&] { return !doc.Measuring && doc.SwitchingInProgress == 0; }, 5000));
            }
        }();
        // The last stop is on its way: its reply comes while the windows close.
        EXPECT_TRUE(app.cMainFrame()->close());
        EXPECT_EQ(app.SensorConnected[1], 0);
        // Whatever was posted for the gone window is served now, and dropped.
        pumpUntil([] { return false; }, 300);
        app.ExitInstance();
    }
    qunsetenv("ZTX_FAKEAIO_LOG");
    EXPECT_EQ(steps, kExitSteps);
    if (plant.boards) {
        const QStringList calls = lines(aioLog);
        // All four outputs and the status to 0 V, both digital outputs inactive, then the library closed.
        const auto exitAt = calls.lastIndexOf(QStringLiteral("AioExit 1"));
        ASSERT_GE(exitAt, 5) << calls.join(", ").toStdString();
        for (const char* call : {"AioSingleAo 1 0 32768", "AioSingleAo 1 1 32768", "AioSingleAo 1 2 32768",
                                 "AioSingleAo 1 3 32768", "AioSingleAo 1 4 32768", "AioOutputDoBit 1 0 0",
                                 "AioOutputDoBit 1 1 0"})
            EXPECT_TRUE(calls.mid(exitAt - 8, 8).contains(QString::fromLatin1(call)))
                << call << " in " << calls.mid(exitAt - 8).join(", ").toStdString();
    }
    if (plant.plc)
        EXPECT_TRUE(plcCalls().contains(QStringLiteral("TovashClose"))) << plcCalls().join(", ").toStdString();
    const PrivateProfileFile written = PrivateProfileFile::load(home.file("PendrixZTX.INI"));
    EXPECT_TRUE(written.hasKey("QMASSLOG", "QLogFlag"));
    EXPECT_TRUE(written.hasKey("IPADDRESS", "sSensor1"));
}

INSTANTIATE_TEST_SUITE_P(Plants, ProgramExitPlant,
                         ::testing::Values(Plant{"VersionTwoBoards", true, false}, Plant{"PlcLink", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
