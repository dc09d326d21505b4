// The records of scan and trend files in their two forms: counted (all
// records behind their count, each with the 12-byte time) and streamed (a
// count of 0, then one record after another behind a marker byte, each
// written and flushed as it arrives). Both bodies share this code; a scan
// record carries calculated-channel values, a trend record an elapsed time.
#pragma once

#include "datafiles/data_file_document.h"
#include "platform/archive.h"

#include <QByteArrayView>

namespace ztx {

struct RecordShape
{
    int version = 26;
    bool trend = false;
    int valueCount = 0;   // per record: spectrum or channel values plus the extra values
    bool wideTime = true; // stream-form times of 8 bytes from version 12
};

// The stream form is used while a run is being written record by record,
// unless Save or Save As asked for every record.
bool appendConditionHolds(const DataFileDocument& doc, const DataFileContext& ctx);

// In the append condition the one record at the record count in the stream
// form, flushed to the file at once; otherwise every record in the counted
// form. Clears the whole-records mark either way.
void writeRecords(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx, const RecordShape& shape,
                  int fileType);

// Releases the records of a document whose new file starts in the stream form.
void releaseRecordsForAppend(DataFileDocument& doc, const DataFileContext& ctx);

struct RecordsReadResult
{
    bool formatError = false;      // the file ends inside a counted record
    bool allocationFailed = false; // the record table or memory ran out
};

// Reads count records (the counted form) or, for a count of 0, the stream
// form up to its end marker, the end of the file or a torn last record, which
// is dropped. pos starts behind the count block and ends before the trailer
// rows. Trend records get the elapsed-time rule with the trend interval in
// 0.1 s; scan records their main elapsed time from the local clock.
RecordsReadResult readRecords(QByteArrayView file, qint64& pos, qint32 count, const RecordShape& shape,
                              const DataFileContext& ctx, qint32 trendIntervalTenths, DataFileDocument& doc);

} // namespace ztx
