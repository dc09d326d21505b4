#include "view/picture_texts.h"
#include "view/scan_bars.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(PanelTexts, TrendRowsShowNineCharactersAndTheUnit)
{
    struct Case
    {
        QByteArray text, expected;
    };
    for (const Case& c : {
             Case{trendChannelValue(1.234e-5, 0, 0), ": 1.23e-05A "},
             Case{trendChannelValue(1.234e-5, 1, 1), ": 1.23e-05Torr "},
             Case{trendChannelValue(1.234e-5, 1, 2), ": 1.23e-05mbar "},
             Case{trendChannelValue(1.234e-5, 1, 0), ": 1.23e-05Pa "},
             Case{trendChannelValue(1.234e-5, 2, 0), ": 1.23e-05ppm "},
             Case{trendChannelValue(-4.5e3, 0, 0), ":-4.50e+03A "},
             Case{trendPressureValue(2e-7, 0), ": 2.00e-07Pa "},
             Case{trendAnalogValue(23.456, false, 1, 0), ":   23.5deg    "},
             Case{trendAnalogValue(1.5, false, 2, 0), ": 1.500000     "},
             Case{trendAnalogValue(3e-4, false, 0, 1), ": 3.00e-04Torr "},
             Case{trendAnalogValue(0.25, true, 0, 0), ": 2.50e-01    "},
             Case{trendChannelName("N2"), "N2     "},
         })
        EXPECT_EQ(c.text, c.expected);
}

TEST(PanelTexts, ScanRowsAndTheExponentRule)
{
    struct Case
    {
        QByteArray text, expected;
    };
    for (const Case& c : {
             Case{shownExponent(1.23e-5), " 1.23e-05"},
             Case{shownExponent(123.0), " 1.23e+02"},
             Case{scanPressureValue(1.23e-5, 0), " 1.23e-05Pa "},
             Case{scanAnalogValue(23.456, 1, 0), "   23.5deg   "},
             Case{scanAnalogValue(2.0, 2, 0), "2.000000"},
             Case{scanAnalogValue(1e-3, 0, 2), " 1.00e-03mbar "},
             Case{scanCursorValue(1.23e-5, 2, 0), " 1.23e-05ppm"},
             Case{scanCursorValue(1.23e-5, 2, 1), " 1.23e-05ppm "},
             Case{scanCursorValue(1.23e-5, 1, 0), " 1.23e-05Pa "},
             Case{scanCursorValue(1.23e-5, 1, 1), " 1.23e-05Torr "},
             Case{scanCursorValue(1.23e-5, 0, 0), " 1.23e-05A "},
             Case{scanCursorMass(28), "m/z= 28   "},
             Case{chamberPressureText(1.23e-5), " 1.23e-005Pa     "},
             Case{elapsedText(3 * 3600 + 62), "   3:01:02  "},
             Case{elapsedText(-5), "   0:00:00  "},
             Case{hostIdText(QByteArrayView("LOT-7   \0xx", 11)), "LOT-7"},
         })
        EXPECT_EQ(c.text, c.expected);
    EXPECT_EQ(hostIdX(30), 50);
    EXPECT_EQ(hostIdX(70), 10);
    EXPECT_EQ(hostIdX(71), 10);
}

TEST(ScanBars, WidthOutlineAndGrid)
{
    EXPECT_EQ(scanBarWidth(10.2f), 11);
    EXPECT_EQ(scanBarWidth(10.0f), 10);
    EXPECT_FALSE(scanBarsOutlined(4.0f));
    EXPECT_TRUE(scanBarsOutlined(4.01f));
    EXPECT_EQ(scanBarX(11, 1, 7.5f), 77);
    // 8 px per mass: grid; 16.6: grid; 17 and 20: none.
    EXPECT_TRUE(scanVerticalGridShown(800, 1, 100));
    EXPECT_TRUE(scanVerticalGridShown(166, 1, 10));
    EXPECT_FALSE(scanVerticalGridShown(170, 1, 10));
    EXPECT_FALSE(scanVerticalGridShown(800, 1, 40));
    EXPECT_FALSE(scanVerticalGridShown(800, 50, 10)) << "a range out of order draws no grid";
}

TEST(ScanBars, LevelBarsPackAndClamp)
{
    using Offsets = std::array<std::optional<int>, 3>;
    EXPECT_EQ(levelBarOffsets({false, false, true}), (Offsets{std::nullopt, std::nullopt, 15}));
    EXPECT_EQ(levelBarOffsets({true, true, true}), (Offsets{15, 50, 85}));
    EXPECT_EQ(levelBarOffsets({true, false, true}), (Offsets{15, std::nullopt, 50}));
    EXPECT_EQ(levelBarOffsets({false, false, false}), (Offsets{}));
    EXPECT_EQ(levelBarHeight(0.0, true, -9.0f, 50.0f, 400), 0);
    EXPECT_EQ(levelBarHeight(-1.0, true, -9.0f, 50.0f, 400), 0);
    EXPECT_EQ(levelBarHeight(1e-7, true, -9.0f, 50.0f, 400), 100);
    EXPECT_EQ(levelBarHeight(1.0, true, -9.0f, 50.0f, 400), 400);
    EXPECT_EQ(levelBarHeight(0.5, false, 1.0f, 50.0f, 400), 0);
}

TEST(ScanBars, ListTopBelowThePanel)
{
    EXPECT_EQ(scanListTop(100, false, false, 0), 160);
    EXPECT_EQ(scanListTop(150, true, false, 0), 215);
    EXPECT_EQ(scanListTop(100, true, true, 3), 255);
}
