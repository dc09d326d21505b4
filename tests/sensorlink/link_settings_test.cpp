// The link's keys of the program settings file.
#include "common/temp_home.h"

#include "platform/private_profile.h"
#include "sensorlink/sensor_link_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(SensorLinkSettings, KeysAreReadAndBadValuesFallBack)
{
    TempHome home;
    const QString ini = home.file("PendrixZTX.INI");
    struct Case
    {
        QByteArray text;
        int timeout, tries, local, remote;
        bool logOn;
        qint64 dirSize;
        bool raised;
    };
    const Case cases[] = {
        {"", 50, 100, 50000, 60000, true, 4000000, false},
        {"[TIMEOUT]\r\nReplyTimeOut=15\r\nRetryCount=3\r\n[IPADDRESS]\r\nLocalPortBase=21000\r\nRemotePortBase=21100\r\n"
         "[QMASSLOG]\r\nQLogFlag=0\r\nQLogDirSize=12000000000\r\n",
         15, 3, 21000, 21100, false, 12000000000LL, false},
        {"[TIMEOUT]\r\nReplyTimeOut=0\r\nRetryCount=-4\r\n[IPADDRESS]\r\nLocalPortBase=65530\r\n[QMASSLOG]\r\nQLogDirSize=999\r\n",
         50, 100, 50000, 60000, true, 1000, true},
        {"[QMASSLOG]\r\nQLogDirSize=garbage\r\n", 50, 100, 50000, 60000, true, 1000, true},
    };
    for (const Case& c : cases) {
        home.write("PendrixZTX.INI", c.text);
        bool raised = !c.raised;
        const ztx::SensorLinkSettings s = ztx::readSensorLinkSettings(ini, &raised);
        EXPECT_EQ(s.replyTimeoutMs, c.timeout) << c.text.constData();
        EXPECT_EQ(s.retryCount, c.tries) << c.text.constData();
        EXPECT_EQ(s.localPortBase, c.local) << c.text.constData();
        EXPECT_EQ(s.remotePortBase, c.remote) << c.text.constData();
        EXPECT_EQ(s.qLogFlag, c.logOn) << c.text.constData();
        EXPECT_EQ(s.qLogDirSize, c.dirSize) << c.text.constData();
        EXPECT_EQ(raised, c.raised) << c.text.constData();
    }
}

TEST(SensorLinkSettings, CommLogKeysAreWrittenBack)
{
    TempHome home;
    const QString ini = home.file("PendrixZTX.INI");
    home.write("PendrixZTX.INI", "[QMASSLOG]\r\nQLogFlag=1\r\n[UNIT]\r\nUnit=1\r\n");
    ztx::SensorLinkSettings s;
    s.qLogFlag = false;
    s.qLogDirSize = 8000000000LL;
    ASSERT_TRUE(ztx::writeCommLogSettings(s, ini));
    EXPECT_EQ(ztx::GetPrivateProfileInt("QMASSLOG", "QLogFlag", 9, ini), 0);
    EXPECT_EQ(ztx::GetPrivateProfileString("QMASSLOG", "QLogDirSize", "", 20, ini), QByteArray("8000000000"));
    EXPECT_EQ(ztx::GetPrivateProfileInt("UNIT", "Unit", 0, ini), 1);
}

TEST(SensorLinkSettings, SlotsFollowTheProcessorsWithinOneToThirtyTwo)
{
    ztx::SensorLinkSettings s;
    EXPECT_GE(s.effectiveExchangeSlots(), 1);
    EXPECT_LE(s.effectiveExchangeSlots(), 32);
    s.exchangeSlots = 64;
    EXPECT_EQ(s.effectiveExchangeSlots(), 32);
    s.exchangeSlots = 1;
    EXPECT_EQ(s.effectiveExchangeSlots(), 1);
}

} // namespace
