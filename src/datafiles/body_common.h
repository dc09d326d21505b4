// Display fields that the scan, trend and analog bodies share: the Y-axis
// groups of the main graph and of the three sub graphs.
#pragma once

#include "datafiles/data_file_document.h"
#include "platform/archive.h"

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

// The sub graphs shown: those whose signal is acquired and whose shown flag is set.
qint32 countShownSubGraphs(const AcquisitionSwitches& s, const std::array<qint32, 3>& shown);

} // namespace ztx
