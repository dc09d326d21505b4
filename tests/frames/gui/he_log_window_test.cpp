// The He calibration log window: its lines, its paging and following, the
// one window per sensor and the slot it keeps in the application.
#include "common/temp_home.h"
#include "frames/gui/history_window.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

HeCalibHistoryEntry entry(int i)
{
    HeCalibHistoryEntry e;
    stampHeEntry(e, 2026, 1, 5, 8, 15, i % 60);
    e.initialCurrent = 1.0e-10f;
    e.targetCurrent = 2.0e-11f;
    e.semVoltage = 1.234f;
    setHeResult(e, i % 2 ? "Completed" : "Error");
    return e;
}

struct LogFixture
{
    // Each entry added rewrites the sensor's SEMADJ file.
    TempHome home;
    std::unique_ptr<AppState> app = std::make_unique<AppState>();
    std::unique_ptr<CPendrixZTXDoc> doc;
    QMdiArea area;
    QMdiSubWindow* sensorWindow;

    explicit LogFixture(int records)
    {
        doc = std::make_unique<CPendrixZTXDoc>(*app);
        doc->sensorNo = 5;
        app->SensorDocument[5] = doc.get();
        for (int i = 0; i < records; ++i)
            doc->AddHeCalibHistory(entry(i));
        area.resize(900, 600);
        sensorWindow = area.addSubWindow(new QWidget);
        sensorWindow->show();
        area.show();
        area.setActiveSubWindow(sensorWindow);
    }
    CHistoryChildWnd* open() { return OpenHeCalibLogWindow(area, *app, doc.get()); }
    // Makes the view's client area `height` pixels high and paints it once.
    static void sizeClient(CHistoryView* view, int width, int height)
    {
        view->resize(width, height);
        const int extraW = view->width() - view->viewport()->width();
        const int extraH = view->height() - view->viewport()->height();
        view->resize(width + extraW, height + extraH);
        ASSERT_EQ(view->viewport()->height(), height);
        view->grab();
    }
};

} // namespace

TEST(HeLogWindow, LinesTitleAndTheFullHistory)
{
    LogFixture f(100);
    CHistoryChildWnd* w = f.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Sensor 5  Log of He sensitivity calibration");
    EXPECT_EQ(f.app->sensorState[5].heLogOpen, 1);
    EXPECT_EQ(f.app->sensorState[5].historyDoc, w->document());
    const auto& lines = w->view()->lines();
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "No.   He calib. date      Time      Init. set current value   Targeted current value   "
                        "SEM voltage  Calibration complete state");
    EXPECT_EQ(lines[1], "  1     2026/01/05      08:15:00         1.00e-010                      2.00e-011      "
                        "             1.234          Error");
    // A 101st result drops the oldest in the document; the window follows.
    f.doc->AddHeCalibHistory(entry(101));
    ASSERT_EQ(w->view()->lines().size(), 101u);
    EXPECT_TRUE(w->view()->lines()[100].startsWith("100     2026/01/05      08:15:41"));
    EXPECT_TRUE(w->view()->lines()[1].startsWith("  1     2026/01/05      08:15:01"));
}

TEST(HeLogWindow, NoRecordSaysSoAndASecondCommandDoesNothing)
{
    LogFixture f(0);
    CHistoryChildWnd* w = f.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->view()->lines(), std::vector<QByteArray>{"Log data does not exist."});
    f.area.setActiveSubWindow(f.sensorWindow);
    EXPECT_EQ(f.open(), nullptr);
    EXPECT_EQ(f.area.subWindowList().size(), 2);
    // From the log window itself the command activates it again.
    f.area.setActiveSubWindow(w);
    EXPECT_EQ(f.open(), nullptr);
    EXPECT_EQ(f.area.activeSubWindow(), w);
}

TEST(HeLogWindow, PagesFollowingAndScrollLimits)
{
    LogFixture f(19); // 20 lines
    CHistoryChildWnd* w = f.open();
    CHistoryView* v = w->view();
    LogFixture::sizeClient(v, 600, 110);
    EXPECT_EQ(v->linesPerPage(), 10);
    EXPECT_EQ(v->verticalMaximum(), 10);
    // The window opens at the top; End goes to the last page, a second End
    // at the bottom changes nothing.
    EXPECT_EQ(v->topLine(), 0);
    v->OnKeyDown(Qt::Key_End);
    EXPECT_EQ(v->topLine(), 10);
    int scrolls = v->scrolls();
    v->OnKeyDown(Qt::Key_End);
    EXPECT_EQ(v->scrolls(), scrolls);
    // At the maximum each new result keeps the last line in view.
    f.doc->AddHeCalibHistory(entry(30));
    v->grab();
    EXPECT_EQ(v->verticalMaximum(), 11);
    EXPECT_EQ(v->topLine(), 11);
    // Home, then Page Up at the top changes nothing.
    v->OnKeyDown(Qt::Key_Home);
    EXPECT_EQ(v->topLine(), 0);
    scrolls = v->scrolls();
    v->OnKeyDown(Qt::Key_PageUp);
    EXPECT_EQ(v->scrolls(), scrolls);
    // Scrolled elsewhere, a new result leaves the view where it is.
    v->OnKeyDown(Qt::Key_PageDown);
    EXPECT_EQ(v->topLine(), 10);
    v->OnVScroll(CHistoryView::SB_LINEUP);
    EXPECT_EQ(v->topLine(), 9);
    f.doc->AddHeCalibHistory(entry(31));
    v->grab();
    EXPECT_EQ(v->topLine(), 9);
    EXPECT_EQ(v->verticalMaximum(), 12);
    // The thumb, clamped to the range.
    v->OnVScroll(CHistoryView::SB_THUMBTRACK, 40);
    EXPECT_EQ(v->topLine(), 12);
    // Horizontally: columns of 7 pixels; the end codes do nothing.
    EXPECT_EQ(v->columnsPerPage(), (v->viewport()->width() - 10) / 7);
    EXPECT_GT(v->horizontalMaximum(), 0);
    v->OnHScroll(CHistoryView::SB_PAGEDOWN);
    EXPECT_EQ(v->leftColumn(), std::min(v->columnsPerPage(), v->horizontalMaximum()));
    v->OnHScroll(CHistoryView::SB_TOP);
    EXPECT_EQ(v->leftColumn(), std::min(v->columnsPerPage(), v->horizontalMaximum()));
    v->OnHScroll(CHistoryView::SB_LINEUP);
    EXPECT_EQ(v->leftColumn(), std::min(v->columnsPerPage(), v->horizontalMaximum()) - 1);
}

TEST(HeLogWindow, SlotsFailuresAndAClosedSensorWindow)
{
    LogFixture f(3);
    // A frame that cannot be created marks nothing open.
    EXPECT_EQ(OpenHeCalibLogWindow(f.area, *f.app, f.doc.get(),
                                   [](std::unique_ptr<CHistoryDoc>) { return static_cast<CHistoryChildWnd*>(nullptr); }),
              nullptr);
    EXPECT_EQ(f.app->sensorState[5].heLogOpen, 0);
    EXPECT_EQ(f.app->sensorState[5].historyDoc, nullptr);

    CHistoryChildWnd* w = f.open();
    ASSERT_NE(w, nullptr);
    // The sensor window closes: the log keeps its copy.
    f.app->SensorDocument[5] = nullptr;
    w->document()->ReloadLog();
    EXPECT_EQ(w->view()->lines().size(), 4u);
    f.app->SensorDocument[5] = f.doc.get();
    // Save is enabled only while the frame itself has no focus.
    EXPECT_TRUE(w->saveEnabled());
    w->m_focus = 1;
    EXPECT_FALSE(w->saveEnabled());
    // Closing the window empties the slot; a later result finds nothing to refresh.
    delete w;
    EXPECT_EQ(f.app->sensorState[5].heLogOpen, 0);
    EXPECT_EQ(f.app->sensorState[5].historyDoc, nullptr);
    f.doc->AddHeCalibHistory(entry(9));
    EXPECT_EQ(f.doc->HeHistory.count, 4);
    // And the next command opens a new one.
    f.area.setActiveSubWindow(f.sensorWindow);
    EXPECT_NE(f.open(), nullptr);
}

TEST(HeLogWindow, Picture)
{
    LogFixture f(12);
    CHistoryChildWnd* w = f.open();
    w->resize(760, 200);
    const QImage image = w->grab().toImage();
    const QString out = QStringLiteral(ZTX_BIN_DIR "/screens");
    QDir().mkpath(out);
    EXPECT_TRUE(image.save(out + QStringLiteral("/he_calib_log.png")));
}
