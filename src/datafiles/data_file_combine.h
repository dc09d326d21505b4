// Joining data files into one document ("Open Data File(Combine)"): the
// first file gives the document (header, recipe, display state, trailer);
// each later file brings only its records, which must be of the same kind
// and shape and must not begin before the previous file ends. The later
// files' main elapsed times are moved onto the first file's time axis, so
// the joined document reads as one run with gaps where no file was.
#pragma once

#include "datafiles/data_file.h"
#include "datafiles/data_file_document.h"

#include <QString>

#include <optional>

namespace ztx {

namespace combine_text {
inline constexpr char NotJoinable[] = "%1 cannot be combined: only scan and trend data files can.";
inline constexpr char OtherShape[] = "%1 cannot be combined with %2.";
inline constexpr char BeginsEarly[] = "%1 begins before the end of %2.";
} // namespace combine_text

enum class CombineStatus
{
    Joined,
    Truncated, // the record table is full: the records up to its end were taken, the rest dropped
    Refused,   // nothing of the later file was taken
};

// Scan, Trend and He leak test files can be joined.
bool isJoinableMode(qint32 measureMode);

// Why `next` (read from nextPath) cannot follow `previous` (the last file
// joined, read from previousPath) in a document whose first file is `first`;
// nullopt when it can.
std::optional<DataFileMessage> joinRefusal(const DataFileDocument& first, const DataFileDocument& previous,
                                           const DataFileDocument& next, const QString& firstPath,
                                           const QString& previousPath, const QString& nextPath);

// Appends the records of `next` (read from nextPath) to `into`, whose own
// first file is firstPath and whose last joined file is previousPath. On
// Refused, `into` is unchanged and message names the file(s). `next`
// gives up its records.
CombineStatus appendDataFile(DataFileDocument& into, DataFileDocument& next, const QString& firstPath,
                             const QString& previousPath, const QString& nextPath, const DataFileContext& ctx,
                             DataFileMessage* message);

} // namespace ztx
