#include "view/display_launchers.h"

#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

QStringList titles(const SheetDescription& d)
{
    QStringList out;
    for (const SheetPageEntry& p : d.pages)
        out << p.page + QLatin1Char(' ') + p.title;
    return out;
}

struct LauncherRig
{
    LauncherRig()
    {
        doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->measureMode = MeasureScan;
        doc->Recipe.mode = MeasureScan;
        doc->logScale = {1, 1, 0, 1};
        for (size_t i = 0; i < doc->yAxis.size(); ++i)
            doc->yAxis[i] = {int(i % 9) + 1, -4, 1, -12};
    }
    // n scan records 100 s apart, values 1e-9 * (i + 1), masses 10.. of the recipe.
    void scanRecords(int n)
    {
        doc->Recipe.scanFirstMass = 10;
        doc->Recipe.scanLastMass = 14;
        doc->pointsCount = 5;
        doc->records.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            CZTXData& r = doc->records[size_t(i)];
            r.time = kT0 + 100 * i;
            r.values = std::vector<float>(5, 1e-9f * float(i + 1));
        }
        doc->recordCount = n;
    }
    static constexpr qint64 kT0 = 1700000000;
    AppState app;
    std::unique_ptr<CPendrixZTXDoc> doc;
};

} // namespace

TEST(DisplayLaunchers, ScanSheetPagesFollowTheWindowsExtraGraphs)
{
    LauncherRig rig;
    const CTime now(LauncherRig::kT0);
    EXPECT_EQ(titles(fillScanDisplay(*rig.doc, rig.app, now).description()),
              QStringList({"CPPagePeak X && Y axis", "CPPageColor1 Color", "CPPageDateTime Date && Time",
                           "CPPageScanTrend Trend"}));
    rig.doc->scanSwitches = {1, 1, 1};
    const ScanDisplaySheet s = fillScanDisplay(*rig.doc, rig.app, now);
    EXPECT_EQ(s.description().caption, QStringLiteral("Scan display setting"));
    EXPECT_EQ(titles(s.description()),
              QStringList({"CPPagePeak X && Y axis", "CPPageTotal Total pressure", "CPPageAnalog1 Analog ch1",
                           "CPPageAnalog2 Analog ch2", "CPPageColor1 Color", "CPPageDateTime Date && Time",
                           "CPPageScanTrend Trend"}));
    // The extra graphs' axes are row 0 whatever the unit kind.
    EXPECT_EQ(s.analog1->axis.maxMantissa, rig.doc->yAxis[2].maxMantissa);
    // The LOG radio is the negated log flag.
    EXPECT_EQ(s.analog1->logRadio, 1);
    EXPECT_EQ(s.total->logRadio, 0);
}

TEST(DisplayLaunchers, ScanOkStoresInTheStepOrder)
{
    LauncherRig rig;
    rig.doc->Recipe.unitY = 1;
    rig.doc->scanSwitches = {1, 0, 1};
    ScanDisplaySheet s = fillScanDisplay(*rig.doc, rig.app, CTime(LauncherRig::kT0));
    s.peak.axis = {5, -3, 2, -11};
    s.peak.logRadio = 1;
    s.peak.firstMass = 4;
    s.peak.lastMass = 40;
    s.total->show = 1;
    s.total->logRadio = 0;
    s.analog2->show = 0;
    s.analog2->axis = {3, 1, 1, -2};
    s.scanTrend.show = 1;
    s.scanTrend.width = 2;
    s.scanTrend.subData = 3;
    const DisplayStoreResult r = storeScanDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->yAxis[4].maxMantissa, 5);
    EXPECT_EQ(rig.doc->yAxis[4].minExponent, -11);
    EXPECT_EQ(rig.doc->logScale[0], 0);
    EXPECT_EQ(rig.doc->dispFirstMassScan, 4);
    EXPECT_EQ(rig.doc->dispLastMassScan, 40);
    EXPECT_EQ(rig.doc->ScanSubAxisCount, 1);
    EXPECT_EQ(rig.doc->ScanSubAxisShown[0], 1);
    EXPECT_EQ(rig.doc->logScale[1], 1);
    EXPECT_EQ(rig.doc->yAxis[3].maxExponent, 1);
    EXPECT_EQ(rig.doc->TrendInScan.show, 1);
    EXPECT_EQ(rig.doc->TrendInScan.ratio, 3);
    EXPECT_EQ(rig.doc->TrendInScan.value[size_t(DataFileDocument::TrendInScanSelector)], 3);
    // No colour change, no record: no pens, no scroll bar.
    EXPECT_FALSE(r.rebuildPens);
    EXPECT_FALSE(r.scrollPosition);
}

TEST(DisplayLaunchers, TheScanShownIsChosenByTimeOrLatest)
{
    LauncherRig rig;
    rig.scanRecords(5);
    rig.doc->ShownRecordIndex = 4;
    ScanDisplaySheet s = fillScanDisplay(*rig.doc, rig.app, CTime(0));
    EXPECT_EQ(s.dateTime.count, 5);
    EXPECT_TRUE(s.dateTime.latest);
    EXPECT_EQ(s.dateTime.first.GetTime(), LauncherRig::kT0);
    EXPECT_EQ(s.dateTime.last.GetTime(), LauncherRig::kT0 + 400);
    // Between the third and the fourth record: record index 2, 2 / 4 x 32767.
    s.dateTime.latest = false;
    s.dateTime.date = s.dateTime.time = CTime(LauncherRig::kT0 + 250);
    DisplayStoreResult r = storeScanDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->ShownRecordIndex, 2u);
    EXPECT_EQ(r.scrollPosition, 16383);
    // The shown scan is that record's, every mass outside 10..14 empty.
    for (int m = 0; m <= 400; ++m)
        EXPECT_EQ(rig.doc->ShownScan[size_t(m)], m >= 10 && m <= 14 ? 1e-9f * 3.0f : 1.0e-15f) << m;
    // Before the first record: record 0.
    s.dateTime.date = s.dateTime.time = CTime(LauncherRig::kT0 - 5000);
    r = storeScanDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->ShownRecordIndex, 0u);
    EXPECT_EQ(r.scrollPosition, 0);
    // The date of one picker with the time of the other.
    s.dateTime.date = CTime(LauncherRig::kT0 - 86400 * 3);
    s.dateTime.time = CTime(LauncherRig::kT0 + 310);
    storeScanDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->ShownRecordIndex, 0u);
    s.dateTime.date = CTime(LauncherRig::kT0);
    storeScanDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->ShownRecordIndex, 3u);
    s.dateTime.latest = true;
    r = storeScanDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->ShownRecordIndex, 4u);
    EXPECT_EQ(r.scrollPosition, 32767);
}

TEST(DisplayLaunchers, WithoutRecordsOkLeavesTheShownRecordAndTheScrollBar)
{
    LauncherRig rig;
    rig.doc->ShownRecordIndex = 7;
    rig.doc->ShownScan.fill(2.0f);
    const CTime now(LauncherRig::kT0 + 42);
    ScanDisplaySheet s = fillScanDisplay(*rig.doc, rig.app, now);
    EXPECT_EQ(s.dateTime.count, 0);
    EXPECT_EQ(s.dateTime.date.GetTime(), now.GetTime());
    EXPECT_EQ(s.dateTime.time.GetTime(), now.GetTime());
    const DisplayStoreResult r = storeScanDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->ShownRecordIndex, 7u);
    EXPECT_FALSE(r.scrollPosition);
    EXPECT_EQ(rig.doc->ShownScan[0], 2.0f);
}

TEST(DisplayLaunchers, RecordAtTimeAndScrollPlace)
{
    std::vector<CZTXData> r(3);
    r[0].time = 10;
    r[1].time = 20;
    r[2].time = 30;
    EXPECT_EQ(FindRecordAtTime(r, 5), 0);
    EXPECT_EQ(FindRecordAtTime(r, 10), 0);
    EXPECT_EQ(FindRecordAtTime(r, 29), 1);
    EXPECT_EQ(FindRecordAtTime(r, 30), 2);
    EXPECT_EQ(FindRecordAtTime(r, 99), 2);
    EXPECT_EQ(FindRecordAtTime({}, 99), 0);
    EXPECT_EQ(recordScrollPosition(0, 1), 0);
    EXPECT_EQ(recordScrollPosition(3, 1), 32767);
    EXPECT_EQ(recordScrollPosition(2, 5), 16383);
    EXPECT_EQ(recordScrollPosition(4, 5), 32767);
}

TEST(DisplayLaunchers, TrendSheetWithPpRatioPagesAndItsStore)
{
    LauncherRig rig;
    rig.doc->measureMode = MeasureTrend;
    rig.doc->Recipe.mode = MeasureTrend;
    rig.doc->Recipe.trendUnitY = 2;
    rig.doc->Recipe.unitY = 1;
    rig.doc->Recipe.run.ratio1On = 1;
    rig.doc->trendSwitches = {1, 0, 0};
    rig.doc->subGraphShown = {0, 0, 1};
    TrendDisplaySheet s = fillTrendDisplay(*rig.doc, rig.app, CTime(LauncherRig::kT0));
    EXPECT_EQ(s.description().caption, QStringLiteral("Trend display setting"));
    EXPECT_EQ(titles(s.description()),
              QStringList({"CPPageTrend1 X && Y axis", "CPPageTotal Total pressure", "CPPageAnalog1 PP-Ratio1",
                           "CPPageTrend2 Color", "CPPageTrendBar Bar"}));
    // The trend unit kind of a Trend recipe.
    EXPECT_EQ(s.valueSet, 2);
    EXPECT_EQ(s.analog1->present, 0);
    s.analog1->show = 1;
    s.analog1->axis = {7, -2, 1, -9};
    s.analog1->logRadio = 1;
    s.total->show = 0;
    s.trend1.axis = {4, -5, 1, -13};
    s.trend1.span = 9;
    s.trend1.numeric = 1;
    s.trend2.channel[3].shown = 1;
    s.trend2.channel[3].bold = 1;
    s.trend2.ch[3] = 0x123456;
    s.bar.width = 3;
    s.bar.show = 1;
    s.bar.ch[0] = 1;
    s.bar.analog2 = 1;
    rig.doc->TrendScrollIndex = 11;
    const DisplayStoreResult r = storeTrendDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->yAxis[8].maxMantissa, 4);
    EXPECT_EQ(rig.doc->hScale, 9);
    EXPECT_EQ(rig.doc->dispTrendNum, 1);
    EXPECT_EQ(rig.doc->subGraphShown[1], 1);
    EXPECT_EQ(rig.doc->subGraphShown[2], 1); // an absent ch2 page leaves its flag
    EXPECT_EQ(rig.doc->subGraphCount, 1);
    EXPECT_EQ(rig.doc->yAxis[2].maxMantissa, 7);
    EXPECT_EQ(rig.doc->logScale[2], 0);
    EXPECT_EQ(rig.doc->TrendChannelShownFlags[3], 1);
    EXPECT_EQ(rig.app.TrendChannelBoldFlags[3], 1);
    EXPECT_EQ(rig.app.colorTable.ch[4], 0x123456u);
    EXPECT_EQ(rig.doc->BarGraph.ratio, 5);
    EXPECT_EQ(rig.doc->BarGraph.bar[0], 1);
    EXPECT_EQ(rig.doc->BarGraph.bar[1], 1);
    EXPECT_EQ(rig.doc->BarGraph.bar[23], 1);
    // The pickers untouched: the scroll index and the bar stay.
    EXPECT_EQ(rig.doc->TrendScrollIndex, 11u);
    EXPECT_FALSE(r.scrollPosition);
    EXPECT_FALSE(r.rebuildPens);

    // Without its page the analog ch1 flag is cleared.
    rig.doc->Recipe.run.ratio1On = 0;
    rig.doc->subGraphShown[1] = 1;
    storeTrendDisplay(fillTrendDisplay(*rig.doc, rig.app, CTime(0)), *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->subGraphShown[1], 0);
}

TEST(DisplayLaunchers, TrendPickersChangedMoveTheScrollIndex)
{
    LauncherRig rig;
    rig.doc->measureMode = MeasureTrend;
    rig.scanRecords(5);
    rig.doc->TrendScrollIndex = 1;
    TrendDisplaySheet s = fillTrendDisplay(*rig.doc, rig.app, CTime(0));
    EXPECT_FALSE(s.trend1.time.latest);
    EXPECT_EQ(s.trend1.time.date.GetTime(), LauncherRig::kT0 + 100);
    s.trend1.time.latest = true;
    s.trend1.timeChanged = true;
    const DisplayStoreResult r = storeTrendDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->TrendScrollIndex, 4u);
    EXPECT_EQ(r.scrollPosition, 32767);
}

TEST(DisplayLaunchers, AnalogRangeInMassNumbersThroughTheDacTable)
{
    LauncherRig rig;
    rig.doc->measureMode = MeasureAnalog;
    rig.doc->SensorTypeCopy.highestMass = 100;
    rig.doc->analogMassCount = 100;
    for (int m = 0; m <= 400; ++m)
        rig.doc->calibration[size_t(m)].dac = 20 * m;
    rig.doc->dispFirstMassAnalog = 2;
    rig.doc->dispLastMassAnalog = 5;
    AnalogDisplaySheet s = fillAnalogDisplay(*rig.doc, rig.app);
    EXPECT_EQ(s.description().caption, QStringLiteral("Analog display setting"));
    EXPECT_EQ(titles(s.description()), QStringList({"CPPagePeak2 X && Y axis", "CPPageColor2 Color"}));
    EXPECT_EQ(s.peak.firstMass, 1);
    EXPECT_EQ(s.peak.lastMass, 4);
    EXPECT_EQ(s.peak.highestMass, 100);
    storeAnalogDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->dispFirstMassAnalog, 2);
    EXPECT_EQ(rig.doc->dispLastMassAnalog, 5);
    s.peak.firstMass = 10;
    s.peak.lastMass = 20;
    storeAnalogDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->dispFirstMassAnalog, 11);
    EXPECT_EQ(rig.doc->dispLastMassAnalog, 21);
    // Units past the analog maximum are held at it.
    s.peak.lastMass = 400;
    storeAnalogDisplay(s, *rig.doc, rig.app);
    EXPECT_EQ(rig.doc->dispLastMassAnalog, 100);
    // A falling table still gives masses within the sensor's range.
    for (int m = 0; m <= 400; ++m)
        rig.doc->calibration[size_t(m)].dac = 8000 - 20 * m;
    const MassPair p = analogUnitsToMasses(2, 5, std::vector<int>(401, 0), 100);
    EXPECT_GE(p.first, 1);
    EXPECT_LE(p.last, 100);
    const AnalogDisplaySheet broken = fillAnalogDisplay(*rig.doc, rig.app);
    EXPECT_GE(broken.peak.firstMass, 1);
    EXPECT_LE(broken.peak.lastMass, 100);
}

TEST(DisplayLaunchers, ColourPagesStoreTheirSlotsAndAskForThePens)
{
    LauncherRig rig;
    CalibDisplaySheet c = fillCalibDisplay(*rig.doc, rig.app);
    EXPECT_EQ(c.description().caption, QStringLiteral("Calibration display setting"));
    EXPECT_EQ(titles(c.description()), QStringList({"CPPageCalib Y axis", "CPPageColor3 Color"}));
    c.color.custom[0] = 0xABCDEF;
    c.color.calibP = 0x111111;
    EXPECT_FALSE(storeCalibDisplay(c, *rig.doc, rig.app).rebuildPens);
    // The custom colours always, the slots only with a change.
    EXPECT_EQ(rig.app.colorTable.user[0], 0xABCDEFu);
    EXPECT_NE(rig.app.colorTable.CalibP, 0x111111u);
    c.color.changed = true;
    EXPECT_TRUE(storeCalibDisplay(c, *rig.doc, rig.app).rebuildPens);
    EXPECT_EQ(rig.app.colorTable.CalibP, 0x111111u);

    AnalogDisplaySheet a = fillAnalogDisplay(*rig.doc, rig.app);
    a.color.measure = 0x222222;
    a.color.changed = true;
    EXPECT_TRUE(storeAnalogDisplay(a, *rig.doc, rig.app).rebuildPens);
    EXPECT_EQ(rig.app.colorTable.Measure, 0x222222u);

    ScanDisplaySheet s = fillScanDisplay(*rig.doc, rig.app, CTime(0));
    s.color.mark = 0x333333;
    s.color.changed = true;
    EXPECT_TRUE(storeScanDisplay(s, *rig.doc, rig.app).rebuildPens);
    EXPECT_EQ(rig.app.colorTable.Mark, 0x333333u);
}
