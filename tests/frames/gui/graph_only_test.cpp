// The graph-only layout of the main frame: the grid of captionless tiles,
// the sensors not in it minimised, and Tile bringing the windows back.
#include "frame_rig.h"

#include "frames/gui/history_window.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"

#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

class TileWindow : public QMdiSubWindow, public SensorWindowHandle
{
public:
    ztx::RunControl* runControl() override { return nullptr; }
    QWidget* windowWidget() override { return this; }
    void HideAllBars() override { barsHidden = true; }
    void ShowAllBars() override { barsHidden = false; }
    bool barsHidden = false;
};

struct GridFixture : FrameRig
{
    std::vector<std::unique_ptr<CPendrixZTXDoc>> docs;
    std::array<TileWindow*, 33> tiles{};

    explicit GridFixture(std::initializer_list<int> sensors)
    {
        frame->setSensorWindow(kSensor, nullptr);
        rig.app.SensorDocument[kSensor] = nullptr;
        rig.app.SensorConnected[kSensor] = 0;
        rig.app.graphLayout = defaultGraphLayout();
        frame->resize(1000, 700);
        frame->show();
        for (int n : sensors) {
            docs.push_back(std::make_unique<CPendrixZTXDoc>(rig.app));
            docs.back()->sensorNo = n;
            rig.app.SensorDocument[size_t(n)] = docs.back().get();
            rig.app.SensorConnected[size_t(n)] = 1;
            auto* tile = new TileWindow;
            tile->setWidget(new QWidget);
            tile->setWindowTitle(QStringLiteral("Sensor %1").arg(n));
            frame->mdiArea()->addSubWindow(tile);
            tile->show();
            tiles[size_t(n)] = tile;
            frame->setSensorWindow(n, tile);
        }
    }
    ~GridFixture()
    {
        for (int n = 1; n <= 32; ++n)
            if (tiles[size_t(n)])
                frame->setSensorWindow(n, nullptr);
    }
    QSize client() const { return frame->mdiArea()->viewport()->size(); }
};

} // namespace

TEST(GraphOnlyLayout, CellsOfTheGridAndTheirGuards)
{
    const GraphLayoutSettings s = defaultGraphLayout();
    EXPECT_EQ(graphOnlyCell(s, 10, 1600, 900), QRect(200, 225, 200, 225));
    EXPECT_EQ(graphOnlyCell(s, 1, 1600, 900), QRect(0, 0, 200, 225));
    EXPECT_EQ(graphOnlyCell(s, 32, 1600, 900), QRect(1400, 675, 200, 225));
    // A window too small for its grid still gives cells of one pixel.
    EXPECT_EQ(graphOnlyCell(s, 10, 5, 3), QRect(1, 1, 1, 1));
    GraphLayoutSettings zero = s;
    zero.columns = 0;
    zero.rows = 0;
    EXPECT_EQ(graphOnlyCell(zero, 1, 100, 100).size(), QSize(100, 100));
}

TEST(GraphOnlyLayout, ToggleTilesTheGridAndMinimisesWhatIsNotInIt)
{
    GridFixture f({1, 2, 10, 12});
    f.rig.app.graphLayout.sensor[12].shown = 0;
    f.frame->ToggleOnlyGraph();
    EXPECT_EQ(f.rig.app.GraphOnly, 1);
    const QSize c = f.client();
    const int w = c.width() / 8, h = c.height() / 4;
    EXPECT_EQ(f.tiles[10]->geometry(), QRect(w, h, w, h));
    EXPECT_EQ(f.tiles[2]->geometry(), QRect(w, 0, w, h));
    for (int n : {1, 2, 10}) {
        EXPECT_TRUE(f.tiles[size_t(n)]->barsHidden) << n;
        EXPECT_TRUE(f.tiles[size_t(n)]->windowFlags() & Qt::FramelessWindowHint) << n;
        EXPECT_TRUE(f.rig.app.SensorDocument[size_t(n)]->onlyGraphLayout) << n;
        EXPECT_EQ(f.rig.app.SensorDocument[size_t(n)]->TrendInScan.show, 1);
        EXPECT_EQ(f.rig.app.SensorDocument[size_t(n)]->TrendInScan.ratio, 1);
    }
    EXPECT_TRUE(f.tiles[12]->isMinimized());
    EXPECT_FALSE(f.rig.app.SensorDocument[12]->onlyGraphLayout);

    // A resize lays the grid out again while every tile still is one.
    f.frame->resize(1200, 800);
    const QSize c2 = f.client();
    EXPECT_EQ(f.tiles[10]->geometry(), QRect(c2.width() / 8, c2.height() / 4, c2.width() / 8, c2.height() / 4));
    // A tile that left the layout stops it.
    f.rig.app.SensorDocument[2]->onlyGraphLayout = false;
    const QRect before = f.tiles[10]->geometry();
    f.frame->resize(1000, 700);
    EXPECT_EQ(f.tiles[10]->geometry(), before);
    f.rig.app.SensorDocument[2]->onlyGraphLayout = true;

    // Tile: captions and bars back (the main bars are shown), flags cleared.
    f.frame->OnWindowTile();
    EXPECT_EQ(f.rig.app.GraphOnly, 0);
    for (int n : {1, 2, 10}) {
        EXPECT_FALSE(f.tiles[size_t(n)]->barsHidden) << n;
        EXPECT_FALSE(f.tiles[size_t(n)]->windowFlags() & Qt::FramelessWindowHint) << n;
        EXPECT_FALSE(f.rig.app.SensorDocument[size_t(n)]->onlyGraphLayout) << n;
    }
    // Toggled back on and off again.
    f.frame->ToggleOnlyGraph();
    EXPECT_EQ(f.rig.app.GraphOnly, 1);
    f.frame->ToggleOnlyGraph();
    EXPECT_EQ(f.rig.app.GraphOnly, 0);
    EXPECT_FALSE(f.tiles[1]->windowFlags() & Qt::FramelessWindowHint);
}

TEST(GraphOnlyLayout, Picture)
{
    GridFixture f({1, 2, 3, 9, 10});
    for (int n : {1, 2, 3, 9, 10}) {
        auto* label = new QLabel(QStringLiteral("graph of sensor %1").arg(n));
        label->setAutoFillBackground(true);
        label->setStyleSheet(QStringLiteral("background: #103050; color: white"));
        f.tiles[size_t(n)]->setWidget(label);
    }
    f.frame->ToggleOnlyGraph();
    for (int n : {1, 2, 3, 9, 10}) {
        EXPECT_TRUE(f.tiles[size_t(n)]->widget()->isVisible()) << n;
        EXPECT_EQ(f.tiles[size_t(n)]->widget()->geometry(), f.tiles[size_t(n)]->rect()) << n;
    }
    const QString out = QStringLiteral(ZTX_BIN_DIR "/screens");
    QDir().mkpath(out);
    EXPECT_TRUE(f.frame->grab().toImage().save(out + QStringLiteral("/graph_only_grid.png")));
}

TEST(GraphOnlyLayout, TheToolBarButtonIsCheckedByTheLayoutAndUncheckedByTileNotCascade)
{
    GridFixture f({1, 2});
    const auto checked = [&f] { return f.host.router.query(ID_ONLY_GRAPH_BUTTON).check.value_or(-1); };
    EXPECT_EQ(checked(), 0);
    f.frame->ToggleOnlyGraph();
    EXPECT_EQ(checked(), 1);
    f.frame->OnWindowCascade();
    EXPECT_EQ(f.rig.app.GraphOnly, 0);
    EXPECT_EQ(checked(), 1);
    f.frame->ToggleOnlyGraph();
    f.frame->OnWindowTile();
    EXPECT_EQ(checked(), 0);
    f.frame->ToggleOnlyGraph();
    f.frame->ToggleOnlyGraph();
    EXPECT_EQ(checked(), 0);
    // Tile without the layout leaves the button as it stands.
    f.frame->ToggleOnlyGraph();
    f.frame->OnWindowCascade();
    f.frame->OnWindowTile();
    EXPECT_EQ(checked(), 1);
}

TEST(GraphOnlyLayout, TheCommonSettingsReachTheTilesOnlyWhenTheyAreOn)
{
    GridFixture f({1});
    CPendrixZTXDoc& doc = *f.rig.app.SensorDocument[1];
    f.rig.app.graphLayout.spanIndex = 9;
    f.rig.app.graphLayout.yAxis[0] = {2, 5, 3, -15};
    doc.hScale = 2;
    const YAxisEntry before = doc.yAxis[0];
    f.frame->ToggleOnlyGraph();
    EXPECT_EQ(doc.hScale, 2);
    EXPECT_EQ(doc.yAxis[0].maxExponent, before.maxExponent);
    f.frame->ToggleOnlyGraph();
    f.rig.app.graphLayout.commonSet = 1;
    f.frame->ToggleOnlyGraph();
    EXPECT_EQ(doc.hScale, 9);
    EXPECT_EQ(doc.yAxis[0].maxMantissa, 2);
    EXPECT_EQ(doc.yAxis[0].maxExponent, 2); // ion current, gauge kind 0
    EXPECT_EQ(doc.yAxis[0].minExponent, -14);
}

TEST(HeLogMenu, TheLogWindowShowsTheWindowMenuOnly)
{
    FrameRig r;
    r.frame->show();
    EXPECT_EQ(r.frame->shownMenu(), 128);
    // 32857 for the rig's only sensor window opens its log window.
    r.frame->OnHeCalibLog();
    CHistoryChildWnd* log = nullptr;
    for (QMdiSubWindow* w : r.frame->mdiArea()->subWindowList())
        if (auto* h = qobject_cast<CHistoryChildWnd*>(w))
            log = h;
    ASSERT_NE(log, nullptr);
    r.frame->mdiArea()->setActiveSubWindow(log);
    EXPECT_EQ(r.frame->shownMenu(), 137);
    const QList<QAction*> menus = r.frame->menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Window"));
    std::vector<int> ids;
    for (QAction* a : menus[0]->menu()->actions())
        ids.push_back(a->data().toInt());
    EXPECT_EQ(ids, (std::vector<int>{ID_WINDOW_CASCADE, ID_WINDOW_TILE, ID_WINDOW_ARRANGE}));
    // Arrange Icons lines the minimised windows up along the bottom.
    auto* other = r.frame->mdiArea()->addSubWindow(new QWidget);
    other->show();
    other->showMinimized();
    log->showMinimized();
    r.frame->OnWindowArrange();
    const int bottom = r.frame->mdiArea()->viewport()->height();
    EXPECT_EQ(other->geometry().bottom() + 1, bottom);
    EXPECT_EQ(log->geometry().bottom() + 1, bottom);
    EXPECT_EQ(std::min(other->x(), log->x()), 0);
    EXPECT_EQ(std::abs(other->x() - log->x()), log->x() == 0 ? log->width() : other->width());
    // Another window active: the main window's menu again.
    r.frame->mdiArea()->setActiveSubWindow(other);
    EXPECT_EQ(r.frame->shownMenu(), 128);
    delete log;
    delete other;
}
