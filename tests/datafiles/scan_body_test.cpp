// Scan bodies and records: sizes and bytes, both record forms, the version
// branches and the display state after reading.
#include "datafile_fixtures.h"
#include "legacy_writer.h"

#include "datafiles/data_file_header.h"
#include "datafiles/scan_body.h"
#include "recipes/recipe_store.h"
#include "datafiles/streamed_data_file.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;
using fixtures::Bytes;

namespace {

QByteArray bodyBytes(DataFileDocument& doc, const DataFileContext& ctx = {})
{
    return fixtures::written([&](ArchiveWriter& w) { writeScanBody(w, doc, ctx); });
}

QByteArray recordBytes(DataFileDocument& doc, const DataFileContext& ctx)
{
    return fixtures::written([&](ArchiveWriter& w) { writeScanRecords(w, doc, ctx); });
}

void setSaveMode(DataFileDocument& doc, int mode)
{
    recipeSet<qint8>(doc.recipe, rcp::SaveMode, qint8(mode));
}

} // namespace

TEST(ScanBody, SizesOfBodyRecordsAndTrailer)
{
    auto doc = fixtures::scanDocument(2, 1, 50); // 50 values + TP + analog 1
    EXPECT_EQ(bodyBytes(*doc).size(), ScanBodyBytes);
    const int values = 52;
    doc->records[0].stepId = 0;
    doc->records[1].stepId = 0;
    EXPECT_EQ(recordBytes(*doc, {}).size(), 2 * (471 + 4 * values));

    setSaveMode(*doc, 3);
    doc->recordCount = 1; // the record being appended is the one at the count
    EXPECT_EQ(recordBytes(*doc, {}).size(), 467 + 4 * values);

    auto whole = fixtures::scanDocument(2, 1, 50);
    whole->records[0].stepId = whole->records[1].stepId = 0;
    const QByteArray file = fixtures::store(*whole);
    EXPECT_EQ(file.size(), fixtures::headerSize(*whole) + ScanBodyBytes + 2 * (471 + 4 * values) + 401);
}

TEST(ScanBody, GoldenBytesOfBothRecordForms)
{
    auto doc = fixtures::scanDocument(1, 10, 11); // 2 values, with TP and analog 1
    CZTXData& r = doc->records[0];
    r.time = 0x0102030405060708;
    r.values = {1.0f, 2.0f, 0.5f, -1.0f};
    r.substrate.fill(0);
    std::memcpy(r.substrate.data(), "AB12", 4);
    r.substrate[16] = 'z'; // behind the NUL, written as held
    r.lotId.fill(0);
    std::memcpy(r.lotId.data(), "L1", 2);
    r.hostTotalPressure = 4.0f;
    r.convCoefficient = 8.0f;
    r.stepId = -42;
    for (int j = 0; j < 100; ++j)
        r.calcValues[size_t(j)] = float(j);

    Bytes tail;
    tail.f32(1.0f).f32(2.0f).f32(0.5f).f32(-1.0f);
    tail.raw(QByteArray("AB12", 4)).zeros(12).raw("z").raw(QByteArray("L1", 2)).zeros(29);
    tail.f32(4.0f).f32(8.0f).str("-42");
    for (int j = 0; j < 100; ++j)
        tail.f32(float(j));

    const QByteArray counted = Bytes().u8(1).time(0x0102030405060708).raw(tail.bytes()).bytes();
    EXPECT_EQ(recordBytes(*doc, {}).toHex(' '), counted.toHex(' '));

    setSaveMode(*doc, 3);
    doc->recordCount = 0;
    const QByteArray streamed = Bytes().u8(1).i64(0x0102030405060708).raw(tail.bytes()).bytes();
    EXPECT_EQ(recordBytes(*doc, {}).toHex(' '), streamed.toHex(' '));
}

TEST(ScanBody, ThresholdCellsSurviveTheTransposition)
{
    auto doc = fixtures::scanDocument(0);
    for (int m = 0; m < 303; ++m)
        for (int k = 0; k < 4; ++k) {
            recipeSet<qint32>(doc->recipe, rcp::scanThresholdEnable(m, k), m * 10 + k);
            for (int vs = 0; vs < 3; ++vs)
                recipeSet<float>(doc->recipe, rcp::scanThresholdValue(m, vs, k), float(m * 100 + vs * 10 + k));
        }
    const QByteArray body = bodyBytes(*doc);
    // Mass 2, level 1: the enable first, then value sets 0, 1, 2.
    const int at = 40 + 64 * 2 + 16 * 1;
    EXPECT_EQ(body.mid(at, 16).toHex(' '), Bytes().i32(21).f32(201).f32(211).f32(221).bytes().toHex(' '));

    // A scan file is read with masses 1..302 cleared afterwards, so read the body alone.
    DataFileDocument back = *doc;
    std::memset(back.recipe.data() + rcp::ScanValueRow0, 0, 27480 - rcp::ScanValueRow0);
    const QByteArray whole = fixtures::store(*doc);
    qint64 pos = whole.size() - ScanBodyBytes - 401;
    back.fileVersion = 26;
    ASSERT_FALSE(readScanData(whole, pos, back, {}).formatError);
    EXPECT_EQ(std::memcmp(back.recipe.data() + rcp::ScanValueRow0, doc->recipe.data() + rcp::ScanValueRow0,
                          27480 - rcp::ScanValueRow0),
              0);
}

TEST(ScanRecords, SaveInTheAppendConditionWritesEveryRecordCounted)
{
    auto doc = fixtures::scanDocument(5);
    setSaveMode(*doc, 3);
    doc->wholeRecordsMark = true; // Save and Save As ask for every record
    const QByteArray file = fixtures::store(*doc);
    EXPECT_EQ(doc->recordCount, 5);
    EXPECT_EQ(doc->records.size(), 5u);
    EXPECT_FALSE(doc->wholeRecordsMark); // one-shot
    auto loaded = fixtures::load(file);
    ASSERT_TRUE(loaded.result.opened());
    EXPECT_EQ(loaded.doc->recordCount, 5);
    EXPECT_EQ(loaded.doc->records[4].values, doc->records[4].values);

    // Without the mark the same store starts a stream-form file: no records.
    const QByteArray streamed = fixtures::store(*doc);
    EXPECT_EQ(doc->recordCount, 0);
    auto empty = fixtures::load(streamed);
    ASSERT_TRUE(empty.result.opened());
    EXPECT_EQ(empty.doc->recordCount, 0);
}

TEST(ScanRecords, TheAppendConditionAndItsClauses)
{
    struct Case
    {
        int saveMode;
        int mode;
        int lotLinked;
        bool plc;
        bool fabiseq;
        bool mark;
        bool holds;
    };
    const Case cases[] = {
        {3, 1, 0, false, false, false, true}, {0, 1, 0, false, false, false, false},
        {0, 1, 1, true, false, false, true},  {0, 1, 1, false, false, false, false},
        {0, 1, 0, true, false, false, false}, {0, 2, 1, true, false, false, true},
        {0, 6, 1, true, false, false, false}, {0, 6, 0, false, true, false, true},
        {3, 1, 1, true, true, true, false},
    };
    for (const Case& c : cases) {
        DataFileDocument doc;
        setSaveMode(doc, c.saveMode);
        doc.measureMode = c.mode;
        doc.lotLinked = c.lotLinked;
        doc.wholeRecordsMark = c.mark;
        DataFileContext ctx;
        ctx.plcOrCcLink = c.plc;
        ctx.fabiseqLotMeasurement = c.fabiseq;
        EXPECT_EQ(appendConditionHolds(doc, ctx), c.holds) << c.saveMode << c.mode << c.lotLinked << c.plc;
    }
}

TEST(ScanRecords, AutomaticFilesOpenWithAllCompleteRecords)
{
    QTemporaryDir dir;
    auto doc = fixtures::scanDocument(0);
    setSaveMode(*doc, 3);
    StreamedDataFile file;
    const QString path = dir.filePath("auto.zts");
    ASSERT_EQ(file.create(path, *doc, {}), ArchiveStatus::Ok);
    auto source = fixtures::scanDocument(4);
    for (int i = 0; i < 4; ++i) {
        doc->records.push_back(source->records[size_t(i)]);
        ASSERT_EQ(file.append(*doc, {}, ZtxFileMain), ArchiveStatus::Ok);
        ++doc->recordCount;
    }
    // Read while the file is still open: every record is there, no trailer yet.
    QFile running(path);
    ASSERT_TRUE(running.open(QIODevice::ReadOnly));
    const QByteArray unfinished = running.readAll();
    auto open = fixtures::load(unfinished);
    ASSERT_TRUE(open.result.opened());
    EXPECT_EQ(open.doc->recordCount, 4);
    EXPECT_EQ(open.doc->records[3].values, source->records[3].values);
    EXPECT_EQ(open.doc->records[3].stepId, source->records[3].stepId);
    EXPECT_EQ(open.doc->protection[5].mass, 0);

    ASSERT_EQ(file.finish(*doc), ArchiveStatus::Ok);
    QFile closed(path);
    ASSERT_TRUE(closed.open(QIODevice::ReadOnly));
    const QByteArray finished = closed.readAll();
    EXPECT_EQ(finished.size(), unfinished.size() + 401);
    auto done = fixtures::load(finished);
    ASSERT_TRUE(done.result.opened());
    EXPECT_EQ(done.doc->recordCount, 4);
    EXPECT_EQ(done.doc->protection[5].mass, 7);
    EXPECT_EQ(done.doc->records[2].elapsed[ZtxFileMain], 4.0);
}

TEST(ScanRecords, AStreamFileCutInsideItsLastRecordLosesThatRecordOnly)
{
    auto doc = fixtures::scanDocument(3, 1, 10);
    LegacyOptions o;
    o.stream = true;
    o.trailer = false;
    const QByteArray file = legacyDataFile(*doc, o);
    const int recordSize = 467 + 4 * 12;
    for (int cut = 1; cut <= recordSize; ++cut) {
        auto loaded = fixtures::load(file.left(file.size() - cut));
        ASSERT_TRUE(loaded.result.opened()) << cut;
        EXPECT_EQ(loaded.doc->recordCount, 2) << cut;
    }
    EXPECT_EQ(fixtures::load(file).doc->recordCount, 3);
}

TEST(ScanRecords, ACountedFileCutInsideARecordIsAnUnexpectedFormat)
{
    auto doc = fixtures::scanDocument(2, 1, 10);
    const QByteArray file = fixtures::store(*doc);
    for (int cut : {402, 403, 420, 401 + 515}) {
        auto loaded = fixtures::load(file.left(file.size() - cut));
        EXPECT_EQ(loaded.result.status, DataFileOpenStatus::UnexpectedFormat) << cut;
    }
    // The trailer rows end quietly.
    auto rows = fixtures::load(file.left(file.size() - 30));
    ASSERT_TRUE(rows.result.opened());
    EXPECT_EQ(rows.doc->protection[18].mass, 20);
    EXPECT_EQ(rows.doc->protection[18].fcWarning, 19e-6f);
    EXPECT_EQ(rows.doc->protection[18].semWarning, 0.0f); // cut inside
    EXPECT_EQ(rows.doc->protection[19].mass, 0);
}

TEST(ScanRecords, OlderVersionsReadTheirRecordFields)
{
    for (int v : {0, 2, 4, 9, 11, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}) {
        for (bool stream : {false, true}) {
            auto doc = fixtures::scanDocument(3, 2, 9);
            LegacyOptions o;
            o.version = v;
            o.stream = stream;
            auto loaded = fixtures::load(legacyDataFile(*doc, o));
            ASSERT_TRUE(loaded.result.opened()) << v << stream;
            const DataFileDocument& d = *loaded.doc;
            ASSERT_EQ(d.recordCount, 3) << v << stream;
            const CZTXData& r = d.records[2];
            EXPECT_EQ(r.time, doc->records[2].time);
            EXPECT_EQ(r.values, doc->records[2].values);
            EXPECT_STREQ(r.substrate.data(), v >= 17 ? "   7" : "");
            EXPECT_STREQ(r.lotId.data(), v >= 17 ? "LOT-0001" : "");
            EXPECT_EQ(r.hostTotalPressure, v >= 20 ? 1.5e-3f : 0.0f);
            EXPECT_EQ(r.stepId, v >= 23 ? 12 : 0);
            EXPECT_EQ(r.calcValues[7], v >= 22 ? 5.5f : 0.0f);
            EXPECT_EQ(d.protection[3].mass, v >= 12 ? 5 : 0) << v;
            EXPECT_EQ(r.elapsed[ZtxFileMain], 4.0);
        }
    }
}

TEST(ScanRecords, NarrowStreamTimesWithoutTheWideFlag)
{
    auto doc = fixtures::scanDocument(2);
    LegacyOptions o;
    o.stream = true;
    o.wideTime = false;
    DataFileContext ctx;
    ctx.wideTime = false;
    auto loaded = fixtures::load(legacyDataFile(*doc, o), ctx);
    ASSERT_TRUE(loaded.result.opened());
    EXPECT_EQ(loaded.doc->recordCount, 2);
    EXPECT_EQ(loaded.doc->records[1].time, doc->records[1].time);
}

TEST(ScanBody, VersionBranchesOfTheDisplayFields)
{
    auto doc = fixtures::scanDocument(1, 1, 400);
    doc->pointsCount = 1;
    doc->records[0].allocate(1 + 2, true);
    for (int i = 0; i < 410; ++i) {
        doc->trendInScanOn[size_t(i)] = 1;
        doc->trendInScanMass[size_t(i)] = 1000 + i; // clamped to 400 afterwards
    }
    doc->trendInScanMass[301] = 2;

    auto read = [&](int v) {
        LegacyOptions o;
        o.version = v;
        auto target = std::make_unique<DataFileDocument>();
        target->trendInScanMass.fill(-5);
        target->trendInScanOn.fill(-5);
        loadDataFile(legacyDataFile(*doc, o), *target, {}, "x.zts");
        return target;
    };
    auto v3 = read(3);
    EXPECT_EQ(v3->yAxis[8].maxMantissa, 1);
    EXPECT_EQ(v3->yAxis[8].maxExponent, 8);
    EXPECT_EQ(v3->yAxis[8].minMantissa, 1);
    EXPECT_EQ(v3->yAxis[8].minExponent, 0);
    EXPECT_EQ(v3->trendInScanMass[9], 2); // the selector lands behind channel 8
    EXPECT_EQ(v3->trendInScanMass[8], 400);
    EXPECT_EQ(v3->trendInScanOn[9], -5);   // kept ...
    EXPECT_EQ(v3->trendInScanMass[10], 1); // ... but clamped into the range, off
    EXPECT_EQ(v3->trendInScanOn[10], 0);
    EXPECT_EQ(read(4)->yAxis[8].maxMantissa, 9);

    auto v16 = read(16);
    EXPECT_EQ(v16->trendInScanMass[21], 2); // the selector in slot 21
    EXPECT_EQ(v16->trendInScanOn[20], 0);   // clamped channel 20
    EXPECT_EQ(v16->trendInScanMass[20], 400);
    EXPECT_EQ(v16->trendInScanOn[0], 1);

    auto v19 = read(19);
    EXPECT_EQ(v19->trendInScanMass[301], 2);
    auto v21 = read(21);
    EXPECT_EQ(v21->trendInScanMass[309], 1000 + 309); // 310 pairs, kept as read above 300
    EXPECT_EQ(v21->trendInScanMass[310], -5);
    auto v22 = read(22);
    EXPECT_EQ(v22->trendInScanMass[409], 1000 + 409);
}

TEST(ScanBody, VersionBranchesOfTheRecipeBlocks)
{
    auto doc = fixtures::scanDocument(1);
    recipeSet<qint32>(doc->recipe, rcp::GasAlarmBlock, 77);
    recipeSet<qint32>(doc->recipe, rcp::CalcAndBlock + 12, 1); // calculated channel 1 defined
    auto read = [&](int v, bool variant) {
        LegacyOptions o;
        o.version = v;
        o.variantSignature = variant;
        auto target = std::make_unique<DataFileDocument>();
        recipeSet<qint32>(target->recipe, rcp::GasAlarmBlock, -1);
        recipeSet<qint32>(target->recipe, rcp::CalcAndBlock + 12, -1);
        recipeSet<qint32>(target->recipe, rcp::ScanJudgment, 99);
        auto r = loadDataFile(legacyDataFile(*doc, o), *target, {}, "x.zts");
        EXPECT_TRUE(r.opened()) << v << variant;
        EXPECT_EQ(target->recordCount, 1) << v << variant;
        return target;
    };
    EXPECT_EQ(recipeGet<qint32>(read(21, false)->recipe, rcp::GasAlarmBlock), 0);
    EXPECT_EQ(recipeGet<qint32>(read(21, false)->recipe, rcp::CalcAndBlock + 12), 0);
    EXPECT_EQ(recipeGet<qint32>(read(22, false)->recipe, rcp::GasAlarmBlock), 77);
    EXPECT_EQ(recipeGet<qint32>(read(22, false)->recipe, rcp::CalcAndBlock + 12), 1);
    // Judgment count and keep of the scan table are set to 1 and 0 after every scan file.
    EXPECT_EQ(recipeGet<qint32>(read(17, false)->recipe, rcp::ScanJudgment), 1);
    // The variant (version 18) has no scan thresholds: the rest still reads in step.
    auto variant = read(18, true);
    EXPECT_TRUE(variant->variant);
    EXPECT_EQ(variant->records[0].values, doc->records[0].values);
}

TEST(ScanRecords, RecordTextsAreCleaned)
{
    struct Case
    {
        QByteArray bytes;
        const char* kept;
    };
    const Case cases[] = {
        {QByteArray("AB12\0", 5), "AB12"}, {QByteArray("AB\xE9", 3), ""}, {QByteArray(17, 'x'), ""},
        {QByteArray("A\tB", 3), ""},       {QByteArray("~ !", 3), "~ !"},
    };
    for (const Case& c : cases) {
        auto doc = fixtures::scanDocument(1);
        CZTXData& r = doc->records[0];
        r.substrate.fill(0);
        std::memcpy(r.substrate.data(), c.bytes.constData(), size_t(std::min<qsizetype>(c.bytes.size(), 17)));
        r.lotId.fill(0);
        std::memcpy(r.lotId.data(), c.bytes.constData(), size_t(std::min<qsizetype>(c.bytes.size(), 31)));
        if (c.bytes.size() == 17)
            r.lotId.fill('y');
        auto loaded = fixtures::load(fixtures::store(*doc));
        EXPECT_STREQ(loaded.doc->records[0].substrate.data(), c.kept) << c.bytes.toHex().constData();
        EXPECT_STREQ(loaded.doc->records[0].lotId.data(), c.kept) << c.bytes.toHex().constData();
    }
}

TEST(ScanBody, DisplayStateAfterReading)
{
    auto doc = fixtures::scanDocument(3, 10, 50);
    doc->scanViewIndex = 7; // beyond the records
    doc->scanViewIndex2 = -3;
    doc->trendInScanOn.fill(1);
    doc->trendInScanMass.fill(30);
    doc->trendInScanMass[1] = 5;
    doc->trendInScanMass[2] = 60;
    doc->trendInScanMass[301] = 2; // analog 1 is acquired
    auto loaded = fixtures::load(fixtures::store(*doc));
    const DataFileDocument& d = *loaded.doc;
    EXPECT_EQ(d.scanViewIndex, 2);
    EXPECT_EQ(d.scanViewIndex2, 0);
    EXPECT_EQ(d.latestSpectrum[10], doc->records[2].values[0]);
    EXPECT_EQ(d.latestSpectrum[50], doc->records[2].values[40]);
    EXPECT_EQ(d.latestTp, doc->records[2].values[41]);
    EXPECT_EQ(d.latestAnalog1, doc->records[2].values[42]);
    EXPECT_EQ(d.trendInScanMass[1], 10);
    EXPECT_EQ(d.trendInScanOn[1], 0);
    EXPECT_EQ(d.trendInScanMass[2], 50);
    EXPECT_EQ(d.trendInScanOn[2], 0);
    EXPECT_EQ(d.trendInScanMass[3], 30);
    EXPECT_EQ(d.trendInScanOn[3], 1);
    EXPECT_EQ(d.trendInScanMass[41], 30);
    EXPECT_EQ(d.trendInScanMass[45], 0);
    EXPECT_EQ(d.trendInScanOn[45], 0);
    EXPECT_EQ(d.trendInScanMass[301], 2);

    doc->scanSwitches.analog1 = 0;
    auto noAnalog = fixtures::load(fixtures::store(*doc));
    EXPECT_EQ(noAnalog.doc->trendInScanMass[301], 0);

    auto none = fixtures::scanDocument(0, 10, 50);
    auto empty = fixtures::load(fixtures::store(*none));
    for (int m = 10; m <= 50; ++m)
        EXPECT_EQ(empty.doc->latestSpectrum[size_t(m)], 1.0e-15f) << m;
    EXPECT_EQ(empty.doc->latestSpectrum[9], 0.0f);
    EXPECT_EQ(empty.doc->latestTp, 1.0e-15f);
}

TEST(ScanBody, SubGraphsAndTheGaugeOnAnalogInput1)
{
    auto doc = fixtures::scanDocument(1);
    doc->scanSwitches = {1, 1, 1};
    doc->subGraphShown = {1, 1, 1};
    doc->subGraphCount = 0;
    doc->records[0].allocate(doc->pointsCount + 3, true);
    doc->analog1.dataType = 0;
    const QByteArray file = fixtures::store(*doc);
    auto plain = fixtures::load(file);
    EXPECT_EQ(plain.doc->subGraphCount, 3);
    DataFileContext ctx;
    ctx.gaugeTypeOfSensor = [](qint32 n) { return n == 3 ? 2 : 0; };
    auto gauge = fixtures::load(file, ctx);
    EXPECT_EQ(gauge.doc->subGraphShown[1], 0);
    EXPECT_EQ(gauge.doc->subGraphCount, 2);
    doc->sensorNo = 99; // no such sensor: no gauge
    auto outside = fixtures::load(fixtures::store(*doc), ctx);
    EXPECT_EQ(outside.doc->subGraphCount, 3);
}

TEST(ScanBody, ScanIntervalFromTheRunSettings)
{
    struct Case
    {
        int autoFlag;
        int interval;
        int points;
        int speed;
        int ms;
    };
    for (Case c : {Case{1, 0, 50, 2, 10000}, Case{0, 15, 50, 2, 1500}, Case{1, 0, 3, 0, 150}, Case{1, 0, 3, 9, 6000}}) {
        auto doc = fixtures::scanDocument(0, 1, c.points);
        recipeSet<qint32>(doc->recipe, rcp::ScanRun + 8, c.autoFlag);
        recipeSet<qint32>(doc->recipe, rcp::ScanRun + 12, c.interval);
        recipeSet<quint8>(doc->recipe, rcp::Speed, quint8(c.speed));
        EXPECT_EQ(fixtures::load(fixtures::store(*doc)).doc->scanIntervalMs, c.ms);
    }
}

TEST(ScanBody, ModeRulesAfterReadingAScanFile)
{
    auto doc = fixtures::scanDocument(1, 4, 60);
    fixtures::Loaded loaded;
    for (int ch = 1; ch <= 20; ++ch)
        for (int k = 0; k < 4; ++k)
            recipeSet<qint32>(loaded.doc->recipe, rcp::thresholdEnable(1, ch, k), 5);
    loaded.result = loadDataFile(fixtures::store(*doc), *loaded.doc, {}, "x.zts");
    const RecipeImage& rc = loaded.doc->recipe;
    EXPECT_EQ(recipeGet<qint16>(rc, rcp::AnalogFirstMass), 4);
    EXPECT_EQ(recipeGet<qint16>(rc, rcp::AnalogLastMass), 60);
    EXPECT_EQ(recipeGet<qint32>(rc, rcp::TrendRun), 0);
    EXPECT_EQ(recipeGet<qint32>(rc, rcp::TrendRun + 4), 60);
    EXPECT_EQ(recipeGet<qint32>(rc, rcp::TrendRun + 8), 1);
    EXPECT_EQ(recipeGet<qint32>(rc, rcp::TrendRun + 12), 10);
    EXPECT_EQ(recipeGet<qint32>(rc, rcp::Table1Judgment), 1);
    EXPECT_EQ(recipeGet<qint32>(rc, rcp::Table1Active), 0);
    for (int ch = 1; ch <= 20; ++ch) {
        EXPECT_EQ(recipeGet<qint16>(rc, rcp::ChannelMass + 2 * (ch - 1)), ch + 1);
        EXPECT_EQ(recipeGet<qint32>(rc, rcp::ChannelOn + 4 * (ch - 1)), 0);
        EXPECT_EQ(recipeGet<float>(rc, rcp::thresholdValue(1, ch, 2, 3)), 0.0f);
        EXPECT_EQ(recipeGet<qint32>(rc, rcp::thresholdEnable(1, ch, 0)), 0);
        // Only the first enable of a row is cleared.
        EXPECT_EQ(recipeGet<qint32>(rc, rcp::thresholdEnable(1, ch, 1)), 5);
        EXPECT_EQ(recipeGet<qint32>(rc, rcp::thresholdEnable(1, ch, 3)), 5);
    }
    for (int m = 1; m <= 302; ++m) {
        EXPECT_EQ(recipeGet<float>(rc, rcp::scanThresholdValue(m, 1, 2)), 0.0f);
        EXPECT_EQ(recipeGet<qint32>(rc, rcp::scanThresholdEnable(m, 3)), 0);
    }
    EXPECT_EQ(recipeGet<qint32>(rc, rcp::ScanKeep), 0);
}

TEST(ScanRecords, ElapsedTimesFollowTheLocalWallClock)
{
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    auto doc = fixtures::scanDocument(3);
    // 2024-03-31 00:30 UTC is 01:30 CET; at 01:00 UTC the clocks jump from 02:00 to 03:00.
    doc->records[0].time = 1711845000;
    doc->records[1].time = 1711845000 + 1800;
    doc->records[2].time = 1711845000 + 3600;
    auto loaded = fixtures::load(fixtures::store(*doc));
    qputenv("TZ", oldTz);
    tzset();
    EXPECT_EQ(loaded.doc->records[0].elapsed[ZtxFileMain], 0.0);
    EXPECT_EQ(loaded.doc->records[1].elapsed[ZtxFileMain], 5400.0);
    EXPECT_EQ(loaded.doc->records[2].elapsed[ZtxFileMain], 7200.0);

    auto before = fixtures::scanDocument(2);
    before->records[1].time = before->records[0].time - 30; // a clock set back
    EXPECT_EQ(fixtures::load(fixtures::store(*before)).doc->records[1].elapsed[ZtxFileMain], -30.0);
}

TEST(ScanRecords, ReadingStopsAtTheRecordTableWithTheAllocationMessage)
{
    auto doc = fixtures::scanDocument(5);
    DataFileContext ctx;
    ctx.maxRecords = 3;
    for (bool stream : {false, true}) {
        LegacyOptions o;
        o.stream = stream;
        auto loaded = fixtures::load(legacyDataFile(*doc, o), ctx);
        ASSERT_TRUE(loaded.result.opened());
        EXPECT_EQ(loaded.doc->recordCount, 3);
        ASSERT_EQ(loaded.result.messages.size(), 1u);
        EXPECT_EQ(loaded.result.messages[0].text,
                  "Allocate memory failed. Only data in which reading succeeds is displayed.");
        EXPECT_EQ(loaded.result.messages[0].caption, "File reading error");
        EXPECT_EQ(loaded.doc->protection[3].mass, 0); // the trailer is not read from the wrong place
    }
}

TEST(ScanBody, CountsAndRangesOutsideTheTablesAreFormatErrors)
{
    auto doc = fixtures::scanDocument(1, 1, 10);
    const QByteArray file = fixtures::store(*doc);
    const qint64 body = file.size() - 401 - (471 + 4 * 12) - ScanBodyBytes;
    const qint64 countAt = body + ScanBodyBytes - 1024 - 16;
    struct Patch
    {
        qint64 at;
        QByteArray bytes;
    };
    const Patch patches[] = {
        {body, Bytes().i16(-1).bytes()},
        {body, Bytes().i16(401).bytes()},
        {body + 2, Bytes().i16(999).bytes()},
        {countAt, Bytes().i32(-1).bytes()},
        {countAt + 4, Bytes().i32(401).bytes()},
        {countAt + 4, Bytes().i32(-2).bytes()},
        {countAt, Bytes().i32(0x7FFFFFFF).bytes()},
    };
    for (const Patch& p : patches) {
        QByteArray bad = file;
        bad.replace(p.at, p.bytes.size(), p.bytes);
        EXPECT_EQ(fixtures::load(bad).result.status, DataFileOpenStatus::UnexpectedFormat) << p.at;
    }
}

// The recipe check and the data files agree on the scan masses: a range the
// check lets through is written and read back, a range it refuses is one the
// reader would refuse too (every record of such a run would be lost).
TEST(ScanBody, TheRecipeCheckAndTheReaderAcceptTheSameMassRanges)
{
    const std::pair<int, int> ranges[] = {{0, 0}, {0, 400}, {400, 400}, {1, 50}, {399, 400},
                                          {1, 401}, {0, 401}, {-1, 50}, {-1, 0}, {401, 401}};
    for (const auto& [first, last] : ranges) {
        SCOPED_TRACE(std::to_string(first) + ".." + std::to_string(last));
        RecipeRecord r = neutralRecipeRecord();
        r.mode = MeasureScan;
        r.scanFirstMass = qint16(first);
        r.scanLastMass = qint16(last);
        const bool usable = !recipeRangeFault(r).has_value();
        auto doc = fixtures::scanDocument(1, first, last);
        const auto loaded = fixtures::load(fixtures::store(*doc));
        EXPECT_EQ(loaded.result.opened(), usable);
    }
}
