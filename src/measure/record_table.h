// The document's record table: the slots of CZTXData records, oldest first.
// The slots are the records of the data-file state (DataFileDocument), so the
// data files read and write them where the measurement fills them.
#pragma once

#include "datafiles/ztx_data.h"

#include <QtGlobal>

#include <vector>

namespace ztx {

// The most values a record carries: a full spectrum and its three signals,
// with room to spare. A larger count comes from bad input.
inline constexpr int kMaxRecordValues = 1024;

// Creates the record at `index` with room for `valueCount` values (and the
// calculated-channel values of a scan record), everything else cleared.
// A record already held in the slot is released first, never leaked. False
// when the index is outside the table, would leave an empty slot behind the
// last record, or the memory cannot be had; the table is then unchanged
// except that an occupied slot at `index` is left empty.
bool allocRecordSlot(std::vector<CZTXData>& table, qint64 index, int valueCount, bool scanRecord);

// Releases every record and the table's memory.
void releaseRecordSlots(std::vector<CZTXData>& table);

// Bytes the table holds for its records: the slots themselves (with the
// spare room of the table) and the values each record keeps on the heap.
qint64 recordTableBytes(const std::vector<CZTXData>& table);

} // namespace ztx
