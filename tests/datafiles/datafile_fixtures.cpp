#include "datafile_fixtures.h"

#include "datafiles/data_file_header.h"
#include "datafiles/data_file_io.h"

#include <QBuffer>

#include <cstring>

using namespace ztx;

namespace fixtures {

void fillCommon(DataFileDocument& doc, int mode)
{
    RecipeImage& rc = doc.recipe;
    // Every byte of the recipe copy distinct from its neighbours, so that a
    // field landing at a wrong offset shows.
    for (int i = 0; i < RecipeRecordSize; ++i)
        rc[size_t(i)] = char((i * 7 + 3) & 0x7F);
    std::memcpy(rc.data(), "RecipeA\0", 8);
    recipeSet<quint8>(rc, rcp::Mode, quint8(mode));
    recipeSet<quint8>(rc, rcp::Speed, 2);
    recipeSet<qint8>(rc, rcp::SaveMode, 0);
    recipeSet<qint16>(rc, rcp::ScanFirstMass, 1);
    recipeSet<qint16>(rc, rcp::ScanLastMass, 50);
    doc.measureMode = mode;
    doc.sensorNo = 3;
    doc.chamberName = "Chamber-3";
    doc.equipmentName = "EQ-77";
    doc.recipeNo = 12;
    doc.comment = "a comment";
    doc.recipeName = "RecipeA";
    doc.sensorTypeIndex = 5;
    std::memcpy(doc.sensorType.name.data(), "PDW-100", 8);
    for (int k = 1; k <= 18; ++k)
        doc.sensorType.number[size_t(k)] = 100 + k;
    doc.sensorType.number[3] = 100; // the highest mass number
    doc.collector = 1;
    doc.filament = 1;
    doc.ampRange = 4;
    doc.semHv = 1500;
    doc.filamentButtonBits = {1, 0, 1};
    doc.fcSensitivity = {2.5e-4f, 1.25e-9f};
    doc.analog1 = {1, 2, 900, 10, 1.5f, -0.5f};
    doc.analog2 = {2, 3, 800, 20, 2.5f, 0.25f};
    for (int i = 0; i < GaugePairs; ++i)
        doc.gaugePressure[size_t(i)] = {float(i + 1) * 1.5f, float(i + 1) * 0.25f};
    doc.gaugeType = 5;
    doc.analog2Curve = 3;
    doc.analogExtension = 1;
    doc.pressureUnit = 2;
    doc.emission = 2;
    doc.semInterlock = 1;
    doc.semInterlockPressure = 3.0e-3f;
    doc.backgroundMass = 0;
    doc.scanBaseLine = 1;
    doc.trendBaseLine = 1;
    doc.arCoefficient = 7;
    doc.arActive = 0;
    for (int i = 0; i < 9; ++i)
        doc.yAxis[size_t(i)] = YAxisEntry{i + 1, -(i + 2), i + 3, -(i + 9)};
    doc.logScale = {1, 0, 1, 0};
    doc.hScale = 3;
    doc.subGraphShown = {1, 1, 0};
    doc.lotLinked = 0;
    doc.runStartTime = BaseTime - 10;
    for (int i = 0; i < 20; ++i)
        doc.protection[size_t(i)] = {i + 2, 1e-6f * float(i + 1), 2e-6f, 3e-6f, 4e-6f * float(i)};
}

namespace {
void fillRecord(CZTXData& rec, int i)
{
    rec.time = BaseTime + 2 * i;
    for (size_t j = 0; j < rec.values.size(); ++j)
        rec.values[j] = 1.0e-9f * float(i + 1) + float(j);
    std::memcpy(rec.substrate.data(), "   7", 5);
    std::memcpy(rec.lotId.data(), "LOT-0001", 9);
    rec.hostTotalPressure = 1.5e-3f;
    rec.convCoefficient = 2.0e5f;
    rec.stepId = i + 10;
    for (size_t j = 0; j < rec.calcValues.size(); ++j)
        rec.calcValues[j] = float(j) * 0.5f + float(i);
}
} // namespace

std::unique_ptr<DataFileDocument> scanDocument(int records, int firstMass, int lastMass)
{
    auto doc = std::make_unique<DataFileDocument>();
    fillCommon(*doc, 1);
    recipeSet<qint16>(doc->recipe, rcp::ScanFirstMass, qint16(firstMass));
    recipeSet<qint16>(doc->recipe, rcp::ScanLastMass, qint16(lastMass));
    doc->pointsCount = lastMass - firstMass + 1;
    doc->scanSwitches = {1, 1, 0};
    doc->dispFirstMassScan = firstMass;
    doc->dispLastMassScan = lastMass;
    doc->cursorScan = firstMass + 1;
    doc->dispScanNum = 1;
    for (int i = 0; i < 410; ++i) {
        doc->trendInScanOn[size_t(i)] = i % 2;
        doc->trendInScanMass[size_t(i)] = firstMass + i % (lastMass - firstMass + 1);
    }
    doc->trendInScanMass[301] = 1;
    doc->trendInScanWidth = 3;
    doc->scanViewIndex = records > 0 ? records - 1 : 0;
    doc->scanViewIndex2 = 0;
    doc->records.resize(size_t(records));
    for (int i = 0; i < records; ++i) {
        doc->records[size_t(i)].allocate(doc->pointsCount + doc->scanSwitches.count(), true);
        fillRecord(doc->records[size_t(i)], i);
    }
    doc->recordCount = records;
    return doc;
}

std::unique_ptr<DataFileDocument> trendDocument(int records, int channels)
{
    auto doc = std::make_unique<DataFileDocument>();
    fillCommon(*doc, 2);
    for (int ch = 1; ch <= 20; ++ch) {
        recipeSet<qint32>(doc->recipe, rcp::ChannelOn + 4 * (ch - 1), ch <= channels ? 1 : 0);
        recipeSet<qint16>(doc->recipe, rcp::ChannelMass + 2 * (ch - 1), qint16(ch + 1));
        doc->measured[size_t(ch)] = ch <= channels ? 1 : 0;
    }
    recipeSet<qint32>(doc->recipe, rcp::SwitchAnalog1, 1);
    recipeSet<qint32>(doc->recipe, rcp::SwitchAnalog2, 0);
    recipeSet<qint32>(doc->recipe, rcp::Ratio1On, 0);
    recipeSet<qint32>(doc->recipe, rcp::Ratio2On, 0);
    recipeSet<qint32>(doc->recipe, rcp::TrendRun + 8, 0);   // interval not automatic
    recipeSet<qint32>(doc->recipe, rcp::TrendRun + 12, 20); // 2 s
    doc->measuredCount = channels;
    doc->trendSwitches = {1, 1, 0};
    doc->dispTrendNum = 1;
    doc->trendScrollIndex = records > 0 ? records - 1 : 0;
    doc->trendCursor = 0;
    doc->barWidth = 4;
    for (int i = 0; i < 24; ++i)
        doc->barChannel[size_t(i)] = (i % 3) == 0;
    for (int i = 0; i <= 20; ++i)
        doc->thresholdMark[size_t(i)] = i % 2 ? 1 : 0;
    doc->records.resize(size_t(records));
    for (int i = 0; i < records; ++i) {
        CZTXData& rec = doc->records[size_t(i)];
        rec.allocate(doc->measuredCount + doc->trendSwitches.count(), false);
        fillRecord(rec, i);
        for (int k = 0; k < CZTXData::ElapsedKinds; ++k)
            rec.elapsed[size_t(k)] = 2.0 * i + 1000.0 * k;
    }
    doc->recordCount = records;
    return doc;
}

std::unique_ptr<DataFileDocument> analogDocument(int sweeps, bool extended, int massCount)
{
    auto doc = std::make_unique<DataFileDocument>();
    fillCommon(*doc, 3);
    recipeSet<qint16>(doc->recipe, rcp::AnalogFirstMass, 1);
    recipeSet<qint16>(doc->recipe, rcp::AnalogLastMass, qint16(massCount));
    doc->analogExtension = extended ? 1 : 0;
    doc->analogMassCount = massCount;
    doc->dispFirstMassAnalog = 1;
    doc->dispLastMassAnalog = massCount;
    doc->cursorAnalog = 40;
    doc->dispAnalogNum = 1;
    doc->analogStartTime = BaseTime;
    doc->analogEndTime = BaseTime + 60;
    for (int m = 1; m <= 400; ++m)
        doc->calibration[size_t(m)] = {m % 5 == 0 ? 1 : 0, m % 5 == 0 ? m * 20 : -1, m * 20 + 3};
    for (int s = 0; s < sweeps; ++s) {
        STRUCT_Data_Analog& sweep = doc->sweepList.emplace_back();
        for (int p = 0; p < STRUCT_Data_Analog::Points; ++p)
            sweep.point[size_t(p)] = float(s + 1) * 1.0e-10f + float(p) * 1.0e-13f;
    }
    for (int p = 0; p < STRUCT_Data_Analog::Points; ++p)
        doc->displaySweep.point[size_t(p)] = 7.0e-11f + float(p) * 1.0e-14f;
    doc->sweepCounter = sweeps > 0 ? sweeps : 1;
    return doc;
}

QByteArray store(DataFileDocument& doc, const DataFileContext& ctx)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        ArchiveWriter w(&buffer);
        writeDataFile(w, doc, ctx, &buffer);
        w.flush();
    }
    return bytes;
}

QByteArray written(const std::function<void(ArchiveWriter&)>& write)
{
    return archiveBytes(write);
}

int headerSize(const DataFileDocument& doc)
{
    DataFileDocument copy = doc;
    return int(written([&](ArchiveWriter& w) { writeFileHeader(w, copy); }).size());
}

Loaded load(const QByteArray& bytes, const DataFileContext& ctx, const QString& path)
{
    Loaded loaded;
    loaded.result = loadDataFile(bytes, *loaded.doc, ctx, path);
    return loaded;
}

Bytes& Bytes::u8(quint8 v)
{
    b_.append(char(v));
    return *this;
}
Bytes& Bytes::i16(qint16 v)
{
    return raw(QByteArray(reinterpret_cast<const char*>(&v), 2));
}
Bytes& Bytes::i32(qint32 v)
{
    return raw(QByteArray(reinterpret_cast<const char*>(&v), 4));
}
Bytes& Bytes::i64(qint64 v)
{
    return raw(QByteArray(reinterpret_cast<const char*>(&v), 8));
}
Bytes& Bytes::f32(float v)
{
    return raw(QByteArray(reinterpret_cast<const char*>(&v), 4));
}
Bytes& Bytes::f64(double v)
{
    return raw(QByteArray(reinterpret_cast<const char*>(&v), 8));
}
Bytes& Bytes::raw(const QByteArray& b)
{
    b_.append(b);
    return *this;
}
Bytes& Bytes::zeros(int n)
{
    return raw(QByteArray(n, '\0'));
}
Bytes& Bytes::str(const QByteArray& s)
{
    return u8(quint8(s.size())).raw(s);
}
Bytes& Bytes::time(qint64 t)
{
    return i32(qint32(0x8000000A)).i64(t);
}

} // namespace fixtures
