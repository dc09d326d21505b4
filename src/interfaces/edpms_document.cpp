#include "interfaces/edpms_document.h"

#include "measure/pendrix_doc.h"

namespace ztx {

EdpmsHeaderInput edpmsHeaderInput(const CPendrixZTXDoc& doc, int sampleCount)
{
    EdpmsHeaderInput in;
    in.unit = doc.SensorNo();
    in.sampleCount = sampleCount;
    in.modelName = doc.SensorTypeCopy.nameText();
    in.recipeNo = doc.recipeNo;
    for (int k = 0; k < kEdpmsHeaderChannels; ++k) {
        in.channelOn[size_t(k)] = doc.Recipe.channelOn[k] != 0;
        in.channelMass[size_t(k)] = doc.Recipe.channelMass[k];
    }
    in.speedIndex = doc.Recipe.speedIndex;
    in.intervalMs = quint32(doc.trendIntervalMs);
    in.pressureUnit = doc.pressureUnit;
    in.dataType = doc.Recipe.trendUnitY;
    in.reference = doc.Recipe.trendPressureReference;
    in.sem = doc.collector == 0;
    const SensitivityPair& sens = in.sem ? doc.semSensitivity : doc.fcSensitivity;
    in.sensPressure = sens.pressure;
    in.sensCurrent = sens.current;
    in.gaugeKind = doc.AnalogInput.GaugeKind;
    const bool ig = in.gaugeKind == 0 || in.gaugeKind == 3;
    in.startPressurePa = ig ? doc.AnalogInputAuto.RemotePress : doc.AnalogInputAuto.RemotePressPG;
    for (size_t i = 0; i < 2; ++i) {
        const AnalogChannelSetting& a = doc.AnalogInput.ch[i];
        in.analog[i] = {a.Type, a.PRange, a.Tmax, a.Tmin, a.A, a.B};
    }
    in.semVolts = doc.GetSemGain();
    in.family = doc.HeadFamily;
    in.emission = doc.emission;
    in.background = doc.BackgroundChannelFlag != 0;
    in.backgroundMass = doc.app().BackgroundMassNo;
    in.arCoef = doc.app().general.ArCoef;
    return in;
}

EdpmsLineInput edpmsLineInput(const CPendrixZTXDoc& doc, qint64 index, int millis)
{
    EdpmsLineInput in;
    if (index < 0 || size_t(index) >= doc.records.size())
        return in;
    const CZTXData& r = doc.records[size_t(index)];
    const auto valueAt = [&](int pos) -> std::optional<double> {
        if (pos < 0 || size_t(pos) >= r.values.size())
            return std::nullopt;
        return r.values[size_t(pos)];
    };
    in.time = r.time;
    in.millis = millis;
    for (int k = 1; k <= kEdpmsHeaderChannels; ++k)
        in.channel[size_t(k - 1)] = valueAt(doc.TrendValuePosition(k));
    int at = doc.measuredCount;
    if (doc.trendSwitches.tp)
        in.tp = valueAt(at++);
    if (doc.trendSwitches.analog1 && !doc.Recipe.run.ratio1On)
        in.analog1 = valueAt(at);
    at += doc.trendSwitches.analog1 != 0;
    if (doc.trendSwitches.analog2 && !doc.Recipe.run.ratio2On)
        in.analog2 = valueAt(at);
    in.analog1Type = doc.AnalogInput.ch[0].Type;
    in.analog2Type = doc.AnalogInput.ch[1].Type;
    return in;
}

} // namespace ztx
