// Construction, connection, recipe, reset and the command layer of the
// sensor document.
#include "measure/pendrix_doc.h"

#include "measure/document_commands.h"
#include "measure/record_table.h"
#include "measure/run_timers.h"
#include "platform/codepage.h"
#include "platform/app_profile.h"
#include "platform/durable_file.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"
#include "platform/write_failures.h"
#include "recipes/threshold_rules.h"
#include "protocol/command_sequences.h"
#include "protocol/status_replies.h"
#include "settings/connection_rules.h"
#include "settings/trend_span_labels.h"
#include "settings/he_proof_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <new>

Q_LOGGING_CATEGORY(lcDoc, "ztx.measure.document")

using namespace ztx;

namespace {

// Used for every neighbour a document has not been given.
MainFrame gNoMainFrame;
SensorWindow gNoWindow;
GraphView gNoView;
SensorCommands gNoCommands;
AlarmLog gNoLog;
PlcLink gNoPlc;
HostLink gNoHost;
EdpmsLink gNoEdpms;
AnalogBoards gNoBoards;

} // namespace

CPendrixZTXDoc::CPendrixZTXDoc(AppState& app, DocumentNeighbours neighbours) : app_(app), nb_(neighbours)
{
    recipeNo = -1;
    LatestScan.fill(kScanBufferEmpty);
    LatestScan[kScanBufferAnalog1] = 0.0f;
    LatestScan[kScanBufferAnalog2] = 0.0f;
    ShownScan = LatestScan;
    ErrorOutputStopped = 0;
    WarningOutputStopped = 0;
    CommunicationTypeIs1 = app_.CommunicationType == 1 ? 1 : 0;
}

MainFrame& CPendrixZTXDoc::mainFrame()
{
    return nb_.mainFrame ? *nb_.mainFrame : gNoMainFrame;
}
SensorWindow& CPendrixZTXDoc::window()
{
    return nb_.window ? *nb_.window : gNoWindow;
}
GraphView& CPendrixZTXDoc::view()
{
    return nb_.view ? *nb_.view : gNoView;
}
SensorCommands& CPendrixZTXDoc::commands()
{
    return nb_.commands ? *nb_.commands : gNoCommands;
}
AlarmLog& CPendrixZTXDoc::log()
{
    return nb_.log ? *nb_.log : gNoLog;
}
PlcLink& CPendrixZTXDoc::plc()
{
    return nb_.plc ? *nb_.plc : gNoPlc;
}
HostLink& CPendrixZTXDoc::host()
{
    return nb_.host ? *nb_.host : gNoHost;
}
EdpmsLink& CPendrixZTXDoc::edpms()
{
    return nb_.edpms ? *nb_.edpms : gNoEdpms;
}
AnalogBoards& CPendrixZTXDoc::boards()
{
    return nb_.boards ? *nb_.boards : gNoBoards;
}
void CPendrixZTXDoc::AttachSensor(int n, int sensorTypeRow)
{
    if (n < 1 || n > kSensors)
        n = app_.LastConnectedSensor;
    sensorNo = n;
    SensorType = sensorTypeRow;
    sensorTypeIndex = sensorTypeRow;
    if (const SensorTypeRecord* row = app_.sensorTypes.row(sensorTypeRow))
        SensorTypeCopy = *row;
    else
        SensorTypeCopy = SensorTypeRecord{};
    CopySensorTypeToFileState();
    HeadFamily = SensorTypeCopy.familyCode();
    PdwFamily = HeadFamily == 1 ? 1 : 0;
    // The plant's names of the sensor: the data files' header and the CSV
    // headers take them from the document, as the titles and the alarm log
    // take them from the application.
    chamberName = app_.chamberNames.ChamberName[size_t(n)];
    equipmentName = app_.chamberNames.EquipmentName[size_t(n)];

    const SensorSettings& s = app_.sensorSettings[size_t(n)];
    SensFC1 = s.SensFC1;
    SensFC2 = s.SensFC2;
    fcConversion = s.SensFC2 != 0.0f ? s.SensFC1 / s.SensFC2 : 0.0f;
    semConversion = s.SensSEM2 != 0.0f ? s.SensSEM1 / s.SensSEM2 : 0.0f;
    semSensitivity = {s.SensSEM1, s.SensSEM2};
    fcSensitivity = {s.SensFC1, s.SensFC2};
    semHv = s.SEMHV;
    collector = s.Collector;
    filament = s.Filament;
    ampRange = s.AmpRange;
    TpCoefficient = s.TpCoef;
    ActiveSensitivity = collector == 1 ? fcConversion : semConversion;
    pressureUnit = app_.PressureUnit;
    UnitFactor = float(unitFactor(pressureUnit));
    backgroundMass = app_.BackgroundMassNo;
    gaugeType = s.analogInput.GaugeKind;
    AnalogInput = s.analogInput;
    AnalogInputAuto = s.analogInputAuto;
    Fil1TimeAlarm = s.Fil1_Time_Alarm;
    Fil2TimeAlarm = s.Fil2_Time_Alarm;
    SemTimeAlarm = s.Sem_Time_Alarm;
    TrendInScan = s.trendInScan;
    BarGraph = s.barGraph;
    TrendThresholdMarkFlags = s.MarkCh;
    TakeDisplaySettings(s);
    const InterlockSettings& il = s.interlocks[size_t(interlockFamily(SensorTypeCopy.kind, HeadFamily, sensorTypeRow))];
    TpInterlockPressure = il.TPInterlock;
    TpSetpointPressure = il.TPSetpoint;
    semInterlockPressure = il.SEMInterlock;
    TpInterlockActive = il.TPILActive;
    TpSetpointActive = il.TPSpActive;
    semInterlock = il.SEMILActive;
    const bool tdw = HeadFamily == 4 || HeadFamily == 5;
    ProtectionSwitches = {s.AnaPipeProtectScan, s.AnaPipeProtectTrend,
                          tdw ? s.AnaPipeProtectWarTDW : s.AnaPipeProtectWar,
                          tdw ? s.AnaPipeProtectOffTDW : s.AnaPipeProtectOff};
    RemoteMode = 1;
    SensorError = 0;
    DisplayReady = 1;
    fromFile = false;
}

void CPendrixZTXDoc::SetReceiveBuffer(const QByteArray& reply, CTime received)
{
    m_receive = reply;
    m_receiveTime = received;
}

int CPendrixZTXDoc::ValueSet() const
{
    return measureMode == MeasureTrend ? Recipe.trendUnitY : Recipe.unitY;
}

bool CPendrixZTXDoc::MultiAlarmOn() const
{
    return app_.MultiAlarmFlag == 1;
}

bool CPendrixZTXDoc::StagedAlarmMode() const
{
    return ztx::stagedAlarmMode(measureMode, app_.PlcFlag, app_.FabiseqFlag, app_.MultiAlarmFlag);
}

qint64 CPendrixZTXDoc::ScanPeriodMs() const
{
    const int values = Recipe.scanLastMass - Recipe.scanFirstMass + 1;
    return measurePeriodMs(Recipe.run.scanIntervalAuto != 0, values > 0 ? values : 0, Recipe.speedIndex,
                           Recipe.run.scanIntervalTenths);
}

qint64 CPendrixZTXDoc::TrendPeriodMs() const
{
    return measurePeriodMs(Recipe.run.trendIntervalAuto != 0, measuredCount, Recipe.speedIndex,
                           Recipe.run.trendIntervalTenths);
}

int CPendrixZTXDoc::TrendValueCount() const
{
    return measuredCount + trendSwitches.count();
}

int CPendrixZTXDoc::TrendValuePosition(int entry) const
{
    if (entry >= 1 && entry <= kTrendChannels) {
        if (!measured[size_t(entry)])
            return -1;
        int pos = 0;
        for (int k = 1; k < entry; ++k)
            pos += measured[size_t(k)] != 0;
        return pos;
    }
    int pos = measuredCount + (trendSwitches.tp != 0);
    if (entry == kRatio1Entry)
        return trendSwitches.analog1 ? pos : -1;
    pos += trendSwitches.analog1 != 0;
    if (entry == kRatio2Entry)
        return trendSwitches.analog2 ? pos : -1;
    return -1;
}

RealTimeJudgementState& CPendrixZTXDoc::JudgementStateOf(int kind)
{
    if (MultiAlarmOn() && kind >= JudgementIdle && kind < kJudgementKinds)
        return MultiAlarmJudgement.kind[size_t(kind)];
    return RealTimeJudgement;
}

void CPendrixZTXDoc::ClearJudgementStates()
{
    RealTimeJudgement.clear();
    ScanJudgement.clear();
    MultiAlarmJudgement.clear();
    GasPeaks.clear();
    for (auto& c : ChannelAlarmState)
        c.fill(0);
}

void CPendrixZTXDoc::ResetMeasurementData()
{
    releaseRecordSlots(records);
    recordCount = 0;
    StoreRotated = Rotating ? 1 : 0;
    ProtectionState.forgetPreviousFrame();
    FreeBackupRecords();
    BackgroundSubtracted = 0;
    // With the data folder: a Save As of a run whose run save failed opens
    // there, not in whatever folder the process was started from.
    PathName = DataFolder()
               + QString::fromLatin1(formatText("S%d_", sensorNo) + CTime::GetCurrentTime().Format("%y%m%d_%H%M%S")
                                     + dataFileExtension(measureMode));
    if (Rotating)
        Title = QString::fromLatin1(
            formatText("Sensor %d %s -measuring-", sensorNo, SensorTypeCopy.nameText().constData()));
    else
        Title = RunTitle(Measuring != 0);
    window().SetTitle(Title);
    StopTime = 0;
    if (!Rotating) {
        runStartTime = 0;
        DataFolderFaultShown = 0;
    }
    Modified = 0;
    LatestScan.fill(kScanBufferEmpty);
    LatestScan[kScanBufferAnalog1] = 0.0f;
    LatestScan[kScanBufferAnalog2] = 0.0f;
    latestSpectrum.fill(kScanBufferEmpty);
    latestTp = kScanBufferEmpty;
    latestAnalog1 = latestAnalog2 = 0.0f;
    ShownRecordIndex = 0;
    TrendScrollIndex = 0;
    TrendCursor = -1;
    // The lot, glass, hour and date files go on across a fresh store: only
    // the main span starts again.
    ElapsedSpans[ZtxFileMain] = TickSpan{};
    StepStats.clear();
}

QString CPendrixZTXDoc::RunTitle(bool measuring) const
{
    if (sensorNo < 1 || sensorNo > kSensors)
        return Title;
    return QStringLiteral("Sensor %1 %2 %3 %4")
        .arg(sensorNo)
        .arg(fromCp932(app_.chamberNames.ChamberName[size_t(sensorNo)]),
             fromCp932(app_.sensorState[size_t(sensorNo)].captionText),
             measuring ? QStringLiteral("-measuring-") : QStringLiteral("-connecting-"));
}

bool CPendrixZTXDoc::AllocRecord(qint64 index, int valueCount)
{
    return allocRecordSlot(records, index, valueCount, measureMode == MeasureScan);
}

void CPendrixZTXDoc::FreeBackupRecords()
{
    std::vector<CZTXData>().swap(BackupRecords);
}

int CPendrixZTXDoc::SubtractBackground(int index)
{
    if (index < 0 || index >= recordCount)
        return 0;
    try {
        BackupRecords.assign(records.begin(), records.begin() + recordCount);
    } catch (const std::bad_alloc&) {
        FreeBackupRecords();
        window().MessageBox(QStringLiteral("Background processing stops"), QString(), BoxOk | BoxIconError);
        return 0;
    }
    // Ion currents go down to 1e-14 A; pressures and concentrations to 1e-10.
    const float floor = ValueSet() == 0 ? 1e-14f : 1e-10f;
    const std::vector<float> base = records[size_t(index)].values;
    for (qint32 i = 0; i < recordCount; ++i) {
        auto& v = records[size_t(i)].values;
        for (size_t k = 0; k < v.size() && k < base.size(); ++k) {
            v[k] -= base[k];
            if (v[k] <= 0.0f)
                v[k] = floor;
        }
    }
    BackgroundSubtracted = 1;
    view().UpdateAllViews();
    return 1;
}

void CPendrixZTXDoc::RestoreBackground()
{
    if (BackupRecords.empty())
        return;
    for (size_t i = 0; i < BackupRecords.size() && i < records.size(); ++i)
        records[i] = BackupRecords[i];
    BackgroundSubtracted = 0;
    FreeBackupRecords();
    view().UpdateAllViews();
}

int CPendrixZTXDoc::GetSemGain() const
{
    return semVoltageAt(SensorTypeCopy.semLowPosition, SensorTypeCopy.semLowVolt, SensorTypeCopy.semHighPosition,
                        SensorTypeCopy.semHighVolt, semHv);
}

int CPendrixZTXDoc::IsRecipeUsable(int r) const
{
    return isRecipeUsable(app_.recipes, r, RecipeFit{SensorType, &SensorTypeCopy, emission}) ? 1 : 0;
}

int CPendrixZTXDoc::SendTotalPressureSettings(int what)
{
    return ztx::SendTotalPressureSettings(*this, what);
}

void CPendrixZTXDoc::CopyRecipeImage()
{
    static_assert(sizeof(RecipeRecord) == sizeof(RecipeImage));
    std::memcpy(recipe.data(), &Recipe, sizeof(RecipeRecord));
    recipeName = Recipe.nameText();
}

int CPendrixZTXDoc::SetRecipe(int switchedOff)
{
    const RecipeRecord* rec = app_.recipes.slot(recipeNo);
    if (!rec)
        return 0;
    // A record outside the ranges would make data files that cannot be read
    // back and reach past the mass and index tables: it is not set.
    if (const std::optional<RecipeRangeFault> fault = recipeRangeFault(*rec)) {
        window().MessageBox(recipeRangeFaultText(*fault), QStringLiteral("Recipe"), BoxOk | BoxIconError);
        return 0;
    }
    window().ShowChildMessage(QStringLiteral("Recipe is being set."));
    Recipe = *rec;
    if (switchedOff >= 0 && switchedOff < kRecipeChannels)
        Recipe.channelOn[size_t(switchedOff)] = 0;
    measureMode = Recipe.mode;
    dispFirstMassScan = Recipe.scanFirstMass;
    dispLastMassScan = Recipe.scanLastMass;
    scanSwitches = {Recipe.acquireTotalPressure != 0, Recipe.acquireAnalog1 != 0, Recipe.acquireAnalog2 != 0};
    // The ratio channels take the place of the analog inputs in a trend
    // record; a He leak file is read without them, so its records never
    // carry them.
    const bool ratios = measureMode != MeasureHeLeak;
    trendSwitches = {Recipe.acquireTotalPressure != 0,
                     Recipe.acquireAnalog1 != 0 || (ratios && Recipe.run.ratio1On != 0),
                     Recipe.acquireAnalog2 != 0 || (ratios && Recipe.run.ratio2On != 0)};
    UpdateSecondaryAxisCounts();

    BackgroundChannelFlag = 0;
    if (measureMode == MeasureTrend && backgroundMass > 0 && BaselineActive) {
        Recipe.channelMass[kTrendChannels - 1] = qint16(backgroundMass);
        Recipe.channelOn[kTrendChannels - 1] = 1;
        BackgroundChannelFlag = 1;
    }
    BaselineInEffect = BackgroundChannelFlag;
    measuredCount = 0;
    for (int k = 1; k <= kTrendChannels; ++k) {
        const bool on = (measureMode == MeasureTrend || measureMode == MeasureHeLeak) && Recipe.channelOn[k - 1] != 0;
        measured[size_t(k)] = on ? 1 : 0;
        measuredCount += on;
        TrendChannelShownFlags[size_t(k - 1)] = Recipe.channelOn[k - 1] != 0 ? 1 : 0;
    }
    pointsCount = measureMode == MeasureScan ? std::max(0, Recipe.scanLastMass - Recipe.scanFirstMass + 1) : 0;
    extraValues = measureMode == MeasureScan ? scanSwitches.count() : trendSwitches.count();
    scanIntervalMs = qint32(ScanPeriodMs());
    trendIntervalMs = qint32(TrendPeriodMs());
    // The peak-trend masses stay inside the measured range.
    for (int slot = 1; slot <= kScanJudgedMassLast; ++slot) {
        qint32& m = TrendInScan.value[size_t(slot)];
        if (m != 0 && (m < Recipe.scanFirstMass || m > Recipe.scanLastMass))
            m = std::clamp<qint32>(m, Recipe.scanFirstMass,
                                   std::max<qint32>(Recipe.scanFirstMass, Recipe.scanLastMass));
    }
    if (measureMode == MeasureDegas)
        DegasProcessingTime = qint64(Recipe.run.degasHours) * 3600 + qint64(Recipe.run.degasMinutes) * 60;
    CopyRecipeImage();

    const bool channelMode = measureMode == MeasureScan || measureMode == MeasureTrend || measureMode == MeasureHeLeak;
    if (!channelMode || Recipe.PressureWarningActive == 0) {
        window().CloseErrWarnDisplay();
        ClearJudgementStates();
    }

    // The recipe download: mode, mass or sweep range, speed, ionization
    // voltage and the channels, then the sensor settings.
    std::array<qint32, kMassNumbers> dac{};
    for (int m = 0; m < kMassNumbers; ++m)
        dac[size_t(m)] = calibration[size_t(m)].dac;
    const int sweepLength = SensorTypeCopy.sweepBlocks;
    SweepStart = sweepPosition(dac, Recipe.analogFirstMass, sweepLength);
    SweepEnd = sweepPosition(dac, Recipe.analogLastMass, sweepLength);
    // The downloads below wait for the sensor while events are served: any
    // paint in that time shows the new recipe's picture, not the old one.
    view().Invalidate();
    runCommandSteps(recipeDownloadSteps(Recipe, {SweepStart, SweepEnd}),
                    [this](QByteArrayView text, const QString& label) {
                        return commands().SendCommand(text.toByteArray(), label);
                    });
    SendSensorSettings();

    plc().ClearSensorWords(sensorNo, 2);
    if (app_.EdpmsFlag && measureMode == MeasureTrend)
        edpms().BuildResultHeader(this);
    if (app_.HostCOMFlag)
        host().ResetSensor(sensorNo);
    StoreSettingsToApp();
    window().SetRecipeModeButtons();
    window().ApplyLocalRemoteMode(RemoteMode, 0);
    window().CloseChildMessage();
    // The kind, header, axes and picture follow the new recipe.
    view().Invalidate();
    return 1;
}

void CPendrixZTXDoc::SendSensorSettings()
{
    window().ShowChildMessage(QStringLiteral("The sensor is being set."));
    SensorSetup setup;
    setup.headFamily = HeadFamily;
    setup.fourDigitSem = SensorTypeCopy.kind == 2;
    setup.emissionIndex = emission;
    setup.measureMode = measureMode;
    setup.measuring = Measuring != 0;
    setup.collector = collector == 1 ? 1 : 0;
    setup.semSetting = semHv;
    setup.filament = filament;
    setup.amplification = std::clamp(ampRange, 0, 3);
    // A He pass underway holds the poll after a new SEM setting, so no
    // record of the unsettled current reaches the pass.
    TrendHoldSetting = measureMode == MeasureTrend && SemAdjFlag && HeCalibState == 1 ? 1 : 0;
    setup.trendHoldSetting = TrendHoldSetting != 0;
    const SensorSettingsPlan plan = sensorSettingsPlan(setup);
    for (const CommandStep& step : plan.steps)
        commands().SendCommand(step.text, step.label);
    if (plan.collectorChosen)
        ActiveSensitivity = plan.activeCollector == CollectorChoice::FaradayCup ? fcConversion : semConversion;
    if (plan.holdTrend)
        window().HoldTrend(HeSettleMs + kTrendSettleExtraMs);
    window().CloseChildMessage();
}

int CPendrixZTXDoc::SetSemHighVoltage(int on)
{
    return commands().SendCommand(on ? "S1" : "S0",
                                  on ? QStringLiteral("SEM H.V. ON") : QStringLiteral("SEM H.V. OFF"));
}

int CPendrixZTXDoc::SetFilament(int on)
{
    const int ok =
        commands().SendCommand(on ? "F1" : "F0", on ? QStringLiteral("Filament ON") : QStringLiteral("Filament OFF"));
    if (ok)
        FilamentOn = on ? 1 : 0;
    return ok;
}

void CPendrixZTXDoc::StoreSettingsToApp()
{
    if (fromFile || sensorNo < 1 || sensorNo > kSensors)
        return;
    SensorSettings& s = app_.sensorSettings[size_t(sensorNo)];
    s.trendInScan = TrendInScan;
    s.barGraph = BarGraph;
    s.SEMHV = semHv;
    s.Collector = collector;
    s.Filament = filament;
    s.AmpRange = ampRange;
    s.MarkCh = TrendThresholdMarkFlags;
    StoreDisplaySettings(s);
    s.Fil1_Time_Alarm = Fil1TimeAlarm;
    s.Fil2_Time_Alarm = Fil2TimeAlarm;
    s.Sem_Time_Alarm = SemTimeAlarm;
    StoreProtectionSwitches(s);
    // A recipe applied, the settings stored back or the window closing: the
    // profile follows at once.
    mainFrame().SaveSensorSettings(sensorNo);
}

namespace {
// The entries of the document's Y scale table that the profile holds: every
// scale of the ion current row, the main scale of the other two.
constexpr std::array<std::pair<int, int>, 6> kStoredYScales{{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}}};
} // namespace

void CPendrixZTXDoc::TakeDisplaySettings(const SensorSettings& s)
{
    for (const auto& [u, g] : kStoredYScales) {
        const YAxisScale& from = s.yAxis.scale[size_t(u)][size_t(g)];
        yAxis[size_t(u * 4 + g)] = {from.topMantissa, from.topExponent, from.bottomMantissa, from.bottomExponent};
    }
    for (size_t g = 0; g < logScale.size(); ++g)
        logScale[g] = s.yAxis.log[g];
    dispFirstMassScan = s.DispFMassScan;
    dispLastMassScan = s.DispLMassScan;
    cursorScan = s.CursorScan;
    dispFirstMassAnalog = s.DispFMassAnalog;
    dispLastMassAnalog = s.DispLMassAnalog;
    cursorAnalog = s.CursorAnalog;
    hScale = validSpanIndex(s.H_Scale);
    ScanSubAxisShown = {s.ScanT, s.Scan1, s.Scan2};
    subGraphShown = {s.TrendT, s.Trend1, s.Trend2};
    dispScanNum = s.DispScanNum;
    dispTrendNum = s.DispTrendNum;
    dispAnalogNum = s.DispAnalogNum;
    UpdateSecondaryAxisCounts();
}

void CPendrixZTXDoc::StoreDisplaySettings(SensorSettings& s) const
{
    for (const auto& [u, g] : kStoredYScales) {
        const YAxisEntry& from = yAxis[size_t(u * 4 + g)];
        s.yAxis.scale[size_t(u)][size_t(g)] = {from.maxMantissa, from.maxExponent, from.minMantissa,
                                               from.minExponent};
    }
    for (size_t g = 0; g < logScale.size(); ++g)
        s.yAxis.log[g] = logScale[g];
    s.DispFMassScan = dispFirstMassScan;
    s.DispLMassScan = dispLastMassScan;
    s.CursorScan = cursorScan;
    s.DispFMassAnalog = dispFirstMassAnalog;
    s.DispLMassAnalog = dispLastMassAnalog;
    s.CursorAnalog = cursorAnalog;
    s.H_Scale = hScale;
    s.ScanT = ScanSubAxisShown[0];
    s.Scan1 = ScanSubAxisShown[1];
    s.Scan2 = ScanSubAxisShown[2];
    s.TrendT = subGraphShown[0];
    s.Trend1 = subGraphShown[1];
    s.Trend2 = subGraphShown[2];
    s.DispScanNum = dispScanNum;
    s.DispTrendNum = dispTrendNum;
    s.DispAnalogNum = dispAnalogNum;
}

void CPendrixZTXDoc::UpdateSecondaryAxisCounts()
{
    ScanSubAxisCount = (scanSwitches.tp && ScanSubAxisShown[0]) + (scanSwitches.analog1 && ScanSubAxisShown[1]) +
                       (scanSwitches.analog2 && ScanSubAxisShown[2]);
    subGraphCount = (trendSwitches.tp && subGraphShown[0]) + (trendSwitches.analog1 && subGraphShown[1]) +
                    (trendSwitches.analog2 && subGraphShown[2]);
}

void CPendrixZTXDoc::StoreProtectionSwitches(SensorSettings& s) const
{
    const bool tdw = HeadFamily == 4 || HeadFamily == 5;
    s.AnaPipeProtectScan = ProtectionSwitches.scanWatch;
    s.AnaPipeProtectTrend = ProtectionSwitches.trendWatch;
    (tdw ? s.AnaPipeProtectWarTDW : s.AnaPipeProtectWar) = ProtectionSwitches.warningEnable;
    (tdw ? s.AnaPipeProtectOffTDW : s.AnaPipeProtectOff) = ProtectionSwitches.stopEnable;
}

int CPendrixZTXDoc::SaveModified()
{
    const bool asks =
        Modified && measureMode != MeasureAnalog && measureMode != MeasureCalibration && measureMode != MeasureDegas;
    if (asks) {
        const int answer =
            window().MessageBox(QString::fromLatin1(formatText("Save the measurement data?  Sensor%d", sensorNo)),
                                QStringLiteral("Confirmation"), BoxYesNoCancel | BoxIconQuestion);
        if (answer == AnswerCancel)
            return 0;
        if (answer == AnswerYes) {
            EndHePassForClose();
            if (Measuring)
                window().StartStopMeasurement(false);
            OnFileSave();
        }
    }
    if (measureMode == MeasureTrend && app_.HostCOMFlag)
        host().ResetSensor(sensorNo);
    boards().Version2Event(AnalogOutEvent::SaveQuestion, this);
    return 1;
}

void CPendrixZTXDoc::OnCloseDocument()
{
    Closing = true;
    if (!fromFile) {
        EndHePassForClose();
        if (Measuring)
            window().StartStopMeasurement(false);
        if (DegasRunning)
            commands().SendCommand("DG000", QStringLiteral("Degas power off"));
        SetFilament(0);
        FinishRunFiles();
        plc().ClearSensorWords(sensorNo, 2);
        if (app_.HostCOMFlag)
            host().ResetSensor(sensorNo);
        boards().Version2Event(AnalogOutEvent::DocumentClosed, this);
        StoreSettingsToApp();
        if (sensorNo >= 1 && sensorNo <= kSensors) {
            SensorSettings& s = app_.sensorSettings[size_t(sensorNo)];
            s.barGraph = BarGraph;
            s.MarkCh = TrendThresholdMarkFlags;
        }
    }
    Measuring = 0;
}

void CPendrixZTXDoc::ParseStatusReply()
{
    const auto status = parseDegasReply(m_receive.constData(), m_receive.size());
    EmissionCurrent = status ? float(status->emissionMilliamps) : 0.0f;
    if (status)
        DegasPower = status->powerPercent;
    DegasWaiting = 0;
    commands().SetRequestPending(false);
}

float CPendrixZTXDoc::ParseGaugeVoltage()
{
    const auto volts = parseGaugeReply(m_receive.constData(), m_receive.size());
    if (!volts)
        return 0.0f;
    return float(ztx::gaugePressure(gaugeType, *volts, pressureUnit));
}

bool CPendrixZTXDoc::GetHeCalibHistory(qint32& count, std::array<HeCalibHistoryEntry, kHeHistoryEntries>& out) const
{
    count = HeHistory.count;
    out = HeHistory.entry;
    return true;
}

void CPendrixZTXDoc::AddHeCalibHistory(const HeCalibHistoryEntry& entry)
{
    HeHistory.add(entry);
    if (sensorNo < 1 || sensorNo > kSensors)
        return;
    WriteHeCalibHistoryFile();
    SensorRuntime& slot = app_.sensorState[size_t(sensorNo)];
    // A window closed since leaves an empty slot: nothing to refresh.
    if (slot.heLogOpen && slot.historyDoc && app_.reloadHeCalibLog)
        app_.reloadHeCalibLog(slot.historyDoc);
}

int CPendrixZTXDoc::GetElapsedDays() const
{
    // The count runs up to the sensor's current-date text, which the
    // application moves on whenever it meets a newer date.
    if (sensorNo >= 1 && sensorNo <= kSensors)
        return heElapsedDays(HeSetDate, app_.sensorState[size_t(sensorNo)].HeTargetDate);
    return heElapsedDays(HeSetDate, heDateText(CTime::GetCurrentTime()));
}

void CPendrixZTXDoc::BuildSpanLists()
{
    LotList.clear();
    DateList.clear();
    const auto extend = [](std::vector<RecordSpan>& list, const QByteArray& fullText, qint32 index) {
        const QByteArray text = fullText.left(31);
        if (!list.empty() && QByteArray(list.back().text.data()) == text) {
            list.back().last = index;
            return;
        }
        RecordSpan span;
        std::memcpy(span.text.data(), text.constData(), size_t(text.size()));
        span.first = span.last = index;
        list.push_back(span);
    };
    for (qint32 i = 0; i < recordCount; ++i) {
        const CZTXData& r = records[size_t(i)];
        extend(LotList, QByteArray(r.lotId.data(), int(qstrnlen(r.lotId.data(), r.lotId.size()))), i);
        extend(DateList, CTime(r.time).Format("%Y/%m/%d"), i);
    }
    SpanListsBuilt = 1;
}

bool CPendrixZTXDoc::SaveSensorSettingsToProfile()
{
    if (sensorNo < 1 || sensorNo > kSensors)
        return false;
    const InterlockFamily family = interlockFamily(SensorTypeCopy.kind, HeadFamily, SensorType);
    const QByteArray suffix = interlockSuffix(family);
    const QByteArray section = formatText("Sensor%d", sensorNo);
    const char* emissionKey = HeadFamily == 3                      ? "EmissionCurrentKDW"
                              : HeadFamily == 4 || HeadFamily == 5 ? "EmissionCurrentTDW"
                                                                   : "EmissionCurrentOTH";
    // One read and at most one write of the profile for all seven keys.
    const bool ok = AppProfile::instance().WriteProfileStrings(
        section, {{"TPInterlock" + suffix, formatE("%e", TpInterlockPressure)},
                  {"TPSetpoint" + suffix, formatE("%e", TpSetpointPressure)},
                  {"SEMInterlock" + suffix, formatE("%e", semInterlockPressure)},
                  {"TPILActive" + suffix, QByteArray::number(TpInterlockActive)},
                  {"TPSpActive" + suffix, QByteArray::number(TpSetpointActive)},
                  {"SEMILActive" + suffix, QByteArray::number(semInterlock)},
                  {emissionKey, QByteArray::number(emission)}});

    SensorSettings& s = app_.sensorSettings[size_t(sensorNo)];
    InterlockSettings& il = s.interlocks[size_t(family)];
    il.TPInterlock = TpInterlockPressure;
    il.TPSetpoint = TpSetpointPressure;
    il.SEMInterlock = semInterlockPressure;
    il.TPILActive = TpInterlockActive;
    il.TPSpActive = TpSetpointActive;
    il.SEMILActive = semInterlock;
    (HeadFamily == 3                      ? s.EmissionCurrentKDW
     : HeadFamily == 4 || HeadFamily == 5 ? s.EmissionCurrentTDW
                                          : s.EmissionCurrentOTH) = emission;
    StoreProtectionSwitches(s);
    return ok;
}

std::vector<double> CPendrixZTXDoc::IntegrateValues(int first, int last) const
{
    if (first > last)
        std::swap(first, last);
    if (first < 0 || last >= recordCount)
        return {};
    const size_t n = records[size_t(first)].values.size();
    std::vector<double> sum(n, 0.0);
    for (int i = first + 1; i <= last; ++i) {
        const CZTXData& a = records[size_t(i - 1)];
        const CZTXData& b = records[size_t(i)];
        const double dt = b.elapsed[ZtxFileMain] - a.elapsed[ZtxFileMain];
        for (size_t k = 0; k < n && k < a.values.size() && k < b.values.size(); ++k)
            sum[k] += dt * (double(a.values[k]) + double(b.values[k])) / 2.0;
    }
    return sum;
}

void CPendrixZTXDoc::IntegrateRange(int first, int last)
{
    window().ShowIntegralResult(std::min(first, last), std::max(first, last), IntegrateValues(first, last));
}

void CPendrixZTXDoc::RequestDegasStep(qint64 now)
{
    if (!DegasRunning || runStartTime == 0)
        return;
    const int power = degasPowerAt(Recipe.run.degasMode, Recipe.run.degasMaxPower, now - runStartTime);
    // FF sends its power only "Number of send" times; the later steps only
    // read the status with the same power.
    if (Recipe.run.degasMode == 2 && Recipe.numberOfSend > 0 && DegasSends >= Recipe.numberOfSend) {
        commands().RequestDegasStatus(formatText("DG%03d", DegasPower));
        return;
    }
    DegasPower = power;
    DegasPowerFlag = power > 0 ? 1 : 0;
    ++DegasSends;
    DegasWaiting = 1;
    commands().RequestDegasStatus(formatText("DG%03d", power));
}

void CPendrixZTXDoc::InputComment(const QString& text)
{
    comment = ztx::toCp932(text.left(52));
    view().UpdateAllViews();
}

namespace {

QString heHistoryFileName(int sensor)
{
    return QStringLiteral("SEMADJ%1.TXT").arg(sensor);
}

} // namespace

int CPendrixZTXDoc::WriteHeCalibHistoryFile()
{
    if (HeHistory.count <= 0)
        return 0;
    const QString path = programFile(heHistoryFileName(sensorNo));
    QString error;
    // Written whole beside the old file and put in its place: a failed
    // write keeps the history there was.
    if (writeFileDurably(path, heHistoryFileBytes(HeHistory), &error))
        reportWriteSuccess(path);
    else
        reportWriteFailure(path, error);
    return 1;
}

int CPendrixZTXDoc::ReadHeCalibHistoryFile()
{
    HeHistory = {};
    // The name the writer gives, else a file of that name in another letter
    // case (copied from a system that does not tell them apart).
    const QString name = heHistoryFileName(sensorNo);
    QString path = programFile(name);
    if (!QFileInfo::exists(path)) {
        const QStringList found = QDir(programFolder()).entryList({name}, QDir::Files, QDir::Name);
        if (found.isEmpty())
            return 0;
        path = programFile(found.first());
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    HeHistory = parseHeHistoryFile(f.readAll());
    return HeHistory.count > 0 ? 1 : 0;
}
