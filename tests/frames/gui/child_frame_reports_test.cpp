// The fault windows of a real sensor window: its own run control opens,
// polls and closes them through the window, and they belong to it.
#include "frame_rig.h"

#include "alarms/gui/dlg_es_error.h"
#include "frames/gui/child_frame.h"
#include "measure/measure_codes.h"

#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

class ChildFrameReports : public ::testing::Test, public FrameRig
{
protected:
    ChildFrameReports()
    {
        rig.use(trendRecipe({28}));
        CChildFrame::Links links;
        links.link = link.get();
        links.close = [](int) {};
        child = new CChildFrame(*rig.doc, *frame, links);
        frame->mdiArea()->addSubWindow(child);
        frame->show();
        child->show();
    }
    ~ChildFrameReports() override { delete child; }

    template <class Window>
    std::vector<Window*> windows() const
    {
        const QList<Window*> found = child->findChildren<Window*>();
        return {found.begin(), found.end()};
    }
    // The colour inside a lamp, past its sunken border.
    static QRgb lamp(QWidget& window, int id)
    {
        return window.findChild<QLabel*>(QStringLiteral("id_%1").arg(id))->grab().toImage().pixel(3, 3) & 0xFFFFFF;
    }

    CChildFrame* child = nullptr;
};

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kGreen = 0x00FF00;

} // namespace

TEST_F(ChildFrameReports, TheRunControlsReportIsOneWindowOfTheSensorWindowUntilAcknowledged)
{
    RunControl& rc = *child->runControl();
    rc.AbortRun(8);
    rc.AbortRun(8);
    const std::vector<CDlgEsError*> reports = windows<CDlgEsError>();
    ASSERT_EQ(reports.size(), 1u);
    QPointer<CDlgEsError> report = reports.front();
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Error Status Sensor%1").arg(kSensor));
    // Bits 16/8/4/2/1 are the lamps 1309/1310/1311/1312/1317: 8 is SEM.
    EXPECT_EQ(lamp(*report, 1310), kRed);
    EXPECT_EQ(lamp(*report, 1309), kGreen);
    EXPECT_EQ(rig.doc->ErrorReportOpen, 1);
    EXPECT_FALSE(child->SensorErrorReportAcknowledged());

    // Not acknowledged: the tick keeps it.
    rc.OnTimer(IDT_WAIT_DIALOG1);
    EXPECT_TRUE(report);
    report->findChild<QPushButton*>(QStringLiteral("id_1"))->click();
    EXPECT_TRUE(child->SensorErrorReportAcknowledged());
    rc.OnTimer(IDT_WAIT_DIALOG1);
    EXPECT_FALSE(report);
    EXPECT_EQ(rig.doc->ErrorReportOpen, 0);
    EXPECT_TRUE(windows<CDlgEsError>().empty());

    // A later fault reports again.
    rc.AbortRun(16);
    EXPECT_EQ(windows<CDlgEsError>().size(), 1u);
}

TEST_F(ChildFrameReports, TheInterlockWindowShowsTheInterlockBitsAndClosesOnlyWhenShown)
{
    RunControl& rc = *child->runControl();
    rc.AbortMeasurement(17);
    std::vector<CDlgEsErrorModeless*> shown = windows<CDlgEsErrorModeless>();
    ASSERT_EQ(shown.size(), 1u);
    QPointer<CDlgEsErrorModeless> window = shown.front();
    EXPECT_TRUE(window->isVisible());
    // 17 & 3: only External.
    for (int id : {1309, 1310, 1311, 1312})
        EXPECT_EQ(lamp(*window, id), kGreen) << id;
    EXPECT_EQ(lamp(*window, 1317), kRed);

    rc.AbortMeasurement(2);
    EXPECT_EQ(windows<CDlgEsErrorModeless>().size(), 1u);
    EXPECT_EQ(lamp(*window, 1312), kRed);
    EXPECT_EQ(lamp(*window, 1317), kGreen);

    window->hide();
    child->CloseSensorErrorWindow(); // a hidden window stays
    EXPECT_TRUE(window);
    window->show();
    child->CloseSensorErrorWindow();
    EXPECT_FALSE(window);
}
