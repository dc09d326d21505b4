// `CDlgAlmDisp`: the modeless "Alarm Display" window of the main window
// (template 269). It opens with today's alarm log files and then shows every
// line the alarm log writes; the list keeps about a thousand lines and
// follows the newest line only while the operator looks at the end.
//
// "Reset Error" (1029) closes every open sensor error report and takes each
// affected sensor in Remote mode to Local and back to Remote, one sensor
// after the other, in a loop of its own that keeps the program live. The
// window may be closed meanwhile: it is then freed once the loop returns.
#pragma once

#include "platform/timer_host.h"

#include <QByteArray>
#include <QDialog>
#include <QListWidget>
#include <QString>

class QPushButton;
class CPendrixZTXDoc;

namespace ztx {

struct AppState;
class AlarmSensorWindows;

// The list box 1608: exactly 11 rows in view, scrolled by whole rows, lines
// kept in the order they arrive. The top index is the first row in view.
class AlarmListView : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int kVisibleRows = 11;

    explicit AlarmListView(QWidget* parent);

    int topIndex();
    // As far down as the list goes when the index is past the last full page.
    void setTopIndex(int index);
    int rowHeight() const { return rowHeight_; }

private:
    int rowHeight_;
};

} // namespace ztx

class CDlgAlmDisp : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kLineCap = 1000;
    static constexpr int kStepTimerId = 1;
    static constexpr unsigned kStepTimerMs = 500;
    static constexpr quint32 kStepGuardMs = 10000;

    // What the window reads: the connected sensors, the folder of the alarm
    // log (empty: nothing to load) and the sensor windows of Reset Error
    // (null: the documents of the application state, without windows).
    struct Context
    {
        const ztx::AppState* app = nullptr;
        ztx::AlarmSensorWindows* sensors = nullptr;
        QString alarmLogFolder;
    };

    // Builds the window on `owner` (the main window), places it and loads
    // today's files; the creator shows it.
    CDlgAlmDisp(QWidget* owner, Context context);
    ~CDlgAlmDisp() override;

    // `WM_ALARMDISP_ADDLINE`: one line of the log, as its bytes.
    void AddLine(const QByteArray& line);
    void LoadTodayAlarmFiles();
    // `WM_ALARMDISP_RELOAD`.
    void OnReloadAlarmFiles();
    // Button 1029.
    void OnBnClickedLocalRemoteStep();
    void OnTimer(int id);
    // Button 1 and Enter: hidden and freed; the main window forgets it.
    void OnOK();
    // The owner closes the window (command 32882, the end of the program):
    // freed now, or after a Reset Error run that is going on.
    void Release();

    qint32 LocalRemoteStepPhase = 0;
    qint32 LocalRemoteStepSensor = 0;

    ztx::AlarmListView* AlarmListBox() const { return list_; }
    ztx::TimerHost& timers() { return timers_; }
    bool resetRunning() const { return running_; }

    void accept() override { OnOK(); }

signals:
    // The window is done with (OK or Release); it may live on until its
    // Reset Error run returns.
    void released();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog(QWidget* owner);
    CPendrixZTXDoc* documentOf(int sensor) const;
    void runStep(int sensor);

    Context context_;
    ztx::AlarmListView* list_;
    QPushButton* resetButton_;
    ztx::TimerHost timers_;
    bool running_ = false;
    bool inModeCommand_ = false;
    bool releasing_ = false;
    bool placed_ = false;
};
