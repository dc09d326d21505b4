// The mouse evaluations of a trend window's view: the XOR rubber band on
// the window surface, the release with its snap and questions, the
// background confirmation by Enter and by a double click, and where a
// double click opens what.
#include "view_rig.h"

#include "platform/gui/message_service.h"
#include "view/display_launchers.h"
#include "view/mouse_actions.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct RecordingWindow : SensorWindow
{
    std::vector<int> commands;
    int maximized = 0;
    std::vector<std::pair<int, int>> integrals;
    bool RunCommand(int id) override
    {
        commands.push_back(id);
        return true;
    }
    void ShowMaximized() override { ++maximized; }
    int recipeViews = 0;
    void ShowRecipe(int) override { ++recipeViews; }
    void ShowIntegralResult(int first, int last, const std::vector<double>&) override
    {
        integrals.emplace_back(first, last);
    }
};

struct RecordingMain : MainFrame
{
    int tiles = 0;
    QStringList shown;
    int closed = 0;
    void OnTile() override { ++tiles; }
    void ShowMainMessage(const QString& text) override { shown << text; }
    void CloseMainMessage() override { ++closed; }
};

// A Trend file of `n` records, one a second, one channel, in a 900 x 600
// window showing the 60 s span scrolled to its start.
struct TrendFile : ViewRig
{
    explicit TrendFile(int n = 200, int kind = KindTrend) : ViewRig(kind, 900, 600), override_(boxes)
    {
        doc->fromFile = true;
        doc->hScale = 1; // 60 s
        doc->Recipe.run.trendIntervalAuto = 0;
        doc->Recipe.run.trendIntervalTenths = 10;
        doc->Recipe.trendUnitY = 1;
        doc->measuredCount = 1;
        doc->Recipe.channelOn[0] = 1;
        doc->Recipe.channelMass[0] = 28;
        doc->measured[1] = 1;
        doc->TrendChannelShownFlags[0] = 1;
        doc->records.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            CZTXData& r = doc->records[size_t(i)];
            r.time = 1798675200 + i;
            r.elapsed[ZtxFileMain] = i;
            r.values = {float(1e-8 * (1 + i % 7))};
        }
        doc->recordCount = n;
        DocumentNeighbours nb;
        nb.view = view.get();
        nb.window = &window;
        nb.mainFrame = &main;
        doc->setNeighbours(nb);
        doc->TrendScrollIndex = 0;
        view->m_scrollMain->setValue(0);
        draw();
    }
    // The press of the integral mode at x (the single click's part).
    void press(int x, int y)
    {
        view->m_dragStart = QPoint(x, y);
        view->m_mouseMode = 1;
        view->SetTrendCursorFromClick();
    }
    QImage surface() const { return view->surface().copy(); }

    RecordingMessageService boxes;
    MessageServiceOverride override_;
    RecordingWindow window;
    RecordingMain main;
};

int differingPixels(const QImage& a, const QImage& b, QRect* where = nullptr)
{
    int count = 0;
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) {
                ++count;
                r |= QRect(x, y, 1, 1);
            }
    if (where)
        *where = r;
    return count;
}

// The view's key filter, as the event loop calls it.
template <class Rig>
bool filter(Rig& t, QKeyEvent* key)
{
    QObject* view = t.view.get();
    return view->eventFilter(view, key);
}

// The display sheets a double click opens, counted and cancelled.
struct CountingSheets : DisplaySheetRunner
{
    int scan = 0, trend = 0, analog = 0, calib = 0;
    int RunScan(ScanDisplaySheet&, const DisplayApply<ScanDisplaySheet>&) override { return ++scan, IDCANCEL; }
    int RunTrend(TrendDisplaySheet&, const DisplayApply<TrendDisplaySheet>&) override { return ++trend, IDCANCEL; }
    int RunAnalog(AnalogDisplaySheet&, const DisplayApply<AnalogDisplaySheet>&) override { return ++analog, IDCANCEL; }
    int RunCalib(CalibDisplaySheet&, const DisplayApply<CalibDisplaySheet>&) override { return ++calib, IDCANCEL; }
};

const QString kIntegral = QStringLiteral("Integral processing");
const QString kBackground = QStringLiteral("Background processing");

} // namespace

TEST(IntegralDrag, OnlyTheLastBandIsInvertedAndTheEarlierOneIsRestoredPixelForPixel)
{
    TrendFile t;
    t.doc->IntegrateMode = 1;
    const int left = t.view->m_graphLeft;
    const int top = t.view->m_graphTop;
    t.press(left + 100, top + 50);
    const QImage before = t.surface();
    const QPoint start = t.view->m_dragStart;

    t.view->OnMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(left + 300, top + 200));
    const QImage first = t.surface();
    QRect changed;
    differingPixels(before, first, &changed);
    // The inside of the band is inverted; its outline stays as it was.
    EXPECT_EQ(changed, QRect(start.x() + 1, start.y() + 1, left + 300 - start.x() - 2, top + 200 - start.y() - 2));
    const QPoint inside(start.x() + 10, start.y() + 10);
    EXPECT_EQ(first.pixel(inside) & 0xFFFFFF, ~before.pixel(inside) & 0xFFFFFF);

    t.view->OnMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(left + 150, top + 80));
    const QImage second = t.surface();
    differingPixels(before, second, &changed);
    EXPECT_EQ(changed, QRect(start.x() + 1, start.y() + 1, left + 150 - start.x() - 2, top + 80 - start.y() - 2));

    // Moves without the button alone, with Shift, or outside the mode draw nothing.
    t.view->OnMouseMove(Qt::LeftButton, Qt::ShiftModifier, QPoint(left + 400, top + 90));
    t.view->OnMouseMove(Qt::LeftButton | Qt::RightButton, Qt::NoModifier, QPoint(left + 400, top + 90));
    EXPECT_EQ(differingPixels(second, t.surface()), 0);

    // A point outside the graph is clamped to its edge.
    t.view->OnMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(5000, -40));
    EXPECT_EQ(t.view->m_dragEnd, QPoint(t.view->m_graphRight, top));
}

TEST(IntegralDrag, ARightToLeftReleaseIsAskedInOrderAndStoredAscending)
{
    TrendFile t;
    t.doc->IntegrateMode = 1;
    const int left = t.view->m_graphLeft;
    const int top = t.view->m_graphTop;
    t.press(left + 400, top + 50);
    const int startRecord = t.view->m_integralStart;
    t.view->OnMouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(left + 100, top + 200));
    t.boxes.script({IDYES});
    t.view->OnLButtonUp(QPoint(left + 100, top + 200));
    ASSERT_EQ(t.boxes.calls().size(), 1u);
    const auto call = t.boxes.calls()[0];
    EXPECT_EQ(call.caption, kIntegral);
    EXPECT_EQ(call.type, MB_YESNO | MB_ICONQUESTION);
    const int a = t.view->m_integralStart, b = t.view->m_integralEnd;
    EXPECT_LT(a, b);
    EXPECT_EQ(b, startRecord);
    const auto recs = std::span<const CZTXData>(t.doc->records);
    EXPECT_EQ(call.text, integralQuestion(recs, a, b));
    ASSERT_EQ(t.window.integrals.size(), 1u);
    EXPECT_EQ(t.window.integrals[0], std::make_pair(a, b));
    EXPECT_EQ(t.doc->IntegrateMode, 0);
    EXPECT_EQ(t.view->m_mouseMode, 0);
    // The redraw after the release leaves no band behind: drawing the
    // trend display once more changes no pixel.
    const QImage released = t.surface();
    t.view->RedrawTrendWithCaption();
    EXPECT_EQ(differingPixels(released, t.surface()), 0);
}

TEST(IntegralDrag, EqualEndsGiveTheExclamationAndKeepTheModeForANewDrag)
{
    TrendFile t;
    t.doc->IntegrateMode = 1;
    const int left = t.view->m_graphLeft;
    const int top = t.view->m_graphTop;
    t.press(left + 200, top + 50);
    // Two pixels to the right still snap to the same record.
    t.view->OnLButtonUp(QPoint(t.view->m_dragStart.x() + 2, top + 60));
    ASSERT_EQ(t.boxes.calls().size(), 1u);
    EXPECT_EQ(t.boxes.calls()[0].text,
              "The integration designated range is not correct. Re-designate the range so that the start position "
              "and the end position of the data do not overlap.");
    EXPECT_EQ(t.boxes.calls()[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(t.doc->IntegrateMode, 1);
    EXPECT_EQ(t.view->m_mouseMode, 0);
    EXPECT_TRUE(t.window.integrals.empty());

    // No to the question: no integral, the mode stays on.
    t.press(left + 200, top + 50);
    t.boxes.script({IDNO});
    t.view->OnLButtonUp(QPoint(left + 500, top + 60));
    EXPECT_TRUE(t.window.integrals.empty());
    EXPECT_EQ(t.doc->IntegrateMode, 1);
}

TEST(IntegralDrag, AReleaseAtThePressPointOrInAHeLeakWindowAsksNothing)
{
    TrendFile t;
    t.doc->IntegrateMode = 1;
    t.press(t.view->m_graphLeft + 200, t.view->m_graphTop + 50);
    t.view->OnLButtonUp(t.view->m_dragStart);
    EXPECT_TRUE(t.boxes.calls().empty());
    EXPECT_EQ(t.view->m_mouseMode, 0);

    TrendFile he(200, KindHeLeak);
    he.doc->IntegrateMode = 1;
    he.press(he.view->m_graphLeft + 200, he.view->m_graphTop + 50);
    he.view->OnLButtonUp(QPoint(he.view->m_graphLeft + 400, he.view->m_graphTop + 50));
    EXPECT_TRUE(he.boxes.calls().empty());
    EXPECT_EQ(he.view->m_mouseMode, 1); // the release is not this kind's
}

TEST(BackgroundPosition, EnterTakesTheCursorOrTheNewestAndAsksTwice)
{
    struct Case
    {
        int cursor;
        int second; // answer to the second question
        int index;
        int subtractedFlag;
    } cases[] = {{57, IDNO, 57, 1}, {-1, IDYES, 199, 0}};
    for (const Case& c : cases) {
        TrendFile t;
        t.doc->BackgroundMode = 1;
        t.doc->TrendCursor = c.cursor;
        t.doc->Modified = 0;
        const float before = t.doc->records[10].values[0];
        t.boxes.script({IDYES, c.second});
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        EXPECT_TRUE(filter(t, &enter));
        ASSERT_EQ(t.boxes.calls().size(), 2u);
        EXPECT_EQ(t.boxes.calls()[0].text, "Subtract background from all data using the designated position as "
                                           "background position. OK?");
        EXPECT_EQ(t.boxes.calls()[0].caption, kBackground);
        EXPECT_EQ(t.boxes.calls()[1].text,
                  "Background processing ended. Resume data before background subtraction?");
        EXPECT_EQ(t.boxes.calls()[1].type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        EXPECT_EQ(t.view->m_backgroundIndex, c.index);
        EXPECT_EQ(t.doc->BackgroundSubtracted, c.subtractedFlag);
        EXPECT_EQ(t.doc->Modified, c.subtractedFlag);
        EXPECT_TRUE(t.doc->BackupRecords.empty());
        EXPECT_EQ(t.doc->BackgroundMode, 0);
        if (c.second == IDYES) // restored
            EXPECT_EQ(t.doc->records[10].values[0], before);
    }
}

TEST(BackgroundPosition, NoToTheFirstQuestionKeepsTheModeAndEnterOutsideTheModeIsNotTaken)
{
    TrendFile t;
    t.doc->BackgroundMode = 1;
    t.boxes.script({IDNO});
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(filter(t, &enter));
    EXPECT_EQ(t.boxes.calls().size(), 1u);
    EXPECT_EQ(t.doc->BackgroundMode, 1);
    t.doc->BackgroundMode = 0;
    EXPECT_FALSE(filter(t, &enter));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    t.doc->BackgroundMode = 1;
    EXPECT_FALSE(filter(t, &other));
    EXPECT_EQ(t.boxes.calls().size(), 1u);

    // Enter in one of the form's controls reaches the confirmation too.
    t.boxes.script({IDNO});
    QKeyEvent inCombo(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    QCoreApplication::sendEvent(t.view->m_comboSpan, &inCombo);
    EXPECT_EQ(t.boxes.calls().size(), 2u);

    // Without a record Enter is taken and nothing is asked.
    TrendFile empty(0);
    empty.doc->BackgroundMode = 1;
    EXPECT_TRUE(filter(empty, &enter));
    EXPECT_TRUE(empty.boxes.calls().empty());
}

TEST(DoubleClick, RegionsOfATrendWindow)
{
    TrendFile t;
    CountingSheets sheets;
    t.view->setDisplaySheetRunner(&sheets);
    t.doc->comment = "run 12";
    t.draw();
    const int left = t.view->m_graphLeft;
    t.view->OnLButtonDblClk(QPoint(left - 20, t.view->m_graphTop + 100)); // the Y axis
    t.view->OnLButtonDblClk(QPoint(left + 10, 10));                       // the recipe line
    t.view->OnLButtonDblClk(QPoint(left + 3, 25));                        // the comment
    t.view->OnLButtonDblClk(QPoint(left + 300, t.view->m_graphBottom + 30)); // the X axis
    EXPECT_EQ(sheets.trend, 2);
    EXPECT_EQ(t.window.commands, (std::vector<int>{32842}));
    EXPECT_EQ(t.window.recipeViews, 1);
    EXPECT_TRUE(t.view->m_staticComment->isVisibleTo(t.view.get()));
    EXPECT_EQ(t.view->m_staticComment->geometry().topLeft(), QPoint(left, 20));

    // A double click in the graph with the background mode on confirms it.
    t.doc->BackgroundMode = 1;
    t.view->m_backgroundIndex = 20;
    t.boxes.script({IDNO});
    t.view->OnLButtonDblClk(QPoint(left + 200, t.view->m_graphTop + 100));
    ASSERT_EQ(t.boxes.calls().size(), 1u);
    EXPECT_EQ(t.boxes.calls()[0].caption, kBackground);

    // Under the settings lock nothing happens.
    t.app.SettingsLocked = 1;
    t.view->OnLButtonDblClk(QPoint(left - 20, t.view->m_graphTop + 100));
    t.view->OnLButtonDblClk(QPoint(left + 3, 25));
    EXPECT_EQ(sheets.trend, 2);
    EXPECT_EQ(t.window.commands.size(), 1u);
}

TEST(DoubleClick, AGraphOnlyWindowLeavesTheGridAndIsMaximised)
{
    TrendFile t;
    t.doc->onlyGraphLayout = true;
    t.draw();
    t.doc->TrendInScan.ratio = 4;
    t.view->OnLButtonDblClk(QPoint(200, 200));
    EXPECT_EQ(t.doc->TrendInScan.ratio, 2);
    EXPECT_EQ(t.main.tiles, 1);
    EXPECT_EQ(t.window.maximized, 1);
    EXPECT_TRUE(t.window.commands.empty());
}

TEST(MouseBoxes, AWindowClosedWhileABoxIsOpenIsNotTouchedAfterwards)
{
    // A service that closes the window while its box is up and answers Yes.
    struct ClosingBoxes : MessageService
    {
        std::function<void()> close;
        int shown = 0;
        int show(const QString&, unsigned, const QString&) override
        {
            ++shown;
            if (close)
                std::exchange(close, nullptr)();
            return IDYES;
        }
    };
    {
        TrendFile t;
        ClosingBoxes boxes;
        MessageServiceOverride use(boxes);
        t.doc->IntegrateMode = 1;
        t.press(t.view->m_graphLeft + 100, t.view->m_graphTop + 50);
        boxes.close = [&] { t.view.reset(); };
        CPendrixZTXView* view = t.view.get();
        view->OnLButtonUp(QPoint(view->m_graphLeft + 400, view->m_graphTop + 60));
        EXPECT_EQ(boxes.shown, 1);
        EXPECT_TRUE(t.window.integrals.empty());
    }
    {
        TrendFile t;
        ClosingBoxes boxes;
        MessageServiceOverride use(boxes);
        t.doc->BackgroundMode = 1;
        boxes.close = [&] { t.view.reset(); };
        CPendrixZTXView* view = t.view.get();
        QObject* filterOf = view;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        EXPECT_TRUE(filterOf->eventFilter(filterOf, &enter));
        EXPECT_EQ(boxes.shown, 1);
        EXPECT_TRUE(t.doc->BackupRecords.empty());
        EXPECT_EQ(t.doc->BackgroundSubtracted, 0);
    }
}
