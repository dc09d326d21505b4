// The names of the CSV files: the name Save As Text proposes, the names of
// the automatic form and the title of the file dialog.
//
// Folder texts (the sensor's data folder, the CSV folder) are prefixes: names
// are appended to them directly, so a folder text ends with its separator.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ztx {

// "S%d_%y%m%d_%H%M%S" of the sensor number and a time in local time.
QString csvRunName(int sensorNo, qint64 time);

// The path name up to the full stop of its extension, then ".CSV"; with
// "_BG" before that ".CSV" for background-subtracted data unless the file
// name already ends in "_BG.CSV". Only the file name is searched for its
// full stop and for "_BG", so a dot or "_BG" in a folder name stays as it is.
QString proposedCsvName(const QString& pathName, bool backgroundSubtracted);

// The "Data File Name" of the automatic form: the data folder text,
// "S", n, "_", the first record's time and ".zts" (scan) or ".ztt" (trend).
QString automaticDataFileName(const QString& dataFolder, int sensorNo, qint64 firstRecordTime, bool scan);

// The CSV file of the automatic form: the CSV folder text, "S", n, "_", the
// first record's time and ".CSV". A name that is already taken (a run begun
// within the same second as an earlier one) becomes "_2", "_3", ... before
// ".CSV", so an earlier run's file is never replaced.
QString automaticCsvName(const QString& csvFolder, int sensorNo, qint64 firstRecordTime);

// "Save As Text.  Sensor%2d".
QString saveAsTextTitle(int sensorNo);

} // namespace ztx
