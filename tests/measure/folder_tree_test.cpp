// The files of the folder trees a PLC-linked run writes while it goes on:
// names and folders, one record per frame to every open file, the rotation
// by lot, day, glass and hour, the CSV twins, and what a failure does.
#include "document_file_rig.h"

#include "datafiles/data_file.h"
#include "datafiles/folder_tree.h"
#include "measure/run_control.h"
#include "measure/run_files.h"
#include "platform/codepage.h"
#include "platform/durable_file.h"

#include <QDirIterator>
#include <QFileInfo>

#include <cerrno>

using namespace ztx;

namespace {

class FolderTreeTest : public DocumentFileRig
{
protected:
    FolderTreeTest()
    {
        clock_.setTime(CTime(2024, 1, 31, 12, 0, 0));
        app->PlcFlag = 1;
        fakes.lotLink = true;
        fakes.substrateLink = true;
        fakes.plcLotId = "ABC";
        fakes.plcGlassId = "  12";
    }
    ~FolderTreeTest() override { clearFileFaults(); }

    // A PLC-linked trend run (or scan run) with the recipe's save mode.
    void startLinkedRun(int saveMode = SaveAtSampling, int mode = MeasureTrend)
    {
        RecipeRecord r = trendRecipe({28, 32});
        r.mode = qint8(mode);
        r.scanFirstMass = 1;
        r.scanLastMass = 4;
        r.dataSaveMode = qint8(saveMode);
        useRecipe(r);
        doc->lotLinked = 1;
        doc->Measuring = 1;
    }

    void feedScan()
    {
        ScanReply r;
        r.firstMass = 1;
        r.lastMass = 4;
        r.values = {1e-9, 2e-9, 3e-9, 4e-9};
        const QByteArray frame = buildScanReply(3, r);
        clock_.advance(1000);
        doc->SetReceiveBuffer(frame, CTime::GetCurrentTime());
        ASSERT_EQ(doc->CheckMeasureReply(int(frame.size()), 0), 0);
        doc->OnReceiveData();
    }

    // Every file below a folder of the temporary home, relative, sorted.
    QStringList filesBelow(const QString& folder) const
    {
        QStringList found;
        const QDir base(home.file(folder));
        QDirIterator it(base.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << base.relativeFilePath(it.next());
        found.sort();
        return found;
    }

    qint32 recordsIn(const QString& path, std::vector<CZTXData>* records = nullptr)
    {
        std::unique_ptr<CPendrixZTXDoc> reader = newDocument();
        const DataFileLoadResult result = openDataFile(path, *reader, reader->FileContext());
        if (records)
            *records = reader->records;
        return result.opened() ? reader->recordCount : -1;
    }

    QString data(const QString& name) const { return home.file(QStringLiteral("data/") + name); }
};

} // namespace

TEST_F(FolderTreeTest, TheRunStartOpensEveryKindUnderItsMonthWithTheIdsInTheNames)
{
    fakes.plcLotId = "a/b\\c\x01";
    startLinkedRun();
    ASSERT_TRUE(doc->OpenRunStartFiles());
    EXPECT_EQ(filesBelow(QStringLiteral("data")),
              (QStringList{QStringLiteral("DateData/2024_01/S3_240131_120000.ztt"),
                           QStringLiteral("GlassData/2024_01/S3_240131_120000_  12.ztt"),
                           QStringLiteral("HourData/2024_01/S3_240131_120000.ztt"),
                           QStringLiteral("LotData/2024_01/S3_240131_120000_a_b_c_.ztt")}));
    EXPECT_EQ(fakes.count("plc status 3 bit 8 0"), 3);
    EXPECT_GE(fakes.idReads, 3);
}

TEST_F(FolderTreeTest, IdNamesKeepLeadingBlanksAndLoseTrailingOnesAndSeparators)
{
    struct Case
    {
        const char* id;
        const char* name;
    };
    const Case cases[] = {{"ABC   ", "ABC"}, {"  12", "  12"}, {"a/b", "a_b"}, {"..\\x", ".._x"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(fileNameIdText(QString::fromLatin1(c.id)), QString::fromLatin1(c.name)) << c.id;
    EXPECT_EQ(treeFileBase(3, CTime(2024, 1, 31, 12, 0, 0).GetTime(), ZtxFileLot, QString()),
              QStringLiteral("S3_240131_120000_"));
}

TEST_F(FolderTreeTest, EveryFrameReachesEveryOpenFileWithItsOwnTypeAndTheIds)
{
    startLinkedRun();
    ASSERT_TRUE(doc->OpenRunStartFiles());
    for (int i = 0; i < 3; ++i)
        feedTrend({1e-9 * (i + 1), 2e-9});
    EXPECT_EQ(doc->AutoSaveCounts[ZtxFileDate], 3);
    EXPECT_EQ(doc->AutoSaveCounts[ZtxFileLot], 3);
    for (const char* name : {"DateData/2024_01/S3_240131_120000.ztt", "LotData/2024_01/S3_240131_120000_ABC.ztt",
                             "GlassData/2024_01/S3_240131_120000_  12.ztt", "HourData/2024_01/S3_240131_120000.ztt"}) {
        std::vector<CZTXData> records;
        ASSERT_EQ(recordsIn(data(QString::fromLatin1(name)), &records), 3) << name;
        EXPECT_STREQ(records[2].lotId.data(), "ABC");
        EXPECT_STREQ(records[2].substrate.data(), "  12");
        EXPECT_FLOAT_EQ(records[2].values[0], 3e-9f);
    }
    doc->Measuring = 0;
    doc->FinishRunFiles();
    EXPECT_FALSE(doc->AutoSaveFiles[ZtxFileLot].isOpen());
    EXPECT_EQ(fakes.count("title Sensor 3  -connecting- "), 4);
}

TEST_F(FolderTreeTest, ALotChangeRotatesOnlyTheLotFileInTheSameFrame)
{
    clock_.setTime(CTime(2024, 1, 31, 10, 0, 0));
    startLinkedRun();
    ASSERT_TRUE(doc->OpenRunStartFiles());
    feedTrend({1e-9});
    feedTrend({1e-9});
    clock_.setTime(CTime(2024, 1, 31, 10, 14, 59));
    fakes.plcLotId = "XYZ";
    feedTrend({5e-9});
    EXPECT_EQ(filesBelow(QStringLiteral("data/LotData")),
              (QStringList{QStringLiteral("2024_01/S3_240131_100000_ABC.ztt"),
                           QStringLiteral("2024_01/S3_240131_101500_XYZ.ztt")}));
    EXPECT_EQ(recordsIn(data(QStringLiteral("LotData/2024_01/S3_240131_100000_ABC.ztt"))), 2);
    EXPECT_EQ(recordsIn(data(QStringLiteral("LotData/2024_01/S3_240131_101500_XYZ.ztt"))), 1);
    EXPECT_EQ(filesBelow(QStringLiteral("data/DateData")).size(), 1);
    EXPECT_EQ(filesBelow(QStringLiteral("data/HourData")).size(), 1);
    EXPECT_EQ(recordsIn(data(QStringLiteral("DateData/2024_01/S3_240131_100000.ztt"))), 3);
    EXPECT_EQ(doc->LotChanged, 1);
    // The lot file's records start their time axis at its own open.
    feedTrend({5e-9});
    std::vector<CZTXData> lot, date;
    doc->FinishRunFiles();
    recordsIn(data(QStringLiteral("LotData/2024_01/S3_240131_101500_XYZ.ztt")), &lot);
    recordsIn(data(QStringLiteral("DateData/2024_01/S3_240131_100000.ztt")), &date);
    ASSERT_EQ(lot.size(), 2u);
    // A file holds the elapsed times of its own type; read back, they are the records' main times.
    EXPECT_EQ(lot[0].elapsed[ZtxFileMain], 0.0);
    EXPECT_DOUBLE_EQ(lot[1].elapsed[ZtxFileMain], 1.0);
    ASSERT_EQ(date.size(), 4u);
    EXPECT_DOUBLE_EQ(date[3].elapsed[ZtxFileMain], 3.0);
}

TEST_F(FolderTreeTest, MidnightRotatesTheDateAndHourFilesIntoTheNewMonthAndTheLotFileGoesOn)
{
    clock_.setTime(CTime(2024, 1, 31, 23, 59, 58));
    startLinkedRun();
    ASSERT_TRUE(doc->OpenRunStartFiles());
    feedTrend({1e-9}); // 23:59:59
    feedTrend({1e-9}); // 00:00:00
    EXPECT_EQ(doc->DayChanged, 1);
    EXPECT_EQ(doc->HourChanged, 1);
    EXPECT_EQ(
        filesBelow(QStringLiteral("data/DateData")),
        (QStringList{QStringLiteral("2024_01/S3_240131_235958.ztt"), QStringLiteral("2024_02/S3_240201_000000.ztt")}));
    EXPECT_EQ(filesBelow(QStringLiteral("data/HourData")).size(), 2);
    EXPECT_EQ(filesBelow(QStringLiteral("data/LotData")).size(), 1);
    // The store started again; the lot file keeps its records and its time axis.
    EXPECT_EQ(doc->RecordCount(), 1u);
    EXPECT_EQ(doc->AutoSaveCounts[ZtxFileLot], 2);
    EXPECT_DOUBLE_EQ(doc->records[0].elapsed[ZtxFileLot], 1.0);
    EXPECT_EQ(doc->records[0].elapsed[ZtxFileDate], 0.0);
}

TEST_F(FolderTreeTest, WithoutTheHourKeyThereIsNoHourFolderAndWithoutLinksNoLotOrGlassFile)
{
    app->MakeResultFolder_AtRemote_Hour_f = 0;
    fakes.lotLink = false;
    fakes.substrateLink = false;
    startLinkedRun();
    ASSERT_TRUE(doc->OpenRunStartFiles());
    feedTrend({1e-9});
    EXPECT_EQ(QDir(data(QString())).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"DateData"});
}

TEST_F(FolderTreeTest, AFullStoreOfAPlcLinkedScanRunOpensANewSetAndNoMainFile)
{
    startLinkedRun(SaveAtSampling, MeasureScan);
    doc->RecordsPerStore = 2;
    ASSERT_TRUE(doc->OpenRunStartFiles());
    for (int i = 0; i < 3; ++i)
        feedScan();
    EXPECT_EQ(filesBelow(QStringLiteral("data/DateData")).size(), 2);
    EXPECT_EQ(filesBelow(QStringLiteral("data/LotData")).size(), 2);
    EXPECT_EQ(filesBelow(QStringLiteral("data/GlassData")).size(), 2);
    EXPECT_EQ(dataFiles(), QStringList()); // no main file in the data folder itself
    EXPECT_EQ(doc->RecordCount(), 1u);
    EXPECT_EQ(recordsIn(data(QStringLiteral("DateData/2024_01/S3_240131_120000.zts"))), 2);
}

TEST_F(FolderTreeTest, AStopBeforeTheFirstFrameLeavesNoScanFileButTheHeLeakFile)
{
    struct Case
    {
        int mode;
        int files;
    };
    for (const Case c : {Case{MeasureScan, 0}, Case{MeasureHeLeak, 1}}) {
        QDir(data(QString())).removeRecursively();
        QDir(home.path()).mkpath(QStringLiteral("data"));
        RecipeRecord r = trendRecipe({28});
        r.mode = qint8(c.mode);
        r.scanFirstMass = 1;
        r.scanLastMass = 4;
        r.dataSaveMode = SaveAtSampling;
        useRecipe(r);
        ASSERT_TRUE(doc->OpenRunStartFiles());
        doc->SaveAtRunEnd(false);
        EXPECT_EQ(dataFiles().size(), c.files) << c.mode;
    }
}

TEST_F(FolderTreeTest, AFailedOpenStopsTheRunSetsBit8AndALaterOpenClearsIt)
{
    startLinkedRun();
    // A data folder that cannot be made: a file of its name is in the way.
    home.write("missing", "not a folder");
    app->sensorSettings[3].SaveFolder = home.file(QStringLiteral("missing/"));
    DocumentRunFiles runFiles;
    EXPECT_FALSE(runFiles.OpenRunFiles(*doc));
    EXPECT_EQ(fakes.count("box Data saving file cannot be created. Stop measurement. | File error"), 1);
    EXPECT_EQ(fakes.journal.back(), "box Data saving file cannot be created. Stop measurement. | File error");
    EXPECT_EQ(fakes.count("plc status 3 bit 8 1"), 1);
    EXPECT_FALSE(QFileInfo(home.file(QStringLiteral("missing"))).isDir());
    app->sensorSettings[3].SaveFolder = home.file(QStringLiteral("data/"));
    fakes.journal.clear();
    EXPECT_TRUE(runFiles.OpenRunFiles(*doc));
    EXPECT_EQ(fakes.withPrefix("plc status 3 bit 8").front(), "plc status 3 bit 8 0");
}

TEST_F(FolderTreeTest, ALotFileThatCannotBeOpenedTakesTheDateFileOfTheSameCallWithIt)
{
    startLinkedRun();
    injectFileFault(data(QStringLiteral("LotData")), FileFault::Open, EACCES);
    EXPECT_EQ(doc->AutoSaveTrendFile(3), 0);
    EXPECT_EQ(doc->AutoSaveMainActive, 0);
    EXPECT_EQ(filesBelow(QStringLiteral("data")), QStringList());
    EXPECT_EQ(fakes.count("plc status 3 bit 8 1"), 1);
}

TEST_F(FolderTreeTest, AFullDiskWhileTheHeaderIsWrittenDeletesTheCallsFilesAndResetsTheOutputs)
{
    RecipeRecord r = trendRecipe({28}, 1e-10f);
    r.dataSaveMode = SaveAtSampling;
    useRecipe(r);
    doc->lotLinked = 1;
    doc->Measuring = 1;
    // An error output that is on goes off.
    feedTrend({1e-9});
    ASSERT_EQ(fakes.countPrefix("cmd E1"), 1);
    fakes.journal.clear();
    injectFileFault(data(QStringLiteral("LotData")), FileFault::Write, ENOSPC);
    EXPECT_EQ(doc->AutoSaveTrendFile(3), 0);
    EXPECT_EQ(filesBelow(QStringLiteral("data")), QStringList());
    EXPECT_EQ(fakes.countPrefix("cmd E0"), 1);
    EXPECT_EQ(fakes.count("plc clear"), 1);
    EXPECT_EQ(fakes.count("plc status 3 bit 8 1"), 1);
}

TEST_F(FolderTreeTest, AFailedAppendStopsTheRunWithTheTextOfItsCause)
{
    struct Case
    {
        int errnum;
        const char* box;
    };
    const Case cases[] = {
        {ENOSPC, "box It became a disk full while saving data. Stop measurement. | File error"},
        {EACCES, "box The file error occurred while saving data. Stop measurement. | File error"},
    };
    for (const Case& c : cases) {
        QDir(data(QString())).removeRecursively();
        QDir(home.path()).mkpath(QStringLiteral("data"));
        startLinkedRun();
        ASSERT_TRUE(doc->OpenRunStartFiles());
        feedTrend({1e-9});
        fakes.journal.clear();
        injectFileFault(data(QStringLiteral("LotData")), FileFault::Write, c.errnum);
        feedTrend({2e-9});
        EXPECT_EQ(fakes.count("stop"), 1);
        EXPECT_EQ(fakes.count(c.box), 1);
        EXPECT_EQ(fakes.count("plc status 3 bit 8 1"), 1);
        doc->FinishRunFiles();
        // The record torn off is not there; the one before is.
        const QStringList lot = filesBelow(QStringLiteral("data/LotData"));
        ASSERT_EQ(lot.size(), 1);
        EXPECT_EQ(recordsIn(data(QStringLiteral("LotData/") + lot[0])), 1);
        clearFileFaults();
        doc->ResetMeasurementData();
    }
}

TEST_F(FolderTreeTest, TheTwinsOfAPlcLinkedRunTakeARowPerRecordWithTheirOwnCountAndTimes)
{
    QDir(home.path()).mkpath(QStringLiteral("csv"));
    app->Auto_CSV_Save_Flag = 1;
    app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("csv"))); // a prefix: no separator
    startLinkedRun(SaveAuto);
    ASSERT_TRUE(doc->OpenRunStartFiles());
    const QString dateTwin = home.file(QStringLiteral("csvDateData/2024_01/S3_240131_120000.CSV"));
    const QString lotTwin = home.file(QStringLiteral("csvLotData/2024_01/S3_240131_120000_ABC.CSV"));
    const QByteArray header = home.read(QStringLiteral("csvLotData/2024_01/S3_240131_120000_ABC.CSV"));
    EXPECT_TRUE(header.contains("S3_240131_120000_ABC.CSV"));
    EXPECT_EQ(header.count("2024/01/31 12:00:00"), 2);
    ASSERT_TRUE(QFileInfo::exists(dateTwin));
    feedTrend({1e-9});
    QByteArray text = home.read(QStringLiteral("csvLotData/2024_01/S3_240131_120000_ABC.CSV"));
    EXPECT_EQ(text.left(header.size()).count("2024/01/31 12:00:01"), 1) << text.toStdString();
    EXPECT_TRUE(text.mid(header.size()).startsWith("       1  ,")) << text.mid(header.size()).toStdString();
    // Every header byte but the End Time line stays as written.
    const qsizetype at = header.indexOf("\"End   Time");
    ASSERT_GT(at, 0);
    EXPECT_EQ(text.left(at), header.left(at));
    const qsizetype eol = header.indexOf('\n', at) + 1;
    EXPECT_EQ(text.mid(eol, header.size() - eol), header.mid(eol));

    feedTrend({1e-9});
    fakes.plcLotId = "XYZ";
    feedTrend({1e-9});
    const QByteArray next = home.read(QStringLiteral("csvLotData/2024_01/S3_240131_120003_XYZ.CSV"));
    EXPECT_EQ(next.count("\r\n       1  ,"), 1) << next.toStdString();
    const QByteArray date = home.read(QStringLiteral("csvDateData/2024_01/S3_240131_120000.CSV"));
    EXPECT_EQ(date.count("\r\n       3  ,"), 1);
    EXPECT_TRUE(date.endsWith("\r\n"));
    doc->FinishRunFiles();
    EXPECT_FALSE(doc->TrendTwins[ZtxFileLot].isOpen());
    EXPECT_FALSE(doc->TrendTwins[ZtxFileDate].isOpen());
}

TEST_F(FolderTreeTest, ATwinThatCannotBeCreatedIsSkippedAndTheRunGoesOn)
{
    app->Auto_CSV_Save_Flag = 1;
    app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("no csv folder/")));
    startLinkedRun(SaveAuto);
    ASSERT_TRUE(doc->OpenRunStartFiles());
    EXPECT_FALSE(doc->TrendTwins[ZtxFileDate].isOpen());
    feedTrend({1e-9});
    EXPECT_EQ(fakes.count("stop"), 0);
    EXPECT_EQ(doc->AutoSaveCounts[ZtxFileDate], 1);
}

namespace {

// The twins as they have always been written: a trend lot twin and a scan
// date twin of a run with two records, header, head line and rows.
const QByteArray kTrendLotTwin = QByteArrayLiteral(
    "\"Data File Name          : \",\"S3_240131_120000_ABC.CSV\"\r\n"
    "\"Chamber Name            : \",\"\"\r\n"
    "\"Equipment Name          : \",\"\"\r\n"
    "\"Sensor Type             : \",\"MDW101              \"\r\n"
    "\"Sensor No               : \",3\r\n"
    "\"Recipe No               : \",1\r\n"
    "\"Recipe Name             : \",\"trend\"\r\n"
    "\"Mode                    : \",\"Trend Mode\"\r\n"
    "\"Measurement Mass        : \",28,32,--,--,--,--,--,--,--,--,--,--,--,--,--,--,--,--,--,--\r\n"
    "\"Speed                   : \",500   ,\"msec\"\r\n"
    "\"Movement Average Num.   : \",1,\"Count\"\r\n"
    "\"Interval                : \",1000  ,\"msec\"\r\n"
    "\"Save Interval           : \",1,\"Count\"\r\n"
    "\"Start Valve Status      : \",\"All Close\"\r\n"
    "\"End   Valve Status      : \",\"Continue\"\r\n"
    "\"Ionization Voltage      : \",0     ,\"eV\"\r\n"
    "\"Range Value             : \",\"Auto Range\"\r\n"
    "\"Data Type               : \",\"Ion Current\"\r\n"
    "\"Partial Press Reference : \",\"Calibration Pressure\"\r\n"
    "\"Pressure Unit           : \",\"[Pa]\"\r\n"
    "\"Analog CH.1 Data Type   : \",\"Pressure\"\r\n"
    "\"Analog CH.2 Data Type   : \",\"Pressure\"\r\n"
    "\"Select FIL              : \",\"FIL1\"\r\n"
    "\"Select SEM / FC         : \",\"SEM\"\r\n"
    "\"SEM Voltage             : \",-2.000,\"kV\"\r\n"
    "\"Convert Amp.->Prs.      : \",\"Pressure  \",1.00E-05,\"Ion Electric Current\",1.00E-10\r\n"
    "\"Convert Analog1->Prs.   : \",\"Cnv. Value\",0\r\n"
    "\"Convert Analog1->Temp.  : \",\"Max Tmp.\",0       ,\"Min Tmp.\",0       \r\n"
    "\"Convert Analog2->Prs.   : \",\"Cnv. Value\",0\r\n"
    "\"Convert Analog2->Temp.  : \",\"Max Tmp.\",0       ,\"Min Tmp.\",0       \r\n"
    "\"Start Time              : \",2024/01/31 12:00:00\r\n"
    "\"End   Time              : \",2024/01/31 12:00:02\r\n"
    "\"Emission current        : \",\"Nothing\"\r\n"
    "\"SEM interlock           : \",\"Nothing\"\r\n"
    "\"Ar Display              : \",\"Nonactive\",0\r\n"
    "\r\n"
    "\r\n"
    "\"Chamber Name                : \",\"\"\r\n"
    "\r\n"
    ",,,,,,,,,28,32,--,--,--,--,--,--,--,--,--,--,--,--,--,--,--,--,--,--\r\n"
    "\"Count   \",\"ElaspsedTime\"   ,\"Time     \"   ,\"Substrate No\",\"Lot ID                        \",\"Step ID "
    "\",\"Analog1\" ,\"Analog2\" ,\"T.P \"   ,     1   ,     2   ,     3   ,     4   ,     5   ,     6   ,     7   ,   "
    "  8   ,     9   ,    10   ,    11   ,    12   ,    13   ,    14   ,    15   ,    16   ,    17   ,    18   ,    19 "
    "  ,    20   \r\n"
    "       1  ,000:00:00.000,2024/1/31  12:0:0:0 ,  12           ,ABC                            ,0       , 1.00E-99, "
    "1.00E-99 ,1.00E-99 , 1.50E-09, 2.25E-10, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, "
    "1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99\r\n"
    "       2  ,000:00:01.500,2024/1/31  12:0:1:500 ,  12           ,ABC                            ,0       , "
    "1.00E-99, 1.00E-99 ,1.00E-99 , 1.25E-09, 3.00E-12, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, "
    "1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, 1.00E-99, "
    "1.00E-99\r\n");
const QByteArray kScanDateTwin =
    QByteArrayLiteral("\"Data File Name          : \",\"S3_240131_130000.CSV\"\r\n"
                      "\"Chamber Name            : \",\"\"\r\n"
                      "\"Equipment Name          : \",\"\"\r\n"
                      "\"Sensor Type             : \",\"MDW101              \"\r\n"
                      "\"Sensor No               : \",3\r\n"
                      "\"Recipe No               : \",1\r\n"
                      "\"Recipe Name             : \",\"trend\"\r\n"
                      "\"Mode                    : \",\"Scan Mode\"\r\n"
                      "\"First Mass              : \",1\r\n"
                      "\"Last  Mass              : \",4\r\n"
                      "\"Speed                   : \",500   ,\"msec\"\r\n"
                      "\"Movement Average Num.   : \",1,\"Count\"\r\n"
                      "\"Interval                : \",2000  ,\"msec\"\r\n"
                      "\"Save Interval           : \",1,\"Count\"\r\n"
                      "\"Start Valve Status      : \",\"All Close\"\r\n"
                      "\"End   Valve Status      : \",\"Continue\"\r\n"
                      "\"Ionization Voltage      : \",0     ,\"eV\"\r\n"
                      "\"Range Value             : \",\"Auto Range\"\r\n"
                      "\"Data Type               : \",\"Ion Current\"\r\n"
                      "\"Partial Press Reference : \",\"Calibration Pressure\"\r\n"
                      "\"Pressure Unit           : \",\"[Pa]\"\r\n"
                      "\"Analog CH.1 Data Type   : \",\"Pressure\"\r\n"
                      "\"Analog CH.2 Data Type   : \",\"Pressure\"\r\n"
                      "\"Select FIL              : \",\"FIL1\"\r\n"
                      "\"Select SEM / FC         : \",\"SEM\"\r\n"
                      "\"SEM Voltage             : \",-2.000,\"kV\"\r\n"
                      "\"Convert Amp.->Prs.      : \",\"Pressure  \",1.00E-05,\"Ion Electric Current\",1.00E-10\r\n"
                      "\"Convert Analog1->Prs.   : \",\"Cnv. Value\",0\r\n"
                      "\"Convert Analog1->Temp.  : \",\"Max Tmp.\",0       ,\"Min Tmp.\",0       \r\n"
                      "\"Convert Analog2->Prs.   : \",\"Cnv. Value\",0\r\n"
                      "\"Convert Analog2->Temp.  : \",\"Max Tmp.\",0       ,\"Min Tmp.\",0       \r\n"
                      "\"Start Time              : \",2024/01/31 13:00:00\r\n"
                      "\"End   Time              : \",2024/01/31 13:00:02\r\n"
                      "\"Emission current        : \",\"Nothing\"\r\n"
                      "\"SEM interlock           : \",\"Nothing\"\r\n"
                      "\r\n"
                      "\r\n"
                      "\"Count   \",\"ElapsedTime\"   ,\"Time    \"   ,\"Substrate No\",\"Lot ID                       "
                      " \",\"Step ID \",\"A1    \" ,\"A2    \" ,\"T.P \"   ,     1   ,     2   ,     3   ,     4   \r\n"
                      "       1  ,000:00:00.000,2024/1/31  13:0:0:0,   12          , ABC                            ,0 "
                      "      , 1.00E-99 ,1.00E-99 ,1.00E-99 , 1.00E-09, 2.00E-09, 3.00E-09, 4.00E-09\r\n"
                      "       2  ,000:00:01.000,2024/1/31  13:0:1:0,   12          , ABC                            ,0 "
                      "      , 1.00E-99 ,1.00E-99 ,1.00E-99 , 1.00E-09, 2.00E-09, 3.00E-09, 4.00E-09\r\n");

} // namespace

TEST_F(FolderTreeTest, TheTwinsOfATrendAndOfAScanRunKeepTheirBytes)
{
    QDir(home.path()).mkpath(QStringLiteral("csv"));
    app->Auto_CSV_Save_Flag = 1;
    app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("csv/")));
    startLinkedRun(SaveAuto);
    ASSERT_TRUE(doc->OpenRunStartFiles());
    feedTrend({1.5e-9, 2.25e-10});
    clock_.advance(500);
    feedTrend({1.25e-9, 3e-12});
    doc->Measuring = 0;
    doc->FinishRunFiles();
    const QByteArray trend = home.read(QStringLiteral("csv/LotData/2024_01/S3_240131_120000_ABC.CSV"));
    EXPECT_EQ(trend, kTrendLotTwin) << trend.toStdString();

    doc->ResetMeasurementData();
    clock_.setTime(CTime(2024, 1, 31, 13, 0, 0));
    startLinkedRun(SaveAuto, MeasureScan);
    ASSERT_TRUE(doc->OpenRunStartFiles());
    feedScan();
    feedScan();
    doc->Measuring = 0;
    doc->FinishRunFiles();
    const QByteArray scan = home.read(QStringLiteral("csv/DateData/2024_01/S3_240131_130000.CSV"));
    EXPECT_EQ(scan, kScanDateTwin) << scan.toStdString();
}

TEST_F(FolderTreeTest, AGlassFileThatCannotBeReopenedAtAFullScanStoreStopsTheRunWithTheGlassText)
{
    struct Case
    {
        int mode;
        const char* box;
    };
    const Case cases[] = {
        {MeasureScan, "box Data saving file(Glass) cannot be created. Stop measurement. | File error"},
        {MeasureTrend, "box Data saving file cannot be created. Stop measurement. | File error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        QDir(data(QString())).removeRecursively();
        QDir(home.path()).mkpath(QStringLiteral("data"));
        doc->ResetMeasurementData();
        startLinkedRun(SaveAtSampling, c.mode);
        doc->RecordsPerStore = 2;
        ASSERT_TRUE(doc->OpenRunStartFiles());
        for (int i = 0; i < 2; ++i)
            c.mode == MeasureScan ? feedScan() : feedTrend({1e-9, 2e-9});
        fakes.journal.clear();
        clock_.advance(1000); // the new set takes a name of its own
        injectFileFault(data(QStringLiteral("GlassData")), FileFault::Open, EACCES);
        c.mode == MeasureScan ? feedScan() : feedTrend({1e-9, 2e-9});
        EXPECT_EQ(fakes.count("stop"), 1);
        EXPECT_EQ(fakes.count(c.box), 1);
        EXPECT_EQ(fakes.count("plc status 3 bit 8 1"), 1);
        clearFileFaults();
        doc->Measuring = 0;
        doc->FinishRunFiles();
    }
}

TEST_F(FolderTreeTest, AFabiseqDateTwinKeepsOnlyItsHeaderWhileItsDataFileTakesTheRecords)
{
    QDir(home.path()).mkpath(QStringLiteral("csv"));
    app->PlcFlag = 0;
    app->FabiseqFlag = 1;
    app->Auto_CSV_Save_Flag = 1;
    app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("csv/")));
    startLinkedRun(SaveAuto);
    ASSERT_TRUE(doc->IsFabiseqLinkedRun());
    ASSERT_TRUE(doc->OpenRunStartFiles());
    EXPECT_EQ(filesBelow(QStringLiteral("data")), QStringList{QStringLiteral("DateData/2024_01/S3_240131_120000.ztt")});
    const QString twin = QStringLiteral("csv/DateData/2024_01/S3_240131_120000.CSV");
    const QByteArray header = home.read(twin);
    ASSERT_FALSE(header.isEmpty());
    feedTrend({1e-9, 2e-9});
    feedTrend({1e-9, 2e-9});
    doc->Measuring = 0;
    doc->FinishRunFiles();
    EXPECT_EQ(recordsIn(data(QStringLiteral("DateData/2024_01/S3_240131_120000.ztt"))), 2);
    EXPECT_EQ(home.read(twin), header);
}

TEST_F(FolderTreeTest, AnEmptyDataFileDeletedAtItsFinishLeavesItsTwin)
{
    QDir(home.path()).mkpath(QStringLiteral("csv"));
    app->Auto_CSV_Save_Flag = 1;
    app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("csv/")));
    startLinkedRun(SaveAtSampling);
    ASSERT_TRUE(doc->OpenRunStartFiles());
    doc->Measuring = 0;
    doc->SaveAtRunEnd(false);
    EXPECT_EQ(filesBelow(QStringLiteral("data")), QStringList());
    const QStringList twins = filesBelow(QStringLiteral("csv"));
    EXPECT_EQ(twins, (QStringList{QStringLiteral("DateData/2024_01/S3_240131_120000.CSV"),
                                  QStringLiteral("GlassData/2024_01/S3_240131_120000_  12.CSV"),
                                  QStringLiteral("HourData/2024_01/S3_240131_120000.CSV"),
                                  QStringLiteral("LotData/2024_01/S3_240131_120000_ABC.CSV")}));
    for (const QString& name : twins) {
        const QByteArray text = home.read(QStringLiteral("csv/") + name);
        EXPECT_TRUE(text.endsWith("\r\n")) << name.toStdString();
        EXPECT_EQ(text.count("2024/01/31 12:00:00"), 2) << name.toStdString(); // Start and End Time
    }
}

TEST_F(FolderTreeTest, AnEmptyLotGlassOrHourFileIsKeptWhenItIsFinishedInTheFrameOfADayChange)
{
    startLinkedRun(SaveAtSampling);
    ASSERT_TRUE(doc->OpenRunStartFiles());
    // The day mark set: the empty files stay.
    doc->DayChanged = 1;
    doc->FinishHourFile();
    doc->FinishGlassFile();
    doc->FinishAutoSaveFile(2);
    EXPECT_EQ(filesBelow(QStringLiteral("data/HourData")).size(), 1);
    EXPECT_EQ(filesBelow(QStringLiteral("data/GlassData")).size(), 1);
    EXPECT_EQ(filesBelow(QStringLiteral("data/LotData")).size(), 1);
    // The day mark clear: empty files of a run saved at sampling go.
    clock_.advance(1000);
    ASSERT_EQ(doc->AutoSaveTrendHourFile(), 1);
    ASSERT_EQ(filesBelow(QStringLiteral("data/HourData")).size(), 2);
    doc->DayChanged = 0;
    doc->FinishHourFile();
    EXPECT_EQ(filesBelow(QStringLiteral("data/HourData")), QStringList{QStringLiteral("2024_01/S3_240131_120000.ztt")});
}

// A Trend run that its run control starts with the PLC's lot IDs in the
// sensor's address map is lot-linked: its date and lot trees and their CSV
// twins are written, with the chamber name, until the stop finishes them.
TEST_F(FolderTreeTest, ATrendRunStartedWithThePlcLotIdsWritesTheLotTreesWithTheirTwins)
{
    app->chamberNames.ChamberName[3] = "CH-A";
    doc->AttachSensor(3, 0);
    fakes.plcMap.lotIdFlag = true;
    fakes.plcMap.lotIdAddress = 100;
    fakes.plcLotId = "LOT1";
    QDir(home.path()).mkpath(QStringLiteral("csv"));
    app->Auto_CSV_Save_Flag = 1;
    app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("csv/")));
    RecipeRecord r = trendRecipe({28, 32});
    r.dataSaveMode = SaveAuto;
    useRecipe(r);
    DocumentRunFiles runFiles;
    RunControl::Ports ports;
    ports.files = &runFiles;
    RunControl rc(*doc, ports);
    doc->Measuring = 1;
    rc.OnStartStopReply(1);
    EXPECT_EQ(doc->lotLinked, 1);
    feedTrend({1e-9, 2e-9});
    fakes.plcLotId = "LOT2";
    feedTrend({1e-9, 2e-9});
    rc.OnStartStopReply(0);
    EXPECT_EQ(doc->lotLinked, 0);
    EXPECT_EQ(filesBelow(QStringLiteral("data")),
              (QStringList{QStringLiteral("DateData/2024_01/S3_240131_120000.ztt"),
                           QStringLiteral("GlassData/2024_01/S3_240131_120000_  12.ztt"),
                           QStringLiteral("HourData/2024_01/S3_240131_120000.ztt"),
                           QStringLiteral("LotData/2024_01/S3_240131_120000_LOT1.ztt"),
                           QStringLiteral("LotData/2024_01/S3_240131_120002_LOT2.ztt")}));
    EXPECT_EQ(recordsIn(data(QStringLiteral("DateData/2024_01/S3_240131_120000.ztt"))), 2);
    std::vector<CZTXData> lot2;
    EXPECT_EQ(recordsIn(data(QStringLiteral("LotData/2024_01/S3_240131_120002_LOT2.ztt")), &lot2), 1);
    ASSERT_EQ(lot2.size(), 1u);
    EXPECT_STREQ(lot2[0].lotId.data(), "LOT2");
    const QByteArray twin = home.read(QStringLiteral("csv/LotData/2024_01/S3_240131_120000_LOT1.CSV"));
    EXPECT_TRUE(twin.contains("\"Chamber Name            : \",\"CH-A\"\r\n")) << twin.left(200).toStdString();
    EXPECT_TRUE(twin.contains("\"Chamber Name                : \",\"CH-A\"\r\n")) << twin.toStdString();
    EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral("csv/DateData/2024_01/S3_240131_120000.CSV"))));
}
