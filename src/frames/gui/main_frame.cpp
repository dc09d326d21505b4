#include "frames/gui/main_frame.h"
#include "frames/gui/sensor_window_menu.h"

#include "frames/gui/history_window.h"

#include "frames/command_ids.h"
#include "frames/tile_layout.h"
#include "frames/gui/main_frame_host.h"
#include "frames/gui/message_windows.h"
#include "interfaces/gui/analog_out_commands.h"
#include "measure/pendrix_doc.h"
#include "platform/app_profile.h"
#include "platform/codepage.h"
#include "platform/companion_probe.h"
#include "platform/gui/gdi_rules.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace ztx {

namespace {

constexpr int kFileBarId = 128;
constexpr int kConnectBarId = 145;
constexpr int kChannelBarId = 391;
constexpr int ID_INDICATOR_KANA = 0xE711;
constexpr int ID_INDICATOR_CAPS = 0xE712;
constexpr int ID_INDICATOR_NUM = 0xE713;
constexpr int ID_INDICATOR_SCRL = 0xE714;
constexpr int kMessagePaneId = 0;

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

// The captions of the channel-bar buttons before the chamber names replace
// them (the case changes after 22, as the bar always had it).
QString defaultChannelCaption(int n)
{
    return QStringLiteral("%1%2")
        .arg(n <= 22 ? QStringLiteral("CH") : QStringLiteral("Ch"))
        .arg(n, 2, 10, QLatin1Char('0'));
}

QString kMainTitle()
{
    return QStringLiteral("PendrixZTX");
}

} // namespace

CMainFrame::CMainFrame(MainFrameHost& host, QWidget* parent)
    : QMainWindow(parent), host_(host), probe_(std::make_unique<ProcessCompanionProbe>()),
      alarms_(this, host.appState(), this)
{
    setObjectName(QStringLiteral("MainFrame"));
    // The title stays the program's: no document name is added to it.
    setWindowTitle(kMainTitle());
    setMinimumSize(470, 380);
    timers_.setHandler([this](int id) { OnTimer(id); });

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MdiClient"));
    setCentralWidget(mdi_);

    recentFiles_.load(AppProfile::instance());
    registerCommands();
    installChain();
    createMenu();
    createBars();
    createStatusBar();
    setDockNestingEnabled(true);

    // Centred on its screen, at a size that leaves room for the bars.
    const QRect screen =
        QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    resize(std::min(1200, screen.width()), std::min(860, screen.height()));
    move(screen.center() - rect().center());

    loadBarState();
    // Step 9 of the creation: the tool bar wins when both would show.
    if (!connectBar_->isHidden()) {
        channelBar_->hide();
        activeSensorBar_ = 0;
    } else {
        activeSensorBar_ = channelBar_->isHidden() ? 0 : 1;
    }
    menuBar()->installEventFilter(this);
    mdi_->viewport()->installEventFilter(this);
    host_.commandRouter().setUpdateFilter([this](int id, CommandState& state) {
        // The menu greying under the settings lock: every id of the menus
        // but Password and About.
        if (!app().SettingsLocked || id == ID_PASSWORD || id == ID_APP_ABOUT)
            return;
        if (std::find(menuCommands_.begin(), menuCommands_.end(), id) != menuCommands_.end())
            state.enabled = false;
    });
    rebuildMenuCommandList();
    // The bars' buttons follow their commands' update handlers, as the menus
    // do when they open: nothing else would grey a button whose command no
    // part of the chain handles right now.
    host_.commandRouter().startIdleUpdates();
}

AppState& CMainFrame::app()
{
    return host_.appState();
}

void CMainFrame::setCompanionProbe(std::unique_ptr<CompanionProbe> probe)
{
    probe_ = std::move(probe);
}

void CMainFrame::installChain()
{
    host_.commandRouter().setChainProvider([this] {
        CommandChain chain;
        // The active sub-window's chain; a data file's window is in no lookup.
        SensorWindowHandle* w = dynamic_cast<SensorWindowHandle*>(mdi_->activeSubWindow());
        if (!w)
            w = sensorWindow(activeSensor());
        if (w) {
            chain.view = w->viewCommands();
            chain.document = w->documentCommands();
            chain.childFrame = w->frameCommands();
        }
        chain.mainFrame = &commands_;
        chain.application = host_.applicationCommands();
        return chain;
    });
}

void CMainFrame::registerCommands()
{
    CommandTable& c = commands_;
    c.on(ID_VIEW_MAIN_BAR, [this] { OnViewMainBar(); });
    c.onUpdate(ID_VIEW_MAIN_BAR, [this](CCmdUI& ui) { ui.SetCheck(fileBar_ && !fileBar_->isHidden() ? 1 : 0); });
    c.on(ID_VIEW_CONNECT_BAR, [this] { OnViewConnectBar(); });
    c.onUpdate(ID_VIEW_CONNECT_BAR, [this](CCmdUI& ui) {
        QToolBar* bar = activeSensorBar_ == 0 ? connectBar_ : channelBar_;
        ui.SetCheck(bar && !bar->isHidden() ? 1 : 0);
    });
    c.on(ID_CONNECT_BAR_BACK, [this] { OnConnectBarBack(); });
    c.on(ID_DELETE_ALL_BAR, [this] { OnDeleteAllBar(); });
    c.on(ID_DISPLAY_ALL_BAR, [this] { OnDisplayAllBar(); });
    c.onUpdate(ID_DELETE_ALL_BAR, [](CCmdUI&) {});
    c.onUpdate(ID_DISPLAY_ALL_BAR, [](CCmdUI&) {});
    c.on(ID_ONLY_GRAPH_SET, [this] { OnOnlyGraphSet(); });
    c.onUpdate(ID_ONLY_GRAPH_SET, [](CCmdUI&) {});
    // The button is checked and unchecked by the layout's steps, not by a
    // click of its own: Cascade leaves it as it stands.
    c.onUpdate(ID_ONLY_GRAPH_BUTTON, [this](CCmdUI& ui) { ui.SetCheck(onlyGraphButtonChecked_ ? 1 : 0); });
    c.onUpdate(ID_ONLY_GRAPH, [this](CCmdUI& ui) { ui.SetCheck(app().GraphOnly ? 1 : 0); });
    c.on(ID_ONLY_GRAPH, [this] { ToggleOnlyGraph(); });
    c.on(ID_TREND_ONLY, [this] { ToggleOnlyGraph(); });
    c.onUpdate(ID_TREND_ONLY, [this](CCmdUI& ui) { ui.SetCheck(app().GraphOnly ? 1 : 0); });
    // The file commands under the settings lock; the same update takes the
    // minimise box and the window's Close away while locked.
    for (const int id : {ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        c.onUpdate(id, [this, id](CCmdUI& ui) {
            applyLock();
            if (app().SettingsLocked)
                ui.Enable(false);
            else if (id == ID_FILE_OPEN)
                ui.Enable(true);
        });
    }
    c.on(ID_WINDOW_TILE, [this] { OnWindowTile(); });
    c.on(ID_WINDOW_CASCADE, [this] { OnWindowCascade(); });
    c.on(ID_WINDOW_ARRANGE, [this] { OnWindowArrange(); });
    c.on(ID_HE_CALIB_LOG, [this] { OnHeCalibLog(); });
    c.onUpdate(ID_HE_CALIB_LOG,
               [this](CCmdUI& ui) {
                   ui.Enable(activeSensor() > 0 || qobject_cast<CHistoryChildWnd*>(mdi_->activeSubWindow()));
               });
    c.on(ID_GAS_NAME, [this] { OnGasName(); });
    c.onUpdate(ID_GAS_NAME, [this](CCmdUI& ui) { ui.Enable(bool(frameHooks.editGasNames)); });
    c.on(ID_ALARM_DISPLAY, [this] { OnAlarmDisplay(); });
    c.onUpdate(ID_ALARM_DISPLAY, [this](CCmdUI& ui) { alarms_.OnUpdateAlarmDisplay(ui); });
    c.on(ID_APP_EXIT, [this] { OnAppExit(); });
    for (int i = 0; i < RecentFileList::kSize; ++i)
        c.on(ID_FILE_MRU_FILE1 + i, [this, i] { OpenRecentFile(i); });
}

void CMainFrame::createMenu()
{
    CommandRouter& r = host_.commandRouter();
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("id_128"));
    const auto add = [&](QMenu* menu, int id, const QString& text) {
        QAction* a = r.action(id, text);
        menu->addAction(a);
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    add(file, ID_FILE_OPEN, QStringLiteral("&Open...\tCtrl+O"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    add(file, ID_FILE_OPEN_COMBINE, QStringLiteral("Open &Combine..."));
    file->addSeparator();
    add(file, ID_FILE_PAGE_SETUP, QStringLiteral("Page Set&up..."));
    add(file, ID_FILE_PRINT_SETUP, QStringLiteral("P&rint Setup..."));
    file->addSeparator();
    QAction* exit = add(file, ID_APP_EXIT, QStringLiteral("E&xit"));
    addRecentFilesTo(file, exit);
    // Print goes by Ctrl+P whichever window is active.
    r.action(ID_FILE_PRINT, QStringLiteral("&Print...\tCtrl+P"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    addAction(r.action(ID_FILE_PRINT));
    // The printing commands' status texts: the status bar's tip and the tooltip.
    struct Tip
    {
        int id;
        const char* status;
        const char* tip;
    };
    for (const Tip& t : {Tip{ID_FILE_PRINT, "Print the active data", "Print"},
                         Tip{ID_FILE_PRINT_PREVIEW, "Display full pages", "Print Preview"},
                         Tip{ID_FILE_PAGE_SETUP, "Change the printing options", "Page Setup"},
                         Tip{ID_FILE_PRINT_SETUP, "Change the printer and printing options", "Print Setup"}}) {
        QAction* a = r.action(t.id);
        a->setStatusTip(QString::fromLatin1(t.status));
        a->setToolTip(QString::fromLatin1(t.tip));
    }

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    add(view, ID_VIEW_MAIN_BAR, QStringLiteral("&Main bar"))->setCheckable(true);
    add(view, ID_VIEW_CONNECT_BAR, QStringLiteral("&Connect Sensor bar"))->setCheckable(true);
    view->addSeparator();
    add(view, ID_DELETE_ALL_BAR, QStringLiteral("Delete All bar"));
    add(view, ID_DISPLAY_ALL_BAR, QStringLiteral("Display All bar"));
    view->addSeparator();
    add(view, ID_EQP_MAP, QStringLiteral("&EQP Map"));

    QMenu* setting = bar->addMenu(QStringLiteral("&Setting"));
    // Recipes and gas definitions are kept without a sensor too.
    add(setting, ID_EDIT_RECIPE, QStringLiteral("Edit &Recipe..."));
    // Without a sensor window the gas names are the application's command;
    // the sensor window's menu carries the main frame's own.
    add(setting, ID_SET_GAS_NAME, QStringLiteral("Set gas &name..."));
    add(setting, ID_SET_AR_COEF, QStringLiteral("Set Ar coefficient..."));
    add(setting, ID_SET_GAS_DEFINITIONS, QStringLiteral("Setting Gas Definitions"));
    add(setting, ID_SET_PRESSURE_UNIT, QStringLiteral("Setting Pressure Unit"));
    add(setting, ID_COM_IP_ADDRESS, QStringLiteral("&Com IP Address..."));
    add(setting, ID_ANALOG_INPUT, QStringLiteral("&Analog Input..."));
    add(setting, ID_COMM_LOG_SETTING, QStringLiteral("Set of communication &log file..."));
    // The analog output boards take their two items out again at start-up
    // when their option is off or their board cannot be used.
    add(setting, ID_ANALOG_OUT, QString::fromLatin1(kAnalogOutMenuText));
    add(setting, ID_ANALOG_OUT2, QString::fromLatin1(kAnalogOut2MenuText));
    setting->addSeparator();
    add(setting, ID_PASSWORD, QStringLiteral("Password(&P)..."));

    QMenu* window = bar->addMenu(QStringLiteral("&Window"));
    add(window, ID_WINDOW_CASCADE, QStringLiteral("&Cascade"));
    add(window, ID_WINDOW_TILE, QStringLiteral("&Tile"));
    window->addSeparator();
    add(window, ID_ONLY_GRAPH_SET, QStringLiteral("Only Grap&h Set"));
    add(window, ID_ONLY_GRAPH, QStringLiteral("Only Graph"));
    window->addSeparator();
    add(window, ID_HE_CALIB_LOG, QStringLiteral("Sensitivity calibration &log"));
    add(window, ID_ALARM_DISPLAY, QStringLiteral("Alarm &Display"))->setCheckable(true);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    add(help, ID_APP_ABOUT, QStringLiteral("&About PendrixZTX..."));

    mainMenus_ = {file, view, setting, window, help};
    for (QMenu* menu : mainMenus_)
        attachMenu(menu);
    // Menu 129 while a sensor window is active, menu 128 otherwise.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { showMenuOfActiveWindow(); });
}

void CMainFrame::attachMenu(QMenu* menu)
{
    // The list first, then the router's update pass, which reads it.
    connect(menu, &QMenu::aboutToShow, this, [this] { rebuildMenuCommandList(); });
    host_.commandRouter().attachMenu(menu);
}

int CMainFrame::shownMenu() const
{
    const QList<QAction*> shown = menuBar()->actions();
    if (shown.isEmpty())
        return 128;
    if (!sensorMenus_.isEmpty() && shown.front() == sensorMenus_.front()->menuAction())
        return 129;
    if (!historyMenus_.isEmpty() && shown.front() == historyMenus_.front()->menuAction())
        return 137;
    return 128;
}

void CMainFrame::showMenuOfActiveWindow()
{
    QMdiSubWindow* active = mdi_->activeSubWindow();
    const int wanted = dynamic_cast<SensorWindowHandle*>(active) ? 129
                       : qobject_cast<CHistoryChildWnd*>(active) ? 137
                                                                 : 128;
    if (wanted == shownMenu())
        return;
    if (wanted == 137 && historyMenus_.isEmpty()) {
        CommandRouter& r = host_.commandRouter();
        auto* window = new QMenu(QStringLiteral("&Window"), this);
        window->addAction(r.action(ID_WINDOW_CASCADE));
        window->addAction(r.action(ID_WINDOW_TILE));
        window->addAction(r.action(ID_WINDOW_ARRANGE, QStringLiteral("&Arrange Icons")));
        historyMenus_ = {window};
        attachMenu(window);
    }
    if (wanted == 129 && sensorMenus_.isEmpty()) {
        SensorMenuOptions options;
        options.edpms = app().EdpmsFlag != 0;
        sensorMenus_ = buildSensorWindowMenu(this, host_.commandRouter(), options);
        for (QMenu* menu : sensorMenus_)
            attachMenu(menu);
        // The sensor window's File menu shows the recent files above its Exit too.
        QAction* exit = host_.commandRouter().action(ID_APP_EXIT);
        if (!sensorMenus_.isEmpty() && sensorMenus_.front()->actions().contains(exit))
            addRecentFilesTo(sensorMenus_.front(), exit);
    }
    QMenuBar* bar = menuBar();
    for (QAction* a : bar->actions())
        bar->removeAction(a);
    for (QMenu* menu : wanted == 129 ? sensorMenus_ : wanted == 137 ? historyMenus_ : mainMenus_)
        bar->addAction(menu->menuAction());
    rebuildMenuCommandList();
}

void CMainFrame::addRecentFilesTo(QMenu* menu, QAction* before)
{
    CommandRouter& r = host_.commandRouter();
    for (int i = 0; i < RecentFileList::kSize; ++i)
        menu->insertAction(before, r.action(ID_FILE_MRU_FILE1 + i));
    recentSeparators_.emplace_back(menu->insertSeparator(before));
    showRecentFiles();
}

void CMainFrame::showRecentFiles()
{
    CommandRouter& r = host_.commandRouter();
    const int count = int(recentFiles_.paths().size());
    for (int i = 0; i < RecentFileList::kSize; ++i) {
        QAction* a = r.action(ID_FILE_MRU_FILE1 + i);
        a->setText(recentFiles_.menuText(i));
        a->setVisible(i < count);
    }
    for (const QPointer<QAction>& separator : recentSeparators_)
        if (separator)
            separator->setVisible(count > 0);
}

void CMainFrame::AddRecentFile(const QString& path)
{
    recentFiles_.add(QFileInfo(path).absoluteFilePath());
    showRecentFiles();
    if (!recentFiles_.save(AppProfile::instance()))
        reportProfileFailure(
            QStringLiteral("The settings could not be written to %1.").arg(AppProfile::instance().filePath()));
}

void CMainFrame::OpenRecentFile(int index)
{
    if (index < 0 || index >= recentFiles_.paths().size())
        return;
    // A file that no longer opens leaves the list, as the menu would
    // otherwise keep offering it.
    if (host_.OpenRecentFile(recentFiles_.paths()[index]))
        return;
    recentFiles_.remove(index);
    showRecentFiles();
    recentFiles_.save(AppProfile::instance());
}

void CMainFrame::rebuildMenuCommandList()
{
    menuCommands_.clear();
    const std::function<void(const QList<QAction*>&)> visit = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            bool isId = false;
            const int id = a->data().toInt(&isId);
            if (isId && id != 0)
                menuCommands_.push_back(id);
            if (a->menu())
                visit(a->menu()->actions());
        }
    };
    visit(menuBar()->actions());
}

void CMainFrame::createBars()
{
    CommandRouter& r = host_.commandRouter();
    QStyle* s = style();

    fileBar_ = new QToolBar(QStringLiteral("File"), this);
    fileBar_->setObjectName(idName(kFileBarId));
    const auto fileButton = [&](int id, const QString& text, QStyle::StandardPixmap icon) {
        QAction* a = r.action(id);
        if (a->text().isEmpty())
            a->setText(text);
        a->setIcon(s->standardIcon(icon));
        a->setToolTip(text);
        fileBar_->addAction(a);
        if (QWidget* w = fileBar_->widgetForAction(a))
            w->setObjectName(idName(id));
    };
    fileButton(ID_FILE_OPEN, QStringLiteral("Open"), QStyle::SP_DialogOpenButton);
    fileButton(ID_FILE_SAVE, QStringLiteral("Save"), QStyle::SP_DialogSaveButton);
    fileBar_->addSeparator();
    fileButton(ID_FILE_PRINT, QStringLiteral("Print"), QStyle::SP_FileIcon);
    fileButton(ID_FILE_PRINT_PREVIEW, QStringLiteral("Print Preview"), QStyle::SP_FileDialogContentsView);
    fileBar_->addSeparator();
    fileButton(ID_APP_ABOUT, QStringLiteral("About"), QStyle::SP_MessageBoxQuestion);
    addToolBar(Qt::TopToolBarArea, fileBar_);

    connectBar_ = new QToolBar(QStringLiteral("Sensor connection"), this);
    connectBar_->setObjectName(idName(kConnectBarId));
    connectBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto textButton = [&](QToolBar* bar, int id, const QString& text, const QString& tip) {
        QAction* a = r.action(id);
        if (a->text().isEmpty())
            a->setText(text);
        a->setToolTip(tip);
        bar->addAction(a);
        if (QWidget* w = bar->widgetForAction(a))
            w->setObjectName(idName(id));
        return a;
    };
    for (int n = 1; n <= 32; ++n) {
        textButton(connectBar_, kSensorButtonIds[size_t(n)], QString::number(n), QStringLiteral("Sensor %1").arg(n));
        // Narrow, so the 32 buttons share a row with the file tool bar.
        if (QWidget* w = connectBar_->widgetForAction(r.action(kSensorButtonIds[size_t(n)])))
            w->setFixedWidth(w->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 8);
    }
    connectBar_->addSeparator();
    textButton(connectBar_, ID_CHANNEL_BAR, QStringLiteral("CH"), QStringLiteral("Sensor channel bar"));
    textButton(connectBar_, ID_ONLY_GRAPH_BUTTON, QStringLiteral("Graph"), QStringLiteral("Only graph"))
        ->setCheckable(true);
    addToolBar(Qt::TopToolBarArea, connectBar_);

    addToolBarBreak(Qt::TopToolBarArea);
    channelBar_ = new QToolBar(QString(), this);
    channelBar_->setObjectName(idName(kChannelBarId));
    channelBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Like the dialog bar it was: two rows of 16 push buttons, "CH" and
    // "Trend Only" at the end.
    auto* panel = new QWidget(channelBar_);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 1, 2, 1);
    grid->setSpacing(1);
    const auto pushButton = [&](int id, QAction* a) {
        auto* button = new QToolButton(panel);
        button->setDefaultAction(a);
        button->setObjectName(idName(id));
        button->setAutoRaise(false);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return button;
    };
    for (int n = 1; n <= 32; ++n) {
        const int id = kFirstChannelButtonId + n - 1;
        QAction* a = r.action(id, defaultChannelCaption(n));
        a->setCheckable(true);
        QToolButton* button = pushButton(id, a);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("CH000")) + 8);
        grid->addWidget(button, (n - 1) / 16, (n - 1) % 16);
        channelButtons_[size_t(n)] = button;
    }
    grid->addWidget(pushButton(ID_CONNECT_BAR_BACK, r.action(ID_CONNECT_BAR_BACK, QStringLiteral("CH"))), 0, 16);
    QAction* trendOnly = r.action(ID_TREND_ONLY, QStringLiteral("Trend Only"));
    trendOnly->setCheckable(true);
    grid->addWidget(pushButton(ID_TREND_ONLY, trendOnly), 1, 16);
    channelBar_->addWidget(panel);
    addToolBar(Qt::TopToolBarArea, channelBar_);
}

void CMainFrame::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    const auto pane = [&](int id, const QString& text, bool permanent) {
        auto* label = new QLabel(text, bar);
        label->setObjectName(idName(id));
        if (permanent) {
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->setMinimumWidth(id == ID_INDICATOR_EDPMS ? 150 : 36);
            bar->addPermanentWidget(label);
        } else {
            bar->addWidget(label, 1);
        }
        panes_.emplace_back(id, label);
    };
    pane(kMessagePaneId, QStringLiteral("Ready"), false);
    // Kana, caps, num and scroll lock stay blank: the keyboard's lock state
    // is not read on this platform.
    for (const int id : {ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL})
        pane(id, QString(), true);
    pane(ID_INDICATOR_EDPMS, QStringLiteral("EDPMS UNCONNECTED"), true);
}

QString CMainFrame::statusPaneText(int id) const
{
    for (const auto& [paneId, label] : panes_)
        if (paneId == id)
            return label->text();
    return {};
}

void CMainFrame::loadBarState()
{
    const QByteArray stored = AppProfile::instance().GetProfileString("BarState", "ToolBarState1");
    if (!stored.isEmpty())
        restoreState(QByteArray::fromBase64(stored));
}

void CMainFrame::saveBarState()
{
    const QByteArray state = saveState().toBase64();
    if (!AppProfile::instance().WriteProfileString("BarState", "ToolBarState1", QByteArrayView(state)))
        reportProfileFailure(
            QStringLiteral("The settings could not be written to %1.").arg(AppProfile::instance().filePath()));
}

void CMainFrame::create(bool zoomed, bool splash)
{
    if (zoomed)
        showMaximized();
    else
        show();
    timers_.SetTimer(kDiskCheckTimerId, kDiskCheckPeriodMs);
    if (app().RvltMode)
        timers_.SetTimer(kCompanionWatchTimerId, kCompanionWatchPeriodMs);
    exitConfirmed_ = false;
    (void)splash; // the application shows its splash over the frame
}

// ---------------------------------------------------------------- bars

void CMainFrame::SetChannelButtonCaptions(const ChamberNames& names)
{
    for (int n = 1; n <= 32; ++n) {
        const QString name = fromCp932(names.ChamberName[size_t(n)]).trimmed();
        if (QToolButton* b = channelButtons_[size_t(n)])
            b->defaultAction()->setText(name.isEmpty() ? defaultChannelCaption(n) : name);
    }
}

void CMainFrame::OnViewMainBar()
{
    if (fileBar_->isHidden() && fileBar_->isFloating())
        addToolBar(Qt::TopToolBarArea, fileBar_);
    fileBar_->setHidden(!fileBar_->isHidden());
}

void CMainFrame::OnViewConnectBar()
{
    QToolBar* bar = activeSensorBar_ == 0 ? connectBar_ : channelBar_;
    if (bar->isHidden() && bar->isFloating())
        addToolBar(Qt::TopToolBarArea, bar);
    bar->setHidden(!bar->isHidden());
}

void CMainFrame::OnConnectBarBack()
{
    connectBar_->show();
    channelBar_->hide();
    activeSensorBar_ = 0;
}

void CMainFrame::ShowChannelBar()
{
    connectBar_->hide();
    channelBar_->show();
    activeSensorBar_ = 1;
}

void CMainFrame::forEachSensorWindow(const std::function<void(SensorWindowHandle&)>& f) const
{
    for (int n = 1; n <= 32; ++n)
        if (SensorWindowHandle* w = sensorWindows_[size_t(n)])
            f(*w);
}

void CMainFrame::relayoutGridIfGraphOnly()
{
    if (app().GraphOnly && (frameHooks.gridStillGraphOnly ? frameHooks.gridStillGraphOnly() : gridStillGraphOnly()))
        LayoutOnlyGraph();
}

void CMainFrame::OnDeleteAllBar()
{
    fileBar_->hide();
    (activeSensorBar_ == 0 ? connectBar_ : channelBar_)->hide();
    statusBar()->hide();
    forEachSensorWindow([](SensorWindowHandle& w) { w.HideAllBars(); });
    relayoutGridIfGraphOnly();
    barsShown_ = false;
}

void CMainFrame::OnDisplayAllBar()
{
    fileBar_->show();
    (activeSensorBar_ == 0 ? connectBar_ : channelBar_)->show();
    statusBar()->show();
    const bool graphOnly = app().GraphOnly != 0;
    forEachSensorWindow([graphOnly](SensorWindowHandle& w) {
        if (!graphOnly)
            w.ShowAllBars();
    });
    relayoutGridIfGraphOnly();
    barsShown_ = true;
}

void CMainFrame::OnMenuBarDoubleClick()
{
    if (barsShown_)
        OnDeleteAllBar();
    else
        OnDisplayAllBar();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menuBar() && event->type() == QEvent::MouseButtonDblClick) {
        // Only the empty part of the bar: a double click on a menu title
        // opens that menu.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!menuBar()->actionAt(mouse->position().toPoint()))
            OnMenuBarDoubleClick();
    }
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize && !app().GraphOnly) {
        // A bar that appears (the channel bar, say) takes room from the
        // area: the windows that were inside it stay whole and reachable.
        const auto* resize = static_cast<QResizeEvent*>(event);
        for (QMdiSubWindow* w : mdi_->subWindowList())
            if (!w->isHidden() && !w->isMinimized() && !w->isMaximized())
                w->setGeometry(keepInShrunkArea(w->geometry(), w->minimumSize(), resize->oldSize(), resize->size()));
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::ToggleOnlyGraph()
{
    if (frameHooks.toggleOnlyGraph)
        frameHooks.toggleOnlyGraph();
    else
        toggleGraphOnly();
}

void CMainFrame::LayoutOnlyGraph()
{
    if (frameHooks.layoutOnlyGraph)
        frameHooks.layoutOnlyGraph();
    else if (app().GraphOnly)
        layoutGraphOnlyGrid();
}

void CMainFrame::OnActivate()
{
    if (!app().EdpmsFlag)
        OnEdpmsStatus(2);
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) {
        // A maximised MDI child puts its own title into the main window's;
        // the main window keeps the program's title.
        if (windowTitle() != kMainTitle())
            setWindowTitle(kMainTitle());
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow())
        OnActivate();
    else if (event->type() == QEvent::PaletteChange) {
        // A new palette is this platform's change of the desktop colours.
        syscolor::takeFromPalette(QApplication::palette());
        OnSysColorChange();
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    relayoutGridIfGraphOnly();
}

void CMainFrame::applyLock()
{
    const bool locked = app().SettingsLocked != 0;
    if (locked == lockApplied_)
        return;
    lockApplied_ = locked;
    // Changing the frame's flags hides the window; it comes back as it was.
    const bool wasVisible = isVisible();
    const Qt::WindowStates states = windowState();
    setWindowFlag(Qt::WindowMinimizeButtonHint, !locked);
    setWindowFlag(Qt::WindowCloseButtonHint, !locked);
    if (wasVisible) {
        setWindowState(states);
        show();
    }
}

// ---------------------------------------------------------------- sensor windows

void CMainFrame::setSensorWindow(int n, SensorWindowHandle* window)
{
    if (n < 1 || n > 32)
        return;
    sensorWindows_[size_t(n)] = window;
    sensorWidgets_[size_t(n)] = window ? window->windowWidget() : nullptr;
    sensorHasWidget_[size_t(n)] = !sensorWidgets_[size_t(n)].isNull();
}

SensorWindowHandle* CMainFrame::sensorWindow(int n) const
{
    if (n < 1 || n > 32)
        return nullptr;
    // An entry made with a widget holds only while that widget lives.
    if (sensorHasWidget_[size_t(n)] && sensorWidgets_[size_t(n)].isNull())
        return nullptr;
    return sensorWindows_[size_t(n)];
}

int CMainFrame::activeSensor() const
{
    QMdiSubWindow* active = mdi_->activeSubWindow();
    for (int n = 1; n <= 32; ++n) {
        SensorWindowHandle* w = sensorWindows_[size_t(n)];
        if (!w)
            continue;
        QWidget* widget = w->windowWidget();
        if (widget && active && (widget == active || active->isAncestorOf(widget)))
            return n;
    }
    // Without MDI sub-windows (the headless windows) the only one counts.
    int only = 0;
    for (int n = 1; n <= 32; ++n) {
        if (sensorWindows_[size_t(n)] && !sensorWindows_[size_t(n)]->windowWidget()) {
            if (only)
                return 0;
            only = n;
        }
    }
    return only;
}

CPendrixZTXDoc* CMainFrame::activeDocument() const
{
    const int n = activeSensor();
    return n ? host_.appState().SensorDocument[size_t(n)] : nullptr;
}

void CMainFrame::OnWindowTile()
{
    if (leaveGraphOnlyLayout())
        checkOnlyGraphButton(false);
    // Vertical tiling: a grid filled column by column; the minimised
    // windows keep their row at the bottom of the area.
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    QList<QMdiSubWindow*> shown;
    int iconRow = 0;
    for (QMdiSubWindow* w : windows) {
        if (w->isHidden())
            continue;
        if (w->isMinimized())
            iconRow = std::max(iconRow, w->height());
        else
            shown << w;
    }
    if (shown.isEmpty())
        return;
    // Arranged windows show their bars again.
    forEachSensorWindow([](SensorWindowHandle& w) { w.ShowAllBars(); });
    QRect area = mdi_->viewport()->rect();
    if (iconRow > 0 && area.height() > 2 * iconRow)
        area.setHeight(area.height() - iconRow);
    const QList<QRect> cells = verticalTileCells(int(shown.size()), area);
    for (int i = 0; i < shown.size(); ++i) {
        shown[i]->showNormal();
        // A sensor window is never made smaller than its minimum size.
        shown[i]->setGeometry(placeInCell(cells[i], shown[i]->minimumSize(), area));
    }
}

void CMainFrame::OnWindowCascade()
{
    leaveGraphOnlyLayout();
    forEachSensorWindow([](SensorWindowHandle& w) { w.ShowAllBars(); });
    mdi_->cascadeSubWindows();
}

void CMainFrame::OnWindowArrange()
{
    // The minimised windows side by side from the bottom left corner, in
    // rows upwards when one row is full.
    const QRect area = mdi_->viewport()->rect();
    int x = 0;
    int y = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        if (w->isHidden() || !w->isMinimized())
            continue;
        const QSize size = w->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        w->move(x, y - size.height());
        x += size.width();
    }
}

GraphPenSet& CMainFrame::graphPens()
{
    return host_.graphPens();
}

void CMainFrame::CreateGraphPens()
{
    AppState& a = app();
    rebuildColorPens(host_.graphPens(), a.colorTable, a.TrendChannelBoldFlags);
    forEachSensorWindow([](SensorWindowHandle& w) { w.RedrawNow(); });
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        sub->repaint();
}

void CMainFrame::OnSysColorChange()
{
    rebuildWindowTextPens(host_.graphPens(), QApplication::palette().color(QPalette::WindowText));
    forEachSensorWindow([](SensorWindowHandle& w) { w.UpdateViewSysColors(); });
}

} // namespace ztx
