// The plant links of the running program: the PLC link with its log, the
// host serial link (and, as they are built, the EDPMS client and the analog
// boards). One object for the run, created beside the sensor connections; it
// owns the plant objects, starts and ends them at their steps of the
// start-up and the shut-down, and hands every new sensor document its plant
// neighbours.
//
// The application object plugs it into its hooks (app/gui/plant_links_host.h),
// since the application sits above this folder.
#pragma once

#include "interfaces/gui/plc_frame_port.h"
#include "interfaces/analog_boards.h"
#include "measure/document_neighbours.h"
#include "settings/app_helpers.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CPLCinterface;
class CPlcLog;
class QDialog;
class QWidget;

namespace ztx {

struct AppState;
class CEdpmsTcp;
class CRemoteCom;
class SensorCommLog;

class PlantLinks : public QObject
{
public:
    explicit PlantLinks(AppState& app, QObject* parent = nullptr);
    // Stops the link threads before the plant objects go.
    ~PlantLinks() override;
    PlantLinks(const PlantLinks&) = delete;
    PlantLinks& operator=(const PlantLinks&) = delete;

    CPLCinterface& plc() { return *plc_; }
    CPlcLog* plcLog() const { return plcLog_.get(); }
    // The host serial link (in use while HostCOMFlag is set).
    CRemoteCom& host() { return *host_; }
    // The EDPMS client, while EdpmsFlag is 1 from the start-up on; else null.
    CEdpmsTcp* edpms() { return edpms_.get(); }
    // Where the client finds the millisecond of a sensor's last data request
    // (the sensor link's), set before the start-up.
    void setEdpmsSendMillis(std::function<int(int sensor)> source) { edpmsSendMillis_ = std::move(source); }

    // The plant neighbours of the document of sensor n.
    DocumentNeighbours PlantNeighbours(int n);

    // The main frame's side of the PLC link (not owned; null: none).
    void setFramePort(PlcFramePort* port);
    // The alarm log every device alarm reaches first (not owned).
    void setAlarmLog(AlarmLog* log);

    // Start-up step "plc-link" and the connection's PLC start: the link's
    // start-up thread (the caller keeps it to once a run).
    void StartPlcInitThread();
    // Start-up step "plc-log", with the "Size error" box it may owe; and
    // shut-down step "plc-log-delete".
    void CreatePlcLog();
    void DeletePlcLog();
    // Shut-down step "plc-stop": the link's threads end and are joined.
    void StopPlcLink();
    // Shut-down step "companions-close": the companion programs the link
    // started are asked to end.
    void CloseCompanionPrograms();

    // The analog output boards, every document's `boards` neighbour.
    AnalogOutputBoards& boards() { return *boards_; }

    // Start-up step "boards-and-links": the analog boards of the options
    // that are on (which of their commands stay: boardCommands()); then,
    // while HostCOMFlag is set, the host port marked not open, every host
    // row state 0 and the log settings copied into the link; while
    // EdpmsFlag is 1, the EDPMS client made and started, reporting its
    // state to `mainWindow`.
    void InitBoardsAndLinks(QObject* mainWindow = nullptr);
    // The first thing of the shut-down step "main-frame-destroy": the EDPMS
    // client's worker ends and its settings are written. The client stays
    // (idle) for the documents that still hold it.
    void CloseEdpmsClient();
    BoardCommandsKept boardCommands() const { return boardCommands_; }
    // Shut-down step "boards-reset": every output to 0 V, the digital
    // outputs inactive, the boards closed.
    void ResetBoards();
    // The connection's requests to the version-2 board and its start check.
    void SetAnalogOut2(bool zeroChannels, bool do0Active, bool do1Active, int statusLevel);
    bool CheckAnalogOutputStart(CPendrixZTXDoc& doc);
    // The analog output settings commands: 32859 and 32889 of the window
    // showing `doc`, 32858 and 32890 of the main window with its active
    // sensor document (or none). `runModal` runs their dialogs.
    void OnAnalogOutSettingInWindow(CPendrixZTXDoc& doc);
    void OnAnalogOut2SettingInWindow(CPendrixZTXDoc& doc);
    void OnAnalogOutSetting(const CPendrixZTXDoc* activeDoc);
    void OnAnalogOut2Setting(const CPendrixZTXDoc* activeDoc);
    void setDialogRunner(std::function<int(QDialog&)> runModal, QWidget* parent);
    // The main-menu command 32860: the log dialog of the links that run;
    // after OK the settings, the sensor link's communication log, the host
    // link's or the EDPMS client's log at once.
    void OnCommLogSetting();
    // Where the command finds the sensor link's communication log (none
    // while there is no link).
    void setSensorCommLog(std::function<SensorCommLog*()> source) { sensorCommLog_ = std::move(source); }
    // The free-space query of the command (QueryDiskSpace unless set).
    void setDiskSpaceQuery(std::function<DiskSpace(const QString&)> query) { diskSpace_ = std::move(query); }
    // Shut-down step "host-link-close": the receive thread ends, the port closes.
    void CloseHostLink();
    // The connection's host link calls: the port at a connection, the unit
    // and the masses at a Trend start.
    int OpenHostPort(int port, int baudRate, int mode);
    void HostSetSensorUnit(int n, int code);
    void HostSetSensorMasses(int n, const std::array<int, 20>& masses);

private:
    class PlcHost;
    AppState& app_;
    std::unique_ptr<PlcHost> plcHost_;
    std::unique_ptr<CPLCinterface> plc_;
    std::unique_ptr<CPlcLog> plcLog_;
    std::unique_ptr<CRemoteCom> host_;
    std::unique_ptr<CEdpmsTcp> edpms_;
    std::function<int(int)> edpmsSendMillis_;
    std::unique_ptr<AnalogOutputBoards> boards_;
    BoardCommandsKept boardCommands_;
    std::function<int(QDialog&)> runModal_;
    QWidget* dialogParent_ = nullptr;
    std::function<SensorCommLog*()> sensorCommLog_;
    std::function<DiskSpace(const QString&)> diskSpace_;
    // Refreshes the copies the link's threads read.
    QTimer refresh_;
};

} // namespace ztx
