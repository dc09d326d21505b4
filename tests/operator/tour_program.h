// What a tour reaches of the running program: its windows as a user finds
// them on the screen and its commands as their menu items and buttons send
// them. Read-only except for the user's own gestures (a click, a command).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CPendrixZTXApp;
class CPendrixZTXDoc;
class QMainWindow;
class QPushButton;
class QWidget;

namespace ztx {
class CChildFrame;
class CMainFrame;
} // namespace ztx

namespace tour {

// The application object once the start-up has completed; null before.
CPendrixZTXApp* startedApp();
ztx::CMainFrame* mainFrame();
// The open window of live sensor n, null when none.
ztx::CChildFrame* sensorWindow(int n);
// The windows of data files opened from disk, in the order they opened.
std::vector<ztx::CChildFrame*> fileWindows();
// The window's own button with object name "id_<id>", null when none.
QPushButton* windowButton(QWidget* window, int id);
// Clicks the window's button "id_<id>" (a push button, or the button of a
// bar's command) as a user does: nothing when it is missing, hidden or
// disabled (false then).
bool clickButton(QWidget* window, int id);

// Sends command id as a click on its menu item or bar button does: through
// the command router's action, only while its update pass enables it.
// False when it is not enabled now.
bool sendCommand(int id);
// The router's update pass for id in the chain of the active window.
bool commandEnabled(int id);
// Whether some part of the active window's chain handles id.
bool commandHandled(int id);
// Makes `window` the active sub-window, as a click on its caption does.
void activate(ztx::CChildFrame* window);

// The window's title as its caption shows it.
QString titleOf(QWidget* window);

} // namespace tour

namespace tour {

// Whether the graph area of the window's view shows a pixel in a colour of
// the records (a bar, the total, a channel's pen), not only the empty
// graph's background and grid. `why` says what was seen otherwise.
bool recordsDrawn(ztx::CChildFrame* window, QString* why);

// The data files of sensor n in its data folder (the program folder's Sn).
QStringList dataFilesOf(int n);

} // namespace tour

namespace tour {

class Tour;

// Whether the window shows what a full draw of its own kind shows right
// now: the view is grabbed as it is, drawn in full, grabbed again, and the
// two compared. A stale picture, or texts of another kind left in it,
// differ. Both grabs are saved as <picture>-shown and <picture>-full when
// they differ; `why` names the box around the differing pixels.
bool showsItsFullDraw(Tour& t, ztx::CChildFrame* window, const QString& picture, QString* why);

} // namespace tour
