// The program as the operator runs it: the application's start-up with the
// sensor connections, one sensor connected to the simulator process, FIL and
// MES pressed on the sensor window's own buttons, records arriving through
// the main frame, then the main window closed and the program ended.
#include "program_home.h"
#include "workstation.h"

#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "datafiles/data_file.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"
#include "platform/private_profile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <optional>

using namespace ztx;

namespace {

using e2e::pumpUntil;

TEST(ProgramRun, FilAndMesOnTheSensorWindowRunATrendThatEndsWithTheProgram)
{
    e2e::ProgramHome env;
    TempHome& home = env.home;
    RecordingMessageService& boxes = env.boxes;
    e2e::SimulatorProcess simulator = env.simulator({"noise 0", "current 28 1.5e-9"});
    QString error;
    ASSERT_TRUE(simulator.start(&error)) << error.toStdString();
    {
        CPendrixZTXApp app;
        SensorConnectionHost sensors(app);
        app.hooks.ctrlHeld = [] { return false; };
        ASSERT_TRUE(app.InitInstance({}));
        e2e::addSensorType(app);
        app.recipes[3] = e2e::recipeFor(MeasureTrend);
        app.recipes[3].run.trendIntervalTenths = 2;
        e2e::connectSensorOne(app);
        CChildFrame* window = sensors.desktopServices().sensorFrame(1);
        ASSERT_NE(window, nullptr) << ::testing::PrintToString(boxes.calls().size());
        EXPECT_EQ(app.cMainFrame()->sensorWindow(1), window);
        CPendrixZTXDoc& doc = window->document();

        window->controlBar()->filButton()->click();
        ASSERT_TRUE(pumpUntil([&] { return doc.FilamentOn != 0 && window->controlBar()->mesButton()->isEnabled(); },
                              5000));
        EXPECT_EQ(window->controlBar()->lampState(IDC_LAMP_FILAMENT), LampOn);
        window->controlBar()->mesButton()->click();
        ASSERT_TRUE(pumpUntil([&] { return doc.RecordCount() >= 3; }, 8000)) << doc.RecordCount();
        EXPECT_EQ(window->controlBar()->lampState(IDC_LAMP_MEASURE), LampOn);
        // Each new sample redraws the trend picture alone; the window is
        // not laid out again.
        const int layouts = window->view()->layoutCount();
        const int refreshes = window->view()->refreshCount();
        const quint32 records = doc.RecordCount();
        ASSERT_TRUE(pumpUntil([&] { return doc.RecordCount() >= records + 3; }, 8000)) << doc.RecordCount();
        EXPECT_GE(window->view()->refreshCount() - refreshes, int(doc.RecordCount() - records));
        EXPECT_EQ(window->view()->layoutCount(), layouts);
        EXPECT_GE(layouts, 1);

        // The operator closes the main window while the run polls.
        EXPECT_TRUE(app.cMainFrame()->close());
        EXPECT_EQ(app.SensorConnected[1], 0);
        app.ExitInstance();
        EXPECT_TRUE(boxes.calls().empty()) << boxes.calls()[0].text.toStdString();
    }
    EXPECT_GE(simulator.count(1, "SP"), 1);
    EXPECT_GE(simulator.count(1, "F0"), 1);
    const PrivateProfileFile p = PrivateProfileFile::load(home.file("profile.ini"));
    EXPECT_EQ(p.keys("Color").size(), 61u);
    EXPECT_EQ(p.getString("Sensor1", "Recipe", ""), "3");
    // The display settings the window drew with went back to the profile.
    EXPECT_TRUE(p.hasKey("Sensor1", "Top1P0"));
    EXPECT_TRUE(p.hasKey("Sensor1", "H_Scale"));
}

TEST(ProgramRun, AConfirmedRunIsSavedThroughTheSensorWindowsDialogAndJoinsTheRecentFiles)
{
    e2e::ProgramHome env;
    TempHome& home = env.home;
    RecordingMessageService& boxes = env.boxes;
    e2e::SimulatorProcess simulator = env.simulator({"noise 0", "current 28 1.5e-9"});
    QString error;
    ASSERT_TRUE(simulator.start(&error)) << error.toStdString();
    const QString saved = home.file("saved run.ztt");
    {
        CPendrixZTXApp app;
        SensorConnectionHost sensors(app);
        app.hooks.ctrlHeld = [] { return false; };
        ASSERT_TRUE(app.InitInstance({}));
        e2e::addSensorType(app);
        app.recipes[3] = e2e::recipeFor(MeasureTrend);
        app.recipes[3].run.trendIntervalTenths = 2;
        app.recipes[3].dataSaveMode = SaveConfirmation;
        e2e::connectSensorOne(app);
        CChildFrame* window = sensors.desktopServices().sensorFrame(1);
        ASSERT_NE(window, nullptr);
        CPendrixZTXDoc& doc = window->document();
        QStringList asked;
        window->askSavePath = [&](const QString& caption, const QString&) {
            asked << caption;
            return std::optional<QString>(saved);
        };

        window->controlBar()->filButton()->click();
        ASSERT_TRUE(pumpUntil([&] { return doc.FilamentOn != 0 && window->controlBar()->mesButton()->isEnabled(); },
                              5000));
        window->controlBar()->mesButton()->click();
        ASSERT_TRUE(pumpUntil([&] { return doc.RecordCount() >= 3; }, 8000)) << doc.RecordCount();
        // The stop of a run that asks before it saves shows the Save dialog.
        window->controlBar()->mesButton()->click();
        ASSERT_TRUE(pumpUntil([&] { return !doc.Measuring && !asked.isEmpty(); }, 8000));
        EXPECT_EQ(asked, QStringList{QStringLiteral("Save  Sensor1")});
        const quint32 records = doc.RecordCount();
        EXPECT_EQ(doc.PathName, saved);
        EXPECT_EQ(app.cMainFrame()->recentFiles().paths().value(0), saved);

        // Save As of the window's File menu, to a second name.
        const QString again = home.file("again.ztt");
        window->askSavePath = [&](const QString& caption, const QString&) {
            asked << caption;
            return std::optional<QString>(again);
        };
        ASSERT_TRUE(window->frameCommands()->onCommand(57604));
        EXPECT_EQ(asked.value(1), QStringLiteral("Save As  Sensor1"));
        EXPECT_EQ(app.cMainFrame()->recentFiles().paths(), (QStringList{again, saved}));
        for (const QString& path : {saved, again}) {
            CPendrixZTXDoc reader(app);
            ASSERT_TRUE(openDataFile(path, reader, reader.FileContext()).opened()) << path.toStdString();
            EXPECT_EQ(reader.RecordCount(), records);
        }
        EXPECT_TRUE(app.cMainFrame()->close());
        app.ExitInstance();
        EXPECT_TRUE(boxes.calls().empty()) << boxes.calls()[0].text.toStdString();
    }
    // The list is there for the next start.
    const PrivateProfileFile p = PrivateProfileFile::load(home.file("profile.ini"));
    EXPECT_EQ(p.getString("Recent File List", "File1", ""), home.file("again.ztt").toUtf8());
}

} // namespace
