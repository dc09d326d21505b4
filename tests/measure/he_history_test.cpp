#include "measure/he_history.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(HeHistory, KeepsTheNewestHundredOldestFirst)
{
    HeCalibHistory h;
    for (int i = 0; i < 105; ++i) {
        HeCalibHistoryEntry e;
        e.initialCurrent = float(i);
        h.add(e);
    }
    EXPECT_EQ(h.count, 100);
    EXPECT_EQ(h.entry[0].initialCurrent, 5.0f);
    EXPECT_EQ(h.entry[99].initialCurrent, 104.0f);
}

TEST(HeHistory, StampsAndResultText)
{
    HeCalibHistoryEntry e;
    stampHeEntry(e, 2026, 3, 5, 7, 8, 9);
    EXPECT_STREQ(e.date, "2026/03/05");
    EXPECT_STREQ(e.time, "07:08:09");
    setHeResult(e, QByteArray(100, 'x'));
    EXPECT_EQ(qstrlen(e.result), 95u);
}
