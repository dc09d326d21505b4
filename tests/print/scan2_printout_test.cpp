// The scan two-graph printout on the recording canvas: the split of the
// page, the legend and the peak-trend curves.
#include "print_docs.h"

#include "print/print_axes.h"
#include "print/recording_canvas.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

// A Scan window over masses 1..50 with the peak trend of m/z 18 and 28 on
// `count` scans one second apart; T.P. measured and chosen as the secondary
// signal when `secondary`.
struct Scan2Rig
{
    PrintDocs d{MeasureScan};
    RecordingCanvas rc;
    PrintPageGeometry g = computePageGeometry(210, 297, 1000, 1000, 1000, 1000);

    Scan2Rig(int ratio, bool secondary, int count = 5)
    {
        d.scanRecord(1, 50, [](int m) { return m == 28 ? 1e-6f : 1e-9f; });
        CPendrixZTXDoc& doc = *d.doc;
        doc.TrendInScan.show = 1;
        doc.TrendInScan.ratio = ratio;
        for (const int slot : {1, 2}) {
            doc.TrendInScan.on[size_t(slot)] = 1;
            doc.TrendInScan.value[size_t(slot)] = slot == 1 ? 18 : 28;
        }
        doc.pointsCount = 50;
        if (secondary) {
            doc.scanSwitches.tp = 1;
            doc.TrendInScan.value[301] = 1;
            doc.TrendInScan.on[301] = 1;
            doc.TrendInScan.on[304] = 1;
        }
        doc.records.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            CZTXData& r = doc.records[size_t(i)];
            r.time = 1700000000 + i;
            r.values.resize(51);
            for (int k = 0; k < 51; ++k)
                r.values[size_t(k)] = 1e-8f;
            r.hostTotalPressure = 1e-5f;
        }
        doc.recordCount = count;
    }
    PrintInput input() const
    {
        PrintInput in = d.input();
        in.view.windowLast = int(d.doc->RecordCount()) - 1;
        return in;
    }
};

TEST(Scan2Printout, RatioOneHasNoSpectrum)
{
    Scan2Rig r(1, false);
    printPage(r.rc, r.input());
    EXPECT_EQ(r.rc.findText(QStringLiteral("m/z")), nullptr);
    EXPECT_TRUE(r.rc.ofKind(PrintOrder::Rect).empty());
    EXPECT_TRUE(r.rc.ofKind(PrintOrder::Fill).empty());
    EXPECT_NE(r.rc.findText(QStringLiteral("Time")), nullptr);
}

TEST(Scan2Printout, RatioTwoSplitsTheWidthWithAGapOfOneTextWidth)
{
    Scan2Rig r(2, false);
    printPage(r.rc, r.input());
    const int cx = 21, left = 254 + 20 * cx;
    const float E = r.g.scaleX * 50;
    const int Z = int(1846.0f - (1846.0f - float(left) - E) / 2.0f - E - float(cx / 2));
    const int R = int(1846.0f - E);
    const int frame = int(10 * penUnit(r.g));
    const auto vertical = [&](int x) {
        for (const PrintOrder& o : r.rc.orders)
            if (o.kind == PrintOrder::Line && o.pen.width == frame && o.x0 == x && o.x1 == x)
                return true;
        return false;
    };
    EXPECT_TRUE(vertical(Z));      // the spectrum's right edge
    EXPECT_TRUE(vertical(Z + cx)); // the peak trend's left edge
    EXPECT_TRUE(vertical(R));      // no secondary reserve
    EXPECT_NE(r.rc.findText(QStringLiteral("m/z")), nullptr);
    EXPECT_FALSE(r.rc.ofKind(PrintOrder::Rect).empty());
}

TEST(Scan2Printout, LegendOfPeaksSecondaryAndHostPressure)
{
    for (const bool reported : {false, true}) {
        Scan2Rig r(2, true);
        PrintInput in = r.input();
        in.hostPressureReported = reported;
        printPage(r.rc, in);
        const PrintOrder* h2o = r.rc.findText(QStringLiteral("%1 ").arg(QString::fromLatin1(r.d.app.gasNames.name(18)), -6));
        ASSERT_NE(h2o, nullptr);
        const PrintOrder* tp = r.rc.findText(QStringLiteral("T.P."));
        ASSERT_NE(tp, nullptr);
        EXPECT_LT(tp->y0, h2o->y0);
        EXPECT_EQ(r.rc.findText(QStringLiteral("TP(Host)")) != nullptr, reported);
        EXPECT_NE(r.rc.findText(QStringLiteral("Trend")), nullptr);
    }
}

TEST(Scan2Printout, BoldSlotsPrintThreeUnitsWide)
{
    Scan2Rig r(2, false);
    PrintInput in = r.input();
    in.colorSlots.color[18] = 0x112233;
    in.colorSlots.bold[18] = 1;
    in.colorSlots.color[28] = 0x445566;
    in.colorSlots.bold[28] = 0;
    printPage(r.rc, in);
    int bold = 0, thin = 0;
    for (const PrintOrder& o : r.rc.orders) {
        if (o.kind != PrintOrder::Line)
            continue;
        bold += o.pen.color == 0x112233 && o.pen.width == 3;
        thin += o.pen.color == 0x445566 && o.pen.width == 0;
    }
    EXPECT_EQ(bold, 1 + 4); // the legend line and four segments
    EXPECT_EQ(thin, 1 + 4);
}

TEST(Scan2Printout, TimeLabelsShrinkWithTheGraph)
{
    // A wide peak trend (r = 1) carries dates; a narrow one (r = 5 on a
    // landscape card) fewer texts.
    Scan2Rig wide(1, false);
    printPage(wide.rc, wide.input());
    EXPECT_NE(wide.rc.findText(printTime(1700000000, "%m/%d-%H:%M:%S")), nullptr);
    Scan2Rig narrow(5, false);
    PrintInput in = narrow.input();
    in.horzSizeMm = 60;
    printPage(narrow.rc, in);
    EXPECT_EQ(narrow.rc.findText(printTime(1700000000, "%m/%d-%H:%M:%S")), nullptr);
}

} // namespace
