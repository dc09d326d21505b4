#include "interfaces/edpms_settings.h"

#include "common/temp_home.h"
#include "platform/private_profile.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(EdpmsSettings, DefaultsAndSilentLimits)
{
    const EdpmsSettings d = readEdpmsSettings(PrivateProfileFile::fromBytes(""));
    EXPECT_EQ(d.SvrIpAddress, "127.0.0.1");
    EXPECT_EQ(d.SvrPortNo, 60001);
    EXPECT_EQ(d.ConnectInterval, 10000);
    EXPECT_EQ(d.ResultRetryCntLmt, 3);
    EXPECT_EQ(d.ResultTimeout, 3000);
    EXPECT_EQ(d.SampleCnt[1], 10);
    EXPECT_EQ(d.SampleCnt[8], 10);
    EXPECT_EQ(d.ELogFlag, 1);
    EXPECT_EQ(d.ELogDirSize, 4000000u);
    EXPECT_FALSE(d.dirSizeRaised);

    const EdpmsSettings s = readEdpmsSettings(PrivateProfileFile::fromBytes(
        "[EDPMS]\nSvrIpAddress=192.168.100.200.77\nSvrPortNo=65537\nConnectInterval=5000\nResultRetryCntLmt=9\n"
        "ResultTimeout=20000\nSampleCnt1=0\nSampleCnt2=150\nSampleCnt3=-4\nSampleCnt4=25\nELogDirSize=999\n"));
    EXPECT_EQ(s.SvrIpAddress, "192.168.100.200");  // 15 characters
    EXPECT_EQ(s.SvrPortNo, 1);
    EXPECT_EQ(s.ConnectInterval, 10000);
    EXPECT_EQ(s.ResultRetryCntLmt, 4);
    EXPECT_EQ(s.ResultTimeout, 10000);
    EXPECT_EQ(s.SampleCnt[1], 1);
    EXPECT_EQ(s.SampleCnt[2], 99);
    EXPECT_EQ(s.SampleCnt[3], 1);
    EXPECT_EQ(s.SampleCnt[4], 25);
    EXPECT_EQ(s.ELogDirSize, 1000u);
    EXPECT_TRUE(s.dirSizeRaised);

    const EdpmsSettings high = readEdpmsSettings(
        PrivateProfileFile::fromBytes("[EDPMS]\nConnectInterval=70000\nResultRetryCntLmt=-1\nResultTimeout=10\n"));
    EXPECT_EQ(high.ConnectInterval, 60000);
    EXPECT_EQ(high.ResultRetryCntLmt, 0);
    EXPECT_EQ(high.ResultTimeout, 1000);
}

TEST(EdpmsSettings, CountRuleOfTheDialog)
{
    const std::pair<const char*, int> cases[] = {{"150", 99}, {"0", 1}, {"-5", 1}, {"abc", 1}, {"7", 7},
                                                 {" 12 ", 12}, {"99", 99}, {"100", 99}, {"12abc", 12}};
    for (const auto& [text, count] : cases)
        EXPECT_EQ(heldSampleCount(QString::fromLatin1(text)), count) << text;
}

TEST(EdpmsSettings, WrittenBackKeyByKeyAndNeverTheFlag)
{
    TempHome home;
    const QByteArray before = "[UNIT]\r\nPressUnit=2\r\n[EDPMS]\r\nEdpmsFlag=1\r\nSvrIpAddress=10.0.0.5\r\n"
                              "SampleCnt3=20\r\n; kept\r\n[PLC]\r\nPlcFlag=0\r\n";
    home.write(QStringLiteral("PendrixZTX.INI"), before);
    EdpmsSettings s = readEdpmsSettings(PrivateProfileFile::fromBytes(before));
    s.SampleCnt[3] = 7;
    s.ELogFlag = 0;
    s.ELogDirSize = 123456789012ull;
    QString error;
    ASSERT_TRUE(writeEdpmsSettingsAtExit(s, home.file(QStringLiteral("PendrixZTX.INI")), &error)) << error.toStdString();
    const QByteArray after = home.read(QStringLiteral("PendrixZTX.INI"));
    EXPECT_EQ(after,
              "[UNIT]\r\nPressUnit=2\r\n[EDPMS]\r\nEdpmsFlag=1\r\nSvrIpAddress=10.0.0.5\r\nSampleCnt3=7\r\n; kept\r\n"
              "SampleCnt1=10\r\nSampleCnt2=10\r\nSampleCnt4=10\r\nSampleCnt5=10\r\nSampleCnt6=10\r\nSampleCnt7=10\r\n"
              "SampleCnt8=10\r\nELogFlag=0\r\nELogDirSize=123456789012\r\n[PLC]\r\nPlcFlag=0\r\n");
}
