// The integral result through the real sensor window of a Trend file: the
// Tools command 32864, a drag on the window's own view, Yes to the
// question, and the window's result dialog whose "Save" writes the file.
#include "frame_rig.h"

#include "calibration/gui/dlg_integral_result.h"
#include "frames/gui/child_frame.h"
#include "platform/number_text.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

class IntegralResultWindowTest : public ::testing::Test, public FrameRig
{
protected:
    IntegralResultWindowTest()
    {
        rig.use(trendRecipe({28}));
        CPendrixZTXDoc& d = *rig.doc;
        d.fromFile = true;
        d.PathName = home.file("T1.ztt");
        d.hScale = 1;
        d.Recipe.run.trendIntervalAuto = 0;
        d.Recipe.run.trendIntervalTenths = 10;
        d.measuredCount = 1;
        d.measured[1] = 1;
        d.TrendChannelShownFlags[0] = 1;
        d.records.resize(200);
        for (int i = 0; i < 200; ++i) {
            CZTXData& r = d.records[size_t(i)];
            r.time = 1798675200 + i;
            r.elapsed[ZtxFileMain] = i;
            r.values = {float(1e-8)};
        }
        d.recordCount = 200;
        child = new CChildFrame(d, *frame, {});
        frame->mdiArea()->addSubWindow(child);
        DocumentNeighbours nb = d.neighbours();
        nb.window = child;
        nb.view = child->view();
        d.setNeighbours(nb);
        child->resize(900, 640);
        child->show();
        QApplication::processEvents();
        child->view()->OnDraw();
    }
    ~IntegralResultWindowTest() override { delete child; }

    CChildFrame* child = nullptr;
};

TEST_F(IntegralResultWindowTest, ADragOnATrendFileWindowShowsTheResultAndSaveWritesIt)
{
    CPendrixZTXView* view = child->view();
    ASSERT_TRUE(child->frameCommands()->onCommand(32864));
    ASSERT_EQ(rig.doc->IntegrateMode, 1);
    QString shown;
    child->runIntegralResultDialog = [&](QDialog& dialog) {
        shown = static_cast<CDlgIntegralResult&>(dialog).text(1573)->text();
        return CDlgIntegralResult::kSaved;
    };
    const int left = view->m_graphLeft, top = view->m_graphTop;
    view->m_dragStart = QPoint(left + 100, top + 50);
    view->m_mouseMode = 1;
    view->SetTrendCursorFromClick();
    view->OnMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(left + 400, top + 80));
    boxes.script({IDYES});
    view->OnLButtonUp(QPoint(left + 400, top + 80));
    const int span = view->m_integralEnd - view->m_integralStart;
    ASSERT_GT(span, 0);
    // One second between records at 1e-8 A.
    EXPECT_EQ(shown, QString::fromLatin1(formatText("%10.2e", 1e-8 * span)) + " (A*s)");
    QFile f(home.file("T1.ztt_IR.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Integral value CH1  :  "));
}

} // namespace
