// What the EDPMS texts take from a sensor document: its header fields and
// the values of one trend record by what they are.
#pragma once

#include "interfaces/edpms_texts.h"

class CPendrixZTXDoc;

namespace ztx {

EdpmsHeaderInput edpmsHeaderInput(const CPendrixZTXDoc& doc, int sampleCount);

// Record `index` (0-based) of the document's store with its millisecond. An
// analog input whose place in the record holds a ratio is not in the record.
EdpmsLineInput edpmsLineInput(const CPendrixZTXDoc& doc, qint64 index, int millis);

} // namespace ztx
