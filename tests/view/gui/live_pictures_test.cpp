// The pictures inside a sensor window's view, fed by the document's own
// trend and scan processing as a run feeds them.
#include "view_rig.h"

#include "platform/clock.h"
#include "protocol/measure_reply.h"
#include "recipes/recipe_store.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <cmath>

using namespace ztx;

namespace {

// A connected sensor running a Trend recipe of four channels; its view is
// the document's graph view, so every frame reaches the picture.
struct LiveTrend
{
    // `periodTenths`: the recipe's trend period; `sampleMs`: the time from
    // one sample to the next.
    explicit LiveTrend(int periodTenths = 10, qint64 sampleMs = 1300)
        : clock(CTime(1700000000), 5000), use(clock), sampleMs(sampleMs)
    {
        SensorTypeRecord& t = app.sensorTypes.rows[0];
        std::snprintf(t.name, sizeof(t.name), "MDW101");
        t.kind = 1;
        t.highestMass = 100;
        t.maximumMass = 100;
        app.sensorTypes.count = 1;
        RecipeRecord r = neutralRecipeRecord();
        r.mode = MeasureTrend;
        r.trendUnitY = 1;
        r.run.trendIntervalAuto = 0;
        r.run.trendIntervalTenths = periodTenths;
        for (int k = 0; k < 4; ++k) {
            r.channelMass[k] = qint16(2 + 2 * k);
            r.channelOn[k] = 1;
        }
        app.recipes[1] = r;
        pens = buildGraphPens(app.colorTable, app.TrendChannelBoldFlags, Qt::black);
        doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->AttachSensor(1, 0);
        doc->recipeNo = 1;
        doc->SetRecipe();
        doc->ResetMeasurementData();
        doc->DisplayReady = 1;
        doc->hScale = 0; // 30 s: the window soon follows with a cut left edge
        doc->logScale = {1, 1, 1, 1};
        doc->dispTrendNum = 1;
        doc->TrendChannelShownFlags.fill(1);
        for (int i = 0; i < int(doc->yAxis.size()); ++i)
            doc->yAxis[size_t(i)] = YAxisEntry{1, -4, 1, -12};
        view = std::make_unique<CPendrixZTXView>(*doc, pens);
        DocumentNeighbours nb;
        nb.view = view.get();
        doc->setNeighbours(nb);
        view->resize(900, 600);
        view->OnInitialUpdate();
        view->OnDraw();
        placeScales(*view);
    }

    // The scales of the Y settings above (1e-12 .. 1e-4 over the graph), in
    // case the axes have not been drawn.
    static void placeScales(CPendrixZTXView& v)
    {
        for (YScale& g : v.m_yScales.graph) {
            g.log = 1;
            g.origin = -12.0f;
            g.scale = float(v.m_graphHeight) / 8.0f;
        }
    }

    // Whether value k of sample i lies at the top of the axis: scattered
    // over the samples, so every step through them leaps too.
    static bool leaps(int i, int k) { return ((quint32(i) * 2654435761u) >> 16 ^ quint32(k)) & 1; }

    // `crossing`: curves that cross and cover each other; `extreme`: each
    // value leaps between the ends of the axis, so most pixels change.
    void sample(int i, bool crossing = false, bool extreme = false)
    {
        clock.advance(sampleMs);
        TrendReply reply;
        for (int k = 0; k < 4; ++k)
            reply.values[size_t(k)] = extreme    ? (leaps(i, k) ? 1e-5 : 1e-11 * (1 + k))
                                      : crossing ? 1e-8 * std::pow(10.0, 1.5 * std::sin(i * 0.7 + 1.9 * k))
                                                 : 1e-9 * std::pow(10.0, k) * (1.0 + 0.5 * std::sin(i * 0.3 + k));
        reply.tail.totalPressure = 1e-4;
        const QByteArray frame = buildTrendReply(1, reply);
        doc->SetReceiveBuffer(frame, CTime::GetCurrentTime());
        ASSERT_EQ(doc->CheckMeasureReply(int(frame.size()), 0), 0);
        doc->OnReceiveData();
    }

    // Samples that reach the document while the view is not its neighbour
    // (a long run's store before its window drew).
    void samplesUnseen(int count, bool extreme)
    {
        doc->setNeighbours({});
        for (int i = 0; i < count; ++i)
            sample(i, false, extreme);
        DocumentNeighbours nb;
        nb.view = view.get();
        doc->setNeighbours(nb);
        view->OnDraw();
    }

    // Whether the surface and the picture after the refreshes equal those
    // of a full redraw of the same records by a picture that keeps nothing
    // of the last one.
    ::testing::AssertionResult equalsAFullRedraw()
    {
        const QImage refreshed = view->surface().copy();
        const QImage picture = view->m_memBitmap.copy();
        view->m_trend = TrendPictureState{};
        view->OnDraw();
        if (refreshed != view->surface())
            return ::testing::AssertionFailure() << "the window differs";
        if (picture != view->m_memBitmap)
            return ::testing::AssertionFailure() << "the picture differs";
        return ::testing::AssertionSuccess();
    }

    AppState app;
    ManualClock clock;
    ScopedClockOverride use;
    qint64 sampleMs = 1300;
    GraphPenSet pens;
    std::unique_ptr<CPendrixZTXDoc> doc;
    std::unique_ptr<CPendrixZTXView> view;
};

} // namespace

TEST(LiveTrend, EachRefreshEqualsAFullRedrawPixelForPixel)
{
    LiveTrend live;
    const int layouts = live.view->layoutCount();
    for (int i = 0; i < 50; ++i) {
        live.sample(i);
        ASSERT_EQ(int(live.doc->RecordCount()), i + 1);
        EXPECT_EQ(live.view->layoutCount(), layouts + i) << "a sample relays nothing out";
        const QImage refreshed = live.view->surface().copy();
        live.view->OnDraw();
        const QImage full = live.view->surface();
        ASSERT_EQ(refreshed.size(), full.size());
        int differing = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                differing += refreshed.pixel(x, y) != full.pixel(x, y);
        EXPECT_EQ(differing, 0) << "after sample " << i + 1;
    }
    // 65 s of data under a 30 s span: the window follows and is cut on the left.
    EXPECT_EQ(live.view->m_scrolledPicture, 1);
    EXPECT_TRUE(live.view->m_scrollMain->isEnabled());
    EXPECT_EQ(live.view->m_cursorIndex, 49);
}

TEST(LiveTrend, RefreshesInARowOfCurvesThatCrossEqualAFullRedraw)
{
    // Each refresh builds on the one before; a full redraw only now and
    // then, to compare with. The curves cross and cover each other.
    LiveTrend live;
    live.doc->hScale = 1; // 60 s: all fit first, then the window follows
    for (int i = 0; i < 70; ++i) {
        live.sample(i, true);
        if (i % 9 != 8)
            continue;
        const QImage refreshed = live.view->surface().copy();
        live.view->OnDraw();
        EXPECT_EQ(refreshed, live.view->surface()) << "after sample " << i + 1;
    }
    EXPECT_EQ(live.view->m_scrolledPicture, 1);
}

TEST(LiveTrend, ARefreshWithAFixedCursorAndAStepEqualsAFullRedraw)
{
    LiveTrend live;
    live.doc->hScale = 7; // one hour: step 3, the newest record drawn only on multiples of 3
    for (int i = 0; i < 12; ++i)
        live.sample(i);
    live.doc->TrendCursor = 4;
    live.view->OnDraw();
    for (int i = 12; i < 30; ++i) {
        live.sample(i);
        const QImage refreshed = live.view->surface().copy();
        live.view->OnDraw();
        EXPECT_EQ(refreshed, live.view->surface()) << "after sample " << i + 1;
    }
    EXPECT_EQ(live.view->m_trend.window.step, 3);
    EXPECT_EQ(live.view->m_cursorIndex, 4);
}

TEST(LiveTrend, TwoGraphRefreshesEqualAFullTwoGraphRedraw)
{
    // The bar graph beside the trend, with values that leap over the whole
    // axis: while all data fit only the newest columns change; once the
    // window follows, every point moves and most pixels change. Refreshes
    // in a row build on each other while the bars follow the newest record,
    // then with the cursor fixed.
    LiveTrend live;
    live.doc->hScale = 2; // 120 s: step 1, all fit for 92 samples
    live.doc->SetTrendTwoGraph(true);
    live.doc->BarGraph.ratio = 3;
    for (int c = 1; c <= 4; ++c)
        live.doc->BarGraph.bar[size_t(c)] = 1;
    live.view->OnDraw();
    LiveTrend::placeScales(*live.view);
    int byPixels = 0, byColumns = 0;
    for (int i = 0; i < 130; ++i) {
        if (i == 120)
            live.doc->TrendCursor = 100;
        live.sample(i, false, true);
        if (live.view->m_trend.refreshed)
            ++(live.view->m_trend.refreshedByPixels ? byPixels : byColumns);
        if (i % 4 != 3)
            continue;
        const QImage refreshed = live.view->surface().copy();
        const QImage picture = live.view->m_memBitmap.copy();
        live.view->OnDraw();
        EXPECT_EQ(refreshed, live.view->surface()) << "after sample " << i + 1;
        EXPECT_EQ(picture, live.view->m_memBitmap) << "after sample " << i + 1;
    }
    EXPECT_GT(byPixels + byColumns, 80) << "the samples took the refresh";
    EXPECT_GT(byPixels, 0);
    EXPECT_GT(byColumns, 0);
    EXPECT_EQ(live.view->m_scrolledPicture, 1);
    EXPECT_EQ(live.view->m_cursorIndex, 100);
}

TEST(LiveTrend, RefreshesOfALongFollowingWindowEqualAFullRedraw)
{
    // Three days at 6 s: a point every 36 records, more than a pixel apart,
    // and each sample moves the window by a thirtieth of a pixel, so a
    // sample changes the x of some points across the graph, each a narrow
    // run of columns apart from the others. Values leap over the axis, so those
    // columns are full of steep segments.
    LiveTrend live(60, 6000);
    live.doc->hScale = 12;
    live.view->resize(1700, 500);
    live.samplesUnseen(45000, true);
    ASSERT_EQ(live.view->m_trend.window.kind, TrendWindowCase::Following);
    ASSERT_EQ(live.view->m_trend.window.step, 36);
    int refreshed = 0, apart = 0;
    for (int i = 0; i < 40; ++i) {
        if (i == 20) {
            // A record the curves show changes in place: its points move.
            const int shown = live.view->m_trend.window.points[200].record;
            for (float& v : live.doc->records[size_t(shown)].values)
                v *= 1000.0f;
        }
        live.sample(i, false, true);
        refreshed += live.view->m_trend.refreshed;
        apart += live.view->m_trend.refreshed && live.view->m_trend.dirty.size() > 1;
        if (i % 5 == 4 || i == 20)
            EXPECT_TRUE(live.equalsAFullRedraw()) << "after sample " << i + 1;
    }
    EXPECT_GE(refreshed, 30);
    EXPECT_GE(apart, 10) << "samples that changed runs of columns apart";
}

TEST(LiveTrend, RefreshesWhileAllDataFitEqualAFullRedraw)
{
    // Two hours at 1 s: a point every 6 records, all data fit for the whole
    // test, so only the newest columns and the cursor line change.
    LiveTrend live(10, 1000);
    live.doc->hScale = 8;
    live.samplesUnseen(3000, true);
    int refreshed = 0;
    for (int i = 0; i < 30; ++i) {
        live.sample(i, i % 2 == 0, i % 2 == 1);
        refreshed += live.view->m_trend.refreshed;
        ASSERT_EQ(live.view->m_trend.window.kind, TrendWindowCase::AllFit);
        if (i % 3 == 2)
            EXPECT_TRUE(live.equalsAFullRedraw()) << "after sample " << i + 1;
    }
    EXPECT_GE(refreshed, 20);
}

TEST(LiveTrend, CurvesReachTheNewestSampleOnTheWindow)
{
    LiveTrend live;
    for (int i = 0; i < 40; ++i)
        live.sample(i);
    CPendrixZTXView& v = *live.view;
    const QPoint origin = v.PictureOrigin();
    const QRgb back = rgbOf(live.app.colorTable.Back);
    // Each channel's colour lies in the column of the newest record and in
    // the leftmost column of the graph.
    const int newest = origin.x() + v.m_graphWidth - 18;
    for (int c = 1; c <= 4; ++c) {
        const QRgb colour = rgbOf(live.app.colorTable.ch[size_t(c)]);
        const auto inColumn = [&](int x) {
            for (int y = origin.y() + 2; y < origin.y() + v.m_graphPaintBottom; ++y)
                if ((v.surface().pixel(x, y) & 0xFFFFFF) == colour)
                    return true;
            return false;
        };
        EXPECT_TRUE(inColumn(origin.x() + 3)) << c;
        EXPECT_TRUE(inColumn(newest - 1)) << c;
        EXPECT_FALSE(inColumn(newest + 3)) << c;
    }
    EXPECT_EQ(v.surface().pixel(newest + 6, origin.y() + 20) & 0xFFFFFF, back);
}

TEST(LiveTrend, AClickSnapsTheCursorAndAClickOnTheNewestFollowsAgain)
{
    LiveTrend live;
    live.doc->hScale = 1; // 60 s: 20 records all fit
    for (int i = 0; i < 20; ++i)
        live.sample(i);
    CPendrixZTXView& v = *live.view;
    v.OnDraw();
    const double pps = (v.m_graphWidth - 20) / 60.0;
    const auto xOf = [&](int i) {
        return int((live.doc->records[size_t(i)].elapsed[0] - live.doc->records[0].elapsed[0]) * pps + v.m_graphLeft);
    };
    v.m_dragStart = QPoint(xOf(5) + 1, 200);
    v.SetTrendCursorFromClick();
    EXPECT_EQ(live.doc->TrendCursor, 5);
    EXPECT_EQ(v.m_cursorIndex, 5);
    v.m_dragStart = QPoint(xOf(19) + 30, 200);
    v.SetTrendCursorFromClick();
    EXPECT_EQ(live.doc->TrendCursor, -1);
    EXPECT_EQ(v.m_cursorIndex, 19);

    // In the integral mode the press only snaps: start and cursor, no redraw.
    live.doc->IntegrateMode = 1;
    const QImage before = v.surface().copy();
    v.m_dragStart = QPoint(xOf(8) + 2, 210);
    v.SetTrendCursorFromClick();
    EXPECT_EQ(v.m_integralStart, 8);
    EXPECT_EQ(live.doc->TrendCursor, 8);
    EXPECT_EQ(v.m_dragStart, QPoint(xOf(8), 210));
    EXPECT_EQ(v.m_dragEnd, QPoint(xOf(8), 210));
    EXPECT_EQ(v.surface(), before);
}

TEST(LiveScan, TheSpectrumShowsBarsCursorAndLevelBars)
{
    ViewRig rig(KindScan, 900, 600);
    rig.doc->Recipe.scanFirstMass = 1;
    rig.doc->Recipe.scanLastMass = 50;
    rig.doc->dispFirstMassScan = 1;
    rig.doc->dispLastMassScan = 50;
    rig.doc->cursorScan = 18;
    rig.doc->LatestScan.fill(0.0f);
    rig.doc->LatestScan[28] = 1e-6f;
    rig.doc->LatestScan[18] = 1e-7f;
    rig.doc->scanSwitches = {1, 0, 0};
    rig.doc->ScanSubAxisShown = {1, 0, 0};
    rig.doc->ScanSubAxisCount = 1;
    rig.doc->LatestScan[kScanBufferTotalPressure] = 1e-6f;
    rig.draw();
    CPendrixZTXView& v = *rig.view;
    if (v.m_massScale.m_xUnitWidth <= 0.0f) {
        // The axes of this build leave the scales to the test.
        LiveTrend::placeScales(v);
        v.m_massScale.first = 1;
        v.m_massScale.last = 50;
        v.m_massScale.m_xUnitWidth = float(v.m_graphWidth) / 50.0f;
        v.RefreshScanGraph();
    }
    const QPoint origin = v.PictureOrigin();
    const int base = origin.y() + v.m_graphPaintBottom;
    const auto barColumn = [&](int m) { return origin.x() + int(v.m_massScale.barLeft(m)) + 2; };
    ASSERT_GT(v.m_massScale.m_xUnitWidth, 4.0f);
    EXPECT_EQ(rig.surfaceAt(barColumn(28), base - 5), rgbOf(rig.app.colorTable.Bar));
    EXPECT_EQ(rig.surfaceAt(barColumn(18), base - 5), rgbOf(rig.app.colorTable.Cursor));
    EXPECT_EQ(rig.surfaceAt(barColumn(10), base - 5), rgbOf(rig.app.colorTable.Back));
    EXPECT_EQ(rig.surfaceAt(v.m_graphRight + 15 + 4, v.m_graphBottom - 1), rgbOf(rig.app.colorTable.Total));
}

namespace {

// The live trend's view in a window of a shown MDI area, beside a window that
// covers it when asked. What the screen shows is the area's backing store.
struct WindowedTrend
{
    // `sampleMs`: the time from one sample to the next (a 100 ms recipe
    // below a second).
    explicit WindowedTrend(qint64 sampleMs = 1300) : live(sampleMs < 1000 ? 1 : 10, sampleMs)
    {
        area.resize(1000, 700);
        area.show();
        own = area.addSubWindow(live.view.get());
        own->setGeometry(0, 0, 920, 640);
        own->show();
        auto* face = new QLabel(QStringLiteral("another window"));
        face->setAutoFillBackground(true);
        cover = area.addSubWindow(face);
        cover->setGeometry(own->geometry().adjusted(-10, -10, 10, 10));
        cover->hide();
        QCoreApplication::processEvents();
    }
    ~WindowedTrend() { live.view->setParent(nullptr); }

    QImage screen()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return area.screen()->grabWindow(area.winId()).toImage();
    }
    // The surface, the picture and the screen now against a full redraw of
    // the same records.
    ::testing::AssertionResult showsAFullRedraw()
    {
        const QImage shown = screen();
        const QImage surface = live.view->surface().copy();
        const QImage picture = live.view->m_memBitmap.copy();
        live.view->OnDraw();
        if (surface != live.view->surface())
            return ::testing::AssertionFailure() << "the surface differs";
        if (picture != live.view->m_memBitmap)
            return ::testing::AssertionFailure() << "the picture differs";
        if (shown != screen())
            return ::testing::AssertionFailure() << "the screen differs";
        return ::testing::AssertionSuccess();
    }

    LiveTrend live;
    QMdiArea area;
    QMdiSubWindow* own = nullptr;
    QMdiSubWindow* cover = nullptr;
};

struct Unseen
{
    const char* name;
    void (*hide)(WindowedTrend&);
    void (*show)(WindowedTrend&);
};

class HeldRecords : public ::testing::TestWithParam<Unseen>
{
};

} // namespace

TEST(LiveTrendInAWindow, TheScreenAfterEachRefreshShowsWhatAFullRedrawShows)
{
    // The controls on the view are not painted again for a record; what
    // the record changes lies beside them.
    WindowedTrend w;
    for (int i = 0; i < 70; ++i) {
        w.live.sample(i, true);
        EXPECT_FALSE(w.live.view->RecordHeld());
        if (i % 10 == 9) {
            EXPECT_TRUE(w.showsAFullRedraw()) << "after sample " << i + 1;
        }
    }
    EXPECT_EQ(w.live.view->m_scrolledPicture, 1);
}

namespace {

// The paint events of a widget and of each of its controls.
struct PaintWatch : QObject
{
    explicit PaintWatch(QWidget& view) : view(&view)
    {
        view.installEventFilter(this);
        for (QWidget* c : view.findChildren<QWidget*>())
            c->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (watched == view)
                regions.push_back(static_cast<QPaintEvent*>(event)->region());
            else
                ++controlPaints;
        }
        return false;
    }
    QWidget* view;
    std::vector<QRegion> regions;
    int controlPaints = 0;
};

} // namespace

TEST(LiveTrendInAWindow, ARecordRepaintsOnlyWhatItChanged)
{
    // The curve strip, the panel rows and the time labels a record rewrote:
    // no control, and nothing right of the graph, is painted again.
    WindowedTrend w;
    CPendrixZTXView& v = *w.live.view;
    // Past the first 30 s the window follows the newest record: from then
    // on each record is drawn over the last picture.
    for (int i = 0; i < 30; ++i)
        w.live.sample(i, true);
    w.screen();
    PaintWatch watch(v);
    for (int i = 30; i < 50; ++i) {
        w.live.sample(i, true);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(watch.controlPaints, 0);
    ASSERT_FALSE(watch.regions.empty());
    const QRect besideTheGraph(v.m_graphRight + 10, 0, v.width(), v.height());
    for (const QRegion& r : watch.regions) {
        EXPECT_TRUE(r.intersected(besideTheGraph).isEmpty()) << "painted right of the graph";
        for (QWidget* c : v.findChildren<QWidget*>())
            if (c->isVisible())
                EXPECT_TRUE(r.intersected(c->geometry()).isEmpty())
                    << "painted under " << c->metaObject()->className() << " " << c->geometry().x() << ","
                    << c->geometry().y() << " " << c->geometry().width() << "x" << c->geometry().height() << ": "
                    << r.boundingRect().x() << "," << r.boundingRect().y() << " " << r.boundingRect().width() << "x"
                    << r.boundingRect().height();
    }
    EXPECT_TRUE(w.showsAFullRedraw());
}

TEST(LiveTrendInAWindow, AWindowCoveredInPartDrawsEachRecord)
{
    WindowedTrend w;
    w.cover->setGeometry(100, 0, 900, 700);
    w.cover->show();
    w.cover->raise();
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.live.view->visibleRegion().isEmpty());
    const int refreshes = w.live.view->refreshCount();
    for (int i = 0; i < 5; ++i)
        w.live.sample(i);
    EXPECT_FALSE(w.live.view->RecordHeld());
    EXPECT_EQ(w.live.view->refreshCount(), refreshes + 5);
}

TEST(LiveTrendInAWindow, AWindowSeenOnlyAboveItsGraphDrawsARecordWhenItsShownTimeChanges)
{
    // The next window covers all but the view's top 30 pixels, where the
    // value panel shows the time of the newest record in whole seconds.
    WindowedTrend w(250);
    CPendrixZTXView& v = *w.live.view;
    const QPoint top = v.mapTo(w.area.viewport(), QPoint(0, 0));
    w.cover->setGeometry(0, top.y() + 30, 1000, 700);
    w.cover->show();
    w.cover->raise();
    QCoreApplication::processEvents();
    const QRegion seen = v.visibleRegion();
    ASSERT_FALSE(seen.isEmpty());
    ASSERT_LT(seen.boundingRect().bottom(), v.PictureOrigin().y());
    int held = 0, drawn = 0;
    for (int i = 0; i < 40; ++i) {
        const qint64 shown = w.live.doc->RecordCount() > 0 ? w.live.doc->records.back().time : -1;
        w.live.sample(i);
        const bool newSecond = w.live.doc->records.back().time != shown;
        EXPECT_EQ(v.RecordHeld(), !newSecond) << "sample " << i + 1;
        ++(v.RecordHeld() ? held : drawn);
        if (i % 10 == 9) {
            // What the strip shows is what a full redraw shows there.
            const QImage strip = w.screen();
            v.OnDraw();
            EXPECT_EQ(strip, w.screen()) << "after sample " << i + 1;
        }
    }
    EXPECT_GT(held, 20);
    EXPECT_GT(drawn, 5);
    w.cover->hide();
    EXPECT_TRUE(w.showsAFullRedraw());
}

TEST(LiveTrendInAWindow, RecordsAskWhatIsSeenAgainOnlyAfterAWindowMoved)
{
    WindowedTrend w;
    CPendrixZTXView& v = *w.live.view;
    w.live.sample(0, true);
    const int settled = v.coverageComputations();
    for (int i = 1; i < 20; ++i)
        w.live.sample(i, true);
    EXPECT_FALSE(v.RecordHeld());
    EXPECT_EQ(v.coverageComputations(), settled) << "a record alone changes nothing of what is seen";

    w.cover->show();
    w.cover->raise();
    QCoreApplication::processEvents();
    w.live.sample(20, true);
    EXPECT_TRUE(v.RecordHeld()) << "the covering window is seen at the next record";
    const int covered = v.coverageComputations();
    EXPECT_GT(covered, settled);
    for (int i = 21; i < 30; ++i)
        w.live.sample(i, true);
    EXPECT_EQ(v.coverageComputations(), covered);

    w.cover->setGeometry(w.own->geometry().translated(w.own->width() + 20, 0));
    QCoreApplication::processEvents();
    w.live.sample(30, true);
    EXPECT_FALSE(v.RecordHeld()) << "moved away, the window draws again";
    EXPECT_TRUE(w.showsAFullRedraw());
}

TEST_P(HeldRecords, AreDrawnWhenTheWindowShowsAgainAsAFullRedrawDrawsThem)
{
    WindowedTrend w;
    CPendrixZTXView& v = *w.live.view;
    for (int i = 0; i < 5; ++i)
        w.live.sample(i, true);
    EXPECT_FALSE(v.RecordHeld());
    GetParam().hide(w);
    QCoreApplication::processEvents();
    ASSERT_TRUE(v.visibleRegion().isEmpty());
    const int refreshes = v.refreshCount();
    const QImage before = v.surface().copy();
    // 55 samples under a 30 s span: the window moves on meanwhile.
    for (int i = 5; i < 60; ++i)
        w.live.sample(i, true);
    EXPECT_TRUE(v.RecordHeld());
    EXPECT_EQ(v.refreshCount(), refreshes) << "nothing is drawn while nobody sees it";
    EXPECT_EQ(v.surface(), before);
    EXPECT_EQ(int(w.live.doc->RecordCount()), 60) << "the records are kept";
    GetParam().show(w);
    QCoreApplication::processEvents();
    EXPECT_FALSE(v.RecordHeld());
    EXPECT_EQ(v.m_cursorIndex, 59);
    EXPECT_EQ(v.m_scrolledPicture, 1);
    EXPECT_TRUE(w.showsAFullRedraw());
    // And on from there, drawn at once again.
    for (int i = 60; i < 64; ++i)
        w.live.sample(i, true);
    EXPECT_FALSE(v.RecordHeld());
    EXPECT_TRUE(w.showsAFullRedraw());
}

INSTANTIATE_TEST_SUITE_P(
    LiveTrendInAWindow, HeldRecords,
    ::testing::Values(
        Unseen{"CoveredThenUncovered",
               [](WindowedTrend& w) {
                   w.cover->show();
                   w.cover->raise();
               },
               [](WindowedTrend& w) { w.cover->hide(); }},
        Unseen{"CoveredThenRaised",
               [](WindowedTrend& w) {
                   w.cover->show();
                   w.area.setActiveSubWindow(w.cover);
               },
               [](WindowedTrend& w) { w.area.setActiveSubWindow(w.own); }},
        Unseen{"MinimisedThenRestored", [](WindowedTrend& w) { w.own->showMinimized(); },
               [](WindowedTrend& w) { w.own->showNormal(); }}),
    [](const auto& info) { return std::string(info.param.name); });
