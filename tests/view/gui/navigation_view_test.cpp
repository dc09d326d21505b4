// The navigation handlers of the graph view on a real view and document:
// scroll bars, cursor keys, range commands, span, latest data, the stored
// sweeps, the toggles and the command enabling through the command table.
#include "view_rig.h"

#include "measure/record_scroll.h"
#include "platform/gui/command_table.h"
#include "view/navigation.h"
#include "view/view_command_ids.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

// n trend records of two channels over `seconds`, elapsed and calendar time
// alike.
void trendRecords(CPendrixZTXDoc& doc, int n, double seconds)
{
    doc.Recipe.run.trendIntervalAuto = 0;
    doc.Recipe.run.trendIntervalTenths = 10;
    doc.measuredCount = 2;
    for (int c = 1; c <= 2; ++c) {
        doc.Recipe.channelOn[c - 1] = 1;
        doc.Recipe.channelMass[c - 1] = qint16(c + 1);
        doc.measured[size_t(c)] = 1;
        doc.TrendChannelShownFlags[size_t(c - 1)] = 1;
    }
    doc.records.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        const double t = n > 1 ? seconds * i / (n - 1) : 0.0;
        r.elapsed[ZtxFileMain] = t;
        r.time = 1700000000 + qint64(t);
        r.values = {1e-8f * float(i + 1), 1e-7f};
    }
    doc.recordCount = n;
}

// n scan records of m/z first..last (value i + m), with T.P. and Ana1.
void scanRecords(CPendrixZTXDoc& doc, int n, int first, int last, double period)
{
    doc.Recipe.scanFirstMass = qint16(first);
    doc.Recipe.scanLastMass = qint16(last);
    doc.pointsCount = last - first + 1;
    doc.scanSwitches.tp = 1;
    doc.scanSwitches.analog1 = 1;
    doc.scanSwitches.analog2 = 0;
    doc.records.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        CZTXData& r = doc.records[size_t(i)];
        r.time = 1700000000 + qint64(i * period);
        r.elapsed[ZtxFileMain] = i * period;
        r.values.clear();
        for (int m = first; m <= last; ++m)
            r.values.push_back(float(i * 1000 + m));
        r.values.push_back(-1.0f); // T.P.
        r.values.push_back(-2.0f); // Ana1
    }
    doc.recordCount = n;
}

} // namespace

TEST(NavigationView, TrendLineAndPageMovesAndTheBlockAtTheTop)
{
    ViewRig rig(KindTrend);
    trendRecords(*rig.doc, 500, 1000.0);
    rig.doc->hScale = 4; // 600 s
    rig.doc->TrendScrollIndex = 499;
    rig.draw();
    QScrollBar* bar = rig.view->m_scrollMain;
    ASSERT_EQ(bar->value(), kScrollRange);

    // At the top right moves do nothing.
    rig.view->OnHScroll(SB_LINERIGHT, 0, bar);
    EXPECT_EQ(rig.doc->TrendScrollIndex, 499u);
    EXPECT_EQ(bar->value(), kScrollRange);

    rig.view->OnHScroll(SB_LINELEFT, 0, bar);
    EXPECT_EQ(rig.doc->TrendScrollIndex, 470u);
    EXPECT_EQ(bar->value(), scrollIndexToPos(470, 500, true));
    rig.view->OnHScroll(SB_PAGELEFT, 0, bar);
    EXPECT_EQ(rig.doc->TrendScrollIndex, 325u);
    rig.view->OnHScroll(SB_PAGERIGHT, 0, bar);
    EXPECT_EQ(rig.doc->TrendScrollIndex, 470u);
    rig.view->OnHScroll(SB_THUMBTRACK, 100, bar);
    EXPECT_EQ(rig.doc->TrendScrollIndex, unsigned(scrollPosToIndex(100, 500)));
    EXPECT_EQ(bar->value(), 100);
    // Other codes move nothing.
    rig.view->OnHScroll(SB_ENDSCROLL, 5000, bar);
    EXPECT_EQ(bar->value(), 100);
}

TEST(NavigationView, ASearchMovesAFollowingBarOffTheTop)
{
    ViewRig rig(KindTrend);
    trendRecords(*rig.doc, 500, 1000.0);
    rig.doc->hScale = 4;
    rig.draw();
    QScrollBar* bar = rig.view->m_scrollMain;
    rig.view->m_lotSearchOn = 1;
    rig.view->m_lotSearchState = 3;
    rig.view->OnHScroll(SB_LINERIGHT, 0, bar);
    EXPECT_EQ(rig.view->m_lotSearchState, 4);
    EXPECT_EQ(bar->value(), kScrollRange - 1);
    EXPECT_EQ(rig.doc->TrendScrollIndex, unsigned(scrollPosToIndex(kScrollRange - 1, 500)));
}

TEST(NavigationView, ScrollBarsDoNothingWithFewerThanTwoRecords)
{
    ViewRig rig(KindTrend);
    trendRecords(*rig.doc, 1, 0.0);
    rig.draw();
    rig.view->OnHScroll(SB_THUMBTRACK, 10, rig.view->m_scrollMain);
    EXPECT_EQ(rig.view->m_scrollMain->value(), kScrollRange);
    rig.view->OnHScroll(SB_THUMBTRACK, 10, nullptr);
}

TEST(NavigationView, ScanThumbTrackReloadsTheShownSpectrum)
{
    ViewRig rig(KindScan);
    scanRecords(*rig.doc, 3600, 2, 50, 1.0);
    rig.doc->Recipe.run.scanIntervalAuto = 0;
    rig.doc->Recipe.run.scanIntervalTenths = 10;
    rig.doc->hScale = 4; // 600 s
    rig.doc->TrendInScan.show = 1;
    rig.doc->TrendInScan.ratio = 2;
    rig.draw();
    ASSERT_EQ(rig.doc->ScanPeriodMs(), 1000);
    const int pos = scrollIndexToPos(1000, 3600);
    rig.view->OnHScroll(SB_THUMBTRACK, pos, rig.view->m_scrollMain);
    const int s = scrollPosToIndex(pos, 3600);
    EXPECT_EQ(int(rig.doc->ShownRecordIndex), s);
    // The peak trend is centred on the shown scan: 300 records after it.
    EXPECT_EQ(int(rig.doc->TrendScrollIndex), s + 300);
    EXPECT_EQ(rig.view->m_scrollLower->value(), scrollIndexToPos(s + 300, 3600));
    const auto& shown = rig.doc->ShownScan;
    EXPECT_EQ(shown[1], kScanBufferEmpty);
    EXPECT_EQ(shown[2], float(s * 1000 + 2));
    EXPECT_EQ(shown[50], float(s * 1000 + 50));
    EXPECT_EQ(shown[51], kScanBufferEmpty);
    EXPECT_EQ(shown[kScanBufferTotalPressure], -1.0f);
    EXPECT_EQ(shown[kScanBufferAnalog1], -2.0f);

    rig.view->OnHScroll(SB_LINELEFT, 0, rig.view->m_scrollMain);
    EXPECT_EQ(int(rig.doc->ShownRecordIndex), s - 1);
    rig.view->OnHScroll(SB_PAGERIGHT, 0, rig.view->m_scrollMain);
    EXPECT_EQ(int(rig.doc->ShownRecordIndex), s + 9);
    EXPECT_EQ(rig.view->m_scrollMain->value(), scrollIndexToPos(s + 9, 3600, true));
}

TEST(NavigationView, TrendCursorKeys)
{
    ViewRig rig(KindTrend);
    trendRecords(*rig.doc, 10, 9.0);
    rig.draw();
    rig.doc->TrendCursor = 8; // n - 2
    rig.view->OnCursorRight();
    EXPECT_EQ(rig.doc->TrendCursor, -1);
    rig.view->OnCursorRight();
    EXPECT_EQ(rig.doc->TrendCursor, -1);
    rig.view->OnCursorLeft();
    EXPECT_EQ(rig.doc->TrendCursor, 8);
    rig.doc->TrendCursor = 0;
    rig.view->OnCursorLeft();
    EXPECT_EQ(rig.doc->TrendCursor, 0);
    rig.doc->BackgroundMode = 1;
    rig.view->OnCursorRight();
    EXPECT_EQ(rig.view->m_backgroundIndex, 1);
}

TEST(NavigationView, ScanCursorKeysMoveTheRangeByHalf)
{
    ViewRig rig(KindScan);
    scanRecords(*rig.doc, 2, 1, 100, 1.0);
    rig.doc->SensorTypeCopy.lowestMass = 1;
    rig.doc->SensorTypeCopy.highestMass = 100;
    rig.doc->dispFirstMassScan = 10;
    rig.doc->dispLastMassScan = 19;
    rig.doc->cursorScan = 10;
    rig.draw();
    rig.view->OnCursorLeft();
    EXPECT_EQ(rig.doc->cursorScan, 9);
    EXPECT_EQ(rig.doc->dispFirstMassScan, 5);
    EXPECT_EQ(rig.doc->dispLastMassScan, 14);
    rig.doc->cursorScan = 1;
    rig.view->OnCursorLeft();
    EXPECT_EQ(rig.doc->cursorScan, 1) << "nothing below m/z 2";
    rig.doc->cursorScan = 100;
    rig.view->OnCursorRight();
    EXPECT_EQ(rig.doc->cursorScan, 100) << "nothing past the sensor's maximum";
    // A one-m/z range becomes the cursor.
    rig.doc->dispFirstMassScan = rig.doc->dispLastMassScan = 30;
    rig.doc->cursorScan = 30;
    rig.view->OnCursorRight();
    EXPECT_EQ(rig.doc->dispFirstMassScan, 31);
    EXPECT_EQ(rig.doc->dispLastMassScan, 31);
}

TEST(NavigationView, ScanRangeCommands)
{
    ViewRig rig(KindScan);
    scanRecords(*rig.doc, 2, 1, 100, 1.0);
    rig.doc->SensorTypeCopy.lowestMass = 1;
    rig.doc->SensorTypeCopy.highestMass = 100;
    rig.draw();
    const auto range = [&] { return XRange{rig.doc->dispFirstMassScan, rig.doc->dispLastMassScan}; };
    rig.doc->dispFirstMassScan = 10;
    rig.doc->dispLastMassScan = 13;
    rig.doc->cursorScan = 12;
    const int before = rig.view->layoutCount();
    rig.view->OnExpandX();
    EXPECT_EQ(range(), (XRange{11, 12}));
    rig.view->OnExpandX();
    EXPECT_EQ(range(), (XRange{12, 12}));
    EXPECT_EQ(rig.view->layoutCount(), before + 2) << "each command redraws in full";
    rig.doc->dispFirstMassScan = 10;
    rig.doc->dispLastMassScan = 13;
    rig.view->OnShrinkX();
    EXPECT_EQ(range(), (XRange{9, 15}));
    rig.doc->dispFirstMassScan = 3;
    rig.doc->dispLastMassScan = 12;
    rig.view->OnShiftLeftWide();
    EXPECT_EQ(range(), (XRange{1, 10}));
    rig.view->OnShiftLeft();
    EXPECT_EQ(range(), (XRange{1, 10}));
    rig.view->OnShiftRight();
    EXPECT_EQ(range(), (XRange{2, 11}));
    rig.view->OnFitting();
    EXPECT_EQ(range(), (XRange{1, 100}));
}

TEST(NavigationView, TrendSpanCommandsAndLatestData)
{
    ViewRig rig(KindTrend);
    trendRecords(*rig.doc, 100, 20.0 * 86400);
    rig.doc->hScale = 4;
    rig.draw();
    rig.view->OnFitting();
    EXPECT_EQ(rig.doc->hScale, 13);
    rig.view->OnShrinkX();
    EXPECT_EQ(rig.doc->hScale, 14);
    rig.doc->hScale = 17;
    rig.view->OnShrinkX();
    EXPECT_EQ(rig.doc->hScale, 17);
    rig.doc->hScale = 0;
    rig.view->OnExpandX();
    EXPECT_EQ(rig.doc->hScale, 0);

    // The span box: the window is centred on the cursor record.
    rig.view->m_cursorIndex = 10;
    rig.doc->Recipe.run.trendIntervalTenths = 10; // 1000 ms
    rig.view->OnSelChangeSpan(1);                 // 60 s: 30 records from the centre
    EXPECT_EQ(rig.doc->hScale, 1);
    EXPECT_EQ(rig.doc->TrendScrollIndex, 40u);
    rig.view->OnSelChangeSpan(-1);
    EXPECT_EQ(rig.doc->hScale, 1);

    rig.view->m_scrollMain->setValue(100);
    rig.doc->TrendCursor = 5;
    rig.view->OnLatestData();
    EXPECT_EQ(rig.doc->TrendCursor, -1);
    EXPECT_EQ(rig.doc->TrendScrollIndex, 99u);
    EXPECT_EQ(rig.doc->ShownRecordIndex, 99u);
    EXPECT_EQ(rig.view->m_scrollMain->value(), kScrollRange);
    EXPECT_EQ(rig.view->m_scrollLower->value(), kScrollRange);
}

// A span index a data file or a sheet left outside the table is the first
// span (30 s) wherever the window uses it, and the span commands step from
// there.
TEST(NavigationView, ASpanIndexOutsideTheTableIsTheFirstSpan)
{
    for (const int stored : {-1, 18, 40}) {
        ViewRig rig(KindTrend);
        trendRecords(*rig.doc, 100, 600.0);
        rig.doc->hScale = stored;
        rig.draw();
        EXPECT_EQ(rig.view->m_comboSpan->currentIndex(), 0) << stored;
        EXPECT_EQ(rig.view->m_timeScale.spanSeconds, 30) << stored;
        rig.view->OnShrinkX();
        EXPECT_EQ(rig.doc->hScale, 1) << stored;
        rig.doc->hScale = stored;
        rig.view->OnExpandX();
        EXPECT_EQ(rig.doc->hScale, 0) << stored;
    }
}

TEST(NavigationView, StoredSweepSelector)
{
    ViewRig rig(KindAnalog);
    rig.doc->sweepList.resize(20);
    for (int k = 0; k < 20; ++k)
        rig.doc->sweepList[size_t(k)].point[0] = float(k + 1);
    rig.doc->displaySweep.point[0] = -5.0f;
    rig.view->m_editSweep->setText(QStringLiteral("1,2"));
    EXPECT_EQ(rig.doc->displaySweep.point[0], 12.0f);
    rig.doc->sweepList.resize(5);
    rig.doc->displaySweep.point[0] = -5.0f;
    rig.view->m_editSweep->setText(QStringLiteral("99"));
    EXPECT_EQ(rig.doc->displaySweep.point[0], -5.0f) << "nothing copied";
    rig.doc->Measuring = 1;
    rig.view->m_editSweep->setText(QStringLiteral("3"));
    EXPECT_EQ(rig.doc->displaySweep.point[0], -5.0f) << "not while a run goes";
}

TEST(NavigationView, TogglesAndTheBarGraphFlag)
{
    ViewRig rig(KindTrend);
    rig.doc->dispTrendNum = 1;
    rig.view->OnToggleNumericDisplay();
    EXPECT_EQ(rig.doc->dispTrendNum, 0);
    rig.doc->BarGraph.bar[0] = 1;
    rig.doc->BarGraph.ratio = 5;
    EXPECT_EQ(rig.doc->TrendTwoGraph(), 1);
    rig.view->OnTwoGraphRatio();
    EXPECT_EQ(rig.doc->TrendTwoGraph(), 0);
    EXPECT_EQ(rig.doc->BarGraph.ratio, 2);
    rig.view->OnTwoGraphRatio();
    EXPECT_EQ(rig.doc->BarGraph.bar[0], 1);
    EXPECT_EQ(rig.doc->BarGraph.ratio, 2);

    rig.doc->measureMode = KindScan;
    rig.doc->TrendInScan.show = 1;
    rig.doc->TrendInScan.ratio = 5;
    rig.view->OnTwoGraphRatio();
    EXPECT_EQ(rig.doc->TrendInScan.show, 0);
    rig.view->OnTwoGraphRatio();
    EXPECT_EQ(rig.doc->TrendInScan.show, 1);
    EXPECT_EQ(rig.doc->TrendInScan.ratio, 1);
}

TEST(NavigationView, CommandTableFollowsTheLock)
{
    ViewRig rig(KindTrend);
    CommandTable& c = rig.view->commands();
    const auto enabled = [&](int id) {
        CCmdUI ui(id);
        c.onUpdate(id, ui);
        return ui.enabled().value_or(true);
    };
    EXPECT_TRUE(enabled(ID_CURSOR_LEFT));
    EXPECT_FALSE(enabled(ID_LEFT_SHIFT));
    EXPECT_FALSE(enabled(ID_FILE_PRINT)) << "no records";
    rig.app.SettingsLocked = 1;
    EXPECT_FALSE(enabled(ID_CURSOR_LEFT));
    rig.app.SettingsLocked = 0;
    trendRecords(*rig.doc, 10, 9.0);
    rig.draw();
    EXPECT_TRUE(enabled(ID_FILE_PRINT));
    rig.doc->TrendCursor = 3;
    EXPECT_TRUE(c.onCommand(ID_CURSOR_LEFT));
    EXPECT_EQ(rig.doc->TrendCursor, 2);
}
