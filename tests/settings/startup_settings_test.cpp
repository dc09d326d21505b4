#include "settings/app_state.h"

#include "common/temp_home.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

std::unique_ptr<AppState> loadFrom(const TempHome& home)
{
    auto state = std::make_unique<AppState>();
    loadStartupSettings(*state, StartupFiles::inProgramFolder(home.file("profile.ini")), QDate(2024, 3, 9));
    return state;
}

} // namespace

TEST(StartupSettings, AnEmptyProgramFolderGivesTheDefaultsAndWritesNothing)
{
    TempHome home;
    const auto s = loadFrom(home);
    EXPECT_TRUE(s->notices.empty());
    EXPECT_EQ(s->PressureUnit, 0);
    EXPECT_EQ(s->sensorTypes.count, 0);
    EXPECT_EQ(s->recipes.listedSlots(), 100);
    EXPECT_TRUE(s->recipes[0].isEmpty());
    EXPECT_TRUE(s->recipes[60].isEmpty());
    EXPECT_EQ(s->gasNames.rawName(28), "28    ");
    EXPECT_FALSE(s->gasDefinitions.gases[0].defined());
    EXPECT_EQ(s->graphLayout.columns, 8);
    EXPECT_EQ(s->colorTable.Back, 0xdae0dau);
    EXPECT_EQ(s->chamberNames.ChamberName[1], "");
    EXPECT_EQ(s->sensorSettings[32].SaveFolder, home.path() + "/S32/");
    EXPECT_EQ(s->sensorState[1].HeTargetDate, "2024/03/09");
    EXPECT_EQ(s->sensorState[32].HeTargetDate, "2024/03/09");
    EXPECT_EQ(s->TrendSpanLabels[1][3], "60sec");
    EXPECT_EQ(s->SettingsLoaded, 0);
    // Reading creates no file.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST(StartupSettings, EveryFileIsReadIntoItsTable)
{
    TempHome home;
    home.write("PendrixZTX.INI", "[UNIT]\r\nPressUnit=1\r\n[Inspection]\r\nInspectionFlag=1\r\n"
                                 "[SensorType]\r\nNum=1\r\nType00=MDW101,1,1,100,100\r\n"
                                 "[RCP]\r\nRcp60=Default scan,0,1,1,100,2,70,0\r\n");
    home.write("PLCIF.INI", "[ChamberName]\r\nChamberName3=PVD-3\r\n[EquipmentName]\r\nEquipmentName3=LINE A\r\n");
    home.write("profile.ini", "[Sensor2]\r\nType=0\r\n[General]\r\nArCoef=-7\r\n");
    home.write("Graph_Layout.INI", "[MATRIX]\r\nX=4\r\nY=8\r\n");
    home.write("Peak_Alarm.INI", "[PEAK_ALARM_2]\r\nGAS_NAME=Ar\r\nMASS_NUM_1=40\r\nPERCENT_1=100\r\n");
    RecipeRecord r = neutralRecipeRecord();
    r.setName("from the file");
    r.mode = MeasureTrend;
    home.write("PendrixZTX.RCP", recipeRecordBytes(r).repeated(61));
    GasNameTable names;
    names.setDefaultNames();
    names.setName(40, "Ar");
    home.write("GasName.fil", names.fileBytes());

    const auto s = loadFrom(home);
    EXPECT_TRUE(s->notices.empty());
    EXPECT_EQ(s->PressureUnit, 1);
    EXPECT_EQ(s->chamberNames.ChamberName[3], "PVD-3");
    EXPECT_EQ(s->chamberNames.EquipmentName[3], "LINE A");
    EXPECT_EQ(s->sensorSettings[2].Type, 0);
    EXPECT_EQ(s->general.ArCoef, -7);
    EXPECT_EQ(s->graphLayout.columns, 4);
    EXPECT_EQ(s->gasDefinitions.gases[1].name, "Ar");
    EXPECT_EQ(s->sensorTypes.rows[0].nameText(), "MDW101");
    EXPECT_EQ(s->recipes.listedSlots(), 1000);
    EXPECT_EQ(s->recipes[59].nameText(), "from the file");
    EXPECT_EQ(s->recipes[100].nameText(), "from the file"); // record 61 of the file
    EXPECT_TRUE(s->recipes[101].isEmpty());
    EXPECT_EQ(s->recipes[60].nameText(), "Default scan");
    EXPECT_EQ(s->recipes[60].familyCode, 2);
    EXPECT_EQ(s->gasNames.name(40), "Ar");
}

TEST(StartupSettings, AnUnrecognisedRecipeFileIsReportedAndKept)
{
    TempHome home;
    home.write("PendrixZTX.RCP", "not a recipe file");
    home.write("GasName.fil", "short");
    const auto s = loadFrom(home);
    ASSERT_EQ(s->notices.size(), 1u);
    EXPECT_EQ(s->notices[0].text, "Recipe file format is not recognised.");
    EXPECT_TRUE(s->recipes.unrecognisedFilePending());
    EXPECT_EQ(home.read("PendrixZTX.RCP"), "not a recipe file");
    EXPECT_EQ(s->gasNames.rawName(1), "1     ");
}

// A record of the recipe file outside the ranges is named to the operator at
// start-up and kept byte for byte: the next save writes it back unchanged.
TEST(StartupSettings, ARecipeOutsideTheRangesIsReportedAndKeptAsItIs)
{
    TempHome home;
    RecipeRecord good = neutralRecipeRecord();
    good.setName("good");
    good.mode = MeasureScan;
    good.scanFirstMass = 1;
    good.scanLastMass = 50;
    RecipeRecord bad = good;
    bad.setName("too far");
    bad.scanLastMass = 401;
    const QByteArray file = recipeRecordBytes(good) + recipeRecordBytes(bad);
    home.write("PendrixZTX.RCP", file);
    const auto s = loadFrom(home);
    ASSERT_EQ(s->notices.size(), 1u);
    EXPECT_EQ(s->notices[0].text.toStdString(),
              "Recipe 2 \"too far\" cannot be used: Scan mass range 1..401 is outside 0..400.");
    EXPECT_EQ(recipeRecordBytes(s->recipes[1]), recipeRecordBytes(bad));
    EXPECT_EQ(s->recipes.fileBytes().left(file.size()), file);
}

// A damaged recipe file holds many records outside the ranges: one box
// names the first ten and counts them all, not one box for each.
TEST(StartupSettings, ManyUnusableRecipesAreNamedInOneBox)
{
    TempHome home;
    RecipeRecord bad = neutralRecipeRecord();
    bad.mode = MeasureScan;
    bad.scanFirstMass = 1;
    bad.scanLastMass = 401;
    QByteArray file;
    for (int k = 0; k < 59; ++k) {
        bad.setName(QByteArray("bad ") + QByteArray::number(k));
        file += recipeRecordBytes(bad);
    }
    home.write("PendrixZTX.RCP", file);
    const auto s = loadFrom(home);
    ASSERT_EQ(s->notices.size(), 1u);
    const QStringList lines = s->notices[0].text.split('\n');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0].toStdString(), "Recipe 1 \"bad 0\" cannot be used: Scan mass range 1..401 is outside 0..400.");
    EXPECT_TRUE(lines[9].startsWith("Recipe 10 \"bad 9\" cannot be used")) << lines[9].toStdString();
    EXPECT_EQ(lines[10].toStdString(), "59 recipes cannot be used; the first 10 are named.");
    EXPECT_EQ(s->recipes.fileBytes().left(file.size()), file);
}

// Folder settings of a Windows installation name no folder here: each is
// refused once at start-up, naming the key and the value, and the folder in
// the program folder takes its place. Nothing is ever written relative to
// the working folder.
TEST(StartupSettings, FolderSettingsThatAreNoAbsolutePathHereAreRefused)
{
    struct Case
    {
        const char* saveFolder; // [Sensor1] "SaveFolder", empty: no key
        const char* csvPath;    // [AUTO_CSV_SAVE] "Auto_CSV_Save_Path", empty: no key
        QString folder;         // sensor 1's data folder (in the program folder when relative)
        QString csv;            // the CSV prefix (in the program folder when relative)
        bool folderRefused;
        bool csvRefused;
    };
    const Case cases[] = {
        {"", "", "S1/", "Tarnova/TarnovaRGA", false, false},
        {"/srv/data/", "/srv/csv/Run", "/srv/data/", "/srv/csv/Run", false, false},
        {"/srv/data", "/srv/csv/", "/srv/data/", "/srv/csv/", false, false},
        {"D:\\DATA\\", "", "S1/", "Tarnova/TarnovaRGA", true, false},
        {"data/run", "C:\\Tarnova\\TarnovaRGA", "S1/", "Tarnova/TarnovaRGA", true, true},
        {"/srv/a\\b", "csv", "S1/", "Tarnova/TarnovaRGA", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saveFolder) + " | " + c.csvPath);
        TempHome home;
        if (*c.saveFolder)
            home.write("profile.ini", QByteArray("[Sensor1]\r\nSaveFolder=") + c.saveFolder + "\r\n");
        if (*c.csvPath)
            home.write("PendrixZTX.INI", QByteArray("[AUTO_CSV_SAVE]\r\nAuto_CSV_Save_Path=") + c.csvPath + "\r\n");
        const auto s = loadFrom(home);
        const auto inHome = [&](const QString& p) { return p.startsWith('/') ? p : home.path() + '/' + p; };
        EXPECT_EQ(s->sensorSettings[1].SaveFolder, inHome(c.folder));
        EXPECT_EQ(QString::fromLocal8Bit(s->Auto_CSV_Save_Path), inHome(c.csv));
        const auto named = [&](const QString& keyAndValue) {
            int n = 0;
            for (const StartupNotice& notice : s->notices)
                n += notice.text.contains(keyAndValue);
            return n;
        };
        EXPECT_EQ(int(s->notices.size()), int(c.folderRefused) + int(c.csvRefused));
        EXPECT_EQ(named(QStringLiteral("[Sensor1] SaveFolder=") + QString::fromLatin1(c.saveFolder)),
                  c.folderRefused ? 1 : 0);
        EXPECT_EQ(named(QStringLiteral("[AUTO_CSV_SAVE] Auto_CSV_Save_Path=") + QString::fromLatin1(c.csvPath)),
                  c.csvRefused ? 1 : 0);
    }
}
