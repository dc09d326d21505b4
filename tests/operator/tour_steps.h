// Step sequences most tours share: sensors connecting, runs started and
// stopped by the windows' own FIL and MES buttons, Save As looked at, and
// the closing steps.
#pragma once

#include "tour.h"

#include <QStringList>
#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class CPendrixZTXDoc;
class QWidget;

namespace ztx {
class CChildFrame;
}

namespace tour {

inline constexpr int kFilButton = 1010;
inline constexpr int kMesButton = 1022;

// The document of live sensor n's window, null when none is open.
CPendrixZTXDoc* liveDocument(int n);
// The lines of today's alarm log files (AlarmLog/A_yyMMdd_NN.TXT), in file order.
QStringList alarmLogLinesToday();
// The open modal window when its object name is `name`, else null.
QWidget* modalNamed(const QString& name);
// Clicks the dialog's push button "id_<id>" as a user does: false when it is
// missing or disabled.
bool pressDialogButton(QWidget* dialog, int id);
// The bytes of a file of the program folder, empty when it cannot be read.
QByteArray programFileBytes(const char* name);
// The titles of sensors' windows and whether their FIL is enabled.
QString sensorWindowsSeen(const std::vector<int>& sensors);

// The start-up completes and every sensor of `sensors` connects (its FIL
// button enabled, or its window in Remote mode, where FIL is the plant's).
void waitForSensors(Tour& t, const std::vector<int>& sensors);
// FIL (unless the filament is on), then MES, on each sensor; waits until each measures with a record.
void startRuns(Tour& t, const std::vector<int>& sensors);
// MES on each measuring sensor; waits until each stopped.
void stopRuns(Tour& t, const std::vector<int>& sensors);
// The closing steps: runs still going stop, then File > Exit.
void closeTour(Tour& t, const std::vector<int>& sensors);
// A dialog a failed step left open is closed by its close box, innermost
// first, so that File > Exit reaches the main window.
void closeDialogsLeftOpen(Tour& t);
// In the open Recipe dialog, a click on the row of recipe `slot`; with
// `orBlank` a blank row (the filtered list's stand-in for an empty slot)
// will do. False while no such row is listed.
bool clickRecipeRow(int slot, bool orBlank = false);
// Sensor n's Recipe dialog (Sensor > Recipe...): a click on the row of
// recipe `slot`, then Select. The flag it gives is set once the command has
// returned: the dialog closes before the recipe's download to the sensor,
// which serves events while it waits, and only after it are the document
// and the profile settled.
std::shared_ptr<bool> chooseRecipe(Tour& t, int n, int slot);
// Save As of `window` (made the active window first): the dialog opens in
// sensor n's data folder; it is cancelled.
void saveAsOffersTheDataFolder(Tour& t, const QString& what, std::function<ztx::CChildFrame*()> window, int n);

// A command sent as a click on its item, with a flag set once the command
// has returned: its dialog goes from the screen before the modal loop ends,
// and what the command does with the answer follows only then.
std::shared_ptr<bool> sendToEnd(Tour& t, int id, const QString& what);

} // namespace tour
