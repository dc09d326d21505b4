#include "datafiles/data_records.h"

#include "datafiles/data_file_io.h"

#include <algorithm>
#include <new>

namespace ztx {

namespace {

constexpr quint8 RecordMarker = 1;

// Bytes every record has at least, so that a count can be checked against
// what the file still holds before room is reserved for it.
qint64 minimumRecordBytes(const RecordShape& s)
{
    return qint64(s.valueCount) * 4 + (s.trend ? 8 : 0) + 4;
}

void writeOneRecord(ArchiveWriter& w, const CZTXData& rec, const RecordShape& s, bool stream, int fileType)
{
    w.writeU8(RecordMarker);
    if (stream)
        w.writeI64(rec.time);
    else
        w.writeTime(rec.time);
    if (s.trend)
        w.writeDouble(rec.elapsedOfFileType(fileType));
    const qsizetype held = std::min<qsizetype>(qsizetype(rec.values.size()), s.valueCount);
    writeFloats(w, rec.values.data(), held);
    if (held < s.valueCount)
        writeZeros(w, (s.valueCount - held) * 4);
    w.writeBytes(QByteArrayView(rec.substrate.data(), rec.substrate.size()));
    w.writeBytes(QByteArrayView(rec.lotId.data(), rec.lotId.size()));
    w.writeFloat(rec.hostTotalPressure);
    w.writeFloat(rec.convCoefficient);
    w.writeString(stepIdText(rec.stepId));
    if (!s.trend) {
        const qsizetype calc = std::min<qsizetype>(qsizetype(rec.calcValues.size()), CZTXData::CalcChannels);
        writeFloats(w, rec.calcValues.data(), calc);
        if (calc < CZTXData::CalcChannels)
            writeZeros(w, (CZTXData::CalcChannels - calc) * 4);
    }
}

// The fields behind the time. A counted trend record reads its texts and host
// values as far as the file goes; everything else must be whole.
bool readRecordRest(ArchiveReader& r, CZTXData& rec, const RecordShape& s, bool partialTexts)
{
    const int v = s.version;
    if (s.trend && !r.readDouble(rec.elapsed[ZtxFileMain]))
        return false;
    if (!readFloats(r, rec.values.data(), qsizetype(rec.values.size())))
        return false;
    auto readField = [&](char* out, qint64 n) {
        return partialTexts ? (readUpTo(r, out, n), true) : r.readBytes(out, n);
    };
    const int textsFrom = s.trend ? 10 : 17;
    if (v >= textsFrom) {
        const qint64 substrateBytes = (s.trend && v < 17) ? 6 : CZTXData::SubstrateBytes;
        if (!readField(rec.substrate.data(), substrateBytes) || !readField(rec.lotId.data(), CZTXData::LotIdBytes))
            return false;
    }
    cleanRecordText(rec.substrate.data(), CZTXData::SubstrateBytes);
    cleanRecordText(rec.lotId.data(), CZTXData::LotIdBytes);
    if (v >= 20) {
        if (!readField(reinterpret_cast<char*>(&rec.hostTotalPressure), 4)
            || !readField(reinterpret_cast<char*>(&rec.convCoefficient), 4))
            return false;
    }
    if (v >= 23) {
        QByteArray step;
        if (!r.readString(step))
            return false;
        rec.stepId = stepIdFromText(step);
    }
    if (!s.trend && v >= 22 && !readFloats(r, rec.calcValues.data(), CZTXData::CalcChannels))
        return false;
    return r.ok();
}

// Elapsed times of a trend file that restart at 0 part-way continue one
// trend interval after the previous record.
class TrendElapsedRule
{
public:
    explicit TrendElapsedRule(qint32 intervalTenths) : step_(double(intervalTenths) / 10.0) {}
    void apply(CZTXData& rec, qint32 index)
    {
        double& e = rec.elapsed[ZtxFileMain];
        if (index > 0 && e == 0.0)
            offset_ = previous_ + step_;
        e += offset_;
        previous_ = e;
    }

private:
    double step_;
    double offset_ = 0.0;
    double previous_ = 0.0;
};

bool allocateRecord(DataFileDocument& doc, qint64 index, const RecordShape& s, const DataFileContext& ctx)
{
    if (index >= ctx.maxRecords)
        return false;
    try {
        if (qint64(doc.records.size()) <= index)
            doc.records.resize(size_t(index) + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return doc.records[size_t(index)].allocate(s.valueCount, !s.trend);
}

void setScanElapsedTimes(DataFileDocument& doc)
{
    if (doc.recordCount <= 0)
        return;
    LocalCalendar calendar;
    const qint64 first = calendar.seconds(doc.records[0].time);
    for (qint32 i = 0; i < doc.recordCount; ++i) {
        CZTXData& rec = doc.records[size_t(i)];
        rec.elapsed[ZtxFileMain] = double(calendar.seconds(rec.time) - first);
    }
}

} // namespace

bool appendConditionHolds(const DataFileDocument& doc, const DataFileContext& ctx)
{
    if (doc.wholeRecordsMark)
        return false;
    if (recipeGet<qint8>(doc.recipe, rcp::SaveMode) == 3)
        return true;
    if ((doc.measureMode == 1 || doc.measureMode == 2) && doc.lotLinked != 0 && ctx.plcOrCcLink)
        return true;
    return ctx.fabiseqLotMeasurement;
}

void releaseRecordsForAppend(DataFileDocument& doc, const DataFileContext& ctx)
{
    if (!appendConditionHolds(doc, ctx))
        return;
    doc.records.clear();
    doc.recordCount = 0;
    doc.lotDisplay = 0;
}

void writeRecords(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx, const RecordShape& shape,
                  int fileType)
{
    if (appendConditionHolds(doc, ctx)) {
        if (doc.recordCount >= 0 && size_t(doc.recordCount) < doc.records.size()) {
            writeOneRecord(w, doc.records[size_t(doc.recordCount)], shape, true, fileType);
            w.flush();
        }
    } else {
        const qint32 n = std::min<qint64>(doc.recordCount, qint64(doc.records.size()));
        for (qint32 i = 0; i < n; ++i)
            writeOneRecord(w, doc.records[size_t(i)], shape, false, fileType);
    }
    doc.wholeRecordsMark = false;
}

RecordsReadResult readRecords(QByteArrayView file, qint64& pos, qint32 count, const RecordShape& shape,
                              const DataFileContext& ctx, qint32 trendIntervalTenths, DataFileDocument& doc)
{
    RecordsReadResult result;
    const int v = shape.version;
    doc.records.clear();
    doc.recordCount = 0;
    TrendElapsedRule elapsedRule(trendIntervalTenths);

    if (count > 0) {
        const qint64 room = (file.size() - pos) / minimumRecordBytes(shape) + 1;
        try {
            doc.records.reserve(size_t(std::min({qint64(count), room, ctx.maxRecords})));
        } catch (const std::bad_alloc&) {
        }
        SectionReader r(file, pos);
        for (qint32 k = 0; k < count; ++k) {
            if (!allocateRecord(doc, k, shape, ctx)) {
                result.allocationFailed = true;
                break;
            }
            CZTXData& rec = doc.records[size_t(k)];
            quint8 marker = 0;
            if (v >= 12)
                r.readU8(marker);
            r.readTime(rec.time);
            if (!r.ok() || !readRecordRest(r, rec, shape, shape.trend)) {
                result.formatError = true;
                return result;
            }
            if (shape.trend)
                elapsedRule.apply(rec, k);
            doc.recordCount = k + 1;
        }
        if (!result.allocationFailed && v >= 12) {
            quint8 end = 0;
            if (!r.readU8(end)) {
                result.formatError = true;
                return result;
            }
        }
        r.commit();
    } else {
        for (qint32 i = 0;; ++i) {
            SectionReader r(file, pos);
            qint64 time = 0;
            if (v >= 12) {
                quint8 marker = 0;
                if (!r.readU8(marker))
                    break;
                if (marker != RecordMarker) {
                    r.commit();   // the end marker belongs to the trailer
                    break;
                }
            }
            if (v >= 12 && shape.wideTime) {
                if (!r.readI64(time))
                    break;
            } else {
                qint32 narrow = 0;
                if (!r.readI32(narrow))
                    break;
                time = narrow;
            }
            if (!allocateRecord(doc, i, shape, ctx)) {
                result.allocationFailed = true;
                break;
            }
            CZTXData& rec = doc.records[size_t(i)];
            rec.time = time;
            // A record cut short is the one a stopped run was writing: drop it.
            if (!readRecordRest(r, rec, shape, false)) {
                doc.records.resize(size_t(i));
                break;
            }
            r.commit();
            if (shape.trend)
                elapsedRule.apply(rec, i);
            doc.recordCount = i + 1;
        }
    }
    if (doc.records.size() > size_t(doc.recordCount))
        doc.records.resize(size_t(doc.recordCount));
    if (!shape.trend)
        setScanElapsedTimes(doc);
    return result;
}

} // namespace ztx
