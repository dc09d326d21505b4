// The rules of the lot and date search: glass items of a lot, the bands of
// a lot, a glass and a day, the sorted lists, and the positioning that puts
// the band's first record at the window's left edge.
#include "view/record_search.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;

namespace {

CPendrixZTXDoc::RecordSpan span(const char* text, int first, int last)
{
    CPendrixZTXDoc::RecordSpan s;
    std::memcpy(s.text.data(), text, std::strlen(text));
    s.first = first;
    s.last = last;
    return s;
}

std::vector<CZTXData> withGlasses(std::initializer_list<const char*> glasses)
{
    std::vector<CZTXData> out;
    for (const char* g : glasses) {
        CZTXData r;
        std::memcpy(r.substrate.data(), g, std::strlen(g));
        out.push_back(r);
    }
    return out;
}

} // namespace

TEST(GlassItems, RunsAreMergedButARepeatAfterAnotherGlassIsKept)
{
    const auto recs = withGlasses({"X", "A", "A", "B", "A", "Y"});
    const RecordSpanList lots{span("L0", 0, 0), span("L1", 1, 4), span("L2", 5, 5)};
    EXPECT_EQ(glassItemsOfLot(recs, lots, "L1"), (QStringList{"All", "A", "B", "A"}));
    EXPECT_EQ(glassItemsOfLot(recs, lots, "L2"), (QStringList{"All", "Y"}));
    // Not in the list (also a prefix of a listed lot): "All" alone.
    EXPECT_EQ(glassItemsOfLot(recs, lots, "L"), (QStringList{"All"}));
    // A span beyond the records stops at the last record.
    const RecordSpanList bad{span("L9", 4, 40)};
    EXPECT_EQ(glassItemsOfLot(recs, bad, "L9"), (QStringList{"All", "A", "Y"}));
}

TEST(SortedLists, EqualItemsKeepTheirOrderAndCaseIsIgnored)
{
    struct Case
    {
        QStringList items;
        QString text;
        int at;
    } cases[] = {
        {{}, "A", 0},
        {{"A", "B"}, "All", 1},
        {{"A", "All", "B"}, "A", 1},   // after the A already there
        {{"a", "C"}, "B", 1},
        {{"2026/01/02", "2026/01/10"}, "2026/01/05", 1},
        {{"A", "B"}, "Z", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sortedInsertPosition(c.items, c.text), c.at) << c.text.toStdString();
}

TEST(SearchBands, LotGlassAndDate)
{
    const auto recs = withGlasses({"A", "A", "B", "B", "A", "C"});
    const RecordSpanList lots{span("L1", 0, 4), span("L2", 5, 5)};
    struct Case
    {
        const char* lot;
        bool filter;
        const char* glass;
        std::optional<std::pair<int, int>> band;
    } cases[] = {
        {"L1", false, "", std::pair{0, 4}},
        {"L1", true, "A", std::pair{0, 1}},  // the first run only
        {"L1", true, "B", std::pair{2, 3}},
        {"L1", true, "C", std::nullopt},     // C is in L2, not in L1
        {"L2", true, "C", std::pair{5, 5}},
        {"L3", false, "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto band = lotSearchBand(recs, lots, c.lot, c.filter, c.glass);
        ASSERT_EQ(band.has_value(), c.band.has_value()) << c.lot << " " << c.glass;
        if (band) {
            EXPECT_EQ(band->first, c.band->first) << c.lot << " " << c.glass;
            EXPECT_EQ(band->last, c.band->second) << c.lot << " " << c.glass;
        }
    }
    const RecordSpanList dates{span("2026/12/27", 0, 2), span("2026/12/28", 3, 5)};
    ASSERT_TRUE(dateSearchBand(dates, "2026/12/28"));
    EXPECT_EQ(dateSearchBand(dates, "2026/12/28")->first, 3);
    EXPECT_FALSE(dateSearchBand(dates, "2026/12/29"));
}

namespace {

// A bar over n records whose window starts at the bar's record; the
// "drawer" steps the state as the pictures do when the window reaches
// `bandFirst`. A line moves `line` records.
struct FakeBar
{
    int n = 3000;
    int bandFirst = 1000;
    int line = 7;
    int pos = 32767;
    int first = 0;
    int state = 0;
    int thumbMoves = 0;

    void draw()
    {
        if ((state == 1 || state == 3) && first >= bandFirst)
            ++state;
    }
    void thumb(int p)
    {
        ++thumbMoves;
        pos = p;
        first = int(double(p) / 32767 * (n - 1));
        draw();
    }
    void lineMove(bool right)
    {
        if (right && pos == 32767) {
            if (state == 3)
                state = 4;
            return;
        }
        first = std::clamp(first + (right ? line : -line), 0, n - 1);
        pos = int(float(first) / float(n - 1) * 32767);
        draw();
    }
    SearchScroller scroller()
    {
        return {[this](int p) { thumb(p); }, [this](bool r) { lineMove(r); }, [this] { return state; },
                [this](int s) { state = s; },  [this] { return first; },           [this] { return pos; }};
    }
};

} // namespace

TEST(SearchPositioning, TheBandsFirstRecordEndsAtTheLeftEdgeWithinOneLine)
{
    for (int line : {1, 7, 50}) {
        FakeBar bar;
        bar.line = line;
        positionOnSearchBand(bar.scroller());
        EXPECT_EQ(bar.state, 0);
        EXPECT_GE(bar.first, bar.bandFirst - line) << line;
        EXPECT_LE(bar.first, bar.bandFirst + line) << line;
        EXPECT_NE(bar.pos, 32767);
    }
}

TEST(SearchPositioning, ABandNeverReachedEndsAfterTheLastPosition)
{
    FakeBar bar;
    bar.bandFirst = 5000; // beyond the records
    positionOnSearchBand(bar.scroller());
    EXPECT_EQ(bar.thumbMoves, 32768);
    EXPECT_EQ(bar.pos, 32767);
    EXPECT_EQ(bar.state, 0);
}
