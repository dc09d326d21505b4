#include "datafiles/body_common.h"

#include "datafiles/data_file_header.h"
#include "datafiles/data_file_io.h"

namespace ztx {

void writeYAxisEntry(ArchiveWriter& w, const YAxisEntry& e)
{
    w.writeI32(e.maxMantissa);
    w.writeI32(e.maxExponent);
    w.writeI32(e.minMantissa);
    w.writeI32(e.minExponent);
}

void readYAxisEntry(ArchiveReader& r, YAxisEntry& e)
{
    r.readI32(e.maxMantissa);
    r.readI32(e.maxExponent);
    r.readI32(e.minMantissa);
    r.readI32(e.minExponent);
}

void writeMainGraphAxes(ArchiveWriter& w, const DataFileDocument& doc)
{
    w.writeI32(doc.logScale[0]);
    writeYAxisEntry(w, doc.yAxis[0]);
    writeYAxisEntry(w, doc.yAxis[4]);
    writeYAxisEntry(w, doc.yAxis[8]);
}

void readMainGraphAxes(ArchiveReader& r, DataFileDocument& doc)
{
    r.readI32(doc.logScale[0]);
    readYAxisEntry(r, doc.yAxis[0]);
    readYAxisEntry(r, doc.yAxis[4]);
    if (doc.fileVersion >= 4)
        readYAxisEntry(r, doc.yAxis[8]);
    else
        doc.yAxis[8] = YAxisEntry{1, 8, 1, 0};
}

void writeSubGraphAxes(ArchiveWriter& w, const DataFileDocument& doc)
{
    for (int g = 1; g <= 3; ++g) {
        w.writeI32(doc.logScale[size_t(g)]);
        writeYAxisEntry(w, doc.yAxis[size_t(g)]);
    }
}

void readSubGraphAxes(ArchiveReader& r, DataFileDocument& doc)
{
    for (int g = 1; g <= 3; ++g) {
        r.readI32(doc.logScale[size_t(g)]);
        readYAxisEntry(r, doc.yAxis[size_t(g)]);
    }
}

void writeRecordsAndTrailer(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx,
                            const RecordShape& shape)
{
    writeRecords(w, doc, ctx, shape, ZtxFileMain);
    writeFileTrailer(w, doc);
}

BodyReadResult readRecordsAndTrailer(QByteArrayView file, qint64& pos, qint32 count, const RecordShape& shape,
                                     const DataFileContext& ctx, qint32 trendIntervalTenths, DataFileDocument& doc)
{
    BodyReadResult result;
    const RecordsReadResult records = readRecords(file, pos, count, shape, ctx, trendIntervalTenths, doc);
    result.formatError = records.formatError;
    result.allocationFailed = records.allocationFailed;
    if (!result.formatError && !result.allocationFailed && shape.version >= 12) {
        SectionReader t(file, pos);
        readFileTrailerRows(t, doc);
        t.commit();
    }
    return result;
}

qint32 countShownSubGraphs(const AcquisitionSwitches& s, const std::array<qint32, 3>& shown)
{
    return (s.tp != 0 && shown[0] != 0) + (s.analog1 != 0 && shown[1] != 0) + (s.analog2 != 0 && shown[2] != 0);
}

} // namespace ztx
