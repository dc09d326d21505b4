// Joining data files: the records of later files behind the first file's,
// on one time axis, and the files that cannot be joined.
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

} // namespace

TEST(Combine, LaterRecordsFollowOnTheFirstFilesTimeAxis)
{
    auto first = fixtures::trendDocument(10);
    for (int i = 0; i < 10; ++i)
        first->records[size_t(i)].elapsed[ZtxFileMain] = 2.0 * i;
    auto next = laterTrend(*first, 5, 3600);
    const std::vector<float> values = next->records[2].values;
    DataFileMessage m;
    ASSERT_EQ(appendDataFile(*first, *next, "/d/a.ztt", "/d/a.ztt", "/e/b.ztt", {}, &m), CombineStatus::Joined);
    ASSERT_EQ(first->recordCount, 15);
    EXPECT_EQ(first->records.size(), 15u);
    // The second file's first record: 18 s (the last of the first) + 3600 s later.
    EXPECT_DOUBLE_EQ(first->records[10].elapsed[ZtxFileMain], 18.0 + 3600.0);
    EXPECT_DOUBLE_EQ(first->records[14].elapsed[ZtxFileMain], 18.0 + 3600.0 + 8.0);
    // The other elapsed times are the file's own, untouched.
    EXPECT_DOUBLE_EQ(first->records[12].elapsed[ZtxFileLot], 4.0 + 1000.0);
    EXPECT_EQ(first->records[12].values, values);
    EXPECT_EQ(next->recordCount, 0);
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
         [](DataFileDocument&, DataFileDocument& next) { next.measureMode = 1; },
         "/e/b.ztt cannot be combined with /d/a.ztt."},
        {"another channel",
         [](DataFileDocument&, DataFileDocument& next) {
             next.measured[5] = 1;
             next.measuredCount = 5;
         },
         "/e/b.ztt cannot be combined with /d/a.ztt."},
        {"another mass on a channel",
         [](DataFileDocument&, DataFileDocument& next) { recipeSet<qint16>(next.recipe, rcp::ChannelMass + 2, 44); },
         "/e/b.ztt cannot be combined with /d/a.ztt."},
        {"without total pressure",
         [](DataFileDocument&, DataFileDocument& next) { next.trendSwitches.tp = 0; },
         "/e/b.ztt cannot be combined with /d/a.ztt."},
        {"analog file",
         [](DataFileDocument&, DataFileDocument& next) { next.measureMode = 3; },
         "/e/b.ztt cannot be combined: only scan and trend data files can."},
        {"degas first",
         [](DataFileDocument& first, DataFileDocument&) { first.measureMode = 5; },
         "/d/a.ztt cannot be combined: only scan and trend data files can."},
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
        DataFileMessage m;
        EXPECT_EQ(appendDataFile(*first, *next, "/d/a.ztt", "/d/p.ztt", "/e/b.ztt", {}, &m), CombineStatus::Refused)
            << c.what;
        EXPECT_EQ(m.text, c.message) << c.what;
        EXPECT_EQ(first->recordCount, 4) << c.what;
        EXPECT_EQ(next->recordCount, 3) << c.what;
    }
    // Scan files join when range and switches agree, not otherwise.
    auto scan = fixtures::scanDocument(3, 1, 50);
    auto sameScan = fixtures::scanDocument(2, 1, 50);
    for (int i = 0; i < 2; ++i)
        sameScan->records[size_t(i)].time = scan->records[2].time + 1 + i;
    auto wider = fixtures::scanDocument(2, 1, 60);
    for (int i = 0; i < 2; ++i)
        wider->records[size_t(i)].time = scan->records[2].time + 10 + i;
    EXPECT_EQ(appendDataFile(*scan, *wider, "a", "a", "w", {}, nullptr), CombineStatus::Refused);
    EXPECT_EQ(appendDataFile(*scan, *sameScan, "a", "a", "s", {}, nullptr), CombineStatus::Joined);
    EXPECT_EQ(scan->recordCount, 5);
}

TEST(Combine, AFullRecordTableKeepsTheRecordsReadSoFar)
{
    auto first = fixtures::trendDocument(6);
    auto next = laterTrend(*first, 6, 5);
    DataFileContext ctx;
    ctx.maxRecords = 9;
    DataFileMessage m;
    EXPECT_EQ(appendDataFile(*first, *next, "a", "a", "b", ctx, &m), CombineStatus::Truncated);
    EXPECT_EQ(first->recordCount, 9);
    EXPECT_EQ(m.text, QString::fromLatin1(datafile_text::AllocationFailed));
    // A file without records changes nothing.
    auto empty = fixtures::trendDocument(0);
    EXPECT_EQ(appendDataFile(*first, *empty, "a", "b", "c", ctx, &m), CombineStatus::Joined);
    EXPECT_EQ(first->recordCount, 9);
}
