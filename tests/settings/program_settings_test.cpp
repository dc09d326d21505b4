#include "settings/program_settings.h"

#include "platform/private_profile.h"
#include "platform/program_folder.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

ProgramSettings read(const QByteArray& ini, std::vector<StartupNotice>* notices = nullptr)
{
    return readProgramSettings(PrivateProfileFile::fromBytes(ini), notices);
}

} // namespace

TEST(ProgramSettings, AnEmptyFileGivesTheDefaults)
{
    std::vector<StartupNotice> notices;
    const ProgramSettings s = read("", &notices);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(s.PressureUnit, 0);
    EXPECT_EQ(s.ReplyTimeOut, 50);
    EXPECT_EQ(s.RetryCount, 100);
    EXPECT_EQ(s.QLogFlag, 1);
    EXPECT_EQ(s.QLogDirSize, 4000000);
    EXPECT_EQ(s.ALogDirSize, 12000000);
    EXPECT_EQ(s.ScanModePLC_ChannelMax, 300);
    EXPECT_EQ(s.OutputWordSizeOfSensor, 70);
    EXPECT_EQ(s.WaitTime, 5);
    EXPECT_EQ(s.MakeResultFolder_AtRemote_Glass_f, 1);
    EXPECT_EQ(s.ExeFileName, "CCLinkIE_Ctrl.exe");
    EXPECT_EQ(s.VirtualFlag, 1);
    // The Windows default names no folder here: the one in the program folder.
    EXPECT_EQ(s.Auto_CSV_Save_Path, (programFolder() + QStringLiteral("/Tarnova/TarnovaRGA")).toLocal8Bit());
    EXPECT_EQ(s.AnalogRecipe_ScanMax, 2500);
    EXPECT_EQ(s.HostPort, 2);
    EXPECT_EQ(s.HLogDirSize, 4000000);
    EXPECT_EQ(s.IGType, 1);
    EXPECT_EQ(s.RemotePortBase, 60000);
    EXPECT_EQ(s.LocalPortBase, 50000);
    for (int n = 1; n <= kSensors; ++n) {
        EXPECT_EQ(s.Address[size_t(n)].fixedAddress, defaultSensorAddress(n));
        EXPECT_EQ(s.Address[size_t(n)].activeAddress, defaultSensorAddress(n));
    }
    EXPECT_EQ(addressText(defaultSensorAddress(1)), "192.168.1.11");
    EXPECT_EQ(addressText(defaultSensorAddress(32)), "192.168.1.42");
}

// The forcing rules compose in their order; each row is one settings file.
TEST(ProgramSettings, ForcingRules)
{
    struct Case
    {
        const char* what;
        QByteArray ini;
        int plc, multiAlarm, autoMes, ccLink, autoStart, unit, hostCom, igType;
    };
    const Case cases[] = {
        {"multi-alarm needs the PLC link", "[PLC]\nMultiAlarmFlag=1\n[UNIT]\nPressUnit=1\n", 0, 0, 0, 0, 0, 1, 0, 1},
        {"PLC link reads multi-alarm and forces Pa", "[PLC]\nPlcFlag=1\nMultiAlarmFlag=1\n[UNIT]\nPressUnit=2\n", 1, 1,
         0, 0, 0, 0, 0, 1},
        {"PLC link alone does not force automatic measurement", "[PLC]\nPlcFlag=1\n", 1, 0, 0, 0, 0, 0, 0, 1},
        {"FABISEQ clears the PLC link but keeps multi-alarm",
         "[PLC]\nPlcFlag=1\nMultiAlarmFlag=1\n[FABISEQ]\nFabiseqFlag=1\n[UNIT]\nPressUnit=1\n"
         "[REMOTECOM]\nHostCOMFlag=1\n",
         0, 1, 1, 0, 0, 1, 0, 1},
        {"CC-Link with automatic start", "[CCLINK_IE]\nCCLinkFlg=1\nAutoStartFlag=1\n[UNIT]\nPressUnit=1\n", 0, 0, 1, 1,
         1, 0, 0, 1},
        {"CC-Link without automatic start", "[CCLINK_IE]\nCCLinkFlg=1\n", 0, 0, 0, 1, 0, 0, 0, 1},
        {"automatic start without CC-Link", "[CCLINK_IE]\nAutoStartFlag=1\n[UNIT]\nPressUnit=1\n", 0, 0, 0, 0, 1, 1, 0,
         1},
        {"OPC server runs over CC-Link", "[OPC_Server]\nOPC_Server_Flg=1\n[UNIT]\nPressUnit=1\n", 0, 0, 1, 1, 1, 0, 0,
         1},
        {"OPC server flag 2 is not the OPC server", "[OPC_Server]\nOPC_Server_Flg=2\n[UNIT]\nPressUnit=1\n", 0, 0, 0, 0,
         0, 1, 0, 1},
        {"EDPMS takes the host link's place", "[EDPMS]\nEdpmsFlag=1\n[REMOTECOM]\nHostCOMFlag=1\n[UNIT]\nPressUnit=2\n",
         0, 0, 1, 0, 0, 2, 0, 2},
        {"EDPMS with an explicit IGType", "[EDPMS]\nEdpmsFlag=1\n[IGType]\nIGType=1\n", 0, 0, 1, 0, 0, 0, 0, 1},
        {"host link alone", "[REMOTECOM]\nHostCOMFlag=1\n", 0, 0, 0, 0, 0, 0, 1, 1},
        {"automatic measurement as configured", "[AutoMeasure]\nAutoMesFlag=1\n", 0, 0, 1, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const ProgramSettings s = read(c.ini);
        EXPECT_EQ(s.PlcFlag, c.plc) << c.what;
        EXPECT_EQ(s.MultiAlarmFlag, c.multiAlarm) << c.what;
        EXPECT_EQ(s.AutoMesFlag, c.autoMes) << c.what;
        EXPECT_EQ(s.CCLinkFlg, c.ccLink) << c.what;
        EXPECT_EQ(s.AutoStartFlag, c.autoStart) << c.what;
        EXPECT_EQ(s.PressureUnit, c.unit) << c.what;
        EXPECT_EQ(s.HostCOMFlag, c.hostCom) << c.what;
        EXPECT_EQ(s.IGType, c.igType) << c.what;
    }
}

TEST(ProgramSettings, TheVersionTwoBoardOwnsTheAutomaticMeasurement)
{
    ProgramSettings s = read("[PLC]\nPlcFlag=1\n[FABISEQ]\nFabiseqFlag=0\n");
    s.FabiseqFlag = 1;
    applyAnalogOut2Enabled(s);
    EXPECT_EQ(s.AutoMesFlag, 1);
    EXPECT_EQ(s.PlcFlag, 0);
    EXPECT_EQ(s.FabiseqFlag, 0);
}

TEST(ProgramSettings, BadValuesStartWithDefaultsAndTheOwedMessages)
{
    std::vector<StartupNotice> notices;
    const ProgramSettings s = read("[UNIT]\nPressUnit=7\n"
                                   "[TIMEOUT]\nReplyTimeOut=0\nRetryCount=-4\n"
                                   "[IPADDRESS]\nsSensor1=10.0.0.300\noSensor1=not an address\nIpTypeSensor1=5\n"
                                   "sSensor2= 10.1.2.3 \nIpTypeSensor2=0\noSensor3=172.16.0.9\nIpTypeSensor3=1\n"
                                   "RemotePortBase=65530\nLocalPortBase=garbage\n"
                                   "[QMASSLOG]\nQLogDirSize=500\n"
                                   "[REMOTECOM]\nHostCOMFlag=1\nMODE=3\nPORT=0\nHLogDirSize=12\n"
                                   "[ANALOG_RECIPE_SETTING]\nAnalogRecipe_ScanMax=-1\n"
                                   "this line is garbage\n",
                                   &notices);
    EXPECT_EQ(s.PressureUnit, 0);
    EXPECT_EQ(s.ReplyTimeOut, 50);
    EXPECT_EQ(s.RetryCount, 100);
    EXPECT_EQ(s.Address[1].fixedAddress, defaultSensorAddress(1));
    EXPECT_EQ(s.Address[1].variableAddress, defaultSensorAddress(1));
    EXPECT_EQ(s.Address[1].addressType, 0);
    EXPECT_EQ(addressText(s.Address[2].activeAddress), "10.1.2.3");
    EXPECT_EQ(addressText(s.Address[3].activeAddress), "172.16.0.9");
    EXPECT_EQ(s.RemotePortBase, 60000);
    EXPECT_EQ(s.LocalPortBase, 50000);
    EXPECT_EQ(s.QLogDirSize, 1000);
    EXPECT_EQ(s.HostMode, 0);
    EXPECT_EQ(s.HostPort, 2);
    EXPECT_EQ(s.HLogDirSize, 1000);
    EXPECT_EQ(s.AnalogRecipe_ScanMax, 2500);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].text, "The maximum size of the folder for the communication log between PC <-> Sensor is "
                               "less than 1KByte. The size is changed to 1KByte.");
    EXPECT_EQ(notices[1].text, "The maximum size of the folder for the communication log between PC <-> HOST is "
                               "less than 1KByte. The size is changed to 1KByte.");
    EXPECT_EQ(notices[1].caption, "Size error");
}

TEST(ProgramSettings, TheHostLogLimitIsCheckedOnlyWithTheHostLink)
{
    std::vector<StartupNotice> notices;
    const ProgramSettings s = read("[REMOTECOM]\nHLogDirSize=12\n[QMASSLOG]\nQLogFlag=0\nQLogDirSize=5\n", &notices);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(s.HLogDirSize, 12);
    EXPECT_EQ(s.QLogDirSize, 5);
}

TEST(ProgramSettings, ExitWritesTheAddressesTheSensorLogAndTheHostLink)
{
    ProgramSettings s = read("");
    s.Address[4].addressType = 1;
    s.Address[4].variableAddress = 0x0a000001;
    s.QLogDirSize = 8000000;
    PrivateProfileFile ini = PrivateProfileFile::fromBytes("[UNIT]\r\nPressUnit=1\r\n");
    writeProgramSettingsAtExit(s, ini);
    EXPECT_EQ(ini.getString("IPADDRESS", "sSensor4", ""), "192.168.1.14");
    EXPECT_EQ(ini.getString("IPADDRESS", "oSensor4", ""), "10.0.0.1");
    EXPECT_EQ(ini.getString("IPADDRESS", "IpTypeSensor4", ""), "1");
    EXPECT_EQ(ini.getString("QMASSLOG", "QLogDirSize", ""), "8000000");
    EXPECT_FALSE(ini.hasSection("REMOTECOM"));
    EXPECT_EQ(ini.getString("UNIT", "PressUnit", ""), "1");

    s.HostCOMFlag = 1;
    s.HostPort = 5;
    writeProgramSettingsAtExit(s, ini);
    EXPECT_EQ(ini.getString("REMOTECOM", "PORT", ""), "5");
    EXPECT_EQ(ini.getString("REMOTECOM", "HLogFlag", ""), "1");
    EXPECT_EQ(ini.getString("REMOTECOM", "HLogDirSize", ""), "4000000");
    EXPECT_FALSE(ini.hasKey("REMOTECOM", "HostCOMFlag"));
}
