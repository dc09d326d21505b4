// Display fields that the scan, trend and analog bodies share: the Y-axis
// groups of the main graph and of the three sub graphs.
#pragma once

#include "datafiles/data_file_document.h"
#include "datafiles/data_records.h"
#include "platform/archive.h"

#include <QByteArrayView>

namespace ztx {

void writeYAxisEntry(ArchiveWriter& w, const YAxisEntry& e);
void readYAxisEntry(ArchiveReader& r, YAxisEntry& e);

// Main-graph entries 0 and 4, then entry 8 (from version 4; older files get
// 1, 8, 1, 0), after the main graph's logarithmic flag.
void writeMainGraphAxes(ArchiveWriter& w, const DataFileDocument& doc);
void readMainGraphAxes(ArchiveReader& r, DataFileDocument& doc);

// For graphs 1 to 3: the logarithmic flag, then entry 1, 2 or 3.
void writeSubGraphAxes(ArchiveWriter& w, const DataFileDocument& doc);
void readSubGraphAxes(ArchiveReader& r, DataFileDocument& doc);

struct BodyReadResult
{
    bool formatError = false;      // the open fails with "Unexpected file format."
    bool allocationFailed = false; // the records read so far stay
    qint32 declaredCount = 0;      // the body's count block (0: the streamed form)
};

// A whole store's records of the main file, then the trailer.
void writeRecordsAndTrailer(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx,
                            const RecordShape& shape);

// The records of either form from pos on and, for version 12 and later, the
// trailer rows behind them (not after an allocation failure, which leaves pos
// inside the records).
BodyReadResult readRecordsAndTrailer(QByteArrayView file, qint64& pos, qint32 count, const RecordShape& shape,
                                     const DataFileContext& ctx, qint32 trendIntervalTenths, DataFileDocument& doc);

// The sub graphs shown: those whose signal is acquired and whose shown flag is set.
qint32 countShownSubGraphs(const AcquisitionSwitches& s, const std::array<qint32, 3>& shown);

} // namespace ztx
