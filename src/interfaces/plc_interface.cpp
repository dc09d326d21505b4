// The PLC link object: its start-up, the companion library and its end.
#include "interfaces/plc_interface.h"

#include "interfaces/plc_log.h"
#include "measure/pendrix_doc.h"
#include "platform/program_folder.h"
#include "settings/app_state.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>

Q_LOGGING_CATEGORY(lcPlc, "ztx.plc")

namespace ztx {

void PlcLinkHost::StartProgram(const QString& path)
{
    // The shell's "open" of a file that is not there fails without a word.
    if (QFileInfo(path).isFile())
        QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
}

PlcOptions plcOptionsFrom(const AppState& app)
{
    PlcOptions o;
    o.PlcFlag = app.PlcFlag != 0;
    o.FabiseqFlag = app.FabiseqFlag != 0;
    o.CCLinkFlg = app.CCLinkFlg != 0;
    o.OPC_Server_Flg = app.OPC_Server_Flg != 0;
    o.WPK_Flg = app.WPK_Flg != 0;
    o.VirtualFlag = app.VirtualFlag != 0;
    o.AutoStartFlag = app.AutoStartFlag != 0;
    o.Ver34TogetherFlag = app.Ver34TogetherFlag != 0;
    o.ClusterFlag = app.ClusterFlag != 0;
    o.StartUpStart = app.StartUpStart != 0;
    o.RvltMode = app.RvltMode != 0;
    o.ExeFileName = app.ExeFileName;
    // The block sent per sensor never exceeds its image.
    o.OutputWordSizeOfSensor = std::clamp(app.OutputWordSizeOfSensor, 0, kPlcImageWords);
    o.ScanModePLC_ChannelMax = std::clamp(app.ScanModePLC_ChannelMax, 0, 300);
    o.NumberOfCalcToHost = std::clamp(app.NumberOfCalcToHost, 0, 100);
    const auto note = [](const char* key, int read, int held) {
        if (read != held)
            qCWarning(lcPlc) << key << read << "held to" << held;
    };
    note("OutputWordSizeOfSensor", app.OutputWordSizeOfSensor, o.OutputWordSizeOfSensor);
    note("ScanModePLC_ChannelMax", app.ScanModePLC_ChannelMax, o.ScanModePLC_ChannelMax);
    note("NumberOfCalcToHost", app.NumberOfCalcToHost, o.NumberOfCalcToHost);
    return o;
}

} // namespace ztx

using namespace ztx;


CPLCinterface::CPLCinterface(AppState& app, PlcLinkHost* host) : app_(app), host_(host ? host : &noHost_) {}

CPLCinterface::~CPLCinterface()
{
    Stop();
}

void CPLCinterface::InitThreadProc()
{
    if (initStarted_)
        return;
    initStarted_ = true;
    opts_ = plcOptionsFrom(app_);
    initThread_ = std::thread([this] { Init(kSensors); });
}

void CPLCinterface::WaitForInit()
{
    if (initThread_.joinable())
        initThread_.join();
}

bool CPLCinterface::pause(int ms)
{
    std::unique_lock lock(waitMutex_);
    waitCv_.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)), [this] { return stop_.load(); });
    return !stop_.load();
}

void CPLCinterface::startupWait(int ms)
{
    if (timings_.startupWait)
        timings_.startupWait(ms);
    else
        pause(ms);
}

void CPLCinterface::Init(int /*count*/)
{
    const QString companions = programFolder() + QStringLiteral("/Kbrid/exe/");
    // 1. The companion host program and the converter.
    if ((opts_.PlcFlag || opts_.CCLinkFlg || opts_.WPK_Flg) && !opts_.OPC_Server_Flg) {
        if (!host_->CompanionWindowExists(QStringLiteral("Kbridge")))
            host_->StartProgram(companions + QStringLiteral("KBridge.exe"));
        startupWait(3000);
        host_->StartProgram(companions + QStringLiteral("Tovash3264Convert.exe"));
    }
    if (stop_)
        return;
    // 2. The word map.
    map_ = ReadAddressMap(programFile(QStringLiteral("PLCIF.INI")), opts_.PlcFlag, opts_.ClusterFlag);
    ReadWpkAddresses(programFile(QStringLiteral("WPK.INI")), map_);
    mapRead_.store(true, std::memory_order_release);
    // 3. The library.
    if (!loadLibrary()) {
        host_->PostMessageBox(opts_.OPC_Server_Flg ? QStringLiteral("OPC_Dorvex.dll Load Error")
                                                   : QStringLiteral("Tovash64.dll Load Error"));
        return;
    }
    // 4. Its entry points, in their order; a missing one is never called.
    const auto resolve = [this](const char* name, auto& fn) {
        using Fn = std::remove_reference_t<decltype(fn)>;
        fn = library_.resolve<Fn>(name);
        if (!fn)
            host_->PostMessageBox(QString::fromLatin1(name) + QStringLiteral(" GetProcAddress Error"));
    };
    resolve("TovashOpen", fn_.open);
    resolve("TovashClose", fn_.close);
    resolve("TovashCheck", fn_.check);
    resolve("TovashGetMode", fn_.getMode);
    resolve("TovashPutMode", fn_.putMode);
    resolve("TovashGetData", fn_.getData);
    resolve("TovashPutData", fn_.putData);
    resolve("TovashPutCommand", fn_.putCommand);
    resolve("TovashPutRecipe", fn_.putRecipe);
    libraryLoaded_.store(true, std::memory_order_release);
    // 5.
    watchdog_ = 0;
    if (fn_.open)
        fn_.open();
    startupWait(2000);
    if (stop_)
        return;
    // 6.
    if (opts_.WPK_Flg && timings_.threads)
        wpkThread_ = std::thread([this] { wpkThread(); });
    // 7.
    if (!opts_.PlcFlag && !opts_.CCLinkFlg && !opts_.OPC_Server_Flg)
        return;
    // 8. The words of the sensors stay as the PLC has them until the
    // documents write them.
    run_ = true;
    // Marked before the poll thread starts: its first pass writes the
    // watchdog, which an unmarked link skips, and the next one is a whole
    // watchdog period later.
    initialised_.store(true, std::memory_order_release);
    if (timings_.threads)
        pollThread_ = std::thread([this] { pollThread(); });
    // 9.
    if (opts_.FabiseqFlag || opts_.CCLinkFlg)
        host_->ArmCompanionWatch(5000);
    // 10. The CC-Link IE control program.
    if (opts_.CCLinkFlg && !opts_.OPC_Server_Flg) {
        const QString exe = QString::fromLocal8Bit(opts_.ExeFileName);
        if (!host_->CompanionWindowExists(exe.chopped(std::min<qsizetype>(4, exe.size()))) && !opts_.StartUpStart)
            host_->StartProgram(programFile(exe));
        startupWait(3000);
    }
}

bool CPLCinterface::loadLibrary()
{
    const QString name = opts_.OPC_Server_Flg ? QStringLiteral("OPC_Dorvex.dll") : QStringLiteral("Tovash64.dll");
    // The program folder first, then wherever the dynamic loader looks.
    if (library_.load(programFile(name)))
        return true;
    if (library_.load(name))
        return true;
    qCWarning(lcPlc).noquote() << library_.errorString();
    return false;
}

void CPLCinterface::Stop()
{
    {
        std::lock_guard lock(waitMutex_);
        run_ = false;
        stop_ = true;
    }
    waitCv_.notify_all();
    wpkCv_.notify_all();
    if (initThread_.joinable())
        initThread_.join();
    if (pollThread_.joinable())
        pollThread_.join();
    if (wpkThread_.joinable())
        wpkThread_.join();
    if (!closed_ && libraryLoaded_ && opts_.plcMode() && app_.StartupCompleted && fn_.close) {
        closed_ = true;
        fn_.close();
    }
}

int CPLCinterface::IsServerAlive()
{
    if (!opts_.plcMode() || !Initialised())
        return -1;
    return fn_.check && fn_.check() != 0 ? 1 : 0;
}

// ---- library calls

int CPLCinterface::getWord(int address)
{
    if (address <= 0 || !fn_.getData)
        return 0;
    // Only the word itself counts, whatever the library returns above it.
    return fn_.getData(kPlcDevice, address) & 0xFFFF;
}

int CPLCinterface::getRequestWord(int address)
{
    if (address < 0 || address >= kPlcWords || !fn_.getData)
        return 0;
    return fn_.getData(kPlcDevice, address) & 0xFFFF;
}

void CPLCinterface::putData(int address, int value)
{
    if (address > 0 && fn_.putData)
        fn_.putData(kPlcDevice, address, value & 0xFFFF);
}

void CPLCinterface::putCommand(int address, int value)
{
    if (address > 0 && fn_.putCommand)
        fn_.putCommand(kPlcDevice, address, value & 0xFFFF);
}

void CPLCinterface::imageWrite(int n, int address, int value)
{
    // A sensor without a block has no image, and a word outside it is not written.
    const int index = plcImageIndex(adr(n).BaseAddress, address);
    if (index >= 0)
        image_[size_t(n - 1)][size_t(index)].store(value & 0xFFFF);
}

void CPLCinterface::writeWord(int n, int address, int value)
{
    if (opts_.direct())
        putData(address, value);
    else
        imageWrite(n, address, value);
}

std::int32_t CPLCinterface::ImageElement(int n, int index) const
{
    if (!validSensor(n) || index < 0 || index >= kPlcImageWords)
        return 0;
    return image_[size_t(n - 1)][size_t(index)].load();
}

// ---- copies for the threads

void CPLCinterface::RefreshSensorCopies()
{
    bool wpkInputsChanged = false;
    const auto copy = [&wpkInputsChanged](std::atomic<int>& to, bool value) {
        if (to.exchange(value ? 1 : 0) != (value ? 1 : 0))
            wpkInputsChanged = true;
    };
    for (int n = 1; n <= kSensors; ++n) {
        SensorCopy& c = copies_[size_t(n)];
        const CPendrixZTXDoc* d = app_.SensorDocument[size_t(n)];
        SensorRuntime& rt = app_.sensorState[size_t(n)];
        c.connected = app_.SensorConnected[size_t(n)] != 0;
        copy(c.document, d != nullptr);
        c.remote = d && d->RemoteMode != 0;
        copy(c.filamentOn, d && d->FilamentOn != 0);
        copy(c.measuring, d && d->Measuring != 0);
        copy(c.aborted, d && d->Aborted != 0);
        for (size_t k = 0; k < 2; ++k) {
            c.onTime[k] = rt.filamentOnTime[k];
            c.resetAnswer[k] = rt.filamentResetAnswer[k];
            rt.filamentResetFlag[k] = c.resetFlag[k].load();
        }
    }
    app_.CcLinkWatchdogAlive = ccLinkAlive_.load() ? 1 : 0;
    if (wpkInputsChanged) {
        {
            std::lock_guard lock(waitMutex_);
            wpkInputsChanged_ = true;
        }
        wpkCv_.notify_all();
    }
}
