// The names of Save As Text: proposed names, the automatic form's names and
// the dialog title.
#include "datafiles/csv_names.h"

#include "common/temp_home.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {
constexpr qint64 T0 = 1767568500; // 2026-01-05 08:15:00 JST
}

TEST(CsvNames, ProposedNameReplacesTheExtension)
{
    struct Case
    {
        const char* path;
        bool bg;
        const char* proposed;
    };
    const Case cases[] = {
        {"C:\\data\\S3_260105_081500.zts", false, "C:\\data\\S3_260105_081500.CSV"},
        {"/data/S3_260105_081500.zts", false, "/data/S3_260105_081500.CSV"},
        {"/data/S3_260105_081500", false, "/data/S3_260105_081500.CSV"},
        {"S3_260105_081500.ztt", false, "S3_260105_081500.CSV"},
        {"/data/S3_260105_081500.ztt", true, "/data/S3_260105_081500_BG.CSV"},
        {"C:\\data\\S3_260105_081500.ztt", true, "C:\\data\\S3_260105_081500_BG.CSV"},
        {"/data/S3_260105_081500_BG.ztt", true, "/data/S3_260105_081500_BG.CSV"},
        {"/data/S3", true, "/data/S3_BG.CSV"},
        // A dot or "_BG.CSV" in a folder name is left alone.
        {"/data.old/S3_260105_081500", false, "/data.old/S3_260105_081500.CSV"},
        {"C:\\v1.2\\S3", true, "C:\\v1.2\\S3_BG.CSV"},
        {"/x_BG.CSV/S3.ztt", true, "/x_BG.CSV/S3_BG.CSV"},
        {"/a.b/c.d.ztt", false, "/a.b/c.d.CSV"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proposedCsvName(QString::fromLatin1(c.path), c.bg), QString::fromLatin1(c.proposed)) << c.path;
}

TEST(CsvNames, AutomaticNamesAppendToTheFolderTexts)
{
    EXPECT_EQ(csvRunName(3, T0), QStringLiteral("S3_260105_081500"));
    EXPECT_EQ(csvRunName(12, T0 + 3600 * 15 + 59), QStringLiteral("S12_260105_231559"));
    EXPECT_EQ(automaticDataFileName(QStringLiteral("D:\\data\\"), 3, T0, true),
              QStringLiteral("D:\\data\\S3_260105_081500.zts"));
    EXPECT_EQ(automaticDataFileName(QStringLiteral("/d/"), 3, T0, false), QStringLiteral("/d/S3_260105_081500.ztt"));
    EXPECT_EQ(automaticCsvName(QStringLiteral("D:\\csv\\"), 3, T0), QStringLiteral("D:\\csv\\S3_260105_081500.CSV"));
    EXPECT_EQ(automaticCsvName(QStringLiteral("D:\\csv"), 3, T0), QStringLiteral("D:\\csvS3_260105_081500.CSV"));
    EXPECT_EQ(automaticCsvName(QStringLiteral("/x/csv/"), 3, T0), QStringLiteral("/x/csv/S3_260105_081500.CSV"));
    EXPECT_EQ(automaticCsvName(QStringLiteral("/x/csv"), 3, T0), QStringLiteral("/x/csvS3_260105_081500.CSV"));
}

TEST(CsvNames, AnAutomaticNameNeverReplacesAnEarlierRunsFile)
{
    TempHome home;
    const QString folder = home.path() + QLatin1Char('/');
    home.write(QStringLiteral("S3_260105_081500.CSV"), "earlier run");
    EXPECT_EQ(automaticCsvName(folder, 3, T0), folder + QStringLiteral("S3_260105_081500_2.CSV"));
    home.write(QStringLiteral("S3_260105_081500_2.CSV"), "second run");
    EXPECT_EQ(automaticCsvName(folder, 3, T0), folder + QStringLiteral("S3_260105_081500_3.CSV"));
    EXPECT_EQ(automaticCsvName(folder, 4, T0), folder + QStringLiteral("S4_260105_081500.CSV"));
}

TEST(CsvNames, DialogTitleRightAlignsTheSensorNumber)
{
    EXPECT_EQ(saveAsTextTitle(3), QStringLiteral("Save As Text.  Sensor 3"));
    EXPECT_EQ(saveAsTextTitle(12), QStringLiteral("Save As Text.  Sensor12"));
}
