// Joining data files into one document ("Open Data File(Combine)"): the
// first file gives the document (header, recipe, display state, trailer);
// each later file brings only its records, which must be of the same kind
// and shape and must not begin before the previous file ends. The later
// files' main elapsed times are moved onto the first file's time axis, so
// the joined document reads as one run with gaps where no file was.
#pragma once

#include "datafiles/data_file.h"
#include "datafiles/data_file_document.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace ztx {

namespace combine_text {
inline constexpr char NotJoinable[] = "%1 cannot be combined: only scan and trend data files can.";
inline constexpr char OtherShape[] = "%1 cannot be combined with %2.";
inline constexpr char BeginsEarly[] = "%1 begins before the end of %2.";
} // namespace combine_text

// Scan, Trend and He leak test files can be joined.
bool isJoinableMode(qint32 measureMode);

// The joining moves no record: room for the records of every file is made
// once, from the counts their headers give, and each later file is read
// straight behind the records before it.

// The records a data file says it holds, from its header alone; 0 for a
// streamed file (it does not say) and for one that is none of ours.
qint64 declaredRecordCount(QByteArrayView bytes, const DataFileContext& ctx);

// Reads a later file behind the records `into` holds: `load` reads into
// `next` (a fresh document, which takes the file's header and display
// state) while next's record table is into's, with the context's
// readBehindHeldRecords set. The table is into's again afterwards, with the
// file's records behind the ones it held, whatever the load did.
DataFileLoadResult
loadBehind(DataFileDocument& into, DataFileDocument& next, const DataFileContext& ctx,
           const std::function<DataFileLoadResult(DataFileDocument& doc, const DataFileContext& behind)>& load);

// Takes the records that loadBehind read from `held` on into the join,
// moved onto the time axis of the first file; when the file (its header in
// `next`) cannot follow, its records are dropped again and the refusal
// names it. previousPath is the last file that brought records.
std::optional<DataFileMessage> acceptBehind(DataFileDocument& into, qint32 held, const DataFileDocument& next,
                                            const QString& firstPath, const QString& previousPath,
                                            const QString& nextPath);

} // namespace ztx
