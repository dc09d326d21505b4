#include "view_rig.h"

#include "platform/clock.h"
#include "platform/gui/gdi_rules.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct DegasRig : ViewRig
{
    DegasRig() : ViewRig(KindDegas, 640, 400)
    {
        doc->DegasProcessingTime = 60;
        doc->EmissionCurrent = 4.0f;
        doc->DegasPower = 12;
    }
    QPushButton* button() const { return static_cast<QPushButton*>(view->control(1029)); }
};

// The surface holds something other than the face in the cell's first rows.
bool written(const QImage& surface, const QRect& cell, QColor face)
{
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (surface.pixelColor(x, y) != face)
                return true;
    return false;
}

} // namespace

TEST(DegasView, LayoutWritesTheLabelsAndThePanelItsValues)
{
    ManualClock clock(CTime(2024, 3, 15, 9, 0, 0));
    ScopedClockOverride useClock(clock);
    DegasRig rig;
    GdiTextRecord record;
    rig.draw();
    EXPECT_EQ(record.textAt(200, 20), "End schedule time");
    EXPECT_EQ(record.textAt(200, 180), "Emission current");
    EXPECT_EQ(record.textAt(10, 80), "03 / 15 - 09:00:00");
    EXPECT_EQ(record.textAt(200, 40), "03 / 15 - 09:01:00 ");
    EXPECT_EQ(record.textAt(100, 200), "00:00:00");
    EXPECT_EQ(record.textAt(200, 200), "  0.0mA  Power   12%   ");
    EXPECT_EQ(record.textAt(200, 80), "Remaining");
    EXPECT_EQ(record.textAt(200, 120), "0:01:00");
    // The texts reach the surface, in the large font below "Remaining".
    EXPECT_TRUE(written(rig.view->surface(), QRect(200, 120, 60, 30), rig.view->m_faceColor));
    EXPECT_EQ(rig.button()->geometry(), QRect(60, 20, 80, 40));
    EXPECT_FALSE(rig.button()->isHidden());
}

TEST(DegasView, EachCallRewritesTheValuesAtTheirPlaces)
{
    ManualClock clock(CTime(2024, 3, 15, 9, 0, 0));
    ScopedClockOverride useClock(clock);
    DegasRig rig;
    rig.draw();
    rig.doc->runStartTime = clock.currentMSecsSinceEpoch() / 1000;
    rig.doc->DegasProcessingTime = 600;
    clock.advance(45000);
    GdiTextRecord record;
    rig.view->DrawDegasPanel();
    EXPECT_EQ(record.textAt(10, 80), "03 / 15 - 09:00:45");
    EXPECT_EQ(record.textAt(100, 200), "00:00:45");
    EXPECT_EQ(record.textAt(200, 200), "  4.0mA  Power   12%   ");
    EXPECT_EQ(record.textAt(200, 120), "0:09:15");
    EXPECT_EQ(record.textAt(200, 40), "03 / 15 - 09:10:00 ");
}

TEST(DegasView, ButtonFollowsTheRunControlsTextAndEnabling)
{
    DegasRig rig;
    rig.draw();
    rig.view->SetDegasButtonText(QStringLiteral("Stop"));
    rig.view->EnableDegasButton(false);
    EXPECT_EQ(rig.button()->text(), "Stop");
    EXPECT_FALSE(rig.button()->isEnabled());
    // Without a run control the button does nothing.
    rig.view->EnableDegasButton(true);
    rig.button()->click();
    EXPECT_EQ(rig.doc->DegasRunning, 0);
}

TEST(DegasView, TextRecordIsOffWithoutARecord)
{
    EXPECT_EQ(GdiTextRecord::active(), nullptr);
    {
        GdiTextRecord outer;
        {
            GdiTextRecord inner;
            EXPECT_EQ(GdiTextRecord::active(), &inner);
        }
        EXPECT_EQ(GdiTextRecord::active(), &outer);
    }
    EXPECT_EQ(GdiTextRecord::active(), nullptr);
}
