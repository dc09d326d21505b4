// Cutting the received bytes into request lines.
#include "interfaces/host_line_assembly.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(HostLineAssembly, FirstCrLfEndsALineTheRestWaits)
{
    HostLineAssembler a;
    EXPECT_FALSE(a.append("DA01E6\r\nDA0"));
    auto first = a.takeLine();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "DA01E6");
    EXPECT_FALSE(first->cut);
    EXPECT_FALSE(a.takeLine());
    // A CR LF split over two reads, and lone CR and LF inside a line.
    a.append("2E7\r");
    EXPECT_FALSE(a.takeLine());
    a.append("\nA\rB\nC\r\n");
    EXPECT_EQ(a.takeLine()->text, "DA02E7");
    EXPECT_EQ(a.takeLine()->text, "A\rB\nC");
    EXPECT_EQ(a.heldBytes(), 0);
}

TEST(HostLineAssembly, NulBytesStayInTheLine)
{
    HostLineAssembler a;
    a.append(QByteArray("DA\x00\xFF" "01\r\n", 8));
    EXPECT_EQ(a.takeLine()->text, QByteArray("DA\x00\xFF" "01", 6));
}

TEST(HostLineAssembly, AnOverlongLineIsCutOnceAndKeepsTheHeldTextBounded)
{
    HostLineAssembler a;
    EXPECT_FALSE(a.append(QByteArray(4000, 'x')));
    EXPECT_TRUE(a.append(QByteArray(1000, 'y')));
    EXPECT_FALSE(a.append(QByteArray(100000, 'z')));
    EXPECT_EQ(a.heldBytes(), HostLineAssembler::kHeldBytes);
    EXPECT_FALSE(a.hasLine());
    // The CR LF that ends it may itself be split over two reads.
    a.append("\r");
    a.append("\nDA01E6\r\n");
    auto cut = a.takeLine();
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->cut);
    auto next = a.takeLine();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->text, "DA01E6");
    EXPECT_FALSE(next->cut);
}

TEST(HostLineAssembly, AFloodOfCompleteLinesIsBoundedToo)
{
    HostLineAssembler a;
    QByteArray flood;
    for (int i = 0; i < 2000; ++i)
        flood += "DA01E6\r\n";
    a.append(flood);
    EXPECT_LE(a.heldBytes(), HostLineAssembler::kHeldBytes);
    int lines = 0;
    int cut = 0;
    while (auto l = a.takeLine()) {
        ++lines;
        cut += l->cut ? 1 : 0;
    }
    // The lines that found the text full are refused, once.
    EXPECT_GE(cut, 1);
    EXPECT_LE(cut, 2);
    EXPECT_GT(lines, 600);
    EXPECT_LT(lines, 700);
}

TEST(HostLineAssembly, TheNewestLineIsTakenAndTheOlderCounted)
{
    struct Case
    {
        QByteArray bytes;
        QByteArray newest;
        qsizetype dropped;
        QByteArray waiting;  // the partial line left for the next read
    };
    const Case cases[] = {
        {"DA01E6\r\n", "DA01E6", 0, ""},
        {"DA01E6\r\nDA02E7\r\n", "DA02E7", 1, ""},
        {"DA01E6\r\nDA02E7\r\nDA03E8\r\nDA0", "DA03E8", 2, "4E9\r\n"},
    };
    for (const Case& c : cases) {
        HostLineAssembler a;
        a.append(c.bytes);
        qsizetype dropped = -1;
        auto line = a.takeNewestLine(&dropped);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text, c.newest);
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_FALSE(a.hasLine());
        if (!c.waiting.isEmpty()) {
            a.append(c.waiting);
            EXPECT_EQ(a.takeNewestLine(&dropped)->text, "DA04E9");
            EXPECT_EQ(dropped, 0);
        }
    }
    HostLineAssembler empty;
    qsizetype dropped = -1;
    EXPECT_FALSE(empty.takeNewestLine(&dropped));
    EXPECT_EQ(dropped, 0);
}
