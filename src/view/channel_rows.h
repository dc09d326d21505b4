// The value column of the channel lists of a Scan window with its peak
// trend, by a row's trend-in-scan slot (1..300 an m/z, 301 the sub signal,
// 304 the host's chamber pressure "TP(Host)", 310..409 the calculated
// channels).
#pragma once

#include "measure/measure_codes.h"

#include <QString>

#include <array>
#include <optional>

class CPendrixZTXDoc;
struct CZTXData;

namespace ztx {

// What the value column of a row reads: the scan buffer, the record (none
// while the document has no record) and the host's current chamber
// pressure (only shown without a record in Remote mode).
struct ChannelValueSource
{
    const std::array<float, kScanBufferSize>* buffer = nullptr;
    const CZTXData* record = nullptr;
    bool remote = false;
    std::optional<float> hostChamberPressure;
};
// "%5.2e" with three exponent digits ("1.23e-005"), or an empty text.
QString channelRowValue(const CPendrixZTXDoc& doc, int slot, const ChannelValueSource& src);

} // namespace ztx
