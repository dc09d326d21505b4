// Save and Save As with the sensor window's dialog, the run save under the
// run name, the save of a full store and the saving at a run's end by the
// recipe's save mode.
#include "document_file_rig.h"

#include "datafiles/data_file.h"
#include "measure/csv_document.h"
#include "platform/codepage.h"
#include "platform/durable_file.h"

#include <QFileInfo>

#include <cerrno>

using namespace ztx;

namespace {

const char* const kTrendFilters = "Trend data (*.ztt);;Scan data (*.zts);;Analog data (*.zta);;All files (*.*)";

class DocumentSavingTest : public DocumentFileRig
{
protected:
    DocumentSavingTest()
    {
        clock_.setTime(CTime(2024, 1, 31, 11, 59, 59));
        app->chamberNames.ChamberName[3] = "CH-A";
    }
    ~DocumentSavingTest() override { clearFileFaults(); }

    void startRun(int saveMode, int mode = MeasureTrend)
    {
        RecipeRecord r = trendRecipe({28, 32});
        r.mode = qint8(mode);
        r.dataSaveMode = qint8(saveMode);
        useRecipe(r);
        doc->Measuring = 1;
    }

    qint32 recordsIn(const QString& path)
    {
        std::unique_ptr<CPendrixZTXDoc> reader = newDocument();
        const DataFileLoadResult result = openDataFile(path, *reader, reader->FileContext());
        return result.opened() ? reader->recordCount : -1;
    }

    std::string asked(const QString& caption, const QString& name, const char* suffix, const char* filters) const
    {
        return "ask " + caption.toStdString() + " | " + name.toStdString() + " | " + suffix + " | " + filters;
    }
};

} // namespace

TEST_F(DocumentSavingTest, SaveAsksWithTheRunNameAndTitlesTheWindowAfterASave)
{
    startRun(SaveConfirmation);
    feedTrend({1e-9});
    doc->Measuring = 0;
    fakes.journal.clear();
    const QString chosen = dataFile(QStringLiteral("kept.ztt"));
    fakes.savePathAnswer = chosen;
    EXPECT_EQ(doc->OnFileSave(), 1);
    EXPECT_EQ(fakes.journal.front(),
              asked(QStringLiteral("Save  Sensor3"), dataFile("S3_240131_120000.ztt"), "ztt", kTrendFilters));
    EXPECT_EQ(recordsIn(chosen), 1);
    EXPECT_EQ(doc->PathName, chosen);
    EXPECT_EQ(doc->fileTitle, QStringLiteral("kept"));
    EXPECT_EQ(fakes.journal.back(), "title Sensor 3 CH-A -connecting- kept");
    EXPECT_EQ(mainFrame.journal.back(), "recent " + chosen.toStdString());
    EXPECT_EQ(doc->Modified, 0);
}

TEST_F(DocumentSavingTest, SaveOfAnAnalogDocumentWritesNothingAndOfAnEmptyOneAsksNothing)
{
    struct Case
    {
        int mode;
        int result;
    };
    for (const Case c : {Case{MeasureAnalog, 1}, Case{MeasureScan, 0}, Case{MeasureTrend, 0}, Case{MeasureDegas, 0}}) {
        doc->measureMode = c.mode;
        fakes.journal.clear();
        EXPECT_EQ(doc->OnFileSave(), c.result) << c.mode;
        EXPECT_EQ(fakes.countPrefix("ask "), 0) << c.mode;
    }
    EXPECT_TRUE(dataFiles().isEmpty());
}

TEST_F(DocumentSavingTest, AFailedSaveKeepsPathNameTitleAndTheModifiedMark)
{
    startRun(SaveConfirmation);
    feedTrend({1e-9});
    doc->Measuring = 0;
    doc->PathName = QStringLiteral("before.ztt");
    doc->Title = QStringLiteral("before");
    const QString chosen = dataFile(QStringLiteral("kept.ztt"));
    fakes.savePathAnswer = chosen;
    injectFileFault(chosen, FileFault::Open, EACCES);
    EXPECT_EQ(doc->OnFileSave(), 0);
    EXPECT_EQ(doc->PathName, QStringLiteral("before.ztt"));
    EXPECT_EQ(doc->Title, QStringLiteral("before"));
    EXPECT_EQ(doc->Modified, 1);
    EXPECT_EQ(fakes.countPrefix("title "), 0);
    EXPECT_EQ(mainFrame.journal.size(), 1u); // the framework's box
}

TEST_F(DocumentSavingTest, SaveAsProposesThePathNameWithTheBackgroundMarkInTheFileNameOnly)
{
    startRun(SaveConfirmation);
    feedTrend({1e-9});
    doc->Measuring = 0;
    doc->BackgroundSubtracted = 1;
    struct Case
    {
        const char* pathName;
        QString proposed;
    };
    const QString folder = app->SaveFolder(3);
    const Case cases[] = {
        {"/d/S3_240131_120000.ztt", QStringLiteral("/d/S3_240131_120000_BG.ztt")},
        {"/d/S3_240131_120000_BG.ztt", QStringLiteral("/d/S3_240131_120000_BG.ztt")},
        {"/d.ztt/run.zts", QStringLiteral("/d.ztt/run_BG.zts")},
        {"/d.ztt/run", QStringLiteral("/d.ztt/run_BG")},
        // A fresh store's name has no folder: the dialog opens in the data folder.
        {"S3_240131_120000.ztt", folder + QStringLiteral("S3_240131_120000_BG.ztt")},
    };
    for (const Case& c : cases) {
        fakes.journal.clear();
        doc->PathName = QString::fromLatin1(c.pathName);
        doc->OnFileSaveAs();
        EXPECT_EQ(fakes.journal.front(), asked(QStringLiteral("Save As  Sensor3"), c.proposed, "ztt", kTrendFilters))
            << c.pathName;
    }
    // Cancelled: nothing written, the whole-records mark stays for the next save.
    EXPECT_TRUE(doc->wholeRecordsMark);
    EXPECT_TRUE(dataFiles().isEmpty());
    // Without a path name Save As is Save, and a background-subtracted
    // trend document proposes "_BG" there too.
    fakes.journal.clear();
    doc->PathName = QStringLiteral(" ");
    doc->OnFileSaveAs();
    EXPECT_EQ(fakes.journal.front(),
              asked(QStringLiteral("Save  Sensor3"), dataFile("S3_240131_120000_BG.ztt"), "ztt", kTrendFilters));
}

TEST_F(DocumentSavingTest, TheRunSaveNamesTheFileWithTheInspectionTextsAndTitlesTheWindow)
{
    startRun(SaveAuto);
    feedTrend({1e-9});
    InspectionProgress::Entry& tp = fakes.inspection.procedure[InspectionProgress::TpCalib];
    tp.state = 70;
    tp.texts = {QStringLiteral("_FC_400uA"), QStringLiteral("_SEM")};
    InspectionProgress::Entry& mass = fakes.inspection.procedure[InspectionProgress::Mass];
    mass.state = 80; // an analog procedure: not for a trend run
    mass.texts[0] = QStringLiteral("_M");
    doc->Measuring = 0;
    doc->SaveAtRunEnd(false);
    ASSERT_EQ(dataFiles(), QStringList{QStringLiteral("S3_240131_120000_FC_400uA.ztt")});
    EXPECT_EQ(doc->PathName, dataFile(QStringLiteral("S3_240131_120000_FC_400uA.ztt")));
    EXPECT_EQ(fakes.journal.back(), "title Sensor 3 CH-A -connecting- S3_240131_120000_FC_400uA");
    // A second run save within the same second never replaces the first file.
    doc->SaveRunData();
    EXPECT_EQ(dataFiles().size(), 2);
}

TEST_F(DocumentSavingTest, TheRunEndSavesByTheRecipe)
{
    QDir(home.path()).mkpath(QStringLiteral("csv"));
    app->Auto_CSV_Save_Flag = 1;
    app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("csv/")));
    // Confirmation: the Save dialog, then the Save As Text dialog.
    startRun(SaveConfirmation);
    feedTrend({1e-9});
    fakes.journal.clear();
    doc->SaveAtRunEnd(false);
    const std::vector<std::string> asks = fakes.withPrefix("ask ");
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[0].rfind("ask Save  Sensor3 | ", 0), 0u);
    EXPECT_EQ(asks[1].rfind("ask Save As Text.  Sensor 3 | ", 0), 0u);
    EXPECT_TRUE(asks[1].find("| CSV | Text file (*.CSV);;All files (*.*)") != std::string::npos) << asks[1];
    // No save and no record: nothing at all.
    doc->ResetMeasurementData();
    startRun(SaveAuto);
    doc->SaveAtRunEnd(false);
    EXPECT_TRUE(dataFiles().isEmpty());
}

TEST_F(DocumentSavingTest, SaveModifiedYesStopsTheRunAndSaves)
{
    startRun(SaveAuto);
    feedTrend({1e-9});
    fakes.journal.clear();
    EXPECT_EQ(doc->SaveModified(), 1);
    EXPECT_EQ(fakes.withPrefix("box ").front(), "box Save the measurement data?  Sensor3 | Confirmation");
    EXPECT_EQ(fakes.count("stop"), 1);
    EXPECT_EQ(fakes.countPrefix("ask Save  Sensor3 | "), 1);
}

TEST_F(DocumentSavingTest, AFullStoreIsSavedWholeAndItsNextFrameStartsTheNextStore)
{
    startRun(SaveNone);
    doc->RecordsPerStore = 3;
    for (int i = 0; i < 4; ++i)
        feedTrend({1e-9 * (i + 1)});
    ASSERT_EQ(dataFiles(), QStringList{QStringLiteral("S3_240131_120000.ztt")});
    EXPECT_EQ(recordsIn(dataFile(QStringLiteral("S3_240131_120000.ztt"))), 3);
    ASSERT_EQ(doc->RecordCount(), 1u);
    EXPECT_FLOAT_EQ(doc->records[0].values[0], 4e-9f);
    EXPECT_EQ(doc->Title, QStringLiteral("Sensor 3 MDW101 -measuring-"));
}

TEST_F(DocumentSavingTest, The300001stFrameSavesRecords0To299999AndBecomesRecord0OfTheNextStore)
{
    startRun(SaveNone);
    ASSERT_EQ(doc->RecordsPerStore, 300000);
    ztx::TrendReply reply;
    reply.values[0] = 1e-9;
    const QByteArray frame = ztx::buildTrendReply(3, reply);
    reply.values[0] = 7e-9;
    const QByteArray last = ztx::buildTrendReply(3, reply);
    for (int i = 0; i <= 300000; ++i) {
        const QByteArray& f = i == 300000 ? last : frame;
        clock_.advance(1000);
        doc->SetReceiveBuffer(f, CTime::GetCurrentTime());
        ASSERT_EQ(doc->CheckMeasureReply(int(f.size()), 0), 0);
        doc->OnReceiveData();
        if (i % 10000 == 0)
            fakes.journal.clear();
    }
    ASSERT_EQ(dataFiles(), QStringList{QStringLiteral("S3_240131_120000.ztt")});
    std::unique_ptr<CPendrixZTXDoc> reader = newDocument();
    ASSERT_TRUE(openDataFile(dataFile(QStringLiteral("S3_240131_120000.ztt")), *reader, reader->FileContext()).opened());
    ASSERT_EQ(reader->recordCount, 300000);
    EXPECT_EQ(reader->records[0].time, CTime(2024, 1, 31, 12, 0, 0).GetTime());
    EXPECT_EQ(reader->records[299999].time, CTime(2024, 1, 31, 12, 0, 0).GetTime() + 299999);
    EXPECT_FLOAT_EQ(reader->records[299999].values[0], 1e-9f);
    ASSERT_EQ(doc->RecordCount(), 1u);
    EXPECT_FLOAT_EQ(doc->records[0].values[0], 7e-9f);
    EXPECT_EQ(doc->records[0].time, CTime(2024, 1, 31, 12, 0, 0).GetTime() + 300000);
    EXPECT_DOUBLE_EQ(doc->records[0].elapsed[ZtxFileMain], 0.0);
}

TEST_F(DocumentSavingTest, AFullStoreThatTheDataFolderRefusesGoesUnderTheBareNameAndTwoRefusalsAreShown)
{
    const QString previous = QDir::currentPath();
    QDir(home.path()).mkpath(QStringLiteral("cwd"));
    QDir::setCurrent(home.file(QStringLiteral("cwd")));
    startRun(SaveAuto);
    feedTrend({1e-9});
    injectFileFault(dataFile(QString()), FileFault::Open, EACCES);
    doc->SaveFullDataFile();
    EXPECT_EQ(doc->PathName, QStringLiteral("S3_240131_120000.ztt"));
    EXPECT_EQ(recordsIn(home.file(QStringLiteral("cwd/S3_240131_120000.ztt"))), 1);
    EXPECT_EQ(fakes.count("plc status 3 bit 8 1"), 0);

    injectFileFault(dataFile(QString()), FileFault::Open, EACCES);
    injectFileFault(home.file(QStringLiteral("cwd")), FileFault::Open, EACCES);
    injectFileFault(QStringLiteral("S3_"), FileFault::Open, EACCES);
    doc->SaveFullDataFile();
    QDir::setCurrent(previous);
    EXPECT_EQ(fakes.count("plc status 3 bit 8 1"), 1);
    const std::vector<std::string> boxes = fakes.withPrefix("box ");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(dataFile(QStringLiteral("S3_240131_120000.ztt")).toStdString()), std::string::npos);
    EXPECT_NE(boxes[0].find("cwd/S3_240131_120000_2.ztt"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("| File error"), std::string::npos);
}

TEST_F(DocumentSavingTest, ASaveCycleWithNoSaveSavesNothingAndStartsAnEmptyStore)
{
    RecipeRecord r = trendRecipe({28});
    r.dataSaveMode = SaveNone;
    r.run.trendRunKind = 2;
    r.run.trendEndTimeMinutes = 1;
    useRecipe(r);
    for (int i = 0; i < 61; ++i)
        feedTrend({1e-9});
    EXPECT_EQ(doc->RecordCount(), 0u);
    EXPECT_TRUE(dataFiles().isEmpty());
}

TEST_F(DocumentSavingTest, TheCommandsAreOfferedByTheirRules)
{
    struct Case
    {
        const char* what;
        int mode;
        int records;
        int measuring;
        int modified;
        int background;
        bool save;
        bool saveAs;
    };
    const Case cases[] = {
        {"trend with records", MeasureTrend, 1, 0, 1, 0, true, true},
        {"not modified", MeasureTrend, 1, 0, 0, 0, false, true},
        {"measuring", MeasureTrend, 1, 1, 1, 0, false, false},
        {"background-subtracted", MeasureTrend, 1, 0, 1, 1, false, true},
        {"no records", MeasureScan, 0, 0, 1, 0, false, false},
        {"degas", MeasureDegas, 1, 0, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        doc->measureMode = c.mode;
        doc->recordCount = c.records;
        doc->Measuring = c.measuring;
        doc->Modified = c.modified;
        doc->BackgroundSubtracted = c.background;
        EXPECT_EQ(saveEnabled(*doc), c.save) << c.what;
        EXPECT_EQ(saveAsEnabled(*doc), c.saveAs) << c.what;
    }
    doc->recordCount = 0;
}

TEST_F(DocumentSavingTest, AHeLeakRunWithRatio1OnIsReadBackRecordForRecord)
{
    RecipeRecord r = trendRecipe({4, 28});
    r.mode = MeasureHeLeak;
    r.run.ratio1On = 1;
    r.run.ratio1Terms[0] = 4;
    r.run.ratio1Terms[1] = 28;
    r.dataSaveMode = SaveAuto;
    useRecipe(r);
    for (int i = 0; i < 3; ++i)
        feedTrend({1e-9 * (i + 1), 2e-9});
    doc->SaveAtRunEnd(false);
    ASSERT_EQ(dataFiles().size(), 1);
    std::unique_ptr<CPendrixZTXDoc> reader = newDocument();
    ASSERT_TRUE(openDataFile(dataFile(dataFiles()[0]), *reader, reader->FileContext()).opened());
    ASSERT_EQ(reader->recordCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reader->records[size_t(i)].values, doc->records[size_t(i)].values) << i;
        EXPECT_EQ(reader->records[size_t(i)].time, doc->records[size_t(i)].time) << i;
    }
}

// A fresh store is named in the sensor's data folder: a Save As of a run
// whose run save failed proposes that folder, never the process's own.
TEST_F(DocumentSavingTest, AFreshStoreKeepsItsDefaultNameWithTheDataFolder)
{
    startRun(SaveAuto);
    doc->ResetMeasurementData();
    EXPECT_EQ(doc->PathName, dataFile(QStringLiteral("S3_240131_115959.ztt")));
    feedTrend({1e-9});
    doc->Measuring = 0;
    fakes.journal.clear();
    doc->OnFileSaveAs();
    EXPECT_EQ(fakes.journal.front(), asked(QStringLiteral("Save As  Sensor3"), dataFile("S3_240131_115959.ztt"), "ztt",
                                           kTrendFilters));
}

// A new installation has no sensor data folders: the run's first file makes
// the folder with the folders above it.
TEST_F(DocumentSavingTest, TheRunSaveMakesAMissingDataFolderWithItsParents)
{
    app->sensorSettings[3].SaveFolder = home.file(QStringLiteral("program/S3/"));
    startRun(SaveAuto);
    feedTrend({1e-9});
    feedTrend({2e-9});
    doc->Measuring = 0;
    fakes.journal.clear();
    doc->SaveAtRunEnd(false);
    const QString path = home.file(QStringLiteral("program/S3/S3_240131_120000.ztt"));
    EXPECT_EQ(recordsIn(path), 2);
    EXPECT_EQ(doc->PathName, path);
    EXPECT_EQ(fakes.countPrefix("box "), 0);
}

// A folder that cannot be made loses nothing: the records stay, one box
// names the folder and the reason, and a later Save writes every record.
TEST_F(DocumentSavingTest, ADataFolderThatCannotBeMadeKeepsTheRunForALaterSave)
{
    home.write("blocked", "a file where the folder should be");
    struct Case
    {
        const char* what;
        QString folder;
        int injected; // errno of the folder's creation, 0 for none
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a file of that name", home.file(QStringLiteral("blocked/S3/")), 0, "is a file, not a folder"},
        {"a refused parent", home.file(QStringLiteral("refused/S3/")), EACCES, "Permission denied"},
        {"a full disk", home.file(QStringLiteral("full/S3/")), ENOSPC, "the disk is full"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->sensorSettings[3].SaveFolder = c.folder;
        // The first level to make is the one above the sensor's folder.
        if (c.injected)
            injectFileFault(QDir::cleanPath(c.folder + QStringLiteral("/..")), FileFault::Open, c.injected, 100);
        startRun(SaveAuto);
        doc->ResetMeasurementData();
        for (int i = 1; i <= 3; ++i)
            feedTrend({1e-9 * i});
        doc->Measuring = 0;
        fakes.journal.clear();
        doc->SaveAtRunEnd(false);
        // An aborted run, or the next sweep of an analog run, asks again.
        doc->SaveRunData();
        const std::vector<std::string> boxes = fakes.withPrefix("box ");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.folder.toStdString()), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(c.reason), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("| File error"), std::string::npos) << boxes[0];
        EXPECT_EQ(doc->RecordCount(), 3u);
        EXPECT_EQ(doc->Modified, 1);
        EXPECT_EQ(fakes.countPrefix("title "), 0);
        EXPECT_FALSE(QFileInfo(c.folder).isDir());
        // Save As proposes the data folder; the dialog opens above it.
        fakes.journal.clear();
        doc->OnFileSaveAs();
        EXPECT_EQ(fakes.journal.front().rfind("ask Save As  Sensor3 | " + c.folder.toStdString(), 0), 0u)
            << fakes.journal.front();
        const QString kept = home.file(QStringLiteral("kept%1.ztt").arg(++n));
        fakes.savePathAnswer = kept;
        EXPECT_EQ(doc->OnFileSave(), 1);
        EXPECT_EQ(recordsIn(kept), 3);
        fakes.savePathAnswer.reset();
        clearFileFaults();
    }
}

// The chamber and equipment names of the sensor's plant settings go with
// the run: into the data file's header and the CSV header.
TEST_F(DocumentSavingTest, ALiveRunCarriesTheChamberAndEquipmentNamesIntoItsFiles)
{
    app->chamberNames.EquipmentName[3] = "EQ-7";
    doc->AttachSensor(3, 0);
    EXPECT_EQ(doc->chamberName, QByteArray("CH-A"));
    EXPECT_EQ(doc->equipmentName, QByteArray("EQ-7"));
    QDir(home.path()).mkpath(QStringLiteral("csv"));
    app->Auto_CSV_Save_Flag = 1;
    app->Auto_CSV_Save_Path = toCp932(home.file(QStringLiteral("csv/")));
    startRun(SaveAuto);
    feedTrend({1e-9});
    doc->Measuring = 0;
    doc->SaveAtRunEnd(false);

    std::unique_ptr<CPendrixZTXDoc> reader = newDocument();
    ASSERT_TRUE(openDataFile(dataFile(QStringLiteral("S3_240131_120000.ztt")), *reader, reader->FileContext()).opened());
    EXPECT_EQ(reader->chamberName, QByteArray("CH-A"));
    EXPECT_EQ(reader->equipmentName, QByteArray("EQ-7"));
    QFile csv(home.file(QStringLiteral("csv/S3_240131_120000.CSV")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[1], QByteArray("\"Chamber Name            : \",\"CH-A\"\r"));
    EXPECT_EQ(lines[2], QByteArray("\"Equipment Name          : \",\"EQ-7\"\r"));
}
