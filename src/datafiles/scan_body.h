// The body of a scan data file: the scan conditions of the recipe copy, the
// scan window's display state, the count block and the records.
#pragma once

#include "datafiles/body_common.h"
#include "datafiles/data_file_document.h"
#include "datafiles/data_records.h"
#include "platform/archive.h"

#include <QByteArrayView>

namespace ztx {

inline constexpr qsizetype ScanBodyBytes = 41288;

RecordShape scanRecordShape(const DataFileDocument& doc, const DataFileContext& ctx);

// Writes the body up to the reserved block; a file that starts in the stream
// form releases the document's records first and carries a count of 0.
void writeScanBody(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx);
void writeScanRecords(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx, int fileType = ZtxFileMain);
// Body, records and trailer, as a whole store writes them.
void writeScanData(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx);

// Reads the body from pos (behind the header), the records, the trailer and
// sets the scan display state.
BodyReadResult readScanData(QByteArrayView file, qint64& pos, DataFileDocument& doc, const DataFileContext& ctx);

} // namespace ztx
