// `CDlgConPane` (template 131): the control panel of one sensor: the SEM
// voltage slider, the collector, filament and emission current, what the
// FIL button switches, the amplification (shown only when Ctrl is held as
// it opens), and the ON-time hour meters with their alarms and resets.
//
// The panel talks to its sensor through a `ControlPanelLink`, which ends
// every call at once once the sensor window has gone: a panel whose window
// closes while it waits for a reply closes without touching the document.
#pragma once

#include "calibration/control_panel_rules.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QCheckBox;

namespace ztx {

// The sensor as the panel reaches it.
class ControlPanelLink
{
public:
    virtual ~ControlPanelLink() = default;
    // False once the sensor window (and with it the document) has gone.
    virtual bool alive() const = 0;
    virtual int SendCommandTries(const QByteArray& text, QByteArray& reply) = 0;
    virtual int SendCommandMulti(const QByteArray& text, QByteArray& reply) = 0;
    // `CPendrixZTXDoc::SendCommand` with its own report.
    virtual int SendCommand(const QByteArray& text, const QString& label) = 0;
    // The sensor's communication-error status set or cleared.
    virtual void SetCommStatus(bool failed) = 0;
    // The host serial link reports this sensor (HostCOMFlag while it
    // measures in Trend): the panel's errors change no status, show no box.
    virtual bool HostReportsSensor() const = 0;
    // "<CommError> " + text into the sensor's communication log, when it is on.
    virtual void LogCommError(const QString& text) = 0;
    virtual void Pause(int ms) = 0;
};

// The panel's members, as the opener fills and reads them.
struct ConPaneMembers
{
    qint32 m_nFilament = -1;
    qint32 m_nCollector = -1;
    qint32 m_bFilButtonFil = 0, m_bFilButtonRf = 0, m_bFilButtonSem = 0;
    float m_fSemVoltage = 0;
    qint32 m_nAmpGain = -1;
    QString m_strFilHours, m_strSemHours;
    qint32 m_nEmission = -1;
    qint32 m_nSensor = 0;
    qint32 m_nSliderPos = 0;
    qint32 m_nVoltMin = 0, m_nVoltMax = 0;
    qint32 m_nPosMin = 0, m_nPosMax = 0;
    qint32 m_nVoltStep = 0;
    qint32 m_nSensorType = 0;
    qint32 m_nMode = 0;
    qint32 m_bFcAllowed = 0;
    qint32 m_bFilamentOn = 0;
    qint32 m_bMeasuring = 0;
    qint32 m_bFromFile = 0;
    qint32 m_nHeadFamily = 0;
    qint32 m_nFil1Hours = 0, m_nFil2Hours = 0, m_nSemHours = 0;
    qint32 m_bSemHvOn = 0;
    qint32 m_nFil1AlarmHours = 0, m_nFil2AlarmHours = 0, m_nSemAlarmHours = 0;
    // Head facts the opener gives with the members above.
    bool m_hasSem = true;
    int m_filamentCount = 2;
    // The KDW head's recipe allows the 500 and 1000 uA currents ('F').
    bool m_highEmissionAllowed = false;
};

class CDlgConPane : public QDialog, public ConPaneMembers
{
public:
    explicit CDlgConPane(ControlPanelLink& link, QWidget* parent = nullptr);

    // Whether Ctrl is held; tests replace it.
    static std::function<Qt::KeyboardModifiers()>& keyboardModifiers();

    // The panel made ready for its next opening: the members' first values,
    // every control enabled, no result and no focus (what is shown or hidden
    // and the labels an opening changes, OnInitDialog sets at each opening).
    // The panel is built once per sensor window and hidden, not destroyed,
    // when it closes.
    void Reset();

    // The initialisation: caption, slider, enabling, the hour meters. False
    // when an hour meter could not be read (the panel stays, partly set up).
    bool OnInitDialog();

    // ---- the operator's handlers
    // `quiet`: the first step of "Set", whose own check follows.
    void OnSemVoltageKillFocus(bool quiet = false);
    void OnSemVoltageDown();
    void OnSemVoltageUp();
    void OnBnClickedCollectorFc();
    void OnBnClickedCollectorSem();
    void OnBnClickedFilament();
    void OnBnClickedFilReset();
    void OnBnClickedSemReset();
    // "Set".
    void OnOK();

    // Members into the controls (false) or back (true, with the checks);
    // false when a check refused.
    bool UpdateData(bool save);

    // The slider and its voltage can be set (fault-free sensor type).
    bool semUsable() const;
    // Whether the panel's exchange is waiting now (its buttons are off).
    bool exchangeRunning() const { return exchanging_ > 0; }

    QSlider* slider() const { return slider_; }
    QLineEdit* voltageEdit() const { return voltage_; }
    QLabel* kvLabel() const { return kv_; }
    QPushButton* setButton() const { return set_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* filResetButton() const { return filReset_; }
    QPushButton* semResetButton() const { return semReset_; }
    QGroupBox* ampGroup() const { return ampGroup_; }
    QRadioButton* radio(int id) const;
    QCheckBox* check(int id) const;
    QLineEdit* alarmEdit(int id) const;
    QLabel* hoursLabel(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The shown panel's enabled buttons off while it lives; the outermost
    // rest gives them back (so "ZR" and "ZB" of "Set" rest them once).
    class ButtonRest
    {
    public:
        explicit ButtonRest(CDlgConPane& panel);
        ~ButtonRest();
        ButtonRest(const ButtonRest&) = delete;
        ButtonRest& operator=(const ButtonRest&) = delete;
        bool panelAlive() const { return !panel_.isNull(); }

    private:
        QPointer<CDlgConPane> panel_;
        std::vector<QAbstractButton*> resting_;
    };

    // One exchange with the panel's buttons off; false when the window went.
    template <typename F>
    int exchange(F&& f);
    bool readHours(const char* command, qint32& hours);
    void ReportCommError(const QString& command);
    // The members into the controls; the hour texts only with `hours`.
    void fillControls(bool hours);
    // Label 1014 for the voltage.
    void showKiloVolts(float volts);
    void enableSemControls(bool on);
    void setSliderPosition(int position);
    void showEmissionRadios(const EmissionRadios& radios);

    ControlPanelLink& link_;
    int exchanging_ = 0;
    bool inited_ = false;
    bool quietCheck_ = false;
    QSlider* slider_ = nullptr;
    QLabel* semLabel_ = nullptr;
    QLineEdit* voltage_ = nullptr;
    QLabel* kv_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* up_ = nullptr;
    QGroupBox* ampGroup_ = nullptr;
    QPushButton* filReset_ = nullptr;
    QPushButton* semReset_ = nullptr;
    QPushButton* set_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* filHours_ = nullptr;
    QLabel* semHours_ = nullptr;
    // The voltage label 1014 shows; none while it shows no voltage.
    std::optional<float> shownKiloVolts_;
    // Every control, and the buttons an exchange rests, as built.
    QList<QWidget*> controls_;
    QList<QAbstractButton*> buttons_;
    QHash<int, QWidget*> byId_;
    std::vector<QRadioButton*> collectors_, filaments_, emissions_, amps_;
};

} // namespace ztx
