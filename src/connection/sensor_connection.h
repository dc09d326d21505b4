// The connection of a sensor (ConnectSensor) and the measurement requests
// that follow it (StartMeasurement, StopMeasurement, RequestReadData).
//
// The connection runs its steps in one fixed order:
//   1. the connecting box;
//   2. the host port, when the host link is on and its port is not open yet;
//   3. the sensor's channel opened anew (nothing queued for an earlier
//      connection reaches the sensor), its link flags and serial number cleared;
//   4. the version ("VR") and, from unit version 1.31, the serial number ("DP9");
//   5. the document, with the sensor type and every per-sensor setting;
//   6. the He proof settings;
//   7. the DAC table read;
//   8. title, connected flag, caption text, last connected sensor;
//   9. the settings, the total-pressure settings and the recipe download;
//  10. the sensor window with its buttons, lamps and Local/Remote mode, and
//      the graph-only layout;
//  11. the version-2 board of sensor 1 and the PLC start;
//  12. the connecting box closed.
// A failed step ends the connection there: no window, the sensor not
// connected, and the operator told by the box of the step that failed.
#pragma once

#include "measure/document_neighbours.h"
#include "protocol/command_sequences.h"
#include "settings/he_proof_settings.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class CPendrixZTXDoc;

namespace ztx {

struct AppState;
class LinkSensorCommands;
class SensorLink;

// What the connection and the measurement requests ask of the windows and of
// the plant parts the document does not reach itself. Every call does
// nothing by default, so the connection runs where a part is not built yet.
class ConnectionServices
{
public:
    virtual ~ConnectionServices() = default;
    // `CMainFrame::ShowConnectingMessage` / `CloseConnectingMessage`.
    virtual void ShowConnectingMessage(int /*n*/) {}
    virtual void CloseConnectingMessage() {}
    // A box over the main frame, for a sensor that has no window yet.
    virtual int MessageBox(const QString& /*text*/, const QString& /*caption*/, int /*kind*/) { return AnswerOk; }
    // Creates the sensor window (CChildFrame and its view) of a connected
    // document and sets the neighbours it brings; false when it could not.
    virtual bool OpenSensorWindow(CPendrixZTXDoc& /*doc*/, DocumentNeighbours& /*neighbours*/) { return true; }
    // Activates the window of a sensor that is already connected.
    virtual void ActivateSensorWindow(CPendrixZTXDoc& /*doc*/) {}
    // The window goes away before its document.
    virtual void CloseSensorWindow(CPendrixZTXDoc& /*doc*/) {}
    // `CChildFrame::SetYScaleButtons`.
    virtual void SetYScaleButtons(CPendrixZTXDoc& /*doc*/) {}
    // `CMainFrame::LayoutOnlyGraph`.
    virtual void LayoutOnlyGraph() {}
    // `CRemoteCom::Open` ("PORT", `HostBaudRate`, "MODE"): 1 when the port opened.
    virtual int OpenHostPort(int /*port*/, int /*baudRate*/, int /*mode*/) { return 0; }
    // `CPLCinterface::InitThreadProc` on its thread.
    virtual void StartPlcInitThread() {}
    // The version-2 analog board of sensor 1: the switched-on channels to
    // 0 V when asked, the two digital outputs and the status level.
    virtual void SetAnalogOut2(bool /*zeroChannels*/, bool /*do0Active*/, bool /*do1Active*/, int /*statusLevel*/) {}
    // The plant neighbours of a new document (PLC, host link, EDPMS, boards,
    // automatic files, alarm log).
    virtual DocumentNeighbours PlantNeighbours(int /*n*/) { return {}; }
    // The analog output start check; false once it has refused the start
    // with its own message.
    virtual bool CheckAnalogOutputStart(CPendrixZTXDoc& /*doc*/) { return true; }
    // `CChildFrame::ResetMeasuringState`.
    virtual void ResetMeasuringState(CPendrixZTXDoc& /*doc*/) {}
    // `CRemoteCom::SetSensorUnit` and `CRemoteCom::SetSensorMasses` at a Trend start.
    virtual void HostSetSensorUnit(int /*n*/, int /*code*/) {}
    virtual void HostSetSensorMasses(int /*n*/, const std::array<int, 20>& /*masses*/) {}
};

// What the He sensitivity calibration keeps beside the document's fields:
// the settings as read at connection (the pass's state is the document's).
struct SensorHeState
{
    HeProofSettings settings;
};

// The host link's unit code of a Trend recipe: 0 ion current, 1 Pa, 2 Torr,
// 3 mbar, 4 concentration.
int hostUnitCode(int trendUnitY, int pressureUnit);

class SensorConnections
{
public:
    SensorConnections(AppState& app, SensorLink& link, ConnectionServices& services);
    ~SensorConnections();
    SensorConnections(const SensorConnections&) = delete;
    SensorConnections& operator=(const SensorConnections&) = delete;

    // 1 when sensor n is connected afterwards (also when it already was: its
    // window is activated), 0 when the connection failed.
    int ConnectSensor(int n);
    // The window of sensor n closed: the document stops the sensor and goes,
    // the channel closes, the sensor is no longer connected.
    void DisconnectSensor(int n);

    // 1 when the start request went out; 0 when a check refused it. The
    // requests are refused while the sensor is still connecting.
    int StartMeasurement(int n);
    int StopMeasurement(int n);
    bool RequestReadData(int n);

    // The connection of sensor n is running (its tries serve events).
    bool connecting(int n) const;
    CPendrixZTXDoc* document(int n) const;
    LinkSensorCommands* commands(int n) const;
    SensorHeState* heState(int n);

    // "Sensor %d %s %s -connecting-" with the chamber name and caption text.
    QString connectingTitle(int n) const;

    // The pause after each command (10 ms); benchmarks may shorten it.
    void setCommandPause(std::function<void(int ms)> pause) { pause_ = std::move(pause); }

private:
    struct Slot;
    bool openChannel(int n);
    bool handshake(int n);
    void copySettings(CPendrixZTXDoc& doc, int n);
    void prepareHe(CPendrixZTXDoc& doc, int n);
    bool downloadSettings(CPendrixZTXDoc& doc, int n, TotalPressurePlan& tp);
    bool openWindow(CPendrixZTXDoc& doc, Slot& slot, const TotalPressurePlan& tp);
    void fail(int n, const QString& box);
    void drop(int n);
    bool version2Board(int n) const;
    void showNotices(const std::vector<HeProofNotice>& notices);

    AppState& app_;
    SensorLink& link_;
    ConnectionServices& services_;
    std::function<void(int ms)> pause_;
    std::array<std::unique_ptr<Slot>, 33> slots_;
};

} // namespace ztx
