// `CDlgSensUnitMaint` (353): the service engineer's window on one sensor's
// control unit. It sends a raw command and lists the command log's tail,
// runs the FC and SEM offset adjustments and polls for their end, initialises
// the unit's table of mass-number calibration and reads its sixteen status
// readings. While it stands the unit is in command mode 0 ("CM0"); closing
// it returns the unit to mode 2 ("CM2").
//
// Each exchange pumps events between its tries, so a tick, a Cancel or a
// close can arrive while one is waiting for its reply: the window runs one
// exchange at a time, skips a tick that comes meanwhile and holds any other
// action until the exchange has returned.
#pragma once

#include "platform/timer_host.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class CPendrixZTXDoc;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ztx {

class CDlgFsmMaint;
class CDlgFsmMaintC;
class SensorCommands;

// The sensor window the maintenance window belongs to: it keeps the
// sensor's maintenance-open flag and its FIL button.
class MaintenanceOwner
{
public:
    virtual ~MaintenanceOwner() = default;
    // The window closed by its own Cancel: the flag clears and FIL comes back.
    virtual void MaintenanceWindowClosed() = 0;
};

// `MaintStepState`.
inline constexpr int kMaintRunning = 0;
inline constexpr int kMaintFinished = 1;
inline constexpr int kMaintDeclined = 2;
inline constexpr int kMaintStopped = 3;

inline constexpr int IDT_FC_OFFSET_POLL = 800;
inline constexpr int IDT_SEM_OFFSET_POLL = 801;
inline constexpr int IDT_MASS_TABLE_WAIT = 802;

// `MaintStopMarker`: one value for every maintenance window of the program.
// A stop writes its timer id; the next tick of any window then skips its
// completion poll once.
extern int MaintStopMarker;

// `HeadMassRangeTable`: the first-and-last-mass command of a model label
// (exact and case-sensitive), the empty command for any other label.
QByteArray headMassRangeCommand(const QByteArray& modelLabel);
// The free command as sent: a-z upper-cased outside the double-byte
// characters of code page 932 (a lead byte takes its trail byte along).
QByteArray upperCaseCommand(const QByteArray& text);
// The answer list's lines: from the start of `path` to its end or its first
// empty line, the last `keep` of them; none when the file cannot be read.
std::vector<QByteArray> readAnswerLines(const QString& path, int keep = 1000);

class CDlgSensUnitMaint : public QDialog
{
    Q_OBJECT

public:
    CDlgSensUnitMaint(CPendrixZTXDoc& doc, QWidget* parent);
    ~CDlgSensUnitMaint() override;

    // ---- the members the inspection reads and sets
    int m_sensorNo = 0;
    QString m_lastFcStatus;
    QString m_lastSemStatus;
    QPointer<CDlgFsmMaintC> m_fcProgress;
    QPointer<CDlgFsmMaintC> m_semProgress;
    QPointer<CDlgFsmMaint> m_massTableBox;
    QString m_commandText;
    int m_fcOffsetState = 0;
    int m_semOffsetState = 0;
    int m_inspectionMode = 0;

    // Whom the window's Cancel tells; the frame detaches itself when it goes.
    MaintenanceOwner* owner = nullptr;
    // Runs the modal boxes (confirmation, result, status readings); exec()
    // unless a test scripts it.
    std::function<int(QDialog& box)> runBox;

    void OnInitDialog();
    // Enter: nothing.
    void accept() override {}
    // "Cancel", Esc and the close box.
    void reject() override { OnCancel(); }
    void OnCancel();
    // Ends the window without a command and without touching its owner (the
    // inspection has sent "CM2" itself).
    void DestroyWindow();

    void OnBnClickedSend();
    void OnBnClickedAdjustFcOffset();
    void OnBnClickedAdjustSemOffset();
    void OnBnClickedInitMassTable();
    void OnBnClickedStatusCheck();
    void OnTimer(int id);
    void FinishMaintStep(int timerId, int sensorNo);
    // The progress box's Cancel: the stop, once no exchange runs.
    void RequestFinishMaintStep(int timerId, int sensorNo);
    void ShowStepResult(int kind);

    void SendHeadMassRange();
    void SendFcOffsetSequence();
    void SendSemOffsetSequence();
    void SendStopSequence(int kind);
    int SendInitMassTable();
    void SendInitMassTableQuiet();
    bool ReadAdjustStatus(QString& status, int timerId);
    bool ReadStatusBlock(const QByteArray& command, std::array<QString, 4>& readings, int timerId);
    void RefreshAnswerList();

    TimerHost& timers() { return timers_; }
    QListWidget* answerList() const { return answers_; }
    QLineEdit* commandEdit() const { return edit_; }
    QPushButton* button(int id) const;
    // The list's horizontal extent: its widest kept line plus the font's
    // average character width.
    int answerExtent() const { return extent_; }
    bool exchangeRunning() const { return exchanges_ > 0; }
    bool closing() const { return closing_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Exchange;
    struct Step
    {
        const char* command;
        const char* label;
    };
    // False when the window went while they were sent.
    bool sendSteps(const Step* steps, int count);
    SensorCommands& commands();
    int send(const QByteArray& text, const QString& label);
    void pause(int ms);
    // Runs `action` now, or once the running exchange has returned.
    void whenIdle(std::function<void()> action);
    void runHeld();
    void enableActions(bool on);
    void adjustOffset(bool sem);
    int runModal(QDialog& box);
    void finishClose();

    CPendrixZTXDoc& doc_;
    TimerHost timers_;
    QLineEdit* edit_;
    QListWidget* answers_;
    std::array<QPushButton*, 4> actions_{};
    bool semDisabled_ = false;
    int exchanges_ = 0;
    bool closing_ = false;
    bool closeHeld_ = false;
    std::vector<std::function<void()>> held_;
    int extent_ = 0;
};

} // namespace ztx
