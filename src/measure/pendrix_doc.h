// The sensor document: one per sensor window or opened data file. It keeps
// the sensor's run state, its copy of the running recipe, the sensor
// settings, the record store, the alarm state and the display fields, turns
// each reply of the sensor into a record of its mode, judges the thresholds
// and drives the outputs. Windows, plant links and files are reached through
// the narrow neighbour interfaces, so everything here runs without a window.
//
// The data-file state (records, sweeps, display and measuring conditions the
// files store) is the DataFileDocument base, which the data files read and
// write in place.
#pragma once

#include "datafiles/csv_format.h"
#include "datafiles/csv_save_as_text.h"
#include "datafiles/csv_twin.h"
#include "datafiles/data_file.h"
#include "datafiles/data_file_document.h"
#include "datafiles/measure_math.h"
#include "datafiles/streamed_data_file.h"
#include "measure/analyser_protection.h"
#include "measure/document_neighbours.h"
#include "measure/end_of_step.h"
#include "measure/gas_peak.h"
#include "measure/he_history.h"
#include "measure/judgement.h"
#include "measure/measure_codes.h"
#include "platform/clock.h"
#include "protocol/measure_reply.h"
#include "recipes/recipe_record.h"
#include "settings/app_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <memory>
#include <vector>

namespace ztx {

// How a recipe change differs between the recipe selection dialog and the
// kind buttons of the sensor window's Recipe bar.
struct RecipeChangeRules
{
    // The kind buttons of Scan, Trend and Calibration do not ask about the
    // unsaved data while the PLC asks for a calibration.
    bool quietForPlcCalibration = false;
    // The recipe becomes the sensor's current one (LastRecipeOfKind[0]).
    bool storeAsCurrent = true;
    // A kind button's remembered recipe (kind 1..6) that does not suit the
    // sensor is forgotten: its entry becomes -1.
    int forgetKind = 0;
};

} // namespace ztx

class CPendrixZTXDoc : public ztx::DataFileDocument
{
public:
    // The application's state lives for the whole run and outlives every document.
    explicit CPendrixZTXDoc(ztx::AppState& app, ztx::DocumentNeighbours neighbours = {});
    CPendrixZTXDoc(const CPendrixZTXDoc&) = delete;
    CPendrixZTXDoc& operator=(const CPendrixZTXDoc&) = delete;

    ztx::AppState& app() { return app_; }
    const ztx::AppState& app() const { return app_; }
    void setNeighbours(const ztx::DocumentNeighbours& n) { nb_ = n; }
    const ztx::DocumentNeighbours& neighbours() const { return nb_; }

    // ---- connection: the sensor's settings and type copied into the document
    // (the connection of the sensor link calls this once the sensor answered).
    void AttachSensor(int sensorNo, int sensorTypeRow);
    // The window's display settings from the sensor's profile settings and
    // back: Y scales and log flags, the scan and analog ranges and cursors,
    // the trend span, the secondary graphs' shown flags, the numeric panels.
    void TakeDisplaySettings(const ztx::SensorSettings& s);
    void StoreDisplaySettings(ztx::SensorSettings& s) const;
    // The secondary axes a window shows: measured and shown.
    void UpdateSecondaryAxisCounts();

    // ---- operations other parts call
    // The reply of the last exchange and the time it arrived.
    void SetReceiveBuffer(const QByteArray& reply, ztx::CTime received);
    const QByteArray& ReceiveBuffer() const { return m_receive; }
    int CheckMeasureReply(int length, int unused = 0);
    int CheckReplySum(int length) const;
    void ParseStatusReply();
    float ParseGaugeVoltage();
    void OnTotalPressure(float pressure);
    void OnReceiveData();
    void ResetMeasurementData();
    // "Sensor %d %s %s -measuring-" or "... -connecting-": the sensor, its
    // chamber name and caption text; the run control's titles of its window.
    QString RunTitle(bool measuring) const;
    bool AllocRecord(qint64 index, int valueCount);
    // The connection's rule: the recipe is of the sensor's type and its mode,
    // masses and the emission index suit the sensor.
    int IsRecipeUsable(int recipeNo) const;
    // The download of recipe `recipeNo`: the copy, the document's fields of
    // the recipe, the commands to the sensor. `switchedOff` (0..19) is a
    // channel the copy keeps off, which the Trend baseline subtraction takes
    // for its own mass.
    int SetRecipe(int switchedOff = -1);
    // A recipe applied to the sensor, by the recipe selection dialog or by
    // a kind button of the Recipe bar: the fit is tested before any data is
    // discarded, unsaved records are given up only on Yes. 1 when the recipe
    // was set, 0 when nothing changed.
    int ApplySelectedRecipe(int recipe, const ztx::RecipeChangeRules& rules = {});
    // "Show the Recipe": the running recipe copy goes into the recipe
    // table's working slot, which the sensor window shows read only.
    void ShowRecipe();
    int GetSemGain() const;
    int GetSemVoltage() const { return GetSemGain(); }
    int GetSavedSemVoltage() const { return SavedSemSetting; }
    int SubtractBackground(int recordIndex);
    void RestoreBackground();
    void FreeBackupRecords();
    void ResetTrendAlarmOutputs(int type, int reason);
    void ResetScanAlarmOutputs(int type, int reason);
    void WriteEndOfStepLog();
    // Clears one end-of-step judgement (3 Max, 4 Min, 5 Ave): its latches,
    // counts, limits, day means and step counts, rewrites the one-day file
    // and, for Ave, empties the thirty-day history and removes its file.
    void ResetEndOfStepJudgement(int kind);
    // A whole-file write of a run's own side files; a failure is reported
    // once per file and cause, never in a box.
    bool writeInBackground(const QString& path, QByteArrayView bytes);
    int SaveModified();
    // Command 32842's result: the edited comment is the measurement's
    // comment (at most 52 characters), and the views are redrawn.
    void InputComment(const QString& text);
    void OnCloseDocument();
    void StoreSettingsToApp();
    // Writes the interlock pressures and flags and the emission index to the
    // profile section "Sensor%d"; false when the profile could not be written.
    bool SaveSensorSettingsToProfile();
    // The integral over the record time (trapezoids) of every value of the
    // records first..last, in record order; empty for a bad range.
    std::vector<double> IntegrateValues(int first, int last) const;
    // The mouse's integral range: the integrals of first..last handed to
    // the window's integral result.
    void IntegrateRange(int first, int last);
    int SetSemHighVoltage(int on);
    int SetFilament(int on);
    void SendSensorSettings();
    // What 1 both, 2 the T.P. interlock, 3 the set point (the command layer's).
    int SendTotalPressureSettings(int what);

    // He calibration history: copies the count and all 100 entries.
    bool GetHeCalibHistory(qint32& count, std::array<ztx::HeCalibHistoryEntry, ztx::kHeHistoryEntries>& out) const;
    // Appends a result; an open log window of the sensor is refreshed
    // through the application's hook.
    void AddHeCalibHistory(const ztx::HeCalibHistoryEntry& entry);
    // The entry of a pass's end (`HeCalibResult`) at `now`: the initial and
    // targeted currents, the SEM voltage in force and the result text, with
    // the correction note when the pass pulled its setting into range.
    void AddHeCalibHistory(int result, const ztx::CTime& now);
    void AddHeCalibHistory(int result);
    // One stepping frame of a pass; `period` goes out as the settle time +
    // 2000 ms when a SEM setting was sent.
    void StepHeCalibSemVoltage(int& period);
    // Ends or retries a pass: reason 0 target met, 1 crossed, 2 highest
    // setting reached while too low, 3 lowest reached while too high.
    void EndHeCalibPass(int& period, int reason);
    // The pass scheduler of a stored Trend record with the He channel's value.
    void ScheduleHeCalibration(float heValue);
    // A setting outside the sensor's SEM range pulled in (the newest history
    // entry, else the middle); a correction sets the pass's corrected flag.
    int HeRangeCorrected(int setting, bool* corrected = nullptr);
    // The direction, step and retry counter of a pass cleared, and the last
    // start hour armed so that a start hour equal to this hour starts a pass.
    void ResetHePassForStart(const ztx::CTime& now);
    // The sensor window closes during a pass: the pass ends with the setting
    // at hand adopted (result 1) before the run stops, so the stop asks nothing.
    void EndHePassForClose();
    // SEMADJ<n>.TXT in the program folder: the whole history written (0
    // when it is empty; a failed write keeps the old file and is reported
    // once), and read back at the connection (1 when it held an entry).
    int WriteHeCalibHistoryFile();
    int ReadHeCalibHistoryFile();
    // Days from `HeSetDate` to the sensor's current date, both counted; 0
    // for an unreadable date, -1 for a set date after the current date.
    int GetElapsedDays() const;

    // The degas step's request: the power for the time into the run (sent
    // with the status request), the run's processing time from the recipe.
    void RequestDegasStep(qint64 now);

    // ---- data files
    // What the data files take from the application's settings for this
    // document: the multi-alarm tables, the PLC or CC-Link link, the FABISEQ
    // lot measurement and the sensors' gauge kinds.
    ztx::DataFileContext FileContext() const;
    // Storing: header and the body of the measurement mode (the document's
    // own fields go into the file state first). An analog body records where
    // its end time lies only through OnSaveDocument, which knows the file.
    void Serialize(ztx::ArchiveWriter& ar);
    // Loading a whole file into a newly created document; the document's own
    // fields follow the file state once it has been read.
    ztx::DataFileLoadResult Serialize(QByteArrayView file, const QString& path);
    // Opens a data file into this newly created document, with the "Reading"
    // box on the main window while the file is read and every message of the
    // read; false when the file is no data file of ours or cannot be read.
    bool OnOpenDocument(const QString& path);
    // Opens the files in list order as one document: the first gives the
    // document, the later ones their records (see datafiles/data_file_combine.h),
    // with the "Reading" box while they are read and the lot and date lists
    // built. False, with the reason shown, when a file cannot be read or
    // joined; the document is then not to be shown.
    bool OnOpenCombinedDocument(const QStringList& paths);
    // One whole file read with `load`, then (after `beforeMessages`) the
    // read's messages shown; false when it could not be read or opened.
    bool ReadDataFile(const QString& path, const std::function<ztx::DataFileLoadResult(QByteArrayView bytes)>& load,
                      const std::function<void()>& beforeMessages);
    // The whole file with every record, written beside the target and put in
    // its place; a failure is reported over the main window and leaves the
    // file as it was.
    bool OnSaveDocument(const QString& path);

    // ---- saving (the commands of the sensor window and the run's end)
    // `OnFileSave` (57603): the Save dialog with the run name; nonzero when
    // saved, and always for an analog document, whose run file is the run
    // save's. `SaveDataFile` forwards to it.
    int OnFileSave();
    int SaveDataFile() { return OnFileSave(); }
    // `OnFileSaveAs` (57604): the Save As dialog with the path name, or Save
    // for a document that has none yet.
    void OnFileSaveAs();
    // The run save: the whole run into the sensor's data folder under its
    // run name and the inspection texts, or the next sweep of an analog run
    // file.
    void SaveRunData();
    // A full store of a run not written record by record: the whole store
    // into the data folder, or under the bare name where that fails.
    void SaveFullDataFile();
    // Save As Text of the records in its automatic form, into the CSV folder,
    // and in its interactive form, with the sensor window's dialog.
    ztx::CsvSaveResult SaveAsTextAutomatic();
    ztx::CsvSaveResult SaveAsTextInteractive();
    // The run end's saving by `DataFileSaveMode`: the automatic files
    // finished for a run written record by record (step 1 of every end),
    // the run save or the Save dialog otherwise; `abnormal` for a run
    // aborted by a fault or ended by a communication error.
    void FinishRunFiles();
    void SaveAtRunEnd(bool abnormal);
    // Value 1 the Save dialog, 3 the files finished, 0 the run save, each
    // with its CSV step when csv holds; 2 nothing.
    void SaveBySaveMode(bool csv, bool runEnd);

    // ---- the run's automatic files: the main file and the folder trees
    // File types are those of CZTXData: 0 main, 1 lot, 2 glass, 3 hour, 4 date.
    // Open types: 0 main, 1 date, 2 lot, 3 date and lot. 1 when every file
    // asked for is open and written; 0 otherwise, with bit 8 of the sensor's
    // PLC status set (and cleared again by the next open that succeeds).
    // Names take the time of the open and the next free "_2", "_3", ...
    int AutoSaveScanFile(int openType);
    int AutoSaveTrendFile(int openType);
    // The glass and hour files of a PLC-linked run; 1 without opening
    // anything when the file is not configured.
    int AutoSaveScanGlassFile();
    int AutoSaveTrendGlassFile();
    int AutoSaveScanHourFile();
    int AutoSaveTrendHourFile();
    // Finish types: 0 main, lot and date; 1 date; 2 lot; 3 lot and date.
    // The trailer, path name and title of each file, the file removed when
    // it received no record in a scan or trend run saved "at Sampling" (a
    // lot, glass or hour file only outside a day change), and its CSV twin
    // closed. Nothing unless the group is active.
    void FinishAutoSaveFile(int finishType);
    void FinishGlassFile();
    void FinishHourFile();
    // Opens the files of a run by the rule of its start (scan, trend, He
    // leak; PLC-linked, FABISEQ-linked or not). False when one could not be
    // opened; glassFailed tells when that was the glass file.
    bool OpenRunStartFiles(bool* glassFailed = nullptr);
    // The run goes to its files record by record ("at Sampling" or linked to
    // a lot), and whether it is linked through the PLC or FABISEQ.
    bool IsWrittenByRecord() const;
    // The lot-linked flag a Scan or Trend run starts with: 1 with the PLC or
    // CC-Link link on and a lot ID (or a glass ID text) in the sensor's PLC
    // address map, else 0.
    int LotLinkAtRunStart();
    bool IsPlcLinkedRun() const;
    bool IsFabiseqLinkedRun() const;
    // The lot, glass and hour files are written (link and [PLC] key).
    bool LotFilesOn();
    bool GlassFilesOn();
    bool HourFilesOn() const;
    // The CSV twins of the date, lot, glass and hour files (Auto_CSV_Save_Flag
    // 1): created with the header when the data file opens (false when the
    // header could not be written; a twin that cannot be created stays closed
    // and takes no rows), a row for the record just appended to the data
    // file (false when it could not be written), and closed with it.
    bool AutoSaveScanCsv(int fileType);
    bool AutoSaveTrendCsv(int fileType);
    // What the twins of one record share, made once for all of them: the row
    // after its start (count, elapsed time, stamp) and the End Time line.
    struct CsvTwinRow
    {
        QByteArray rest;
        QByteArray endTimeLine;
    };
    CsvTwinRow CsvTwinRowOf(bool scan);
    bool WriteAutoScanCsvRows(int fileType, const CsvTwinRow& row);
    bool WriteAutoTrendCsvRows(int fileType, const CsvTwinRow& row);
    void CloseAutoScanCsvFile(int fileType);
    void CloseAutoTrendCsvFile(int fileType);

    std::array<ztx::StreamedDataFile, CZTXData::ElapsedKinds> AutoSaveFiles;
    qint32 AutoSaveMainActive = 0; // the active mark of the main group (main, date, lot)
    qint32 AutoSaveGlassActive = 0;
    qint32 AutoSaveHourActive = 0;
    // Records appended to the lot, glass, hour and date files, and when each
    // file was opened (its name, its twin's times).
    std::array<qint32, CZTXData::ElapsedKinds> AutoSaveCounts{};
    std::array<qint64, CZTXData::ElapsedKinds> AutoSaveOpenTimes{};
    // What changed in this frame, and what the rotation remembers.
    qint32 LotChanged = 0, DayChanged = 0, GlassChanged = 0, HourChanged = 0;
    QByteArray PrevLotId, PrevGlassId;
    qint32 PrevDay = 0, PrevHour = -1;
    // The lot ID and glass ID (substrate number) from the PLC.
    QByteArray LotIdText, GlassIdText;
    std::array<ztx::CsvTwinFile, CZTXData::ElapsedKinds> ScanTwins, TrendTwins;
    // The run file of an analog run, named at its first sweep.
    QString AnalogRunPath;
    // Save As Text: the automatic-form flag and the scan and trend CSV names.
    ztx::CsvExportState CsvExport;

    // ---- per-mode processing of the frame in the receive buffer
    bool ProcessScanFrame();
    bool ProcessTrendFrame();
    bool ProcessAnalogFrame();
    // The Calibration frame: the shared intake and phases 0 to 30, then the
    // SEM adjustment of the variant (by the recipe's target current, or by
    // its SEM gain), and the end of the run when it ends.
    bool ProcessCalibrationFrame(bool byGain = false);
    void ProcessSemCalibration() { ProcessCalibrationFrame(false); }
    void ProcessSemCalibrationByGain() { ProcessCalibrationFrame(true); }
    // The ADJUST<n>.TXT and ADJUST_BySEMGain<n>.TXT rows of a calibration
    // that ended; a file that cannot be written is reported once, no box.
    int WriteSemCalibLog();
    int WriteSemCalibByGainLog();
    // Expires when the document goes: a caller that ran a nested event loop
    // checks it before touching the document again.
    std::weak_ptr<const int> lifetime() const { return lifetime_; }
    // The analyser protection on the ion currents of the frame just processed.
    void CheckAnalyserProtection(const std::function<std::optional<double>(int mass)>& currentAt);
    // Stops a SEM measurement above the SEM interlock pressure (Pa).
    bool CheckSemInterlock(double totalPressurePa);
    void ReadErrorStatus(int errorBits);
    // The one road of the sensor's device alarms (`SensorAlarmType` 0..5) to
    // the plant and the alarm log: of the codes in `scope` (bit 1 << code),
    // those in `present` that are not raised yet are raised and the raised
    // ones that are no longer present end. Each goes once through the PLC
    // link, which writes the alarm log's line first.
    void FollowDeviceAlarms(int present, int scope);
    // Every device alarm of the sensor ends at once (`SensorAlarmType` -1,
    // `reason` the suffix of the clear line).
    void ClearDeviceAlarms(int reason);
    bool IsExternalRunActive() const;
    void AutoMeasureFilamentControl();
    void CheckExternalStartStop();

    // Lot, glass, hour and date files restart their time axis when they open.
    void RestartElapsedSpan(int fileType);
    // The end of a process step under the multi-alarm judgement.
    void EndProcessStep();
    // A change of the local date under the multi-alarm judgement.
    void StartNewJudgementDay(const QByteArray& newDayLabel);

    // ---- derived values
    // The value set of the thresholds: the Trend unit in Trend, else the general unit.
    int ValueSet() const;
    // The shown-scan buffer from record `index`: every mass empty, the
    // record's spectrum from the first measured mass on, then its total
    // pressure and analog values for the graphs the scan has.
    // Without `secondary` the three signal slots are left empty.
    void ShowScanOfRecord(quint32 index, bool secondary = true);
    bool StagedAlarmMode() const;
    bool MultiAlarmOn() const;
    qint64 ScanPeriodMs() const;
    qint64 TrendPeriodMs() const;
    // Values of a trend record: measured channels, then TP, Ana1/Ratio1, Ana2/Ratio2.
    int TrendValueCount() const;
    // Position of channel entry 1..22 in a trend record, -1 when not recorded.
    int TrendValuePosition(int entry) const;
    // The judgement state in use for real-time kind 0 (plain), 1 or 2.
    ztx::RealTimeJudgementState& JudgementStateOf(int kind);

    // =====================================================================
    // The file state holds, under its own names, the sensor number, the
    // measurement mode, the recipe number, the pressure unit, the from-file
    // flag, the run start time, the SEM setting (semHv), the collector,
    // filament, amplification, emission index, gauge kind, background mass,
    // the sensitivity factors, the records and the analog sweeps.

    // Identity and run state
    int SensorNo() const { return sensorNo; }
    qint32 SensorType = 0;                // row of the sensor-type table
    ztx::SensorTypeRecord SensorTypeCopy; // the row taken at connection
    qint32 HeadFamily = 0;                // 1 PDW, 2 MDW, 3 KDW, 4 TDW2-201F, 5 other TDW, 0 none
    qint32 PdwFamily = 0;
    qint32 Measuring = 0;
    qint32 LinkFault = 0;
    qint32 CommErrorReported = 0;
    // Set while the document closes: a worker's message arriving meanwhile
    // (a stop reply served inside the close's own exchanges) is dropped.
    bool Closing = false;
    // Watched by whoever waits on a box of this document: expired once the
    // document is gone.
    std::weak_ptr<const char> LifeToken() const { return lifeToken_; }
    qint32 CommErrorMark = 0;
    qint32 FilamentOn = 0;
    qint32 FilamentPower = 0, RfPower = 0, SemPower = 0;
    qint32 RemoteMode = 0;
    qint32 ExternalRun = 0;
    qint32 SwitchingInProgress = 0;
    qint32 AutoInterlockControl = 0;
    qint32 PlcCalibRequest = 0;
    qint32 PlcCalibStatus = 0; // 0 idle, 1 calibrating, 2 ok, 3 failed
    qint32 RemoteCalibStage = 0;
    qint32 AnalogInputKind = 0;
    float TotalPressure = 0.0f; // the document's unit
    qint64 StopTime = 0;
    qint32 SensorError = 0;
    qint32 Aborted = 0;
    // The device alarms raised through FollowDeviceAlarms, bit 1 << code.
    qint32 RaisedDeviceAlarms = 0;
    qint32 ClockChanged = 0;
    qint32 CommunicationTypeIs1 = 0;
    qint32 DisplayReady = 0;
    qint32 Rotating = 0;
    // The store was started afresh in the middle of a run (full, clock
    // changed, a save cycle): its first record continues the run's data
    // lines instead of beginning a new run. Cleared when a run starts.
    qint32 StoreRotated = 0;
    // The box of a data folder that cannot be made was shown in this run.
    qint32 DataFolderFaultShown = 0;
    qint32 Modified = 0;
    QString PathName;
    QString Title;

    // Recipe copy: the typed copy of the running recipe (the file state's
    // image is kept equal to it).
    ztx::RecipeRecord Recipe{};

    // Sensor settings
    qint32 SavedSemSetting = 0;
    // The factors of the two collectors are the file state's semConversion
    // and fcConversion (Pa/A); this one is the selected collector's.
    float ActiveSensitivity = 1.0e5f;
    float SensFC1 = 1e-2f, SensFC2 = 1e-9f;
    float UnitFactor = 1.0f;
    float TpCoefficient = 1.0f;
    float TpInterlockPressure = 0, TpSetpointPressure = 0;
    qint32 TpInterlockActive = 0, TpSetpointActive = 0;
    // The SEM interlock's flag and pressure (Pa) are the file state's
    // semInterlock and semInterlockPressure, which the data files store.
    // ON-time alarm hours of filament 1, filament 2 and the SEM.
    qint32 Fil1TimeAlarm = 0, Fil2TimeAlarm = 0, SemTimeAlarm = 0;
    // The sensor's analog inputs and the automatic measurement by the gauge.
    ztx::AnalogInputSetting AnalogInput;
    ztx::AnalogInputAutoSetting AnalogInputAuto;
    // The last value of each analog input, kept while its setting gives none.
    std::array<float, 2> AnalogValue{};
    qint32 BackgroundChannelFlag = 0;
    qint32 BaselineActive = 0;
    qint32 BaselineInEffect = 0;
    // The Scan baseline subtraction asked for by the window; the flag a
    // Scan file stores (and an opened file brings) is the file state's
    // scanBaseLine, which plays the part of `ScanBaselineSaved`.
    qint32 ScanBaselineActive = 0;
    qint32& ScanBaselineSaved() { return scanBaseLine; }
    // The two evaluations of an opened Trend file on the Tools bar: the
    // background position and the integral range, chosen with the mouse.
    qint32 BackgroundMode = 0;
    qint32 IntegrateMode = 0;
    qint32 AnalogOutChannelIndex = 0;
    std::array<qint32, 4> AnalogOut2ChannelIndex{};
    // He sensitivity calibration
    qint32 SemAdjFlag = 0;
    qint32 TrendHoldSetting = 0;                     // hold the trend poll after a SEM change
    qint32 HeSettleMs = 0;                           // channels x dwell, set at each Trend start
    std::array<qint32, 6> SemAdjTime{};              // start hours 0..23
    QByteArray HeSetDate;                            // "yyyy/mm/dd"
    float HeInitialCurrent = 0, HeTargetCurrent = 0; // A
    qint32 HeElapsedDays = 0;
    qint32 HeCalibState = 0; // 0 idle, 1 calibrating, 2 ended
    qint32 HeCalibLastHour = -1;
    qint32 HeCalibNow = 0;
    qint32 HeChannelIndex = -1; // first switched-on channel of mass 4
    // The pass underway: its step (1, 2 initialise, 3 and on stepping), the
    // retrials made, the direction (1 raise, 2 lower), the He values at the
    // initialisation, of the previous and of this frame, the previous and
    // candidate SEM settings, and whether a setting was pulled into range.
    qint32 HeStep = 0, HeRetries = 0, HeDirection = 0;
    float HeInitValue = 0, HePrevValue = 0, HeCurrentValue = 0;
    qint32 HePrevSemSetting = 0, HeCandidateSemSetting = 0;
    qint32 HeCorrected = 0;
    ztx::HeCalibHistory HeHistory;

    // Records and buffers (the records themselves are the file state's).
    quint32 RecordCount() const { return quint32(recordCount); }
    // Records a store keeps before the next one starts a fresh store.
    qint32 RecordsPerStore = ztx::kRecordsPerStore;
    QByteArray m_receive;
    ztx::CTime m_receiveTime;
    std::array<float, ztx::kScanBufferSize> LatestScan{};
    std::array<float, ztx::kScanBufferSize> ShownScan{};
    quint32 ShownRecordIndex = 0;
    quint32 TrendScrollIndex = 0;
    qint32 TrendCursor = -1;
    // The right click of an Analog window asks for a mass-calibration point
    // at the cursor; the sensor window sets it to the point setting.
    std::function<void(int sweepPoint)> SetCalibrationPoint;
    // Mass-number calibration: the last calibration file saved or loaded
    // (the file dialogs' initial name), the send of the table built from
    // the points, and the end of each Analog sweep for the automatic
    // calibration that watches the sweeps.
    QString CalibrationFilePath;
    // True when the sensor accepted every block.
    bool OnSendCalibrationData();
    bool SendCalibrationData() { return OnSendCalibrationData(); }
    // Called with the sweep that just ended, before the next one begins;
    // true when that sweep was the last one wanted: the run stops there, as
    // at the sweep maximum, and no new sweep begins, so the window keeps
    // showing the sweep that ended.
    std::function<bool(const STRUCT_Data_Analog& sweep)> AnalogSweepEnded;
    qint32 RemoteRecords = 0;
    qint32 BackgroundSubtracted = 0;
    std::vector<CZTXData> BackupRecords;
    qint32 LatestAnalogIndex = 0; // sweep point of the last analog frame's first value
    // The analog cursor (a sweep point) is the file state's cursorAnalog.
    qint32 SweepStart = 0, SweepEnd = 0;
    // Degas
    qint64 DegasProcessingTime = 0; // s
    qint32 DegasPower = 0;
    qint32 DegasPowerFlag = 0;
    qint32 DegasRunning = 0;
    float EmissionCurrent = 0.0f; // mA
    qint32 DegasWaiting = 0;
    qint32 DegasSends = 0; // power commands sent in this run
    // Elapsed times of the five file spans from the 32-bit tick.
    std::array<ztx::TickSpan, CZTXData::ElapsedKinds> ElapsedSpans{};

    // Calibration run state
    qint32 CalibPhase = 0; // 0, 5, 10, 20, 30, 40
    quint32 CalibFrameCounter = 0;
    qint32 CalibFirstSemRecord = 0;
    double CalibSwitchTime = 0;
    float FcMeanCurrent = 0, FcMeanPressure = 0;
    // The SEM phase's means of the gain variant, kept for its log.
    float SemMeanCurrent = 0, SemMeanPressure = 0;
    // The pressure and current values of a calibration that succeeded.
    ztx::SensitivityPair SemCalibPair;
    // How a calibration run ends.
    enum class CalibEnd
    {
        None,
        Success,
        SemLimit,
        FcFailure
    };

    // Analyser protection: the rows are the file state's `protection`.
    ztx::AnalyserProtectionSwitches ProtectionSwitches;
    ztx::AnalyserProtectionState ProtectionState;

    // External start and stop: both enables and the edges last seen.
    std::array<qint32, 2> ExternalEnable{};
    qint32 MeasurementRequest = 0; // 0 idle, 1 requested, 2 confirmed
    qint32 FilamentRequest = 0;
    qint32 RequestBlock = 0;
    QByteArray RequestTimeText;
    // Set by the PLC's degas request word: 1 a degas run reports a failed
    // power-off as a degas alarm; 2 the window stops the degas.
    qint32 PlcDegasFlag = 0;
    qint32 DegasStopFlag = 0;
    // Automatic start and stop by the gauge: when the pressure first stood on
    // the start (or stop) side of its limit, 0 while it does not.
    qint64 AutoStartSince = 0;
    qint64 AutoStopSince = 0;
    // The version-2 board's digital start input was held at its last
    // reading: while it is, the run is the input's and the gauge's automatic
    // stop leaves it alone (else the two would stop and restart it in turn).
    bool ExternalStartHeld = false;

    // Alarm state
    ztx::RealTimeJudgementState RealTimeJudgement;
    ztx::ScanJudgementState ScanJudgement;
    ztx::MultiAlarmJudgementState MultiAlarmJudgement;
    ztx::EndOfStepLimits EndOfStepLimit;
    ztx::EndOfStepDayMean EndOfStepDay;
    ztx::EndOfStepThirtyDayHistory EndOfStepHistory;
    ztx::StepStatistics StepStats;
    QByteArray JudgementDay; // "%04d%02d%02d" of the day the limits hold for
    qint32 InProcessStep = 0;
    qint32 ProcessStepNo = 0;
    qint32 ErrorOutputStopped = 0;
    qint32 WarningOutputStopped = 0;
    qint32 ErrorReportOpen = 0;
    std::array<std::array<qint32, 4>, ztx::kJudgementEntries> ChannelAlarmState{};
    ztx::GasPeakState GasPeaks;
    std::vector<qint32> CalcLatched = std::vector<qint32>(ztx::kCalcChannels, 0);
    std::vector<qint32> AndLatched = std::vector<qint32>(ztx::kAndAlarms, 0);
    std::vector<qint32> CalcMeet = std::vector<qint32>(ztx::kCalcChannels, 0);
    std::vector<qint32> CalcMiss = std::vector<qint32>(ztx::kCalcChannels, 0);
    std::vector<qint32> AndMeet = std::vector<qint32>(ztx::kAndAlarms, 0);
    std::vector<qint32> AndMiss = std::vector<qint32>(ztx::kAndAlarms, 0);
    float LatestRatio1 = 0, LatestRatio2 = 0;
    std::array<float, ztx::kCalcChannels> CalcResults{};

    // Display fields
    std::array<qint32, 20> TrendChannelShownFlags{};
    std::array<qint32, 20> TrendThresholdMarkFlags{};
    ztx::BarGraphSettings BarGraph;
    ztx::TrendInScanSettings TrendInScan;
    // The bar graph beside the trend graph: the first of the bar flags, so
    // the display sheet, the ratio command, the files and the pictures read
    // one value.
    qint32 TrendTwoGraph() const { return BarGraph.bar[0]; }
    void SetTrendTwoGraph(bool on) { BarGraph.bar[0] = on ? 1 : 0; }
    qint32 ListRefresh = 0;
    // The numeric panels of the Scan, Trend (and He leak) and Analog displays
    // are the file state's dispScanNum, dispTrendNum and dispAnalogNum.
    // The secondary signal of the Scan display: 0 none, 1 T.P., 2 Ana1, 3 Ana2.
    // It is the peak trend's sub-signal kind (slot 301's value of the
    // trend-in-scan settings), so the lists, the axes and the peak trend
    // read one value; a stored kind outside 0..3 reads 0.
    qint32 ScanSecondarySignal() const
    {
        return ztx::scanSubDataOf(TrendInScan.value[301]);
    }
    // The shown flags of the scan's secondary graphs (T.P., Ana1, Ana2) and
    // how many are shown; the trend's are the file state's subGraphShown.
    std::array<qint32, 3> ScanSubAxisShown{};
    qint32 ScanSubAxisCount = 0;
    // The check flags of the channel lists: 0..299 by m/z offset, 300 the
    // secondary signal, 303 the host's chamber pressure, 309 + j calculated
    // channel j.
    std::array<qint32, 409> ChannelListChecks{};
    // The m/z each m/z row of the list of all channels stood for when it was
    // last ticked or unticked (by row).
    std::array<qint32, 300> ChannelListRowMass{};
    qint32 LastColourSlot = 0;

    // `LotList` and `DateList`: spans of records with their lot id or date.
    struct RecordSpan
    {
        std::array<char, 32> text{};
        qint32 first = 0;
        qint32 last = 0;
    };
    std::vector<RecordSpan> LotList;
    std::vector<RecordSpan> DateList;
    qint32 SpanListsBuilt = 0;
    // Builds both lists from the records' lot ids and local dates.
    void BuildSpanLists();

private:
    std::shared_ptr<const char> lifeToken_ = std::make_shared<const char>();
    ztx::MainFrame& mainFrame();
    ztx::SensorWindow& window();
    ztx::GraphView& view();
    ztx::SensorCommands& commands();
    ztx::AlarmLog& log();
    ztx::PlcLink& plc();
    ztx::HostLink& host();
    ztx::EdpmsLink& edpms();
    ztx::AnalogBoards& boards();

    // The frame intake every mode shares: the full-store check, the record
    // of `values` values at the record count; false when the run had to stop.
    bool AllocFrameRecord(int values, bool scanRecord);
    void FillRecordCommon(CZTXData& record);
    // The signals of a frame's tail in the document's units.
    struct FrameSignals
    {
        float tp = 0, ana1 = 0, ana2 = 0;
        double reference = 0; // the ppm reference pressure
        int valueSet = 0;
    };
    // The record at the record count, filled with what every frame gives;
    // nullptr when the run had to stop.
    CZTXData* StartFrameRecord(int values, bool scanRecord, const ztx::MeasureTail& tail, FrameSignals& out);
    // Appends, counts and runs the save cycle of the record just filled.
    void FinishFrameRecord();
    void StopForMemory();
    double ReferencePressure(float tpDocUnit, float ana1, float ana2) const;
    float TotalPressureOf(double pascals) const;

    void JudgeTrendRecord(const CZTXData& record);
    void JudgeScanRecord(const CZTXData& record);
    // Switches the error and warning outputs to follow the latches.
    void UpdateOutputs(bool scan);
    void SwitchOutput(bool errors, bool on, bool scan);
    bool TrendLatched(bool errors) const;
    bool TrendOutputOn(bool errors) const;
    void SetTrendOutput(bool errors, bool on);
    void JudgeGasPeaks();
    void EvaluateCalcChannels(CZTXData& record);
    void JudgeCalcAlarms();
    void UpdateScrollAfterScan();
    void UpdateScrollAfterTrend();
    void FeedTrendNeighbours(const CZTXData& record);
    void TrackProcessStep(const CZTXData& record);
    void CopyRecipeImage();
    void CopySensorTypeToFileState();
    // The document's own copies of what the data files store, put into the
    // file state before a store and taken from it after a load.
    void PutStateIntoFile();
    void TakeStateFromFile();
    // The store is full: saved or finished, emptied and, for a run written
    // record by record, its files opened anew; false when the run had to stop.
    bool StartFreshStore();
    // The record of the fresh store cannot be had: the files just opened go.
    void DiscardFreshStoreFiles();
    // The rotation of a linked run's files before its frame's record is
    // allocated; false when the run had to stop.
    bool RotateAutomaticFiles();
    void RefreshLotGlassIds();
    int OpenAutoSaveGroup(int openType);
    int OpenAutoSaveSingle(int fileType);
    // Opens the files of the types (in order) at one time: 1 when all are
    // open with their header and body, 0 after the files of the call went.
    int OpenKindFiles(const std::vector<int>& fileTypes);
    void FinishAutoSaveKind(int fileType);
    // An automatic file whose writing failed while it was opened: the
    // partial-pressure alarm outputs are reset.
    void ResetOutputsAfterFileFailure();
    void AppendToAutomaticFiles();
    // A whole-file save to a path the operator chose; the path name and the
    // title follow only a save that succeeded.
    bool SaveToChosenPath(const QString& path, bool analogWholeFile);
    // The whole file with every record, without a box of its own.
    ztx::ArchiveStatus SaveWholeFile(const QString& path);
    // The sensor's data folder (a prefix; empty for a document of no sensor).
    QString DataFolder() const;
    // The data folder exists, made with its parents when it was missing;
    // false with the reason when it cannot be made.
    bool MakeDataFolder(QString* reason = nullptr) const;
    // The same for a run save; a folder that cannot be made is reported
    // once per run in a box.
    bool DataFolderReadyForRunSave();
    bool CreateCsvTwin(int fileType, bool scan);
    bool WriteCsvTwinRow(int fileType, bool scan, const CsvTwinRow& row);
    // The stamp base of each twin's open time, made at its first row.
    struct TwinStamp
    {
        qint64 openTime = 0;
        std::optional<ztx::CsvStampBase> base;
    };
    std::array<TwinStamp, CZTXData::ElapsedKinds> twinStamps_{};
    // The End Time line of the twins' last record time.
    qint64 twinEndTime_ = 0;
    QByteArray twinEndTimeLine_;
    // The row being written to a twin, kept for the next row's room.
    QByteArray twinRow_;
    // The run name with the inspection texts of the window's procedures.
    QString RunNameWithInspection(qint64 time);
    // The automatic CSV row of the record just counted; false when the run
    // had to stop because the CSV file cannot be opened.
    bool WriteRunCsvRecord();
    struct RunCsv;
    void StopWithFileError(const QString& text);
    void StoreProtectionSwitches(ztx::SensorSettings& settings) const;
    void ClearJudgementStates();
    // The SEM calibration: the phase-40 step of each variant, the end of a
    // run and its report (operator or PLC); false when the document went
    // during the report's wait.
    CalibEnd AdjustToTargetCurrent();
    CalibEnd AdjustBySemGain();
    void EndSemCalibration(CalibEnd end, bool byGain);
    bool ReportCalibrationEnd(bool success, const QString& text, bool fcFailure);
    void SendSemSetting();

    ztx::AppState& app_;
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(1);
    ztx::DocumentNeighbours nb_;
    int previousDoorValve_ = -1;
};
