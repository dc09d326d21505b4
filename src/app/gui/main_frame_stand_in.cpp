#include "app/gui/main_frame_stand_in.h"

#include "app/app_command_ids.h"
#include "app/gui/pendrix_ztx_app.h"
#include "app/gui/splash_wnd.h"
#include "platform/codepage.h"

#include <QMenuBar>

namespace ztx {

CMainFrameStandIn::CMainFrameStandIn(CPendrixZTXApp& app) : app_(app), alarms_(this, app)
{
    setWindowTitle(QStringLiteral("PendrixZTX"));
    resize(1024, 768);
    timers_.setHandler([this](int id) { OnTimer(id); });
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* about = app_.commandRouter().action(ID_APP_ABOUT, QStringLiteral("&About PendrixZTX..."));
    help->addAction(about);
    app_.commandRouter().attachMenu(help);
}

void CMainFrameStandIn::create(bool zoomed, bool rvltMode, bool splash)
{
    if (zoomed)
        showMaximized();
    else
        show();
    timers_.SetTimer(kDiskCheckTimerId, kDiskCheckPeriodMs);
    if (rvltMode)
        timers_.SetTimer(kCompanionWatchTimerId, kCompanionWatchPeriodMs);
    exitConfirmed_ = false;
    if (splash)
        CSplashWnd::ShowSplashScreen(this);
}

void CMainFrameStandIn::OnTimer(int id)
{
    if (id == kDiskCheckTimerId)
        app_.CheckDriveFreeSpace();
}

void CMainFrameStandIn::ShowDiskErrorMessage(const QString& text)
{
    diskError_ = text;
    alarms_.ShowDiskErrorMessage(text);
}

void CMainFrameStandIn::CloseDiskErrorMessage()
{
    diskError_.clear();
    alarms_.CloseDiskErrorMessage();
}

void CMainFrameStandIn::SetChannelButtonCaptions(const ChamberNames& names)
{
    captions_.clear();
    for (int n = 1; n <= kSensors; ++n)
        captions_ << fromCp932(names.ChamberName[size_t(n)]);
}

void CMainFrameStandIn::ToggleOnlyGraph()
{
    app_.GraphOnly = app_.GraphOnly ? 0 : 1;
}

void CMainFrameStandIn::ShowChannelBar() {}

} // namespace ztx
