// The graph-only layout of the main frame: the connected sensors' windows as
// a grid of captionless tiles without bars, each showing only its graph, and
// the way back to ordinary windows by Tile and Cascade.
#include "frames/gui/main_frame.h"

#include "frames/command_ids.h"
#include "frames/graph_only_common.h"
#include "frames/gui/dlg_set_graph_layout.h"
#include "frames/gui/main_frame_host.h"
#include "platform/gui/command_table.h"
#include "platform/gui/message_service.h"
#include "settings/gui/graph_pen_set.h"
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
// contents shown and laid out again. A tile that has its flags already is
// only moved: every resize of the main window lays the grid out again, and
// taking 32 windows off the screen and back each time would cost more than
// drawing them.
void setTileFlags(QMdiSubWindow& sub, Qt::WindowFlags flags, const QRect& geometry)
{
    if (sub.windowFlags() == flags) {
        sub.setGeometry(geometry);
        return;
    }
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
    // Restoring a tile inside the layout would ask for the layout again.
    if (layingOutGrid_)
        return;
    layingOutGrid_ = true;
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
        w->UpdateMinimumSize();
        if (sub && (sub->isMinimized() || sub->isMaximized()))
            sub->showNormal();
        w->HideAllBars();
        doc->TrendInScan.show = 1;
        doc->TrendInScan.ratio = 1;
        doc->onlyGraphLayout = true;
        // The common settings go in before the move, so that the redraw of
        // a tile that changes its size already shows them.
        if (a.graphLayout.commonSet) {
            applyCommonGraphSettings(a.graphLayout, *doc, a);
            w->ClearSelectedTrendChannel();
        }
        // The tile shows the graph alone now: one full redraw, which the
        // move makes when it changes the tile's size.
        w->RedrawInFullSoon();
        if (sub) {
            // No caption and no system menu: a frameless tile.
            setTileFlags(*sub, Qt::SubWindow | Qt::FramelessWindowHint,
                         graphOnlyCell(a.graphLayout, n, client.width(), client.height()));
        }
    }
    layingOutGrid_ = false;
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

bool CMainFrame::leaveGraphOnlyLayout()
{
    AppState& a = app();
    if (!a.GraphOnly)
        return false;
    a.GraphOnly = 0;
    for (int n = 1; n <= kSensors; ++n) {
        SensorWindowHandle* w = sensorWindows_[size_t(n)];
        CPendrixZTXDoc* doc = a.SensorDocument[size_t(n)];
        if (!w || !doc || a.SensorConnected[size_t(n)] != 1)
            continue;
        if (barsShown_)
            w->ShowAllBars();
        doc->onlyGraphLayout = false;
        w->UpdateMinimumSize();
        if (QMdiSubWindow* sub = subWindowOf(*w)) {
            // Caption and system menu back; place and size stay.
            setTileFlags(*sub, Qt::SubWindow, sub->geometry());
        }
    }
    return true;
}

void CMainFrame::checkOnlyGraphButton(bool on)
{
    onlyGraphButtonChecked_ = on;
    if (QAction* a = host_.commandRouter().findAction(ID_ONLY_GRAPH_BUTTON))
        a->setChecked(on);
}

void CMainFrame::toggleGraphOnly()
{
    AppState& a = app();
    if (!a.GraphOnly) {
        OnWindowTile();
        a.GraphOnly = 1;
        LayoutOnlyGraph();
        checkOnlyGraphButton(true);
    } else {
        leaveGraphOnlyLayout();
        OnWindowTile();
        checkOnlyGraphButton(false);
    }
}

void CMainFrame::OnOnlyGraphSet()
{
    AppState& a = app();
    CDlgSetGraphLayout dialog(this);
    dialog.m_layout = a.graphLayout;
    for (int n = 1; n <= kSensors; ++n) {
        dialog.m_connected[size_t(n)] = a.SensorConnected[size_t(n)] == 1 ? 1 : 0;
        dialog.m_chamberNames[size_t(n)] = a.chamberNames.ChamberName[size_t(n)];
    }
    dialog.m_gasNames = &a.gasNames;
    for (size_t k = 0; k < dialog.m_customColors.size() && k < a.colorTable.user.size(); ++k)
        dialog.m_customColors[k] = toQColor(a.colorTable.user[k]);
    dialog.m_filePath = frameHooks.graphLayoutFile.isEmpty() ? graphLayoutFilePath() : frameHooks.graphLayoutFile;
    dialog.OnInitDialog();
    const int result = frameHooks.runGraphLayoutDialog ? frameHooks.runGraphLayoutDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    // The dialog has written the file; the program takes what it holds.
    a.graphLayout = dialog.m_layout;
    for (size_t k = 0; k < dialog.m_customColors.size() && k < a.colorTable.user.size(); ++k)
        a.colorTable.user[k] = toColorRef(dialog.m_customColors[k]);
    if (ztx::MessageBox(QStringLiteral("Setting to display only the graph?"), MB_YESNO | MB_ICONQUESTION,
                        QStringLiteral("Confirm"))
        != IDYES)
        return;
    OnWindowTile();
    a.GraphOnly = 1;
    LayoutOnlyGraph();
    checkOnlyGraphButton(true);
}

} // namespace ztx
