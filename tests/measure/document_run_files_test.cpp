// The files a run writes while it goes on: the main data file of a run saved
// "at Sampling", one streamed record per frame, and its automatic CSV file.
#include "document_file_rig.h"

#include "common/file_size_limit.h"
#include "datafiles/data_file.h"
#include "measure/run_files.h"
#include "platform/codepage.h"
#include "platform/write_failures.h"

#include <QDirIterator>
#include <QFileInfo>

using namespace ztx;

namespace {

class DocumentRunFilesTest : public DocumentFileRig
{
protected:
    void startSamplingRun(int mode = MeasureTrend)
    {
        RecipeRecord r = trendRecipe({28, 32});
        r.mode = qint8(mode);
        r.dataSaveMode = SaveAtSampling;
        useRecipe(r);
        doc->Measuring = 1;
    }

    // What a reader finds in a file right now, finished or not.
    qint32 recordsIn(const QString& path)
    {
        std::unique_ptr<CPendrixZTXDoc> reader = newDocument();
        const DataFileLoadResult result = openDataFile(path, *reader, reader->FileContext());
        return result.opened() ? reader->recordCount : -1;
    }
};

} // namespace

TEST_F(DocumentRunFilesTest, EveryFrameReachesTheMainFileAtOnceAndTheFinishTitlesTheWindow)
{
    startSamplingRun();
    ASSERT_EQ(doc->AutoSaveTrendFile(0), 1);
    EXPECT_EQ(fakes.count("plc status 3 bit 8 0"), 1);
    ASSERT_EQ(dataFiles(), QStringList{QStringLiteral("S3_260105_081500.ztt")});
    const QString path = dataFile(QStringLiteral("S3_260105_081500.ztt"));
    EXPECT_EQ(recordsIn(path), 0);
    for (int i = 1; i <= 3; ++i) {
        feedTrend({1e-9 * i, 2e-9});
        EXPECT_EQ(recordsIn(path), i) << "after frame " << i;
    }
    // The document keeps its records while the file grows.
    EXPECT_EQ(doc->RecordCount(), 3u);

    doc->Measuring = 0;
    app->chamberNames.ChamberName[3] = "CH-A";
    doc->FinishAutoSaveFile(0);
    EXPECT_EQ(doc->AutoSaveMainActive, 0);
    EXPECT_FALSE(doc->AutoSaveFiles[ZtxFileMain].isOpen());
    EXPECT_EQ(doc->PathName, path);
    EXPECT_EQ(fakes.count("title Sensor 3 CH-A -connecting- S3_260105_081500"), 1);
    EXPECT_EQ(doc->Modified, 0);
    std::unique_ptr<CPendrixZTXDoc> opened = newDocument();
    ASSERT_TRUE(opened->OnOpenDocument(path));
    ASSERT_EQ(opened->RecordCount(), 3u);
    EXPECT_EQ(opened->records[2].values, doc->records[2].values);
    // A second finish finds the group inactive and does nothing.
    fakes.journal.clear();
    doc->FinishAutoSaveFile(0);
    EXPECT_EQ(fakes.countPrefix("title "), 0);
}

TEST_F(DocumentRunFilesTest, ARunThatNeverReachedItsFirstRecordLeavesNoScanOrTrendFile)
{
    struct Case
    {
        int mode;
        bool kept;
    };
    for (const Case c : {Case{MeasureTrend, false}, Case{MeasureHeLeak, true}}) {
        SCOPED_TRACE(c.mode);
        for (const QString& name : dataFiles())
            QFile::remove(dataFile(name));
        startSamplingRun(c.mode);
        ASSERT_EQ(doc->AutoSaveTrendFile(0), 1);
        doc->FinishAutoSaveFile(0);
        EXPECT_EQ(dataFiles().size(), c.kept ? 1 : 0);
    }
}

TEST_F(DocumentRunFilesTest, EachOpenTypeOpensItsOwnFilesAndOnlyInARecordMode)
{
    struct Case
    {
        const char* what;
        int openType;
        int mode;
        QStringList files;
    };
    const Case cases[] = {
        {"main file", 0, MeasureTrend, {QStringLiteral("S3_260105_081500.ztt")}},
        {"date file", 1, MeasureTrend, {QStringLiteral("DateData/2026_01/S3_260105_081500.ztt")}},
        // Without its link the lot file of open type 3 is not written.
        {"date and lot files", 3, MeasureTrend, {QStringLiteral("DateData/2026_01/S3_260105_081500.ztt")}},
        {"analog run", 0, MeasureAnalog, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(home.file(QStringLiteral("data"))).removeRecursively();
        QDir(home.path()).mkpath(QStringLiteral("data"));
        RecipeRecord r = trendRecipe({28});
        r.mode = qint8(c.mode);
        r.dataSaveMode = SaveAtSampling;
        useRecipe(r);
        EXPECT_EQ(doc->AutoSaveTrendFile(c.openType), c.files.isEmpty() ? 0 : 1);
        QStringList found;
        QDirIterator it(home.file(QStringLiteral("data")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(home.file(QStringLiteral("data"))).relativeFilePath(it.next());
        EXPECT_EQ(found, c.files);
        for (StreamedDataFile& f : doc->AutoSaveFiles)
            f.discard();
        doc->AutoSaveMainActive = 0;
    }
    // The scan opener does not open the file of a trend run.
    startSamplingRun();
    EXPECT_EQ(doc->AutoSaveScanFile(0), 0);
}

TEST_F(DocumentRunFilesTest, ARunBegunWithinTheSecondOfAnEarlierOneGetsTheNextFreeName)
{
    startSamplingRun();
    ASSERT_EQ(doc->AutoSaveTrendFile(0), 1);
    feedTrend({1e-9});
    doc->FinishAutoSaveFile(0);
    clock_.setTime(CTime(kStart));
    ASSERT_EQ(doc->AutoSaveTrendFile(0), 1);
    feedTrend({1e-9});
    doc->FinishAutoSaveFile(0);
    EXPECT_EQ(dataFiles(),
              (QStringList{QStringLiteral("S3_260105_081500.ztt"), QStringLiteral("S3_260105_081500_2.ztt")}));
}

TEST_F(DocumentRunFilesTest, AMainFileThatCannotBeCreatedSetsThePlcFileBit)
{
    startSamplingRun();
    // A data folder that cannot be made: a file of its name is in the way.
    home.write("missing", "not a folder");
    app->sensorSettings[3].SaveFolder = home.file(QStringLiteral("missing/"));
    EXPECT_EQ(doc->AutoSaveTrendFile(0), 0);
    EXPECT_EQ(doc->AutoSaveMainActive, 0);
    EXPECT_EQ(fakes.count("plc status 3 bit 8 1"), 1);
    // Frames of the run then write nowhere and nothing stops.
    feedTrend({1e-9});
    EXPECT_EQ(doc->RecordCount(), 1u);
    EXPECT_EQ(fakes.count("stop"), 0);
}

TEST_F(DocumentRunFilesTest, AFailedAppendStopsTheRunWithTheFileErrorBox)
{
    startSamplingRun();
    ASSERT_EQ(doc->AutoSaveTrendFile(0), 1);
    feedTrend({1e-9});
    const qint64 size = QFileInfo(dataFile(dataFiles().value(0))).size();
    {
        const FileSizeLimit limit(rlim_t(size + 10));
        feedTrend({1e-9});
    }
    EXPECT_EQ(fakes.count("stop"), 1);
    EXPECT_EQ(fakes.count("plc status 3 bit 8 1"), 1);
    EXPECT_EQ(fakes.count("box The file error occurred while saving data. Stop measurement. | File error"), 1);
    // The record torn off the file is not there; the one before is.
    EXPECT_EQ(recordsIn(dataFile(dataFiles().value(0))), 1);
}

TEST_F(DocumentRunFilesTest, AFullStoreEndsTheMainFileAndOpensTheNext)
{
    startSamplingRun();
    doc->RecordsPerStore = 2;
    ASSERT_EQ(doc->AutoSaveTrendFile(0), 1);
    for (int i = 0; i < 3; ++i)
        feedTrend({1e-9});
    const QStringList files = dataFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(recordsIn(dataFile(files[0])), 2);
    EXPECT_EQ(recordsIn(dataFile(files[1])), 1);
    EXPECT_EQ(files[1], QStringLiteral("S3_260105_081503.ztt"));
    EXPECT_EQ(doc->RecordCount(), 1u);
    EXPECT_EQ(doc->AutoSaveMainActive, 1);
}

TEST_F(DocumentRunFilesTest, TheAutomaticCsvFileTakesEveryRecordAndAFileThatCannotOpenStopsTheRun)
{
    QDir(home.path()).mkpath(QStringLiteral("csv"));
    app->Auto_CSV_Save_Flag = 1;
    app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("csv/")));
    startSamplingRun();
    feedTrend({1e-9, 2e-9});
    EXPECT_EQ(fakes.withPrefix("child "), (std::vector<std::string>{"child Writing", "child closed"}));
    const QString csv = home.file(QStringLiteral("csv/S3_260105_081501.CSV"));
    ASSERT_EQ(doc->CsvExport.trendCsvName, csv);
    EXPECT_EQ(doc->CsvExport.automaticForm, 0);
    feedTrend({1e-9, 2e-9});
    feedTrend({1e-9, 2e-9});
    const QByteArray text = home.read(QStringLiteral("csv/S3_260105_081501.CSV"));
    EXPECT_TRUE(text.contains("End   Time")) << text.toStdString();
    EXPECT_EQ(text.count("\r\n       3  ,"), 1) << text.toStdString();
    EXPECT_EQ(fakes.count("stop"), 0);

    doc->CsvExport.trendCsvName = home.file(QStringLiteral("no folder/run.CSV"));
    feedTrend({1e-9, 2e-9});
    EXPECT_EQ(fakes.count("stop"), 1);
    EXPECT_EQ(fakes.count("box Can not open CSV file. Stop measurement. | File error"), 1);
}

TEST_F(DocumentRunFilesTest, AFullDiskUnderTheCsvFileStopsTheRunWithTheDiskFullBox)
{
    QDir(home.path()).mkpath(QStringLiteral("csv"));
    app->Auto_CSV_Save_Flag = 1;
    app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("csv/")));
    startSamplingRun();
    feedTrend({1e-9, 2e-9});
    doc->CsvExport.trendCsvName = QStringLiteral("/dev/full");
    feedTrend({1e-9, 2e-9});
    EXPECT_EQ(fakes.count("stop"), 1);
    EXPECT_EQ(fakes.count("box It became a disk full while saving data. Stop measurement. | File error"), 1);
}

TEST_F(DocumentRunFilesTest, TheStartReplyOpensTheMainFileOfARunSavedAtSampling)
{
    DocumentRunFiles runFiles;
    useRecipe(trendRecipe({28}));
    EXPECT_TRUE(runFiles.OpenRunFiles(*doc));
    EXPECT_TRUE(dataFiles().isEmpty());

    startSamplingRun();
    EXPECT_TRUE(runFiles.OpenRunFiles(*doc));
    EXPECT_EQ(dataFiles().size(), 1);
    EXPECT_EQ(doc->AutoSaveMainActive, 1);
    feedTrend({1e-9});
    runFiles.EndRun(*doc, false);
    EXPECT_EQ(doc->AutoSaveMainActive, 0);
    EXPECT_EQ(recordsIn(dataFile(dataFiles().value(0))), 1);

    // A data folder that cannot be made: a file of its name is in the way.
    home.write("missing", "not a folder");
    app->sensorSettings[3].SaveFolder = home.file(QStringLiteral("missing/"));
    EXPECT_FALSE(runFiles.OpenRunFiles(*doc));
    EXPECT_EQ(fakes.count("box Data saving file cannot be created. Stop measurement. | File error"), 1);
}

TEST_F(DocumentRunFilesTest, TheRunEndSavesByTheRecipeAndAnAbortedRunAlways)
{
    QDir(home.path()).mkpath(QStringLiteral("csv"));
    app->Auto_CSV_Save_Flag = 1;
    app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("csv/")));
    struct Case
    {
        int saveMode;
        bool abnormal;
        bool saved;
        bool csv;
    };
    const Case cases[] = {
        {SaveAuto, false, true, true},        {SaveAuto, true, true, true},    {SaveConfirmation, false, false, false},
        {SaveConfirmation, true, true, true}, {SaveNone, false, false, false}, {SaveNone, true, true, false},
    };
    DocumentRunFiles runFiles;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "save mode " << c.saveMode << (c.abnormal ? " aborted" : ""));
        QDir(home.file(QStringLiteral("csv"))).removeRecursively();
        QDir(home.path()).mkpath(QStringLiteral("csv"));
        for (const QString& name : dataFiles())
            QFile::remove(dataFile(name));
        RecipeRecord r = trendRecipe({28});
        r.dataSaveMode = qint8(c.saveMode);
        useRecipe(r);
        feedTrend({1e-9});
        runFiles.EndRun(*doc, c.abnormal);
        EXPECT_EQ(dataFiles().size(), c.saved ? 1 : 0);
        EXPECT_EQ(QDir(home.file(QStringLiteral("csv"))).entryList(QDir::Files).size(), c.csv ? 1 : 0);
        doc->ResetMeasurementData();
    }
}

TEST_F(DocumentRunFilesTest, TheCsvFolderIsTestedAsItsPrefixStands)
{
    DocumentRunFiles runFiles;
    QDir(home.path()).mkpath(QStringLiteral("csv"));
    struct Case
    {
        const char* folder;
        bool exists;
    };
    const Case cases[] = {{"csv/", true}, {"csv", true}, {"missing/", false}, {"csvS", false}};
    for (const Case& c : cases) {
        app->Auto_CSV_Save_Path = toCp932(home.file(QString::fromLatin1(c.folder)));
        EXPECT_EQ(runFiles.CsvFolderExists(*doc), c.exists) << c.folder;
    }
}

// The first file of a run saved "at Sampling" makes a missing data folder;
// one that cannot be made fails the open, and the status line names it.
TEST_F(DocumentRunFilesTest, TheFirstFileOfARunMakesAMissingDataFolder)
{
    std::vector<QString> reported;
    setWriteFailureSink([&](const QString& text) { reported.push_back(text); });
    app->sensorSettings[3].SaveFolder = home.file(QStringLiteral("program/S3/"));
    startSamplingRun();
    ASSERT_EQ(doc->AutoSaveTrendFile(0), 1);
    EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral("program/S3/S3_260105_081500.ztt"))));
    doc->FinishAutoSaveFile(0);

    home.write("blocked", "a file where the folder should be");
    app->sensorSettings[3].SaveFolder = home.file(QStringLiteral("blocked/S3/"));
    EXPECT_EQ(doc->AutoSaveTrendFile(0), 0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].contains(home.file(QStringLiteral("blocked/S3/")))) << reported[0].toStdString();
    EXPECT_TRUE(reported[0].contains(QStringLiteral("is a file, not a folder"))) << reported[0].toStdString();
    setWriteFailureSink({});
    forgetWriteFailures();
}

namespace {

// The run files that can fail under a run saved "at Sampling".
enum class RunFileFault
{
    DataFileDiskFull,
    DataFolderBlocked,
    CsvFileDiskFull,
    CsvFolderMissing,
};

struct RunFileFaultCase
{
    const char* name;
    RunFileFault fault;
    const char* textPart; // what the alarm-log line and the status bar say
};

class DocumentRunFileFaultTest : public DocumentRunFilesTest, public ::testing::WithParamInterface<RunFileFaultCase>
{
protected:
    void SetUp() override
    {
        forgetWriteFailures();
        setWriteFailureSink([this](const QString& text) { statusBar.push_back(text); });
    }
    void TearDown() override
    {
        setWriteFailureSink({});
        forgetWriteFailures();
    }

    void startCsvRun()
    {
        QDir(home.path()).mkpath(QStringLiteral("csv"));
        app->Auto_CSV_Save_Flag = 1;
        app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("csv/")));
        startSamplingRun();
        feedTrend({1e-9, 2e-9});
    }

    // One failing write of the case's file; called twice by the test.
    void failOnce(RunFileFault fault)
    {
        switch (fault) {
        case RunFileFault::DataFileDiskFull: {
            const qint64 size = QFileInfo(dataFile(dataFiles().value(0))).size();
            const FileSizeLimit limit(rlim_t(size + 10));
            feedTrend({1e-9});
            break;
        }
        case RunFileFault::DataFolderBlocked: EXPECT_EQ(doc->AutoSaveTrendFile(0), 0); break;
        case RunFileFault::CsvFileDiskFull:
        case RunFileFault::CsvFolderMissing: feedTrend({1e-9, 2e-9}); break;
        }
    }

    std::vector<QString> statusBar;
};

} // namespace

// A run's data or CSV file that cannot be written is one not-OK line of its
// sensor in the alarm log, with the status bar's text, however many records
// meet the same cause.
TEST_P(DocumentRunFileFaultTest, AFailedWriteOfARunFileIsOneAlarmLogLineWithTheStatusBarsText)
{
    const RunFileFaultCase& c = GetParam();
    switch (c.fault) {
    case RunFileFault::DataFileDiskFull:
        startSamplingRun();
        ASSERT_EQ(doc->AutoSaveTrendFile(0), 1);
        feedTrend({1e-9});
        break;
    case RunFileFault::DataFolderBlocked:
        startSamplingRun();
        home.write("blocked", "a file where the folder should be");
        app->sensorSettings[3].SaveFolder = home.file(QStringLiteral("blocked/S3/"));
        feedTrend({1e-9});
        break;
    case RunFileFault::CsvFileDiskFull:
        startCsvRun();
        doc->CsvExport.trendCsvName = QStringLiteral("/dev/full");
        break;
    case RunFileFault::CsvFolderMissing:
        startCsvRun();
        doc->CsvExport.trendCsvName = home.file(QStringLiteral("no folder/run.CSV"));
        break;
    }
    ASSERT_TRUE(fakes.withPrefix("log calc 0 ").empty());
    failOnce(c.fault);
    failOnce(c.fault);

    const std::vector<std::string> lines = fakes.withPrefix("log calc 0 ");
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find(c.textPart), std::string::npos) << lines[0];
    ASSERT_EQ(statusBar.size(), 1u) << c.name;
    EXPECT_EQ("log calc 0 " + fromCp932(toCp932(statusBar[0])).toStdString(), lines[0]);
    // The document goes on holding its records.
    EXPECT_GE(doc->RecordCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentRunFileFaultTest,
    ::testing::Values(RunFileFaultCase{"data file, full disk", RunFileFault::DataFileDiskFull, ".ztt"},
                      RunFileFaultCase{"data folder, a file in its way", RunFileFault::DataFolderBlocked,
                                       "is a file, not a folder"},
                      RunFileFaultCase{"CSV file, full disk", RunFileFault::CsvFileDiskFull, "/dev/full"},
                      RunFileFaultCase{"CSV file, folder missing", RunFileFault::CsvFolderMissing, "no folder/run.CSV"}),
    [](const ::testing::TestParamInfo<RunFileFaultCase>& info) {
        switch (info.param.fault) {
        case RunFileFault::DataFileDiskFull: return std::string("DataFileDiskFull");
        case RunFileFault::DataFolderBlocked: return std::string("DataFolderBlocked");
        case RunFileFault::CsvFileDiskFull: return std::string("CsvFileDiskFull");
        case RunFileFault::CsvFolderMissing: return std::string("CsvFolderMissing");
        }
        return std::string();
    });
