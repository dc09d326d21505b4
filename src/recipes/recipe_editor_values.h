// The recipe editor's values: what its controls exchange, what no control
// exchanges, the two kept channel sets and its flags, plus what its opener
// tells it. The opener fills them from one `RecipeRecord` and copies them
// back on Save or Apply; the editor never touches the recipe table.
#pragma once

#include "recipes/recipe_record.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace ztx {

// One channel set: natural channel order, Ch1 at index 0.
struct EditorChannelSet
{
    std::array<qint32, kRecipeChannels> mass{};
    std::array<qint32, kRecipeChannels> on{};
    qint32 pressureWarningActive = 0;
};

// The Ch1..Ch20 rows of one threshold table (12 values and 4 enables each).
struct ThresholdRow
{
    float values[kValueSets][kThresholdLevels] = {};
    qint32 enables[kThresholdLevels] = {};
};
ThresholdRow thresholdRow(const ThresholdTable& table, int row);
void setThresholdRow(ThresholdTable& table, int row, const ThresholdRow& values);

struct RecipeEditorValues
{
    RecipeEditorValues();

    // Radio values are the selected index (-1 none), checks 0 or 1, texts
    // code page 932 bytes.
    qint32 modeIndex = -1; // the recipe's mode minus 1
    QByteArray recipeNumberLabel;
    QByteArray name;
    qint32 ionizationVoltage = 0;
    std::array<qint32, kRecipeChannels> channelOn{};
    std::array<qint32, kRecipeChannels> channelMass{};
    qint32 acquireTotalPressure = 0;
    qint32 acquireAnalog1 = 0;
    qint32 acquireAnalog2 = 0;
    qint32 reference1 = -1; // 0 calibration value, 1 TP, 2 Ana1, 3 Ana2, 4 TP from host
    qint32 unit1 = -1;      // 0 A, 1 pressure unit, 2 ppm
    QByteArray sensorTypeText;
    qint32 degasMode = -1; // 0 SLOW, 1 FAST, 2 FF, 3 FM
    qint32 maxPower = 0;
    qint32 degasMinutes = 0;
    qint32 degasHours = 0;
    qint32 numberOfSend = 0;
    qint32 scanAuto = 0;
    qint32 trendAuto = 0;
    float scanInterval = 0;  // seconds
    float trendInterval = 0; // seconds, Trend and He leak
    qint32 scanEndHours = 0;
    qint32 trendEndHours = 0;
    qint32 scanEndMinutes = 0;
    qint32 trendEndMinutes = 0;
    qint32 analogFirstMass = 0;
    qint32 analogLastMass = 0;
    qint32 scanFirstMass = 0;
    qint32 scanLastMass = 0;
    qint32 dataSave = -1; // 0 AutoSave, 1 Confirmation, 2 at Sampling, 3 NoSave
    qint32 calibrationMass = 0;
    qint32 pressureWarningActive = 0;
    QByteArray calibrationPressureText;
    QByteArray calibrationCurrentText;
    qint32 scanRunKind = -1; // 0 Cont., 1 Spec., 2 Repeat
    qint32 trendRunKind = -1;
    qint32 linearity = -1; // 0 OFF, 1 ON
    qint32 unit2 = -1;
    qint32 reference2 = -1;
    qint32 calibrationMethod = 0; // 0 by reference gas, 1 by SEM gain
    qint32 semGainMass = 0;
    qint32 gain = 0;
    qint32 ratio1 = 0;
    qint32 ratio2 = 0;
    qint32 gasAlarmActive = 0;
    qint32 calcActive = 0;
    qint32 sort = 0;

    // Values no control exchanges.
    qint32 speedIndex = 0; // 0..5, the item of the sweep-speed list
    float calibrationPressure = 0;
    float calibrationCurrent = 0;
    std::array<qint32, 4> ratioMasses{}; // Ratio1 num/den, Ratio2 num/den; 1000 for TP
    ThresholdTable channelThresholds{};  // table 1
    qint32 judgmentCount1 = 0;           // +208
    qint32 keepOutput1 = 0;              // +216
    ThresholdTable realTimeIdle{};
    qint32 judgmentCountIdle = 0;
    qint32 keepOutputIdle = 0;
    ThresholdTable realTimeProcess{};
    qint32 judgmentCountProcess = 0;
    qint32 keepOutputProcess = 0;
    EndOfStepThresholdTable endOfStepMax{};
    qint32 judgmentCountMax = 0;
    qint32 keepOutputMax = 0;
    EndOfStepThresholdTable endOfStepMin{};
    qint32 judgmentCountMin = 0;
    qint32 keepOutputMin = 0;
    EndOfStepThresholdTable endOfStepAve{};
    qint32 judgmentCountAve = 0;
    qint32 keepOutputAve = 0;
    qint32 onlyDvClose = 0;
    ScanThresholdTable scanThresholds{};
    qint32 scanJudgmentCount = 0; // +27472
    qint32 scanKeepOutput = 0;    // +27476
    qint32 hostGate = 0;
    float hostGatePressure = 0;
    RecipeGasAlarm gasAlarm{};
    std::array<CalcChannelEntry, kCalcChannels> calcChannels{};
    qint32 calcKeepOutput = 0;
    qint32 calcJudgmentCount = 0;
    std::array<AndAlarmEntry, kAndAlarms> andAlarms{};
    qint32 andKeepOutput = 0;
    qint32 andJudgmentCount = 0;

    // The kept sets of Trend and He leak, with their threshold rows (tables
    // 1 to 3 for Trend, table 1 for He leak; index 0 is Ch1).
    EditorChannelSet keptTrend;
    std::array<std::array<ThresholdRow, kRecipeChannels>, 3> keptTrendRows{};
    EditorChannelSet keptHeLeak;
    std::array<ThresholdRow, kRecipeChannels> keptHeLeakRows{};

    // Flags of the editor.
    bool openingPhase = false;
    bool skipChannelCheck = false;
    bool ch20Reserved = false;

    // The sensor type's mass limits, copied when the type is applied.
    qint32 typeMinMass = 0;
    qint32 typeMaxMass = 0;
};

// What the opener tells the editor.
struct RecipeEditorInputs
{
    int accessKind = 0; // 0, 2, 3, 4 or 7; bit 0 read only
    int fixedSensorType = 0;
    int sensorNo = 0;
    int sensorTypeIndex = 0;
    int familyCode = 0;
    int baselinePdw = 1;
    int baselineOther = 0;
    int backgroundMassNo = 0;
    int multiAlarmFlag = 0;
    QString caption;
    QByteArray recipeNumberLabel; // "Recipe No.%02d"
};

} // namespace ztx
