// Arbitrary recipe records into the sensor document: SetRecipe, then one
// well-formed data reply of every mode, as a run would receive them. Whatever
// the record holds, nothing may read or write out of bounds, and a run whose
// records were stored must give a data file the program reads back.
// Input: the 44,860 bytes of a record (shorter inputs are padded with zeros);
// bytes beyond the record vary the values of the replies.
#include "fuzz_check.h"
#include "datafiles/data_file.h"
#include "measure/pendrix_doc.h"
#include "protocol/measure_reply.h"

#include <QDir>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// The run files and the read-back go to a folder of this process only.
const QString& scratch()
{
    static const QString folder = [] {
        const QString path = QStringLiteral("/tmp/ztx-fuzz-recipe-%1").arg(::getpid());
        QDir().mkpath(path);
        qputenv("ZTX_HOME", path.toLocal8Bit());
        // Refused recipes and stopped runs are the common case here.
        QLoggingCategory::setFilterRules(QStringLiteral("ztx.*=false"));
        return path;
    }();
    return folder;
}

ztx::AppState& app()
{
    static std::unique_ptr<ztx::AppState> state = [] {
        auto s = std::make_unique<ztx::AppState>();
        ztx::SensorTypeRecord& t = s->sensorTypes.rows[0];
        std::snprintf(t.name, sizeof(t.name), "MDW101");
        t.kind = 1;
        t.lowestMass = 1;
        t.highestMass = 400;
        t.maximumMass = 400;
        t.hasSem = 1;
        t.hasFaradayCup = 1;
        t.degasAllowed = 1;
        s->sensorTypes.count = 1;
        s->Auto_CSV_Save_Flag = 0;
        return s;
    }();
    return *state;
}


double valueOf(const uint8_t* extra, size_t extraSize, size_t i)
{
    if (extraSize == 0)
        return 1e-9 * double(i % 7 + 1);
    // Mantissa and a small exponent from the extra bytes.
    const uint8_t b = extra[i % extraSize];
    return double(b % 100 + 1) * 1e-12 * double(1 + (b >> 5));
}

void feed(CPendrixZTXDoc& doc, const QByteArray& frame, qint64 t)
{
    if (frame.isEmpty())
        return;
    doc.SetReceiveBuffer(frame, ztx::CTime(t));
    if (doc.CheckMeasureReply(int(frame.size()), 0) == 0)
        doc.OnReceiveData();
}

} // namespace

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& folder = scratch();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(std::min<size_t>(size, ztx::kRecipeRecordSize)));
    bytes.append(QByteArray(ztx::kRecipeRecordSize - bytes.size(), '\0'));
    const uint8_t* extra = size > size_t(ztx::kRecipeRecordSize) ? data + ztx::kRecipeRecordSize : nullptr;
    const size_t extraSize = extra ? size - ztx::kRecipeRecordSize : 0;

    ztx::RecipeRecord record;
    check(ztx::recipeRecordFromBytes(bytes, record), "record");
    record.sensorType = 0;
    app().recipes[1] = record;

    CPendrixZTXDoc doc(app());
    doc.AttachSensor(1, 0);
    doc.recipeNo = 1;
    const bool set = doc.SetRecipe() == 1;
    // The check and the document agree: what is set lies in the ranges.
    check(!set || !ztx::recipeRangeFault(record), "set only in range");
    if (!set)
        return 0;
    doc.ResetMeasurementData();
    doc.Measuring = 1;

    qint64 t = 1700000000;
    ztx::TrendReply trend;
    for (size_t k = 0; k < trend.values.size(); ++k)
        trend.values[k] = valueOf(extra, extraSize, k);
    feed(doc, ztx::buildTrendReply(1, trend), t++);

    ztx::ScanReply scan;
    scan.firstMass = record.scanFirstMass;
    scan.lastMass = record.scanLastMass;
    for (int m = scan.firstMass; m <= scan.lastMass && scan.values.size() < size_t(ztx::kScanMaxValues); ++m)
        scan.values.push_back(valueOf(extra, extraSize, size_t(m - scan.firstMass)));
    feed(doc, ztx::buildScanReply(1, scan), t++);

    ztx::AnalogReply analog;
    for (size_t k = 0; k < analog.values.size(); ++k)
        analog.values[k] = valueOf(extra, extraSize, k + 3);
    feed(doc, ztx::buildAnalogReply(1, analog), t++);
    feed(doc, ztx::buildTrendReply(1, trend), t++);

    // The modes whose data files hold the run's records.
    const bool recordMode = doc.measureMode == ztx::MeasureScan || doc.measureMode == ztx::MeasureTrend
                            || doc.measureMode == ztx::MeasureHeLeak;
    if (recordMode && doc.recordCount > 0) {
        const char* extension = doc.measureMode == ztx::MeasureScan     ? ".zts"
                                : doc.measureMode == ztx::MeasureAnalog ? ".zta"
                                                                        : ".ztt";
        const QString path = folder + QStringLiteral("/S1_run") + QString::fromLatin1(extension);
        check(doc.OnSaveDocument(path), "saved");
        CPendrixZTXDoc back(app());
        back.AttachSensor(1, 0);
        check(back.OnOpenDocument(path), "read back");
        check(back.recordCount == doc.recordCount, "every record read back");
    }
    return 0;
}
