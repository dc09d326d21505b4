// The per-mode processing of the sensor's data replies: one record per scan,
// trend and calibration reply, 20 sweep points per analog reply.
#include "datafiles/data_file_texts.h"
#include "measure/analog_input_conversion.h"
#include "measure/analog_sweep.h"
#include "measure/pendrix_doc.h"
#include "measure/record_scroll.h"
#include "measure/record_table.h"
#include "protocol/measure_reply.h"
#include "protocol/sensor_frame.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <cstring>

Q_DECLARE_LOGGING_CATEGORY(lcDoc)

using namespace ztx;

namespace {

// A value the sensor reported that is no number of this world is kept out of
// the record: it reads as 0.
float finiteOrZero(double v)
{
    return std::isfinite(v) ? float(v) : 0.0f;
}

int scrollThumb(quint32 index, quint32 count)
{
    return scrollIndexToPos(int(index), int(count));
}

} // namespace

int CPendrixZTXDoc::CheckReplySum(int length) const
{
    const qsizetype len = std::min<qsizetype>(length, m_receive.size());
    const FrameStatus st = checkFrame(m_receive.constData(), len);
    return st == FrameStatus::Ok ? 0 : -1;
}

int CPendrixZTXDoc::CheckMeasureReply(int length, int)
{
    const qsizetype len = std::min<qsizetype>(length, m_receive.size());
    MeasureTail tail;
    const int first = measureMode == MeasureScan ? Recipe.scanFirstMass : 0;
    const int last = measureMode == MeasureScan ? Recipe.scanLastMass : 0;
    const qsizetype expected = measureReplyLength(measureMode, first, last);
    if (expected <= 0)
        return -1;
    const int result = checkMeasureReply(m_receive.constData(), len, sensorNo, expected, &tail);
    if (result >= 0 && TpSetpointActive)
        window().SetTpSetpointLamp(tail.alarmMark ? LampError : LampOn);
    return result;
}

void CPendrixZTXDoc::OnReceiveData()
{
    switch (measureMode) {
    case MeasureScan:
        if (ProcessScanFrame())
            UpdateScrollAfterScan();
        view().RefreshScanGraph();
        break;
    case MeasureTrend:
    case MeasureHeLeak:
        if (ProcessTrendFrame()) {
            UpdateScrollAfterTrend();
            // A run's first record gives no line; a store started in the
            // middle of a run goes on from its first record.
            if (measureMode == MeasureTrend && app_.EdpmsFlag && RemoteMode
                && (recordCount >= 2 || (StoreRotated && recordCount >= 1)))
                edpms().AddDataLine(this);
        }
        break;
    case MeasureAnalog:
        ProcessAnalogFrame();
        view().LayoutAnalogView();
        break;
    case MeasureCalibration: {
        // The end of a run may wait for the PLC in a nested loop, during
        // which the document can go.
        const std::weak_ptr<const int> alive = lifetime();
        if (Recipe.run.calibrationMethod != 0)
            ProcessSemCalibrationByGain();
        else
            ProcessSemCalibration();
        if (alive.expired())
            return;
        view().DrawCalibPanel();
        break;
    }
    default: break;
    }
}

void CPendrixZTXDoc::UpdateScrollAfterScan()
{
    const quint32 count = quint32(recordCount);
    if (count == 0)
        return;
    GraphView& v = view();
    if (v.ScrollMainPos() == 0x7FFF)
        ShownRecordIndex = count - 1;
    else
        v.SetScrollMainPos(scrollThumb(ShownRecordIndex, count), false);
    if (v.ScrollLowerPos() == 0x7FFF)
        TrendScrollIndex = count - 1;
    else
        v.SetScrollLowerPos(scrollThumb(TrendScrollIndex, count), false);
    // The shown scan follows its index.
    ShowScanOfRecord(ShownRecordIndex);
}

void CPendrixZTXDoc::ShowScanOfRecord(quint32 index, bool secondary)
{
    if (index >= quint32(recordCount) || index >= records.size())
        return;
    const CZTXData& r = records[size_t(index)];
    ShownScan.fill(kScanBufferEmpty);
    // A record shorter than the recipe says leaves the rest empty; m/z
    // beyond the buffer are never written.
    for (int i = 0; i < pointsCount && size_t(i) < r.values.size(); ++i) {
        const int m = Recipe.scanFirstMass + i;
        if (m >= 0 && m < kMassNumbers)
            ShownScan[size_t(m)] = r.values[size_t(i)];
    }
    if (!secondary)
        return;
    int at = pointsCount;
    const auto extra = [&](bool on, int slot) {
        ShownScan[size_t(slot)] = on && size_t(at) < r.values.size() ? r.values[size_t(at)] : 0.0f;
        at += on;
    };
    extra(scanSwitches.tp != 0, kScanBufferTotalPressure);
    extra(scanSwitches.analog1 != 0, kScanBufferAnalog1);
    extra(scanSwitches.analog2 != 0, kScanBufferAnalog2);
}

void CPendrixZTXDoc::UpdateScrollAfterTrend()
{
    const quint32 count = quint32(recordCount);
    GraphView& v = view();
    if (count >= 2) {
        if (v.ScrollMainPos() == 0x7FFF)
            TrendScrollIndex = count - 1;
        else
            v.SetScrollMainPos(scrollThumb(TrendScrollIndex, count), true);
    }
    v.DrawTrendRecord(TrendTwoGraph() != 0);
}

float CPendrixZTXDoc::TotalPressureOf(double pascals) const
{
    double p = pascals * TpCoefficient * UnitFactor;
    // The head reports its total pressure for the standard emission.
    if (SensorTypeCopy.kind == 2 && HeadFamily == 1 && emission != 0)
        p *= 0.25;
    if (HeadFamily == 3) {
        if (emission == 0)
            p *= 10.0;
        else if (emission == 2)
            p *= 0.5;
    }
    return finiteOrZero(p);
}

double CPendrixZTXDoc::ReferencePressure(float tp, float ana1, float ana2) const
{
    const int ref = measureMode == MeasureTrend ? Recipe.trendPressureReference : Recipe.pressureReference;
    switch (ref) {
    case 0: return Recipe.run.calibrationPressure;
    case 1: return tp;
    case 2: return ana1;
    case 3: return ana2;
    case 4: return app_.sensorState[size_t(sensorNo)].hostChamberPressure * UnitFactor;
    default: return 0.0;
    }
}

void CPendrixZTXDoc::StopForMemory()
{
    qCWarning(lcDoc) << "sensor" << sensorNo << "record store out of memory";
    window().StartStopMeasurement(false);
    window().MessageBox(QStringLiteral("Free memory is insufficient. Stop measurement."),
                        QStringLiteral("Insufficient memory error"), BoxOk | BoxIconError | BoxTaskModal);
}

bool CPendrixZTXDoc::AllocFrameRecord(int values, bool scanRecord)
{
    LotChanged = DayChanged = GlassChanged = HourChanged = 0;
    // A split request (the host set the clock) ends the store of a trend
    // or He leak run as a full store does.
    const bool split = ClockChanged != 0 && (measureMode == MeasureTrend || measureMode == MeasureHeLeak);
    if (recordCount >= RecordsPerStore || split) {
        if (split)
            ClockChanged = 0;
        if (!StartFreshStore())
            return false;
    }
    if (!RotateAutomaticFiles())
        return false;
    if (allocRecordSlot(records, recordCount, values, scanRecord))
        return true;
    // Short of memory: the store so far goes to its files and starts again.
    if (recordCount > 0) {
        if (!StartFreshStore())
            return false;
        if (allocRecordSlot(records, 0, values, scanRecord))
            return true;
    }
    // The files just opened for the fresh store would stay empty.
    if (recordCount == 0)
        DiscardFreshStoreFiles();
    StopForMemory();
    return false;
}

CZTXData* CPendrixZTXDoc::StartFrameRecord(int values, bool scanRecord, const MeasureTail& tail, FrameSignals& sig)
{
    if (!AllocFrameRecord(values, scanRecord))
        return nullptr;
    CZTXData& r = records[size_t(recordCount)];
    FillRecordCommon(r);
    sig.tp = TotalPressureOf(tail.totalPressure);
    // Each input keeps its last value while its setting gives none.
    AnalogValue[0] = ConvertAnalogInput(AnalogInput.ch[0], AnalogInput.GaugeKind, pressureUnit,
                                        float(tail.analog1), AnalogValue[0]);
    AnalogValue[1] = ConvertAnalogInput(AnalogInput.ch[1], AnalogInput.GaugeKind2, pressureUnit,
                                        float(tail.analog2), AnalogValue[1]);
    sig.ana1 = AnalogValue[0];
    sig.ana2 = AnalogValue[1];
    sig.reference = ReferencePressure(sig.tp, sig.ana1, sig.ana2);
    sig.valueSet = ValueSet();
    return &r;
}

void CPendrixZTXDoc::RestartElapsedSpan(int fileType)
{
    if (fileType >= 0 && fileType < CZTXData::ElapsedKinds)
        ElapsedSpans[size_t(fileType)] = TickSpan{};
}

void CPendrixZTXDoc::FillRecordCommon(CZTXData& r)
{
    r.time = m_receiveTime.GetTime();
    const quint32 tick = GetTickCount();
    if (recordCount == 0)
        ElapsedSpans[ZtxFileMain] = TickSpan{};
    for (int k = 0; k < CZTXData::ElapsedKinds; ++k)
        r.elapsed[size_t(k)] = ElapsedSpans[size_t(k)].elapsed(tick);
    // A PLC-linked run's records carry the glass and lot IDs its files are named by.
    if (IsPlcLinkedRun()) {
        const auto copyText = [](auto& field, const QByteArray& text) {
            const qsizetype n = std::min<qsizetype>(text.size(), qsizetype(field.size()) - 1);
            std::fill(field.begin(), field.end(), '\0');
            std::copy_n(text.constData(), n, field.begin());
        };
        copyText(r.substrate, GlassIdText);
        copyText(r.lotId, LotIdText);
        // The window shows the lot block once a lot-linked record is in.
        lotDisplay = 1;
    }
    const SensorRuntime& rt = app_.sensorState[size_t(sensorNo)];
    r.hostTotalPressure = rt.hostPressureFlag ? rt.hostChamberPressure : 0.0f;
    r.convCoefficient = ActiveSensitivity;
    r.stepId = InProcessStep ? ProcessStepNo : 0;
}

void CPendrixZTXDoc::FinishFrameRecord()
{
    AppendToAutomaticFiles();
    ++recordCount;
    Modified = 1;
    if (recordCount == 1 && runStartTime == 0)
        runStartTime = records[0].time;
    if (!WriteRunCsvRecord())
        return;
    // The save cycle of the recipe; runs linked to a lot go on with their lot.
    const bool scan = measureMode == MeasureScan;
    const int kind = scan ? Recipe.run.scanRunKind : Recipe.run.trendRunKind;
    const int minutes = scan ? Recipe.run.scanEndTimeMinutes : Recipe.run.trendEndTimeMinutes;
    if (lotLinked || minutes <= 0 || (kind != 1 && kind != 2))
        return;
    const qint64 since = records[size_t(recordCount - 1)].time - records[0].time;
    if (since < qint64(minutes) * 60)
        return;
    if (kind == 1) {
        window().StartStopMeasurement(false);
        return;
    }
    // The segment is saved by the recipe, and the run goes on with an empty store.
    const int saveMode = Recipe.dataSaveMode;
    const bool csv = app_.Auto_CSV_Save_Flag == 1 && recordCount > 0;
    SaveBySaveMode(csv, false);
    Rotating = 1;
    ResetMeasurementData();
    Rotating = 0;
    if (saveMode == SaveAtSampling && OpenAutoSaveGroup(0) == 0)
        StopWithFileError(QString::fromLatin1(datafile_text::DataFileCannotBeCreated));
}

bool CPendrixZTXDoc::ProcessScanFrame()
{
    ScanReply reply;
    if (!parseScanReply(m_receive.constData(), m_receive.size(), &reply))
        return false;
    if (reply.firstMass != Recipe.scanFirstMass || reply.lastMass != Recipe.scanLastMass
        || int(reply.values.size()) != pointsCount || pointsCount <= 0)
        return false;
    FrameSignals sig;
    CZTXData* record = StartFrameRecord(pointsCount + scanSwitches.count(), true, reply.tail, sig);
    if (!record)
        return false;
    CZTXData& r = *record;
    const float tp = sig.tp, ana1 = sig.ana1, ana2 = sig.ana2;
    const double ref = sig.reference;
    const int vs = sig.valueSet;
    for (int i = 0; i < pointsCount; ++i)
        r.values[size_t(i)] = finiteOrZero(valueInSet(vs, reply.values[size_t(i)], ActiveSensitivity, UnitFactor, ref));
    int at = pointsCount;
    if (scanSwitches.tp)
        r.values[size_t(at++)] = tp;
    if (scanSwitches.analog1)
        r.values[size_t(at++)] = ana1;
    if (scanSwitches.analog2)
        r.values[size_t(at++)] = ana2;
    EvaluateCalcChannels(r);
    FinishFrameRecord();
    if (recordCount == 0)
        return false; // the save cycle emptied the store

    const CZTXData& rec = records[size_t(recordCount - 1)];
    for (int i = 0; i < pointsCount; ++i) {
        const int m = Recipe.scanFirstMass + i;
        if (m >= 0 && m < kMassNumbers)
            LatestScan[size_t(m)] = rec.values[size_t(i)];
    }
    LatestScan[kScanBufferTotalPressure] = tp;
    LatestScan[kScanBufferAnalog1] = ana1;
    LatestScan[kScanBufferAnalog2] = ana2;
    std::copy_n(LatestScan.begin(), kMassNumbers, latestSpectrum.begin());
    latestTp = tp;
    latestAnalog1 = ana1;
    latestAnalog2 = ana2;
    TotalPressure = tp;

    plc().WriteMeasurementWords(*this, rec, recordCount == 1);
    if (Recipe.PressureWarningActive)
        JudgeScanRecord(rec);
    JudgeGasPeaks();
    JudgeCalcAlarms();
    CheckAnalyserProtection([&](int mass) -> std::optional<double> {
        const int p = mass - reply.firstMass;
        if (p < 0 || size_t(p) >= reply.values.size())
            return std::nullopt;
        return reply.values[size_t(p)];
    });
    CheckSemInterlock(reply.tail.totalPressure * TpCoefficient);
    if (RemoteMode && (app_.PlcFlag || app_.CCLinkFlg))
        RemoteRecords = 1;
    return true;
}

bool CPendrixZTXDoc::ProcessTrendFrame()
{
    TrendReply reply;
    if (!parseTrendReply(m_receive.constData(), m_receive.size(), &reply))
        return false;
    FrameSignals sig;
    CZTXData* record = StartFrameRecord(TrendValueCount(), false, reply.tail, sig);
    if (!record)
        return false;
    CZTXData& r = *record;
    const float tp = sig.tp, ana1 = sig.ana1, ana2 = sig.ana2;
    const double ref = sig.reference;
    const int vs = sig.valueSet;
    int at = 0;
    std::array<int, kTrendChannels + 1> pos{};
    for (int k = 1; k <= kTrendChannels; ++k) {
        pos[size_t(k)] = -1;
        if (measured[size_t(k)])
            pos[size_t(k)] = at++;
    }
    // The channels' values in one value set, as the record takes them.
    const auto evaluateChannels = [&](int set) {
        std::array<float, kTrendChannels + 1> v{};
        for (int k = 1; k <= kTrendChannels; ++k)
            if (measured[size_t(k)])
                v[size_t(k)] =
                    finiteOrZero(valueInSet(set, reply.values[size_t(k - 1)], ActiveSensitivity, UnitFactor, ref));
        // Ar correction: the argon share of mass 40 is taken off mass 36.
        if (arActive && arChannel36 >= 1 && arChannel36 <= kTrendChannels && arChannel40 >= 1
            && arChannel40 <= kTrendChannels && measured[size_t(arChannel36)] && measured[size_t(arChannel40)])
            v[size_t(arChannel36)] -= float(arCoefficient) / 1000.0f * v[size_t(arChannel40)];
        // The baseline: Ch20 measures the background mass, which every other
        // channel loses.
        if (BaselineInEffect && measured[kTrendChannels]) {
            const float base = v[kTrendChannels];
            const float floor = set == 0 ? 1e-14f : 1e-10f;
            for (int k = 1; k < kTrendChannels; ++k) {
                if (!measured[size_t(k)])
                    continue;
                v[size_t(k)] -= base;
                if (v[size_t(k)] <= 0.0f)
                    v[size_t(k)] = floor;
            }
        }
        return v;
    };
    const std::array<float, kTrendChannels + 1> channels = evaluateChannels(vs);
    for (int k = 1; k <= kTrendChannels; ++k)
        if (pos[size_t(k)] >= 0)
            r.values[size_t(pos[size_t(k)])] = channels[size_t(k)];
    // The protection compares currents and sums charge: it takes the same
    // evaluation in A, whatever unit the recipe shows.
    const std::array<float, kTrendChannels + 1> currents = vs == 0 ? channels : evaluateChannels(0);
    const auto valueOfTerm = [&](qint32 term) -> float {
        if (term == 1000)
            return tp;
        for (int k = 1; k <= kTrendChannels; ++k)
            if (pos[size_t(k)] >= 0 && Recipe.channelMass[k - 1] == term)
                return r.values[size_t(pos[size_t(k)])];
        return 0.0f;
    };
    const auto ratio = [&](const qint32* terms) {
        const float d = valueOfTerm(terms[1]);
        return d != 0.0f ? finiteOrZero(double(valueOfTerm(terms[0])) / d) : 0.0f;
    };
    LatestRatio1 = Recipe.run.ratio1On ? ratio(Recipe.run.ratio1Terms) : 0.0f;
    LatestRatio2 = Recipe.run.ratio2On ? ratio(Recipe.run.ratio2Terms) : 0.0f;
    if (trendSwitches.tp)
        r.values[size_t(at++)] = tp;
    // A He leak record has no ratio channels (its files are read without them).
    const bool ratios = measureMode != MeasureHeLeak;
    if (trendSwitches.analog1)
        r.values[size_t(at++)] = ratios && Recipe.run.ratio1On ? LatestRatio1 : ana1;
    if (trendSwitches.analog2)
        r.values[size_t(at++)] = ratios && Recipe.run.ratio2On ? LatestRatio2 : ana2;
    TotalPressure = tp;
    FinishFrameRecord();
    if (recordCount == 0)
        return false;

    const CZTXData& rec = records[size_t(recordCount - 1)];
    plc().WriteMeasurementWords(*this, rec, recordCount == 1);
    if (Recipe.PressureWarningActive) {
        JudgeTrendRecord(rec);
        if (MultiAlarmOn())
            TrackProcessStep(rec);
    }
    if (app_.EdpmsFlag)
        edpms().StoreRecordMillis(this);
    FeedTrendNeighbours(rec);
    if (measureMode == MeasureTrend && SemAdjFlag) {
        // A pass end's box runs a nested loop, during which the window and
        // its document can go.
        const std::weak_ptr<const int> alive = lifetime();
        const int he = HeChannelIndex + 1;
        const float heValue = he >= 1 && he <= kTrendChannels && pos[size_t(he)] >= 0
                                      && size_t(pos[size_t(he)]) < rec.values.size()
                                  ? rec.values[size_t(pos[size_t(he)])]
                                  : 0.0f;
        ScheduleHeCalibration(heValue);
        if (alive.expired())
            return false;
    }
    window().InspectionTrendRecord(reply.tail.totalPressure, [&](int mass) -> std::optional<double> {
        for (int k = 1; k <= kTrendChannels; ++k)
            if (pos[size_t(k)] >= 0 && Recipe.channelMass[k - 1] == mass && size_t(pos[size_t(k)]) < rec.values.size())
                return double(rec.values[size_t(pos[size_t(k)])]);
        return std::nullopt;
    });
    CheckAnalyserProtection([&](int mass) -> std::optional<double> {
        for (int k = 1; k <= kTrendChannels; ++k)
            if (measured[size_t(k)] && Recipe.channelMass[k - 1] == mass)
                return double(currents[size_t(k)]);
        return std::nullopt;
    });
    CheckSemInterlock(reply.tail.totalPressure * TpCoefficient);
    return true;
}

void CPendrixZTXDoc::FeedTrendNeighbours(const CZTXData& rec)
{
    if (measureMode == MeasureTrend && app_.HostCOMFlag) {
        HostLink& h = host();
        if (h.RowState(sensorNo) == 0)
            h.SetSensorState(sensorNo, 1);
        if (h.RowState(sensorNo) != 2 && HeCalibState != 1) {
            std::vector<float> values(kTrendChannels, 0.0f);
            std::vector<int> flags(kTrendChannels, 0);
            for (int k = 1; k <= kTrendChannels; ++k) {
                const int p = TrendValuePosition(k);
                if (p < 0)
                    continue;
                values[size_t(k - 1)] = rec.values[size_t(p)];
                const auto& st = ChannelAlarmState[size_t(k)];
                flags[size_t(k - 1)] = (st[0] ? 1 : 0) | (st[1] ? 2 : 0) | (st[2] ? 4 : 0) | (st[3] ? 8 : 0);
            }
            h.SetSensorValues(sensorNo, values);
            h.SetSensorFlags(sensorNo, flags);
        }
    }
    if (app_.AnaOutFlag) {
        const int p = TrendValuePosition(AnalogOutChannelIndex + 1);
        if (p >= 0)
            boards().OutputPressure(sensorNo, rec.values[size_t(p)]);
    }
    if (sensorNo == 1 && measureMode == MeasureTrend && app_.AnaOut2Flag && app_.AnaOut2Ready) {
        for (int k = 0; k < 4; ++k) {
            // A mass the recipe does not measure has no channel: its output
            // stays at the 0 V the start check gave it.
            if (AnalogOut2ChannelIndex[size_t(k)] < 0)
                continue;
            const int p = TrendValuePosition(AnalogOut2ChannelIndex[size_t(k)] + 1);
            if (p >= 0)
                boards().OutputLogPressure(k, rec.values[size_t(p)]);
        }
    }
}

bool CPendrixZTXDoc::ProcessAnalogFrame()
{
    AnalogReply reply;
    if (!parseAnalogReply(m_receive.constData(), m_receive.size(), &reply))
        return false;
    const int index = analogFrameIndex(reply.pointIndex);
    if (Recipe.dataSaveMode == SaveConfirmation) {
        Recipe.dataSaveMode = SaveAuto;
        CopyRecipeImage();
    }
    if (AnalogSweepEnded && analogSweepRestarted(index, LatestAnalogIndex) && AnalogSweepEnded(displaySweep)) {
        LatestAnalogIndex = index;
        window().StartStopMeasurement(false);
        return false;
    }
    // A new sweep is taken before the frame's values go in, so that the sweep
    // saved is the one that ended and the new sweep keeps its first points.
    if (Recipe.dataSaveMode == SaveAuto && analogSweepRestarted(index, LatestAnalogIndex)) {
        if (app_.AnalogRecipe_ScanMax != 0 && sweepCounter == app_.AnalogRecipe_ScanMax) {
            LatestAnalogIndex = index;
            window().StartStopMeasurement(false);
            return false;
        }
        analogWholeFileMark = false;
        SaveRunData();
        try {
            sweepList.push_back(workingSweep);
        } catch (const std::bad_alloc&) {
            StopForMemory();
            return false;
        }
        workingSweep = STRUCT_Data_Analog{};
        ++sweepCounter;
    }
    float values[kAnalogValuesPerReply];
    for (int i = 0; i < kAnalogValuesPerReply; ++i)
        values[i] = finiteOrZero(reply.values[size_t(i)]);
    placeAnalogValues(displaySweep, workingSweep, index, values, kAnalogValuesPerReply);
    LatestAnalogIndex = index;
    Modified = 1;
    return true;
}

