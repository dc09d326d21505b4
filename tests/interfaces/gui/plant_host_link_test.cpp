// The host link as the running program holds it: started with the plant
// links, opened by the sensor connection's services, closed and written
// back at exit.
#include "common/pty_pair.h"

#include "app/gui/connect_sensor.h"
#include "app/gui/pendrix_ztx_app.h"
#include "app/gui/plant_links_host.h"
#include "common/temp_home.h"
#include "interfaces/remote_com.h"
#include "platform/gui/message_service.h"
#include "platform/private_profile.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(PlantHostLink, StartUpOpenAndExitWriteBack)
{
    TempHome home;
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    qputenv("ZTX_COM3", pty.device().toLocal8Bit());
    RecordingMessageService boxes;
    MessageServiceOverride useBoxes(boxes);

    CPendrixZTXApp app;
    PlantLinksHost plant(app);
    SensorConnectionHost sensors(app);
    plant.serve(sensors);
    CRemoteCom& host = plant.links().host();

    app.HostCOMFlag = 1;
    app.HostPort = 3;
    app.HLogFlag = 0;
    app.HLogDirSize = 5000;
    app.HostPortOpen = 1;
    host.SetSensorState(5, 2);
    ASSERT_TRUE(app.hooks.initBoardsAndLinks);
    app.hooks.initBoardsAndLinks();
    EXPECT_EQ(app.HostPortOpen, 0);
    EXPECT_EQ(host.GetSensorState(5), 0);
    EXPECT_EQ(host.LogFlag(), 0);
    EXPECT_EQ(host.LogDirSize(), 5000u);

    EXPECT_EQ(sensors.desktopServices().PlantNeighbours(1).host, static_cast<HostLink*>(&host));
    ASSERT_EQ(sensors.desktopServices().OpenHostPort(app.HostPort, app.HostBaudRate, app.HostMode), 1);
    app.HostPortOpen = 1;
    EXPECT_TRUE(host.isOpen());
    sensors.desktopServices().HostSetSensorUnit(1, 2);
    sensors.desktopServices().HostSetSensorMasses(1, std::array<int, 20>{28});
    EXPECT_EQ(host.table().row(1).unitCode, 2);
    EXPECT_EQ(host.table().row(1).mass[0], 28);

    app.SettingsLoaded = 1;
    app.ExitInstance();
    EXPECT_FALSE(host.isOpen());
    EXPECT_EQ(app.HostPortOpen, 0);
    const QString ini = programSettingsPath();
    EXPECT_EQ(GetPrivateProfileString("REMOTECOM", "PORT", "", 20, ini), "3");
    EXPECT_EQ(GetPrivateProfileString("REMOTECOM", "HLogFlag", "", 20, ini), "0");
    EXPECT_EQ(GetPrivateProfileString("REMOTECOM", "HLogDirSize", "", 20, ini), "5000");
    qunsetenv("ZTX_COM3");
}

TEST(PlantHostLink, NoHostNeighbourWhileTheLinkIsOff)
{
    TempHome home;
    CPendrixZTXApp app;
    PlantLinksHost plant(app);
    app.HostCOMFlag = 0;
    EXPECT_EQ(plant.links().PlantNeighbours(1).host, nullptr);
    app.HostPortOpen = 1;
    app.hooks.initBoardsAndLinks();
    // Nothing is touched while the link is off.
    EXPECT_EQ(app.HostPortOpen, 1);
}
