// `CEdpmsTcp`: the EDPMS client. It sends the trend results of sensors 1 to 8
// (the host's units) in batches over one TCP connection, takes the host's
// acknowledgements, lets the host set the clock and logs the traffic.
//
// It is no window: a QObject of the GUI thread whose send tick (timer 100,
// every 100 ms) and result time-outs (timers 0..7 for units 1..8) run on a
// TimerHost. The GUI thread owns the rings, the headers, every unit's batch
// state and the timers; the worker of EdpmsConnection connects, receives and
// answers clock settings, and posts each acknowledgement or refusal here, so
// an answer and a time-out of the same unit never interleave.
#pragma once

#include "interfaces/edpms_answers.h"
#include "interfaces/edpms_rings.h"
#include "interfaces/edpms_settings.h"
#include "measure/document_neighbours.h"
#include "platform/timer_host.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <mutex>

class CPendrixZTXDoc;

namespace ztx {

class EdpmsConnection;
class EdpmsLog;

// Sets the workstation's local clock; true when it was set. Runs on the worker.
using EdpmsClockSetter = std::function<bool(const EdpmsTimeFields& localTime)>;
// The real one: clock_settime, which fails without the right to set the time.
bool setSystemClock(const EdpmsTimeFields& localTime);

class CEdpmsTcp : public QObject, public EdpmsLink
{
    Q_OBJECT
public:
    static constexpr int IDT_EDPMS_SEND = 100;
    static constexpr int IDT_EDPMS_RESULT = 0;  // + unit - 1
    static constexpr int kSendPeriodMs = 100;
    static constexpr int kExitWaitMs = 10000;
    static constexpr int kTimeSetGateMs = 3000;

    struct Services
    {
        // The open document of sensor n (1..32), or null.
        std::function<CPendrixZTXDoc*(int sensor)> document;
        // The millisecond at which the sensor link sent sensor n's last data request.
        std::function<int(int sensor)> sendMillis;
        // A box over the main window (kind: MessageKind flags).
        std::function<int(const QString& text, const QString& caption, int kind)> messageBox;
        EdpmsClockSetter setClock = setSystemClock;
    };
    struct Options
    {
        QString settingsPath;      // empty: the program settings file
        QString logFolder;         // empty: the program folder's EDPMSLOG
        double timeScale = 1.0;    // divides the worker's waits (tests)
        int connectTimeoutMs = 5000;
        // Called after each line of a batch has gone out (tests).
        std::function<void(int unit, int line)> afterLine;
    };

    explicit CEdpmsTcp(Services services, QObject* parent = nullptr);
    CEdpmsTcp(Services services, Options options, QObject* parent = nullptr);
    ~CEdpmsTcp() override;

    // Reads the settings, prepares the log, starts the worker and the send tick.
    bool OnInitDialog();
    // Ends the worker (at most 10 s) and writes the settings back.
    void OnDestroy();
    void OnTimer(int id);
    void SendPendingResults();
    // The bytes sent, 0 when the socket was not ready for writing.
    int SendText(QByteArrayView text);

    // ---- EdpmsLink
    void AddDataLine(CPendrixZTXDoc* doc) override;
    void BuildResultHeader(CPendrixZTXDoc* doc) override;
    void StoreRecordMillis(CPendrixZTXDoc* doc) override;

    // Where WM_EDPMS_STATUS goes (the main window); null stops the posting.
    void setReceiver(QObject* receiver);

    // One receive from the host, on the worker (exposed for tests).
    void ProcessReceive(QByteArrayView received);

    // ---- settings the dialogs change
    int SampleCnt(int sensor) const;
    void SetSampleCnt(int sensor, int count);
    int ELogFlag() const { return settings_.ELogFlag; }
    void SetELogFlag(int on);
    quint64 ELogDirSize() const { return settings_.ELogDirSize; }
    void SetELogDirSize(quint64 bytes);
    const EdpmsSettings& settings() const { return settings_; }

    // ---- state, for the pane and for tests
    bool connected() const;
    bool awaiting(int unit) const { return validUnit(unit) && units_[size_t(unit)].awaiting; }
    int retryCount(int unit) const { return validUnit(unit) ? units_[size_t(unit)].retries : 0; }
    int partialCount(int unit) const { return validUnit(unit) ? units_[size_t(unit)].partial : 0; }
    const EdpmsStore& store() const { return *store_; }
    QString logPath() const;
    TimerHost& timers() { return timers_; }

protected:
    bool event(QEvent* e) override;

private:
    struct Unit
    {
        bool awaiting = false;
        int retries = 0;
        int partial = 0;
    };
    static bool validUnit(int u) { return u >= 1 && u <= kEdpmsUnits; }

    void SendBatch(int unit, QByteArrayView header, int lines);
    void OnAnswer(EdpmsAnswer answer);
    void OnResultTimeout(int unit);
    void CountFailure(int unit);
    void ConsumeBatch(int unit);
    void ResetUnit(int unit);
    void OnClockSet();
    void HandleTimeSet(QByteArrayView message);
    void PostStatus(int connected);
    void Message(const QString& text, const QString& caption, int kind);
    void WriteLog(int mark, QByteArrayView text);

    Services services_;
    Options options_;
    EdpmsSettings settings_;
    std::array<int, EdpmsStore::kSensors + 1> sampleCnt_{};
    std::unique_ptr<EdpmsStore> store_;
    std::array<Unit, kEdpmsUnits + 1> units_{};
    int tick_ = 0;
    TimerHost timers_;
    std::unique_ptr<EdpmsLog> log_;
    std::unique_ptr<EdpmsConnection> connection_;
    bool started_ = false;

    std::mutex receiverMutex_;
    QObject* receiver_ = nullptr;
};

} // namespace ztx
