// A run killed with SIGKILL in the middle loses nothing it has reported:
// this test binary runs again as a child that measures against the
// simulator process in a real sensor window (`CChildFrame`, FIL and MES
// pressed on its buttons) with the window's own run files and prints its
// record count after every frame; the parent kills it after 20 records and
// reads every file the run left: the data files open with every reported
// record in order, every CSV file holds whole CR LF lines and at least as
// many rows, and each End Time line shows the time of its last row or of
// the row before (a kill between a row and its End Time rewrite).
#include "workstation.h"

#include "datafiles/data_file.h"
#include "platform/codepage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace ztx;

namespace {

constexpr char kFolderVariable[] = "ZTX_E2E_KILLED_RUN_FOLDER";
constexpr char kKindVariable[] = "ZTX_E2E_KILLED_RUN_KIND";
constexpr int kRecordsBeforeTheKill = 20;

// Sensor 1's lot and glass texts in the PLC: "ABC" and "  12".
const QByteArray kLinkedPlcIni = "[AddressSensor1]\r\nBaseAddress=1000\r\nModeAddress=1130\r\n"
                                 "[Lot_Glass_ID]\r\nLot_Glass_ID_Enable=1\r\nLotIDStrAddress1=2000\r\n"
                                 "GlassIDStrAddress1=2010\r\n";

void printLine(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// ---------------------------------------------------------------- the child

// Runs only as the child of the test below, which names the folder.
TEST(KilledRunChild, DISABLED_MeasuresUntilKilled)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    const bool linked = qEnvironmentVariable(kKindVariable) == QStringLiteral("linked");
    e2e::Workstation::Options o;
    o.recipe = e2e::recipeFor(MeasureTrend);
    o.recipe.dataSaveMode = SaveAtSampling;
    o.recipe.run.trendIntervalTenths = 2;
    o.simulatorScript = {"noise 0", "current 4 2.5e-10", "current 28 1.5e-9", "current 44 3e-11"};
    // A late reply on a loaded machine (or under the sanitizers) is waited
    // for, never taken for a lost sensor that would end the run early.
    o.replyTimeoutMs = 1000;
    o.runFiles = true;
    if (linked)
        o.plcInterfaceIni = kLinkedPlcIni;
    e2e::Workstation w(o);
    QString error;
    ASSERT_TRUE(w.start(&error)) << error.toStdString();
    // The parent ends the simulator too: a killed child cannot.
    printLine("simulator " + QByteArray::number(w.simulator().processId()));
    AppState& app = w.app();
    app.sensorSettings[e2e::Workstation::kSensor].SaveFolder = folder + QStringLiteral("/data/");
    app.Auto_CSV_Save_Flag = 1;
    app.Auto_CSV_Save_Path = toCp932(folder + QStringLiteral("/csv/"));
    app.MakeResultFolder_AtRemote_Lot_f = 1;
    app.MakeResultFolder_AtRemote_Glass_f = 1;
    app.MakeResultFolder_AtRemote_Hour_f = 1;
    CPendrixZTXDoc& doc = *w.doc();
    if (linked) {
        using Poke = void (*)(int, int);
        QLibrary fake(QStringLiteral(ZTX_FAKEPLC_DIR "/libTovash64.so"));
        ASSERT_TRUE(fake.load());
        const auto poke = reinterpret_cast<Poke>(fake.resolve("fakeplc_poke"));
        ASSERT_NE(poke, nullptr);
        poke(2000, 0x4142); // "AB"
        poke(2001, 0x4300); // "C"
        poke(2010, 0x2020); // "  "
        poke(2011, 0x3132); // "12"
        poke(2012, 0);
        // The plant has the sensor in Remote mode and ties its runs to its lots.
        doc.RemoteMode = 1;
        doc.lotLinked = 1;
        ASSERT_TRUE(doc.IsPlcLinkedRun());
    }
    ASSERT_TRUE(w.startRun()) << w.boxTexts().join(" / ").toStdString();
    // Every frame is processed whole before the count is read here: its
    // appends are done when the count shows it.
    quint32 reported = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 120000 && doc.Measuring) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (doc.RecordCount() != reported) {
            reported = doc.RecordCount();
            printLine("records " + QByteArray::number(reported));
        }
    }
    printLine("not killed: " + w.boxTexts().join(" / ").toLocal8Bit());
}

// ---------------------------------------------------------------- the parent

struct ChildRun
{
    qint32 reported = 0;
    QByteArray output;
};

// Starts the child, kills it once it has reported `records`, and ends its
// simulator.
ChildRun runAndKill(const QString& folder, const QString& kind, int records)
{
    ChildRun run;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFolderVariable), folder);
    env.insert(QString::fromLatin1(kKindVariable), kind);
    // The child's own temporary folders lie in the parent's, which goes.
    env.insert(QStringLiteral("TMPDIR"), folder);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=KilledRunChild.DISABLED_MeasuresUntilKilled")});
    if (!child.waitForStarted(10000)) {
        ADD_FAILURE() << "the child did not start: " << child.errorString().toStdString();
        return run;
    }
    qint64 simulator = 0;
    QByteArray pending;
    QElapsedTimer timer;
    timer.start();
    while (run.reported < records && timer.elapsed() < 90000 && child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        pending += child.readAllStandardOutput();
        qsizetype eol = 0;
        while ((eol = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(eol);
            pending.remove(0, eol + 1);
            run.output += line + '\n';
            if (line.startsWith("simulator "))
                simulator = line.mid(10).toLongLong();
            else if (line.startsWith("records "))
                run.reported = line.mid(8).toInt();
        }
    }
    if (child.state() == QProcess::Running)
        ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(10000);
    if (simulator > 0)
        ::kill(pid_t(simulator), SIGKILL);
    run.output += child.readAllStandardOutput();
    return run;
}

QStringList filesBelow(const QString& folder, const QString& pattern)
{
    QStringList found;
    QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records of a data file as the program opens it; empty when it does
// not open.
std::vector<CZTXData> recordsOf(AppState& app, const QString& path)
{
    CPendrixZTXDoc reader(app);
    const DataFileLoadResult result = openDataFile(path, reader, reader.FileContext());
    if (!result.opened()) {
        ADD_FAILURE() << path.toStdString() << " does not open";
        return {};
    }
    return std::vector<CZTXData>(reader.records.begin(), reader.records.begin() + reader.recordCount);
}

QByteArray endTimeOf(qint64 time)
{
    return QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")).toLatin1();
}

// A CSV file of the run: whole CR LF lines, at least `records` rows, and the
// End Time line showing the time of the record of its last row or of the
// row before; `rowRecords` are the data file's records its rows stand for.
void checkCsvFile(const QString& path, int records, const std::vector<CZTXData>& rowRecords)
{
    SCOPED_TRACE(path.toStdString());
    const QByteArray text = readAll(path);
    ASSERT_TRUE(text.endsWith("\r\n"));
    EXPECT_EQ(text.count('\n'), text.count("\r\n"));
    static const QRegularExpression row(QStringLiteral("^ *\\d+  ,"));
    int rows = 0;
    QByteArray endTime;
    for (const QByteArray& line : text.split('\n')) {
        if (row.match(QString::fromLatin1(line)).hasMatch())
            ++rows;
        if (line.startsWith("\"End   Time"))
            endTime = line.mid(line.lastIndexOf(',') + 1).trimmed();
    }
    EXPECT_GE(rows, records);
    // A data record may follow the last row (a kill between them), never
    // the other way round.
    ASSERT_GE(int(rowRecords.size()), rows);
    ASSERT_GE(rows, 1);
    const QByteArray last = endTimeOf(rowRecords[size_t(rows - 1)].time);
    const QByteArray before = rows >= 2 ? endTimeOf(rowRecords[size_t(rows - 2)].time) : last;
    EXPECT_TRUE(endTime == last || endTime == before) << endTime.toStdString() << " / " << last.toStdString();
}

void checkDataFile(AppState& app, const QString& path, int records, std::vector<CZTXData>* out)
{
    SCOPED_TRACE(path.toStdString());
    std::vector<CZTXData> got = recordsOf(app, path);
    EXPECT_GE(int(got.size()), records);
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_LT(got[i - 1].elapsed[ZtxFileMain], got[i].elapsed[ZtxFileMain]) << "record " << i;
    *out = std::move(got);
}

class KilledRun : public ::testing::Test
{
protected:
    KilledRun()
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        QDir(dir.path()).mkpath(QStringLiteral("csv"));
        e2e::addSensorType(app);
    }

    QString data() const { return dir.path() + QStringLiteral("/data"); }
    QString csv() const { return dir.path() + QStringLiteral("/csv"); }

    QTemporaryDir dir;
    AppState app;
};

TEST_F(KilledRun, ALinkedRunKeepsEveryReportedRecordInItsFourFilesAndTheirTwins)
{
    const ChildRun run = runAndKill(dir.path(), QStringLiteral("linked"), kRecordsBeforeTheKill);
    ASSERT_GE(run.reported, kRecordsBeforeTheKill) << run.output.toStdString();
    app.PlcFlag = 1; // the records carry the lot and glass IDs
    // The files by kind: "S1_yymmdd_hhmmss" and the lot or glass ID.
    const struct
    {
        const char* folder;
        const char* name;
    } kinds[] = {{"DateData", "S1_\\d{6}_\\d{6}\\.ztt"},
                 {"LotData", "S1_\\d{6}_\\d{6}_ABC\\.ztt"},
                 {"GlassData", "S1_\\d{6}_\\d{6}_  12\\.ztt"},
                 {"HourData", "S1_\\d{6}_\\d{6}\\.ztt"}};
    std::vector<CZTXData> dateRecords;
    for (const auto& kind : kinds) {
        const QStringList files = filesBelow(data() + '/' + kind.folder, QStringLiteral("*.ztt"));
        ASSERT_EQ(files.size(), 1) << kind.folder << ": " << files.join(' ').toStdString();
        const QRegularExpression name(QRegularExpression::anchoredPattern(QString::fromLatin1(kind.name)));
        EXPECT_TRUE(name.match(QFileInfo(files[0]).fileName()).hasMatch()) << files[0].toStdString();
        std::vector<CZTXData> records;
        checkDataFile(app, files[0], run.reported, &records);
        if (!records.empty()) {
            EXPECT_EQ(QByteArray(records.back().lotId.data()), "ABC");
        }
        const QStringList twins = filesBelow(csv() + '/' + kind.folder, QStringLiteral("*.CSV"));
        ASSERT_EQ(twins.size(), 1) << kind.folder;
        EXPECT_EQ(QFileInfo(twins[0]).completeBaseName(), QFileInfo(files[0]).completeBaseName());
        checkCsvFile(twins[0], run.reported, records);
        if (QString::fromLatin1(kind.folder) == QStringLiteral("DateData"))
            dateRecords = records;
    }
    EXPECT_TRUE(QDir(data()).entryList(QDir::Files).isEmpty()) << "a linked run writes no main file";
    // The whole-run file of a run saved "at Sampling" lies in the CSV folder itself.
    const QStringList whole = QDir(csv()).entryList({QStringLiteral("*.CSV")}, QDir::Files);
    ASSERT_EQ(whole.size(), 1);
    checkCsvFile(csv() + '/' + whole[0], run.reported, dateRecords);
}

TEST_F(KilledRun, AnUnlinkedRunKeepsEveryReportedRecordInItsMainFileAndItsCsvFile)
{
    const ChildRun run = runAndKill(dir.path(), QStringLiteral("unlinked"), kRecordsBeforeTheKill);
    ASSERT_GE(run.reported, kRecordsBeforeTheKill) << run.output.toStdString();
    const QStringList files = QDir(data()).entryList({QStringLiteral("*.ztt")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    std::vector<CZTXData> records;
    checkDataFile(app, data() + '/' + files[0], run.reported, &records);
    EXPECT_TRUE(filesBelow(data(), QStringLiteral("*.ztt")).size() == 1) << "no folder tree for an unlinked run";
    const QStringList whole = QDir(csv()).entryList({QStringLiteral("*.CSV")}, QDir::Files);
    ASSERT_EQ(whole.size(), 1);
    checkCsvFile(csv() + '/' + whole[0], run.reported, records);
}

} // namespace
