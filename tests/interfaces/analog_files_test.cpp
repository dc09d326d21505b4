// AnalogOut.INI and AnalogOut2.INI: the keys as written, byte for byte, and
// what the reader makes of outside values.
#include "board_rig.h"

#include "interfaces/analog_out_files.h"
#include "platform/private_profile.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

QByteArray golden(const char* name)
{
    QFile f(QStringLiteral(ZTX_TEST_DATA "/interfaces/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(AnalogOutFiles, BothFilesFromTheDefaultsEqualTheirGoldenFiles)
{
    TempHome home;
    const AnalogOutSettings defaults;
    QString error;
    ASSERT_TRUE(saveAnalogOutFile(defaults, 0, home.file("AnalogOut.INI"), &error)) << error.toStdString();
    ASSERT_TRUE(saveAnalogOut2File(defaults, home.file("AnalogOut2.INI"), &error)) << error.toStdString();
    EXPECT_EQ(home.read("AnalogOut.INI"), golden("AnalogOut.INI"));
    EXPECT_EQ(home.read("AnalogOut2.INI"), golden("AnalogOut2.INI"));
}

TEST(AnalogOutFiles, OneSensorsWriteKeepsTheOtherSections)
{
    TempHome home;
    AnalogOutSettings s;
    ASSERT_TRUE(saveAnalogOutFile(s, 0, home.file("AnalogOut.INI"), nullptr));
    s.sensors[5] = {1, 3, 28, -9};
    s.sensors[6] = {1, 4, 44, -7}; // not written by the write of sensor 5
    s.board.BoardId = -1;
    ASSERT_TRUE(saveAnalogOutFile(s, 5, home.file("AnalogOut.INI"), nullptr));
    const QByteArray bytes = home.read("AnalogOut.INI");
    EXPECT_TRUE(bytes.contains("[Sensor5]\r\nOutFlag=1\r\nOutCHNo=3\r\nOutMassNo=28\r\nOutRange=-9\r\n"));
    EXPECT_TRUE(bytes.contains("[Sensor6]\r\nOutFlag=0\r\nOutCHNo=1\r\nOutMassNo=18\r\nOutRange=-6\r\n"));
    EXPECT_TRUE(bytes.contains("BoardId=-1\r\n"));
    AnalogOutSettings back;
    readAnalogOutFile(PrivateProfileFile::load(home.file("AnalogOut.INI")), back);
    EXPECT_EQ(back.sensors[5], s.sensors[5]);
    EXPECT_EQ(back.board.BoardId, -1);
}

TEST(AnalogOutFiles, OutsideValuesAreCutToTheirFields)
{
    const QByteArray text = "[BoardStatus]\r\nDeviceName=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\r\nBoardId=65537\r\n"
                            "[Ch3]\r\nOutFlag=1\r\nOutMassNo=44\r\n"
                            "[DegitalInput]\r\nSignalFilRf=65537\r\nSignalMes=-1\r\n"
                            "[DegitalOutput]\r\nSignalStatic=1\r\n"
                            "[Sensor2]\r\nOutFlag=1\r\nOutCHNo=9\r\n";
    const PrivateProfileFile ini = PrivateProfileFile::fromBytes(text);
    AnalogOutSettings s;
    readAnalogOut2File(ini, s);
    EXPECT_EQ(s.board.DeviceName, QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ012"));
    EXPECT_EQ(s.board.BoardId, 1);
    EXPECT_EQ(s.channels[2], (AnalogOut2ChannelSetting{1, 44}));
    EXPECT_EQ(s.channels[0], AnalogOut2ChannelSetting{});
    EXPECT_EQ(s.polarity, (DigitalSignalPolarity{1, 65535, 1, 0}));
    readAnalogOutFile(ini, s);
    EXPECT_EQ(s.sensors[2], (AnalogOutSensorSetting{1, 9, 18, -6}));
    EXPECT_EQ(s.sensors[3], AnalogOutSensorSetting{});
}

TEST(AnalogOutFiles, AFileThatCannotBeWrittenReportsTheReason)
{
    TempHome home;
    const QString path = home.file("missing-folder/AnalogOut.INI");
    QString error;
    EXPECT_FALSE(saveAnalogOutFile(AnalogOutSettings(), 0, path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(saveAnalogOut2File(AnalogOutSettings(), path, &error));
}

TEST(AnalogOutFiles, WithBothOptionsTheSecondFilesBoardStatusWins)
{
    BoardRig rig;
    rig.fake.home.write("AnalogOut.INI", "[BoardStatus]\r\nDeviceName=AIO001\r\nBoardId=4\r\n");
    rig.fake.home.write("AnalogOut2.INI", "[BoardStatus]\r\nDeviceName=AIO002\r\nBoardId=5\r\n");
    rig.start(true, true);
    EXPECT_EQ(rig.app->analogOut.board.DeviceName, QByteArray("AIO002"));
    EXPECT_EQ(rig.fake.calls("AioInit"), (QStringList{"AioInit AIO001", "AioInit AIO002"}));
}
