// The body of an analog data file: the analog conditions and display state,
// the calibration table and the sweeps; and the running analog file, which a
// run extends by one sweep each time the next sweep begins.
#pragma once

#include "datafiles/data_file_document.h"
#include "datafiles/scan_body.h"
#include "platform/archive.h"

#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace ztx {

inline constexpr int AnalogPointsPerMass = 20;
inline constexpr int AnalogMaxMassCount = STRUCT_Data_Analog::Points / AnalogPointsPerMass; // 409
inline constexpr int AnalogEndTimeOffset = 80; // of the end time inside the body

// Points a sweep of this document has in a file: 6000 (300-mass layout) or M x 20.
int analogStoredPoints(const DataFileDocument& doc);

// With device the position of the end time in the file is recorded in the
// document, for the in-place rewrites of a running file.
void writeAnalogData(ArchiveWriter& w, DataFileDocument& doc, QIODevice* device);

struct AnalogReadResult
{
    bool formatError = false;
    bool tooManySweeps = false; // the sweeps read so far stay
    bool abnormalCount = false; // the sweep counter and the sweep list disagree
};
AnalogReadResult readAnalogData(QByteArrayView file, qint64& pos, DataFileDocument& doc, const DataFileContext& ctx);

struct AnalogRunResult
{
    ArchiveStatus status = ArchiveStatus::Ok;
    bool wholeFile = false; // the file was (re)written whole
};

// The analog step of the run save, at the start of sweep counter + 1: the
// first finished sweep stores the whole file; every later one rewrites the
// end time in place and appends the working sweep behind index counter - 1.
// A run file that has gone missing is written whole again (every listed sweep
// and the working sweep) instead of being created without its header.
AnalogRunResult saveAnalogRunSweep(const QString& path, DataFileDocument& doc, const DataFileContext& ctx);

} // namespace ztx
