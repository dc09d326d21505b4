// `CPLCinterface`: the PLC link. One object lives for the whole run and is
// every sensor document's `plc` neighbour, also when no PLC option is set,
// because a device alarm always reaches the alarm log through it.
//
// Threads. The start-up runs once on a thread of its own; it starts the poll
// thread (watchdog, local/remote, on-time and reset words; in the image
// regime the block transfer of every sensor's output image) and the WPK
// status thread. Those threads never touch a document or the application
// state: they read the link's atomic copies of what they need, which the GUI
// thread refreshes (RefreshSensorCopies, every 100 ms and at each connection
// and close), and the output image and status words are atomic. The word
// operations of the documents run on the GUI thread. Stop() ends and joins
// every thread before the library goes.
#pragma once

#include "interfaces/plc_address_map.h"
#include "interfaces/tovash_api.h"
#include "measure/document_neighbours.h"
#include "platform/library_loader.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class CPendrixZTXDoc;
class CPlcLog;

namespace ztx {

struct AppState;

// What the link asks of the program around it. The start-up thread calls
// PostMessageBox, ArmCompanionWatch and the companion calls: an
// implementation carries them to the GUI thread and never makes the caller
// wait for the operator.
class PlcLinkHost
{
public:
    virtual ~PlcLinkHost() = default;
    // An OK box, shown on the GUI thread.
    virtual void PostMessageBox(const QString& /*text*/) {}
    // `IDT_COMPANION_WATCH`: the main frame's timer 20.
    virtual void ArmCompanionWatch(int /*ms*/) {}
    // A companion window of class "TApplication" with this title is there.
    virtual bool CompanionWindowExists(const QString& /*title*/) { return false; }
    // Starts a companion program when its file is there, else nothing.
    virtual void StartProgram(const QString& path);
};

// The waits of the link; tests make them short.
struct PlcTimings
{
    // The fixed waits of the start-up (3000, 2000, 3000 ms); empty: a real
    // wait that ends early when the link stops.
    std::function<void(int ms)> startupWait;
    // The wait before `ClearSensorWords` clears (500 ms), on the caller's thread.
    std::function<void(int ms)> clearWait;
    int passMs = 10;  // the poll thread's pass
    int wpkMs = 1;    // the WPK status thread's pass
    int watchdogPeriodMs = 2000; // the image regime's watchdog period
    // False: the start-up starts neither the poll nor the WPK thread and a
    // test runs their steps itself.
    bool threads = true;
};

// The option flags the threads work from, taken on the GUI thread when the
// start-up begins (the start-up's version-2 board step clears "PlcFlag" and
// "FabiseqFlag" later).
struct PlcOptions
{
    bool PlcFlag = false, FabiseqFlag = false, CCLinkFlg = false, OPC_Server_Flg = false, WPK_Flg = false;
    bool VirtualFlag = true, AutoStartFlag = false, Ver34TogetherFlag = false, ClusterFlag = false;
    bool StartUpStart = false, RvltMode = false;
    QByteArray ExeFileName = "CCLinkIE_Ctrl.exe";
    // Held to the sizes of the image, the long layout and the calculated channels.
    int OutputWordSizeOfSensor = 70;
    int ScanModePLC_ChannelMax = 300;
    int NumberOfCalcToHost = 100;
    // Every write goes to the PLC at once ("VirtualFlag" or "CCLinkFlg").
    bool direct() const { return VirtualFlag || CCLinkFlg; }
    bool plcMode() const { return PlcFlag || FabiseqFlag || CCLinkFlg; }
};
PlcOptions plcOptionsFrom(const AppState& app);

inline constexpr int kPlcDirectPasses = 199;

} // namespace ztx

class CPLCinterface : public ztx::PlcLink
{
public:
    explicit CPLCinterface(ztx::AppState& app, ztx::PlcLinkHost* host = nullptr);
    ~CPLCinterface() override;
    CPLCinterface(const CPLCinterface&) = delete;
    CPLCinterface& operator=(const CPLCinterface&) = delete;

    void setHost(ztx::PlcLinkHost* host) { host_ = host ? host : &noHost_; }
    void setTimings(const ztx::PlcTimings& timings) { timings_ = timings; }
    // The PLC log the link writes the external-run state to (not owned).
    void setPlcLog(CPlcLog* log) { plcLog_ = log; }
    // The alarm log every device alarm goes to first (not owned).
    void setAlarmLog(ztx::AlarmLog* log) { alarmLog_ = log; }

    // ---- start-up and end
    // Starts `Init` on a thread of its own with the options as they are now;
    // a second call does nothing.
    void InitThreadProc();
    // The ten steps of the start-up; `InitThreadProc` runs it on its thread.
    void Init(int count = 32);
    // Waits until the start-up thread has finished (tests, the demo).
    void WaitForInit();
    // The run flag drops; the threads end and are joined; `TovashClose` when
    // the library was loaded, a PLC mode is set and the start-up had completed.
    void Stop();
    bool Initialised() const { return initialised_.load(std::memory_order_acquire); }
    bool LibraryLoaded() const { return libraryLoaded_.load(std::memory_order_acquire); }
    bool PollThreadRunning() const { return pollThread_.joinable(); }
    bool WpkThreadRunning() const { return wpkThread_.joinable(); }
    const ztx::PlcAddressMap& AddressMap() const { return map_; }
    const ztx::PlcOptions& Options() const { return opts_; }

    // `WM_PLC_LINK_ERROR` / `WM_PLC_LINK_OK` of the main frame.
    void SetLinkError(bool on) { linkError_.store(on); }
    bool LinkError() const { return linkError_.load(); }
    // -1 unless a PLC mode is set and the link initialised; else 1 while the
    // library's server is alive.
    int IsServerAlive();

    // ---- the GUI thread's copies for the threads
    // Takes the documents' and the application's values into the copies the
    // threads read, and hands the reset flags and the CC-Link IE watchdog
    // state the poll thread read to the application.
    void RefreshSensorCopies();

    // ---- one step of each thread, for the threads and the tests
    void UpdateWatchdog();
    void CcLinkCheck();
    void DirectPass();
    // The image regime's slot of sensor j (1..32).
    void ImageSlot(int j);
    // The image regime's GetMode handshake; false when the link stopped.
    bool ModeHandshake();
    void WpkPass();
    std::int32_t ImageElement(int n, int index) const;
    bool CcLinkWatchdogAlive() const { return ccLinkAlive_.load(); }

    // ---- word operations (the GUI thread)
    void ClearSensorWords(int n, int scope) override;
    void SetSensorStatus(int n, int type, int set, int reason) override;
    bool CheckStartConditions(int n) override;
    void WriteChannelAlarmWord(int n, int channel, int filter) override;
    void WriteChannelAlarmBits(int n, int channel) override;
    void RewriteAlarmWords(int n, int filter) override;
    void ClearAlarmWords(int n) override;
    void WriteScanAlarmWord(int n, int mass) override;
    void RewriteScanAlarmWords(int n, int filter) override;
    void ClearScanAlarmWords(int n) override;
    void WriteGasAlarmWord(int n, int gas) override;
    void WriteGasAlarmWords(int n) override;
    void UpdateReserved(int n) override;
    void WriteMeasurementWords(const CPendrixZTXDoc& doc, const CZTXData& record, bool first) override;
    void WriteCalibStatusWord(int n, int value) override;
    void WriteDegasCompWord(int n, int value) override;
    int ReadCalibStartWord(int n) override;
    bool DoorValveClosed(int n) override;
    int ReadIdleProcessWord(int n) override;
    int ReadDischargeWord(int n) override;
    void WriteModeWord(int n, int value) override;
    OnOffRequests ReadOnOffRequests(int n) override;
    void ReadRequestTime(int n, int& h, int& m, int& s) override;
    void WritePlcLog(int n, const QByteArray& text) override;
    qint32 PressAddress(int n) override;
    void ReadLotGlassIds(int n, QByteArray& lotId, QByteArray& glassId, int& step) override;
    bool LotIdFlag(int n) override;
    bool SubNoFlag(int n) override;
    DisplayInfo SensorDisplayInfo(int n) override;

    // The pieces of the operations above.
    int ReadDoorValve(int chamber);
    void WriteRcpUnitWord(const CPendrixZTXDoc& doc);
    void WriteChannelMasses(const CPendrixZTXDoc& doc);
    void WriteMeasuredValues(const CPendrixZTXDoc& doc, const CZTXData& record);
    int StatusWord(int n) const;
    float LastChamberPressure(int n) const;

private:
    struct Entries
    {
        TovashOpenFn open = nullptr;
        TovashCloseFn close = nullptr;
        TovashCheckFn check = nullptr;
        TovashGetModeFn getMode = nullptr;
        TovashPutModeFn putMode = nullptr;
        TovashGetDataFn getData = nullptr;
        TovashPutDataFn putData = nullptr;
        TovashPutCommandFn putCommand = nullptr;
        TovashPutRecipeFn putRecipe = nullptr;
    };
    struct SensorCopy
    {
        std::atomic<int> connected{0}, document{0}, remote{0}, filamentOn{0}, measuring{0}, aborted{0};
        std::array<std::atomic<int>, 2> onTime{}, resetAnswer{}, resetFlag{};
    };
    // The image regime's last values written per sensor (-1: none yet).
    struct ImageCache
    {
        int localRemote = -1;
        std::array<int, 2> onTime{-1, -1}, resetAnswer{-1, -1};
        bool sent = false;
    };

    bool loadLibrary();
    void pollThread();
    void wpkThread();
    // A wait that ends early when the link stops; false once it has stopped.
    bool pause(int ms);
    void startupWait(int ms);
    bool running() const { return run_.load() && !stop_.load(); }

    // The library calls; an address 0 is never read or written, a call
    // through a missing entry point never made.
    int getWord(int address);
    // The request words lie at fixed places from "PlcAdr", the first at 0.
    int getRequestWord(int address);
    void putData(int address, int value);
    void putCommand(int address, int value);
    void imageWrite(int n, int address, int value);
    // A write by the regime: at once, or into the sensor's output image.
    void writeWord(int n, int address, int value);

    // The conditions of the word operations.
    bool linkOn() const;
    bool plcRun(int n) const;
    bool readersOn() const;
    CPendrixZTXDoc* document(int n) const;
    static bool validSensor(int n) { return n >= 1 && n <= ztx::kSensors; }
    const ztx::PlcSensorAddresses& adr(int n) const { return map_.at(n); }
    QByteArray readSensorText(int address);
    // Channel 1..20 from "SPAlarmAddress", Ratio1 and Ratio2 from "PPRatioAddress" + 2, + 3.
    int channelAlarmAddress(int n, int channel) const;
    void zeroAlarmWords(int n);

    ztx::AppState& app_;
    ztx::PlcLinkHost noHost_;
    ztx::PlcLinkHost* host_;
    ztx::PlcTimings timings_;
    CPlcLog* plcLog_ = nullptr;
    ztx::AlarmLog* alarmLog_ = nullptr;
    ztx::PlcOptions opts_;
    ztx::PlcAddressMap map_;
    ztx::LibraryLoader library_;
    Entries fn_;

    std::atomic<bool> initialised_{false};
    std::atomic<bool> libraryLoaded_{false};
    std::atomic<bool> mapRead_{false};
    std::atomic<bool> run_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> linkError_{false};
    std::atomic<bool> ccLinkAlive_{false};
    bool initStarted_ = false;
    bool closed_ = false;
    std::mutex waitMutex_;
    std::condition_variable waitCv_;
    // The WPK thread sleeps until a copy its status words come from changes
    // (guarded by waitMutex_).
    std::condition_variable wpkCv_;
    bool wpkInputsChanged_ = true;
    std::thread initThread_, pollThread_, wpkThread_;

    // Poll-thread state.
    int watchdog_ = 0;
    quint16 ver3Last_ = 0;
    int ver3Count_ = 0;
    int ccLinkLast_ = 0;
    int ccLinkMiss_ = 0;
    std::array<ImageCache, ztx::kSensorSlots> cache_{};
    std::array<SensorCopy, ztx::kSensorSlots> copies_{};
    std::array<std::array<std::atomic<std::int32_t>, ztx::kPlcImageWords>, ztx::kSensors> image_{};
    // WPK-thread state.
    std::array<int, ztx::kSensorSlots> wpkLast_{};

    // GUI-thread state.
    std::array<std::atomic<int>, ztx::kSensorSlots> status_{};
    std::array<int, ztx::kSensorSlots> externalRun_{};
    std::array<float, ztx::kSensorSlots> lastPressure_{};
    std::array<quint16, ztx::kSensorSlots> lastValve_{};
    // The last start-condition check found the chamber ready.
    std::array<bool, ztx::kSensorSlots> lastReady_{};
};
