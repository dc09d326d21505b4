// Analog files: the two layouts, the sweeps a store writes, the calibration
// table and the running file a run extends sweep by sweep.
#include "datafile_fixtures.h"
#include "legacy_writer.h"

#include "datafiles/analog_body.h"
#include "datafiles/data_file_header.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ztx;
using fixtures::Bytes;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Where the first sweep starts: behind the fixed fields, the mass count and the calibration table.
int firstSweepAt(const DataFileDocument& doc)
{
    const bool extended = doc.analogExtension != 0;
    return fixtures::headerSize(doc) + 80 + 12 + 4 + 1024 + (extended ? 2 + 4800 : 3600);
}

float pointOf(const QByteArray& file, qint64 at)
{
    float f = 0;
    std::memcpy(&f, file.constData() + at, 4);
    return f;
}

qint32 intOf(const QByteArray& file, qint64 at)
{
    qint32 v = 0;
    std::memcpy(&v, file.constData() + at, 4);
    return v;
}

void fillSweep(STRUCT_Data_Analog& s, float base)
{
    for (int p = 0; p < STRUCT_Data_Analog::Points; ++p)
        s.point[size_t(p)] = base + float(p);
}

} // namespace

TEST(AnalogRunFile, ThreeFinishedSweepsReadBackAsThree)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("S3_240131_202000.zta");
    auto doc = fixtures::analogDocument(0, false);
    doc->sweepCounter = 1;
    const int sweepBytes = 24000;
    qint64 previousSize = 0;
    for (int sweep = 1; sweep <= 3; ++sweep) {
        // Sweep `sweep` is finished when the next one begins.
        fillSweep(doc->workingSweep, float(sweep) * 10000.0f);
        doc->displaySweep = doc->workingSweep;
        doc->analogEndTime = fixtures::BaseTime + 100 * sweep;
        doc->analogWholeFileMark = false;
        const AnalogRunResult r = saveAnalogRunSweep(path, *doc, {});
        ASSERT_EQ(r.status, ArchiveStatus::Ok) << sweep;
        EXPECT_EQ(r.wholeFile, sweep == 1);
        const QByteArray file = readAll(path);
        if (sweep == 1) {
            EXPECT_EQ(doc->endTimePosition, fixtures::headerSize(*doc) + AnalogEndTimeOffset);
            EXPECT_EQ(file.size(), firstSweepAt(*doc) + sweepBytes);
        } else {
            EXPECT_EQ(file.size(), previousSize + 4 + sweepBytes) << sweep;
            EXPECT_EQ(intOf(file, previousSize), sweep - 1);
        }
        EXPECT_EQ(file.mid(doc->endTimePosition, 12), Bytes().time(doc->analogEndTime).bytes());
        previousSize = file.size();
        doc->sweepList.push_back(doc->workingSweep);
        ++doc->sweepCounter;
    }
    fixtures::Loaded loaded;
    loaded.doc->displaySweep.point.fill(-1.0f);
    loaded.result = loadDataFile(readAll(path), *loaded.doc, {}, path);
    ASSERT_TRUE(loaded.result.opened());
    EXPECT_TRUE(loaded.result.messages.empty()); // no "Abnormal Count"
    ASSERT_EQ(loaded.doc->sweepList.size(), 3u);
    EXPECT_EQ(loaded.doc->sweepCounter, 3);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(loaded.doc->sweepList[size_t(s)].point[5999], float(s + 1) * 10000.0f + 5999.0f) << s;
        // Points the 300-mass layout does not store: the display sweep keeps its own, later sweeps are 0.
        EXPECT_EQ(loaded.doc->sweepList[size_t(s)].point[6000], s == 0 ? -1.0f : 0.0f) << s;
    }
    EXPECT_EQ(loaded.doc->analogEndTime, fixtures::BaseTime + 300);
    EXPECT_EQ(loaded.doc->analogMassCount, 100); // the sensor's highest mass number
}

TEST(AnalogRunFile, AMissingRunFileIsWrittenWholeAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.zta");
    auto doc = fixtures::analogDocument(2, true, 10);
    doc->sweepCounter = 3; // sweeps 1 and 2 are listed, sweep 3 is the working one
    fillSweep(doc->workingSweep, 3.0e6f);
    const AnalogRunResult r = saveAnalogRunSweep(path, *doc, {});
    ASSERT_EQ(r.status, ArchiveStatus::Ok);
    EXPECT_TRUE(r.wholeFile);
    EXPECT_FALSE(doc->analogWholeFileMark);
    auto loaded = fixtures::load(readAll(path));
    ASSERT_TRUE(loaded.result.opened());
    ASSERT_EQ(loaded.doc->sweepList.size(), 3u);
    EXPECT_EQ(loaded.doc->sweepList[1].point[7], doc->sweepList[1].point[7]);
    EXPECT_EQ(loaded.doc->sweepList[2].point[7], 3.0e6f + 7.0f);
}

TEST(AnalogBody, SaveAsWritesTheSweepListByLayout)
{
    for (bool extended : {true, false}) {
        auto doc = fixtures::analogDocument(5, extended, 10);
        doc->analogWholeFileMark = true;
        const QByteArray file = fixtures::store(*doc);
        const int points = extended ? 200 : 6000;
        const qint64 first = firstSweepAt(*doc);
        ASSERT_EQ(file.size(), first + points * 4 + 4 * (4 + points * 4)) << extended;
        EXPECT_EQ(pointOf(file, first + 4 * 3), extended ? doc->displaySweep.point[3] : doc->sweepList[0].point[3]);
        for (int k = 1; k <= 4; ++k) {
            const qint64 at = first + points * 4 + (k - 1) * (4 + points * 4);
            EXPECT_EQ(intOf(file, at), extended ? k : k + 1) << extended << k;
            EXPECT_EQ(pointOf(file, at + 4 + 4 * 3), doc->sweepList[size_t(k)].point[3]);
        }
        auto loaded = fixtures::load(file);
        EXPECT_EQ(loaded.doc->sweepList.size(), 5u);
        EXPECT_TRUE(loaded.result.messages.empty());

        // With the mark clear a store holds the display sweep only.
        doc->analogWholeFileMark = false;
        auto single = fixtures::load(fixtures::store(*doc));
        ASSERT_EQ(single.doc->sweepList.size(), 1u);
        EXPECT_EQ(single.doc->sweepList[0].point[3], doc->displaySweep.point[3]);
    }
}

TEST(AnalogBody, TheCalibrationOfThe300MassLayoutContinuesTo399)
{
    auto doc = fixtures::analogDocument(1, false);
    doc->calibration[300].dac = 7000;
    fixtures::Loaded loaded;
    loaded.doc->calibration[400] = {5, 6, 1234};
    loaded.result = loadDataFile(fixtures::store(*doc), *loaded.doc, {}, "x.zta");
    ASSERT_TRUE(loaded.result.opened());
    const auto& c = loaded.doc->calibration;
    EXPECT_EQ(c[300].dac, 7000);
    EXPECT_EQ(c[301].dac, 7020);
    EXPECT_EQ(c[302].dac, 7040);
    EXPECT_EQ(c[359].dac, 8180);
    for (int m = 360; m <= 399; ++m)
        EXPECT_EQ(c[size_t(m)].dac, 8191) << m;
    EXPECT_EQ(c[301].set, 0);
    EXPECT_EQ(c[301].pointDac, -1);
    EXPECT_EQ(c[400].dac, 1234);
    EXPECT_EQ(c[400].set, 5);
    EXPECT_EQ(c[10].pointDac, 200);
    EXPECT_EQ(loaded.doc->calibrationSetCount, 60); // every fifth mass of 1..300
}

TEST(AnalogBody, TheExtendedLayoutStoresMTimes20Points)
{
    auto doc = fixtures::analogDocument(3, true, 100);
    doc->analogWholeFileMark = true;
    const QByteArray file = fixtures::store(*doc);
    EXPECT_EQ(file.size(), firstSweepAt(*doc) + 3 * 100 * 80 + 2 * 4);
    auto loaded = fixtures::load(file);
    ASSERT_TRUE(loaded.result.opened());
    EXPECT_EQ(loaded.doc->analogMassCount, 100);
    EXPECT_EQ(loaded.doc->calibrationSetCount, 80);
    for (const STRUCT_Data_Analog& s : loaded.doc->sweepList) {
        EXPECT_NE(s.point[1999], 1.0e-14f);
        for (int p = 2000; p < STRUCT_Data_Analog::Points; ++p)
            ASSERT_EQ(s.point[size_t(p)], 1.0e-14f) << p;
    }
    EXPECT_EQ(loaded.doc->sweepList[2].point[1999], doc->sweepList[2].point[1999]);
}

TEST(AnalogBody, CutsAndCountsThatCannotBe)
{
    auto doc = fixtures::analogDocument(2, true, 10);
    doc->analogWholeFileMark = true;
    const QByteArray file = fixtures::store(*doc);
    for (int cut : {1, 4, 799, 800, 802, 803, 900})
        EXPECT_EQ(fixtures::load(file.left(file.size() - cut)).result.status, DataFileOpenStatus::UnexpectedFormat)
            << cut;
    // Ending right behind the first sweep is a file of one sweep.
    auto one = fixtures::load(file.left(file.size() - 804));
    ASSERT_TRUE(one.result.opened());
    EXPECT_EQ(one.doc->sweepList.size(), 1u);

    const qint64 massCountAt = firstSweepAt(*doc) - 4800 - 2;
    for (qint16 m : {qint16(-1), qint16(410), qint16(0x7FFF)}) {
        QByteArray bad = file;
        bad.replace(massCountAt, 2, Bytes().i16(m).bytes());
        EXPECT_EQ(fixtures::load(bad).result.status, DataFileOpenStatus::UnexpectedFormat) << m;
    }
    QByteArray zero = file.left(massCountAt);
    zero.append(Bytes().i16(0).bytes()).append(file.mid(massCountAt + 2, 4800)).append(Bytes().i32(1).bytes());
    auto empty = fixtures::load(zero);
    ASSERT_TRUE(empty.result.opened());
    EXPECT_EQ(empty.doc->sweepList.size(), 2u);
    EXPECT_EQ(empty.doc->sweepList[1].point[0], 1.0e-14f);
}

TEST(AnalogBody, SweepsBeyondTheMemoryPolicyStopWithTheAllocationMessage)
{
    auto doc = fixtures::analogDocument(6, true, 2);
    doc->analogWholeFileMark = true;
    DataFileContext ctx;
    ctx.maxSweeps = 4;
    auto loaded = fixtures::load(fixtures::store(*doc), ctx);
    ASSERT_TRUE(loaded.result.opened());
    EXPECT_EQ(loaded.doc->sweepList.size(), 4u);
    ASSERT_EQ(loaded.result.messages.size(), 1u);
    EXPECT_EQ(loaded.result.messages[0].caption, "File reading error");
}

TEST(AnalogBody, OlderVersionsAndTheModeRules)
{
    auto doc = fixtures::analogDocument(2, false);
    recipeSet<qint32>(doc->recipe, rcp::SwitchTp, 1);
    for (int v : {1, 3, 4, 26}) {
        LegacyOptions o;
        o.version = v;
        doc->analogExtension = v == 1 ? 1 : 0; // files of version 1 are all of the extended layout
        auto loaded = fixtures::load(legacyDataFile(*doc, o));
        ASSERT_TRUE(loaded.result.opened()) << v;
        EXPECT_EQ(loaded.doc->sweepList.size(), 2u) << v;
        EXPECT_EQ(loaded.doc->yAxis[8].maxExponent, v >= 4 ? doc->yAxis[8].maxExponent : 8) << v;
        EXPECT_EQ(loaded.doc->analogExtension, v == 1 ? 1 : 0);
        EXPECT_EQ(loaded.doc->sweepList[1].point[77], doc->sweepList[1].point[77]) << v;
        const RecipeImage& rc = loaded.doc->recipe;
        EXPECT_EQ(recipeGet<qint32>(rc, rcp::SwitchTp), 0);
        EXPECT_EQ(recipeGet<qint16>(rc, rcp::ScanFirstMass), 1);
        EXPECT_EQ(recipeGet<qint16>(rc, rcp::ScanLastMass), 100);
        EXPECT_EQ(recipeGet<qint32>(rc, rcp::ScanRun + 12), 10);
        EXPECT_EQ(recipeGet<qint32>(rc, rcp::TrendRun + 4), 60);
    }
}
