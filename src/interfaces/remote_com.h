// `CRemoteCom`: the host serial link. A host computer on a COM port polls
// the latest trend results of any sensor; the link answers each request line
// from its table and never speaks first.
//
// Threads: the GUI thread calls the table's setters and Open / ClosePort.
// Open starts the receive thread, which creates the port, opens it, and from
// then on alone reads it, answers and writes the log; the port is destroyed
// on that thread too. ClosePort stops and joins it.
#pragma once

#include "interfaces/host_byte_port.h"
#include "interfaces/host_comm_log.h"
#include "interfaces/host_notices.h"
#include "interfaces/remote_sensor_table.h"
#include "measure/document_neighbours.h"

#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace ztx {

class CRemoteCom : public HostLink
{
public:
    // Makes the port object on the receive thread; null means it could not
    // ("Event cannot be created.").
    using PortFactory = std::function<std::unique_ptr<HostBytePort>()>;

    // How long ClosePort waits for the receive thread.
    static constexpr int kCloseWaitMs = 3000;
    // The receive thread's wait for bytes, so it sees the run flag.
    static constexpr int kReadWaitMs = 50;
    // The pause after a failed read (a device that went away).
    static constexpr int kFailedReadPauseMs = 1000;

    // The log in `logFolder` (the program folder's HOSTCOMMLOG when empty).
    explicit CRemoteCom(PortFactory factory = {}, HostNotices::Deliver deliver = {}, QString logFolder = {});
    ~CRemoteCom() override;
    CRemoteCom(const CRemoteCom&) = delete;
    CRemoteCom& operator=(const CRemoteCom&) = delete;

    void setPortFactory(PortFactory factory) { factory_ = std::move(factory); }

    // ---- the table (any thread)
    int RowState(int n) override { return GetSensorState(n); }
    void SetSensorState(int n, int state) override { table_.SetSensorState(n, state); }
    void SetSensorValues(int n, const std::vector<float>& values) override { table_.SetSensorValues(n, values); }
    void SetSensorFlags(int n, const std::vector<int>& flags) override { table_.SetSensorFlags(n, flags); }
    void ResetSensor(int n) override { table_.ResetSensor(n); }
    int GetSensorState(int n) const { return table_.GetSensorState(n); }
    void SetSensorUnit(int n, int code) { table_.SetSensorUnit(n, code); }
    void SetSensorMasses(int n, const std::array<int, kRemoteChannels>& masses) { table_.SetSensorMasses(n, masses); }
    RemoteSensorTable& table() { return table_; }

    // ---- the port (GUI thread)
    // "COM<port>" at 9600 Bd, 19200 for baud code 1, 38400 for 2; replies
    // of 20 items when `twentyItems` is set. 1 when the port is open and
    // the receive thread runs, else 0 (with the message of what failed).
    int Open(int port, int baudCode, int twentyItems);
    // Stops the receive thread (joined within kCloseWaitMs), which purges
    // and closes the port. 1 on success, 0 when the thread did not end in
    // time (it is still joined before the link goes).
    int ClosePort();
    bool isOpen() const { return running_.load(); }
    // "COM2" of the last Open.
    QString portName() const;
    // The device the last Open used.
    QString device() const;

    // ---- the log (any thread)
    void SetLogFlag(int on) { log_.setEnabled(on != 0); }
    int LogFlag() const { return log_.enabled() ? 1 : 0; }
    void SetLogDirSize(quint64 bytes) { log_.setFolderLimit(bytes); }
    quint64 LogDirSize() const { return log_.folderLimit(); }
    // The current log file, named at Open whatever the flag says.
    QString logPath() const { return log_.path(); }
    HostCommLog& log() { return log_; }
    HostNotices& notices() { return notices_; }

    static qint32 baudRateOf(int baudCode);

private:
    struct Opening;
    void ReceiveThreadProc(std::shared_ptr<Opening> opening);
    void pause(int ms);

    PortFactory factory_;
    HostNotices notices_;
    HostCommLog log_;
    RemoteSensorTable table_;

    // A QThread, so the serial port's notifiers have a thread they know.
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> run_{false};
    std::atomic<bool> running_{false};
    std::mutex waitMutex_;
    std::condition_variable wake_;

    mutable std::mutex nameMutex_;
    QString portName_;
    QString device_;
    qint32 baudRate_ = 9600;
    std::atomic<bool> twentyItems_{false};
};

} // namespace ztx
