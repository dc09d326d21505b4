// The profile keys through the one table the start-up reads and the main
// frame writes: formats, defaults, the reading rules and the order.
#include "platform/private_profile.h"
#include "settings/profile_keys.h"
#include "settings/profile_settings.h"
#include "settings/program_settings.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

QByteArray golden(const char* name)
{
    QFile f(QStringLiteral(ZTX_TEST_DATA "/profile/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray sensorSectionBytes(int n, const SensorSettings& s)
{
    PrivateProfileFile file;
    writeSensorSettings(file, n, s);
    return file.toBytes();
}

TEST(ProfileKeys, AFreshSensorSectionIsTheGoldenOneAndReadsBackTheSame)
{
    const ProgramSettings program;
    SensorSettings s = defaultSensorSettings(3, program);
    s.SaveFolder = QStringLiteral("/data/S3/");
    const QByteArray bytes = sensorSectionBytes(3, s);
    EXPECT_EQ(bytes, golden("Sensor3.ini"));

    // Read back, the settings write the same bytes again. (A gauge kind
    // other than 2 or 3 reads as 3, so the fresh 0 comes back as 3.)
    s.analogInput.GaugeKind = 2;
    s.analogInput.GaugeKind2 = 3;
    const QByteArray written = sensorSectionBytes(3, s);
    const SensorSettings again = readSensorSettings(PrivateProfileFile::fromBytes(written), 3, program);
    EXPECT_EQ(sensorSectionBytes(3, again), written);
    EXPECT_EQ(again.SaveFolder, s.SaveFolder);
    EXPECT_EQ(again.TpCoef, 1.0f);
    EXPECT_EQ(again.PlcConvA[11], 1.0f);
}

TEST(ProfileKeys, TheFormatsOfTheSensorSection)
{
    SensorSettings s = defaultSensorSettings(3, ProgramSettings());
    s.PlcConvA[0] = 1.5e-7f;
    s.TpCoef = 2.345f;
    s.SensFCCalibFirst = 0;
    PrivateProfileFile file;
    writeSensorSettings(file, 3, s);
    EXPECT_EQ(file.getString("Sensor3", "PlcConv0A", ""), "1.500000e-007");
    EXPECT_EQ(file.getString("Sensor3", "PlcConv0B", ""), "0.000000e+000");
    EXPECT_EQ(file.getString("Sensor3", "TpCoef3", ""), "2.35");
    EXPECT_FALSE(file.hasKey("Sensor3", "TpCoef1"));
    EXPECT_EQ(file.getString("Sensor3", "SensFCCalibFirst", ""), "0");
    // The two-digit form of other writers reads as well.
    const SensorSettings read = readSensorSettings(
        PrivateProfileFile::fromBytes("[Sensor3]\r\nPlcConv0A=1.5e-07\r\nSensSEM1=2e-005\r\n"), 3, ProgramSettings());
    EXPECT_FLOAT_EQ(read.PlcConvA[0], 1.5e-7f);
    EXPECT_FLOAT_EQ(read.SensSEM1, 2e-5f);
}

TEST(ProfileKeys, ReadingRulesOfTheSensorSection)
{
    struct Case
    {
        const char* line;
        std::function<bool(const SensorSettings&)> holds;
        const char* writtenKey;
        const char* written;
    };
    const std::vector<Case> cases = {
        {"Collector=999", [](const SensorSettings& s) { return !s.CollectorSet && s.Collector == 0; }, "Collector",
         "999"},
        {"Collector=1", [](const SensorSettings& s) { return s.CollectorSet && s.Collector == 1; }, "Collector", "1"},
        {"H_Scale=40", [](const SensorSettings& s) { return s.H_Scale == 0; }, "H_Scale", "0"},
        {"TrendinScanRatio=9", [](const SensorSettings& s) { return s.trendInScan.ratio == 2; }, "TrendinScanRatio",
         "2"},
        {"BarinTrendRatio=1", [](const SensorSettings& s) { return s.barGraph.ratio == 2; }, "BarinTrendRatio", "2"},
        {"TrendinScanMass301=9", [](const SensorSettings& s) { return s.trendInScan.value[301] == 0; },
         "TrendinScanMass301", "0"},
        {"MesDelayTime=31", [](const SensorSettings& s) { return s.analogInputAuto.MesDelayTime == 5; }, "MesDelayTime",
         "5"},
        {"Top1C0=12", [](const SensorSettings& s) { return s.yAxis.scale[0][0].topMantissa == 1; }, "Top1C0", "1"},
        {"GaugeKind=7", [](const SensorSettings& s) { return s.analogInput.GaugeKind == 3; }, "GaugeKind", "3"},
        {"GaugeKind2=2", [](const SensorSettings& s) { return s.analogInput.GaugeKind2 == 2; }, "GaugeKind2", "2"},
        {"SaveFolder=/runs/a", [](const SensorSettings& s) { return s.SaveFolder == "/runs/a/"; }, "SaveFolder",
         "/runs/a/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SensorSettings s = readSensorSettings(
            PrivateProfileFile::fromBytes(QByteArray("[Sensor3]\r\n") + c.line + "\r\n"), 3, ProgramSettings());
        EXPECT_TRUE(c.holds(s));
        PrivateProfileFile out;
        writeSensorSettings(out, 3, s);
        EXPECT_EQ(out.getString("Sensor3", c.writtenKey, ""), c.written);
    }
}

// The emission index selects one of three currents; a value outside them
// would make every recipe of the sensor unusable.
TEST(ProfileKeys, AnEmissionIndexOutsideTheThreeCurrentsIsReadAsTheDefault)
{
    struct Case
    {
        const char* line;
        qint32 SensorSettings::*key;
        qint32 expected;
    };
    const std::vector<Case> cases = {
        {"EmissionCurrentKDW=2", &SensorSettings::EmissionCurrentKDW, 2},
        {"EmissionCurrentKDW=0", &SensorSettings::EmissionCurrentKDW, 0},
        {"EmissionCurrentKDW=3", &SensorSettings::EmissionCurrentKDW, 1},
        {"EmissionCurrentKDW=-1", &SensorSettings::EmissionCurrentKDW, 1},
        {"EmissionCurrentTDW=7", &SensorSettings::EmissionCurrentTDW, 0},
        {"EmissionCurrentTDW=1", &SensorSettings::EmissionCurrentTDW, 1},
        {"EmissionCurrentOTH=2147483647", &SensorSettings::EmissionCurrentOTH, 0},
        {"EmissionCurrentOTH=2", &SensorSettings::EmissionCurrentOTH, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SensorSettings s = readSensorSettings(
            PrivateProfileFile::fromBytes(QByteArray("[Sensor3]\r\n") + c.line + "\r\n"), 3, ProgramSettings());
        EXPECT_EQ(s.*c.key, c.expected);
    }
}

TEST(ProfileKeys, TheSlotPairOf301SitsBetweenSlots300And302)
{
    PrivateProfileFile file;
    writeSensorSettings(file, 3, defaultSensorSettings(3, ProgramSettings()));
    const std::vector<QByteArray> keys = file.keys("Sensor3");
    const auto at = [&](const char* k) { return std::find(keys.begin(), keys.end(), QByteArray(k)) - keys.begin(); };
    EXPECT_EQ(at("TrendinScanMass300") + 1, at("TrendinScanMass301"));
    EXPECT_EQ(at("TrendinScanMass301") + 1, at("TrendinScanRatio"));
    EXPECT_EQ(at("TrendinScanRatio") + 1, at("TrendinScanCh301"));
    EXPECT_EQ(at("TrendinScanCh301") + 1, at("TrendinScanCh302"));
}

TEST(ProfileKeys, ColoursStartFromTheirDefaultsAndFourAreNeverRead)
{
    const QByteArray stored =
        "[Color]\r\nBack=0x123456\r\nLotBackColor=0x1\r\nBar=0x2\r\nMeasure=0x3\r\nGrid=0x010203\r\n";
    const ProfileSettings ps = readProfileSettings(PrivateProfileFile::fromBytes(stored), ProgramSettings());
    EXPECT_EQ(ps.colors.Back, 0xdae0dau);
    EXPECT_EQ(ps.colors.LotBackColor, 0xffc0c0u);
    EXPECT_EQ(ps.colors.Bar, 0x1a00e2u);
    EXPECT_EQ(ps.colors.Measure, 0xff0000u);
    EXPECT_EQ(ps.colors.Grid, 0x010203u);

    ColorTable colors = defaultColorTable();
    PrivateProfileFile file;
    writeKeys(file, "Color", colorProfileKeys(colors));
    EXPECT_EQ(file.toBytes(), golden("Color.ini"));
}

TEST(ProfileKeys, TrendSlotsTakeTheChannelColoursInTurnAndBoldFlagsReadBase16)
{
    const ProfileSettings ps = readProfileSettings(
        PrivateProfileFile::fromBytes("[Bold_Color_forScan_TrendGraph]\r\nch5=10\r\n"), ProgramSettings());
    EXPECT_EQ(ps.trendColors.color[21], defaultChannelColor(1));
    EXPECT_EQ(ps.trendColors.color[409], defaultChannelColor(9));
    EXPECT_EQ(ps.trendColors.bold[5], 16);
    TrendGraphColorSlots trend = ps.trendColors;
    trend.bold[7] = 1;
    PrivateProfileFile file;
    writeKeys(file, "Bold_Color_forScan_TrendGraph", trendSlotBoldKeys(trend));
    EXPECT_EQ(file.getString("Bold_Color_forScan_TrendGraph", "ch5", ""), "16");
    EXPECT_EQ(file.getString("Bold_Color_forScan_TrendGraph", "ch7", ""), "1");
    EXPECT_EQ(file.keys("Bold_Color_forScan_TrendGraph").size(), 409u);
}

} // namespace
