#include "interfaces/plc_address_map.h"

#include "common/temp_home.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(PlcAddressMap, ReadsTheSensorsOptionsAndConfiguration)
{
    TempHome home;
    home.write("PLCIF.INI", "[AddressSensor3]\r\nBaseAddress=1000\r\nPressAddress = 2001\r\nFil2ResetAnsAddress=2027\r\n"
                            "ModeAddress=-5\r\n"
                            "[OptionSensor3]\r\nSubNo_Flag=0\r\n"
                            "[Configuration]\r\nWATCH_DOC=100\r\nWATCH_DOC_Ver3=101\r\nSTLotId_Max=4\r\n"
                            "CCLinkIE_Check=102\r\nLotIDAddress9=900\r\nLotIDAddress10=910\r\n"
                            "[Lot_Glass_ID]\r\nLot_Glass_ID_Enable=1\r\nLotIDStrAddress3=300\r\nGlassIDStrAddress3=310\r\n"
                            "[PRESS_THREASH3]\r\nPDW=2.5\r\nOtherThanPDW=abc\r\n"
                            "[AddressDoorValve]\r\nDoorValveAddress_S5B=55\r\nDoorValveAddress3=33\r\n");
    const PlcAddressMap m = ReadAddressMap(home.file("PLCIF.INI"), false, true);
    EXPECT_EQ(m.at(3).BaseAddress, 1000);
    EXPECT_EQ(m.at(3).PressAddress, 2001);
    EXPECT_EQ(m.at(3).Fil2ResetAnsAddress, 2027);
    EXPECT_EQ(m.at(3).ModeAddress, 0); // a negative address is not configured
    EXPECT_EQ(m.sensor[3].SubNo_Flag, 0);
    EXPECT_EQ(m.sensor[3].LotId_Flag, 1);
    EXPECT_EQ(m.sensor[4].SubNo_Flag, 1);
    EXPECT_EQ(m.WATCH_DOC, 100);
    EXPECT_EQ(m.WATCH_DOC_Ver3, 101);
    EXPECT_EQ(m.STLotId_Max, 4);
    EXPECT_EQ(m.CCLinkIE_Check, 102);
    EXPECT_EQ(m.LotIDAddress[9], 900);
    EXPECT_EQ(m.LotIDAddress[10], 910);
    EXPECT_EQ(m.Lot_Glass_ID_Enable, 1);
    EXPECT_EQ(m.sensor[3].LotIDStrAddress, 300);
    EXPECT_EQ(m.sensor[3].GlassIDStrAddress, 310);
    EXPECT_FLOAT_EQ(m.sensor[3].PdwThreshold, 2.5f);
    EXPECT_FLOAT_EQ(m.sensor[3].OtherThreshold, 0.0f); // not a number reads as 0
    EXPECT_FLOAT_EQ(m.sensor[4].PdwThreshold, 1.2f);
    EXPECT_FLOAT_EQ(m.sensor[4].OtherThreshold, 0.01f);
    // "ClusterFlag" without "PlcFlag": the named valves.
    EXPECT_EQ(m.valves.S5B, 55);
    EXPECT_EQ(m.DoorValveAddress[3], 0);

    const PlcAddressMap cluster = ReadAddressMap(home.file("PLCIF.INI"), true, true);
    EXPECT_EQ(cluster.DoorValveAddress[3], 33);
    EXPECT_EQ(cluster.valves.S5B, 0);
}

TEST(PlcAddressMap, AMissingFileLeavesEveryAddressZero)
{
    TempHome home;
    PlcAddressMap m = ReadAddressMap(home.file("PLCIF.INI"), true, false);
    ReadWpkAddresses(home.file("WPK.INI"), m);
    for (int n = 1; n <= kSensors; ++n) {
        EXPECT_EQ(m.at(n).BaseAddress, 0);
        EXPECT_EQ(m.at(n).PressAddress, 0);
        EXPECT_EQ(m.sensor[size_t(n)].WpkStatusAddress, 0);
        EXPECT_FLOAT_EQ(m.sensor[size_t(n)].PdwThreshold, 1.2f);
        EXPECT_FLOAT_EQ(m.sensor[size_t(n)].OtherThreshold, 0.01f);
    }
    EXPECT_EQ(m.WATCH_DOC, 0);
    home.write("WPK.INI", "[ZTX_ADDRESS]\r\nZTX_STATUS_2=700\r\n");
    ReadWpkAddresses(home.file("WPK.INI"), m);
    EXPECT_EQ(m.sensor[2].WpkStatusAddress, 700);
}
