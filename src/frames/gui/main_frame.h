// `CMainFrame`: the multiple-document main window. It carries the file tool
// bar, the sensor connection tool bar or the sensor channel bar and the
// status bar; it receives every result of the sensor workers as a posted
// message and hands it to the sensor's document and window; it keeps the
// program-wide message, alarm and error windows, arms the disk and companion
// timers, closes the program by its rules and writes the profile.
//
// The parts live in their own files: creation, bars and commands here
// (main_frame.cpp), the worker and link messages (main_frame_messages.cpp),
// timers, closing and the modeless windows (main_frame_closing.cpp).
#pragma once

#include "alarms/alarm_sensor_windows.h"
#include "alarms/gui/alarm_windows.h"
#include "connection/sensor_connection.h"
#include "frames/gui/main_frame_services.h"
#include "frames/gui/sensor_window_lookup.h"
#include "measure/document_neighbours.h"
#include "platform/gui/command_table.h"
#include "platform/recent_files.h"
#include "platform/timer_host.h"
#include "view/view_command_ids.h"

#include <QAction>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CPendrixZTXDoc;
class QLabel;
class QMenu;
class QMdiArea;
class QToolBar;
class QToolButton;

namespace ztx {

struct AppState;
class CompanionProbe;
class CDlgSetGraphLayout;
class FixedTextBox;
class MainFrameHost;
struct GraphPenSet;
struct GasNameTable;
class SensorLink;
class SensorMessageEvent;

// The private messages of the links beside the five sensor messages.
inline constexpr int kDiskCheckTimerId = 15;
inline constexpr unsigned kDiskCheckPeriodMs = 3600000;
inline constexpr int kCompanionWatchTimerId = 20;
inline constexpr unsigned kCompanionWatchPeriodMs = 1000;
inline constexpr unsigned kPlcCompanionWatchPeriodMs = 5000;

inline constexpr int ID_INDICATOR_EDPMS = 0xE707;

// Commands of the main frame.
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_APP_EXIT = 57665;
// The entries of the recent-file list in the File menus.
inline constexpr int ID_FILE_MRU_FILE1 = 57616;
inline constexpr int ID_WINDOW_CASCADE = 57650;
inline constexpr int ID_WINDOW_ARRANGE = 57649;
inline constexpr int ID_WINDOW_TILE = 32849;
inline constexpr int ID_VIEW_MAIN_BAR = 32802;
inline constexpr int ID_VIEW_CONNECT_BAR = 32803;
inline constexpr int ID_CONNECT_BAR_BACK = 2581; // "CH" on the channel bar
inline constexpr int ID_TREND_ONLY = 2582;
inline constexpr int ID_DELETE_ALL_BAR = 32951;
inline constexpr int ID_DISPLAY_ALL_BAR = 32953;
inline constexpr int ID_ONLY_GRAPH_SET = 32955;
inline constexpr int ID_ONLY_GRAPH = 32957;
inline constexpr int ID_HE_CALIB_LOG = 32857;
inline constexpr int ID_GAS_NAME = 32868;
inline constexpr int ID_ALARM_DISPLAY = 32882;

// What later parts bring to the main frame's commands; each may be empty.
struct MainFrameHooks
{
    // `CMainFrame::LayoutOnlyGraph` and whether every sensor placed in the
    // grid still has its graph-only flag.
    std::function<void()> layoutOnlyGraph;
    std::function<bool()> gridStillGraphOnly;
    // `CMainFrame::ToggleOnlyGraph` (button 32960). Default: the flag alone.
    std::function<void()> toggleOnlyGraph;
    // 32857: the active sensor's He calibration log window.
    std::function<void(int sensor)> openHeCalibLogWindow;
    // 32868: the gas-name dialog on a copy of the names; true on OK.
    std::function<bool(GasNameTable& names)> editGasNames;
    // `WM_PLC_LINK_ERROR` / `WM_PLC_LINK_OK`: the PLC link's own error flag.
    std::function<void(bool on)> plcLinkError;
    // 32955: runs the "Setting Layout" dialog (tests answer it here).
    std::function<int(CDlgSetGraphLayout& dialog)> runGraphLayoutDialog;
    // Where 32955 writes the layout; empty: Graph_Layout.INI of the program folder.
    QString graphLayoutFile;
};

class CMainFrame : public QMainWindow,
                   public MainFrameServices,
                   public MainFrame,
                   public ConnectionServices,
                   public AlarmSensorWindows
{
    Q_OBJECT
public:
    // Builds the frame with its bars and menu, not yet shown. The host may be
    // an application object that has not run its start-up.
    explicit CMainFrame(MainFrameHost& host, QWidget* parent = nullptr);
    // The destruction steps run here unless OnDestroy ran already.
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // The start-up's part: the first show state ("Zoomed"), timer 15, in RVLT
    // mode timer 20, the exit-confirmed flag cleared, then the splash.
    void create(bool zoomed, bool splash);

    MainFrameHooks frameHooks;
    // Whether the companion runs; a process probe unless a test sets another.
    void setCompanionProbe(std::unique_ptr<CompanionProbe> probe);

    // ---- MainFrameServices
    QMainWindow* window() override { return this; }
    void ShowDiskErrorMessage(const QString& text) override;
    void CloseDiskErrorMessage() override;
    void SetChannelButtonCaptions(const ChamberNames& names) override;
    void ToggleOnlyGraph() override;
    void ShowChannelBar() override;
    void setSensorLink(SensorLink* link) override;
    MainFrame* documentServices() override { return this; }
    ConnectionServices* connectionServices() override { return this; }
    AlarmWindows* alarmWindows() override { return &alarms_; }

    // ---- the document's neighbour
    void ShowMainMessage(const QString& text) override;
    void CloseMainMessage() override;
    int MessageBox(const QString& text, const QString& caption, int kind) override;
    void SaveSensorSettings(int n) override;
    void AddRecentFile(const QString& path) override;
    void OnTile() override { OnWindowTile(); }

    // The recent-file list in a File menu, in front of `before` (the sensor
    // window's menu carries it too); its entries open their files.
    void addRecentFilesTo(QMenu* menu, QAction* before);
    const RecentFileList& recentFiles() const { return recentFiles_; }
    void OpenRecentFile(int index);

    // ---- the main-window half of the connection's services
    void ShowConnectingMessage(int n) override;
    void CloseConnectingMessage() override;
    void LayoutOnlyGraph() override;

    // ---- the sensor windows as the alarm list's Reset Error reaches them
    CPendrixZTXDoc* SensorDocument(int n) override;
    void DestroySensorErrorReport(int n) override;
    void OnLocalMode(int n) override;
    void OnRemoteMode(int n) override;

    // ---- the sensor windows
    void setSensorWindow(int n, SensorWindowHandle* window);
    SensorWindowHandle* sensorWindow(int n) const;
    // The sensor of the active sensor window; 0 when there is none.
    int activeSensor() const;
    CPendrixZTXDoc* activeDocument() const;
    QMdiArea* mdiArea() const { return mdi_; }

    // ---- worker and link messages
    void OnSensorData(int n, int length, const QByteArray& reply);
    void OnSensorRunState(int n, int state);
    void OnSensorDegasData(int n, int length, const QByteArray& reply);
    void OnSensorStartFailed(int n);
    void OnSensorGaugeData(int n, int length, const QByteArray& reply);
    void OnSensorStatusData(int n, const QByteArray& reply);
    void OnEdpmsStatus(int state);
    void OnPlcLinkError();
    void OnPlcLinkOk();
    void OnShowAlarmDisp();
    void ShowPlcError(bool show);

    // ---- timers, closing and the modeless windows
    TimerHost& timers() { return timers_; }
    void OnTimer(int id);
    // The PLC link's watch of the companion: timer 20 at 5000 ms.
    void ArmCompanionWatch(unsigned ms = kPlcCompanionWatchPeriodMs);
    bool companionMode() const;
    void OnAppExit();
    void OnAlarmDisplay();
    void OnGasName();
    void OnHeCalibLog();
    // The destruction steps (base destruction, the saving box, the profile,
    // the pens and the link); once.
    void OnDestroy();
    void CreateGraphPens() override;
    // The application's pens, which every graph view draws with.
    GraphPenSet& graphPens();
    void OnSysColorChange();
    // The double click on the menu bar.
    void OnMenuBarDoubleClick();
    void OnActivate();
    // The bars.
    void OnViewMainBar();
    void OnViewConnectBar();
    void OnConnectBarBack();
    void OnDeleteAllBar();
    void OnDisplayAllBar();
    void OnWindowTile();
    void OnWindowCascade();
    // 57649: the minimised windows in a row along the bottom of the area.
    void OnWindowArrange();
    // 32955 "Only Grap&h Set".
    void OnOnlyGraphSet();
    // Tool-bar button 32960 as the graph-only layout checks it.
    bool onlyGraphButtonChecked() const { return onlyGraphButtonChecked_; }

    // ---- state, for the windows of other parts and for tests
    bool exitConfirmed() const { return exitConfirmed_; }
    int activeSensorBar() const { return activeSensorBar_; }
    bool barsShown() const { return barsShown_; }
    int alarmDisplayOn() const { return alarms_.AlarmDisplayOn; }
    int plcLinkError = 0; // the PLC link's error flag
    QToolBar* fileBar() const { return fileBar_; }
    QToolBar* connectBar() const { return connectBar_; }
    QToolBar* channelBar() const { return channelBar_; }
    QString statusPaneText(int id) const;
    const std::vector<int>& menuCommandList() const { return menuCommands_; }
    // 128 (the main window's own menu), 129 (a sensor window's) or 137
    // (the He calibration log window's: the Window menu only).
    int shownMenu() const;
    // The modeless windows, while they exist.
    FixedTextBox* connectingBox() const;
    FixedTextBox* mainMessageBox() const;
    QWidget* diskErrorBox() const;
    QWidget* plcErrorBox() const;
    QWidget* alarmDisplay() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createBars();
    void createStatusBar();
    void createMenu();
    void registerCommands();
    void installChain();
    void loadBarState();
    void saveBarState();
    void rebuildMenuCommandList();
    void attachMenu(QMenu* menu);
    void showMenuOfActiveWindow();
    void applyLock();
    void relayoutGridIfGraphOnly();
    // The graph-only layout (main_frame_graph_only.cpp).
    QSize graphOnlyClient() const;
    void layoutGraphOnlyGrid();
    bool gridStillGraphOnly() const;
    // False when the layout was not on.
    bool leaveGraphOnlyLayout();
    void toggleGraphOnly();
    void checkOnlyGraphButton(bool on);
    void forEachSensorWindow(const std::function<void(SensorWindowHandle&)>& f) const;
    bool closeRefusedForCalibration();
    void reportProfileFailure(const QString& error);
    void showRecentFiles();
    void handleSensorMessage(const SensorMessageEvent& e);
    void reportLinkError(int n, const QString& text);
    AppState& app();

    MainFrameHost& host_;
    CommandTable commands_;
    TimerHost timers_;
    std::unique_ptr<CompanionProbe> probe_;
    SensorLink* link_ = nullptr;
    std::array<SensorWindowHandle*, 33> sensorWindows_{};
    // The widgets of the entries: a window deleted without leaving the
    // lookup is seen gone here, so no late message reaches it.
    std::array<QPointer<QWidget>, 33> sensorWidgets_{};
    std::array<bool, 33> sensorHasWidget_{};

    QMdiArea* mdi_ = nullptr;
    QToolBar* fileBar_ = nullptr;
    QToolBar* connectBar_ = nullptr;
    QToolBar* channelBar_ = nullptr;
    std::array<QToolButton*, 33> channelButtons_{};
    std::vector<std::pair<int, QLabel*>> panes_;

    // The two message windows, each through a guarded pointer: a window
    // that goes by itself leaves no dangling pointer behind.
    QPointer<FixedTextBox> connecting_;
    QPointer<FixedTextBox> mainMessage_;
    std::vector<int> menuCommands_;
    QList<QMenu*> mainMenus_;
    QList<QMenu*> sensorMenus_;
    QList<QMenu*> historyMenus_;
    RecentFileList recentFiles_;
    // The separator behind the recent files of each menu that shows them.
    std::vector<QPointer<QAction>> recentSeparators_;
    bool exitConfirmed_ = true;
    int activeSensorBar_ = 0;
    bool barsShown_ = true;
    bool onlyGraphButtonChecked_ = false;
    bool layingOutGrid_ = false;
    bool lockApplied_ = false;
    bool destroyed_ = false;
    bool profileFailureShown_ = false;
    // The alarm list, the free-space and the PLC boxes and the alarm log's
    // sink. Last, so that it goes before the frame's windows.
    AlarmWindows alarms_;
};

} // namespace ztx
