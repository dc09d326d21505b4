// The graph-only layout of the main frame: the connected sensors' windows as
// a grid of captionless tiles without bars, each showing only its graph, and
// the way back to ordinary windows by Tile and Cascade.
#include "frames/gui/main_frame.h"

#include "frames/command_ids.h"
#include "frames/gui/main_frame_host.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ztx {

namespace {

QMdiSubWindow* subWindowOf(SensorWindowHandle& w)
{
    return qobject_cast<QMdiSubWindow*>(w.windowWidget());
}

// Changing a window's flags takes it off the screen; it comes back with its
// contents shown and laid out again.
void setTileFlags(QMdiSubWindow& sub, Qt::WindowFlags flags, const QRect& geometry)
{
    sub.setWindowFlags(flags);
    sub.setGeometry(geometry);
    if (QWidget* inner = sub.widget())
        inner->show();
    if (!sub.isMinimized())
        sub.show();
    if (sub.layout())
        sub.layout()->activate();
}

} // namespace

QSize CMainFrame::graphOnlyClient() const
{
    // The MDI area is the client less the bars that are shown (file, sensor
    // connection and status bar), which is what the grid divides.
    return mdi_->viewport()->size();
}

void CMainFrame::layoutGraphOnlyGrid()
{
    AppState& a = app();
    const QSize client = graphOnlyClient();
    for (int n = 1; n <= kSensors; ++n) {
        SensorWindowHandle* w = sensorWindows_[size_t(n)];
        CPendrixZTXDoc* doc = a.SensorDocument[size_t(n)];
        if (!w || !doc || a.SensorConnected[size_t(n)] != 1)
            continue;
        QMdiSubWindow* sub = subWindowOf(*w);
        const GraphLayoutCell& cell = a.graphLayout.sensor[size_t(n)];
        if (!cell.shown) {
            if (sub)
                sub->showMinimized();
            continue;
        }
        if (sub && (sub->isMinimized() || sub->isMaximized()))
            sub->showNormal();
        w->HideAllBars();
        doc->TrendInScan.show = 1;
        doc->TrendInScan.ratio = 1;
        doc->onlyGraphLayout = true;
        if (sub) {
            // No caption and no system menu: a frameless tile.
            setTileFlags(*sub, Qt::SubWindow | Qt::FramelessWindowHint,
                         graphOnlyCell(a.graphLayout, n, client.width(), client.height()));
        }
    }
}

bool CMainFrame::gridStillGraphOnly() const
{
    // A window that left the layout (restored by hand, say) stops the
    // automatic re-layout.
    const AppState& a = host_.appState();
    for (int n = 1; n <= kSensors; ++n) {
        const CPendrixZTXDoc* doc = a.SensorDocument[size_t(n)];
        if (sensorWindows_[size_t(n)] && doc && a.SensorConnected[size_t(n)] == 1
            && a.graphLayout.sensor[size_t(n)].shown && !doc->onlyGraphLayout)
            return false;
    }
    return true;
}

void CMainFrame::leaveGraphOnlyLayout()
{
    AppState& a = app();
    if (!a.GraphOnly)
        return;
    a.GraphOnly = 0;
    for (int n = 1; n <= kSensors; ++n) {
        SensorWindowHandle* w = sensorWindows_[size_t(n)];
        CPendrixZTXDoc* doc = a.SensorDocument[size_t(n)];
        if (!w || !doc || a.SensorConnected[size_t(n)] != 1)
            continue;
        if (barsShown_)
            w->ShowAllBars();
        doc->onlyGraphLayout = false;
        if (QMdiSubWindow* sub = subWindowOf(*w)) {
            // Caption and system menu back; place and size stay.
            setTileFlags(*sub, Qt::SubWindow, sub->geometry());
        }
    }
}

void CMainFrame::toggleGraphOnly()
{
    AppState& a = app();
    if (!a.GraphOnly) {
        OnWindowTile();
        a.GraphOnly = 1;
        LayoutOnlyGraph();
    } else {
        leaveGraphOnlyLayout();
        OnWindowTile();
    }
}

} // namespace ztx
