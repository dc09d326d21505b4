#include "recipes/recipe_transfer.h"

#include <cstring>

namespace ztx {

int dataSaveRadio(int recordValue)
{
    switch (recordValue) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    default: return 3;
    }
}

int dataSaveRecord(int radio)
{
    switch (radio) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    default: return 3;
    }
}

int intervalTenths(float seconds, bool& automatic)
{
    // The float product: a double product of the float value would store
    // 0.7 s as 6 tenths.
    volatile float product = seconds * 10.0f;
    const int tenths = int(product);
    if (tenths < 1) {
        automatic = true;
        return 1;
    }
    return tenths;
}

void recipeToEditor(const RecipeRecord& r, RecipeEditorValues& v)
{
    const RecipeRunParams& run = r.run;
    v.name = r.nameText();
    v.modeIndex = r.mode - 1;
    v.ionizationVoltage = r.ionizationVoltage;
    v.speedIndex = r.speedIndex;
    v.unit1 = r.unitY;
    v.unit2 = r.trendUnitY;
    v.reference1 = r.pressureReference;
    v.reference2 = r.trendPressureReference;
    v.dataSave = dataSaveRadio(r.dataSaveMode);
    v.acquireTotalPressure = r.acquireTotalPressure;
    v.acquireAnalog1 = r.acquireAnalog1;
    v.acquireAnalog2 = r.acquireAnalog2;
    if (r.mode == MeasureTrend) {
        if (run.ratio1On)
            v.acquireAnalog1 = 0;
        if (run.ratio2On)
            v.acquireAnalog2 = 0;
    }
    v.sort = r.channelSort;
    v.scanFirstMass = r.scanFirstMass;
    v.scanLastMass = r.scanLastMass;
    v.analogFirstMass = r.analogFirstMass;
    v.analogLastMass = r.analogLastMass;
    for (int k = 0; k < kRecipeChannels; ++k) {
        v.channelMass[size_t(k)] = r.channelMass[k];
        v.channelOn[size_t(k)] = r.channelOn[k];
    }
    v.scanRunKind = run.scanRunKind;
    v.scanEndHours = run.scanEndTimeMinutes / 60;
    v.scanEndMinutes = run.scanEndTimeMinutes % 60;
    v.scanAuto = run.scanIntervalAuto;
    v.scanInterval = float(run.scanIntervalTenths) / 10.0f;
    v.trendRunKind = run.trendRunKind;
    v.trendEndHours = run.trendEndTimeMinutes / 60;
    v.trendEndMinutes = run.trendEndTimeMinutes % 60;
    v.trendAuto = run.trendIntervalAuto;
    v.trendInterval = float(run.trendIntervalTenths) / 10.0f;
    v.calibrationMass = run.calibrationMass;
    v.calibrationCurrent = run.calibrationCurrent;
    v.calibrationPressure = run.calibrationPressure;
    v.calibrationMethod = run.calibrationMethod;
    v.semGainMass = run.semGainMass;
    v.gain = run.semGain;
    v.degasMode = run.degasMode;
    v.maxPower = run.degasMaxPower;
    v.degasHours = run.degasHours;
    v.degasMinutes = run.degasMinutes;
    v.numberOfSend = r.numberOfSend;
    v.linearity = run.linearity;
    v.onlyDvClose = run.onlyDvClose;
    v.ratio1 = run.ratio1On;
    v.ratio2 = run.ratio2On;
    v.ratioMasses = {run.ratio1Terms[0], run.ratio1Terms[1], run.ratio2Terms[0], run.ratio2Terms[1]};

    v.pressureWarningActive = r.PressureWarningActive;
    v.channelThresholds = r.channelThresholds;
    v.judgmentCount1 = r.judgmentCount1;
    v.keepOutput1 = r.keepOutput1;
    v.realTimeIdle = r.realTimeIdle;
    v.judgmentCountIdle = r.judgmentCountIdle;
    v.keepOutputIdle = r.keepOutputIdle;
    v.realTimeProcess = r.realTimeProcess;
    v.judgmentCountProcess = r.judgmentCountProcess;
    v.keepOutputProcess = r.keepOutputProcess;
    v.endOfStepMax = r.endOfStepMax;
    v.judgmentCountMax = r.judgmentCountMax;
    v.keepOutputMax = r.keepOutputMax;
    v.endOfStepMin = r.endOfStepMin;
    v.judgmentCountMin = r.judgmentCountMin;
    v.keepOutputMin = r.keepOutputMin;
    v.endOfStepAve = r.endOfStepAve;
    v.judgmentCountAve = r.judgmentCountAve;
    v.keepOutputAve = r.keepOutputAve;
    v.scanThresholds = r.scanThresholds;
    v.scanJudgmentCount = r.scanJudgmentCount;
    v.scanKeepOutput = r.scanKeepOutput;
    v.hostGate = r.hostGate;
    v.hostGatePressure = r.hostGatePressure;

    v.gasAlarmActive = r.gasAlarmActive;
    v.gasAlarm = r.gasAlarm;
    v.calcActive = r.calcActive;
    v.calcKeepOutput = r.calcKeepOutput;
    v.calcJudgmentCount = r.calcJudgmentCount;
    std::memcpy(v.calcChannels.data(), r.calcChannels, sizeof r.calcChannels);
    v.andKeepOutput = r.andKeepOutput;
    v.andJudgmentCount = r.andJudgmentCount;
    std::memcpy(v.andAlarms.data(), r.andAlarms, sizeof r.andAlarms);
}

RecipeRecord editorToRecipe(const RecipeRecord& before, const RecipeEditorValues& v, const RecipeStoreInputs& in)
{
    RecipeRecord r = before;
    RecipeRunParams& run = r.run;
    const int mode = v.modeIndex + 1;
    const bool scan = mode == MeasureScan, trend = mode == MeasureTrend, heLeak = mode == MeasureHeLeak;

    // Identity, in this order.
    r.mode = qint8(mode);
    r.setNameKeepingTail(v.name);
    r.sensorType = qint8(in.sensorType);
    r.familyCode = in.familyCode;

    // Every mode.
    r.ionizationVoltage = quint8(v.ionizationVoltage & 0xFF);
    r.speedIndex = qint8(v.speedIndex);
    r.unitY = qint8(v.unit1);
    r.trendUnitY = qint8(v.unit2);
    r.pressureReference = qint8(v.reference1);
    r.trendPressureReference = qint8(v.reference2);
    r.dataSaveMode = qint8(dataSaveRecord(v.dataSave));
    r.acquireTotalPressure = v.acquireTotalPressure;
    r.acquireAnalog1 = v.acquireAnalog1;
    r.acquireAnalog2 = v.acquireAnalog2;
    r.hostGate = v.hostGate;
    r.hostGatePressure = v.hostGatePressure;

    // The stored mode's own fields.
    if (scan) {
        r.scanFirstMass = qint16(v.scanFirstMass);
        r.scanLastMass = qint16(v.scanLastMass);
        run.scanRunKind = v.scanRunKind;
        run.scanEndTimeMinutes = v.scanEndHours * 60 + v.scanEndMinutes;
        if (run.scanEndTimeMinutes == 0)
            run.scanRunKind = 0;
        bool automatic = v.scanAuto != 0;
        run.scanIntervalTenths = intervalTenths(v.scanInterval, automatic);
        run.scanIntervalAuto = automatic ? (v.scanAuto ? v.scanAuto : 1) : 0;
        r.scanThresholds = v.scanThresholds;
        r.scanJudgmentCount = v.scanJudgmentCount;
        r.scanKeepOutput = v.scanKeepOutput;
        r.gasAlarmActive = v.gasAlarmActive;
        r.gasAlarm = v.gasAlarm;
    }
    if (mode == MeasureAnalog) {
        r.analogFirstMass = qint16(v.analogFirstMass);
        r.analogLastMass = qint16(v.analogLastMass);
    }
    if (trend || heLeak) {
        for (int k = 0; k < kRecipeChannels; ++k) {
            r.channelMass[k] = qint16(v.channelMass[size_t(k)]);
            r.channelOn[k] = v.channelOn[size_t(k)];
        }
        if (heLeak) {
            if (r.channelMass[kRecipeChannels - 1] != in.typeMaximumMass)
                r.channelMass[kRecipeChannels - 1] = qint16(in.typeMaximumMass);
            r.channelOn[kRecipeChannels - 1] = 0;
        }
        run.trendRunKind = v.trendRunKind;
        run.trendEndTimeMinutes = v.trendEndHours * 60 + v.trendEndMinutes;
        if (run.trendEndTimeMinutes == 0)
            run.trendRunKind = 0;
        bool automatic = v.trendAuto != 0;
        run.trendIntervalTenths = intervalTenths(v.trendInterval, automatic);
        run.trendIntervalAuto = automatic ? (v.trendAuto ? v.trendAuto : 1) : 0;
        r.channelThresholds = v.channelThresholds;
        r.judgmentCount1 = v.judgmentCount1;
        r.keepOutput1 = v.keepOutput1;
        r.realTimeIdle = v.realTimeIdle;
        r.judgmentCountIdle = v.judgmentCountIdle;
        r.keepOutputIdle = v.keepOutputIdle;
        r.realTimeProcess = v.realTimeProcess;
        r.judgmentCountProcess = v.judgmentCountProcess;
        r.keepOutputProcess = v.keepOutputProcess;
        r.endOfStepMax = v.endOfStepMax;
        r.judgmentCountMax = v.judgmentCountMax;
        r.keepOutputMax = v.keepOutputMax;
        r.endOfStepMin = v.endOfStepMin;
        r.judgmentCountMin = v.judgmentCountMin;
        r.keepOutputMin = v.keepOutputMin;
        r.endOfStepAve = v.endOfStepAve;
        r.judgmentCountAve = v.judgmentCountAve;
        r.keepOutputAve = v.keepOutputAve;
    }
    if (scan || trend || heLeak)
        r.PressureWarningActive = v.pressureWarningActive;
    if (trend) {
        run.onlyDvClose = v.onlyDvClose;
        run.ratio1Terms[0] = v.ratioMasses[0];
        run.ratio1Terms[1] = v.ratioMasses[1];
        run.ratio2Terms[0] = v.ratioMasses[2];
        run.ratio2Terms[1] = v.ratioMasses[3];
    }
    if (mode == MeasureCalibration) {
        run.calibrationMass = qint16(v.calibrationMass);
        run.calibrationCurrent = v.calibrationCurrent;
        run.calibrationPressure = v.calibrationPressure;
        run.calibrationMethod = v.calibrationMethod;
        run.semGainMass = qint16(v.semGainMass);
        run.semGain = v.gain;
    }
    if (mode == MeasureDegas) {
        run.degasMode = qint8(v.degasMode);
        run.degasMaxPower = qint8(v.maxPower);
        run.degasHours = qint8(v.degasHours);
        run.degasMinutes = qint8(v.degasMinutes);
        r.numberOfSend = qint8(v.numberOfSend);
    }

    // Every mode, last.
    const bool linearity = in.familyCode == 1 && (scan || trend) && in.linearityFlag;
    run.linearity = qint8(linearity ? v.linearity : 0);
    r.channelSort = v.sort;
    r.calcActive = v.calcActive;
    r.calcKeepOutput = v.calcKeepOutput;
    r.calcJudgmentCount = v.calcJudgmentCount;
    std::memcpy(r.calcChannels, v.calcChannels.data(), sizeof r.calcChannels);
    r.andKeepOutput = v.andKeepOutput;
    r.andJudgmentCount = v.andJudgmentCount;
    std::memcpy(r.andAlarms, v.andAlarms.data(), sizeof r.andAlarms);
    run.ratio1On = trend ? v.ratio1 : 0;
    run.ratio2On = trend ? v.ratio2 : 0;
    return r;
}

} // namespace ztx
