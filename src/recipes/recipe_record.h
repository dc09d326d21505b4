// One recipe as it lives in the recipe table and in the recipe file: 44,860
// bytes, little-endian, written byte for byte. Older installations exchange
// recipe files with this program, so the layout is fixed to the byte; the
// offsets below are checked at compile time against the structure.
//
// Every byte of the structure belongs to a named member (the gaps the
// original compiler left are spelled out as reserve bytes), so a record that
// was zero-initialised and then filled field by field is byte-exact.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <bit>
#include <cstddef>
#include <optional>
#include <type_traits>

namespace ztx {

inline constexpr int kRecipeRecordSize = 44860;

// Measurement kinds of a recipe (`MeasureMode`).
enum MeasureMode : int
{
    MeasureNone = 0,
    MeasureScan = 1,
    MeasureTrend = 2,
    MeasureAnalog = 3,
    MeasureCalibration = 4,
    MeasureDegas = 5,
    MeasureHeLeak = 6,
};

// `DataFileSaveMode`.
enum DataFileSaveMode : int
{
    SaveAuto = 0,
    SaveConfirmation = 1,
    SaveNone = 2,
    SaveAtSampling = 3,
};

inline constexpr int kThresholdRows = 23;      // row 0 unused, 1..20 Ch1..Ch20, 21 Ratio1, 22 Ratio2
inline constexpr int kScanThresholdRows = 303; // row 0 unused, mass 1..302
inline constexpr int kValueSets = 3;           // 0 ion current A, 1 pressure, 2 ppm
inline constexpr int kThresholdLevels = 4;     // Error(Low), Warning(Low), Warning(Hi), Error(Hi)
inline constexpr int kEndOfStepColumns = 3;    // Warning %, Error %, spare

enum ThresholdLevel : int
{
    ErrorLow = 0,
    WarningLow = 1,
    WarningHigh = 2,
    ErrorHigh = 3
};

// Real-time threshold table (`ThresholdTable`): values and their enables,
// kept in two separate arrays.
struct ThresholdTable
{
    float values[kThresholdRows][kValueSets][kThresholdLevels];
    qint32 enables[kThresholdRows][kThresholdLevels];
};

// End-of-step threshold table (maximum, minimum, average).
struct EndOfStepThresholdTable
{
    float values[kThresholdRows][kValueSets][kEndOfStepColumns];
    qint32 enables[kThresholdRows][kEndOfStepColumns];
};

// Real-time thresholds indexed by mass number (`ScanThresholdTable`).
struct ScanThresholdTable
{
    float values[kScanThresholdRows][kValueSets][kThresholdLevels];
    qint32 enables[kScanThresholdRows][kThresholdLevels];
};

// The four levels of one channel in one value set, each with its enable
// (`ThresholdEntry`), as the judgement and the dialogs look at a row.
struct ThresholdEntry
{
    float level[kThresholdLevels] = {};
    qint32 enable[kThresholdLevels] = {};
};

ThresholdEntry thresholdEntry(const ThresholdTable& table, int row, int valueSet);
void setThresholdEntry(ThresholdTable& table, int row, int valueSet, const ThresholdEntry& entry);
ThresholdEntry thresholdEntry(const ScanThresholdTable& table, int mass, int valueSet);
void setThresholdEntry(ScanThresholdTable& table, int mass, int valueSet, const ThresholdEntry& entry);

// The per-mode run settings (`RecipeRunParams`).
struct RecipeRunParams
{
    qint32 scanRunKind;        // 0 Cont., 1 Spec., 2 Repeat
    qint32 scanEndTimeMinutes; // 0 = none
    qint32 scanIntervalAuto;   // non-zero = Auto
    qint32 scanIntervalTenths; // at least 1
    qint32 trendRunKind;       // Trend and He leak
    qint32 trendEndTimeMinutes;
    qint32 trendIntervalAuto;
    qint32 trendIntervalTenths;
    qint16 calibrationMass;
    quint8 reserved1726[2];
    float calibrationCurrent; // A
    float calibrationPressure;
    qint8 degasMode;     // 0 SLOW, 1 FAST, 2 FF, 3 FM
    qint8 degasMaxPower; // percent
    qint8 degasHours;
    qint8 degasMinutes;
    qint8 linearity; // 0 OFF, 1 ON
    quint8 reserved1741[3];
    qint32 onlyDvClose; // "Only  DV-CLOSE" of the non-Scan threshold dialog
    qint32 ratio1On;
    qint32 ratio2On;
    qint32 ratio1Terms[2]; // a channel's mass number, or 1000 for the total pressure
    qint32 ratio2Terms[2];
    qint32 calibrationMethod; // 0 by reference gas, 1 by SEM gain
    qint16 semGainMass;
    quint8 reserved1778[2];
    qint32 semGain;
};

// The gases a Scan recipe watches for (`RecipeGasAlarm`).
struct RecipeGasAlarm
{
    qint32 keepOutput;
    qint32 gasActive[32];
    qint32 judgmentCount;
};

inline constexpr int kCalcVariables = 5;
inline constexpr qint32 kCalcVariableTotalPressure = -1;
inline constexpr qint32 kCalcVariableHostTotalPressure = -2;

// One calculated channel (`CalcChannelEntry`).
struct CalcChannelEntry
{
    qint32 defined;   // 1 when the formula is not empty
    char formula[32]; // at most 31 characters
    char description[32];
    qint32 variables[kCalcVariables]; // 0 none, -1 TP, -2 TP from host, else a mass number
    qint32 upperMode;                 // 0 off, 1 on with alarm output, 2 on without
    qint32 lowerMode;
    float upperLimit;
    float lowerLimit;
};

// One AND alarm (`AndAlarmEntry`).
struct AndAlarmEntry
{
    qint32 defined; // 1 when the list is not empty
    char list[32];  // calculated-channel numbers separated by ","
    char description[32];
};

inline constexpr int kRecipeChannels = 20;
inline constexpr int kCalcChannels = 100;
inline constexpr int kAndAlarms = 100;
inline constexpr int kRecipeNameSize = 44;
inline constexpr int kRecipeNameMaxEdit = 40;

// `RecipeRecord`.
struct RecipeRecord
{
    char name[kRecipeNameSize]; // zero-terminated
    qint32 defaultFlag;         // non-zero in the default slots 60..99
    qint8 sensorType;           // row of the sensor-type table
    qint8 mode;                 // MeasureMode
    quint8 ionizationVoltage;   // eV
    qint8 speedIndex;           // 0..5 = 50, 100, 200, 500, 1000, 2000 ms
    qint8 unitY;                // outside Trend: 0 A, 1 pressure, 2 ppm
    qint8 dataSaveMode;         // DataFileSaveMode
    quint8 emissionCharacter;   // 'F' lets a KDW head use 500/1000 uA
    quint8 reserved55;
    qint32 acquireTotalPressure;
    qint32 acquireAnalog1;
    qint32 acquireAnalog2;
    qint8 pressureReference; // outside Trend: 0 calibration value, 1 TP, 2 Ana1, 3 Ana2, 4 TP from host
    quint8 reserved69;
    qint16 scanFirstMass;
    qint16 scanLastMass;
    qint16 analogFirstMass;
    qint16 analogLastMass;
    quint8 reserved78[2];
    qint16 channelMass[kRecipeChannels];
    quint8 reserved120[4];
    qint32 channelOn[kRecipeChannels];
    qint8 trendUnitY;
    qint8 trendPressureReference;
    quint8 reserved206[2];
    qint32 judgmentCount1;        // table 1 options
    qint32 PressureWarningActive; // the editor's "Pressure warning" "Active"
    qint32 keepOutput1;
    ThresholdTable channelThresholds; // table 1
    RecipeRunParams run;
    ThresholdTable realTimeIdle; // table 2 "Real Time (Idle)"
    qint32 judgmentCountIdle;
    qint32 keepOutputIdle;
    ThresholdTable realTimeProcess; // table 3 "Real Time (Process)"
    qint32 judgmentCountProcess;
    qint32 keepOutputProcess;
    EndOfStepThresholdTable endOfStepMax; // table 4
    qint32 judgmentCountMax;
    qint32 keepOutputMax;
    EndOfStepThresholdTable endOfStepMin; // table 5
    qint32 judgmentCountMin;
    qint32 keepOutputMin;
    EndOfStepThresholdTable endOfStepAve; // table 6
    qint32 judgmentCountAve;
    qint32 keepOutputAve;
    ScanThresholdTable scanThresholds;
    qint32 scanJudgmentCount;
    qint32 scanKeepOutput;
    qint32 gasAlarmActive;
    RecipeGasAlarm gasAlarm;
    qint32 channelSort;
    qint32 hostGate; // alarm output only while the host's pressure is below the gate
    float hostGatePressure;
    qint32 calcActive;
    qint32 calcKeepOutput;
    qint32 calcJudgmentCount;
    CalcChannelEntry calcChannels[kCalcChannels];
    qint32 andKeepOutput;
    qint32 andJudgmentCount;
    AndAlarmEntry andAlarms[kAndAlarms];
    qint32 familyCode;  // derived from the sensor-type name
    qint8 numberOfSend; // degas
    quint8 reserved44857[3];

    // The name up to its terminator (at most 43 bytes).
    QByteArray nameText() const;
    // Stores at most 43 bytes and clears the rest of the field.
    void setName(QByteArrayView text);
    // Writes the text and its terminator only; the bytes behind the
    // terminator stay as they are, so a record differs from its source only
    // where a name was written.
    void setNameKeepingTail(QByteArrayView text);
    bool isEmpty() const { return mode == MeasureNone; }
};

// Offsets of the record's fields in the file.
namespace RecipeOffset {
inline constexpr std::size_t Name = 0;
inline constexpr std::size_t DefaultFlag = 44;
inline constexpr std::size_t SensorType = 48;
inline constexpr std::size_t Mode = 49;
inline constexpr std::size_t IonizationVoltage = 50;
inline constexpr std::size_t SpeedIndex = 51;
inline constexpr std::size_t UnitY = 52;
inline constexpr std::size_t DataSaveMode = 53;
inline constexpr std::size_t EmissionCharacter = 54;
inline constexpr std::size_t AcquireTotalPressure = 56;
inline constexpr std::size_t AcquireAnalog1 = 60;
inline constexpr std::size_t AcquireAnalog2 = 64;
inline constexpr std::size_t PressureReference = 68;
inline constexpr std::size_t ScanFirstMass = 70;
inline constexpr std::size_t ScanLastMass = 72;
inline constexpr std::size_t AnalogFirstMass = 74;
inline constexpr std::size_t AnalogLastMass = 76;
inline constexpr std::size_t ChannelMass = 80;
inline constexpr std::size_t ChannelOn = 124;
inline constexpr std::size_t TrendUnitY = 204;
inline constexpr std::size_t TrendPressureReference = 205;
inline constexpr std::size_t JudgmentCount1 = 208;
inline constexpr std::size_t PressureWarningActive = 212;
inline constexpr std::size_t KeepOutput1 = 216;
inline constexpr std::size_t ChannelThresholdValues = 220;   // row 1 at +268
inline constexpr std::size_t ChannelThresholdEnables = 1324; // row 1 at +1340
inline constexpr std::size_t RunParams = 1692;
inline constexpr std::size_t ScanRunKind = 1692;
inline constexpr std::size_t ScanEndTime = 1696;
inline constexpr std::size_t ScanIntervalAuto = 1700;
inline constexpr std::size_t ScanInterval = 1704;
inline constexpr std::size_t TrendRunKind = 1708;
inline constexpr std::size_t TrendEndTime = 1712;
inline constexpr std::size_t TrendIntervalAuto = 1716;
inline constexpr std::size_t TrendInterval = 1720;
inline constexpr std::size_t CalibrationMass = 1724;
inline constexpr std::size_t CalibrationCurrent = 1728;
inline constexpr std::size_t CalibrationPressure = 1732;
inline constexpr std::size_t DegasMode = 1736;
inline constexpr std::size_t DegasMaxPower = 1737;
inline constexpr std::size_t DegasHours = 1738;
inline constexpr std::size_t DegasMinutes = 1739;
inline constexpr std::size_t Linearity = 1740;
inline constexpr std::size_t OnlyDvClose = 1744;
inline constexpr std::size_t Ratio1On = 1748;
inline constexpr std::size_t Ratio2On = 1752;
inline constexpr std::size_t Ratio1Terms = 1756;
inline constexpr std::size_t Ratio2Terms = 1764;
inline constexpr std::size_t CalibrationMethod = 1772;
inline constexpr std::size_t SemGainMass = 1776;
inline constexpr std::size_t SemGain = 1780;
inline constexpr std::size_t RealTimeIdleValues = 1784;  // row 1 at +1832
inline constexpr std::size_t RealTimeIdleEnables = 2888; // row 1 at +2904
inline constexpr std::size_t JudgmentCountIdle = 3256;
inline constexpr std::size_t KeepOutputIdle = 3260;
inline constexpr std::size_t RealTimeProcessValues = 3264;  // row 1 at +3312
inline constexpr std::size_t RealTimeProcessEnables = 4368; // row 1 at +4384
inline constexpr std::size_t JudgmentCountProcess = 4736;
inline constexpr std::size_t KeepOutputProcess = 4740;
inline constexpr std::size_t EndOfStepMaxValues = 4744;  // row 1 at +4780
inline constexpr std::size_t EndOfStepMaxEnables = 5572; // row 1 at +5584
inline constexpr std::size_t JudgmentCountMax = 5848;
inline constexpr std::size_t KeepOutputMax = 5852;
inline constexpr std::size_t EndOfStepMinValues = 5856;  // row 1 at +5892
inline constexpr std::size_t EndOfStepMinEnables = 6684; // row 1 at +6696
inline constexpr std::size_t JudgmentCountMin = 6960;
inline constexpr std::size_t KeepOutputMin = 6964;
inline constexpr std::size_t EndOfStepAveValues = 6968;  // row 1 at +7004
inline constexpr std::size_t EndOfStepAveEnables = 7796; // row 1 at +7808
inline constexpr std::size_t JudgmentCountAve = 8072;
inline constexpr std::size_t KeepOutputAve = 8076;
inline constexpr std::size_t ScanThresholdValues = 8080;   // mass 1 at +8128
inline constexpr std::size_t ScanThresholdEnables = 22624; // mass 1 at +22640
inline constexpr std::size_t ScanJudgmentCount = 27472;
inline constexpr std::size_t ScanKeepOutput = 27476;
inline constexpr std::size_t GasAlarmActive = 27480;
inline constexpr std::size_t GasKeepOutput = 27484;
inline constexpr std::size_t GasActive = 27488;
inline constexpr std::size_t GasJudgmentCount = 27616;
inline constexpr std::size_t ChannelSort = 27620;
inline constexpr std::size_t HostGate = 27624;
inline constexpr std::size_t HostGatePressure = 27628;
inline constexpr std::size_t CalcActive = 27632;
inline constexpr std::size_t CalcKeepOutput = 27636;
inline constexpr std::size_t CalcJudgmentCount = 27640;
inline constexpr std::size_t CalcChannels = 27644;
inline constexpr std::size_t AndKeepOutput = 38044;
inline constexpr std::size_t AndJudgmentCount = 38048;
inline constexpr std::size_t AndAlarms = 38052;
inline constexpr std::size_t FamilyCode = 44852;
inline constexpr std::size_t NumberOfSend = 44856;
} // namespace RecipeOffset

static_assert(std::endian::native == std::endian::little,
              "recipe records are stored as held in memory, which needs a little-endian host");
static_assert(std::is_trivially_copyable_v<RecipeRecord> && std::is_standard_layout_v<RecipeRecord>);
static_assert(sizeof(RecipeRecord) == kRecipeRecordSize);
static_assert(sizeof(ThresholdTable) == 1472 && sizeof(EndOfStepThresholdTable) == 1104);
static_assert(sizeof(ScanThresholdTable) == 19392);
static_assert(sizeof(RecipeRunParams) == 92 && sizeof(RecipeGasAlarm) == 136);
static_assert(sizeof(CalcChannelEntry) == 104 && sizeof(AndAlarmEntry) == 68);

#define ZTX_RECIPE_AT(member, offset) static_assert(offsetof(RecipeRecord, member) == RecipeOffset::offset)
ZTX_RECIPE_AT(name, Name);
ZTX_RECIPE_AT(defaultFlag, DefaultFlag);
ZTX_RECIPE_AT(sensorType, SensorType);
ZTX_RECIPE_AT(mode, Mode);
ZTX_RECIPE_AT(ionizationVoltage, IonizationVoltage);
ZTX_RECIPE_AT(speedIndex, SpeedIndex);
ZTX_RECIPE_AT(unitY, UnitY);
ZTX_RECIPE_AT(dataSaveMode, DataSaveMode);
ZTX_RECIPE_AT(emissionCharacter, EmissionCharacter);
ZTX_RECIPE_AT(acquireTotalPressure, AcquireTotalPressure);
ZTX_RECIPE_AT(acquireAnalog1, AcquireAnalog1);
ZTX_RECIPE_AT(acquireAnalog2, AcquireAnalog2);
ZTX_RECIPE_AT(pressureReference, PressureReference);
ZTX_RECIPE_AT(scanFirstMass, ScanFirstMass);
ZTX_RECIPE_AT(scanLastMass, ScanLastMass);
ZTX_RECIPE_AT(analogFirstMass, AnalogFirstMass);
ZTX_RECIPE_AT(analogLastMass, AnalogLastMass);
ZTX_RECIPE_AT(channelMass, ChannelMass);
ZTX_RECIPE_AT(channelOn, ChannelOn);
ZTX_RECIPE_AT(trendUnitY, TrendUnitY);
ZTX_RECIPE_AT(trendPressureReference, TrendPressureReference);
ZTX_RECIPE_AT(judgmentCount1, JudgmentCount1);
ZTX_RECIPE_AT(PressureWarningActive, PressureWarningActive);
ZTX_RECIPE_AT(keepOutput1, KeepOutput1);
ZTX_RECIPE_AT(channelThresholds.values, ChannelThresholdValues);
ZTX_RECIPE_AT(channelThresholds.values[1], ChannelThresholdValues + 48);
ZTX_RECIPE_AT(channelThresholds.enables, ChannelThresholdEnables);
ZTX_RECIPE_AT(channelThresholds.enables[1], ChannelThresholdEnables + 16);
ZTX_RECIPE_AT(run, RunParams);
ZTX_RECIPE_AT(run.scanRunKind, ScanRunKind);
ZTX_RECIPE_AT(run.scanEndTimeMinutes, ScanEndTime);
ZTX_RECIPE_AT(run.scanIntervalAuto, ScanIntervalAuto);
ZTX_RECIPE_AT(run.scanIntervalTenths, ScanInterval);
ZTX_RECIPE_AT(run.trendRunKind, TrendRunKind);
ZTX_RECIPE_AT(run.trendEndTimeMinutes, TrendEndTime);
ZTX_RECIPE_AT(run.trendIntervalAuto, TrendIntervalAuto);
ZTX_RECIPE_AT(run.trendIntervalTenths, TrendInterval);
ZTX_RECIPE_AT(run.calibrationMass, CalibrationMass);
ZTX_RECIPE_AT(run.calibrationCurrent, CalibrationCurrent);
ZTX_RECIPE_AT(run.calibrationPressure, CalibrationPressure);
ZTX_RECIPE_AT(run.degasMode, DegasMode);
ZTX_RECIPE_AT(run.degasMaxPower, DegasMaxPower);
ZTX_RECIPE_AT(run.degasHours, DegasHours);
ZTX_RECIPE_AT(run.degasMinutes, DegasMinutes);
ZTX_RECIPE_AT(run.linearity, Linearity);
ZTX_RECIPE_AT(run.onlyDvClose, OnlyDvClose);
ZTX_RECIPE_AT(run.ratio1On, Ratio1On);
ZTX_RECIPE_AT(run.ratio2On, Ratio2On);
ZTX_RECIPE_AT(run.ratio1Terms, Ratio1Terms);
ZTX_RECIPE_AT(run.ratio2Terms, Ratio2Terms);
ZTX_RECIPE_AT(run.calibrationMethod, CalibrationMethod);
ZTX_RECIPE_AT(run.semGainMass, SemGainMass);
ZTX_RECIPE_AT(run.semGain, SemGain);
ZTX_RECIPE_AT(realTimeIdle.values, RealTimeIdleValues);
ZTX_RECIPE_AT(realTimeIdle.values[1], RealTimeIdleValues + 48);
ZTX_RECIPE_AT(realTimeIdle.enables, RealTimeIdleEnables);
ZTX_RECIPE_AT(realTimeIdle.enables[1], RealTimeIdleEnables + 16);
ZTX_RECIPE_AT(judgmentCountIdle, JudgmentCountIdle);
ZTX_RECIPE_AT(keepOutputIdle, KeepOutputIdle);
ZTX_RECIPE_AT(realTimeProcess.values, RealTimeProcessValues);
ZTX_RECIPE_AT(realTimeProcess.values[1], RealTimeProcessValues + 48);
ZTX_RECIPE_AT(realTimeProcess.enables, RealTimeProcessEnables);
ZTX_RECIPE_AT(realTimeProcess.enables[1], RealTimeProcessEnables + 16);
ZTX_RECIPE_AT(judgmentCountProcess, JudgmentCountProcess);
ZTX_RECIPE_AT(keepOutputProcess, KeepOutputProcess);
ZTX_RECIPE_AT(endOfStepMax.values, EndOfStepMaxValues);
ZTX_RECIPE_AT(endOfStepMax.values[1], EndOfStepMaxValues + 36);
ZTX_RECIPE_AT(endOfStepMax.enables, EndOfStepMaxEnables);
ZTX_RECIPE_AT(endOfStepMax.enables[1], EndOfStepMaxEnables + 12);
ZTX_RECIPE_AT(judgmentCountMax, JudgmentCountMax);
ZTX_RECIPE_AT(keepOutputMax, KeepOutputMax);
ZTX_RECIPE_AT(endOfStepMin.values, EndOfStepMinValues);
ZTX_RECIPE_AT(endOfStepMin.values[1], EndOfStepMinValues + 36);
ZTX_RECIPE_AT(endOfStepMin.enables, EndOfStepMinEnables);
ZTX_RECIPE_AT(endOfStepMin.enables[1], EndOfStepMinEnables + 12);
ZTX_RECIPE_AT(judgmentCountMin, JudgmentCountMin);
ZTX_RECIPE_AT(keepOutputMin, KeepOutputMin);
ZTX_RECIPE_AT(endOfStepAve.values, EndOfStepAveValues);
ZTX_RECIPE_AT(endOfStepAve.values[1], EndOfStepAveValues + 36);
ZTX_RECIPE_AT(endOfStepAve.enables, EndOfStepAveEnables);
ZTX_RECIPE_AT(endOfStepAve.enables[1], EndOfStepAveEnables + 12);
ZTX_RECIPE_AT(judgmentCountAve, JudgmentCountAve);
ZTX_RECIPE_AT(keepOutputAve, KeepOutputAve);
ZTX_RECIPE_AT(scanThresholds.values, ScanThresholdValues);
ZTX_RECIPE_AT(scanThresholds.values[1], ScanThresholdValues + 48);
ZTX_RECIPE_AT(scanThresholds.enables, ScanThresholdEnables);
ZTX_RECIPE_AT(scanThresholds.enables[1], ScanThresholdEnables + 16);
ZTX_RECIPE_AT(scanJudgmentCount, ScanJudgmentCount);
ZTX_RECIPE_AT(scanKeepOutput, ScanKeepOutput);
ZTX_RECIPE_AT(gasAlarmActive, GasAlarmActive);
ZTX_RECIPE_AT(gasAlarm.keepOutput, GasKeepOutput);
ZTX_RECIPE_AT(gasAlarm.gasActive, GasActive);
ZTX_RECIPE_AT(gasAlarm.judgmentCount, GasJudgmentCount);
ZTX_RECIPE_AT(channelSort, ChannelSort);
ZTX_RECIPE_AT(hostGate, HostGate);
ZTX_RECIPE_AT(hostGatePressure, HostGatePressure);
ZTX_RECIPE_AT(calcActive, CalcActive);
ZTX_RECIPE_AT(calcKeepOutput, CalcKeepOutput);
ZTX_RECIPE_AT(calcJudgmentCount, CalcJudgmentCount);
ZTX_RECIPE_AT(calcChannels, CalcChannels);
ZTX_RECIPE_AT(andKeepOutput, AndKeepOutput);
ZTX_RECIPE_AT(andJudgmentCount, AndJudgmentCount);
ZTX_RECIPE_AT(andAlarms, AndAlarms);
ZTX_RECIPE_AT(familyCode, FamilyCode);
ZTX_RECIPE_AT(numberOfSend, NumberOfSend);
#undef ZTX_RECIPE_AT

static_assert(offsetof(CalcChannelEntry, formula) == 4 && offsetof(CalcChannelEntry, description) == 36);
static_assert(offsetof(CalcChannelEntry, variables) == 68 && offsetof(CalcChannelEntry, upperMode) == 88);
static_assert(offsetof(CalcChannelEntry, lowerMode) == 92 && offsetof(CalcChannelEntry, upperLimit) == 96);
static_assert(offsetof(CalcChannelEntry, lowerLimit) == 100);
static_assert(offsetof(AndAlarmEntry, list) == 4 && offsetof(AndAlarmEntry, description) == 36);

// An all-zero record: the empty slot.
RecipeRecord emptyRecipeRecord();

// The record's 44,860 bytes as stored in the recipe file.
QByteArray recipeRecordBytes(const RecipeRecord& record);
// Reads one record from exactly kRecipeRecordSize bytes; false on any other size.
bool recipeRecordFromBytes(QByteArrayView bytes, RecipeRecord& record);

// The sensor family code of a sensor-type name: "PDW" 1, "MDW" 2, "KDW" 3,
// "TDW2-201F" 4, another "TDW" 5, anything else 0.
qint32 sensorFamilyCode(QByteArrayView sensorTypeName);

// A field of a recipe outside the range that the data files, the command
// texts and the views index with.
struct RecipeRangeFault
{
    QString field; // "Scan mass range", "Channel 3 mass", "Speed", ...
    QString value; // as found: "1..401", "7"
    QString range; // as allowed: "0..400"
};

// The first field of a Scan, Trend, Analog, Calibration, Degas or He leak
// recipe that lies outside its range; nothing for a usable record (and for
// an empty slot). A recipe with a fault is not usable: a data file of its
// run could not be read back, and its masses and indexes would reach past
// the tables of every mass number, speed and value set.
std::optional<RecipeRangeFault> recipeRangeFault(const RecipeRecord& record);
// "<field> <value> is outside <range>."
QString recipeRangeFaultText(const RecipeRangeFault& fault);

// Argon correction of a Trend recipe: on only when the coefficient is above 0
// and two switched-on channels measure the masses 36 and 40.
bool SetupArCorrection(qint32 arCoefficient, const RecipeRecord& recipe);

} // namespace ztx
