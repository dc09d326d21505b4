#include "datafiles/data_records.h"

#include "datafiles/data_file_io.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace ztx {

namespace {

constexpr quint8 RecordMarker = 1;
constexpr quint32 TimeMarker = 0x8000000A;

// Bytes every record has at least, so that a count can be checked against
// what the file still holds before room is reserved for it.
qint64 minimumRecordBytes(const RecordShape& s)
{
    return qint64(s.valueCount) * 4 + (s.trend ? 8 : 0) + 4;
}

// Records are many and alike: each is put together in memory and handed to
// the archive in one write, byte for byte what the field-by-field writes
// would give.
class RecordEncoder
{
public:
    explicit RecordEncoder(const RecordShape& s)
    {
        const size_t need = size_t(32 + 4 * qint64(s.valueCount) + CZTXData::SubstrateBytes + CZTXData::LotIdBytes + 32
                                   + 4 * CZTXData::CalcChannels);
        // A trend record fits in place; only long spectra take the heap.
        if (need > sizeof small_) {
            large_.resize(need);
            bytes_ = large_.data();
        }
    }
    RecordEncoder(const RecordEncoder&) = delete;
    RecordEncoder& operator=(const RecordEncoder&) = delete;
    template <class T>
    void put(T v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        append(&v, sizeof v);
    }
    void append(const void* data, size_t n)
    {
        // A record of a run with every channel off has no values, and an
        // empty vector may hand over no storage at all.
        if (n == 0)
            return;
        std::memcpy(bytes_ + used_, data, n);
        used_ += n;
    }
    void zeros(size_t n)
    {
        std::memset(bytes_ + used_, 0, n);
        used_ += n;
    }
    void clear() { used_ = 0; }
    QByteArrayView view() const { return QByteArrayView(bytes_, qsizetype(used_)); }

private:
    char small_[1024];
    std::vector<char> large_;
    char* bytes_ = small_;
    size_t used_ = 0;
};

void encodeRecord(RecordEncoder& e, const CZTXData& rec, const RecordShape& s, bool stream, int fileType)
{
    e.clear();
    e.put<quint8>(RecordMarker);
    if (!stream)
        e.put<quint32>(TimeMarker);
    e.put<qint64>(rec.time);
    if (s.trend)
        e.put<double>(rec.elapsedOfFileType(fileType));
    const size_t held = std::min<size_t>(rec.values.size(), size_t(s.valueCount));
    e.append(rec.values.data(), held * 4);
    e.zeros((size_t(s.valueCount) - held) * 4);
    e.append(rec.substrate.data(), rec.substrate.size());
    e.append(rec.lotId.data(), rec.lotId.size());
    e.put<float>(rec.hostTotalPressure);
    e.put<float>(rec.convCoefficient);
    char step[16];
    const auto end = std::to_chars(step, step + sizeof step, rec.stepId).ptr; // "%ld": a one-byte length
    e.put<quint8>(quint8(end - step));
    e.append(step, size_t(end - step));
    if (!s.trend) {
        const size_t calc = std::min<size_t>(rec.calcValues.size(), CZTXData::CalcChannels);
        e.append(rec.calcValues.data(), calc * 4);
        e.zeros((CZTXData::CalcChannels - calc) * 4);
    }
}

// Reads records straight from the bytes of the file; the uncommon string
// prefixes are left to the archive reader, which knows them all.
class RecordCursor
{
public:
    RecordCursor(QByteArrayView file, qint64 pos) : file_(file), pos_(pos) {}

    qint64 pos() const { return pos_; }
    qint64 left() const { return file_.size() - pos_; }

    bool take(void* out, qint64 n)
    {
        if (n < 0 || left() < n)
            return false;
        if (n == 0)
            return true; // an empty table may have no storage at all
        std::memcpy(out, file_.data() + pos_, size_t(n));
        pos_ += n;
        return true;
    }
    template <class T>
    bool get(T& v)
    {
        return take(&v, sizeof v);
    }
    // A raw read that stops quietly at the end of the file.
    void takeUpTo(void* out, qint64 n) { take(out, std::min(n, left())); }

    // The time type: the marker and 64-bit seconds, or 32-bit seconds alone.
    bool getTime(qint64& t)
    {
        quint32 first = 0;
        if (!get(first))
            return false;
        if (first != TimeMarker) {
            t = qint32(first);
            return true;
        }
        return get(t);
    }

    bool getStepId(qint32& stepId)
    {
        if (left() < 1)
            return false;
        const quint8 n = quint8(file_[pos_]);
        if (n != 0xFF) {
            if (left() < 1 + n)
                return false;
            stepId = stepIdFromText(file_.sliced(pos_ + 1, n));
            pos_ += 1 + n;
            return true;
        }
        SectionReader r(file_, pos_);
        QByteArray text;
        if (!r.readString(text))
            return false;
        r.commit();
        stepId = stepIdFromText(text);
        return true;
    }

private:
    QByteArrayView file_;
    qint64 pos_;
};

// The fields behind the time. A counted trend record reads its texts and host
// values as far as the file goes; everything else must be whole.
bool readRecordRest(RecordCursor& c, CZTXData& rec, const RecordShape& s, bool partialTexts)
{
    const int v = s.version;
    if (s.trend && !c.get(rec.elapsed[ZtxFileMain]))
        return false;
    if (!c.take(rec.values.data(), qint64(rec.values.size()) * 4))
        return false;
    auto field = [&](void* out, qint64 n) {
        if (!partialTexts)
            return c.take(out, n);
        c.takeUpTo(out, n);
        return true;
    };
    const int textsFrom = s.trend ? 10 : 17;
    if (v >= textsFrom) {
        const qint64 substrateBytes = (s.trend && v < 17) ? 6 : CZTXData::SubstrateBytes;
        if (!field(rec.substrate.data(), substrateBytes) || !field(rec.lotId.data(), CZTXData::LotIdBytes))
            return false;
    }
    cleanRecordText(rec.substrate.data(), CZTXData::SubstrateBytes);
    cleanRecordText(rec.lotId.data(), CZTXData::LotIdBytes);
    if (v >= 20 && (!field(&rec.hostTotalPressure, 4) || !field(&rec.convCoefficient, 4)))
        return false;
    if (v >= 23 && !c.getStepId(rec.stepId))
        return false;
    if (!s.trend && v >= 22 && !c.take(rec.calcValues.data(), qint64(CZTXData::CalcChannels) * 4))
        return false;
    return true;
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

// The main elapsed times of a scan file's records, from record `from` on,
// from the calendar time of that first record.
void setScanElapsedTimes(DataFileDocument& doc, qint32 from)
{
    if (doc.recordCount <= from)
        return;
    LocalCalendar calendar;
    const qint64 first = calendar.seconds(doc.records[size_t(from)].time);
    for (qint32 i = from; i < doc.recordCount; ++i) {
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
    RecordEncoder e(shape);
    if (appendConditionHolds(doc, ctx)) {
        if (doc.recordCount >= 0 && size_t(doc.recordCount) < doc.records.size()) {
            encodeRecord(e, doc.records[size_t(doc.recordCount)], shape, true, fileType);
            w.writeBytes(e.view());
            w.flush();
        }
    } else {
        const qint32 n = qint32(std::min<qint64>(doc.recordCount, qint64(doc.records.size())));
        for (qint32 i = 0; i < n; ++i) {
            encodeRecord(e, doc.records[size_t(i)], shape, false, fileType);
            w.writeBytes(e.view());
        }
    }
    doc.wholeRecordsMark = false;
}

RecordsReadResult readRecords(QByteArrayView file, qint64& pos, qint32 count, const RecordShape& shape,
                              const DataFileContext& ctx, qint32 trendIntervalTenths, DataFileDocument& doc)
{
    RecordsReadResult result;
    const int v = shape.version;
    // The file's records go behind those kept (a join), else they are all.
    const qint32 held =
        ctx.readBehindHeldRecords ? std::clamp<qint32>(doc.recordCount, 0, qint32(doc.records.size())) : 0;
    doc.records.resize(size_t(held));
    doc.recordCount = held;
    TrendElapsedRule elapsedRule(trendIntervalTenths);
    RecordCursor c(file, pos);

    if (count > 0) {
        const qint64 room = c.left() / minimumRecordBytes(shape) + 1;
        try {
            doc.records.reserve(
                size_t(held + std::min({qint64(count), room, std::max<qint64>(ctx.maxRecords - held, 0)})));
        } catch (const std::bad_alloc&) {}
        for (qint32 k = 0; k < count; ++k) {
            if (!allocateRecord(doc, held + k, shape, ctx)) {
                result.allocationFailed = true;
                break;
            }
            CZTXData& rec = doc.records[size_t(held + k)];
            quint8 marker = 0;
            if ((v >= 12 && !c.get(marker)) || !c.getTime(rec.time) || !readRecordRest(c, rec, shape, shape.trend)) {
                result.formatError = true;
                return result;
            }
            if (shape.trend)
                elapsedRule.apply(rec, k);
            doc.recordCount = held + k + 1;
        }
        quint8 end = 0;
        if (!result.allocationFailed && v >= 12 && !c.get(end)) {
            result.formatError = true;
            return result;
        }
        pos = c.pos();
    } else {
        for (qint32 i = 0;; ++i) {
            RecordCursor r = c;
            qint64 time = 0;
            if (v >= 12) {
                quint8 marker = 0;
                if (!r.get(marker))
                    break;
                if (marker != RecordMarker) {
                    c = r; // the end marker belongs to the trailer
                    break;
                }
            }
            if (v >= 12 && shape.wideTime) {
                if (!r.get(time))
                    break;
            } else {
                qint32 narrow = 0;
                if (!r.get(narrow))
                    break;
                time = narrow;
            }
            if (!allocateRecord(doc, held + i, shape, ctx)) {
                result.allocationFailed = true;
                break;
            }
            CZTXData& rec = doc.records[size_t(held + i)];
            rec.time = time;
            // A record cut short is the one a stopped run was writing: drop it.
            if (!readRecordRest(r, rec, shape, false))
                break;
            c = r;
            if (shape.trend)
                elapsedRule.apply(rec, i);
            doc.recordCount = held + i + 1;
        }
        pos = c.pos();
    }
    if (doc.records.size() > size_t(doc.recordCount))
        doc.records.resize(size_t(doc.recordCount));
    if (!shape.trend)
        setScanElapsedTimes(doc, held);
    return result;
}

} // namespace ztx
