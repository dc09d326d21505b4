// The alarm log as the program starts and ends it: made after the main frame
// with the main frame's alarm windows as its sink, reached by every device
// alarm through the PLC link, and deleted at the end of the shut-down.
#include "app/gui/alarm_log_host.h"

#include "alarms/alarm_log.h"
#include "alarms/gui/alarm_windows.h"
#include "alarms/gui/disk_error_msg_dlg.h"
#include "alarms/gui/dlg_alm_disp.h"
#include "frames/gui/main_frame.h"
#include "app/gui/pendrix_ztx_app.h"
#include "app/gui/plant_links_host.h"
#include "common/temp_home.h"
#include "interfaces/plc_interface.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ztx;

namespace {

class AlarmLogHostTest : public ::testing::Test
{
protected:
    AlarmLogHostTest() : messages_(recorder_)
    {
        AppProfile::instance().setFilePath(home_.file("profile.ini"));
        home_.write("profile.ini", "[General]\r\nSplash=0\r\nStartUpDialog=0\r\n");
        qunsetenv("ZTX_AUTOSTART");
    }
    ~AlarmLogHostTest() override { AppProfile::instance().setFilePath(QString()); }

    QList<QByteArray> logLines() const
    {
        const QByteArray bytes = home_.read(QStringLiteral("AlarmLog/A_") + QDate::currentDate().toString("yyMMdd")
                                            + QStringLiteral("_01.TXT"));
        QList<QByteArray> lines = bytes.split('\n');
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    TempHome home_;
    RecordingMessageService recorder_;
    MessageServiceOverride messages_;
};

} // namespace

TEST_F(AlarmLogHostTest, TheStartUpMakesTheLogAfterTheMainFrameAndTheEndDeletesIt)
{
    home_.write("PendrixZTX.INI", "[ALMLOG]\r\nALogDirSize=500\r\n");
    CPendrixZTXApp app;
    PlantLinksHost plant(app);
    AlarmLogHost host(app, &plant.links());
    std::vector<std::string> steps;
    bool frameAtLog = false;
    bool logAtDelete = false;
    app.hooks.observer = [&](const char* step) {
        steps.push_back(step);
        if (std::string(step) == "plc-log")
            frameAtLog = host.log() && app.mainFrame() && app.mainFrame()->alarmWindows()->log() == host.log();
        if (std::string(step) == "plc-stop") {
            // The main frame is gone; the log is not and writes to its file only.
            ASSERT_NE(host.log(), nullptr);
            plant.links().plc().SetSensorStatus(2, 9, 1, 0);
        }
        if (std::string(step) == "alarm-log-delete")
            logAtDelete = host.log() != nullptr;
    };
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(frameAtLog);
    ASSERT_NE(host.log(), nullptr);
    EXPECT_EQ(app.alarmLog(), host.log());
    EXPECT_EQ(host.log()->kind(), 2);
    // The size setting below 1 KB gives its box through the message service.
    ASSERT_EQ(recorder_.calls().size(), 1u);
    EXPECT_EQ(recorder_.calls()[0].caption, "Size error");
    EXPECT_EQ(recorder_.calls()[0].type, MB_OK);

    // A device alarm through the PLC link reaches the file and opens the
    // main window's alarm list.
    plant.links().plc().SetSensorStatus(3, 2, 1, 0);
    ASSERT_EQ(logLines().size(), 2);
    EXPECT_TRUE(logLines()[1].endsWith("RF Error\r"));
    QCoreApplication::sendPostedEvents();
    AlarmWindows* windows = app.mainFrame()->alarmWindows();
    ASSERT_TRUE(windows->AlarmDisplayWindow);
    EXPECT_EQ(windows->AlarmDisplayWindow->AlarmListBox()->count(), 1);

    // The free-space check reaches the box through the main frame.
    CMainFrame* frame = app.cMainFrame();
    ASSERT_NE(frame, nullptr);
    app.hooks.volumesOf = [](const QStringList&) {
        return std::vector<WatchedVolume>{{QStringLiteral("/data"), 5, 100}};
    };
    app.CheckDriveFreeSpace();
    ASSERT_TRUE(windows->DiskErrorBox);
    EXPECT_EQ(frame->diskErrorBox(), windows->DiskErrorBox);
    EXPECT_EQ(windows->DiskErrorBox->message(), " Free space of /data is fewer than 10% of total capacity.");

    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(logAtDelete);
    EXPECT_EQ(host.log(), nullptr);
    EXPECT_EQ(app.alarmLog(), nullptr);
    ASSERT_EQ(logLines().size(), 3);
    EXPECT_TRUE(logLines()[2].endsWith("Degas Error\r"));
    // Without a log the PLC link writes nothing and nothing breaks.
    plant.links().plc().SetSensorStatus(3, 2, 0, 0);
    EXPECT_EQ(logLines().size(), 3);
}
