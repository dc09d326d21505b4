// Save As Text of a sensor document: the values taken from the document and
// the application, the command's enabling and the whole-run file of a run
// saved record by record.
#include "csv_test_documents.h"

#include "common/temp_home.h"
#include "datafiles/recipe_image.h"
#include "measure/csv_document.h"
#include "measure/pendrix_doc.h"
#include "platform/codepage.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

class NoWindows : public CsvSaveUi
{
public:
    int errors = 0;
    std::optional<QString> askPath(const QString&, const QString&) override { return std::nullopt; }
    void showWriting() override {}
    void closeWriting() override {}
    void reportFileError(const QString&) override { ++errors; }
};

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CsvDocument, ContextAndSourceComeFromTheDocumentAndTheApplication)
{
    auto app = std::make_unique<AppState>();
    app->PlcFlag = 1;
    app->CCLinkFlg = 0;
    app->AutoStartFlag = 1;
    app->AutoMesFlag = 1;
    app->sensorSettings[4].analogInput.ch[0].PRange = 100;
    app->sensorSettings[4].analogInput.ch[1].PRange = 1000;
    app->sensorSettings[4].SaveFolder = QStringLiteral("/data/S4/");
    app->Auto_CSV_Save_Path = "/csv/\x83\x60";
    auto doc = std::make_unique<CPendrixZTXDoc>(*app);
    doc->sensorNo = 4;
    doc->HeadFamily = 3;
    doc->SemPower = 1;
    doc->PathName = QStringLiteral("/data/S4/S4_260105_081500.ztt");
    doc->BackgroundSubtracted = 1;

    const CsvContext ctx = csvContextOf(*doc, 7);
    EXPECT_EQ(ctx.plcFlag, 1);
    EXPECT_EQ(ctx.autoStartFlag, 1);
    EXPECT_EQ(ctx.autoMesFlag, 1);
    EXPECT_EQ(ctx.ana1PRange, 100);
    EXPECT_EQ(ctx.pressAddress, 7);
    EXPECT_EQ(ctx.headFamily, 3);
    EXPECT_EQ(ctx.semOn, 1);
    EXPECT_TRUE(ctx.tpFromHost());

    bool asked = false;
    const CsvSaveSource src = csvSaveSourceOf(*doc, ctx, [&] { return asked = true; });
    EXPECT_EQ(&src.doc, static_cast<const DataFileDocument*>(doc.get()));
    EXPECT_EQ(src.pathName, doc->PathName);
    EXPECT_TRUE(src.backgroundSubtracted);
    EXPECT_EQ(src.dataFolder, QStringLiteral("/data/S4/"));
    EXPECT_EQ(src.csvFolder, fromCp932("/csv/\x83\x60"));
    ASSERT_TRUE(src.hostInfoShown);
    EXPECT_TRUE(src.hostInfoShown());
    EXPECT_TRUE(asked);
}

TEST(CsvDocument, SaveAsTextIsEnabledByModeRecordsAndMeasuring)
{
    struct Case
    {
        int mode;
        int measuring;
        int records;
        qint64 analogStart;
        bool enabled;
    };
    const Case cases[] = {
        {1, 0, 1, 0, true},  {1, 1, 1, 0, false}, {1, 0, 0, 0, false}, {2, 0, 3, 0, true},
        {6, 0, 1, 0, true},  {6, 1, 1, 0, false}, {3, 0, 0, 5, true},  {3, 0, 0, 0, false},
        {3, 1, 0, 5, false}, {4, 0, 9, 5, false}, {5, 0, 9, 5, false}, {0, 0, 9, 5, false},
    };
    auto app = std::make_unique<AppState>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.measuring << " " << c.records << " " << c.analogStart);
        CPendrixZTXDoc doc(*app);
        doc.measureMode = c.mode;
        doc.Measuring = c.measuring;
        doc.recordCount = c.records;
        doc.analogStartTime = c.analogStart;
        EXPECT_EQ(saveAsTextEnabled(doc), c.enabled);
    }
}

TEST(CsvRunFile, CreatedAtTheFirstRecordAndExtendedAtEveryLaterOneOnlyAtSampling)
{
    TempHome home;
    auto doc = csvdoc::scanDocument();
    const CsvContext ctx = csvdoc::scanContext();
    CsvSaveSource src(*doc, ctx);
    src.csvFolder = home.path() + QLatin1Char('/');
    const QString file = src.csvFolder + QStringLiteral("S3_260105_081500.CSV");
    NoWindows ui;

    struct Case
    {
        int flag;
        int saveMode;
        bool written;
    };
    const Case cases[] = {{0, 3, false}, {2, 3, false}, {1, 0, false}, {1, 1, false}, {1, 2, false}, {1, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " " << c.saveMode);
        QFile::remove(file);
        recipeSet<qint8>(doc->recipe, rcp::SaveMode, qint8(c.saveMode));
        CsvExportState state;
        for (int n = 1; n <= 3; ++n) {
            doc->recordCount = n;
            EXPECT_TRUE(writeRunCsvRecord(src, state, ui, c.flag));
        }
        EXPECT_EQ(QFile::exists(file), c.written);
        if (c.written) {
            const QByteArray text = readFile(file);
            EXPECT_TRUE(text.contains("\r\n       2  ,"));
            EXPECT_TRUE(text.endsWith("6.02E+23, -1.50E-03\r\n"));
            EXPECT_TRUE(text.contains("\"End   Time              : \",2026/01/05 08:16:02\r\n"));
        }
    }

    // The folder taken away during the run: the appender answers FALSE.
    TempHome other;
    src.csvFolder = other.path() + QStringLiteral("/gone/");
    CsvExportState state;
    doc->recordCount = 1;
    ASSERT_TRUE(writeRunCsvRecord(src, state, ui, 1)); // the creation failure was reported
    EXPECT_EQ(ui.errors, 1);
    doc->recordCount = 2;
    EXPECT_FALSE(writeRunCsvRecord(src, state, ui, 1));
    EXPECT_FALSE(QFile::exists(state.scanCsvName));
}
