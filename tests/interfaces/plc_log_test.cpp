#include "interfaces/plc_log.h"

#include "common/temp_home.h"
#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct LogRig
{
    LogRig() : clock(CTime(2026, 12, 27, 10, 15, 2)), scoped(clock) {}
    QString folder() const { return home.file("PLCLOG"); }
    QByteArray read(const QString& name) const
    {
        QFile f(folder() + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    TempHome home;
    ManualClock clock;
    ScopedClockOverride scoped;
};

} // namespace

TEST(PlcLog, WritesTheTwoLineFormsWithCrLf)
{
    LogRig r;
    ASSERT_FALSE(QDir(r.folder()).exists());
    CPlcLog log(r.home.file("PendrixZTX.INI"), r.folder());
    EXPECT_TRUE(log.enabled()); // "PlcFlag" missing: the log is on
    // Made at the log's start, before any line.
    EXPECT_TRUE(QDir(r.folder()).exists());
    log.Write(3, "MES ON");
    log.WriteAddress(1, 16, 0x1);
    log.WriteAddress(2, 66, 0xAB);
    EXPECT_EQ(r.read("P_261227_01.TXT"),
              "10:15:02 Sensor3 MES ON\r\n10:15:02 Sensor1 adr 16 0x1\r\n10:15:02 Sensor2 adr 66 0xab\r\n");
    EXPECT_TRUE(log.lastError().isEmpty());
}

TEST(PlcLog, AFullFileMovesOnAndARestartContinuesTheDay)
{
    LogRig r;
    QDir().mkpath(r.folder());
    {
        QFile f(r.folder() + "/P_261227_01.TXT");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1'399'999 - 25, 'x'));
    }
    CPlcLog log(r.home.file("PendrixZTX.INI"), r.folder());
    log.Write(3, "MES ON"); // 25 bytes: exactly 1,399,999 now, still this file
    EXPECT_EQ(QFileInfo(r.folder() + "/P_261227_01.TXT").size(), 1'399'999);
    log.Write(3, "MES ON"); // still written to the full-size file
    EXPECT_EQ(QFileInfo(r.folder() + "/P_261227_01.TXT").size(), 1'400'024);
    log.Write(3, "FIL ON");
    EXPECT_EQ(r.read("P_261227_02.TXT"), "10:15:02 Sensor3 FIL ON\r\n");
    CPlcLog again(r.home.file("PendrixZTX.INI"), r.folder());
    again.Write(4, "FIL OFF");
    EXPECT_EQ(r.read("P_261227_02.TXT"), "10:15:02 Sensor3 FIL ON\r\n10:15:02 Sensor4 FIL OFF\r\n");
    r.clock.setTime(CTime(2026, 12, 28, 0, 0, 1));
    again.Write(4, "MES OFF");
    EXPECT_EQ(r.read("P_261228_01.TXT"), "00:00:01 Sensor4 MES OFF\r\n");
}

TEST(PlcLog, SettingsSwitchItAndHoldTheFolderLimit)
{
    LogRig r;
    const QString ini = r.home.file("PendrixZTX.INI");
    r.home.write("PendrixZTX.INI", "[PLC]\r\nPLogDirSize=500\r\n");
    CPlcLog small(ini, r.folder());
    EXPECT_TRUE(small.sizeErrorOwed());
    EXPECT_EQ(small.folderLimit(), 1000u);
    r.home.write("PendrixZTX.INI", "[PLC]\r\nPLogDirSize=12345678901234567\r\n");
    CPlcLog cut(ini, r.folder());
    EXPECT_EQ(cut.folderLimit(), 1234567890123ull); // thirteen characters are read
    EXPECT_FALSE(cut.sizeErrorOwed());
    r.home.write("PendrixZTX.INI", "[PLC]\r\nPlcFlag=0\r\n");
    // The logs above made their folder at their start; a log switched off makes none.
    const QString offFolder = r.home.file("PLCLOG-OFF");
    CPlcLog off(ini, offFolder);
    EXPECT_FALSE(off.enabled());
    off.Write(1, "MES ON");
    EXPECT_FALSE(QDir(offFolder).exists());
}

TEST(PlcLog, ALineThatCannotBeWrittenKeepsItsReason)
{
    LogRig r;
    r.home.write("PLCLOG", "a file where the folder should be");
    CPlcLog log(r.home.file("PendrixZTX.INI"), r.home.file("PLCLOG"));
    log.Write(1, "MES ON");
    EXPECT_FALSE(log.lastError().isEmpty());
}
