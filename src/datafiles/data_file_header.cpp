#include "datafiles/data_file_header.h"

#include "datafiles/data_file_signature.h"

#include <algorithm>
#include <cstring>

namespace ztx {

namespace {

constexpr quint8 EndOfRecords = 0x02;

// Files before version 5 numbered the sensor types differently.
qint32 remapOldSensorType(qint32 t)
{
    switch (t) {
    case 0: return 4;
    case 1: return 5;
    case 2: return 10;
    case 3: return 11;
    case 5: return 6;
    case 6: return 8;
    case 7: return 9;
    case 8: return 2;
    case 9: return 3;
    case 10: return 7;
    case 11: return 12;
    default: return t;
    }
}

// The settings-line numbers of the sensor type that the header carries, in
// file order, with their width in the file.
struct SensorTypeField
{
    int number;
    bool wide; // int32, else int16
};
constexpr SensorTypeField SensorTypeFields[] = {
    {3, false},  {2, false},  {5, true},  {6, false},  {7, false},  {8, false}, {9, false}, {10, true},
    {11, false}, {12, false}, {13, true}, {14, false}, {15, false}, {16, true}, {17, true}, {18, false},
};

bool trendPair(quint8 modeByte)
{
    return modeByte == 2;
}

void writeAnalogInput(ArchiveWriter& w, const AnalogInputSettings& a, bool withCoefficients)
{
    w.writeI32(a.dataType);
    w.writeI32(a.conversion);
    w.writeI32(a.highestTemp);
    w.writeI32(a.lowestTemp);
    if (withCoefficients) {
        w.writeFloat(a.a);
        w.writeFloat(a.b);
    }
}

void readAnalogInput(ArchiveReader& r, AnalogInputSettings& a)
{
    r.readI32(a.dataType);
    r.readI32(a.conversion);
    r.readI32(a.highestTemp);
    r.readI32(a.lowestTemp);
    r.readFloat(a.a);
    r.readFloat(a.b);
}

void copyName(char* field, int fieldBytes, const QByteArray& text, int kept)
{
    const int n = std::min<int>(int(qstrnlen(text.constData(), size_t(text.size()))), kept);
    std::memcpy(field, text.constData(), size_t(n));
    std::memset(field + n, 0, size_t(fieldBytes - n));
}

} // namespace

void setNeutralRunGroup(RecipeImage& recipe, int runOffset)
{
    recipeSet<qint32>(recipe, runOffset, 0);
    recipeSet<qint32>(recipe, runOffset + 4, 60);
    recipeSet<qint32>(recipe, runOffset + 8, 1);
    recipeSet<qint32>(recipe, runOffset + 12, 10);
}

void writeFileHeader(ArchiveWriter& w, DataFileDocument& doc)
{
    doc.fileVersion = DataFileWriterVersion;
    w.writeString(QByteArrayView(DataFileWriterSignature));

    const RecipeImage& rc = doc.recipe;
    const quint8 mode = recipeGet<quint8>(rc, rcp::Mode);
    w.writeI32(doc.sensorNo);
    w.writeString(doc.chamberName);
    w.writeString(doc.equipmentName);
    w.writeI32(doc.recipeNo);
    w.writeString(doc.comment);
    w.writeString(doc.recipeName);
    w.writeI32(doc.sensorTypeIndex);
    w.writeU8(mode);
    w.writeU8(recipeGet<quint8>(rc, rcp::IonVoltage));
    w.writeU8(recipeGet<quint8>(rc, rcp::Speed));
    w.writeU8(recipeGet<quint8>(rc, trendPair(mode) ? rcp::TrendDataType : rcp::ScanDataType));
    w.writeU8(recipeGet<quint8>(rc, trendPair(mode) ? rcp::TrendReference : rcp::ScanReference));
    w.writeU8(recipeGet<quint8>(rc, rcp::SaveMode));

    const auto& name = doc.sensorType.name;
    w.writeString(QByteArrayView(name.data(), qsizetype(qstrnlen(name.data(), name.size()))));
    for (const SensorTypeField& f : SensorTypeFields) {
        if (f.wide)
            w.writeI32(doc.sensorType.number[size_t(f.number)]);
        else
            w.writeI16(qint16(doc.sensorType.number[size_t(f.number)]));
    }

    w.writeI32(doc.collector);
    w.writeI32(doc.filament);
    w.writeI32(doc.ampRange);
    w.writeI32(doc.semHv);
    for (qint32 bit : doc.filamentButtonBits)
        w.writeI32(bit);
    const SensitivityPair& s = doc.collector == 0 ? doc.semSensitivity : doc.fcSensitivity;
    w.writeFloat(s.pressure);
    w.writeFloat(s.current);
    writeAnalogInput(w, doc.analog1, true);
    for (const PressurePair& p : doc.gaugePressure) {
        w.writeFloat(p.start);
        w.writeFloat(p.end);
    }
    w.writeI32(doc.gaugeType);
    w.writeI32(doc.analog2Curve);
    writeAnalogInput(w, doc.analog2, true);
    w.writeI32(doc.analogExtension);
    w.writeI32(doc.pressureUnit);
    w.writeU8(recipeGet<quint8>(rc, rcp::Linearity));
    w.writeI32(doc.emission);
    w.writeI32(doc.semInterlock);
    w.writeFloat(doc.semInterlockPressure);
    w.writeI32(doc.backgroundMass);
    w.writeI32(mode == 1 ? doc.scanBaseLine : doc.trendBaseLine);
    w.writeI32(doc.arCoefficient);
    w.writeI32(doc.arActive);
}

HeaderReadResult readFileHeader(ArchiveReader& r, DataFileDocument& doc)
{
    QByteArray signature;
    if (!r.readString(signature))
        return HeaderReadResult::Truncated;
    const DataFileSignatureInfo sig = lookUpDataFileSignature(signature);
    if (!sig.accepted)
        return HeaderReadResult::NotRecognised;
    if (!sig.variant)
        doc.fileVersion = sig.version;
    doc.variant = sig.variant;
    const int v = doc.fileVersion;

    RecipeImage& rc = doc.recipe;
    r.readI32(doc.sensorNo);
    if (v >= 23) {
        r.readString(doc.chamberName);
        r.readString(doc.equipmentName);
    }
    r.readI32(doc.recipeNo);
    r.readString(doc.comment);
    r.readString(doc.recipeName);
    copyName(rc.data() + rcp::Name, rcp::NameBytes, doc.recipeName, rcp::NameKeptOnRead);
    r.readI32(doc.sensorTypeIndex);
    if (v < 5)
        doc.sensorTypeIndex = remapOldSensorType(doc.sensorTypeIndex);

    quint8 mode = 0, ion = 0, speed = 0, dataType = 0, reference = 0, saveMode = 0;
    r.readU8(mode);
    r.readU8(ion);
    r.readU8(speed);
    r.readU8(dataType);
    r.readU8(reference);
    r.readU8(saveMode);
    recipeSet<quint8>(rc, rcp::Mode, mode);
    doc.measureMode = qint8(mode);
    recipeSet<quint8>(rc, rcp::IonVoltage, ion);
    recipeSet<quint8>(rc, rcp::Speed, speed);
    const bool trend = trendPair(mode);
    recipeSet<quint8>(rc, trend ? rcp::TrendDataType : rcp::ScanDataType, dataType);
    recipeSet<quint8>(rc, trend ? rcp::TrendReference : rcp::ScanReference, reference);
    recipeSet<quint8>(rc, trend ? rcp::ScanDataType : rcp::TrendDataType, 0);
    recipeSet<quint8>(rc, trend ? rcp::ScanReference : rcp::TrendReference, 0);
    recipeSet<quint8>(rc, rcp::SaveMode, saveMode);

    QByteArray typeName;
    r.readString(typeName);
    copyName(doc.sensorType.name.data(), DataFileSensorType::NameBytes, typeName, DataFileSensorType::NameKeptOnRead);
    for (const SensorTypeField& f : SensorTypeFields) {
        qint32 value = 0;
        if (f.wide) {
            r.readI32(value);
        } else {
            qint16 narrow = 0;
            r.readI16(narrow);
            value = narrow;
        }
        doc.sensorType.number[size_t(f.number)] = value;
    }

    r.readI32(doc.collector);
    r.readI32(doc.filament);
    r.readI32(doc.ampRange);
    r.readI32(doc.semHv);
    for (qint32& bit : doc.filamentButtonBits)
        r.readI32(bit);
    SensitivityPair pair;
    r.readFloat(pair.pressure);
    r.readFloat(pair.current);
    if (doc.collector == 0) {
        doc.semSensitivity = pair;
        doc.semConversion = pair.pressure / pair.current;
    } else {
        doc.fcSensitivity = pair;
        doc.fcConversion = pair.pressure / pair.current;
    }
    readAnalogInput(r, doc.analog1);

    auto& gp = doc.gaugePressure;
    auto readOr = [&](float& field, int from, float older) {
        if (v >= from)
            r.readFloat(field);
        else
            field = older;
    };
    readOr(gp[GaugeIg].start, 8, 0.005f);
    readOr(gp[GaugeIg].end, 12, 0.005f);
    readOr(gp[GaugePgJr1].start, 8, 1.0f);
    readOr(gp[GaugePgJr1].end, 12, 1.0f);
    readOr(gp[GaugePgJt1].start, 12, 1.0f);
    readOr(gp[GaugePgJt1].end, 12, 1.0f);
    const float vkdrStart[] = {100.0f, 1000.0f, 10000.0f, 100000.0f};
    for (int i = 0; i < 4; ++i) {
        PressurePair& p = gp[size_t(GaugeVkdr1 + i)];
        if (v >= 26) {
            r.readFloat(p.start);
            r.readFloat(p.end);
        } else {
            p.start = vkdrStart[i]; // the end keeps what the document held
        }
    }
    if (v >= 8)
        r.readI32(doc.gaugeType);
    else
        doc.gaugeType = 0;
    if (v >= 15)
        r.readI32(doc.analog2Curve);
    readAnalogInput(r, doc.analog2);
    if (v >= 2)
        r.readI32(doc.analogExtension);
    else
        doc.analogExtension = v == 1 ? 1 : 0;
    if (v >= 3)
        r.readI32(doc.pressureUnit);
    else
        doc.pressureUnit = 0;
    quint8 linearity = 0;
    if (v >= 5)
        r.readU8(linearity);
    recipeSet<quint8>(rc, rcp::Linearity, linearity);
    if (v >= 7) {
        r.readI32(doc.emission);
        r.readI32(doc.semInterlock);
        r.readFloat(doc.semInterlockPressure);
        if (doc.emission < 0 || doc.emission > 2)
            doc.emission = 0;
    } else {
        doc.emission = 0;
        doc.semInterlock = 0;
        doc.semInterlockPressure = 0.01f;
    }
    if (v >= 9) {
        r.readI32(doc.backgroundMass);
        qint32 baseLine = 0;
        r.readI32(baseLine);
        (mode == 1 ? doc.scanBaseLine : doc.trendBaseLine) = baseLine;
        r.readI32(doc.arCoefficient);
        r.readI32(doc.arActive);
    } else {
        doc.backgroundMass = 0;
        doc.trendBaseLine = 0;
        doc.arCoefficient = 0;
        doc.arActive = 0;
    }
    return r.ok() ? HeaderReadResult::Read : HeaderReadResult::Truncated;
}

void writeFileTrailer(ArchiveWriter& w, const DataFileDocument& doc)
{
    w.writeU8(EndOfRecords);
    for (const AnalyserProtectionRow& row : doc.protection) {
        w.writeI32(row.mass);
        w.writeFloat(row.fcWarning);
        w.writeFloat(row.semWarning);
        w.writeFloat(row.integralOffLimit);
        w.writeFloat(row.measurementIntegralLimit);
    }
}

void readFileTrailerRows(ArchiveReader& r, DataFileDocument& doc)
{
    for (AnalyserProtectionRow& row : doc.protection) {
        if (!r.readI32(row.mass) || !r.readFloat(row.fcWarning) || !r.readFloat(row.semWarning)
            || !r.readFloat(row.integralOffLimit) || !r.readFloat(row.measurementIntegralLimit))
            return;
    }
}

namespace {

// The channel alarm table and the channels of a recipe whose file mode has none.
void clearChannelAlarmsAndChannels(RecipeImage& rc)
{
    recipeSet<qint32>(rc, rcp::Table1Judgment, 1);
    recipeSet<qint32>(rc, rcp::Table1Active, 0);
    recipeSet<qint32>(rc, rcp::Table1Keep, 0);
    for (int ch = 1; ch <= DataFileDocument::TrendChannels; ++ch) {
        recipeSet<qint16>(rc, rcp::ChannelMass + 2 * (ch - 1), qint16(ch + 1));
        recipeSet<qint32>(rc, rcp::ChannelOn + 4 * (ch - 1), 0);
        for (int vs = 0; vs < 3; ++vs)
            for (int k = 0; k < 4; ++k)
                recipeSet<float>(rc, rcp::thresholdValue(1, ch, vs, k), 0.0f);
        // Only the first enable of each row, as the system has always done.
        recipeSet<qint32>(rc, rcp::thresholdEnable(1, ch, 0), 0);
    }
}

} // namespace

void applySettingsAfterReading(DataFileDocument& doc, const QString& fileTitle)
{
    RecipeImage& rc = doc.recipe;
    switch (doc.measureMode) {
    case 1:
        recipeSet<qint16>(rc, rcp::AnalogFirstMass, recipeGet<qint16>(rc, rcp::ScanFirstMass));
        recipeSet<qint16>(rc, rcp::AnalogLastMass, recipeGet<qint16>(rc, rcp::ScanLastMass));
        setNeutralRunGroup(rc, rcp::TrendRun);
        clearChannelAlarmsAndChannels(rc);
        recipeSet<qint32>(rc, rcp::ScanJudgment, 1);
        recipeSet<qint32>(rc, rcp::ScanKeep, 0);
        std::memset(rc.data() + rcp::scanThresholdValue(1, 0, 0), 0, size_t(48 * (rcp::ScanRows - 1)));
        std::memset(rc.data() + rcp::scanThresholdEnable(1, 0), 0, size_t(16 * (rcp::ScanRows - 1)));
        break;
    case 2:
    case 6:
        recipeSet<qint16>(rc, rcp::ScanFirstMass, 2);
        recipeSet<qint16>(rc, rcp::ScanLastMass, 50);
        recipeSet<qint16>(rc, rcp::AnalogFirstMass, 2);
        recipeSet<qint16>(rc, rcp::AnalogLastMass, 50);
        setNeutralRunGroup(rc, rcp::ScanRun);
        break;
    case 3:
        recipeSet<qint32>(rc, rcp::SwitchTp, 0);
        recipeSet<qint32>(rc, rcp::SwitchAnalog1, 0);
        recipeSet<qint32>(rc, rcp::SwitchAnalog2, 0);
        recipeSet<qint16>(rc, rcp::ScanFirstMass, recipeGet<qint16>(rc, rcp::AnalogFirstMass));
        recipeSet<qint16>(rc, rcp::ScanLastMass, recipeGet<qint16>(rc, rcp::AnalogLastMass));
        setNeutralRunGroup(rc, rcp::ScanRun);
        setNeutralRunGroup(rc, rcp::TrendRun);
        clearChannelAlarmsAndChannels(rc);
        break;
    default: break;
    }

    recipeSet<qint16>(rc, rcp::CalibMass, 28);
    recipeSet<float>(rc, rcp::CalibCurrent, 1.0e-10f);
    recipeSet<float>(rc, rcp::CalibPressure, 1.0e-5f);
    recipeSet<qint8>(rc, rcp::DegasMode, 0);
    recipeSet<qint8>(rc, rcp::DegasPower, 10);
    recipeSet<qint8>(rc, rcp::DegasHours, 0);
    recipeSet<qint8>(rc, rcp::DegasMinutes, 10);
    recipeSet<qint8>(rc, rcp::SendCount, 6);
    doc.fileTitle = fileTitle;
    doc.notRecognised = false;
}

} // namespace ztx
