#include "platform/program_folder.h"

#include "common/temp_home.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace ztx;

TEST(ProgramFolder, FromEnvironment)
{
    TempHome home;
    EXPECT_EQ(programFolder(), home.path());
    EXPECT_EQ(programFile("PendrixZTX.INI"), home.path() + "/PendrixZTX.INI");

    qputenv("ZTX_HOME", (home.path() + "/sub/../").toLocal8Bit());
    EXPECT_EQ(programFolder(), home.path());
}

TEST(ProgramFolder, ExecutableFolderWithoutEnvironment)
{
    TempHome home; // restores ZTX_HOME afterwards
    qunsetenv("ZTX_HOME");
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(programFile("x.log"), QCoreApplication::applicationDirPath() + "/x.log");
}
