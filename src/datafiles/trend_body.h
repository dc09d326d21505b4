// The body of a trend (and He leak) data file: the channels and alarm tables
// of the recipe copy, the trend window's display state, the count block and
// the records, each with the elapsed time of the file it is written to.
#pragma once

#include "datafiles/data_file_document.h"
#include "datafiles/data_records.h"
#include "datafiles/scan_body.h"
#include "platform/archive.h"

#include <QByteArrayView>

namespace ztx {

inline constexpr qsizetype TrendBodyBytesWithoutChamber = 3041;
inline constexpr qsizetype MultiAlarmTablesBytes = 6024;

RecordShape trendRecordShape(const DataFileDocument& doc, const DataFileContext& ctx);

void writeTrendBody(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx);
// fileType chooses which of the record's elapsed times the file carries.
void writeTrendRecords(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx, int fileType);
void writeTrendData(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx);

BodyReadResult readTrendData(QByteArrayView file, qint64& pos, DataFileDocument& doc, const DataFileContext& ctx);

} // namespace ztx
