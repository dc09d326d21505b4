// Trend bodies and records: sizes, the threshold tables in their layouts,
// the per-file elapsed times and the version branches.
#include "datafile_fixtures.h"
#include "legacy_writer.h"

#include "datafiles/data_file_header.h"
#include "datafiles/streamed_data_file.h"
#include "datafiles/trend_body.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;
using fixtures::Bytes;

namespace {

QByteArray trendBodyBytes(DataFileDocument& doc, const DataFileContext& ctx = {})
{
    return fixtures::written([&](ArchiveWriter& w) { writeTrendBody(w, doc, ctx); });
}

QByteArray trendRecordBytes(DataFileDocument& doc, int fileType)
{
    return fixtures::written([&](ArchiveWriter& w) { writeTrendRecords(w, doc, {}, fileType); });
}

// Distinct values in every cell of the six threshold tables and their options.
void fillThresholdTables(RecipeImage& rc)
{
    for (int t = 1; t <= 6; ++t) {
        for (int r = 1; r <= 22; ++r)
            for (int k = 0; k < rcp::Tables[t].columns; ++k) {
                recipeSet<qint32>(rc, rcp::thresholdEnable(t, r, k), t * 1000 + r * 10 + k);
                for (int vs = 0; vs < 3; ++vs)
                    recipeSet<float>(rc, rcp::thresholdValue(t, r, vs, k), float(t * 10000 + r * 100 + vs * 10 + k));
            }
        recipeSet<qint32>(rc, rcp::Tables[t].judgment, 50 + t);
        recipeSet<qint32>(rc, rcp::Tables[t].keep, 60 + t);
    }
}

} // namespace

TEST(TrendBody, SizesWithAndWithoutTheMultiAlarmTables)
{
    auto doc = fixtures::trendDocument(2, 4); // 4 channels + TP + analog 1
    const int len = int(doc->chamberName.size());
    EXPECT_EQ(trendBodyBytes(*doc).size(), TrendBodyBytesWithoutChamber + len);
    DataFileContext multi;
    multi.multiAlarm = true;
    EXPECT_EQ(trendBodyBytes(*doc, multi).size(), TrendBodyBytesWithoutChamber + len + MultiAlarmTablesBytes);

    doc->records[0].stepId = doc->records[1].stepId = 0;
    EXPECT_EQ(trendRecordBytes(*doc, 0).size(), 2 * (79 + 4 * 6));
    recipeSet<qint8>(doc->recipe, rcp::SaveMode, 3);
    doc->recordCount = 1;
    EXPECT_EQ(trendRecordBytes(*doc, 0).size(), 75 + 4 * 6);
}

TEST(TrendBody, GoldenBytesOfTheChannelBlockAndARecord)
{
    auto doc = fixtures::trendDocument(1, 2);
    const QByteArray body = trendBodyBytes(*doc);
    // Channel 1: on, mass as int16, measured; channel 2 likewise; channel 3 off.
    EXPECT_EQ(body.left(30).toHex(' '),
              Bytes().i32(1).i16(2).i32(1).i32(1).i16(3).i32(1).i32(0).i16(4).i32(0).bytes().toHex(' '));
    // Table 1 row 1, level 0: the three value sets, then the enable.
    EXPECT_EQ(body.mid(212, 16).toHex(' '), Bytes()
                                                .f32(recipeGet<float>(doc->recipe, 268))
                                                .f32(recipeGet<float>(doc->recipe, 268 + 16))
                                                .f32(recipeGet<float>(doc->recipe, 268 + 32))
                                                .i32(recipeGet<qint32>(doc->recipe, 1340))
                                                .bytes()
                                                .toHex(' '));

    CZTXData& r = doc->records[0];
    r.time = 1000;
    r.elapsed = {1.5, 2.5, 3.5, 4.5, 5.5};
    r.values = {1.0f, 2.0f, 3.0f, 4.0f};
    r.substrate.fill(0);
    r.lotId.fill(0);
    r.hostTotalPressure = 0.5f;
    r.convCoefficient = 0.25f;
    r.stepId = 7;
    const QByteArray expected = Bytes()
                                    .u8(1)
                                    .time(1000)
                                    .f64(5.5)
                                    .f32(1.0f)
                                    .f32(2.0f)
                                    .f32(3.0f)
                                    .f32(4.0f)
                                    .zeros(48)
                                    .f32(0.5f)
                                    .f32(0.25f)
                                    .str("7")
                                    .bytes();
    EXPECT_EQ(trendRecordBytes(*doc, ZtxFileDate).toHex(' '), expected.toHex(' '));
}

TEST(TrendBody, ThresholdTablesRoundTripInEveryCell)
{
    auto doc = fixtures::trendDocument(1);
    fillThresholdTables(doc->recipe);
    DataFileContext multi;
    multi.multiAlarm = true;
    auto loaded = fixtures::load(fixtures::store(*doc, multi), multi);
    ASSERT_TRUE(loaded.result.opened());
    const RecipeImage& rc = loaded.doc->recipe;
    for (int t = 1; t <= 6; ++t) {
        for (int r = 1; r <= 22; ++r)
            for (int k = 0; k < rcp::Tables[t].columns; ++k) {
                ASSERT_EQ(recipeGet<qint32>(rc, rcp::thresholdEnable(t, r, k)), t * 1000 + r * 10 + k);
                for (int vs = 0; vs < 3; ++vs)
                    ASSERT_EQ(recipeGet<float>(rc, rcp::thresholdValue(t, r, vs, k)),
                              float(t * 10000 + r * 100 + vs * 10 + k))
                        << t << " " << r << " " << vs << " " << k;
            }
        EXPECT_EQ(recipeGet<qint32>(rc, rcp::Tables[t].judgment), 50 + t);
        EXPECT_EQ(recipeGet<qint32>(rc, rcp::Tables[t].keep), 60 + t);
    }
    // Tables 2 to 6 start with keep output, then judgment.
    const QByteArray body = trendBodyBytes(*doc, multi);
    EXPECT_EQ(body.mid(1620, 8).toHex(' '), Bytes().i32(62).i32(52).bytes().toHex(' '));
}

TEST(TrendBody, TheMultiAlarmSettingDecidesAndAMismatchMisreads)
{
    auto doc = fixtures::trendDocument(3);
    fillThresholdTables(doc->recipe);
    DataFileContext on;
    on.multiAlarm = true;
    DataFileContext off;
    const QByteArray withTables = fixtures::store(*doc, on);
    const QByteArray without = fixtures::store(*doc, off);
    EXPECT_EQ(withTables.size() - without.size(), MultiAlarmTablesBytes);

    auto same = fixtures::load(without, off);
    EXPECT_EQ(same.doc->recordCount, 3);
    EXPECT_EQ(same.doc->records[2].values, doc->records[2].values);
    EXPECT_EQ(recipeGet<qint32>(same.doc->recipe, rcp::Tables[2].judgment), 0);

    auto mismatch = fixtures::load(withTables, off);
    EXPECT_FALSE(mismatch.result.opened() && mismatch.doc->recordCount == 3
                 && mismatch.doc->records[2].values == doc->records[2].values);
    auto otherMismatch = fixtures::load(without, on);
    EXPECT_FALSE(otherMismatch.result.opened() && otherMismatch.doc->recordCount == 3
                 && otherMismatch.doc->records[2].values == doc->records[2].values);

    LegacyOptions v16;
    v16.version = 16;
    v16.multiAlarm = true; // no tables before version 17, whatever the setting
    auto old = fixtures::load(legacyDataFile(*doc, v16), on);
    ASSERT_TRUE(old.result.opened());
    EXPECT_EQ(old.doc->recordCount, 3);
}

TEST(TrendBody, OlderTableLayouts)
{
    auto doc = fixtures::trendDocument(1);
    fillThresholdTables(doc->recipe);
    for (int v : {3, 10}) {
        LegacyOptions o;
        o.version = v;
        auto loaded = fixtures::load(legacyDataFile(*doc, o));
        ASSERT_TRUE(loaded.result.opened()) << v;
        const RecipeImage& rc = loaded.doc->recipe;
        for (int r = 1; r <= 20; ++r)
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(recipeGet<qint32>(rc, rcp::thresholdEnable(1, r, k)), 1000 + r * 10 + k);
                EXPECT_EQ(recipeGet<float>(rc, rcp::thresholdValue(1, r, 0, k)), float(10000 + r * 100 + k));
                EXPECT_EQ(recipeGet<float>(rc, rcp::thresholdValue(1, r, 1, k)), float(10000 + r * 100 + 10 + k));
                EXPECT_EQ(recipeGet<float>(rc, rcp::thresholdValue(1, r, 2, k)),
                          v >= 4 ? float(10000 + r * 100 + 20 + k) : 0.0f);
            }
        for (int r = 21; r <= 22; ++r)
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(recipeGet<qint32>(rc, rcp::thresholdEnable(1, r, k)), 0);
                EXPECT_EQ(recipeGet<float>(rc, rcp::thresholdValue(1, r, 1, k)), 0.0f);
            }
        EXPECT_EQ(loaded.doc->records[0].values, doc->records[0].values) << v;
    }
    // In the file of version 10 the levels come as Error Low, Error High, Warning Low, Warning High.
    LegacyOptions o;
    o.version = 10;
    const QByteArray file = legacyDataFile(*doc, o);
    const QByteArray firstRow = Bytes()
                                    .f32(10100)
                                    .f32(10110)
                                    .f32(10120)
                                    .i32(1010)
                                    .f32(10103)
                                    .f32(10113)
                                    .f32(10123)
                                    .i32(1013)
                                    .f32(10101)
                                    .f32(10111)
                                    .f32(10121)
                                    .i32(1011)
                                    .bytes();
    EXPECT_TRUE(file.contains(firstRow));
}

TEST(TrendRecords, EachFileCarriesItsOwnElapsedTime)
{
    QTemporaryDir dir;
    auto doc = fixtures::trendDocument(0);
    recipeSet<qint8>(doc->recipe, rcp::SaveMode, 3);
    StreamedDataFile files[5];
    for (int t = 0; t < 5; ++t)
        ASSERT_EQ(files[t].create(dir.filePath(QString("f%1.ztt").arg(t)), *doc, {}), ArchiveStatus::Ok);
    auto source = fixtures::trendDocument(3);
    for (int i = 0; i < 3; ++i) {
        doc->records.push_back(source->records[size_t(i)]);
        for (int t = 0; t < 5; ++t)
            ASSERT_EQ(files[t].append(*doc, {}, t), ArchiveStatus::Ok);
        ++doc->recordCount;
    }
    for (int t = 0; t < 5; ++t) {
        ASSERT_EQ(files[t].finish(*doc), ArchiveStatus::Ok);
        QFile f(dir.filePath(QString("f%1.ztt").arg(t)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        auto loaded = fixtures::load(f.readAll());
        ASSERT_TRUE(loaded.result.opened());
        ASSERT_EQ(loaded.doc->recordCount, 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(loaded.doc->records[size_t(i)].elapsed[ZtxFileMain], 2.0 * i + 1000.0 * t) << t << i;
    }
}

TEST(TrendRecords, ElapsedTimesThatRestartContinueOneIntervalLater)
{
    auto doc = fixtures::trendDocument(5);
    recipeSet<qint32>(doc->recipe, rcp::TrendRun + 12, 50);
    const double read[] = {0, 5, 10, 0, 5};
    for (int i = 0; i < 5; ++i)
        doc->records[size_t(i)].elapsed[ZtxFileMain] = read[i];
    for (bool stream : {false, true}) {
        LegacyOptions o;
        o.stream = stream;
        auto loaded = fixtures::load(legacyDataFile(*doc, o));
        ASSERT_EQ(loaded.doc->recordCount, 5);
        const double expected[] = {0, 5, 10, 15, 20};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(loaded.doc->records[size_t(i)].elapsed[ZtxFileMain], expected[i]) << i;
    }
}

TEST(TrendRecords, OlderVersionsReadTheirRecordFields)
{
    for (int v : {0, 1, 2, 9, 10, 11, 12, 16, 17, 19, 20, 22, 23, 26}) {
        for (bool stream : {false, true}) {
            auto doc = fixtures::trendDocument(3);
            std::memcpy(doc->records[2].substrate.data(), "ABCDEF", 6); // six printable characters, then NULs
            LegacyOptions o;
            o.version = v;
            o.stream = stream;
            auto loaded = fixtures::load(legacyDataFile(*doc, o));
            ASSERT_TRUE(loaded.result.opened()) << v << stream;
            ASSERT_EQ(loaded.doc->recordCount, 3) << v << stream;
            const CZTXData& r = loaded.doc->records[2];
            EXPECT_EQ(r.time, doc->records[2].time);
            EXPECT_EQ(r.values, doc->records[2].values);
            EXPECT_STREQ(r.substrate.data(), v >= 10 ? "ABCDEF" : "") << v;
            EXPECT_STREQ(r.lotId.data(), v >= 10 ? "LOT-0001" : "") << v;
            EXPECT_EQ(r.convCoefficient, v >= 20 ? 2.0e5f : 0.0f);
            EXPECT_EQ(r.stepId, v >= 23 ? 12 : 0);
            EXPECT_EQ(r.elapsed[ZtxFileMain], 4.0);
        }
    }
    // Versions 10 to 16 carry six substrate bytes: the seventh is not in the file.
    auto doc = fixtures::trendDocument(1);
    std::memcpy(doc->records[0].substrate.data(), "ABCDEFG", 8);
    LegacyOptions v16;
    v16.version = 16;
    auto loaded = fixtures::load(legacyDataFile(*doc, v16));
    EXPECT_STREQ(loaded.doc->records[0].substrate.data(), "ABCDEF");
    EXPECT_EQ(loaded.doc->records[0].substrate[6], '\0');
}

TEST(TrendBody, VersionBranchesOfTheDisplayFields)
{
    auto doc = fixtures::trendDocument(1);
    auto read = [&](int v) {
        LegacyOptions o;
        o.version = v;
        auto target = std::make_unique<DataFileDocument>();
        target->thresholdMark.fill(-7);
        recipeSet<qint32>(target->recipe, rcp::SortFlag, -7);
        recipeSet<qint32>(target->recipe, rcp::RatioTerms, -7);
        loadDataFile(legacyDataFile(*doc, o), *target, {}, "x.ztt");
        return target;
    };
    auto v1 = read(1);
    EXPECT_EQ(v1->barWidth, 2);
    EXPECT_EQ(v1->barChannel, (std::array<qint32, 24>{}));
    EXPECT_EQ(v1->trendCursor, -1);
    EXPECT_EQ(v1->barPressureWarning, 1);
    EXPECT_EQ(v1->yAxis[8].maxExponent, 8);
    EXPECT_EQ(recipeGet<qint32>(v1->recipe, rcp::OnlyDvClose), 0);
    auto v2 = read(2);
    EXPECT_EQ(v2->barWidth, 4);
    EXPECT_EQ(v2->trendCursor, 0);
    EXPECT_EQ(v2->barChannel[3], 1);
    EXPECT_EQ(read(12)->thresholdMark[1], -7);
    auto v13 = read(13);
    for (int ch = 0; ch <= 19; ++ch)
        EXPECT_EQ(v13->thresholdMark[size_t(ch)], ch % 2) << ch;
    EXPECT_EQ(v13->thresholdMark[20], -7); // channel 20 is not stored
    EXPECT_EQ(recipeGet<qint32>(read(23)->recipe, rcp::SortFlag), -7);
    EXPECT_EQ(recipeGet<qint32>(read(24)->recipe, rcp::SortFlag), recipeGet<qint32>(doc->recipe, rcp::SortFlag));
    EXPECT_EQ(read(9)->chamberName, "");
    EXPECT_EQ(read(10)->chamberName, "Chamber-3");
    EXPECT_EQ(recipeGet<qint32>(read(10)->recipe, rcp::RatioTerms), -7); // kept before version 11
    EXPECT_EQ(recipeGet<qint32>(read(11)->recipe, rcp::RatioTerms), recipeGet<qint32>(doc->recipe, rcp::RatioTerms));
}

TEST(TrendBody, SwitchesRatiosAndTheHeLeakMode)
{
    auto doc = fixtures::trendDocument(1);
    recipeSet<qint32>(doc->recipe, rcp::SwitchAnalog1, 0);
    recipeSet<qint32>(doc->recipe, rcp::Ratio1On, 1);
    recipeSet<qint32>(doc->recipe, rcp::SwitchAnalog2, 0);
    recipeSet<qint32>(doc->recipe, rcp::Ratio2On, 0);
    auto trend = fixtures::load(fixtures::store(*doc));
    EXPECT_EQ(trend.doc->trendSwitches.analog1, 1); // the Ratio1 value rides in the analog-1 slot
    EXPECT_EQ(trend.doc->trendSwitches.analog2, 0);
    EXPECT_EQ(recipeGet<qint32>(trend.doc->recipe, rcp::SwitchTp), 1);
    EXPECT_EQ(trend.doc->extraValues, 2);

    doc->measureMode = 6;
    recipeSet<quint8>(doc->recipe, rcp::Mode, 6);
    doc->trendSwitches.analog1 = 0; // a He leak run records no ratio
    doc->records[0].allocate(doc->measuredCount + 1, false);
    auto heLeak = fixtures::load(fixtures::store(*doc));
    ASSERT_TRUE(heLeak.result.opened());
    EXPECT_EQ(recipeGet<qint32>(heLeak.doc->recipe, rcp::Ratio1On), 0);
    EXPECT_EQ(heLeak.doc->trendSwitches.analog1, 0);
    EXPECT_EQ(heLeak.doc->recordCount, 1);
    EXPECT_EQ(recipeGet<qint16>(heLeak.doc->recipe, rcp::ScanFirstMass), 2);
    EXPECT_EQ(recipeGet<qint16>(heLeak.doc->recipe, rcp::AnalogLastMass), 50);
    EXPECT_EQ(recipeGet<qint32>(heLeak.doc->recipe, rcp::ScanRun + 4), 60);

    LegacyOptions v10;
    v10.version = 10;
    doc->measureMode = 2;
    recipeSet<quint8>(doc->recipe, rcp::Mode, 2);
    doc->trendSwitches = {0, 1, 1};
    doc->records[0].allocate(doc->measuredCount + 2, false);
    auto old = fixtures::load(legacyDataFile(*doc, v10));
    ASSERT_TRUE(old.result.opened());
    EXPECT_EQ(old.doc->trendSwitches.analog2, 1);
    EXPECT_EQ(recipeGet<qint32>(old.doc->recipe, rcp::SwitchAnalog2), 1);
    EXPECT_EQ(recipeGet<qint32>(old.doc->recipe, rcp::Ratio1On), 0);
}

TEST(TrendBody, ArChannelsAndTheBaseLineChannel)
{
    auto doc = fixtures::trendDocument(1, 8);
    doc->arActive = 1;
    recipeSet<qint16>(doc->recipe, rcp::ChannelMass + 2 * 2, 36);
    recipeSet<qint16>(doc->recipe, rcp::ChannelMass + 2 * 6, 40);
    auto loaded = fixtures::load(fixtures::store(*doc));
    EXPECT_EQ(loaded.doc->arChannel36, 3);
    EXPECT_EQ(loaded.doc->arChannel40, 7);
    doc->arActive = 0;
    fixtures::Loaded off;
    off.doc->arChannel36 = 9;
    off.result = loadDataFile(fixtures::store(*doc), *off.doc, {}, "x.ztt");
    EXPECT_EQ(off.doc->arChannel36, 0);

    doc->backgroundMass = 4;
    doc->trendBaseLine = 1;
    doc->measured[20] = 1;
    fixtures::store(*doc);
    EXPECT_EQ(doc->measured[20], 0);
}

TEST(TrendBody, TrendIntervalFromTheRunSettings)
{
    struct Case
    {
        int autoFlag;
        int interval;
        int channels;
        int speed;
        int ms;
    };
    for (Case c : {Case{1, 0, 4, 3, 2000}, Case{0, 15, 4, 3, 1500}}) {
        auto doc = fixtures::trendDocument(0, c.channels);
        recipeSet<qint32>(doc->recipe, rcp::TrendRun + 8, c.autoFlag);
        recipeSet<qint32>(doc->recipe, rcp::TrendRun + 12, c.interval);
        recipeSet<quint8>(doc->recipe, rcp::Speed, quint8(c.speed));
        EXPECT_EQ(fixtures::load(fixtures::store(*doc)).doc->trendIntervalMs, c.ms);
    }
}

TEST(TrendRecords, CutsOfCountedAndStreamFiles)
{
    auto doc = fixtures::trendDocument(3);
    const int recordSize = 75 + 4 * 6;
    LegacyOptions stream;
    stream.stream = true;
    stream.trailer = false;
    const QByteArray streamed = legacyDataFile(*doc, stream);
    for (int cut = 1; cut < recordSize; ++cut) {
        auto loaded = fixtures::load(streamed.left(streamed.size() - cut));
        ASSERT_TRUE(loaded.result.opened()) << cut;
        EXPECT_EQ(loaded.doc->recordCount, 2) << cut;
    }
    const QByteArray counted = fixtures::store(*doc);
    for (int cut : {402, 410, 401 + 60}) {
        auto loaded = fixtures::load(counted.left(counted.size() - cut));
        EXPECT_EQ(loaded.result.status, DataFileOpenStatus::UnexpectedFormat) << cut;
    }
    // Version 20 to 22 counted records end in fields read as far as the file goes.
    LegacyOptions v20;
    v20.version = 20;
    v20.trailer = false;
    const QByteArray old = legacyDataFile(*doc, v20);
    auto shortTexts = fixtures::load(old.left(old.size() - 1 - 6)); // cut in the host pressure of the last record
    EXPECT_EQ(shortTexts.result.status, DataFileOpenStatus::UnexpectedFormat); // the end byte is missing
}

TEST(TrendBody, ChannelCountOutsideTheTableIsAFormatError)
{
    auto doc = fixtures::trendDocument(1);
    for (int bad : {21, -1}) {
        doc->measuredCount = bad;
        doc->records[0].allocate(std::max(0, bad) + 2, false);
        EXPECT_EQ(fixtures::load(fixtures::store(*doc)).result.status, DataFileOpenStatus::UnexpectedFormat) << bad;
    }
}

// A run with every channel and every extra value off stores records that
// carry no value at all; they must write and read back like any other (the
// sanitizer build stops on a copy from an empty value table).
TEST(TrendRecords, ARunWithEveryChannelOffWritesAndReadsItsRecords)
{
    auto doc = fixtures::trendDocument(3, 0);
    doc->trendSwitches = {0, 0, 0};
    recipeSet<qint32>(doc->recipe, rcp::SwitchTp, 0);
    recipeSet<qint32>(doc->recipe, rcp::SwitchAnalog1, 0);
    for (CZTXData& rec : doc->records) {
        rec.values.clear();
        rec.values.shrink_to_fit();
    }
    const auto loaded = fixtures::load(fixtures::store(*doc));
    ASSERT_EQ(loaded.result.status, DataFileOpenStatus::Opened);
    ASSERT_EQ(loaded.doc->recordCount, 3);
    EXPECT_TRUE(loaded.doc->records[2].values.empty());
    EXPECT_EQ(loaded.doc->records[2].time, doc->records[2].time);
}
