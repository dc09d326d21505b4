// What a measurement data file carries of a sensor document, as plain fields.
// The document hands this in to be stored and gets it back filled from an
// opened file; the codecs of the header, the bodies and the trailer work on
// it alone, so they run (and are tested and fuzzed) without a window.
#pragma once

#include "datafiles/recipe_image.h"
#include "datafiles/ztx_data.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

namespace ztx {

// The document's copy of its sensor's row of the sensor-type table: the name
// and the numbers of a sensor-type settings line, number k at index k.
struct DataFileSensorType
{
    static constexpr int NameBytes = 22;
    static constexpr int NameKeptOnRead = 20;
    std::array<char, NameBytes> name{};
    std::array<qint32, 19> number{}; // 1..18; 0 unused
};

struct SensitivityPair
{
    float pressure = 0.0f;
    float current = 0.0f;
};

struct AnalogInputSettings
{
    qint32 dataType = 0; // 0 pressure, 1 temperature, 2 linear
    qint32 conversion = 0;
    qint32 highestTemp = 0;
    qint32 lowestTemp = 0;
    float a = 0.0f;
    float b = 0.0f;
};

// Start and end pressures of the automatic measurement, one pair per gauge.
enum GaugePair
{
    GaugeIg = 0,
    GaugePgJr1,
    GaugePgJt1,
    GaugeVkdr1,
    GaugeVkdr10,
    GaugeVkdr100,
    GaugeVkdr1000,
    GaugePairs
};
struct PressurePair
{
    float start = 0.0f;
    float end = 0.0f;
};

struct YAxisEntry
{
    qint32 maxMantissa = 0;
    qint32 maxExponent = 0;
    qint32 minMantissa = 0;
    qint32 minExponent = 0;
};

struct AnalyserProtectionRow
{
    qint32 mass = 0;
    float fcWarning = 0.0f;
    float semWarning = 0.0f;
    float integralOffLimit = 0.0f;
    float measurementIntegralLimit = 0.0f;
};

struct CalibrationPoint
{
    qint32 set = 0;       // non-zero when a calibration point is set
    qint32 pointDac = -1; // -1 for no point
    qint32 dac = 0;       // DAC table value
};

// Which of the three extra signals a record carries.
struct AcquisitionSwitches
{
    qint32 tp = 0;
    qint32 analog1 = 0;
    qint32 analog2 = 0;
    int count() const { return (tp != 0) + (analog1 != 0) + (analog2 != 0); }
};

struct DataFileDocument
{
    static constexpr int TrendChannels = 20;
    static constexpr int Masses = 401;
    static constexpr int TrendInScanSlots = 410;
    static constexpr int TrendInScanSelector = 301; // mass index that holds the sub-data selector

    // -- data-file state
    qint32 fileVersion = 18;
    bool variant = false;
    bool notRecognised = true;
    bool fromFile = false;
    bool onlyGraphLayout = false;
    bool recipeApplied = false;
    bool wholeRecordsMark = false;    // one-shot: set by Save/Save As, cleared by the next record write
    bool analogWholeFileMark = false; // set by an analog Save As, cleared at the next new sweep
    QString fileTitle;                // the file name without folder and extension

    // -- identity and header
    qint32 sensorNo = 1;
    QByteArray chamberName;
    QByteArray equipmentName;
    qint32 recipeNo = 0;
    QByteArray comment;
    QByteArray recipeName;
    qint32 sensorTypeIndex = 0;
    qint32 measureMode = 0;
    RecipeImage recipe{};
    DataFileSensorType sensorType;
    qint32 collector = 0; // 0 SEM, else Faraday cup
    qint32 filament = 0;
    qint32 ampRange = 0;
    qint32 semHv = 0;
    std::array<qint32, 3> filamentButtonBits{};
    SensitivityPair semSensitivity;
    SensitivityPair fcSensitivity;
    float semConversion = 0.0f; // pressure per ion current of each collector
    float fcConversion = 0.0f;
    AnalogInputSettings analog1;
    AnalogInputSettings analog2;
    std::array<PressurePair, GaugePairs> gaugePressure{};
    qint32 gaugeType = 0;
    qint32 analog2Curve = 0;
    qint32 analogExtension = 0;
    qint32 pressureUnit = 0;
    qint32 emission = 0;
    qint32 semInterlock = 0;
    float semInterlockPressure = 0.0f;
    qint32 backgroundMass = 0;
    qint32 scanBaseLine = 0;
    qint32 trendBaseLine = 0;
    qint32 arCoefficient = 0;
    qint32 arActive = 0;
    qint32 arChannel36 = 0;
    qint32 arChannel40 = 0;

    // -- display state
    std::array<qint32, 4> logScale{};  // graphs 0..3
    std::array<YAxisEntry, 9> yAxis{}; // entries 0..8
    qint32 dispFirstMassScan = 0;
    qint32 dispLastMassScan = 0;
    qint32 cursorScan = 0;
    qint32 dispScanNum = 0;
    qint32 dispTrendNum = 0;
    qint32 hScale = 0;
    std::array<qint32, 3> subGraphShown{}; // total pressure, analog 1, analog 2
    qint32 subGraphCount = 0;
    std::array<qint32, TrendInScanSlots> trendInScanOn{};   // index 0: show flag
    std::array<qint32, TrendInScanSlots> trendInScanMass{}; // index 301: sub-data selector
    qint32 trendInScanWidth = 1;
    qint32 scanViewIndex = 0;
    qint32 scanViewIndex2 = 0;
    qint32 trendScrollIndex = 0;
    qint32 trendCursor = -1;
    qint32 barWidth = 2;
    std::array<qint32, 24> barChannel{};
    qint32 barPressureWarning = 0;
    std::array<qint32, TrendChannels + 1> thresholdMark{}; // index 0: the slot that carries no setting
    qint32 dispFirstMassAnalog = 0;
    qint32 dispLastMassAnalog = 0;
    qint32 cursorAnalog = 0;
    qint32 dispAnalogNum = 0;

    // -- records
    qint64 runStartTime = 0;
    qint32 lotLinked = 0;
    qint32 lotDisplay = 0;
    AcquisitionSwitches scanSwitches;
    AcquisitionSwitches trendSwitches;
    qint32 pointsCount = 0;                           // spectrum values per scan record
    qint32 measuredCount = 0;                         // channel values per trend record
    std::array<qint32, TrendChannels + 1> measured{}; // 1..20
    qint32 extraValues = 0;
    qint32 scanIntervalMs = 0;
    qint32 trendIntervalMs = 0;
    std::array<float, Masses> latestSpectrum{};
    float latestTp = 0.0f;
    float latestAnalog1 = 0.0f;
    float latestAnalog2 = 0.0f;
    qint32 recordCount = 0;
    std::vector<CZTXData> records; // slots; records[recordCount] may hold the one being filled
    std::array<AnalyserProtectionRow, 20> protection{};

    // -- analog
    qint64 analogStartTime = 0;
    qint64 analogEndTime = 0;
    qint32 analogMassCount = 0;
    STRUCT_Data_Analog displaySweep;
    STRUCT_Data_Analog workingSweep;
    std::vector<STRUCT_Data_Analog> sweepList;
    qint32 sweepCounter = 1;
    qint64 endTimePosition = -1; // file offset of the stored end time
    std::array<CalibrationPoint, Masses> calibration{};
    qint32 calibrationSetCount = 0;

    DataFileDocument() { thresholdMark.fill(0); }
};

// The application's settings and state that the files depend on.
struct DataFileContext
{
    bool multiAlarm = false;            // PLC/MultiAlarmFlag: trend files carry tables 2 to 6
    bool plcOrCcLink = false;           // the PLC link or CC-Link is enabled
    bool fabiseqLotMeasurement = false; // IsFabiseqLotMeasurement of the document's sensor
    // The application's gauge type of the automatic measurement of sensor 1..32.
    std::function<qint32(qint32 sensorNo)> gaugeTypeOfSensor;
    bool wideTime = true;        // 8-byte stream-form times from version 12
    qint64 maxRecords = 5184000; // slots of the record table
    qint64 maxSweeps = 5000;     // sweeps an analog file may bring into memory
    // Joining files: the records the document holds (its record count) stay
    // and the file's are read behind them, in the same table; where the
    // table has room for them already, no record moves.
    bool readBehindHeldRecords = false;

    qint32 gaugeTypeOf(qint32 sensorNo) const
    {
        if (sensorNo < 1 || sensorNo > 32 || !gaugeTypeOfSensor)
            return 0;
        return gaugeTypeOfSensor(sensorNo);
    }
};

} // namespace ztx
