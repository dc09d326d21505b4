// The common graph settings of the graph-only layout on one window's document.
#include "frames/graph_only_common.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "settings/graph_layout_settings.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

struct CommonFixture
{
    AppState app;
    std::unique_ptr<CPendrixZTXDoc> doc;
    GraphLayoutSettings layout = defaultGraphLayout();

    CommonFixture()
    {
        doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->sensorNo = 5;
        doc->Recipe.scanFirstMass = 1;
        doc->Recipe.scanLastMass = 100;
        layout.commonSet = 1;
        // Wider than every table allows, so the limits show.
        for (YAxisScale& a : layout.yAxis)
            a = {2, 5, 3, -15};
    }
    const YAxisEntry& axis(int i) const { return doc->yAxis[size_t(i)]; }
};

} // namespace

TEST(GraphOnlyCommon, TheMainAxisIsClippedByTheTrendUnitAndItsGaugeKind)
{
    struct Case
    {
        int trendUnit, pressureUnit, gauge;
        int top, bottom;
    };
    const Case cases[] = {
        {1, 1, 2, 3, -15}, // Torr, gauge kind 2
        {1, 2, 0, 0, -15}, // mbar
        {2, 0, 0, 5, -8},  // ppm: the layout's 5 stays below 8
        {1, 0, 0, 2, -14}, // Pa
        {1, 0, 2, 5, -14}, // Pa, gauge kind 2
        {0, 1, 0, 2, -14}, // ion current
    };
    for (const Case& c : cases) {
        CommonFixture f;
        f.doc->Recipe.unitY = 1; // the row the main graph is written into
        f.doc->Recipe.trendUnitY = qint8(c.trendUnit);
        f.doc->pressureUnit = c.pressureUnit;
        f.doc->gaugeType = c.gauge;
        f.layout.log[0] = 1;
        applyCommonGraphSettings(f.layout, *f.doc, f.app);
        EXPECT_EQ(f.axis(4).maxMantissa, 2);
        EXPECT_EQ(f.axis(4).minMantissa, 3);
        EXPECT_EQ(f.axis(4).maxExponent, c.top) << c.trendUnit << " " << c.pressureUnit << " " << c.gauge;
        EXPECT_EQ(f.axis(4).minExponent, c.bottom) << c.trendUnit << " " << c.pressureUnit << " " << c.gauge;
        EXPECT_EQ(f.doc->logScale[0], 1);
    }
}

TEST(GraphOnlyCommon, TheSecondaryAxesLiveInRowZeroAndAnalogTypeOneHasItsOwnCap)
{
    CommonFixture f;
    f.doc->pressureUnit = 1;
    f.doc->gaugeType = 0;
    f.app.sensorSettings[5].analogInput.ch[0].Type = 1;
    f.app.sensorSettings[5].analogInput.ch[1].Type = 2;
    f.layout.log = {0, 1, 0, 1};
    const YAxisEntry untouched = f.axis(5);
    applyCommonGraphSettings(f.layout, *f.doc, f.app);
    EXPECT_EQ(f.axis(1).maxExponent, 0); // TP in Torr
    EXPECT_EQ(f.axis(1).minExponent, -15);
    EXPECT_EQ(f.axis(2).maxExponent, 3); // Ana1 of type 1
    EXPECT_EQ(f.axis(2).minExponent, -15);
    EXPECT_EQ(f.axis(3).maxExponent, 0); // Ana2 of type 2: as TP
    EXPECT_EQ(f.doc->logScale[1], 1);
    EXPECT_EQ(f.doc->logScale[3], 1);
    // No second table: the unused entries of the pressure row stay.
    EXPECT_EQ(f.axis(5).maxExponent, untouched.maxExponent);
}

TEST(GraphOnlyCommon, SpanAndSubDataOnlyWhereTheRecipeRecordsIt)
{
    for (int sub : {1, 2, 3}) {
        CommonFixture f;
        f.layout.subData = sub;
        f.layout.spanIndex = 7;
        applyCommonGraphSettings(f.layout, *f.doc, f.app);
        EXPECT_EQ(f.doc->TrendInScan.value[301], 0) << sub;
        EXPECT_EQ(f.doc->hScale, 7);
        f.doc->Recipe.acquireTotalPressure = sub == 1;
        f.doc->Recipe.acquireAnalog1 = sub == 2;
        f.doc->Recipe.acquireAnalog2 = sub == 3;
        applyCommonGraphSettings(f.layout, *f.doc, f.app);
        EXPECT_EQ(f.doc->TrendInScan.value[301], sub);
    }
}

TEST(GraphOnlyCommon, ChannelFlagsAndColourSlotsAsTheRowsMapThem)
{
    CommonFixture f;
    f.doc->Recipe.scanFirstMass = 250;
    f.doc->Recipe.scanLastMass = 400;
    for (int row = 0; row < kLayoutChannelRows; ++row)
        f.layout.channel[size_t(row)] = {row % 2, (row / 2) % 2, COLORREF(0x10000 + row)};
    const TrendGraphColorSlots before = f.app.trendGraphColorSlots;
    applyCommonGraphSettings(f.layout, *f.doc, f.app);
    const auto& on = f.doc->TrendInScan.on;
    // m/z 250..300 into flags 1..51 from rows 249..299; nothing beyond 300.
    EXPECT_EQ(on[1], 1);  // row 249
    EXPECT_EQ(on[2], 0);  // row 250
    EXPECT_EQ(on[51], 1); // row 299
    EXPECT_EQ(on[52], 0);
    EXPECT_EQ(on[301], 0); // row 300
    EXPECT_EQ(on[304], 1); // row 301
    EXPECT_EQ(on[310], 0);
    EXPECT_EQ(on[311], 1);
    EXPECT_EQ(on[409], 1);
    const TrendGraphColorSlots& colours = f.app.trendGraphColorSlots;
    EXPECT_EQ(colours.color[1], COLORREF(0x10000));
    EXPECT_EQ(colours.color[300], COLORREF(0x10000 + 299));
    EXPECT_EQ(colours.color[301], COLORREF(0x10000 + 300));
    EXPECT_EQ(colours.color[304], COLORREF(0x10000 + 301));
    EXPECT_EQ(colours.color[309], COLORREF(0x10000 + 309));
    EXPECT_EQ(colours.color[409], COLORREF(0x10000 + 409));
    EXPECT_EQ(colours.bold[3], 1); // row 2
    // Slots 302, 303 and 305..308 are not the layout's.
    EXPECT_EQ(colours.color[302], before.color[302]);
    EXPECT_EQ(colours.color[305], before.color[305]);
}
