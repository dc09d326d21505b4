#include "recipes/recipe_store.h"
#include "settings/default_recipes.h"
#include "settings/eqp_map_settings.h"
#include "settings/gas_tables.h"
#include "settings/graph_layout_settings.h"
#include "settings/sensor_type_table.h"

#include "common/temp_home.h"
#include "platform/private_profile.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

const QByteArray kSensorTypes = "[SensorType]\n"
                                "Num=3\n"
                                "Type00=PDW051,1,1,50,50,1,0,800,100,2000,1,2,50,1,400,1000,1,1,60\n"
                                "Type01=KDW202 , 2,1,200,200,1,50,900,150,2500,0,1,100,1,5,100,0,1,61,70,70,2\n"
                                "Type02=TDW2-201F,1,1\n"
                                "Type03=never counted,1\n";

} // namespace

TEST(SensorTypeTable, LinesGiveTheNamedNumbers)
{
    const SensorTypeTable t = readSensorTypeTable(PrivateProfileFile::fromBytes(kSensorTypes));
    ASSERT_EQ(t.count, 3);
    const SensorTypeRecord& pdw = t.rows[0];
    EXPECT_EQ(pdw.nameText(), "PDW051");
    EXPECT_EQ(pdw.kind, 1);
    EXPECT_EQ(pdw.highestMass, 50);
    EXPECT_EQ(pdw.semLowPosition, 0);
    EXPECT_EQ(pdw.semHighPosition, 100);
    EXPECT_EQ(pdw.semHighVolt, 2000);
    EXPECT_EQ(pdw.filamentCount, 2);
    EXPECT_EQ(pdw.sweepBlocks, 50);
    EXPECT_EQ(pdw.emissionHigh, 1000);
    EXPECT_EQ(pdw.defaultRecipe, 60);
    EXPECT_EQ(pdw.maxIonizationVoltage, 0);
    EXPECT_EQ(pdw.familyCode(), 1);

    // Kind 2 gives the SEM slider ends in tens.
    const SensorTypeRecord& kdw = t.rows[1];
    EXPECT_EQ(kdw.nameText(), "KDW202");
    EXPECT_EQ(kdw.semLowPosition, 500);
    EXPECT_EQ(kdw.semLowVolt, 900);
    EXPECT_EQ(kdw.semHighPosition, 1500);
    EXPECT_EQ(kdw.minIonizationVoltage, 70);
    EXPECT_EQ(kdw.replyFamily, 2);
    EXPECT_EQ(kdw.number(6), 500);
    EXPECT_EQ(kdw.number(18), 61);
    EXPECT_EQ(kdw.number(22), 0);

    EXPECT_EQ(t.rows[2].familyCode(), 4);
    EXPECT_EQ(t.rows[2].lowestMass, 1);
    EXPECT_EQ(t.rows[2].highestMass, 0); // missing numbers are 0
    EXPECT_EQ(t.row(3), nullptr);
    EXPECT_EQ(t.row(-1), nullptr);
}

TEST(SensorTypeTable, RowCountWithoutNumAndBadLines)
{
    SensorTypeTable t = readSensorTypeTable(PrivateProfileFile::fromBytes(
        "[SensorType]\nType00=A,1\nType01=" + QByteArray(40, 'N') + ",x,99999999\nType03=gap\n"));
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.rows[1].nameText(), QByteArray(21, 'N'));
    EXPECT_EQ(t.rows[1].kind, 0);
    EXPECT_EQ(t.rows[1].lowestMass, 32767);

    t = readSensorTypeTable(PrivateProfileFile::fromBytes("[SensorType]\nNum=99\n"));
    EXPECT_EQ(t.count, 20);
    EXPECT_EQ(t.rows[19].nameText(), "");
    EXPECT_EQ(readSensorTypeTable(PrivateProfileFile::fromBytes("")).count, 0);
}

TEST(GasNameTable, FileRoundTripIsByteExact)
{
    TempHome home;
    GasNameTable names;
    names.setDefaultNames();
    names.setName(28, "N2    ");
    names.setName(44, "CO2");
    names.setName(400, "0123456789ABC"); // cut to the field
    const QString path = gasNameFilePath();
    ASSERT_TRUE(saveGasNameFile(names, path));
    const QByteArray bytes = home.read("GasName.fil");
    ASSERT_EQ(bytes.size(), 4010);
    EXPECT_EQ(bytes.left(10), QByteArray("0     \0\0\0\0", 10));
    EXPECT_EQ(bytes.mid(280, 10), QByteArray("N2    \0\0\0\0", 10));
    EXPECT_EQ(bytes.mid(440, 10), QByteArray("CO2\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(bytes.mid(4000, 10), "0123456789");

    GasNameTable back;
    ASSERT_TRUE(loadGasNameFile(back, path));
    EXPECT_EQ(back.fileBytes(), bytes);
    EXPECT_EQ(back.name(28), "N2");
    EXPECT_EQ(back.rawName(28), "N2    ");
    EXPECT_EQ(back.name(400), "0123456789");
    EXPECT_EQ(back.name(401), "");
}

TEST(GasNameTable, AShortOrMissingFileGivesTheDefaultNames)
{
    TempHome home;
    GasNameTable names;
    EXPECT_FALSE(loadGasNameFile(names, gasNameFilePath()));
    EXPECT_EQ(names.rawName(5), "5     ");
    home.write("GasName.fil", QByteArray(4009, 'x'));
    names.setName(5, "H2");
    EXPECT_FALSE(loadGasNameFile(names, gasNameFilePath()));
    EXPECT_EQ(names.rawName(5), "5     ");
    EXPECT_EQ(names.rawName(400), "400   ");
    EXPECT_EQ(names.name(400), "400");
}

TEST(GasDefinitions, ReadAndWrittenKeyByKey)
{
    TempHome home;
    home.write("Peak_Alarm.INI", "; plant notes\r\n[COMMON]\r\nNOIZE_RATE=150\r\n[PEAK_ALARM_1]\r\n"
                                 "GAS_NAME=CO2\r\nMASS_NUM_1=44\r\nPERCENT_1=100.0\r\nMASS_NUM_2=28\r\n"
                                 "PERCENT_2=11.4\r\n[OTHER]\r\nKeep=1\r\n");
    GasDefinitionTable t = readGasDefinitions(PrivateProfileFile::load(peakAlarmFilePath()));
    EXPECT_DOUBLE_EQ(t.noiseRate, 150);
    EXPECT_DOUBLE_EQ(t.peakJudgeRate, 50);
    EXPECT_EQ(t.gases[0].name, "CO2");
    EXPECT_EQ(t.gases[0].components[1].mass, 28);
    EXPECT_DOUBLE_EQ(t.gases[0].components[1].percent, 11.4);
    EXPECT_FALSE(t.gases[1].defined());

    t.gases[0].components[2] = {16, 8.5};
    t.gases[31].name = "He";
    t.gases[31].components[0] = {4, 100};
    ASSERT_TRUE(writeGasDefinitions(t, peakAlarmFilePath()));
    const PrivateProfileFile written = PrivateProfileFile::load(peakAlarmFilePath());
    EXPECT_EQ(written.getString("PEAK_ALARM_1", "PERCENT_1", ""), "100.0");
    EXPECT_EQ(written.getString("PEAK_ALARM_1", "MASS_NUM_3", ""), "16");
    EXPECT_EQ(written.getString("PEAK_ALARM_1", "PERCENT_3", ""), "8.5");
    EXPECT_EQ(written.getString("PEAK_ALARM_1", "MASS_NUM_5", ""), "0");
    EXPECT_EQ(written.getString("PEAK_ALARM_32", "GAS_NAME", ""), "He");
    EXPECT_EQ(written.getString("PEAK_ALARM_17", "PERCENT_4", ""), "0.0");
    EXPECT_EQ(written.getString("OTHER", "Keep", ""), "1");
    EXPECT_EQ(written.getString("COMMON", "NOIZE_RATE", ""), "150");
    EXPECT_FALSE(written.hasKey("COMMON", "PEAK_JUDGE_RATE"));
    EXPECT_TRUE(home.read("Peak_Alarm.INI").startsWith("; plant notes\r\n"));
}

TEST(GasDefinitions, ALongNameIsCutTo16BytesBetweenCharacters)
{
    // 15 letters and a double-byte character: the character does not fit.
    const QByteArray name = QByteArray(15, 'N') + "\x83\x4B" + "X";
    const GasDefinitionTable t =
        readGasDefinitions(PrivateProfileFile::fromBytes("[PEAK_ALARM_1]\r\nGAS_NAME=" + name + "\r\n"));
    EXPECT_EQ(t.gases[0].name, QByteArray(15, 'N'));
    const GasDefinitionTable plain =
        readGasDefinitions(PrivateProfileFile::fromBytes("[PEAK_ALARM_2]\r\nGAS_NAME=ABCDEFGHIJKLMNOPQRS\r\n"));
    EXPECT_EQ(plain.gases[1].name, "ABCDEFGHIJKLMNOP");
}

TEST(GasDefinitions, NoFileMeansNoGas)
{
    const GasDefinitionTable t = readGasDefinitions(PrivateProfileFile::fromBytes(""));
    for (const GasDefinition& g : t.gases)
        EXPECT_FALSE(g.defined());
    EXPECT_DOUBLE_EQ(t.noiseRate, 100);
}

TEST(GraphLayout, DefaultsFillAnEightByFourGrid)
{
    const GraphLayoutSettings s = readGraphLayout(PrivateProfileFile::fromBytes(""));
    EXPECT_EQ(s.columns, 8);
    EXPECT_EQ(s.rows, 4);
    EXPECT_EQ(s.sensor[1].column, 1);
    EXPECT_EQ(s.sensor[9].column, 1);
    EXPECT_EQ(s.sensor[9].row, 2);
    EXPECT_EQ(s.sensor[32].column, 8);
    EXPECT_EQ(s.sensor[32].row, 4);
    EXPECT_EQ(s.sensor[32].shown, 1);
    EXPECT_EQ(s.yAxis[0].bottomExponent, -15);
    EXPECT_EQ(s.yAxis[0].topExponent, 5);
    EXPECT_EQ(s.yAxis[3].topExponent, -1);
    EXPECT_EQ(s.channel[0].color, defaultChannelColor(1));
    EXPECT_EQ(s.channel[409].color, defaultChannelColor(10));
}

TEST(GraphLayout, StoredValuesAndTheirRanges)
{
    const GraphLayoutSettings s = readGraphLayout(PrivateProfileFile::fromBytes(
        "[MATRIX]\nX=3\nY=2\n[SENSOR2]\nX=3\nY=2\nDispEnable=0\n[SENSOR3]\nX=9\n[SENSOR8]\nY=1\n"
        "[COMMON]\nCOMMON_SET=1\nH_SCALE=18\nSUB_DATA=2\nTOP_TP_1=0\nTOP_TP_2=-3\nBOTTOM_ANA1_2=-20\n"
        "LOG_ANA2=1\nLAYOUT_DISP5=1 1 255\nLAYOUT_DISP6=garbage\n"));
    EXPECT_EQ(s.columns, 3);
    EXPECT_EQ(s.rows, 2);
    EXPECT_EQ(s.sensor[2].column, 3);
    EXPECT_EQ(s.sensor[2].row, 2);
    EXPECT_EQ(s.sensor[2].shown, 0);
    EXPECT_EQ(s.sensor[3].column, 3); // column 9 lies outside the grid
    EXPECT_EQ(s.sensor[4].column, 1);
    EXPECT_EQ(s.sensor[4].row, 2);
    EXPECT_EQ(s.sensor[7].shown, 0); // beyond the six cells
    EXPECT_EQ(s.sensor[8].row, 1);   // placed into the grid explicitly
    EXPECT_EQ(s.sensor[8].shown, 1);
    EXPECT_EQ(s.commonSet, 1);
    EXPECT_EQ(s.spanIndex, 0);
    EXPECT_EQ(s.subData, 2);
    EXPECT_EQ(s.yAxis[1].topMantissa, 1);
    EXPECT_EQ(s.yAxis[1].topExponent, -3);
    EXPECT_EQ(s.yAxis[2].bottomExponent, -10);
    EXPECT_EQ(s.log[3], 1);
    EXPECT_EQ(s.channel[5].shown, 1);
    EXPECT_EQ(s.channel[5].color, 255u);
    EXPECT_EQ(s.channel[6].color, defaultChannelColor(7));

    const GraphLayoutSettings tooBig = readGraphLayout(PrivateProfileFile::fromBytes("[MATRIX]\nX=5\nY=7\n"));
    EXPECT_EQ(tooBig.columns, 8);
    EXPECT_EQ(tooBig.rows, 4);
}

TEST(GraphLayout, TheWriterWritesEveryKeyInItsOrderAndReadsBack)
{
    TempHome home;
    GraphLayoutSettings s = defaultGraphLayout();
    s.columns = 3;
    s.rows = 2;
    s.sensor[7] = {0, 0, 0};
    s.commonSet = 1;
    s.spanIndex = 17;
    s.subData = 3;
    s.yAxis[2] = {9, 3, 2, -12}; // top 9e3, bottom 2e-12
    s.log[1] = 1;
    s.channel[0] = {1, 1, 0x00ff8040};
    const QString path = home.file("Graph_Layout.INI");
    QString error;
    ASSERT_TRUE(writeGraphLayout(s, path, &error)) << error.toStdString();
    const QByteArray bytes = home.read("Graph_Layout.INI");

    // The head of the file, byte for byte.
    EXPECT_TRUE(bytes.startsWith("[MATRIX]\r\nX=3\r\nY=2\r\n[SENSOR1]\r\nDispEnable=1\r\nX=1\r\nY=1\r\n"
                                 "[SENSOR2]\r\nDispEnable=1\r\nX=2\r\nY=1\r\n"))
        << bytes.left(120).toStdString();
    EXPECT_TRUE(bytes.contains("[SENSOR7]\r\nDispEnable=0\r\nX=0\r\nY=0\r\n[SENSOR8]"));
    EXPECT_TRUE(bytes.contains("[SENSOR32]\r\nDispEnable=1\r\nX=8\r\nY=4\r\n[COMMON]\r\n"
                               "COMMON_SET=1\r\nH_SCALE=17\r\nSUB_DATA=3\r\n"
                               "BOTTOM_PARTIAL_1=1\r\nBOTTOM_PARTIAL_2=-15\r\nTOP_PARTIAL_1=1\r\nTOP_PARTIAL_2=5\r\n"
                               "BOTTOM_TP_1=1\r\nBOTTOM_TP_2=-15\r\nTOP_TP_1=1\r\nTOP_TP_2=5\r\n"
                               "BOTTOM_ANA1_1=2\r\nBOTTOM_ANA1_2=-12\r\nTOP_ANA1_1=9\r\nTOP_ANA1_2=3\r\n"
                               "BOTTOM_ANA2_1=1\r\nBOTTOM_ANA2_2=-10\r\nTOP_ANA2_1=1\r\nTOP_ANA2_2=-1\r\n"
                               "LOG=0\r\nLOG_TP=1\r\nLOG_ANA1=0\r\nLOG_ANA2=0\r\n"
                               "LAYOUT_DISP0=1 1 16744512\r\nLAYOUT_DISP1=0 0 "));
    const QByteArray last = "LAYOUT_DISP409=0 0 " + QByteArray::number(defaultChannelColor(10)) + "\r\n";
    EXPECT_TRUE(bytes.endsWith(last)) << bytes.right(60).toStdString();
    // Sections in their order, each once; 410 channel rows.
    EXPECT_EQ(bytes.count("LAYOUT_DISP"), 410);
    EXPECT_EQ(bytes.count("[SENSOR"), 32);
    EXPECT_LT(bytes.indexOf("[SENSOR9]"), bytes.indexOf("[SENSOR10]"));

    const GraphLayoutSettings back = readGraphLayout(PrivateProfileFile::load(path));
    EXPECT_EQ(back.spanIndex, 17);
    EXPECT_EQ(back.yAxis[2].topMantissa, 9);
    EXPECT_EQ(back.yAxis[2].bottomExponent, -12);
    EXPECT_EQ(back.channel[0].color, 0x00ff8040u);
    EXPECT_EQ(back.sensor[7].shown, 0);
}

TEST(GraphLayout, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    TempHome home;
    // A folder in the file's place cannot be replaced by a file.
    ASSERT_TRUE(QDir(home.path()).mkpath("Graph_Layout.INI"));
    QString error;
    EXPECT_FALSE(writeGraphLayout(defaultGraphLayout(), home.file("Graph_Layout.INI"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A missing folder: no file can be made there either.
    EXPECT_FALSE(writeGraphLayout(defaultGraphLayout(), home.file("missing/Graph_Layout.INI"), &error));
}

TEST(DefaultRecipes, LinesOfTheRcpSection)
{
    const SensorTypeTable types = readSensorTypeTable(PrivateProfileFile::fromBytes(kSensorTypes));
    const PrivateProfileFile ini = PrivateProfileFile::fromBytes("[RCP]\nRcp60=Scan 1-50,0,1,1,50,2,70,1\n"
                                                                 "Rcp61=Trend,1,2,40,44,1,70,0\n"
                                                                 "Rcp62=bad mode,0,9,1,50\n"
                                                                 "Rcp99=Analog,0,3,1,100\n"
                                                                 "Rcp59=not a default slot,0,1\n");
    RecipeStore store;
    store[62].setName("stale");
    store[62].mode = 1;
    applyDefaultRecipes(ini, types, store);

    const RecipeRecord& scan = store[60];
    EXPECT_EQ(scan.nameText(), "Scan 1-50");
    EXPECT_EQ(scan.defaultFlag, 1);
    EXPECT_EQ(scan.mode, MeasureScan);
    EXPECT_EQ(scan.scanFirstMass, 1);
    EXPECT_EQ(scan.scanLastMass, 50);
    EXPECT_EQ(scan.analogLastMass, 50);
    EXPECT_EQ(scan.speedIndex, 2);
    EXPECT_EQ(scan.ionizationVoltage, 70);
    EXPECT_EQ(scan.unitY, 1);
    EXPECT_EQ(scan.familyCode, 1);
    EXPECT_EQ(scan.run.scanIntervalTenths, 10);

    const RecipeRecord& trend = store[61];
    EXPECT_EQ(trend.mode, MeasureTrend);
    EXPECT_EQ(trend.familyCode, 3);
    EXPECT_EQ(trend.scanFirstMass, 2);
    EXPECT_EQ(trend.scanLastMass, 50);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(trend.channelMass[k], 40 + k);
        EXPECT_EQ(trend.channelOn[k], 1);
    }
    EXPECT_EQ(trend.channelOn[5], 0);

    EXPECT_TRUE(store[62].isEmpty());
    EXPECT_EQ(store[62].nameText(), "");
    EXPECT_EQ(store[99].analogLastMass, 100);
    EXPECT_EQ(store[99].ionizationVoltage, 70);
    EXPECT_TRUE(store[63].isEmpty());
    EXPECT_TRUE(store[59].isEmpty());
}

TEST(EqpMap, SettingsReadWithTheirRulesAndWriteInOrder)
{
    const EqpMapSettings none = loadEqpMapSettings(PrivateProfileFile::fromBytes(""));
    EXPECT_EQ(none.fileName, QByteArray("C:\\MIROK\\VornaZTX\\EQPMAP.bmp"));
    EXPECT_FALSE(none.sensor[1].active);
    const EqpMapSettings s = loadEqpMapSettings(PrivateProfileFile::fromBytes(
        "[EQPMAP]\nFILENAME=plant.png\n[SENSOR3]\nACTIVE=1\nX=-40\nY=9000\n[SENSOR4]\nACTIVE=2\nX=5\n"));
    EXPECT_EQ(s.fileName, "plant.png");
    EXPECT_TRUE(s.sensor[3].active);
    EXPECT_EQ(s.sensor[3].x, -40);
    EXPECT_EQ(s.sensor[3].y, 9000);
    EXPECT_FALSE(s.sensor[4].active); // only 1 places an icon
    EXPECT_EQ(s.sensor[4].x, 5);

    TempHome home;
    EqpMapSettings w;
    w.fileName = "plant.png";
    w.sensor[7] = {true, 130, 40};
    ASSERT_TRUE(writeEqpMapSettings(w, home.file("EQPMAP.INI")));
    const QByteArray bytes = home.read("EQPMAP.INI");
    EXPECT_TRUE(bytes.startsWith("[EQPMAP]\r\nFILENAME=plant.png\r\n[SENSOR1]\r\nACTIVE=0\r\nX=0\r\nY=0\r\n"));
    EXPECT_TRUE(bytes.contains("[SENSOR7]\r\nACTIVE=1\r\nX=130\r\nY=40\r\n[SENSOR8]"));
    EXPECT_FALSE(writeEqpMapSettings(w, home.file("missing/EQPMAP.INI")));
}

TEST(EqpMap, StatesTextsAndColours)
{
    struct Case
    {
        int alarm;
        bool doc, measuring, connected;
        int state;
    };
    const Case cases[] = {{0, false, false, false, 0}, {0, false, false, true, 1}, {0, false, true, true, 1},
                          {0, true, true, true, 2},    {0, true, false, true, 1},  {0, true, false, false, 0},
                          {1, true, true, true, 3},    {4, false, false, false, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(eqpMapSensorState(c.alarm, c.doc, c.measuring, c.connected), c.state);
    EXPECT_STREQ(eqpMapStateText(1), "Connecting");
    EXPECT_STREQ(eqpMapStateText(2), "Measuring");
    EXPECT_STREQ(eqpMapStateText(3), "Error");
    EXPECT_STREQ(eqpMapStateText(0), "");
    EXPECT_EQ(eqpMapStateColor(2), 0x0000FFu);
}
