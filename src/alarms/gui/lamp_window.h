// What the three Error & Warning lamp windows share: a modeless window owned
// by its sensor window, its sensor number, timer 1 of 300 ms that refreshes
// it while it is shown, the lamps as bordered pictures, the Stop Output
// buttons and Close/Esc, which only stop the timer and hide the window.
//
// The window is a child of the sensor window and goes with it. It looks up
// its document at every refresh and every button, and does nothing while
// there is none, so a window that outlives its document reads nothing.
#pragma once

#include "alarms/lamp_states.h"
#include "platform/timer_host.h"

#include <QDialog>

#include <array>

class CPendrixZTXDoc;
class QLabel;
class QPushButton;

namespace ztx {

class CColorStatic;
struct AppState;

inline constexpr int kLampTimer = 1;
inline constexpr int kLampPeriodMs = 300;
inline constexpr int kStopErrorButton = 1029;
inline constexpr int kStopWarningButton = 1030;

class LampWindow : public QDialog
{
    Q_OBJECT
public:
    // `closeBox`: the title bar carries the system menu and its close box.
    LampWindow(QWidget* parent, AppState& app, int width, int height, bool closeBox);

    int SensorNo = 0;

    // The document of `SensorNo` from the application's document table, or
    // none (no such sensor, or its window has gone).
    CPendrixZTXDoc* document() const;
    TimerHost& timers() { return timers_; }
    AppState& app() const { return app_; }

    // Brings the labels and headings up to date from the own document.
    virtual void UpdateLabels() {}
    virtual void UpdateLamps() = 0;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // A lamp at x, y (dialog units) with the inactive image.
    QLabel* addLamp(int id, int x, int y, int width, int height);
    static void setLamp(QLabel* lamp, LampImage image);
    // A row label: sunken, its text centred vertically; coloured by its owner.
    CColorStatic* addColourLabel(int id, int x, int y, int width, int height);
    static void sinkRowLabel(QLabel* label);
    // The channel labels 1..20 from the own document: each in its channel's
    // colour, " Ch%d  %3d" or " Ch%d %3d" with its mass, enabled while the
    // channel is on; Ch20 disabled while `ch20Off`. False without a document.
    bool updateChannelLabels(const std::array<CColorStatic*, 21>& labels, bool ch20Off);
    // The group box "Stop Output" and its two buttons at the template's places.
    void addStopOutput(int x, int y, int width, int height, int buttonsY, int buttonHeight);
    // "Error" (type 1) and "Warning" (2): the stop flag, the document's
    // reset of that type with the reason " (Stop Output)", then the lamps.
    void stopOutput(int type);
    // The document's reset: the trend outputs unless the window says otherwise.
    virtual void resetOutputs(CPendrixZTXDoc& doc, int type);

private:
    AppState& app_;
    TimerHost timers_;
};

} // namespace ztx
