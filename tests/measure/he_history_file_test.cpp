// SEMADJ<n>.TXT: the rows byte for byte, the read back, the reader's stop
// rules on outside input, and the document's write and read in the program
// folder (one name for both, another letter case found, the old file kept).
#include "common/temp_home.h"
#include "measure/document_fakes.h"
#include "measure/he_history.h"
#include "platform/write_failures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

using namespace ztx;

namespace {

HeCalibHistoryEntry entry(int second, const char* result)
{
    HeCalibHistoryEntry e;
    stampHeEntry(e, 2026, 12, 28, 7, 5, second);
    e.initialCurrent = 1.23e-8f;
    e.targetCurrent = 4.56e-9f;
    e.semVoltage = 1.5f;
    setHeResult(e, result);
    return e;
}

std::string sp(int n)
{
    return std::string(size_t(n), ' ');
}

const char* kHeader = "\"He calib. date\",    \"Time\",    \"Init. set current value\",   \"Targeted current value\",   "
                      "\"SEM voltage\",  \"Calibration complete state\"\r\n";
const char* kLongest = "Forced end (SEM value before He sensitivity calibration adopted)[SEM voltage was corrected.]";

} // namespace

TEST(HeHistoryFile, RowsHaveTheirCellsAndTheLongestTextInFull)
{
    HeCalibHistory h;
    h.add(entry(9, "Normal end[SEM voltage was corrected.]"));
    h.add(entry(10, kLongest));
    const std::string row1 = " \"2026/12/28\"," + sp(5) + "\"07:05:09\"," + sp(7) + sp(2) + "1.23E-008," + sp(19)
                             + "4.56E-009," + sp(15) + "1.500," + sp(7)
                             + "\"Normal end[SEM voltage was corrected.]\"\r\n";
    const std::string bytes = heHistoryFileBytes(h).toStdString();
    EXPECT_EQ(bytes.substr(0, std::string(kHeader).size() + row1.size()), kHeader + row1);
    EXPECT_NE(bytes.find(std::string("\"") + kLongest + "\"\r\n"), std::string::npos);

    const HeCalibHistory back = parseHeHistoryFile(heHistoryFileBytes(h));
    ASSERT_EQ(back.count, 2);
    EXPECT_STREQ(back.entry[0].date, "2026/12/28");
    EXPECT_STREQ(back.entry[0].time, "07:05:09");
    EXPECT_FLOAT_EQ(back.entry[0].initialCurrent, 1.23e-8f);
    EXPECT_FLOAT_EQ(back.entry[0].targetCurrent, 4.56e-9f);
    EXPECT_FLOAT_EQ(back.entry[0].semVoltage, 1.5f);
    EXPECT_STREQ(back.entry[0].result, "Normal end[SEM voltage was corrected.]");
    EXPECT_STREQ(back.entry[1].result, kLongest);
}

TEST(HeHistoryFile, TheReaderStopsAtAMalformedOrLongLineAndKeepsTheNewestHundred)
{
    HeCalibHistory h;
    h.add(entry(1, "Normal end"));
    h.add(entry(2, "Retrial"));
    const QByteArray good = heHistoryFileBytes(h);
    const QByteArray row2 = good.mid(good.indexOf("\r\n", good.indexOf("07:05:01")) + 2);
    struct Case
    {
        QByteArray bytes;
        int count;
    };
    const Case cases[] = {
        {good, 2},
        {QByteArray(kHeader) + "\r\n" + row2, 0},                                 // an empty first line
        {QByteArray(kHeader) + " \"a\",\"b\",1,2,3\r\n" + row2, 0},               // four commas before the text
        {QByteArray(kHeader) + ",\"b\",1,2,3,\"x\"\r\n", 0},                       // a comma first
        {QByteArray(kHeader) + " \"a\", \" \" ,1,2,3,\"x\"\r\n", 0},              // a field left empty
        {QByteArray(kHeader) + " \"a\",\"b\",1,2,3,\"" + QByteArray(250, 'x') + "\"\r\n", 0}, // over 255
        {QByteArray(kHeader) + " \"a\",\"b\",1,2,3,\"" + QByteArray(250, 'x') + "\"\r\n" + row2, 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseHeHistoryFile(c.bytes).count, c.count) << c.bytes.left(120).toStdString();

    QByteArray many = kHeader;
    for (int i = 0; i < 150; ++i)
        many += " \"2026/12/28\",\"07:05:09\",1e-8,2e-8,1.5,\"" + QByteArray::number(i) + "\"\r\n";
    const HeCalibHistory newest = parseHeHistoryFile(many);
    ASSERT_EQ(newest.count, 100);
    EXPECT_STREQ(newest.entry[0].result, "50");
    EXPECT_STREQ(newest.entry[99].result, "149");
}

TEST(HeHistoryFile, TheDocumentWritesOneNameReadsAnotherCaseAndKeepsTheOldFileOnAFailure)
{
    TempHome home;
    AppState app;
    setUpApp(app);
    CPendrixZTXDoc doc(app);
    doc.AttachSensor(3, 0);
    // A missing file is made at the first entry; 101 entries keep 100 rows.
    for (int i = 0; i < 101; ++i)
        doc.AddHeCalibHistory(entry(i % 60, i == 100 ? "Retrial" : "Normal end"));
    QFile f(home.file("SEMADJ3.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    f.close();
    EXPECT_EQ(written.count("\r\n"), 101);
    EXPECT_EQ(written, heHistoryFileBytes(doc.HeHistory));

    CPendrixZTXDoc again(app);
    again.AttachSensor(3, 0);
    EXPECT_EQ(again.ReadHeCalibHistoryFile(), 1);
    EXPECT_EQ(again.HeHistory.count, 100);
    EXPECT_STREQ(again.HeHistory.entry[99].result, "Retrial");

    // A file copied from a system that ignores letter case.
    ASSERT_TRUE(QFile::rename(home.file("SEMADJ3.TXT"), home.file("SemAdj3.txt")));
    EXPECT_EQ(again.ReadHeCalibHistoryFile(), 1);
    EXPECT_EQ(again.HeHistory.count, 100);
    ASSERT_TRUE(QFile::remove(home.file("SemAdj3.txt")));
    EXPECT_EQ(again.ReadHeCalibHistoryFile(), 0);
    EXPECT_EQ(again.HeHistory.count, 0);

    // A history file that cannot be replaced (a folder of its name) is
    // reported and stays.
    QDir(home.path()).mkdir(QStringLiteral("SEMADJ3.TXT"));
    std::vector<QString> reports;
    forgetWriteFailures();
    setWriteFailureSink([&](const QString& text) { reports.push_back(text); });
    doc.AddHeCalibHistory(entry(1, "Normal end"));
    setWriteFailureSink({});
    forgetWriteFailures();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(QFileInfo(home.file("SEMADJ3.TXT")).isDir());
}
