// The rules of the channel lists: their rows, when a refresh rebuilds and
// what it resets, and the colours of a row's cells.
#include "view/channel_lists.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(ChannelRows, MassesSecondaryHostAndEachDefinedCalculatedChannel)
{
    GasNameTable gases;
    gases.setDefaultNames();
    gases.setName(28, "N2");
    ChannelListSource s;
    s.firstMass = 27;
    s.lastMass = 29;
    s.secondary = 1;
    s.hostPressure = true;
    s.calcInUse = true;
    s.calcDefined[2] = true; // a gap before it: bound to its own entry
    s.calcDescription[2] = "Ratio";
    s.gasNames = &gases;
    const auto rows = allChannelRows(s);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].text, " 27    ");
    EXPECT_EQ(rows[1].text, " N2    ");
    EXPECT_EQ(rows[1].slot, 28);
    EXPECT_EQ(rows[1].flag, 1);
    EXPECT_EQ(rows[1].title, "m/z = 28");
    EXPECT_EQ(rows[3].text, "T.P.");
    EXPECT_EQ(rows[3].slot, 301);
    EXPECT_EQ(rows[3].flag, 300);
    EXPECT_EQ(rows[4].text, "TP(Host)");
    EXPECT_EQ(rows[4].slot, 304);
    EXPECT_EQ(rows[4].flag, 303);
    EXPECT_EQ(rows[5].text, " Ratio ");
    EXPECT_EQ(rows[5].slot, 312);
    EXPECT_EQ(rows[5].flag, 311);
    EXPECT_EQ(rows[5].title, "Ratio");
    // The host row needs T.P. as the secondary signal.
    s.secondary = 2;
    const auto ana = allChannelRows(s);
    EXPECT_EQ(ana[3].text, "Ana1");
    EXPECT_EQ(ana[4].text, " Ratio ");

    std::array<qint32, 409> checks{};
    checks[2] = 1;
    checks[300] = 1;
    checks[311] = 1;
    const auto ticked = tickedChannelRows(s, checks);
    ASSERT_EQ(ticked.size(), 3u);
    EXPECT_EQ(ticked[0].slot, 29);
    EXPECT_EQ(ticked[1].slot, 301);
    EXPECT_EQ(ticked[2].slot, 312);
}

TEST(ChannelListRebuild, OnlyAChangedRangeAfterAFirstFillingResetsTheColours)
{
    struct Case
    {
        int listFirst, listLast, listSecondary, first, last, secondary;
        bool refresh;
        bool rebuild, reset, clearSecondary;
    } cases[] = {
        {0, 0, -1, 1, 50, 1, false, true, false, false},  // the first filling
        {1, 50, 1, 1, 50, 1, false, false, false, false}, // nothing changed
        {1, 50, 1, 1, 50, 1, true, true, false, false},   // the document asks
        {1, 50, 1, 1, 60, 1, false, true, true, false},
        {1, 50, 1, 1, 50, 2, false, true, false, true},
    };
    for (const Case& c : cases) {
        const auto r =
            channelListRebuild(c.listFirst, c.listLast, c.listSecondary, c.first, c.last, c.secondary, c.refresh);
        EXPECT_EQ(r.rebuild, c.rebuild) << c.listFirst << ".." << c.last;
        EXPECT_EQ(r.resetColours, c.reset) << c.listFirst << ".." << c.last;
        EXPECT_EQ(r.clearSecondary, c.clearSecondary) << c.listFirst << ".." << c.last;
    }
}

TEST(ChannelListRebuild, TheResetGivesTheTwentyColourCycleAndKeepsCalculatedTicks)
{
    TrendGraphColorSlots colourSlots;
    colourSlots.color.fill(0x123456);
    colourSlots.bold.fill(1);
    std::array<qint32, 409> checks;
    checks.fill(1);
    applyChannelListResets({true, true, false}, colourSlots, checks);
    EXPECT_EQ(colourSlots.color[1], 0x0000FFu);
    EXPECT_EQ(colourSlots.color[21], 0x0000FFu);
    EXPECT_EQ(colourSlots.color[20], 0xFF8080u);
    EXPECT_EQ(colourSlots.color[409], defaultChannelColor(9));
    EXPECT_EQ(colourSlots.bold[301], 0);
    EXPECT_EQ(checks[0] + checks[300] + checks[308], 0);
    EXPECT_EQ(checks[309], 1);
    EXPECT_EQ(checks[408], 1);

    checks.fill(1);
    colourSlots.bold.fill(1);
    applyChannelListResets({true, false, true}, colourSlots, checks);
    EXPECT_EQ(checks[300] + checks[303], 0);
    EXPECT_EQ(checks[301], 1);
    EXPECT_EQ(colourSlots.bold[301] + colourSlots.bold[304], 0);
    EXPECT_EQ(colourSlots.bold[302], 1);
}

TEST(ChannelCells, TheBShowsOnlyForABoldLine)
{
    const auto normal = channelCellColours(1, 0x00FF00, false, false);
    EXPECT_EQ(normal.background, 0x00FF00u);
    EXPECT_EQ(normal.text, 0x00FF00u);
    const auto bold = channelCellColours(1, 0x00FF00, true, true);
    EXPECT_EQ(bold.background, 0x00FF00u);
    EXPECT_EQ(bold.text, 0xFF00FFu);
    const auto text = channelCellColours(0, 0x00FF00, true, false);
    EXPECT_EQ(text.text, 0u);
    EXPECT_EQ(text.background, 0xFFFFFFu);
    EXPECT_EQ(channelCellColours(2, 0x00FF00, false, true).background, 0xAAAAAAu);
}
