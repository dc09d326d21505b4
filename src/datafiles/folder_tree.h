// The folder trees of the files a run writes while it goes on: below the
// sensor's data folder (and below the automatic CSV folder for the CSV twins)
// a folder per kind of file, DateData, LotData, GlassData and HourData, each
// with a month folder "%Y_%m" of the time the file was opened.
//
// Folder texts are prefixes: names are appended to them directly, so a
// folder text ends with its separator, and one without it ("D:/csv") gives
// "D:/csvLotData/". Lot and glass IDs come from the PLC and never choose a
// folder: separators and control characters in them become "_".
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace ztx {

// "DateData", "LotData", "GlassData" or "HourData" for the file types of
// CZTXData (4 date, 1 lot, 2 glass, 3 hour); empty for the main file.
QString treeKindFolder(int fileType);

// An ID without its trailing blanks (leading blanks stay).
QByteArray withoutTrailingBlanks(const QByteArray& id);

// The ID as it goes into a file name: trailing blanks off, and every '/',
// '\\' and control character "_"; every other character stays.
QString fileNameIdText(const QString& id);

// base + kind + "/" + the month of `time` + "/". With `create` each of the
// two levels is made when it is missing, one level at a time: the base
// folder itself is never made. A level that cannot be made is not reported;
// the file opened in it fails instead.
QString treeMonthFolder(const QString& base, int fileType, qint64 time, bool create);

// The name of an automatic file without folder and extension:
// "S%d_%y%m%d_%H%M%S" of the open time, with "_" and the ID for lot and
// glass files.
QString treeFileBase(int sensorNo, qint64 time, int fileType, const QString& id = QString());

// "base.ext", or the first of "base_2.ext", "base_3.ext", ... not yet taken,
// so that a generated name never replaces a file written before.
QString freeFileName(const QString& base, const QString& extension);

} // namespace ztx
