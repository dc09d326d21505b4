// COMn on this workstation: environment, settings file, or the n-1 serial device.
#include "interfaces/host_port_names.h"

#include "common/temp_home.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(HostPortNames, EnvironmentThenSettingsThenTheSerialDevice)
{
    TempHome home;
    home.write(QStringLiteral("PendrixZTX.INI"), "[comports]\r\ncom4=/dev/ttyUSB0\r\n");
    qunsetenv("ZTX_COM4");
    EXPECT_EQ(hostPortName(4), QStringLiteral("COM4"));
    EXPECT_EQ(hostPortDevice(4), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(hostPortDevice(2), QStringLiteral("/dev/ttyS1"));
    qputenv("ZTX_COM4", "/dev/pts/9");
    EXPECT_EQ(hostPortDevice(4), QStringLiteral("/dev/pts/9"));
    qunsetenv("ZTX_COM4");
}
