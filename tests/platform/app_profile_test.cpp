#include "platform/app_profile.h"

#include "common/temp_home.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

// Points the application profile at a file of the test's own folder and puts
// everything back afterwards.
class AppProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hadEnv_ = qEnvironmentVariableIsSet("ZTX_PROFILE");
        oldEnv_ = qgetenv("ZTX_PROFILE");
        qunsetenv("ZTX_PROFILE");
        AppProfile::instance().setFilePath(home_.file("sub/dir/profile.ini"));
    }
    void TearDown() override
    {
        AppProfile::instance().setFilePath(QString());
        if (hadEnv_)
            qputenv("ZTX_PROFILE", oldEnv_);
        else
            qunsetenv("ZTX_PROFILE");
    }

    TempHome home_;
    bool hadEnv_ = false;
    QByteArray oldEnv_;
};

TEST_F(AppProfileTest, FileComesFromEnvironmentElseConfigFolder)
{
    AppProfile::instance().setFilePath(QString());
    EXPECT_EQ(AppProfile::instance().filePath(),
              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/profile.ini");
    qputenv("ZTX_PROFILE", home_.file("env.ini").toLocal8Bit());
    EXPECT_EQ(AppProfile::instance().filePath(), home_.file("env.ini"));
}

TEST_F(AppProfileTest, WriteCreatesTheFolder)
{
    AppProfile& p = AppProfile::instance();
    EXPECT_EQ(p.GetProfileString("General", "Missing", "dflt"), "dflt");
    ASSERT_TRUE(p.WriteProfileInt("Sensor1", "Type", -3));
    ASSERT_TRUE(p.WriteProfileString("General", "Last", QByteArrayView("C:\\data\\\x95\\")));
    EXPECT_EQ(home_.read("sub/dir/profile.ini"), "[Sensor1]\r\nType=-3\r\n[General]\r\nLast=C:\\data\\\x95\\\r\n");
    EXPECT_EQ(p.GetProfileInt("sensor1", "type", 0), -3);
    ASSERT_TRUE(p.WriteProfileString("General", "Last", std::nullopt));
    EXPECT_EQ(p.GetProfileString("General", "Last", "gone"), "gone");
}

// The registry kept values exactly; texts the profile file would trim or
// unquote come back unchanged, and long texts are not cut.
TEST_F(AppProfileTest, ValuesReadBackExactly)
{
    AppProfile& p = AppProfile::instance();
    const QByteArray values[] = {"  leading", "trailing  ", "\"quoted\"", "'single'",
                                 "\"",        "plain",      "",           QByteArray(70000, 'x')};
    for (const QByteArray& v : values) {
        ASSERT_TRUE(p.WriteProfileString("S", "k", QByteArrayView(v)));
        EXPECT_EQ(p.GetProfileString("S", "k", "d"), v) << v.left(20).constData();
    }
}

TEST_F(AppProfileTest, FailedWriteIsReported)
{
    home_.write("blocker", "a file where a folder should be");
    AppProfile::instance().setFilePath(home_.file("blocker/profile.ini"));
    EXPECT_FALSE(AppProfile::instance().WriteProfileInt("S", "k", 1));
}

} // namespace
