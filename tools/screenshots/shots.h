// What the screenshot program's areas share: where the pictures go, how a
// window is grabbed with its caption, how a modal dialog that a command
// opens is caught, and the registry of the areas.
//
// Each area of the program (frames, recipes, alarms, data files, ...) keeps
// its windows in a file of its own, shots_<area>.cpp, and registers one
// function with ZTX_SHOT_AREA(order, name, function): the program runs the
// areas by their order once the start-up has run and the sensor windows of
// screenshots.cpp are open. A new window goes into its area's file (or a new
// file listed in CMakeLists.txt); no other file changes, so two developers
// adding windows do not meet.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class CPendrixZTXApp;
class CPendrixZTXDoc;
class QDialog;
class QWidget;

namespace ztx {
class AlarmLogHost;
class CChildFrame;
class CMainFrame;
} // namespace ztx

namespace shots {

// What every area gets: the application after its start-up, its main
// window, the alarm log the start-up made, and a way to open a sensor window
// of its own over a document that `fill` gives its recipe and records.
struct Context
{
    CPendrixZTXApp& app;
    ztx::CMainFrame& frame;
    ztx::AlarmLogHost& alarmLog;
    QString folder;
    std::function<ztx::CChildFrame*(int sensor, const std::function<void(CPendrixZTXDoc&)>& fill,
                                    const QString& title)>
        openSensorWindow;
    bool ok = true;
};

// Shows the window, lets it lay out and writes <folder>/<name>.png. A top
// level window (the main window, a dialog) gets a title bar drawn above
// it with its own caption and the buttons its window flags ask for: the
// offscreen platform draws no window frame. A sensor window, an MDI child,
// draws its caption itself.
bool save(QWidget& window, const QString& folder, const QString& name);
void save(Context& context, QWidget& window, const QString& name);

// The next modal dialog that opens (within a few seconds) is handed to
// `act`, inside its own modal loop; the dialog is rejected after `act`
// unless `act` closed it. Arm it just before the command that opens it.
void onNextModal(std::function<void(QDialog&)> act);
// A modal dialog that no onNextModal waits for is written as
// unexpected_<n>.png, closed and counted: the run then fails.
void watchUnexpectedModals(const QString& folder);
int unexpectedModals();

// The file name of a window's class: "CDlgRcpSelect" -> "dlg_rcp_select",
// "ztx::CDlg_Gas_Define" -> "dlg_gas_define".
QString snakeName(const QWidget& window);

// Fails when two of the PNG files written so far hold the same bytes, or
// one name was written twice, naming them.
bool noTwoAlike();

using AreaFunction = void (*)(Context&);
struct Area
{
    int order;
    const char* name;
    AreaFunction run;
};
std::vector<Area>& areas();
struct Registrar
{
    Registrar(int order, const char* name, AreaFunction run) { areas().push_back({order, name, run}); }
};

} // namespace shots

#define ZTX_SHOT_AREA(order, name, function) \
    static const shots::Registrar shotArea_##function { order, name, function }
