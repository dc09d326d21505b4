// Save As Text in its interactive and automatic forms, and the appenders that
// extend a run's CSV file record by record, on real files.
#include "csv_test_documents.h"

#include "common/file_size_limit.h"
#include "common/temp_home.h"
#include "datafiles/csv_file.h"
#include "datafiles/csv_save_as_text.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <deque>

using namespace ztx;

namespace {

// Records what Save As Text asks of its windows and answers the dialog from
// a script.
class ScriptedUi : public CsvSaveUi
{
public:
    std::deque<std::optional<QString>> answers;
    QStringList calls;
    QString title;
    QString proposed;
    QStringList errors;

    std::optional<QString> askPath(const QString& t, const QString& p) override
    {
        calls << QStringLiteral("dialog");
        title = t;
        proposed = p;
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    void showWriting() override { calls << QStringLiteral("writing"); }
    void closeWriting() override { calls << QStringLiteral("closed"); }
    void reportFileError(const QString& text) override
    {
        calls << QStringLiteral("error");
        errors << text;
    }
};

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> linesOf(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    return lines;
}

// The text Save As Text writes for the first n records of the document.
template <class Format>
QByteArray expectedFile(const DataFileDocument& doc, const Format& format, const QByteArray& dataFileName, int n)
{
    CsvHeaderFields f;
    f.dataFileName = dataFileName;
    f.startTime = doc.records[0].time;
    f.endTime = doc.records[size_t(n) - 1].time;
    QByteArray out;
    format.appendHeader(out, f);
    format.appendHeadLine(out);
    const CsvStampBase stamp(doc.records[0].time);
    for (int i = 0; i < n; ++i)
        format.appendRow(out, doc.records[size_t(i)], i + 1, doc.records[size_t(i)].elapsed[0], stamp,
                         CsvRowForm::SaveAsText);
    return out;
}

// A trend run of five records, one every 5 s from T0.
std::unique_ptr<DataFileDocument> trendRun(int records)
{
    auto doc = csvdoc::trendDocument();
    doc->records.clear();
    for (int i = 0; i < records; ++i)
        csvdoc::addRecord(*doc, csvdoc::T0 + 5 * i, 5.0 * i,
                          {1e-9f * float(i + 1), 2e-9f, 3e-9f, 4e-9f, 5e-9f, 1e-5f, 0.5f, 1.5f});
    return doc;
}

class CsvSaveAsText : public testing::Test
{
protected:
    TempHome home;
    QString folder() const { return home.path() + QLatin1Char('/'); }

    // The automatic form at the run's first record, as the run control calls it.
    void startRun(DataFileDocument& doc, CsvSaveSource& src, CsvExportState& state)
    {
        src.csvFolder = folder();
        doc.recordCount = 1;
        ScriptedUi ui;
        ASSERT_EQ(saveAsTextAutomatic(src, state, ui), CsvSaveResult::Written);
        ASSERT_EQ(ui.calls, QStringList({"writing", "closed"}));
    }
};

} // namespace

TEST_F(CsvSaveAsText, InteractiveScanProposesTheDocumentNameAndWritesTheChosenPath)
{
    const auto doc = csvdoc::scanDocument();
    const CsvContext ctx = csvdoc::scanContext();
    CsvSaveSource src{*doc, ctx, folder() + QStringLiteral("S3_260105_081500.zts")};
    CsvExportState state;
    ScriptedUi ui;
    const QString chosen = folder() + QStringLiteral("chosen.CSV");
    ui.answers.push_back(chosen);

    EXPECT_EQ(OnSaveAsText(src, state, ui), CsvSaveResult::Written);
    EXPECT_EQ(ui.title, QStringLiteral("Save As Text.  Sensor 3"));
    EXPECT_EQ(ui.proposed, folder() + QStringLiteral("S3_260105_081500.CSV"));
    EXPECT_EQ(ui.calls, QStringList({"dialog", "writing", "closed"}));
    EXPECT_EQ(state.scanCsvName, chosen);
    EXPECT_TRUE(state.trendCsvName.isEmpty());
    EXPECT_EQ(readFile(chosen), expectedFile(*doc, CsvScanFormat(*doc, ctx, false), src.pathName.toLatin1(), 3));
}

TEST_F(CsvSaveAsText, ScanFilesShowHostCellsWheneverThePlcLinkIsConfigured)
{
    const auto doc = csvdoc::scanHostDocument();
    const CsvContext ctx = csvdoc::scanHostContext();
    CsvSaveSource src{*doc, ctx, QStringLiteral("/data/S3.zts")};
    src.hostInfoShown = [] { return false; };
    CsvExportState state;
    ScriptedUi ui;
    ui.answers.push_back(folder() + QStringLiteral("host.CSV"));
    ASSERT_EQ(SaveScanAsText(src, state, ui), CsvSaveResult::Written);
    EXPECT_TRUE(readFile(folder() + QStringLiteral("host.CSV")).contains("\"Substrate No\""));
}

TEST_F(CsvSaveAsText, CancelWritesNothingAndKeepsTheNames)
{
    const auto doc = csvdoc::trendDocument();
    const CsvContext ctx = csvdoc::trendContext();
    CsvSaveSource src{*doc, ctx, QStringLiteral("/data/S7_260105_081500.ztt"), true};
    CsvExportState state;
    state.trendCsvName = QStringLiteral("/earlier.CSV");
    ScriptedUi ui;
    EXPECT_EQ(OnSaveAsText(src, state, ui), CsvSaveResult::Cancelled);
    EXPECT_EQ(ui.calls, QStringList({"dialog"}));
    EXPECT_EQ(ui.proposed, QStringLiteral("/data/S7_260105_081500_BG.CSV"));
    EXPECT_EQ(state.trendCsvName, QStringLiteral("/earlier.CSV"));
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(CsvSaveAsText, BackgroundMarkOnlyForTrendDocuments)
{
    const auto scan = csvdoc::scanDocument();
    const CsvContext ctx = csvdoc::scanContext();
    CsvSaveSource src{*scan, ctx, QStringLiteral("/data/S3.zts"), true};
    CsvExportState state;
    ScriptedUi ui;
    SaveScanAsText(src, state, ui);
    EXPECT_EQ(ui.proposed, QStringLiteral("/data/S3.CSV"));
}

TEST_F(CsvSaveAsText, AutomaticFormWritesIntoTheCsvFolderWithoutADialog)
{
    const auto doc = csvdoc::scanDocument();
    const CsvContext ctx = csvdoc::scanContext();
    CsvSaveSource src{*doc, ctx, QStringLiteral("/not/consulted.zts")};
    src.dataFolder = QStringLiteral("D:\\data\\");
    src.csvFolder = folder() + QStringLiteral("csv_");
    CsvExportState state;
    ScriptedUi ui;

    EXPECT_EQ(saveAsTextAutomatic(src, state, ui), CsvSaveResult::Written);
    const QString written = folder() + QStringLiteral("csv_S3_260105_081500.CSV");
    EXPECT_EQ(state.scanCsvName, written);
    EXPECT_EQ(state.automaticForm, 0);
    EXPECT_EQ(ui.calls, QStringList({"writing", "closed"}));
    EXPECT_EQ(readFile(written),
              expectedFile(*doc, CsvScanFormat(*doc, ctx, false), "D:\\data\\S3_260105_081500.zts", 3));
}

TEST_F(CsvSaveAsText, AutomaticFormFlagIsClearedAlsoWhenTheFileCannotBeCreated)
{
    const auto doc = csvdoc::trendDocument();
    const CsvContext ctx = csvdoc::trendContext();
    CsvSaveSource src{*doc, ctx, QString()};
    src.csvFolder = folder() + QStringLiteral("missing/");
    CsvExportState state;
    ScriptedUi ui;
    EXPECT_EQ(saveAsTextAutomatic(src, state, ui), CsvSaveResult::Failed);
    EXPECT_EQ(state.automaticForm, 0);
    EXPECT_EQ(ui.calls, QStringList({"error"}));
    EXPECT_TRUE(ui.errors.front().contains(QStringLiteral("S7_260105_081500.CSV")));
    // The name already holds the new file, as the appenders then find out.
    EXPECT_EQ(state.trendCsvName, folder() + QStringLiteral("missing/S7_260105_081500.CSV"));

    // The next interactive Save As Text shows its dialog again.
    ui.calls.clear();
    EXPECT_EQ(SaveTrendAsText(src, state, ui), CsvSaveResult::Cancelled);
    EXPECT_EQ(ui.calls, QStringList({"dialog"}));
}

TEST_F(CsvSaveAsText, ModesWithoutTextExportDoNothing)
{
    for (int mode : {0, 4, 5, 7}) {
        auto doc = csvdoc::scanDocument();
        doc->measureMode = mode;
        const CsvContext ctx;
        CsvSaveSource src{*doc, ctx, QStringLiteral("/data/x.zts")};
        CsvExportState state;
        ScriptedUi ui;
        EXPECT_EQ(OnSaveAsText(src, state, ui), CsvSaveResult::NoExport);
        EXPECT_EQ(saveAsTextAutomatic(src, state, ui), CsvSaveResult::NoExport);
        EXPECT_TRUE(ui.calls.isEmpty());
    }
}

TEST_F(CsvSaveAsText, HeLeakTestDocumentsTakeTheTrendWriter)
{
    auto doc = csvdoc::trendDocument();
    doc->measureMode = 6;
    recipeSet<qint8>(doc->recipe, rcp::Mode, 6);
    const CsvContext ctx = csvdoc::trendContext();
    CsvSaveSource src{*doc, ctx, QStringLiteral("/data/S7.ztt")};
    CsvExportState state;
    ScriptedUi ui;
    ui.answers.push_back(folder() + QStringLiteral("he.CSV"));
    ASSERT_EQ(OnSaveAsText(src, state, ui), CsvSaveResult::Written);
    EXPECT_EQ(state.trendCsvName, folder() + QStringLiteral("he.CSV"));
    EXPECT_TRUE(readFile(state.trendCsvName).contains("\"Mode                    : \",\"He Leak Test Mode\"\r\n"));
}

TEST_F(CsvSaveAsText, AnalogAlwaysAsksAndKeepsNoName)
{
    const auto doc = csvdoc::analogDocument();
    const CsvContext ctx;
    CsvSaveSource src{*doc, ctx, QStringLiteral("/data/S3_260105_081500.zta")};
    CsvExportState state;
    ScriptedUi ui;
    ui.answers.push_back(folder() + QStringLiteral("analog.CSV"));
    ASSERT_EQ(OnSaveAsText(src, state, ui), CsvSaveResult::Written);
    EXPECT_EQ(ui.proposed, QStringLiteral("/data/S3_260105_081500.CSV"));
    EXPECT_TRUE(state.scanCsvName.isEmpty());
    EXPECT_TRUE(state.trendCsvName.isEmpty());
    const QByteArray text = readFile(folder() + QStringLiteral("analog.CSV"));
    EXPECT_TRUE(text.startsWith("\"Data File Name          : \",\"/data/S3_260105_081500.zta\"\r\n"));
    EXPECT_TRUE(text.endsWith("     39 ,   1.70,4.00E-08,8.00E-08\r\n"));

    // Analog documents have no automatic form.
    ui.calls.clear();
    EXPECT_EQ(saveAsTextAutomatic(src, state, ui), CsvSaveResult::NoExport);
    EXPECT_TRUE(ui.calls.isEmpty());
}

TEST_F(CsvSaveAsText, AFailedExportLeavesTheOldFileInPlace)
{
    const auto doc = csvdoc::scanDocument();
    const CsvContext ctx = csvdoc::scanContext();
    const QString target = folder() + QStringLiteral("old.CSV");
    home.write(QStringLiteral("old.CSV"), "the file of an earlier export");
    CsvWholeFile file;
    ASSERT_TRUE(file.create(target));
    CsvHeaderFields f;
    ASSERT_TRUE(writeScanCsv(file, *doc, ctx, false, f));
    // Dropped before commit (a write that failed on the way): nothing replaced.
    EXPECT_EQ(readFile(target), QByteArray("the file of an earlier export"));
}

// ---------------------------------------------------------------------------

TEST_F(CsvSaveAsText, AppendersExtendTheAutomaticFileAndRewriteItsEndTime)
{
    auto doc = trendRun(5);
    const CsvContext ctx = csvdoc::trendContext();
    CsvSaveSource src{*doc, ctx, QString()};
    src.dataFolder = QStringLiteral("/data/");
    CsvExportState state;
    startRun(*doc, src, state);
    const QByteArray first = readFile(state.trendCsvName);
    for (int n = 2; n <= 5; ++n) {
        doc->recordCount = n;
        ASSERT_TRUE(WriteTrendCsvRows(src, state)) << n;
    }
    const QByteArray after = readFile(state.trendCsvName);

    // Without host cells the appended rows are those of a whole export of
    // the five records: only the End Time line and the new rows differ.
    const CsvTrendFormat format(*doc, ctx, false);
    EXPECT_EQ(after, expectedFile(*doc, format, "/data/S7_260105_081500.ztt", 5));

    const QList<QByteArray> before = linesOf(first);
    const QList<QByteArray> now = linesOf(after);
    ASSERT_EQ(now.size(), before.size() + 4);
    const int endTimeIndex = 32; // line 33: the long form of the analog-1 lines
    for (int i = 0; i < before.size(); ++i) {
        if (i == endTimeIndex)
            EXPECT_EQ(now[i], QByteArray("\"End   Time              : \",2026/01/05 08:15:20\r"));
        else
            EXPECT_EQ(now[i], before[i]) << i;
    }
    EXPECT_EQ(now[31], QByteArray("\"Start Time              : \",2026/01/05 08:15:00\r"));
    EXPECT_TRUE(now[before.size() + 3].startsWith("       5  ,000:00:20.000,2026/1/5  8:15:20:0 ,"));
}

TEST_F(CsvSaveAsText, TrendAppenderDecidesTheHostCellsAtEachRow)
{
    auto doc = trendRun(3);
    const CsvContext ctx = csvdoc::trendContext();
    bool shown = true;
    CsvSaveSource src{*doc, ctx, QString()};
    src.hostInfoShown = [&] { return shown; };
    CsvExportState state;
    startRun(*doc, src, state);
    shown = false; // another window became the active one
    doc->recordCount = 2;
    ASSERT_TRUE(WriteTrendCsvRows(src, state));
    shown = true;
    doc->recordCount = 3;
    ASSERT_TRUE(WriteTrendCsvRows(src, state));
    // 41 header lines: the host lines and the long form of the analog-1 lines.
    const QList<QByteArray> rows = linesOf(readFile(state.trendCsvName)).mid(41);
    ASSERT_EQ(rows.size(), 4); // head line and three rows
    EXPECT_TRUE(rows[0].startsWith("\"Count   \",\"ElaspsedTime\"   ,\"Time     \""));
    // The file's own row uses the Save As Text form, the appended ones the run form.
    EXPECT_TRUE(rows[1].contains(" ,0       , 0.5000000, 1.500000 ,1.00E-05 ,")) << rows[1].constData();
    EXPECT_TRUE(
        rows[2].startsWith("       2  ,000:00:05.000,2026/1/5  8:15:5:0 ,0.5000000 ,1.500000 ,1.00E-05 , 2.00E-09,"))
        << rows[2].constData();
    EXPECT_TRUE(rows[3].startsWith("       3  ,000:00:10.000,2026/1/5  8:15:10:0 ,"));
    EXPECT_TRUE(rows[3].contains(" ,0        ,0.5000000 ,1.500000 ,1.00E-05 ,")) << rows[3].constData();
}

TEST_F(CsvSaveAsText, ScanAppenderUsesTheScanName)
{
    auto doc = csvdoc::scanDocument();
    const CsvContext ctx = csvdoc::scanContext();
    CsvSaveSource src{*doc, ctx, QString()};
    CsvExportState state;
    startRun(*doc, src, state);
    doc->recordCount = 3;
    ASSERT_TRUE(WriteScanCsvRows(src, state));
    const QByteArray text = readFile(state.scanCsvName);
    EXPECT_TRUE(text.contains("\"End   Time              : \",2026/01/05 08:16:02\r\n"));
    EXPECT_TRUE(text.endsWith("       3  ,000:01:02.250,2026/1/5  8:16:2:250 ,1.00E-99 ,1.00E-99 ,1.00E-99 , 1.00E-10, "
                              "6.02E+23, -1.50E-03\r\n"));
    EXPECT_FALSE(WriteTrendCsvRows(src, state)); // no trend file was written
}

TEST_F(CsvSaveAsText, AppenderFailsWhenTheFileCannotBeOpened)
{
    const auto doc = trendRun(2);
    const CsvContext ctx = csvdoc::trendContext();
    CsvSaveSource src{*doc, ctx, QString()};
    CsvExportState state;
    QString error;
    state.trendCsvName = folder() + QStringLiteral("missing/S7.CSV");
    EXPECT_FALSE(WriteTrendCsvRows(src, state, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing/S7.CSV")));
    EXPECT_FALSE(QFile::exists(state.trendCsvName));
    state.trendCsvName = home.path(); // a folder
    EXPECT_FALSE(WriteTrendCsvRows(src, state));
}

TEST_F(CsvSaveAsText, AppenderOnAReplacedFileAddsTheRowOnly)
{
    const QString path = folder() + QStringLiteral("replaced.CSV");
    const QByteArray other = "some other text\r\n\"End   Time\" not a label field\r\n";
    home.write(QStringLiteral("replaced.CSV"), other);
    const QByteArray row = "       2  ,row\r\n";
    EXPECT_EQ(appendCsvRecord(path, csvEndTimeLine(csvdoc::T0), row), CsvAppendStatus::Appended);
    EXPECT_EQ(readFile(path), other + row);

    // A deleted file is made again with the row alone, never with a header
    // line written at its start.
    QFile::remove(path);
    EXPECT_EQ(appendCsvRecord(path, csvEndTimeLine(csvdoc::T0), row), CsvAppendStatus::Appended);
    EXPECT_EQ(readFile(path), row);
}

// A row that does not fit leaves the file exactly as it was: no part of the
// row at its end and the End Time line of the last row that went in.
TEST_F(CsvSaveAsText, ARowThatCannotBeWrittenWholeLeavesTheFileAsItWas)
{
    const QString path = folder() + QStringLiteral("full.CSV");
    const QByteArray text = csvEndTimeLine(csvdoc::T0) + "       1  ,1.0E-09\r\n";
    home.write(QStringLiteral("full.CSV"), text);
    QByteArray row = "       2  ";
    for (int field = 0; field < 25; ++field)
        row += ",1.234E-09";
    row += "\r\n";
    CsvAppendStatus status = CsvAppendStatus::Appended;
    {
        const FileSizeLimit limit(rlim_t(text.size() + row.size() / 2));
        status = appendCsvRecord(path, csvEndTimeLine(csvdoc::T0 + 60), row);
    }
    EXPECT_EQ(status, CsvAppendStatus::WriteFailed);
    EXPECT_EQ(readFile(path), text);
    // With room again the row goes in whole, after the last whole one.
    EXPECT_EQ(appendCsvRecord(path, csvEndTimeLine(csvdoc::T0 + 60), row), CsvAppendStatus::Appended);
    EXPECT_EQ(readFile(path), csvEndTimeLine(csvdoc::T0 + 60) + "       1  ,1.0E-09\r\n" + row);

    QString error;
    EXPECT_EQ(appendCsvRecord(QStringLiteral("/dev/full"), csvEndTimeLine(csvdoc::T0), row, &error),
              CsvAppendStatus::DiskFull);
    EXPECT_TRUE(error.contains(QStringLiteral("/dev/full"))) << qPrintable(error);
}

// The first row of a run on a full disk: the file it would have started is
// not left behind empty; a file that was there keeps its bytes.
TEST_F(CsvSaveAsText, AFileTheFirstRowCouldNotStartIsNotLeftEmpty)
{
    const QString path = folder() + QStringLiteral("new.CSV");
    const QByteArray row = csvEndTimeLine(csvdoc::T0) + "       1  ,1.0E-09\r\n";
    CsvAppendStatus status = CsvAppendStatus::Appended;
    {
        const FileSizeLimit limit(rlim_t(row.size() / 2));
        status = appendCsvRecord(path, csvEndTimeLine(csvdoc::T0), row);
    }
    EXPECT_EQ(status, CsvAppendStatus::WriteFailed);
    EXPECT_FALSE(QFile::exists(path));
    home.write(QStringLiteral("new.CSV"), QByteArray());
    {
        const FileSizeLimit limit(rlim_t(row.size() / 2));
        status = appendCsvRecord(path, csvEndTimeLine(csvdoc::T0), row);
    }
    EXPECT_EQ(status, CsvAppendStatus::WriteFailed);
    EXPECT_TRUE(QFile::exists(path)) << "a file the run found stays";
}

TEST_F(CsvSaveAsText, EndTimeLineOfAnotherLengthIsLeftAsItIs)
{
    const QString path = folder() + QStringLiteral("edited.CSV");
    const QByteArray text = "\"Start Time              : \",2026/01/05 08:15:00\r\n"
                            "\"End   Time              : \",2026/1/5 8:15:00\r\n"
                            "rows\r\n";
    home.write(QStringLiteral("edited.CSV"), text);
    EXPECT_EQ(appendCsvRecord(path, csvEndTimeLine(csvdoc::T0 + 60), "r\r\n"), CsvAppendStatus::Appended);
    EXPECT_EQ(readFile(path), text + "r\r\n");
}

TEST(CsvEndTimeSearch, FindsTheLabelAtALineStartOnly)
{
    const QByteArray label = csvEndTimeLabelField();
    EXPECT_EQ(findEndTimeLine(label + ",x\r\n"), 0);
    EXPECT_EQ(findEndTimeLine("a\r\nbb\r\n" + label + ",x\r\n"), 7);
    EXPECT_EQ(findEndTimeLine("a," + label + "\r\n"), -1);
    EXPECT_EQ(findEndTimeLine(QByteArray()), -1);
    // Only the header's lines are searched.
    QByteArray many;
    for (int i = 0; i < 64; ++i)
        many += "row\r\n";
    EXPECT_EQ(findEndTimeLine(many + label + "\r\n"), -1);
}
