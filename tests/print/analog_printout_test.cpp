// The analog printout on the recording canvas: mass labels and ticks at the
// calibrated DAC positions, the sweep bars, the calibration points and the
// run's times.
#include "print_docs.h"

#include "print/recording_canvas.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct AnalogRig
{
    PrintDocs d{MeasureAnalog};
    RecordingCanvas rc;

    AnalogRig(int first, int last)
    {
        CPendrixZTXDoc& doc = *d.doc;
        doc.Recipe.analogFirstMass = qint16(first);
        doc.Recipe.analogLastMass = qint16(last);
        doc.dispFirstMassAnalog = first;
        doc.dispLastMassAnalog = last;
        for (int j = 0; j <= 400; ++j)
            doc.calibration[size_t(j)].dac = j * 20 - 10; // the middle of the mass's points
        for (int p = 0; p < STRUCT_Data_Analog::Points; ++p)
            doc.displaySweep.point[size_t(p)] = p % 20 == 10 ? 1e-6f : 1e-10f;
        doc.analogStartTime = 1700000000;
        doc.analogEndTime = 1700000000 + 7509;
        doc.runStartTime = doc.analogStartTime;
    }
    int ticks() const
    {
        int n = 0;
        const int B = d.doc ? -2716 + 3 * 36 : 0;
        for (const PrintOrder& o : rc.orders)
            n += o.kind == PrintOrder::Line && o.y0 == B && o.x0 == o.x1 && o.y1 < B && o.y1 > B - 20;
        return n;
    }
};

TEST(AnalogPrintout, HundredMassesLabelEveryStepAndFillNarrowBars)
{
    AnalogRig r(1, 100);
    printPage(r.rc, r.d.input());
    // W = 1311 on A4: ha = 13.11, v = 11, step 20.
    for (const int k : {20, 40, 60, 80, 100})
        EXPECT_NE(r.rc.findText(QString::number(k)), nullptr) << k;
    EXPECT_EQ(r.rc.findText(QStringLiteral("0")), nullptr);
    EXPECT_EQ(r.rc.findText(QStringLiteral("10")), nullptr);
    EXPECT_EQ(r.rc.ofKind(PrintOrder::Fill).size(), 2000u);
    EXPECT_EQ(r.rc.ofKind(PrintOrder::Rect).size(), 1u); // the white graph only
    EXPECT_NE(r.rc.findText(QStringLiteral("Ion Current(A)")), nullptr);
    EXPECT_NE(r.rc.findText(QStringLiteral("   2:05:09  ")), nullptr);
}

TEST(AnalogPrintout, FewMassesLabelEachTickTheBoundariesAndOutlineTheBars)
{
    AnalogRig r(1, 5);
    printPage(r.rc, r.d.input());
    for (int k = 1; k <= 5; ++k)
        EXPECT_NE(r.rc.findText(QString::number(k)), nullptr) << k;
    EXPECT_EQ(r.ticks(), 4); // between 1|2 .. 4|5; 5|6 lies right of the graph
    const auto rects = r.rc.ofKind(PrintOrder::Rect);
    ASSERT_EQ(rects.size(), 1u + 100u);
    EXPECT_EQ(rects[1]->brush.color, r.d.app.colorTable.Bar);
}

TEST(AnalogPrintout, EqualDacPositionsGiveNoTick)
{
    AnalogRig r(1, 5);
    r.d.doc->calibration[3].dac = r.d.doc->calibration[2].dac;
    printPage(r.rc, r.d.input());
    EXPECT_EQ(r.ticks(), 3);
}

TEST(AnalogPrintout, CalibrationPointsInsideTheShownPointsAreMarkedAndNumbered)
{
    AnalogRig r(1, 5);
    r.d.doc->calibration[2] = {1, 30, 30};
    r.d.doc->calibration[7] = {1, 130, 130}; // outside the shown points
    printPage(r.rc, r.d.input());
    int marked = 0;
    for (const PrintOrder* o : r.rc.ofKind(PrintOrder::Rect))
        marked += o->brush.color == r.d.app.colorTable.Calibrate;
    EXPECT_EQ(marked, 1);
    const PrintOrder* label = nullptr;
    for (const PrintOrder& o : r.rc.orders)
        if (o.kind == PrintOrder::Text && o.text == QStringLiteral("2") && o.font.weight == 700)
            label = &o;
    EXPECT_NE(label, nullptr);
    for (const PrintOrder& o : r.rc.orders)
        EXPECT_FALSE(o.kind == PrintOrder::Text && o.text == QStringLiteral("7") && o.font.weight == 700);
}

TEST(AnalogPrintout, AnEndBeforeTheStartTakesTheCurrentTimeAndKeepsIt)
{
    AnalogRig r(1, 5);
    r.d.doc->analogEndTime = 0;
    PrintInput in = r.d.input();
    in.now = 1700000000 + 60;
    printPage(r.rc, in);
    EXPECT_EQ(r.d.doc->analogEndTime, 1700000000 + 60);
    EXPECT_NE(r.rc.findText(QStringLiteral("   0:01:00  ")), nullptr);
}

TEST(AnalogPrintout, ARunInProgressPrintsTheTimeSinceItsStart)
{
    AnalogRig r(1, 5);
    r.d.doc->Measuring = 1;
    PrintInput in = r.d.input();
    in.now = 1700000000 + 7509;
    r.d.doc->analogEndTime = 5;
    printPage(r.rc, in);
    EXPECT_NE(r.rc.findText(QStringLiteral("   2:05:09  ")), nullptr);
    EXPECT_EQ(r.d.doc->analogEndTime, 5);
}

} // namespace
