#include "csv_test_documents.h"

#include "datafiles/recipe_image.h"

#include <algorithm>
#include <cstring>

using namespace ztx;

namespace csvdoc {

namespace {

constexpr int kCalcActive = 27632;
constexpr int kCalcEntries = 27644;
constexpr int kCalcEntryBytes = 104;
constexpr int kCalcDescription = 36;

// The sensor-type numbers every fixture shares: a SEM and a total-pressure
// gauge, SEM points (0, 800 V) and (100, 2000 V), so setting 50 gives 1400 V.
void setTypeNumbers(DataFileDocument& doc)
{
    doc.sensorType.number[5] = 1;
    doc.sensorType.number[6] = 0;
    doc.sensorType.number[7] = 800;
    doc.sensorType.number[8] = 100;
    doc.sensorType.number[9] = 2000;
    doc.sensorType.number[12] = 10;
    doc.sensorType.number[13] = 1;
    doc.semHv = 50;
}

void setIdentity(DataFileDocument& doc, int sensorNo, const char* chamber, const char* equipment, int recipeNo,
                 const char* recipeName, int mode, const char* typeName)
{
    setSensorTypeName(doc, typeName);
    setTypeNumbers(doc);
    doc.sensorNo = sensorNo;
    doc.chamberName = chamber;
    doc.equipmentName = equipment;
    doc.recipeNo = recipeNo;
    doc.recipeName = recipeName;
    doc.measureMode = mode;
    setRecipeName(doc, recipeName);
    recipeSet<qint8>(doc.recipe, rcp::Mode, qint8(mode));
}

void setRun(DataFileDocument& doc, int ionVoltage, int speed)
{
    recipeSet<quint8>(doc.recipe, rcp::IonVoltage, quint8(ionVoltage));
    recipeSet<qint8>(doc.recipe, rcp::Speed, qint8(speed));
}

// Data type and partial-pressure reference of the scan and of the trend settings.
void setValueSets(DataFileDocument& doc, int scanType, int scanReference, int trendType, int trendReference)
{
    recipeSet<qint8>(doc.recipe, rcp::ScanDataType, qint8(scanType));
    recipeSet<qint8>(doc.recipe, rcp::ScanReference, qint8(scanReference));
    recipeSet<qint8>(doc.recipe, rcp::TrendDataType, qint8(trendType));
    recipeSet<qint8>(doc.recipe, rcp::TrendReference, qint8(trendReference));
}

void setAnalogInputs(DataFileDocument& doc, int type1, int type2)
{
    doc.analog1 = {type1, 100, 1000, 0, 0.0f, 0.0f};
    doc.analog2 = {type2, 200, 500, 10, 0.0f, 0.0f};
}

} // namespace

void setText(char* field, int size, const char* text)
{
    std::memset(field, 0, size_t(size));
    std::memcpy(field, text, std::min(size_t(size), std::strlen(text)));
}

void setRecipeName(DataFileDocument& doc, const char* name)
{
    setText(doc.recipe.data() + rcp::Name, rcp::NameBytes, name);
}

void setSensorTypeName(DataFileDocument& doc, const char* name)
{
    setText(doc.sensorType.name.data(), DataFileSensorType::NameBytes, name);
}

void addRecord(DataFileDocument& doc, qint64 time, double elapsed, std::initializer_list<float> values)
{
    CZTXData rec;
    rec.allocate(int(values.size()), doc.measureMode == 1);
    std::copy(values.begin(), values.end(), rec.values.begin());
    rec.time = time;
    rec.elapsed.fill(elapsed);
    doc.records.push_back(std::move(rec));
    doc.recordCount = qint32(doc.records.size());
}

std::unique_ptr<DataFileDocument> scanDocument()
{
    auto doc = std::make_unique<DataFileDocument>();
    setIdentity(*doc, 3, "Chamber-A", "EQ1", 12, "ScanRcp", 1, "PDW051");
    setRun(*doc, 70, 1);
    setValueSets(*doc, 1, 3, 0, 1);
    recipeSet<qint16>(doc->recipe, rcp::ScanFirstMass, 1);
    recipeSet<qint16>(doc->recipe, rcp::ScanLastMass, 3);
    doc->scanIntervalMs = 5000;
    doc->trendIntervalMs = 777;
    doc->pressureUnit = 0;
    setAnalogInputs(*doc, 0, 1);
    doc->filament = 0;
    doc->collector = 0;
    doc->semSensitivity = {1e-3f, 2e-5f};
    doc->fcSensitivity = {5e-4f, 6e-6f};
    doc->emission = 1;
    doc->semInterlock = 1;
    doc->semInterlockPressure = 0.01f;
    addRecord(*doc, T0, 0.0, {1.23e-5f, -400.0f, 0.0f});
    addRecord(*doc, T0 + 5, 5.0, {2.5e-7f, 1.0f, 314.159f});
    addRecord(*doc, T0 + 62, 62.25, {1e-10f, 6.02e23f, -1.5e-3f});
    return doc;
}

CsvContext scanContext()
{
    CsvContext ctx;
    ctx.headFamily = 1;
    ctx.semOn = 1;
    return ctx;
}

std::unique_ptr<DataFileDocument> scanHostDocument()
{
    auto doc = scanDocument();
    doc->records.clear();
    doc->scanSwitches = {1, 1, 1};
    addRecord(*doc, T0, 0.0, {1.23e-5f, -400.0f, 0.0f, 1e-6f, 2.5e-3f, 456.7f});
    addRecord(*doc, T0 + 5, 5.0, {2.5e-7f, 1.0f, 314.159f, 2e-6f, 0.0f, -12.34f});
    for (int i = 0; i < 2; ++i) {
        CZTXData& rec = doc->records[size_t(i)];
        setText(rec.substrate.data(), CZTXData::SubstrateBytes, "  12");
        setText(rec.lotId.data(), CZTXData::LotIdBytes, "LOT-001");
        rec.stepId = 4 + i;
        rec.hostTotalPressure = 1.5e-4f;
        rec.convCoefficient = 2000.0f;
        rec.calcValues[3] = 0.5f;
        rec.calcValues[7] = -2.0f;
        rec.calcValues[5] = 99.0f; // an entry that is not defined
    }
    RecipeImage& r = doc->recipe;
    recipeSet<qint32>(r, kCalcActive, 1);
    for (int entry : {3, 7}) {
        recipeSet<qint32>(r, kCalcEntries + kCalcEntryBytes * entry, 1);
        setText(r.data() + kCalcEntries + kCalcEntryBytes * entry + kCalcDescription, 32,
                entry == 3 ? "Ratio A" : "Sum,B");
    }
    // A description without its defined flag stays out.
    setText(r.data() + kCalcEntries + kCalcEntryBytes * 5 + kCalcDescription, 32, "Hidden");
    return doc;
}

CsvContext scanHostContext()
{
    CsvContext ctx = scanContext();
    ctx.plcFlag = 1;
    ctx.pressAddress = 5;
    return ctx;
}

std::unique_ptr<DataFileDocument> trendDocument()
{
    auto doc = std::make_unique<DataFileDocument>();
    setIdentity(*doc, 7, "\x83\x60\x83\x83\x83\x93\x83\x6F-1", "EQ-7", 34, "TrendRcp", 2, "TDW2-201F-LONGMODELNAME");
    setRun(*doc, 200, 5);
    setValueSets(*doc, 0, 0, 2, 4);
    RecipeImage& r = doc->recipe;
    const qint16 masses[20] = {2, 4, 18, 28, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 44};
    const bool on[20] = {1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int c = 0; c < 20; ++c) {
        recipeSet<qint16>(r, rcp::ChannelMass + 2 * c, masses[c]);
        recipeSet<qint32>(r, rcp::ChannelOn + 4 * c, on[c] ? 1 : 0);
    }
    recipeSet<qint32>(r, rcp::Ratio1On, 1);
    doc->scanIntervalMs = 888;
    doc->trendIntervalMs = 500;
    doc->pressureUnit = 1;
    setAnalogInputs(*doc, 2, 2);
    doc->filament = 1;
    doc->collector = 1;
    doc->semSensitivity = {1e-3f, 2e-5f};
    doc->fcSensitivity = {5e-4f, 6e-6f};
    doc->gaugeType = 1;
    doc->gaugePressure[GaugePgJr1] = {100.0f, 2.0f};
    doc->gaugePressure[GaugePgJt1] = {7.0f, 8.0f};
    doc->emission = 0;
    doc->semInterlock = 1;
    doc->semInterlockPressure = 0.02f;
    doc->arActive = 1;
    doc->arCoefficient = 7;
    doc->trendSwitches = {1, 1, 1};
    addRecord(*doc, T0, 0.0, {1e-9f, 2e-9f, 3e-9f, 4e-9f, 5e-9f, 1e-5f, 0.1234567f, 3.5f});
    addRecord(*doc, T0 + 3725, 3725.5, {1.5e-9f, 2.5e-9f, 3.5e-9f, 4.5e-9f, 5.5e-9f, 2e-5f, 12.0f, -0.25f});
    for (CZTXData& rec : doc->records) {
        setText(rec.substrate.data(), CZTXData::SubstrateBytes, "G-01");
        setText(rec.lotId.data(), CZTXData::LotIdBytes, "LOT-XYZ");
        rec.stepId = 2;
    }
    return doc;
}

CsvContext trendContext()
{
    CsvContext ctx;
    ctx.ccLinkFlag = 1;
    ctx.autoMesFlag = 1;
    ctx.headFamily = 4;
    ctx.semOn = 1;
    return ctx;
}

std::unique_ptr<DataFileDocument> analogDocument()
{
    auto doc = std::make_unique<DataFileDocument>();
    setIdentity(*doc, 3, "Chamber-A", "EQ1", 12, "AnaRcp", 3, "PDW051");
    setRun(*doc, 70, 2);
    recipeSet<qint16>(doc->recipe, rcp::AnalogFirstMass, 0);
    recipeSet<qint16>(doc->recipe, rcp::AnalogLastMass, 1);
    for (int m = 0; m < DataFileDocument::Masses; ++m)
        doc->calibration[size_t(m)].dac = 20 * m + 5;
    doc->sweepList.resize(2);
    for (int s = 0; s < 2; ++s) {
        for (int j = 0; j < STRUCT_Data_Analog::Points; ++j)
            doc->sweepList[size_t(s)].point[size_t(j)] = float((s + 1) * 1e-9) * float(j + 1);
    }
    doc->analogStartTime = T0;
    doc->analogEndTime = T0 + 600;
    return doc;
}

} // namespace csvdoc
