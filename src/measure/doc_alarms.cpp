// Threshold evaluation of the sensor document: the real-time judgement of
// trend channels and scan masses with their outputs, the resets of the
// lamp windows, gas peaks, calculated channels and AND alarms, and the
// end-of-step judgement of multi-alarm runs.
#include "measure/pendrix_doc.h"
#include "platform/durable_file.h"
#include "platform/number_text.h"
#include "platform/write_failures.h"
#include "settings/formula.h"

#include <QDir>
#include <QFile>

#include <cmath>

using namespace ztx;

namespace {

const QString kErrorOn = QStringLiteral("Partial pressure Error ON");
const QString kErrorOff = QStringLiteral("Partial pressure Error OFF");
const QString kWarningOn = QStringLiteral("Partial pressure warning ON");
const QString kWarningOff = QStringLiteral("Partial pressure warning OFF");

bool validValueSet(int vs)
{
    return vs >= 0 && vs < kValueSets;
}

// The end-of-step tables and their options, by end-of-step kind 0..2.
struct EndOfStepTable
{
    const EndOfStepThresholdTable* table;
    qint32 keep;
};

EndOfStepTable endOfStepTable(const RecipeRecord& r, int k)
{
    switch (k) {
    case 0: return {&r.endOfStepMax, r.keepOutputMax};
    case 1: return {&r.endOfStepMin, r.keepOutputMin};
    default: return {&r.endOfStepAve, r.keepOutputAve};
    }
}

EndOfStepRow endOfStepRow(const EndOfStepThresholdTable& t, int entry)
{
    // Value set 1 (pressure): column 0 the warning %, column 1 the error %;
    // the first enable arms the warnings, the second the errors.
    EndOfStepRow row;
    row.warningPercent = t.values[entry][1][0];
    row.errorPercent = t.values[entry][1][1];
    row.warningOn = t.enables[entry][0] != 0;
    row.errorOn = t.enables[entry][1] != 0;
    return row;
}

} // namespace

void CPendrixZTXDoc::JudgeTrendRecord(const CZTXData& rec)
{
    const int vs = ValueSet();
    if (!validValueSet(vs))
        return;
    int kind = JudgementPlain;
    const ThresholdTable* table = &Recipe.channelThresholds;
    int count = Recipe.judgmentCount1;
    bool keep = Recipe.keepOutput1 != 0;
    if (MultiAlarmOn()) {
        kind = plc().ReadIdleProcessWord(sensorNo) != 0 ? JudgementProcess : JudgementIdle;
        table = kind == JudgementProcess ? &Recipe.realTimeProcess : &Recipe.realTimeIdle;
        count = kind == JudgementProcess ? Recipe.judgmentCountProcess : Recipe.judgmentCountIdle;
        keep = (kind == JudgementProcess ? Recipe.keepOutputProcess : Recipe.keepOutputIdle) != 0;
    }
    // A change of the door valve ends every output; "Only  DV-CLOSE" judges
    // only while it reads closed.
    if (app_.PlcFlag || app_.FabiseqFlag) {
        const int closed = plc().DoorValveClosed(sensorNo) ? 1 : 0;
        if (previousDoorValve_ >= 0 && closed != previousDoorValve_)
            ResetTrendAlarmOutputs(0, ClearReasonNone);
        previousDoorValve_ = closed;
        if (Recipe.run.onlyDvClose && !closed)
            return;
    }
    RealTimeJudgementState& st = JudgementStateOf(kind);
    const bool staged = StagedAlarmMode();
    for (int e = 1; e <= kRatio2Entry; ++e) {
        if (e == kRatio1Entry && !Recipe.run.ratio1On)
            continue;
        if (e == kRatio2Entry && !Recipe.run.ratio2On)
            continue;
        if (e == kTrendChannels && BackgroundChannelFlag)
            continue; // the background channel is no channel of the recipe's
        const int p = TrendValuePosition(e);
        if (p < 0 || size_t(p) >= rec.values.size())
            continue;
        JudgeSample s;
        s.value = rec.values[size_t(p)];
        s.levels = table->values[e][vs];
        s.enables = table->enables[e];
        s.judgmentCount = count;
        s.keepOutput = keep;
        s.staged = staged;
        s.stopErrors = ErrorOutputStopped != 0;
        s.stopWarnings = WarningOutputStopped != 0;
        const JudgeChanges ch = judgeEntry(st, e, s);
        if (!ch.any())
            continue;
        for (int k = 0; k < kLevels; ++k) {
            const bool raised = (ch.raised >> k) & 1;
            const bool released = (ch.released >> k) & 1;
            if (!raised && !released)
                continue;
            ChannelAlarmState[size_t(e)][size_t(k)] = raised ? 1 : 0;
            log().WritePressureAlarm(this, e, k, raised ? 1 : 0, s.value, kind);
        }
        // The multi-alarm judgement shows its blocks as nibbles of one word.
        if (MultiAlarmOn())
            plc().WriteChannelAlarmBits(sensorNo, e);
        else
            plc().WriteChannelAlarmWord(sensorNo, e, 0);
    }
    UpdateOutputs(false);
}

bool CPendrixZTXDoc::TrendLatched(bool errors) const
{
    const bool staged = StagedAlarmMode();
    if (!MultiAlarmOn())
        return anyLatched(RealTimeJudgement, 1, kRatio2Entry, errors, staged);
    for (int k = JudgementIdle; k < kJudgementKinds; ++k)
        if (anyLatched(MultiAlarmJudgement.kind[size_t(k)], 1, kRatio2Entry, errors, false))
            return true;
    return false;
}

bool CPendrixZTXDoc::TrendOutputOn(bool errors) const
{
    if (!MultiAlarmOn())
        return errors ? RealTimeJudgement.errorOutputOn() : RealTimeJudgement.warningOutputOn();
    for (int k = JudgementIdle; k < kJudgementKinds; ++k) {
        const RealTimeJudgementState& g = MultiAlarmJudgement.kind[size_t(k)];
        if (errors ? g.errorOutputOn() : g.warningOutputOn())
            return true;
    }
    return false;
}

void CPendrixZTXDoc::SetTrendOutput(bool errors, bool on)
{
    if (!MultiAlarmOn()) {
        errors ? RealTimeJudgement.setErrorOutput(on) : RealTimeJudgement.setWarningOutput(on);
        return;
    }
    // The output is on while any group says so; it is switched on in the
    // first group and off in all.
    for (int k = JudgementIdle; k < kJudgementKinds; ++k) {
        RealTimeJudgementState& g = MultiAlarmJudgement.kind[size_t(k)];
        const bool value = on && k == JudgementIdle;
        errors ? g.setErrorOutput(value) : g.setWarningOutput(value);
    }
}

void CPendrixZTXDoc::SwitchOutput(bool errors, bool on, bool scan)
{
    const bool isOn =
        scan ? (errors ? ScanJudgement.errorOutputOn() : ScanJudgement.warningOutputOn()) : TrendOutputOn(errors);
    if (isOn == on)
        return;
    if (on && (errors ? ErrorOutputStopped : WarningOutputStopped))
        return;
    if (on || !CommErrorMark)
        commands().SendCommand(errors ? (on ? "E1" : "E0") : (on ? "W1" : "W0"),
                               errors ? (on ? kErrorOn : kErrorOff) : (on ? kWarningOn : kWarningOff));
    if (errors)
        window().SetPPErrorLamp(on ? LampOn : LampOff);
    else
        window().SetPPWarningLamp(on ? LampOn : LampOff);
    if (scan)
        errors ? ScanJudgement.setErrorOutput(on) : ScanJudgement.setWarningOutput(on);
    else
        SetTrendOutput(errors, on);
}

void CPendrixZTXDoc::UpdateOutputs(bool scan)
{
    for (const bool errors : {true, false}) {
        const bool latched =
            scan ? anyLatched(ScanJudgement, 1, kScanJudgementEntries - 1, errors, false) : TrendLatched(errors);
        SwitchOutput(errors, latched, scan);
    }
}

void CPendrixZTXDoc::ResetTrendAlarmOutputs(int type, int reason)
{
    const bool staged = StagedAlarmMode();
    for (const bool errors : {true, false}) {
        if ((errors && type == 2) || (!errors && type == 1))
            continue;
        SwitchOutput(errors, false, false);
        if (MultiAlarmOn()) {
            for (int k = JudgementIdle; k < kJudgementKinds; ++k)
                clearLatches(MultiAlarmJudgement.kind[size_t(k)], 1, kRatio2Entry, errors, false);
        } else {
            clearLatches(RealTimeJudgement, 1, kRatio2Entry, errors, staged);
        }
        for (int e = 1; e <= kRatio2Entry; ++e)
            for (int k = 0; k < kLevels; ++k)
                if (isErrorLevel(k, staged && !MultiAlarmOn()) == errors)
                    ChannelAlarmState[size_t(e)][size_t(k)] = 0;
    }
    if (type == 0)
        plc().ClearAlarmWords(sensorNo);
    else
        plc().RewriteAlarmWords(sensorNo, type == 1 ? 2 : 1);
    log().WritePressureAlarm(this, type == 1 ? -1 : type == 2 ? -2 : -3, reason, 0, 0.0f, JudgementPlain);
}

void CPendrixZTXDoc::ResetScanAlarmOutputs(int type, int reason)
{
    for (const bool errors : {true, false}) {
        if ((errors && type == 2) || (!errors && type == 1))
            continue;
        SwitchOutput(errors, false, true);
        clearLatches(ScanJudgement, 1, kScanJudgementEntries - 1, errors, false);
    }
    if (type == 0)
        plc().ClearScanAlarmWords(sensorNo);
    else
        plc().RewriteScanAlarmWords(sensorNo, type == 1 ? 2 : 1);
    log().WriteScanPressureAlarm(this, type == 1 ? -1 : type == 2 ? -2 : -3, reason, 0);
}

void CPendrixZTXDoc::JudgeScanRecord(const CZTXData& rec)
{
    const int vs = ValueSet();
    if (!validValueSet(vs))
        return;
    const SensorRuntime& rt = app_.sensorState[size_t(sensorNo)];
    const bool gateOpen = !Recipe.hostGate || rt.hostChamberPressure < Recipe.hostGatePressure;
    const int first = std::max<int>(1, Recipe.scanFirstMass);
    const int last = std::min<int>(kScanJudgedMassLast, Recipe.scanLastMass);
    for (int m = first; m <= last; ++m) {
        const int p = m - Recipe.scanFirstMass;
        if (p < 0 || size_t(p) >= rec.values.size())
            continue;
        JudgeSample s;
        s.value = rec.values[size_t(p)];
        s.levels = Recipe.scanThresholds.values[m][vs];
        s.enables = Recipe.scanThresholds.enables[m];
        s.judgmentCount = Recipe.scanJudgmentCount;
        s.keepOutput = Recipe.scanKeepOutput != 0;
        s.stopErrors = ErrorOutputStopped != 0;
        s.stopWarnings = WarningOutputStopped != 0;
        s.violationsCount = gateOpen;
        const JudgeChanges ch = judgeEntry(ScanJudgement, m, s);
        if (!ch.any())
            continue;
        for (int k = 0; k < kLevels; ++k) {
            if ((ch.raised >> k) & 1)
                log().WriteScanPressureAlarm(this, m, k, 1);
            if ((ch.released >> k) & 1)
                log().WriteScanPressureAlarm(this, m, k, 0);
        }
        plc().WriteScanAlarmWord(sensorNo, m);
    }
    UpdateOutputs(true);
}

void CPendrixZTXDoc::JudgeGasPeaks()
{
    if (!Recipe.gasAlarmActive || app_.GasAlarmDisable)
        return;
    const GasDefinitionTable& table = app_.gasDefinitions;
    for (int g = 0; g < kGasDefinitions; ++g) {
        const GasDefinition& gas = table.gases[size_t(g)];
        if (!Recipe.gasAlarm.gasActive[g] || !gas.defined())
            continue;
        GasPeakComponents comps{};
        for (int c = 0; c < kGasComponents; ++c)
            comps[size_t(c)] = {gas.components[size_t(c)].mass, gas.components[size_t(c)].percent};
        const bool peak =
            gasPeakCondition(LatestScan.data(), kMassNumbers, comps, table.noiseRate, table.peakJudgeRate);
        const GasPeakChange change =
            countGasPeak(GasPeaks, g, peak, Recipe.gasAlarm.judgmentCount, Recipe.gasAlarm.keepOutput != 0);
        if (change == GasPeakChange::None)
            continue;
        const bool raised = change == GasPeakChange::Raised;
        log().WriteGasPeakAlarm(this, raised ? 0 : 1, "GasPeakAlarm " + gas.name + (raised ? "" : " OK"));
        plc().WriteGasAlarmWord(sensorNo, g + 1);
    }
}

// The formula with its variables and SUM terms replaced by the record's
// values, written without exponents so the evaluator reads them.
static QByteArray substitutedFormula(const CalcChannelEntry& entry, const std::function<double(qint32)>& valueOf,
                                     const std::function<double(int, int)>& sumOf)
{
    const auto number = [](double v) {
        if (!std::isfinite(v))
            v = 0.0;
        const QByteArray digits = formatTextC("%.40f", std::fabs(v));
        return v < 0 ? "(0-" + digits + ")" : digits;
    };
    const QByteArray f = QByteArray(entry.formula, int(qstrnlen(entry.formula, sizeof(entry.formula))));
    QByteArray out;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if ((c == 'S' || c == 's') && f.mid(i, 4).toUpper() == "SUM(") {
            const qsizetype comma = f.indexOf(',', i + 4);
            const qsizetype close = comma < 0 ? -1 : f.indexOf(')', comma + 1);
            if (close < 0)
                return {};
            out += number(sumOf(f.mid(i + 4, comma - i - 4).trimmed().toInt(),
                                f.mid(comma + 1, close - comma - 1).trimmed().toInt()));
            i = close;
        } else if (c >= 'A' && c <= 'E') {
            out += number(valueOf(entry.variables[c - 'A']));
        } else {
            out += c;
        }
    }
    return out;
}

void CPendrixZTXDoc::EvaluateCalcChannels(CZTXData& rec)
{
    CalcResults.fill(0.0f);
    if (!Recipe.calcActive || rec.calcValues.size() < size_t(kCalcChannels))
        return;
    const auto readingAt = [&](int mass) -> double {
        const int p = mass - Recipe.scanFirstMass;
        return p >= 0 && p < pointsCount && size_t(p) < rec.values.size() ? rec.values[size_t(p)] : 0.0;
    };
    const auto valueOf = [&](qint32 var) -> double {
        if (var == kCalcVariableTotalPressure)
            return scanSwitches.tp && size_t(pointsCount) < rec.values.size() ? rec.values[size_t(pointsCount)]
                                                                              : TotalPressure;
        if (var == kCalcVariableHostTotalPressure)
            return rec.hostTotalPressure;
        return readingAt(var);
    };
    const auto sumOf = [&](int a, int b) {
        double s = 0;
        for (int m = std::min(a, b); m <= std::max(a, b); ++m)
            s += readingAt(m);
        return s;
    };
    for (int j = 0; j < kCalcChannels; ++j) {
        const CalcChannelEntry& e = Recipe.calcChannels[j];
        if (!e.defined)
            continue;
        double v = 0.0;
        if (EvaluateFormula(substitutedFormula(e, valueOf, sumOf), v) != FormulaOk || !std::isfinite(v))
            v = 0.0;
        CalcResults[size_t(j)] = float(v);
        rec.calcValues[size_t(j)] = float(v);
    }
}

void CPendrixZTXDoc::JudgeCalcAlarms()
{
    if (!Recipe.calcActive || app_.CalcAlarmDisable)
        return;
    for (int j = 0; j < kCalcChannels; ++j) {
        const CalcChannelEntry& e = Recipe.calcChannels[j];
        if (!e.defined || (e.upperMode == 0 && e.lowerMode == 0))
            continue;
        const float v = CalcResults[size_t(j)];
        const bool out = (e.upperMode != 0 && v > e.upperLimit) || (e.lowerMode != 0 && v < e.lowerLimit);
        const GasPeakChange change = countConsecutive(CalcLatched[size_t(j)], CalcMeet[size_t(j)], CalcMiss[size_t(j)],
                                                      out, Recipe.calcJudgmentCount, Recipe.calcKeepOutput != 0);
        if (change == GasPeakChange::None)
            continue;
        const char* form = e.upperMode && e.lowerMode ? "CalcAlarm(Upper&Lower) %s"
                           : e.upperMode              ? "CalcAlarm(Upper) %s"
                                                      : "CalcAlarm(Lower) %s";
        const QByteArray name(e.description, int(qstrnlen(e.description, sizeof(e.description))));
        const bool raised = change == GasPeakChange::Raised;
        log().WriteCalcAlarm(this, raised ? 0 : 1, formatText(form, name.constData()) + (raised ? "" : " OK"));
    }
    for (int a = 0; a < kAndAlarms; ++a) {
        const AndAlarmEntry& e = Recipe.andAlarms[a];
        if (!e.defined)
            continue;
        const QList<QByteArray> items = QByteArray(e.list, int(qstrnlen(e.list, sizeof(e.list)))).split(',');
        bool all = false;
        for (const QByteArray& item : items) {
            if (item.trimmed().isEmpty())
                continue;
            const int n = item.trimmed().toInt();
            if (n < 1 || n > kCalcChannels || !CalcLatched[size_t(n - 1)]) {
                all = false;
                break;
            }
            all = true;
        }
        const GasPeakChange change = countConsecutive(AndLatched[size_t(a)], AndMeet[size_t(a)], AndMiss[size_t(a)],
                                                      all, Recipe.andJudgmentCount, Recipe.andKeepOutput != 0);
        if (change == GasPeakChange::None)
            continue;
        const QByteArray name(e.description, int(qstrnlen(e.description, sizeof(e.description))));
        const bool raised = change == GasPeakChange::Raised;
        log().WriteCalcAlarm(this, raised ? 0 : 1,
                             formatText("CalcAndAlarm %s", name.constData()) + (raised ? "" : " OK"));
    }
}

// ---- end of step ----

void CPendrixZTXDoc::TrackProcessStep(const CZTXData& rec)
{
    const QByteArray today = CTime(rec.time).Format("%Y%m%d");
    if (JudgementDay.isEmpty()) {
        QFile f(thirtyDayFilePath(sensorNo));
        if (f.open(QIODevice::ReadOnly))
            parseThirtyDayFile(f.readAll(), EndOfStepHistory);
        JudgementDay = today;
    } else if (today != JudgementDay) {
        StartNewJudgementDay(today);
    }
    const bool inProcess =
        RemoteMode && plc().ReadDischargeWord(sensorNo) == 1 && plc().ReadIdleProcessWord(sensorNo) == 1;
    if (inProcess && !InProcessStep) {
        InProcessStep = 1;
        ++ProcessStepNo;
        StepStats.clear();
    }
    if (InProcessStep) {
        for (int e = 1; e <= kRatio2Entry; ++e) {
            const int p = TrendValuePosition(e);
            if (p >= 0 && size_t(p) < rec.values.size())
                StepStats.add(e, rec.values[size_t(p)]);
        }
    }
    if (!inProcess && InProcessStep) {
        InProcessStep = 0;
        EndProcessStep();
    }
}

void CPendrixZTXDoc::EndProcessStep()
{
    for (int k = 0; k < kEndOfStepKinds; ++k) {
        const EndOfStepTable t = endOfStepTable(Recipe, k);
        const int kind = JudgementEndOfStepMax + k;
        RealTimeJudgementState& st = MultiAlarmJudgement.kind[size_t(kind)];
        for (int e = 1; e <= kRatio2Entry; ++e) {
            float v = 0;
            if (!StepStats.value(k, e, v))
                continue;
            const quint32 beyond = endOfStepBeyond(EndOfStepLimit.limit[size_t(k)][size_t(e)], v);
            bool changed = false;
            for (int level = 0; level < kLevels; ++level) {
                qint32& latched = st.latched(e)[size_t(level)];
                const bool out = (beyond >> level) & 1;
                const bool stopped = isErrorLevel(level, false) ? ErrorOutputStopped : WarningOutputStopped;
                if (out && !latched && !stopped) {
                    latched = 1;
                    log().WritePressureAlarm(this, e, level, 1, v, kind);
                    changed = true;
                } else if (!out && latched && !t.keep) {
                    latched = 0;
                    log().WritePressureAlarm(this, e, level, 0, v, kind);
                    changed = true;
                }
            }
            if (changed)
                plc().WriteChannelAlarmBits(sensorNo, e);
            addToDayMean(EndOfStepDay, k, e, v);
        }
    }
    StepStats.clear();
    UpdateOutputs(false);
    WriteEndOfStepLog();
}

void CPendrixZTXDoc::StartNewJudgementDay(const QByteArray& newDay)
{
    pushDay(EndOfStepHistory, EndOfStepDay, JudgementDay);
    for (int k = 0; k < kEndOfStepKinds; ++k) {
        const EndOfStepTable t = endOfStepTable(Recipe, k);
        for (int e = 1; e <= kRatio2Entry; ++e) {
            float r = 0;
            bool have = false;
            if (k < 2) {
                have = EndOfStepDay.count[size_t(k)][size_t(e)] > 0;
                r = EndOfStepDay.mean[size_t(k)][size_t(e)];
            } else {
                have = thirtyDayReference(EndOfStepHistory, e, r);
            }
            // A row without steps keeps the limits it had.
            if (have)
                EndOfStepLimit.limit[size_t(k)][size_t(e)] = endOfStepLimitsOf(r, endOfStepRow(*t.table, e));
        }
    }
    EndOfStepDay = EndOfStepDayMean{};
    JudgementDay = newDay;
    QDir().mkpath(endOfStepFolder());
    writeInBackground(thirtyDayFilePath(sensorNo), thirtyDayFileText(EndOfStepHistory));
    WriteEndOfStepLog();
}

void CPendrixZTXDoc::ResetEndOfStepJudgement(int kind)
{
    int reason = 0;
    switch (kind) {
    case JudgementEndOfStepMax:
        reason = ClearReasonMaxReset;
        break;
    case JudgementEndOfStepMin:
        reason = ClearReasonMinReset;
        break;
    case JudgementEndOfStepAve:
        reason = ClearReasonAveReset;
        break;
    default:
        return;
    }
    // The latches of the kind: each flag set by the judgement is cleared,
    // the PLC word of its channel rewritten from the cleared state, and the
    // alarm log told (it writes one clear line for the kind and finds nothing
    // more on the later calls). The output flags of entry 0 stay: a reset
    // switches no output off.
    RealTimeJudgementState& state = MultiAlarmJudgement.kind[size_t(kind)];
    for (int e = 1; e <= kRatio2Entry; ++e) {
        for (int l = 0; l < kLevels; ++l) {
            if (state.latched(e)[size_t(l)] != 1)
                continue;
            state.latched(e)[size_t(l)] = 0;
            plc().WriteChannelAlarmBits(sensorNo, e);
            log().WritePressureAlarm(this, -3, reason, 0, 0.0f, kind);
        }
        state.latched(e)[kLatchedCountSlot] = 0;
        state.beyond(e) = {};
        state.inside(e) = {};
    }
    const size_t k = size_t(kind - JudgementEndOfStepMax);
    for (int e = 0; e < kJudgementEntries; ++e) {
        EndOfStepLimit.limit[k][size_t(e)] = {};
        EndOfStepDay.mean[k][size_t(e)] = 0.0f;
        EndOfStepDay.count[k][size_t(e)] = 0;
    }
    WriteEndOfStepLog();
    if (kind != JudgementEndOfStepAve)
        return;
    EndOfStepHistory.reset();
    // A file that cannot be removed is overwritten with the empty history,
    // so that the next start does not bring the old averages back.
    const QString path = thirtyDayFilePath(sensorNo);
    if (QFile::exists(path) && !QFile::remove(path))
        writeInBackground(path, thirtyDayFileText(EndOfStepHistory));
}

void CPendrixZTXDoc::WriteEndOfStepLog()
{
    QDir().mkpath(endOfStepFolder());
    writeInBackground(endOfStepDayLogPath(sensorNo), endOfStepDayLogText(JudgementDay, EndOfStepDay, EndOfStepLimit));
}

bool CPendrixZTXDoc::writeInBackground(const QString& path, QByteArrayView bytes)
{
    // Written in the middle of a run, where no box may stop it: the failure
    // goes to the status bar and the diagnostic log, once per file and cause.
    QString error;
    if (writeFileDurably(path, bytes, &error)) {
        reportWriteSuccess(path);
        return true;
    }
    reportWriteFailure(path, error);
    return false;
}
