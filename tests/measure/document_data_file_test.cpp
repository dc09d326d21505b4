// A sensor document written as a data file and opened again as a document:
// the records, the document's own copies of what the file stores, the
// "Reading" box and the messages of an open that fails.
#include "document_file_rig.h"

#include "platform/archive.h"

#include <QBuffer>
#include <QFileInfo>

using namespace ztx;

namespace {

constexpr int kOwnedBox = BoxOk | BoxIconExclamation | BoxTaskModal;

class DocumentDataFileTest : public DocumentFileRig
{
protected:
    void feedScan(std::vector<double> amps)
    {
        ScanReply r;
        r.firstMass = doc->Recipe.scanFirstMass;
        r.lastMass = doc->Recipe.scanLastMass;
        r.values = std::move(amps);
        const QByteArray frame = buildScanReply(3, r);
        clock_.advance(1000);
        doc->SetReceiveBuffer(frame, CTime::GetCurrentTime());
        ASSERT_EQ(doc->CheckMeasureReply(int(frame.size()), 0), 0);
        doc->OnReceiveData();
    }

    // Masses 1..10 with the total pressure.
    void useScanRecipe()
    {
        RecipeRecord r = neutralRecipeRecord();
        r.setName("scan");
        r.mode = MeasureScan;
        r.scanFirstMass = 1;
        r.scanLastMass = 10;
        r.speedIndex = 1;
        r.acquireTotalPressure = 1;
        useRecipe(r);
    }

    std::string box(const std::string& text, const std::string& caption, int kind = kOwnedBox) const
    {
        return "box " + text + " | " + caption + " | " + std::to_string(kind);
    }
};

} // namespace

TEST_F(DocumentDataFileTest, ASavedTrendDocumentOpensWithItsRecordsAndItsOwnFields)
{
    RecipeRecord r = trendRecipe({28, 32});
    r.acquireTotalPressure = 1;
    useRecipe(r);
    for (int i = 0; i < 3; ++i)
        feedTrend({1e-9 * (i + 1), 2e-9});
    doc->semInterlock = 1;
    doc->semInterlockPressure = 2.0e-2f;
    doc->BarGraph.ratio = 3;
    doc->BarGraph.bar[5] = 1;
    doc->TrendThresholdMarkFlags[1] = 1;
    doc->TrendCursor = 1;
    doc->TrendScrollIndex = 1;

    const QString path = dataFile(QStringLiteral("S3_saved.ztt"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_EQ(doc->Modified, 0);
    // The framework's save and the document's own store write the same bytes.
    QBuffer stored;
    stored.open(QIODevice::WriteOnly);
    {
        ArchiveWriter w(&stored);
        doc->Serialize(w);
        ASSERT_TRUE(w.flush());
    }
    EXPECT_EQ(stored.data(), home.read(QStringLiteral("data/S3_saved.ztt")));

    std::unique_ptr<CPendrixZTXDoc> opened = newDocument();
    ASSERT_TRUE(opened->OnOpenDocument(path));
    EXPECT_EQ(mainFrame.journal, (std::vector<std::string>{"show Reading", "close"}));
    EXPECT_TRUE(opened->fromFile);
    EXPECT_TRUE(opened->recipeApplied);
    EXPECT_EQ(app->FileOpenedRedraw, 1);
    EXPECT_EQ(opened->PathName, path);
    EXPECT_EQ(opened->Title, QStringLiteral("S3_saved"));

    ASSERT_EQ(opened->RecordCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(opened->records[i].values, doc->records[i].values) << i;
    EXPECT_EQ(opened->records[2].time, doc->records[2].time);
    EXPECT_EQ(opened->measureMode, MeasureTrend);
    EXPECT_EQ(opened->Recipe.mode, MeasureTrend);
    EXPECT_EQ(opened->Recipe.channelMass[1], 32);
    EXPECT_EQ(opened->TrendValueCount(), 3);
    EXPECT_EQ(opened->TrendChannelShownFlags[1], 1);
    EXPECT_EQ(opened->TrendChannelShownFlags[2], 0);
    // The file's copy of the type row is the document's.
    EXPECT_EQ(opened->SensorTypeCopy.nameText(), QByteArray("MDW101"));
    EXPECT_EQ(opened->SensorTypeCopy.highestMass, 100);
    EXPECT_EQ(opened->SensorTypeCopy.semHighVolt, 2000);
    EXPECT_EQ(opened->HeadFamily, 2);
    EXPECT_EQ(opened->ActiveSensitivity, doc->ActiveSensitivity);
    EXPECT_EQ(opened->semInterlock, 1);
    EXPECT_EQ(opened->semInterlockPressure, 2.0e-2f);
    EXPECT_EQ(opened->BarGraph.ratio, 3);
    EXPECT_EQ(opened->BarGraph.bar[5], 1);
    EXPECT_EQ(opened->TrendThresholdMarkFlags[1], 1);
    EXPECT_EQ(opened->TrendCursor, 1);
    EXPECT_EQ(opened->TrendScrollIndex, 1u);
    // Every opened file gets the same calibration and degas values.
    EXPECT_EQ(opened->Recipe.run.calibrationMass, 28);
    EXPECT_EQ(opened->Recipe.numberOfSend, 6);
}

TEST_F(DocumentDataFileTest, AScanDocumentKeepsItsViewAndItsTrendInScanChannels)
{
    useScanRecipe();
    feedScan(std::vector<double>(10, 1e-9));
    feedScan(std::vector<double>(10, 3e-9));
    doc->ShownRecordIndex = 0;
    doc->ScanSubAxisShown = {1, 0, 0};
    doc->ScanSubAxisCount = 1;
    doc->TrendInScan.show = 1;
    doc->TrendInScan.on[2] = 1;
    doc->TrendInScan.value[2] = 4;
    doc->TrendInScan.ratio = 3;

    const QString path = dataFile(QStringLiteral("scan.zts"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    std::unique_ptr<CPendrixZTXDoc> opened = newDocument();
    ASSERT_TRUE(opened->OnOpenDocument(path));
    ASSERT_EQ(opened->RecordCount(), 2u);
    EXPECT_EQ(opened->ShownRecordIndex, 0u);
    EXPECT_EQ(opened->ScanSubAxisShown[0], 1);
    EXPECT_EQ(opened->ScanSubAxisCount, 1);
    EXPECT_EQ(opened->TrendInScan.show, 1);
    EXPECT_EQ(opened->TrendInScan.on[2], 1);
    EXPECT_EQ(opened->TrendInScan.value[2], 4);
    EXPECT_EQ(opened->TrendInScan.ratio, 3);
    // The newest spectrum shown is that of the record in view.
    EXPECT_EQ(opened->LatestScan[5], opened->records[0].values[4]);
    EXPECT_EQ(opened->LatestScan[kScanBufferTotalPressure], opened->records[0].values[10]);
}

TEST_F(DocumentDataFileTest, AFileThatIsNoneOfOursOrEndsEarlyFailsWithItsMessage)
{
    const QByteArray ours = QByteArray("\x13") + "MIROK PendrixZTX 23";
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool create;
        bool reading;        // the "Reading" box was shown (and closed)
        std::string message; // %p: the path
        std::string caption;
    };
    const std::vector<Case> cases = {
        {"empty file", QByteArray(), true, false, "%p is not a data file of Vorna ZTX.", "File type error"},
        {"signature of no version", QByteArray("\x12") + "MIROK PendrixZTX 3", true, false,
         "%p is not a data file of Vorna ZTX.", "File type error"},
        {"header cut short", ours + QByteArray(10, '\0'), true, true, "Unexpected file format.", ""},
        {"no such file", QByteArray(), false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dataFile(QString::fromLatin1(c.what) + QStringLiteral(".ztt"));
        if (c.create)
            home.write(QStringLiteral("data/") + QString::fromLatin1(c.what) + QStringLiteral(".ztt"), c.bytes);
        mainFrame.journal.clear();
        std::unique_ptr<CPendrixZTXDoc> opened = newDocument();
        EXPECT_FALSE(opened->OnOpenDocument(path));
        EXPECT_TRUE(opened->fromFile);
        std::vector<std::string> expected;
        if (c.reading)
            expected = {"show Reading", "close"};
        ASSERT_EQ(mainFrame.journal.size(), expected.size() + 1);
        EXPECT_EQ(std::vector<std::string>(mainFrame.journal.begin(), mainFrame.journal.end() - 1), expected);
        const std::string& shown = mainFrame.journal.back();
        if (c.message.empty()) {
            // The file system's failure, naming the file.
            EXPECT_NE(shown.find(path.toStdString()), std::string::npos) << shown;
            continue;
        }
        std::string message = c.message;
        if (const size_t at = message.find("%p"); at != std::string::npos)
            message.replace(at, 2, path.toStdString());
        EXPECT_EQ(shown, box(message, c.caption));
    }
}

TEST_F(DocumentDataFileTest, AStoredTrendInScanWidthOrSubDataKindOutsideItsTableOpensAsTheViewsDrawIt)
{
    useScanRecipe();
    feedScan(std::vector<double>(10, 1e-9));
    struct Case
    {
        int width, kind;
        int openedWidth, openedKind;
    };
    for (const Case c : {Case{0, 7, 2, 0}, Case{6, -1, 2, 0}, Case{5, 1, 5, 1}, Case{1, 0, 1, 0}}) {
        doc->TrendInScan.ratio = c.width;
        doc->TrendInScan.value[301] = c.kind;
        const QString path = dataFile(QStringLiteral("scan%1.zts").arg(c.width));
        ASSERT_TRUE(doc->OnSaveDocument(path));
        std::unique_ptr<CPendrixZTXDoc> opened = newDocument();
        ASSERT_TRUE(opened->OnOpenDocument(path));
        EXPECT_EQ(opened->TrendInScan.ratio, c.openedWidth) << c.width;
        EXPECT_EQ(opened->TrendInScan.ratio, trendInScanRatioOf(c.width)) << c.width;
        EXPECT_EQ(opened->TrendInScan.value[301], c.openedKind) << c.kind;
    }
}

TEST_F(DocumentDataFileTest, ACalibrationDocumentIsAHeaderOnlyFileThatOpensWithoutRecords)
{
    RecipeRecord r = neutralRecipeRecord();
    r.setName("calibration");
    r.mode = MeasureCalibration;
    useRecipe(r);
    const QString path = dataFile(QStringLiteral("calibration.ztt"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    // The header with its strings: the recipe name and the sensor-type name.
    EXPECT_EQ(QFileInfo(path).size(), 270 + qint64(qstrlen("calibration")) + qint64(qstrlen("MDW101")));

    std::unique_ptr<CPendrixZTXDoc> opened = newDocument();
    ASSERT_TRUE(opened->OnOpenDocument(path));
    EXPECT_EQ(opened->measureMode, MeasureCalibration);
    EXPECT_EQ(opened->RecordCount(), 0u);
    EXPECT_EQ(mainFrame.journal, (std::vector<std::string>{"show Reading", "close"}));
}

TEST_F(DocumentDataFileTest, AWholeSaveOfARunSavedAtSamplingKeepsEveryRecord)
{
    RecipeRecord r = trendRecipe({28});
    r.dataSaveMode = SaveAtSampling;
    useRecipe(r);
    for (int i = 0; i < 3; ++i)
        feedTrend({1e-9});
    const QString path = dataFile(QStringLiteral("whole.ztt"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_EQ(doc->RecordCount(), 3u);
    EXPECT_FALSE(doc->wholeRecordsMark);
    std::unique_ptr<CPendrixZTXDoc> opened = newDocument();
    ASSERT_TRUE(opened->OnOpenDocument(path));
    EXPECT_EQ(opened->RecordCount(), 3u);
}

TEST_F(DocumentDataFileTest, AFailedSaveIsReportedAndKeepsTheDocumentModified)
{
    useRecipe(trendRecipe({28}));
    feedTrend({1e-9});
    ASSERT_EQ(doc->Modified, 1);
    const QString path = home.file(QStringLiteral("no such folder/S3.ztt"));
    EXPECT_FALSE(doc->OnSaveDocument(path));
    EXPECT_EQ(doc->Modified, 1);
    ASSERT_EQ(mainFrame.journal.size(), 1u);
    EXPECT_EQ(mainFrame.journal[0].rfind("box ", 0), 0u);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(DocumentDataFileTest, ABarWidthOutsideItsTableOpensAsTheWidthTheGraphDraws)
{
    // A width of 0 would divide the drawing; the Bar page shows "1/2" for it.
    for (const int stored : {0, 1, 6, 2, 5}) {
        useRecipe(trendRecipe({28}));
        feedTrend({1e-9});
        doc->BarGraph.ratio = stored;
        const QString path = dataFile(QStringLiteral("S3_width%1.ztt").arg(stored));
        ASSERT_TRUE(doc->OnSaveDocument(path));
        std::unique_ptr<CPendrixZTXDoc> opened = newDocument();
        ASSERT_TRUE(opened->OnOpenDocument(path));
        EXPECT_EQ(opened->BarGraph.ratio, stored >= 2 && stored <= 5 ? stored : 2) << stored;
    }
}
