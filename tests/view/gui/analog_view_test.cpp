#include "view_rig.h"

#include "platform/clock.h"
#include "platform/gui/gdi_rules.h"
#include "settings/app_helpers.h"
#include "view/analog_sweep.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

constexpr COLORREF kBack = 0xFFFFFF, kBar = 0xFF0000, kMeasure = 0x00FF00, kCalib = 0x0000FF, kCursor = 0xFF00FF;

// An analog window with its scales set as the axes would: a log axis of
// eight decades over the plot and `unit` pixels per sweep point.
struct AnalogRig : ViewRig
{
    explicit AnalogRig(int first = 1, int last = 10) : ViewRig(KindAnalog, 900, 600)
    {
        app.colorTable.Back = kBack;
        app.colorTable.Bar = kBar;
        app.colorTable.Measure = kMeasure;
        app.colorTable.Calibrate = kCalib;
        app.colorTable.Cursor = kCursor;
        app.colorTable.Grid = 0x808080;
        pens = buildGraphPens(app.colorTable, app.TrendChannelBoldFlags, Qt::black);
        doc->dispFirstMassAnalog = first;
        doc->dispLastMassAnalog = last;
        doc->dispAnalogNum = 1;
        doc->cursorAnalog = -1;
        for (int m = 0; m <= 400; ++m)
            doc->calibration[size_t(m)].dac = 20 * m;
        draw();
    }
    void scales(float unit)
    {
        YScale& s = view->m_yScales.graph[0];
        s.log = 1;
        s.origin = -12.0f;
        s.scale = float(view->m_graphHeight) / 8.0f;
        view->m_massScale.m_xUnitWidth = unit;
    }
    QRgb at(int x, int y) const { return view->m_memBitmap.pixel(x, y) & 0xFFFFFF; }
    int base() const { return view->m_graphPaintBottom; }
    // How many picture pixels hold a colour.
    int pixelsOf(COLORREF c) const
    {
        int n = 0;
        const QImage& img = view->m_memBitmap;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == rgbOf(c);
        return n;
    }
};

} // namespace

// The profile's default range 2..200 on a sensor that sweeps 100 units: the
// axis ends where the sweep does, as the picture and the sheet do.
TEST(AnalogView, TheAxisOfALiveSensorEndsAtItsSweepLength)
{
    struct Case
    {
        int sweepLength, massCount, last, shownLast;
    } cases[] = {
        {100, 0, 200, 100},
        {100, 0, 60, 60},
        {0, 0, 200, 200},   // a sensor without a sweep length: the stored range
        {100, 300, 200, 200}, // a data file's own count
    };
    for (const Case& c : cases) {
        AnalogRig rig(2, c.last);
        rig.doc->SensorTypeCopy.sweepBlocks = qint16(c.sweepLength);
        rig.doc->analogMassCount = c.massCount;
        rig.draw();
        EXPECT_EQ(rig.view->AnalogMassRange().last, c.shownLast) << c.sweepLength << " " << c.last;
        EXPECT_EQ(rig.view->m_massScale.last, c.shownLast) << c.sweepLength << " " << c.last;
        EXPECT_EQ(rig.view->m_massScale.first, 2);
    }
}

TEST(AnalogView, SingleMassShowsTwentyBars)
{
    AnalogRig rig(3, 3);
    rig.scales(5.0f);
    rig.doc->displaySweep.point.fill(1e-6f);
    rig.view->DrawAnalogGraph();
    // Bars of 5 pixels from x = 2: points 40..59, outlined in the dimmed pen.
    for (int i = 0; i < 20; ++i) {
        const int x = 2 + 5 * i;
        EXPECT_EQ(rig.at(x + 2, rig.base() - 3), rgbOf(kBar)) << i;
        EXPECT_EQ(rig.at(x, rig.base() - 3), rgbOf(DimColor(kBar))) << i;
    }
    EXPECT_EQ(rig.at(2 + 5 * 20 + 2, rig.base() - 3), rgbOf(kBack));
}

TEST(AnalogView, NarrowBarsArePlainFills)
{
    for (float unit : {4.0f, 4.01f}) {
        AnalogRig rig(1, 2);
        rig.scales(unit);
        rig.doc->displaySweep.point.fill(1e-6f);
        rig.view->DrawAnalogGraph();
        const QRgb edge = rig.at(2 + int(unit * 10), rig.base() - 3);
        EXPECT_EQ(edge, unit > 4.0f ? rgbOf(DimColor(kBar)) : rgbOf(kBar)) << unit;
    }
}

TEST(AnalogView, ZeroOnALogScaleDrawsNoBarAndHighValuesReachTheTop)
{
    AnalogRig rig(1, 1);
    rig.scales(5.0f);
    rig.doc->displaySweep.point.fill(0.0f);
    rig.doc->displaySweep.point[3] = 1.0f; // far above the axis
    rig.view->DrawAnalogGraph();
    EXPECT_EQ(rig.at(2 + 2, rig.base() - 1), rgbOf(kBack));
    EXPECT_EQ(rig.at(2 + 15 + 2, 3), rgbOf(kBar));
}

TEST(AnalogView, MeasureLayerOnlyForTheLatestFrameInRange)
{
    AnalogRig rig(1, 5);
    rig.scales(5.0f);
    rig.doc->displaySweep.point.fill(1e-6f);
    rig.doc->Measuring = 1;
    rig.doc->LatestAnalogIndex = 40;
    rig.view->DrawAnalogGraph();
    EXPECT_EQ(rig.at(2 + 5 * 40 + 2, rig.base() - 3), rgbOf(kMeasure));
    EXPECT_EQ(rig.at(2 + 5 * 59 + 2, rig.base() - 3), rgbOf(kMeasure));
    EXPECT_EQ(rig.at(2 + 5 * 60 + 2, rig.base() - 3), rgbOf(kBar));

    rig.doc->LatestAnalogIndex = 8180; // past the shown range, near the sweep's end
    rig.view->DrawAnalogGraph();
    EXPECT_EQ(rig.pixelsOf(kMeasure), 0);
}

TEST(AnalogView, CalibrationMarksCarryTheirMassAndTheCursorItsBar)
{
    AnalogRig rig(1, 10);
    rig.scales(4.0f);
    rig.doc->displaySweep.point.fill(1e-11f);
    rig.doc->displaySweep.point[60] = 1.0f; // bar top 2: label at y = 2
    rig.doc->calibration[3].set = 1;
    rig.doc->calibration[3].pointDac = 60;
    rig.doc->calibration[7].set = 1;
    rig.doc->calibration[7].pointDac = 140;
    rig.doc->calibration[9].set = 1;
    rig.doc->calibration[9].pointDac = 900; // outside: no mark
    rig.doc->cursorAnalog = 100;
    GdiTextRecord record;
    rig.view->DrawAnalogGraph();
    const int top7 = analogBarTop(1e-11f, rig.view->m_yScales.graph[0], rig.base());
    QStringList labels;
    for (const GdiTextCell& c : record.cells())
        if (c.text == "3" || c.text == "7" || c.text == "9")
            labels << QStringLiteral("%1@%2").arg(c.text).arg(c.at.y());
    EXPECT_EQ(labels, (QStringList{"3@2", QStringLiteral("7@%1").arg(top7 - 20)}));
    EXPECT_EQ(rig.at(2 + 4 * 60 + 1, rig.base() - 1), rgbOf(kCalib));
    EXPECT_EQ(rig.at(2 + 4 * 100 + 1, rig.base() - 1), rgbOf(kCursor));
}

TEST(AnalogView, PanelTimesCursorAndTheStopTimeRepair)
{
    ManualClock clock(CTime(2024, 3, 15, 10, 0, 0));
    ScopedClockOverride useClock(clock);
    AnalogRig rig(1, 10);
    rig.scales(4.0f);
    rig.doc->displaySweep.point.fill(1e-9f);
    rig.doc->displaySweep.point[45] = 1.234e-7f;
    rig.doc->cursorAnalog = 45;
    rig.doc->analogStartTime = CTime(2024, 3, 15, 8, 59, 30).GetTime();
    rig.doc->analogEndTime = rig.doc->analogStartTime - 100;
    GdiTextRecord record;
    rig.view->DrawAnalogGraph();
    EXPECT_EQ(rig.doc->analogEndTime, CTime(2024, 3, 15, 10, 0, 0).GetTime());
    EXPECT_TRUE(record.texts().contains("10:00:00"));
    EXPECT_TRUE(record.texts().contains("   1:00:30  "));
    EXPECT_EQ(record.textAt(5, 100), "Cursor");
    EXPECT_EQ(record.textAt(5, 120), "DAC=  45    ");
    EXPECT_EQ(record.textAt(5, 140), "amu= 2.25     ");
    EXPECT_EQ(record.textAt(5, 160), " 1.23e-07A ");

    // No run: only the cursor panel; a cursor outside the sweep shows no value.
    rig.doc->analogStartTime = 0;
    rig.doc->cursorAnalog = 9000;
    record.clear();
    rig.view->DrawAnalogGraph();
    EXPECT_FALSE(record.texts().contains("10:00:00"));
    EXPECT_EQ(record.textAt(5, 100), "Cursor");
    EXPECT_EQ(record.textAt(5, 140), "");
    EXPECT_EQ(rig.pixelsOf(kCursor), 0);
}

TEST(AnalogView, ClickMovesTheCursorInsideTheGraphOnly)
{
    AnalogRig rig(2, 10);
    rig.scales(4.0f);
    rig.doc->cursorAnalog = 50;
    const int y = (rig.view->m_graphTop + rig.view->m_graphBottom) / 2;
    rig.view->SetAnalogCursorByClick(rig.view->m_graphRight, y);
    EXPECT_EQ(rig.doc->cursorAnalog, 50);
    rig.view->SetAnalogCursorByClick(rig.view->m_graphLeft + 10, rig.view->m_graphBottom + 1);
    EXPECT_EQ(rig.doc->cursorAnalog, 50);
    rig.view->SetAnalogCursorByClick(rig.view->m_graphLeft + 10, y);
    EXPECT_EQ(rig.doc->cursorAnalog, 20 + 2);
}
