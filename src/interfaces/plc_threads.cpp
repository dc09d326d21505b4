// The poll thread (direct and image regime), the watchdog, the CC-Link IE
// check and the WPK status thread. They read only the link's atomic copies.
#include "interfaces/plc_codings.h"
#include "interfaces/plc_interface.h"

#include <chrono>

using namespace ztx;

namespace {

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void CPLCinterface::pollThread()
{
    if (opts_.direct()) {
        while (running()) {
            if (!pause(timings_.passMs))
                break;
            for (int pass = 0; pass < kPlcDirectPasses && running(); ++pass) {
                DirectPass();
                if (!pause(timings_.passMs))
                    break;
            }
            if (!running())
                break;
            UpdateWatchdog();
            if (opts_.AutoStartFlag && map_.CCLinkIE_Check)
                CcLinkCheck();
        }
        return;
    }
    qint64 lastWatchdog = steadyMs() - timings_.watchdogPeriodMs - 1;
    int j = 1;
    while (running()) {
        if (fn_.putMode)
            fn_.putMode(0, 0, 0);
        const qint64 now = steadyMs();
        if (now - lastWatchdog > timings_.watchdogPeriodMs) {
            UpdateWatchdog();
            lastWatchdog = now;
            if (map_.CCLinkIE_Check)
                CcLinkCheck();
        } else {
            ImageSlot(j);
            j = j % kSensors + 1;
        }
        // Without the handshake (RVLT, or a library without GetMode) the
        // slots are paced by the pass wait instead of running flat out.
        if (opts_.RvltMode || !fn_.getMode || !ModeHandshake())
            pause(timings_.passMs);
    }
}

bool CPLCinterface::ModeHandshake()
{
    if (!fn_.getMode)
        return false;
    int ones = 0, others = 0;
    while (running()) {
        if (!pause(timings_.passMs))
            return false;
        int result = 0;
        while (running() && (result = fn_.getMode(0, 0)) == 0)
            pause(timings_.passMs);
        if (!running())
            return false;
        if (result == 1)
            ++ones;
        else if (result == 2 || result == 3)
            ++others;
        if (ones >= 2 || (ones >= 1 && others >= 1))
            return true;
        if (fn_.putMode)
            fn_.putMode(0, 0, 0);
    }
    return false;
}

void CPLCinterface::DirectPass()
{
    for (int n = 1; n <= kSensors; ++n) {
        SensorCopy& s = copies_[size_t(n)];
        const PlcSensorAddresses& a = adr(n);
        const bool c = s.connected && s.document;
        putData(a.LocalRemoteAddress, c && s.remote ? 1 : 0);
        putData(a.Fil1ONIntegralTimeAddress, c ? s.onTime[0].load() : 0);
        putData(a.Fil2ONIntegralTimeAddress, c ? s.onTime[1].load() : 0);
        if (c) {
            if (a.Fil1ResetFlagAddress)
                s.resetFlag[0] = getWord(a.Fil1ResetFlagAddress);
            if (a.Fil2ResetFlagAddress)
                s.resetFlag[1] = getWord(a.Fil2ResetFlagAddress);
        } else {
            s.resetFlag[0] = 0;
            s.resetFlag[1] = 0;
        }
        putData(a.Fil1ResetAnsAddress, c ? s.resetAnswer[0].load() : 0);
        putData(a.Fil2ResetAnsAddress, c ? s.resetAnswer[1].load() : 0);
    }
}

void CPLCinterface::ImageSlot(int j)
{
    if (!validSensor(j))
        return;
    SensorCopy& s = copies_[size_t(j)];
    ImageCache& cache = cache_[size_t(j)];
    const PlcSensorAddresses& a = adr(j);
    const int size = opts_.OutputWordSizeOfSensor;
    const bool hasBlock = a.BaseAddress > 0;
    if (hasBlock && cache.sent)
        for (int i = 0; i < size; ++i)
            getWord(a.BaseAddress + i);
    // Writes a word of the sensor's image (connected) or straight to the
    // PLC (not connected), each only when it changed.
    const auto refresh = [&](int address, int value, int& last, bool connected) {
        if (address <= 0 || value == last)
            return;
        last = value;
        if (connected)
            imageWrite(j, address, value);
        else
            putCommand(address, value);
    };
    if (s.connected) {
        if (hasBlock && fn_.putRecipe) {
            std::array<std::int32_t, kPlcImageWords> block{};
            for (int i = 0; i < size; ++i)
                block[size_t(i)] = image_[size_t(j - 1)][size_t(i)].load();
            fn_.putRecipe(kPlcDevice, a.BaseAddress, size, block.data(), 0, 0, 0);
            cache.sent = true;
        }
        refresh(a.LocalRemoteAddress, s.document && s.remote ? 1 : 0, cache.localRemote, true);
        refresh(a.Fil1ONIntegralTimeAddress, s.onTime[0], cache.onTime[0], true);
        refresh(a.Fil2ONIntegralTimeAddress, s.onTime[1], cache.onTime[1], true);
        refresh(a.Fil1ResetAnsAddress, s.resetAnswer[0], cache.resetAnswer[0], true);
        refresh(a.Fil2ResetAnsAddress, s.resetAnswer[1], cache.resetAnswer[1], true);
        if (s.document) {
            s.resetFlag[0] = getWord(a.Fil1ResetFlagAddress);
            s.resetFlag[1] = getWord(a.Fil2ResetFlagAddress);
        }
    } else {
        refresh(a.LocalRemoteAddress, 0, cache.localRemote, false);
        refresh(a.Fil1ONIntegralTimeAddress, s.onTime[0], cache.onTime[0], false);
        refresh(a.Fil2ONIntegralTimeAddress, s.onTime[1], cache.onTime[1], false);
        refresh(a.Fil1ResetAnsAddress, s.resetAnswer[0], cache.resetAnswer[0], false);
        refresh(a.Fil2ResetAnsAddress, s.resetAnswer[1], cache.resetAnswer[1], false);
    }
}

void CPLCinterface::UpdateWatchdog()
{
    if (!(opts_.PlcFlag || opts_.FabiseqFlag || opts_.AutoStartFlag) || !Initialised() || map_.WATCH_DOC == 0)
        return;
    if (opts_.Ver34TogetherFlag && map_.WATCH_DOC_Ver3 != 0) {
        // The other side's watchdog stands still: after two cycles ours stops too.
        const quint16 v = quint16(getWord(map_.WATCH_DOC_Ver3));
        if (v == ver3Last_) {
            if (++ver3Count_ >= 3) {
                ver3Count_ = 2;
                return;
            }
        } else {
            ver3Count_ = 0;
            ver3Last_ = v;
        }
    }
    if (opts_.direct())
        putData(map_.WATCH_DOC, watchdog_);
    else
        putCommand(map_.WATCH_DOC, watchdog_);
    watchdog_ = (watchdog_ + 1) % 1000;
}

void CPLCinterface::CcLinkCheck()
{
    if (map_.CCLinkIE_Check == 0)
        return;
    const int w = getWord(map_.CCLinkIE_Check);
    if (w > ccLinkLast_) {
        ccLinkAlive_ = true;
        ccLinkMiss_ = 0;
    } else {
        if (ccLinkMiss_ != 0)
            ccLinkAlive_ = false;
        ++ccLinkMiss_;
    }
    ccLinkLast_ = getWord(map_.CCLinkIE_Check);
}

// A pass every millisecond found the same words 999 times in 1000; the
// words come only from the copies, so the thread waits for a copy to change
// and then makes its pass, still at least its pass time after the last one.
void CPLCinterface::wpkThread()
{
    while (!stop_) {
        if (!pause(timings_.wpkMs))
            break;
        {
            std::unique_lock lock(waitMutex_);
            wpkCv_.wait(lock, [this] { return wpkInputsChanged_ || stop_.load(); });
            if (stop_)
                break;
            wpkInputsChanged_ = false;
        }
        WpkPass();
    }
}

void CPLCinterface::WpkPass()
{
    for (int n = 1; n <= kSensors; ++n) {
        const int address = map_.sensor[size_t(n)].WpkStatusAddress;
        if (address <= 0)
            continue;
        const SensorCopy& s = copies_[size_t(n)];
        const int status = wpkStatusWord(s.document, s.filamentOn, s.measuring, s.aborted);
        if (status != wpkLast_[size_t(n)]) {
            wpkLast_[size_t(n)] = status;
            putData(address, status);
        }
    }
}
