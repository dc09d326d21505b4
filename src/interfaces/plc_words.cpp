// The word operations the sensor documents, windows and alarm dialogs call
// on the GUI thread: values, masses, alarm and status words out; requests,
// start conditions, door valves and identifiers in.
#include "interfaces/plc_codings.h"
#include "interfaces/plc_interface.h"
#include "interfaces/plc_log.h"
#include "measure/pendrix_doc.h"
#include "platform/number_text.h"
#include "settings/app_helpers.h"
#include "settings/app_state.h"

#include <thread>

using namespace ztx;

namespace {

// Sets or clears bit `bit` of `word`.
int withBit(int word, int bit, bool on)
{
    return on ? (word | (1 << bit)) : (word & ~(1 << bit));
}

std::array<qint32, 4> levels(const JudgementBlocks<kJudgementEntries>::Entry& e)
{
    return {e[0], e[1], e[2], e[3]};
}

} // namespace

// ---- conditions

CPendrixZTXDoc* CPLCinterface::document(int n) const
{
    return validSensor(n) ? app_.SensorDocument[size_t(n)] : nullptr;
}

bool CPLCinterface::linkOn() const
{
    return (app_.PlcFlag || app_.FabiseqFlag || app_.CCLinkFlg) && Initialised();
}

bool CPLCinterface::readersOn() const
{
    return (app_.PlcFlag || app_.AutoStartFlag) && Initialised();
}

bool CPLCinterface::plcRun(int n) const
{
    if (app_.CCLinkFlg)
        return true;
    const CPendrixZTXDoc* d = document(n);
    if (!d)
        return false;
    const LotMeasurementState st{d->measureMode, d->lotLinked};
    return IsPlcLotMeasurement(app_, st) || IsFabiseqLotMeasurement(app_, st);
}

// ---- readers

int CPLCinterface::ReadCalibStartWord(int n)
{
    return validSensor(n) && readersOn() ? getWord(adr(n).CalibStartAddress) : 0;
}

int CPLCinterface::ReadIdleProcessWord(int n)
{
    return validSensor(n) && readersOn() ? getWord(adr(n).IdleProcessAddress) : 0;
}

int CPLCinterface::ReadDischargeWord(int n)
{
    return validSensor(n) && readersOn() ? getWord(adr(n).DischargeAddress) : 0;
}

int CPLCinterface::ReadDoorValve(int chamber)
{
    if (!app_.PlcFlag || !Initialised() || chamber < 1 || chamber > kSensors)
        return 0;
    if (app_.ClusterFlag)
        return getWord(map_.DoorValveAddress[size_t(chamber)]) & 1;
    const auto& a = map_.valves;
    ChamberValves v;
    v.H2B = quint16(getWord(a.H2B));
    v.S3A = quint16(getWord(a.S3A));
    v.S3B = quint16(getWord(a.S3B));
    v.S4A = quint16(getWord(a.S4A));
    v.S4B = quint16(getWord(a.S4B));
    v.S5A = quint16(getWord(a.S5A));
    v.S5B = quint16(getWord(a.S5B));
    v.STA = quint16(getWord(a.STA));
    return doorValveState(app_.general.ChamberSystem, chamber, v);
}

bool CPLCinterface::DoorValveClosed(int n)
{
    return ReadDoorValve(n) == 0;
}

void CPLCinterface::ReadRequestTime(int n, int& h, int& m, int& s)
{
    h = m = s = 0;
    if (!validSensor(n) || !Initialised())
        return;
    const int t = getRequestWord(plcRequestTimeAddress(app_.general.PlcAdr, n));
    h = t / 3600;
    m = t % 3600 / 60;
    s = t % 60;
}

qint32 CPLCinterface::PressAddress(int n)
{
    return validSensor(n) && mapRead_.load(std::memory_order_acquire) ? adr(n).PressAddress : 0;
}

bool CPLCinterface::LotIdFlag(int n)
{
    return validSensor(n) && mapRead_.load(std::memory_order_acquire) && map_.sensor[size_t(n)].LotId_Flag != 0;
}

bool CPLCinterface::SubNoFlag(int n)
{
    return validSensor(n) && mapRead_.load(std::memory_order_acquire) && map_.sensor[size_t(n)].SubNo_Flag != 0;
}

bool CPLCinterface::CheckStartConditions(int n)
{
    CPendrixZTXDoc* d = document(n);
    if (!d || !readersOn() || adr(n).PressAddress == 0)
        return false;
    const PlcSensorAddresses& a = adr(n);
    const quint16 p = quint16(getWord(a.PressAddress));
    int valve = 1;
    if (a.ValbeAddress) {
        lastValve_[size_t(n)] = quint16(getWord(a.ValbeAddress));
        valve = lastValve_[size_t(n)];
    }
    if (a.DegasAddress) {
        // Only 1 and 2 mean something; any other word does nothing.
        const int degas = getWord(a.DegasAddress);
        if (degas == 1)
            d->PlcDegasFlag = 1;
        else if (degas == 2)
            d->DegasStopFlag = 1;
    }
    const PlcSensorMap& s = map_.sensor[size_t(n)];
    const double x = plcChamberPressure(p, d->PdwFamily != 0);
    bool allowed = d->PdwFamily ? (x <= s.PdwThreshold && (valve & 1))
                                : (x <= s.OtherThreshold && x != 0.0 && (valve & 1));
    if (LinkError() && !app_.AutoStartFlag)
        allowed = false;
    if (((app_.AutoStartFlag && app_.CCLinkFlg) || app_.PlcFlag) && map_.CCLinkIE_Check != 0)
        allowed = allowed && CcLinkWatchdogAlive();
    lastPressure_[size_t(n)] = float(x);
    lastReady_[size_t(n)] = allowed;
    return allowed;
}

PlcLink::DisplayInfo CPLCinterface::SensorDisplayInfo(int n)
{
    DisplayInfo info;
    if (!validSensor(n) || !mapRead_.load(std::memory_order_acquire))
        return info;
    const PlcSensorMap& s = map_.sensor[size_t(n)];
    info.lotIdFlag = s.LotId_Flag != 0;
    info.subNoFlag = s.SubNo_Flag != 0;
    info.lotGlassIdEnable = map_.Lot_Glass_ID_Enable;
    info.lotIdAddress = s.LotIDStrAddress;
    info.glassIdAddress = s.GlassIDStrAddress;
    info.chamberPressAddress = s.adr.PressAddress;
    info.valveAddress = s.adr.ValbeAddress;
    info.chamberPressurePa = lastPressure_[size_t(n)];
    info.valveState = lastValve_[size_t(n)];
    info.chamberReady = lastReady_[size_t(n)];
    return info;
}

float CPLCinterface::LastChamberPressure(int n) const
{
    return validSensor(n) ? lastPressure_[size_t(n)] : 0.0f;
}

PlcLink::OnOffRequests CPLCinterface::ReadOnOffRequests(int n)
{
    OnOffRequests r;
    CPendrixZTXDoc* d = document(n);
    if (!d || (d->measureMode != MeasureScan && d->measureMode != MeasureTrend))
        return r;
    if (d->RequestBlock) {
        d->MeasurementRequest = 0;
        d->FilamentRequest = 0;
        return r;
    }
    const int base = app_.general.PlcAdr;
    const bool on = Initialised();
    const int m = on ? getRequestWord(plcMeasurementRequestAddress(base, n)) : 0;
    r.measurement = m != 0;
    if (d->MeasurementRequest == 0 && m != 0) {
        d->MeasurementRequest = 1;
        r.measurementOn = true;
    } else if (d->MeasurementRequest == 2 && m == 0) {
        d->MeasurementRequest = 0;
        r.measurementOff = true;
    }
    const int f = on ? getRequestWord(plcFilamentRequestAddress(base, n)) : 0;
    r.filament = f != 0;
    if (d->FilamentRequest == 0 && f != 0 && d->MeasurementRequest == 2) {
        d->FilamentRequest = 1;
        r.filamentOn = true;
    } else if (d->FilamentRequest == 1 && (f == 0 || d->MeasurementRequest == 0)) {
        d->FilamentRequest = 0;
        r.filamentOff = true;
    }
    const int run = d->ExternalRun != 0 ? 1 : 0;
    if (run != externalRun_[size_t(n)]) {
        externalRun_[size_t(n)] = run;
        imageWrite(n, adr(n).BaseAddress, run);
        if (plcLog_)
            plcLog_->WriteAddress(n, plcLogAddress(base, n), run);
    }
    return r;
}

QByteArray CPLCinterface::readSensorText(int address)
{
    if (address <= 0)
        return {};
    std::array<quint16, kPlcSensorTextWords> words{};
    for (int i = 0; i < kPlcSensorTextWords; ++i) {
        words[size_t(i)] = quint16(getWord(address + i));
        // The text ends at its first zero byte; no word after it is read.
        if ((words[size_t(i)] >> 8) == 0 || (words[size_t(i)] & 0xFF) == 0)
            break;
    }
    return plcSensorText(words);
}

void CPLCinterface::ReadLotGlassIds(int n, QByteArray& lotId, QByteArray& glassId, int& step)
{
    if (!validSensor(n) || !(app_.PlcFlag || app_.CCLinkFlg) || !Initialised())
        return;
    const PlcSensorAddresses& a = adr(n);
    const PlcSensorMap& s = map_.sensor[size_t(n)];
    step = a.StepAddress ? getWord(a.StepAddress) : 0;
    const auto trim = [](QByteArray& t) {
        while (t.endsWith(' '))
            t.chop(1);
    };
    if (map_.Lot_Glass_ID_Enable == 1) {
        lotId = readSensorText(s.LotIDStrAddress);
        glassId = readSensorText(s.GlassIDStrAddress);
        trim(lotId);
        trim(glassId);
        return;
    }
    if (!s.SubNo_Flag)
        return;
    if (a.SubstrateAddress == 0) {
        lotId.clear();
        glassId.clear();
        return;
    }
    glassId = formatText("%4d", getWord(a.SubstrateAddress));
    if (s.LotId_Flag) {
        const char c = glassId.isEmpty() ? 0 : glassId.at(0);
        const int k = c >= '1' && c <= '9' ? c - '0' : 0;
        lotId.clear();
        if (k != 0 && k <= map_.STLotId_Max && map_.LotIDAddress[size_t(k)] != 0) {
            std::array<quint16, kPlcBlockTextWords> words{};
            for (int i = 0; i < kPlcBlockTextWords; ++i)
                words[size_t(i)] = quint16(getWord(map_.LotIDAddress[size_t(k)] + i));
            lotId = plcBlockText(words);
        }
    }
    trim(lotId);
}

// ---- writers

int CPLCinterface::channelAlarmAddress(int n, int channel) const
{
    const PlcSensorAddresses& a = adr(n);
    if (channel <= kTrendChannels)
        return a.SPAlarmAddress ? a.SPAlarmAddress + channel - 1 : 0;
    return a.PPRatioAddress ? a.PPRatioAddress + channel - 19 : 0;
}

void CPLCinterface::WriteCalibStatusWord(int n, int value)
{
    if (validSensor(n) && Initialised())
        writeWord(n, adr(n).CalibStatusAddress, value);
}

void CPLCinterface::WriteDegasCompWord(int n, int value)
{
    if (validSensor(n) && Initialised())
        writeWord(n, adr(n).DegasCompAddress, value != 0 ? 1 : 0);
}

void CPLCinterface::WriteModeWord(int n, int value)
{
    const CPendrixZTXDoc* d = document(n);
    if (!validSensor(n) || !plcRun(n) || !Initialised())
        return;
    if (d && !d->RemoteMode && app_.CommunicationType != 1)
        value = 0;
    writeWord(n, adr(n).ModeAddress, value);
}

void CPLCinterface::WriteChannelAlarmWord(int n, int channel, int filter)
{
    const CPendrixZTXDoc* d = document(n);
    if (!d || channel < 1 || channel > kRatio2Entry || !plcRun(n) || !Initialised())
        return;
    const int address = channelAlarmAddress(n, channel);
    const bool trendWithPlc = (app_.PlcFlag || app_.FabiseqFlag) && d->measureMode == MeasureTrend;
    writeWord(n, address, channelAlarmWord(levels(d->RealTimeJudgement.latched(channel)), trendWithPlc, filter));
}

void CPLCinterface::WriteChannelAlarmBits(int n, int channel)
{
    const CPendrixZTXDoc* d = document(n);
    // Guarded like every other writer: nothing before the start-up, nothing
    // to an unconfigured address.
    if (!d || channel < 1 || channel > kRatio2Entry || !Initialised())
        return;
    const int address = channelAlarmAddress(n, channel);
    if (address == 0)
        return;
    const auto& kinds = d->MultiAlarmJudgement.kind;
    const int realTime = ReadIdleProcessWord(n) != 0 ? JudgementProcess : JudgementIdle;
    const std::array<std::array<qint32, 4>, 4> nibbles = {
        levels(kinds[size_t(realTime)].latched(channel)), levels(kinds[JudgementEndOfStepMax].latched(channel)),
        levels(kinds[JudgementEndOfStepMin].latched(channel)), levels(kinds[JudgementEndOfStepAve].latched(channel))};
    writeWord(n, address, channelAlarmBitsWord(nibbles));
}

void CPLCinterface::RewriteAlarmWords(int n, int filter)
{
    const CPendrixZTXDoc* d = document(n);
    if (!d)
        return;
    // The multi-alarm judgement keeps its words as the four-nibble form.
    const bool multi = d->MultiAlarmOn();
    for (int c = 1; c <= kRatio2Entry; ++c) {
        if (multi)
            WriteChannelAlarmBits(n, c);
        else
            WriteChannelAlarmWord(n, c, filter);
    }
}

void CPLCinterface::ClearAlarmWords(int n)
{
    if (validSensor(n) && linkOn())
        zeroAlarmWords(n);
}

void CPLCinterface::zeroAlarmWords(int n)
{
    const PlcSensorAddresses& a = adr(n);
    if (a.SPAlarmAddress)
        for (int i = 0; i < kTrendChannels; ++i)
            writeWord(n, a.SPAlarmAddress + i, 0);
    if (a.PPRatioAddress) {
        writeWord(n, a.PPRatioAddress + 2, 0);
        writeWord(n, a.PPRatioAddress + 3, 0);
    }
}

void CPLCinterface::WriteScanAlarmWord(int n, int mass)
{
    const CPendrixZTXDoc* d = document(n);
    if (!d || !plcRun(n) || !app_.ScanModePLCEnableFlag || !app_.ScanModeAlarmPLCEnableFlag || !Initialised())
        return;
    const int offset = mass - d->Recipe.scanFirstMass;
    const int address = adr(n).SPAlarmAddress;
    if (address == 0 || mass < 1 || mass >= kScanJudgementEntries || offset < 0
        || offset >= opts_.ScanModePLC_ChannelMax)
        return;
    const auto& e = d->ScanJudgement.latched(mass);
    writeWord(n, address + offset, channelAlarmWord({e[0], e[1], e[2], e[3]}, false, PlcFilterAll));
}

void CPLCinterface::RewriteScanAlarmWords(int n, int filter)
{
    const CPendrixZTXDoc* d = document(n);
    if (!d || !plcRun(n) || !app_.ScanModePLCEnableFlag || !app_.ScanModeAlarmPLCEnableFlag || !Initialised())
        return;
    const int address = adr(n).SPAlarmAddress;
    if (address == 0)
        return;
    const int first = d->Recipe.scanFirstMass;
    for (int m = std::max(1, int(first)); m <= d->Recipe.scanLastMass && m < kScanJudgementEntries; ++m) {
        if (m - first >= opts_.ScanModePLC_ChannelMax)
            break;
        const auto& e = d->ScanJudgement.latched(m);
        writeWord(n, address + m - first, channelAlarmWord({e[0], e[1], e[2], e[3]}, false, filter));
    }
}

void CPLCinterface::ClearScanAlarmWords(int n)
{
    if (!validSensor(n) || !linkOn() || !app_.ScanModeAlarmPLCEnableFlag)
        return;
    const int address = adr(n).SPAlarmAddress;
    if (address)
        for (int i = 0; i < opts_.ScanModePLC_ChannelMax; ++i)
            writeWord(n, address + i, 0);
}

void CPLCinterface::WriteGasAlarmWords(int n)
{
    const CPendrixZTXDoc* d = document(n);
    if (!d || !plcRun(n) || !app_.ScanModePLCEnableFlag || !Initialised())
        return;
    const std::array<quint16, 2> w = gasAlarmWords(d->GasPeaks.alarm);
    if (const int address = adr(n).GasAlarmAddress) {
        writeWord(n, address, w[0]);
        writeWord(n, address + 1, w[1]);
    }
    UpdateReserved(n);
}

void CPLCinterface::WriteGasAlarmWord(int n, int /*gas*/)
{
    WriteGasAlarmWords(n);
}

void CPLCinterface::UpdateReserved(int /*n*/) {}

void CPLCinterface::ClearSensorWords(int n, int scope)
{
    if (!validSensor(n) || !linkOn())
        return;
    // The wait of the system, taken plainly: a pumped wait would let a new
    // record's words be written and then cleared.
    if (timings_.clearWait)
        timings_.clearWait(500);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const PlcSensorAddresses& a = adr(n);
    const bool longLayout = app_.ScanModePLCEnableFlag != 0;
    const int c = opts_.ScanModePLC_ChannelMax;
    if (a.BaseAddress) {
        if (scope == 2)
            for (int i = 0; i < (longLayout ? c : kTrendChannels); ++i)
                writeWord(n, a.BaseAddress + i, 0);
        const int first = longLayout ? c : kTrendChannels;
        for (int i = 0; i < (longLayout ? c : kTrendChannels); ++i)
            writeWord(n, a.BaseAddress + first + i, 0);
    }
    writeWord(n, a.TotalPressAddress, 0);
    if (a.PPRatioAddress) {
        writeWord(n, a.PPRatioAddress, 0);
        writeWord(n, a.PPRatioAddress + 1, 0);
    }
    if (scope >= 1)
        zeroAlarmWords(n);
    if (scope == 2) {
        writeWord(n, a.ZomelAlarmAddress, 0);
        if (app_.ZomelFlag && a.Zomel_FilRfAddress) {
            writeWord(n, a.Zomel_FilRfAddress, 0);
            writeWord(n, a.Zomel_FilRfAddress + 1, 0);
        }
        writeWord(n, a.ModeAddress, 0);
        writeWord(n, a.RcpUnitAddress, 0);
    }
    if (a.CalcResultAddress)
        for (int k = 0; k < opts_.NumberOfCalcToHost; ++k)
            writeWord(n, a.CalcResultAddress + k, 0);
}

int CPLCinterface::StatusWord(int n) const
{
    return validSensor(n) ? status_[size_t(n)].load() : 0;
}

void CPLCinterface::SetSensorStatus(int n, int type, int set, int reason)
{
    // 1. The alarm log hears of every device alarm, link or no link.
    if (alarmLog_)
        alarmLog_->WriteSensorAlarm(n, type, set, reason);
    // 2.
    if (!validSensor(n) || (type == 0 && reason == 1))
        return;
    if (!(app_.PlcFlag || app_.FabiseqFlag || app_.CCLinkFlg) || !Initialised())
        return;
    const PlcSensorAddresses& a = adr(n);
    if (a.ZomelAlarmAddress == 0)
        return;
    // 3. Everything cleared. The filament and RF words go out as every other
    // word of the regime, under CC-Link directly (its image is never sent).
    if (type == -1) {
        status_[size_t(n)] = 0;
        writeWord(n, a.ZomelAlarmAddress, 0);
        if (app_.ZomelFlag && a.Zomel_FilRfAddress) {
            writeWord(n, a.Zomel_FilRfAddress, 0);
            writeWord(n, a.Zomel_FilRfAddress + 1, 0);
        }
        return;
    }
    if (type < 0 || type > 15)
        return;
    // 4.
    if (!app_.CCLinkFlg) {
        const CPendrixZTXDoc* d = document(n);
        if (!d || !d->RemoteMode
            || (d->measureMode != MeasureScan && d->measureMode != MeasureTrend
                && d->measureMode != MeasureCalibration))
            return;
    }
    status_[size_t(n)] = withBit(status_[size_t(n)], type, set != 0);
    writeWord(n, a.ZomelAlarmAddress, status_[size_t(n)]);
    // 5.
    if ((type == 1 || type == 2) && a.Zomel_FilRfAddress)
        writeWord(n, a.Zomel_FilRfAddress + (type - 1), app_.ZomelFlag && set ? 1 : 0);
    // 6.
    if (set && type != 6)
        ClearSensorWords(n, 0);
}

void CPLCinterface::WritePlcLog(int n, const QByteArray& text)
{
    if (plcLog_)
        plcLog_->Write(n, text);
}

// ---- the words of a record

void CPLCinterface::WriteMeasurementWords(const CPendrixZTXDoc& doc, const CZTXData& record, bool first)
{
    if (first && !app_.MassValueOnlyOutPutMode)
        WriteChannelMasses(doc);
    WriteRcpUnitWord(doc);
    WriteMeasuredValues(doc, record);
}

void CPLCinterface::WriteRcpUnitWord(const CPendrixZTXDoc& doc)
{
    const int n = doc.SensorNo();
    if (!validSensor(n) || !plcRun(n) || !Initialised())
        return;
    const int selector = doc.measureMode == MeasureTrend ? doc.Recipe.trendUnitY : doc.Recipe.unitY;
    const int word = recipeUnitWord(selector);
    if (word >= 0)
        writeWord(n, adr(n).RcpUnitAddress, word);
}

void CPLCinterface::WriteChannelMasses(const CPendrixZTXDoc& doc)
{
    const int n = doc.SensorNo();
    if (!validSensor(n) || app_.MassValueOnlyOutPutMode || !plcRun(n) || !Initialised())
        return;
    const int base = adr(n).BaseAddress;
    if (base == 0)
        return;
    const RecipeRecord& r = doc.Recipe;
    const auto channelMass = [&r](int i) { return r.channelOn[i] ? int(r.channelMass[i]) : 0; };
    if (!app_.ScanModePLCEnableFlag) {
        for (int i = 0; i < kTrendChannels; ++i)
            writeWord(n, base + i, channelMass(i));
        return;
    }
    const int c = opts_.ScanModePLC_ChannelMax;
    const bool scan = doc.measureMode == MeasureScan;
    const bool trend = doc.measureMode == MeasureTrend;
    // Other modes have no masses to show; the image still holds zeros for them.
    if (!scan && !trend && opts_.direct())
        return;
    for (int i = 0; i < c; ++i) {
        int mass = 0;
        if (scan)
            mass = r.scanFirstMass + i <= r.scanLastMass ? r.scanFirstMass + i : 0;
        else if (trend && i < kTrendChannels)
            mass = channelMass(i);
        writeWord(n, base + i, mass);
    }
}

void CPLCinterface::WriteMeasuredValues(const CPendrixZTXDoc& doc, const CZTXData& record)
{
    const int n = doc.SensorNo();
    if (!validSensor(n) || !plcRun(n) || !Initialised())
        return;
    const PlcSensorAddresses& a = adr(n);
    const int base = a.BaseAddress;
    if (base == 0)
        return;
    const RecipeRecord& r = doc.Recipe;
    const auto& values = record.values;
    const auto value = [&values](size_t i) { return i < values.size() ? values[i] : 0.0f; };
    const bool scan = doc.measureMode == MeasureScan;
    const bool longLayout = app_.ScanModePLCEnableFlag != 0;
    const bool massOnly = app_.MassValueOnlyOutPutMode != 0;
    const int c = opts_.ScanModePLC_ChannelMax;
    size_t next = 0; // the next stored value of the record
    if (scan) {
        const int firstMass = r.scanFirstMass, lastMass = r.scanLastMass;
        const int points = std::max(0, lastMass - firstMass + 1);
        if (longLayout) {
            for (int i = 0; i < c; ++i) {
                if (massOnly) {
                    const bool in = firstMass <= i + 1 && i + 1 <= lastMass;
                    writeWord(n, base + i, in ? EncodePlcFloat(value(size_t(i + 1 - firstMass))) : 0);
                } else {
                    writeWord(n, base + c + i, i < points ? EncodePlcFloat(value(size_t(i))) : 0);
                }
            }
        } else {
            // The normal layout of a Scan shows the recipe's channels.
            for (int i = 0; i < kTrendChannels; ++i) {
                const int m = r.channelMass[i];
                const bool on = r.channelOn[i] && m >= firstMass && m <= lastMass;
                writeWord(n, base + kTrendChannels + i, on ? EncodePlcFloat(value(size_t(m - firstMass))) : 0);
            }
        }
        next = size_t(points);
    } else {
        std::array<float, kTrendChannels> channel{};
        for (int i = 0; i < kTrendChannels; ++i)
            if (r.channelOn[i])
                channel[size_t(i)] = value(next++);
        if (longLayout && massOnly) {
            for (int i = 0; i < c; ++i) {
                int word = 0;
                for (int k = 0; k < kTrendChannels; ++k)
                    if (r.channelOn[k] && r.channelMass[k] == i + 1)
                        word = EncodePlcFloat(channel[size_t(k)]);
                writeWord(n, base + i, word);
            }
        } else {
            const int origin = longLayout ? c : kTrendChannels;
            for (int i = 0; i < kTrendChannels; ++i)
                writeWord(n, base + origin + i, r.channelOn[i] ? EncodePlcFloat(channel[size_t(i)]) : 0);
        }
    }
    writeWord(n, a.TotalPressAddress, r.acquireTotalPressure ? EncodePlcFloat(value(next)) : 0);
    if (a.CalcResultAddress) {
        const bool calc = scan && r.calcActive;
        for (int k = 0; k < opts_.NumberOfCalcToHost; ++k) {
            const bool on = calc && r.calcChannels[k].defined;
            writeWord(n, a.CalcResultAddress + k, on ? EncodePlcFloat(doc.CalcResults[size_t(k)]) : 0);
        }
    }
    if (a.PPRatioAddress && !(scan && longLayout)) {
        writeWord(n, a.PPRatioAddress, r.run.ratio1On ? EncodePlcFloat(doc.LatestRatio1) : 0);
        writeWord(n, a.PPRatioAddress + 1, r.run.ratio2On ? EncodePlcFloat(doc.LatestRatio2) : 0);
    }
}
