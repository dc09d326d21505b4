// Joining data files: the records of later files read behind the first
// file's, on one time axis, and the files that cannot be joined.
#include "datafile_fixtures.h"

#include "datafiles/data_file_combine.h"
#include "datafiles/data_file_texts.h"
#include "datafiles/recipe_image.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

// The later file of a pair: its records start `gap` seconds after the first
// one's last record, its elapsed times from 0.
std::unique_ptr<DataFileDocument> laterTrend(const DataFileDocument& first, int records, qint64 gap)
{
    auto next = fixtures::trendDocument(records);
    const qint64 start = first.records[size_t(first.recordCount - 1)].time + gap;
    for (int i = 0; i < records; ++i) {
        next->records[size_t(i)].time = start + 2 * i;
        next->records[size_t(i)].elapsed[ZtxFileMain] = 2.0 * i;
    }
    return next;
}

// A join as the command makes it: room for the declared records of every
// file, the first file read, each later one read behind it and judged.
struct Join
{
    explicit Join(std::vector<QByteArray> files, DataFileContext context = {}) : bytes(std::move(files)), ctx(context)
    {
        qint64 room = 0;
        for (const QByteArray& b : bytes)
            room += declaredRecordCount(b, ctx);
        doc->records.reserve(size_t(std::min(room, ctx.maxRecords)));
        EXPECT_TRUE(loadDataFile(bytes[0], *doc, ctx, "/d/a.ztt").opened());
    }
    // The k-th file behind the records so far; the refusal, if any.
    std::optional<DataFileMessage> add(size_t k, const QString& previousPath = "/d/a.ztt")
    {
        const qint32 held = doc->recordCount;
        auto header = std::make_unique<DataFileDocument>();
        last = loadBehind(*doc, *header, ctx, [&](DataFileDocument& next, const DataFileContext& behind) {
            return loadDataFile(bytes[k], next, behind, "/e/b.ztt");
        });
        EXPECT_TRUE(last.opened());
        return acceptBehind(*doc, held, *header, "/d/a.ztt", previousPath, "/e/b.ztt");
    }

    std::vector<QByteArray> bytes;
    DataFileContext ctx;
    std::unique_ptr<DataFileDocument> doc = std::make_unique<DataFileDocument>();
    DataFileLoadResult last;
};

} // namespace

TEST(Combine, LaterRecordsAreReadInPlaceOnTheFirstFilesTimeAxis)
{
    auto first = fixtures::trendDocument(10);
    for (int i = 0; i < 10; ++i)
        first->records[size_t(i)].elapsed[ZtxFileMain] = 2.0 * i;
    auto next = laterTrend(*first, 5, 3600);
    const QByteArray nextBytes = fixtures::store(*next);
    const fixtures::Loaded alone = fixtures::load(nextBytes);
    Join join({fixtures::store(*first), nextBytes});
    const CZTXData* table = join.doc->records.data();
    ASSERT_FALSE(join.add(1));
    ASSERT_EQ(join.doc->recordCount, 15);
    EXPECT_EQ(join.doc->records.size(), 15u);
    // Room was made once: not a record has moved.
    EXPECT_EQ(join.doc->records.data(), table);
    // The second file's first record: 18 s (the last of the first) + 3600 s later.
    EXPECT_DOUBLE_EQ(join.doc->records[10].elapsed[ZtxFileMain], 18.0 + 3600.0);
    EXPECT_DOUBLE_EQ(join.doc->records[14].elapsed[ZtxFileMain], 18.0 + 3600.0 + 8.0);
    // Everything else is the file's own, untouched.
    EXPECT_EQ(join.doc->records[12].elapsed[ZtxFileLot], alone.doc->records[2].elapsed[ZtxFileLot]);
    EXPECT_EQ(join.doc->records[12].values, alone.doc->records[2].values);
    EXPECT_EQ(join.doc->records[12].time, alone.doc->records[2].time);
    EXPECT_EQ(join.doc->records[3].values, first->records[3].values);
}

TEST(Combine, FilesOfAnotherKindOrShapeOrTimeAreRefusedAndNothingIsTaken)
{
    struct Case
    {
        const char* what;
        std::function<void(DataFileDocument& first, DataFileDocument& next)> change;
        QString message;
    };
    const Case cases[] = {
        {"scan behind trend",
         [](DataFileDocument&, DataFileDocument& next) {
             next = *fixtures::scanDocument(3);
             for (int i = 0; i < 3; ++i)
                 next.records[size_t(i)].time = fixtures::BaseTime + 100000 + i;
         },
         "/e/b.ztt cannot be combined with /d/a.ztt."},
        {"another channel",
         [](DataFileDocument&, DataFileDocument& next) {
             next.measured[5] = 1;
             recipeSet<qint32>(next.recipe, rcp::ChannelOn + 4 * 4, 1);
             next.measuredCount = 5;
             for (CZTXData& r : next.records)
                 r.values.resize(r.values.size() + 1);
         },
         "/e/b.ztt cannot be combined with /d/a.ztt."},
        {"another mass on a channel",
         [](DataFileDocument&, DataFileDocument& next) { recipeSet<qint16>(next.recipe, rcp::ChannelMass + 2, 44); },
         "/e/b.ztt cannot be combined with /d/a.ztt."},
        {"without total pressure",
         [](DataFileDocument&, DataFileDocument& next) {
             next.trendSwitches.tp = 0;
             recipeSet<qint32>(next.recipe, rcp::SwitchTp, 0);
             for (CZTXData& r : next.records)
                 r.values.resize(r.values.size() - 1);
         },
         "/e/b.ztt cannot be combined with /d/a.ztt."},
        {"analog file", [](DataFileDocument&, DataFileDocument& next) { next = *fixtures::analogDocument(1, false); },
         "/e/b.ztt cannot be combined: only scan and trend data files can."},
        {"begins early",
         [](DataFileDocument& first, DataFileDocument& next) {
             next.records[0].time = first.records[size_t(first.recordCount - 1)].time - 1;
         },
         "/e/b.ztt begins before the end of /d/p.ztt."},
    };
    for (const Case& c : cases) {
        auto first = fixtures::trendDocument(4);
        auto next = laterTrend(*first, 3, 10);
        c.change(*first, *next);
        Join join({fixtures::store(*first), fixtures::store(*next)});
        const std::optional<DataFileMessage> refused = join.add(1, "/d/p.ztt");
        ASSERT_TRUE(refused) << c.what;
        EXPECT_EQ(refused->text, c.message) << c.what;
        EXPECT_EQ(join.doc->recordCount, 4) << c.what;
        EXPECT_EQ(join.doc->records.size(), 4u) << c.what;
    }
    // A first file that cannot be joined refuses whatever follows it.
    auto degas = fixtures::trendDocument(2);
    degas->measureMode = 5;
    DataFileDocument header;
    header.measureMode = 2;
    degas->recordCount = 0;
    EXPECT_EQ(acceptBehind(*degas, 0, header, "/d/a.ztt", "/d/a.ztt", "/e/b.ztt")->text,
              QStringLiteral("/d/a.ztt cannot be combined: only scan and trend data files can."));
    // Scan files join when range and switches agree, not otherwise.
    auto scan = fixtures::scanDocument(3, 1, 50);
    auto sameScan = fixtures::scanDocument(2, 1, 50);
    for (int i = 0; i < 2; ++i)
        sameScan->records[size_t(i)].time = scan->records[2].time + 1 + i;
    auto wider = fixtures::scanDocument(2, 1, 60);
    for (int i = 0; i < 2; ++i)
        wider->records[size_t(i)].time = scan->records[2].time + 10 + i;
    Join scans({fixtures::store(*scan), fixtures::store(*wider), fixtures::store(*sameScan)});
    EXPECT_TRUE(scans.add(1));
    EXPECT_FALSE(scans.add(2));
    EXPECT_EQ(scans.doc->recordCount, 5);
}

TEST(Combine, AFullRecordTableKeepsTheRecordsReadSoFar)
{
    auto first = fixtures::trendDocument(6);
    auto next = laterTrend(*first, 6, 5);
    DataFileContext ctx;
    ctx.maxRecords = 9;
    auto empty = fixtures::trendDocument(0);
    Join join({fixtures::store(*first), fixtures::store(*next), fixtures::store(*empty)}, ctx);
    EXPECT_FALSE(join.add(1));
    EXPECT_EQ(join.doc->recordCount, 9);
    EXPECT_TRUE(join.last.recordsCut);
    ASSERT_FALSE(join.last.messages.empty());
    EXPECT_EQ(join.last.messages.back().text, QString::fromLatin1(datafile_text::AllocationFailed));
    // A file without records changes nothing.
    EXPECT_FALSE(join.add(2));
    EXPECT_EQ(join.doc->recordCount, 9);
}

TEST(Combine, TheRoomOfAJoinComesFromTheCountsTheHeadersGive)
{
    auto trend = fixtures::trendDocument(7);
    auto scan = fixtures::scanDocument(3);
    EXPECT_EQ(declaredRecordCount(fixtures::store(*trend), {}), 7);
    EXPECT_EQ(declaredRecordCount(fixtures::store(*scan), {}), 3);
    EXPECT_EQ(declaredRecordCount(QByteArray("plain text"), {}), 0);
    EXPECT_EQ(declaredRecordCount(QByteArray(), {}), 0);
}
