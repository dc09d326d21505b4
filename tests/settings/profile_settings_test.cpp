#include "settings/profile_settings.h"

#include "common/temp_home.h"
#include "platform/private_profile.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

ProfileSettings read(const QByteArray& profile, const ProgramSettings& program = {})
{
    return readProfileSettings(PrivateProfileFile::fromBytes(profile), program);
}

} // namespace

TEST(ProfileSettings, MissingColoursTakeTheirDefaults)
{
    const ProfileSettings p = read("");
    const COLORREF channels[21] = {0,        0x0000ff, 0x00ff00, 0x00ffff, 0xff0000, 0xff00ff, 0xffff00,
                                   0xff0080, 0xffff80, 0x80ff00, 0x80ffff, 0x80ff00, 0x8080ff, 0x80ff00,
                                   0x80ff80, 0x80ffff, 0xff80ff, 0xff0080, 0xff00ff, 0xff8000, 0xff8080};
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(p.colors.ch[size_t(k)], channels[k]) << "ch" << k;
    EXPECT_EQ(p.colors.Total, 0xff80ffu);
    EXPECT_EQ(p.colors.analog2, 0xffff80u);
    EXPECT_EQ(p.colors.Grid, 0x303030u);
    EXPECT_EQ(p.colors.Calibrate, 0xffff00u);
    EXPECT_EQ(p.colors.user[15], 0xffffffu);
    EXPECT_EQ(p.colors.Plc[12], 0x004080u);
}

TEST(ProfileSettings, FourColoursStartFixedWhateverTheProfileHolds)
{
    const ProfileSettings p = read("[Color]\nBack=0x123456\nLotBackColor=0x000001\nBar=0x000002\nMeasure=0x000003\n"
                                   "Grid=0x00ABcd\nch3=0x000010\nMark=garbage\nCursor=  0x7\n");
    EXPECT_EQ(p.colors.Back, 0xdae0dau);
    EXPECT_EQ(p.colors.LotBackColor, 0xffc0c0u);
    EXPECT_EQ(p.colors.Bar, 0x1a00e2u);
    EXPECT_EQ(p.colors.Measure, 0xff0000u);
    EXPECT_EQ(p.colors.Grid, 0x00abcdu);
    EXPECT_EQ(p.colors.ch[3], 0x10u);
    EXPECT_EQ(p.colors.Mark, 0u); // a present key that base 16 cannot read gives 0
    EXPECT_EQ(p.colors.Cursor, 7u);
}

TEST(ProfileSettings, TrendSlotsDefaultToTheChannelColoursAndReadBoldInBase16)
{
    const ProfileSettings p = read("[Bold_Color_forScan_TrendGraph]\nch5=1\nch6=10\nch7=0\n"
                                   "[Color_forScan_TrendGraph]\nch2=0x000abc\n");
    EXPECT_EQ(p.trendColors.color[21], defaultChannelColor(1));
    EXPECT_EQ(p.trendColors.color[409], defaultChannelColor(9));
    EXPECT_EQ(p.trendColors.color[1], 0x0000ffu);
    EXPECT_EQ(p.trendColors.color[2], 0xabcu);
    EXPECT_EQ(p.trendColors.bold[5], 1);
    EXPECT_EQ(p.trendColors.bold[6], 16); // written "%ld", read back in base 16
    EXPECT_EQ(p.trendColors.bold[7], 0);
    EXPECT_EQ(p.trendColors.bold[8], 0);
}

TEST(ProfileSettings, GeneralAndPrintDefaults)
{
    const ProfileSettings p = read("[Print]\nLine Width=40\n");
    EXPECT_EQ(p.general.PlcAdr, 0);
    EXPECT_EQ(p.general.Zoomed, 1);
    EXPECT_EQ(p.general.PeakSearch, 1);
    EXPECT_EQ(p.general.StartUpDialog, 1);
    EXPECT_EQ(p.general.RecipeSelect, 1);
    EXPECT_EQ(p.general.RcpListCol, (std::array<qint32, 4>{40, 80, 150, 100}));
    EXPECT_EQ(p.general.ArCoef, 0);
    EXPECT_EQ(p.print.MarginLeft, 1000);
    EXPECT_EQ(p.print.MarginBottom, 1000);
    EXPECT_EQ(p.print.PrintLineWidth, 40); // no range test on reading
}

TEST(ProfileSettings, SensorDefaults)
{
    TempHome home;
    const ProfileSettings p = read("");
    const SensorSettings& s = p.sensor[7];
    EXPECT_EQ(s.Type, 1);
    EXPECT_EQ(s.TypeDW, 1);
    EXPECT_EQ(s.SaveFolder, home.path() + "/S7/");
    EXPECT_FLOAT_EQ(s.SensSEM1, 1e-5f);
    EXPECT_FLOAT_EQ(s.SensFC2, 1e-9f);
    EXPECT_EQ(s.SensFCCalibFirst, 1);
    EXPECT_EQ(s.LastRecipeOfKind, (std::array<qint32, 7>{-1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(s.FILButton, 7);
    EXPECT_EQ(s.SEMHV, 100);
    EXPECT_FALSE(s.CollectorSet);
    EXPECT_EQ(s.Collector, 0);
    EXPECT_EQ(s.yAxis.scale[0][0].topExponent, -6);
    EXPECT_EQ(s.yAxis.scale[0][0].bottomExponent, -12);
    EXPECT_EQ(s.yAxis.scale[1][0].topExponent, -2);
    EXPECT_EQ(s.yAxis.scale[2][0].topExponent, 8);
    EXPECT_EQ(s.yAxis.scale[0][3].bottomExponent, -8);
    EXPECT_EQ(s.yAxis.log[2], 1);
    EXPECT_EQ(s.trendInScan.value[1], 1);
    EXPECT_EQ(s.trendInScan.value[300], 300);
    EXPECT_EQ(s.trendInScan.value[301], 0);
    EXPECT_EQ(s.trendInScan.value[409], 409);
    EXPECT_EQ(s.trendInScan.ratio, 2);
    EXPECT_EQ(s.DispLMassScan, 200);
    EXPECT_EQ(s.analogInput.ch[1].PRange, 8);
    EXPECT_FLOAT_EQ(s.analogInput.ch[0].A, 1.0f);
    EXPECT_FLOAT_EQ(s.analogInputAuto.RemotePressVKDREnd[3], 1.00e+5f);
    EXPECT_EQ(s.analogInputAuto.InterLockCond[4], 1);
    EXPECT_EQ(s.analogInputAuto.MesDelayTime, 5);
    EXPECT_EQ(s.TrendBaselineOn, (std::array<qint32, 2>{1, 0}));
    EXPECT_EQ(s.barGraph.ratio, 2);
    EXPECT_EQ(s.barGraph.pressureWarning, 1);
    EXPECT_EQ(s.ANYMassNo, 44);
    EXPECT_FLOAT_EQ(s.TpCoef, 1.0f);
    EXPECT_EQ(s.AnaPipeProtectOffTDW, 1);
    EXPECT_EQ(s.EmissionCurrentKDW, 1);
    EXPECT_FLOAT_EQ(s.interlocks[InterlockPDW].TPInterlock, 2.0f);
    EXPECT_FLOAT_EQ(s.interlocks[InterlockPDW].SEMInterlock, 1e-2f);
    EXPECT_FLOAT_EQ(s.interlocks[InterlockKDW].TPSetpoint, 3e-3f);
    EXPECT_FLOAT_EQ(s.interlocks[InterlockOTH].TPInterlock, 1e-2f);
    EXPECT_EQ(s.interlocks[InterlockOTH].SEMILActive, 1);
}

TEST(ProfileSettings, SensorKeysAreReadInTheirFormats)
{
    TempHome home;
    const ProfileSettings p = read("[Sensor3]\nSensSEM1=2.500000e-006\nSensFCCalibFirst=0\nCollector=1\n"
                                   "RcpTrend=17\nTop1P0=5\nTop2P0=-3\nTop1C2=0\nH_Scale=18\nTpCoef3=1.25\n"
                                   "SaveFolder=/data/chamber3\nTrendinScanMass12=44\nTrendinScanRatio=9\n"
                                   "TPInterlockKDW=4.000000e-003\nSEMILActivePDW=0\nMesDelayTime=31\n"
                                   "[Sensor4]\nCollector=999\nSaveFolder=/data/four/\n");
    const SensorSettings& s = p.sensor[3];
    EXPECT_FLOAT_EQ(s.SensSEM1, 2.5e-6f);
    EXPECT_EQ(s.SensFCCalibFirst, 0);
    EXPECT_TRUE(s.CollectorSet);
    EXPECT_EQ(s.Collector, 1);
    EXPECT_EQ(s.LastRecipeOfKind[2], 17);
    EXPECT_EQ(s.yAxis.scale[1][0].topMantissa, 5);
    EXPECT_EQ(s.yAxis.scale[1][0].topExponent, -3);
    EXPECT_EQ(s.yAxis.scale[0][2].topMantissa, 1); // a mantissa of 0 takes the default
    EXPECT_EQ(s.H_Scale, 0);                       // no such span
    EXPECT_FLOAT_EQ(s.TpCoef, 1.25f);
    EXPECT_EQ(s.SaveFolder, "/data/chamber3/");
    EXPECT_EQ(s.trendInScan.value[12], 44);
    EXPECT_EQ(s.trendInScan.ratio, 2);
    EXPECT_FLOAT_EQ(s.interlocks[InterlockKDW].TPInterlock, 4e-3f);
    EXPECT_EQ(s.interlocks[InterlockPDW].SEMILActive, 0);
    EXPECT_EQ(s.analogInputAuto.MesDelayTime, 5);
    EXPECT_FALSE(p.sensor[4].CollectorSet);
    EXPECT_EQ(p.sensor[4].SaveFolder, "/data/four/");
}

TEST(ProfileSettings, GaugeKinds)
{
    struct Case
    {
        const char* what;
        QByteArray profile;
        int edpms, autoMes;
        int kind1, kind2;
    };
    const Case cases[] = {
        {"plain default", "", 0, 0, 0, 0},
        {"automatic measurement", "", 0, 1, 2, 0},
        {"EDPMS before automatic measurement", "", 1, 1, 0, 0},
        {"stored 2 and 3 stay", "[Sensor1]\nGaugeKind=3\nGaugeKind2=2\n", 0, 0, 3, 2},
        {"other stored kinds become 3", "[Sensor1]\nGaugeKind=0\nGaugeKind2=5\n", 0, 1, 3, 3},
    };
    for (const Case& c : cases) {
        ProgramSettings program;
        program.EdpmsFlag = c.edpms;
        program.AutoMesFlag = c.autoMes;
        const ProfileSettings p = read(c.profile, program);
        EXPECT_EQ(p.sensor[1].analogInput.GaugeKind, c.kind1) << c.what;
        EXPECT_EQ(p.sensor[1].analogInput.GaugeKind2, c.kind2) << c.what;
    }
}

TEST(ProfileSettings, InterlockSuffixOfAHead)
{
    EXPECT_STREQ(interlockSuffix(interlockFamily(2, 1, 0)), "PDW");
    EXPECT_STREQ(interlockSuffix(interlockFamily(2, 3, 6)), "KDW");
    EXPECT_STREQ(interlockSuffix(interlockFamily(2, 1, 6)), "PDW");
    EXPECT_STREQ(interlockSuffix(interlockFamily(1, 1, 6)), "OTH");
    EXPECT_STREQ(interlockSuffix(interlockFamily(2, 4, 3)), "OTH");
}
