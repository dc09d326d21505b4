// A workstation end to end: the simulator as a process of its own on
// loopback, the application object, the sensor link with its workers, the
// connection of the sensor, its document and its sensor window, the real
// `CChildFrame` in the MDI area of the program's main frame, on the offscreen
// platform. The main frame receives the workers' messages and routes them.
// Where a check needs to see a port of the window's run control (the run
// ends), the harness puts a counting port in front of the window's own.
// Boxes go to a recording message service.
#pragma once

#include "common/temp_home.h"
#include "simulator_process.h"
#include "workstation_setup.h"

#include "app/gui/pendrix_ztx_app.h"
#include "connection/sensor_connection.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "frames/gui/window_connection_services.h"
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

// The files port of the window's run control, in front of the window's own
// run files: it counts the run ends and, with the option on, hands every call
// on; with it off no file is written.
class CountingRunFiles : public ztx::RunFiles
{
public:
    CountingRunFiles(ztx::RunFiles& windowFiles, bool writeFiles) : files_(windowFiles), write_(writeFiles) {}

    int runsEnded = 0;
    int abnormalEnds = 0;

    bool OpenRunFiles(CPendrixZTXDoc& doc) override { return !write_ || files_.OpenRunFiles(doc); }
    bool CsvFolderExists(CPendrixZTXDoc& doc) override { return !write_ || files_.CsvFolderExists(doc); }
    void EndRun(CPendrixZTXDoc& doc, bool abnormal) override
    {
        ++runsEnded;
        abnormalEnds += abnormal ? 1 : 0;
        if (write_)
            files_.EndRun(doc, abnormal);
    }

private:
    ztx::RunFiles& files_;
    bool write_;
};

// The connection's services of the program's window layer (the main frame's
// half and the sensor windows), with the plant members served by the plant
// objects of the options.
class HarnessConnectionServices : public ztx::WindowConnectionServices
{
public:
    explicit HarnessConnectionServices(Workstation& station);

    bool OpenSensorWindow(CPendrixZTXDoc& doc, ztx::DocumentNeighbours& neighbours) override;
    // The host link, the EDPMS client, the boards and the PLC of the options.
    ztx::DocumentNeighbours PlantNeighbours(int n) override;
    void StartPlcInitThread() override {}
    int OpenHostPort(int port, int baudRate, int mode) override;
    void HostSetSensorUnit(int n, int code) override;
    void HostSetSensorMasses(int n, const std::array<int, 20>& masses) override;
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
        // Changes sensor 1's settings after their defaults, before it connects.
        std::function<void(ztx::SensorSettings&)> sensorSettings;
        // HeProof.INI in the program folder; "HeProofFlag" is set while there
        // is one, so the connection reads it and the He history.
        QByteArray heProofIni;
        // The row of the sensor-type table sensor 1's model is on (the
        // simulator's model copied there) and its recipe is for.
        int sensorTypeRow = 0;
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
    // The sensor window, and what the harness saw of it: every arming of its
    // timers, (id, ms) in order, and its run ends.
    ztx::CChildFrame* window() { return services_.sensorFrame(kSensor); }
    ztx::RunControl& runControl() { return *window()->runControl(); }
    const std::vector<std::pair<int, int>>& timerSets() const { return timerSets_; }
    const CountingRunFiles& runEnds() const { return *runFiles_; }

    // The texts of the boxes shown so far.
    QStringList boxTexts() const;
    int boxCount(const QString& text) const { return int(boxTexts().count(text)); }
    // The communication log of the sensor as written so far.
    QByteArray commLog() const;

    // Serves events until `done` holds or `timeoutMs` passed; true when it holds.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs);
    void pumpFor(int ms);

    // FIL, then MES, on the window's own buttons, then the acknowledged start.
    bool startRun();
    // MES again, then the stop reply.
    bool stopRun();
    // A whole run: started, kept going until `done` holds, stopped. False
    // when one of the three did not happen in time.
    bool runUntil(const std::function<bool()>& done, int timeoutMs);

private:
    friend class HarnessConnectionServices;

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
    HarnessConnectionServices services_{*this};
    std::unique_ptr<ztx::SensorLink> link_;
    std::unique_ptr<ztx::SensorConnections> connections_;
    std::unique_ptr<CountingRunFiles> runFiles_;
    std::vector<std::pair<int, int>> timerSets_;
};

// The sensor type of the workstation's sensor: a PDW head up to mass 100
// that may calibrate and degas, its DAC table read in rows.
void addSensorType(ztx::AppState& app);
// Sensor 1 of a started program as the simulator's head of that type on
// the Faraday cup, using the recipe in slot 3, connected as the Sensor
// menu connects it.
void connectSensorOne(CPendrixZTXApp& app);

} // namespace e2e
