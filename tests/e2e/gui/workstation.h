// A workstation without windows, end to end: the simulator as a process of its
// own on loopback, the application object, the sensor link with its workers,
// the connection of the sensor, its document and the run control of its
// window. The program's main frame, on the offscreen platform, receives the
// workers' messages and routes them; a headless sensor window keeps the
// window's timers on the platform's timer host, records what the run control
// asked of the window and stands in the main frame's lookup of sensor
// windows. Boxes go to a recording message service.
#pragma once

#include "common/temp_home.h"
#include "simulator_process.h"

#include "app/gui/pendrix_ztx_app.h"
#include "connection/sensor_connection.h"
#include "frames/gui/main_frame.h"
#include "frames/gui/sensor_window_lookup.h"
#include "interfaces/analog_boards.h"
#include "interfaces/plc_interface.h"
#include "interfaces/remote_com.h"
#include "measure/pendrix_doc.h"
#include "measure/run_control.h"
#include "measure/run_files.h"
#include "platform/gui/message_service.h"
#include "platform/timer_host.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_messages.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace e2e {

class Workstation;

// The sensor window of one sensor, without a window.
class HeadlessSensorWindow : public ztx::SensorWindow,
                             public ztx::GraphView,
                             public ztx::RunControlFrame,
                             public ztx::RunControlView,
                             public ztx::RunLink,
                             public ztx::RunFiles,
                             public ztx::SensorWindowHandle
{
public:
    HeadlessSensorWindow(CPendrixZTXDoc& doc, Workstation& station);

    // ---- SensorWindowHandle
    ztx::RunControl* runControl() override { return runControl_.get(); }

    ztx::TimerHost& timers() { return timers_; }

    // What the window was asked, one line each ("SetMeasureLamp 1", ...).
    QStringList calls;
    // Every arming of a timer, (id, ms), in order.
    std::vector<std::pair<int, int>> timerSets;
    bool reportAcknowledged = false;
    int reportsOpened = 0;
    int reportBits = 0;
    int runsEnded = 0;
    int abnormalEnds = 0;

    int callCount(const QString& call) const { return int(calls.count(call)); }

    // ---- SensorWindow
    void SetPPErrorLamp(int state) override;
    void SetPPWarningLamp(int state) override;
    void SetTpSetpointLamp(int state) override;
    void SetTpInterlockLamp(int state) override;
    void SetSemLamp(int state) override;
    void StartStopMeasurement(bool start) override;
    void ShowChildMessage(const QString& text) override;
    void CloseChildMessage() override;
    void SetTimer(int id, int ms) override;
    void KillTimer(int id) override;
    int MessageBox(const QString& text, const QString& caption, int kind) override;
    void SetTitle(const QString& title) override;
    void ApplyLocalRemoteMode(int remote, int tpArg) override;
    void ShowStopNotice(const QString& text, const QString& caption) override;
    void SwitchFilament(bool on, bool enableMes) override;

    // ---- GraphView
    void RefreshScanGraph() override;
    void DrawTrendGraph() override;
    void LayoutAnalogView() override;
    void DrawCalibPanel() override;

    // ---- RunControlFrame
    void SetFilamentLamp(int state) override;
    void SetRfLamp(int state) override;
    void SetMeasureLamp(int state) override;
    void SetExtInterlockLamp(int state) override;
    void EnableFilButton(bool enable) override;
    void EnableMesButton(bool enable) override;
    void CheckMesButton(bool pressed) override;
    void OpenSensorErrorReport(int sensorNo, int errorBits) override;
    bool SensorErrorReportAcknowledged() override { return reportAcknowledged; }
    void DestroySensorErrorReport() override;
    void ShowInterlockStatus(int sensorNo, int errorBits) override;

    // ---- RunControlView
    void DrawDegasPanel() override;
    void SetDegasButtonText(const QString& text) override;
    void EnableDegasButton(bool enable) override;
    // A real graph view that also gets the degas calls, when a test shows one.
    ztx::RunControlView* shownView = nullptr;

    // ---- RunLink
    bool StartMeasurement(int sensor) override;
    void StopMeasurement(int sensor) override;
    bool IsBusy(int sensor) override;
    void SetStatusCheckInProgress(int sensor, bool running) override;
    bool IsGaugePending(int sensor) override;
    void AppendCommError(int sensor, const QByteArray& text) override;

    // ---- RunFiles: counted, and with the option on handed to the sensor
    // window's own run files.
    bool OpenRunFiles(CPendrixZTXDoc& doc) override;
    bool CsvFolderExists(CPendrixZTXDoc& doc) override;
    void EndRun(CPendrixZTXDoc& doc, bool abnormal) override;

private:
    CPendrixZTXDoc& doc_;
    Workstation& station_;
    ztx::DocumentRunFiles files_;
    ztx::TimerHost timers_;
    std::unique_ptr<ztx::RunControl> runControl_;
};

// The connection's services: the main frame's half from the main frame, the
// headless sensor windows, which enter the main frame's lookup.
class HeadlessConnectionServices : public ztx::ConnectionServices
{
public:
    explicit HeadlessConnectionServices(Workstation& station) : station_(station) {}

    void ShowConnectingMessage(int n) override;
    void CloseConnectingMessage() override;
    int MessageBox(const QString& text, const QString& caption, int kind) override;
    void LayoutOnlyGraph() override;
    bool OpenSensorWindow(CPendrixZTXDoc& doc, ztx::DocumentNeighbours& neighbours) override;
    void CloseSensorWindow(CPendrixZTXDoc& doc) override;
    // The host link of the options, when there is one.
    ztx::DocumentNeighbours PlantNeighbours(int n) override;
    int OpenHostPort(int port, int baudRate, int mode) override;
    void HostSetSensorUnit(int n, int code) override;
    void HostSetSensorMasses(int n, const std::array<int, 20>& masses) override;
    // The analog boards, when the options have them.
    void SetAnalogOut2(bool zeroChannels, bool do0Active, bool do1Active, int statusLevel) override;
    bool CheckAnalogOutputStart(CPendrixZTXDoc& doc) override;

private:
    Workstation& station_;
};

// Counts the data replies as the main frame receives them: good ones, and
// failed ones (none, or refused by the frame check).
class DataReplyCounter : public QObject
{
public:
    explicit DataReplyCounter(Workstation& station) : station_(station) {}
    std::array<int, 33> good{};
    std::array<int, 33> failed{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Workstation& station_;
};

// The application profile (recent files, bar states) of the program folder,
// never the user's, while it lives, unless the test chose one.
class ProfileInHome
{
public:
    explicit ProfileInHome(const TempHome& home);
    ~ProfileInHome();
    ProfileInHome(const ProfileInHome&) = delete;
    ProfileInHome& operator=(const ProfileInHome&) = delete;

private:
    bool redirected_ = false;
};

class Workstation
{
public:
    struct Options
    {
        ztx::RecipeRecord recipe{};
        int recipeSlot = 3; // the slot of `recipe`, the one the sensor uses
        QStringList simulatorScript; // lines of the simulator's script language
        int replyTimeoutMs = 50;
        int retryCount = 3;
        int collector = 1; // 0 SEM, 1 Faraday cup
        // A host serial link on "PORT" 2; HostCOMFlag is set while there is one.
        ztx::CRemoteCom* host = nullptr;
        // The EDPMS client; EdpmsFlag is set while there is one.
        ztx::EdpmsLink* edpms = nullptr;
        // The analog output boards on the fake board library: the settings
        // files written into the program folder before the start, and the
        // options of those that are given switched on.
        QByteArray analogOutIni;
        QByteArray analogOut2Ini;
        // The run's files as the sensor window writes them: the data files,
        // the CSV files and the saving at the run's end. Off, the run ends
        // are only counted and no file is written.
        bool runFiles = false;
        // The PLC link on the fake companion library, in the direct regime,
        // with this PLCIF.INI in the program folder; "PlcFlag" is set while
        // there is one.
        QByteArray plcInterfaceIni;
    };

    static constexpr int kSensor = 1;

    explicit Workstation(Options options);
    ~Workstation();
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    // Starts the simulator and connects the sensor; false with the reason.
    bool start(QString* error);

    // The analog output boards (null without them) and the program folder.
    ztx::AnalogOutputBoards* boards() { return boards_.get(); }
    // The PLC link (null without it).
    CPLCinterface* plc() { return plc_.get(); }
    QString homeFile(const QString& name) const { return home_.file(name); }
    CPendrixZTXApp& app() { return *app_; }
    ztx::SensorLink& link() { return *link_; }
    ztx::SensorConnections& connections() { return *connections_; }
    ztx::CMainFrame& mainFrame() { return *frame_; }
    DataReplyCounter& replies() { return counter_; }
    SimulatorProcess& simulator() { return *simulator_; }
    ztx::RecordingMessageService& boxes() { return boxes_; }
    CPendrixZTXDoc* doc() { return connections_->document(kSensor); }
    HeadlessSensorWindow* window() { return windows_[kSensor].get(); }
    ztx::RunControl& runControl() { return *window()->runControl(); }

    // The texts of the boxes shown so far.
    QStringList boxTexts() const;
    int boxCount(const QString& text) const { return int(boxTexts().count(text)); }
    // The communication log of the sensor as written so far.
    QByteArray commLog() const;

    // Serves events until `done` holds or `timeoutMs` passed; true when it holds.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs);
    void pumpFor(int ms);

    // FIL, then MES, then the acknowledged start.
    bool startRun();
    // MES again, then the stop reply.
    bool stopRun();
    // A whole run: started, kept going until `done` holds, stopped. False
    // when one of the three did not happen in time.
    bool runUntil(const std::function<bool()>& done, int timeoutMs);

private:
    friend class HeadlessConnectionServices;
    friend class HeadlessSensorWindow;

    Options options_;
    TempHome home_;
    ProfileInHome profile_{home_};
    ztx::RecordingMessageService boxes_;
    ztx::MessageServiceOverride boxOverride_{boxes_};
    std::unique_ptr<CPendrixZTXApp> app_;
    std::unique_ptr<SimulatorProcess> simulator_;
    std::unique_ptr<ztx::CMainFrame> frame_;
    std::unique_ptr<ztx::AnalogOutputBoards> boards_;
    std::unique_ptr<CPLCinterface> plc_;
    DataReplyCounter counter_{*this};
    HeadlessConnectionServices services_{*this};
    std::unique_ptr<ztx::SensorLink> link_;
    std::unique_ptr<ztx::SensorConnections> connections_;
    std::array<std::unique_ptr<HeadlessSensorWindow>, 33> windows_;
};

// The sensor type of the workstation's sensor: a PDW head up to mass 100
// that may calibrate and degas, its DAC table read in rows.
void addSensorType(ztx::AppState& app);
// Sensor 1 of a started program as the simulator's head of that type on
// the Faraday cup, using the recipe in slot 3, connected as the Sensor
// menu connects it.
void connectSensorOne(CPendrixZTXApp& app);
// A recipe of mode `mode` for that sensor type, every mode with its own
// fields filled: Trend and He leak on masses 4, 28 and 44 every second,
// Scan over masses 1 to 50 every 0.5 s, Analog over masses 1 to 3,
// Calibration on mass 28, Degas of 10 minutes at 20 % (FAST).
ztx::RecipeRecord recipeFor(int mode);

} // namespace e2e
