// The rows of the channel lists of a Scan window with its peak trend, by
// their trend-in-scan slots (1..300 an m/z, 301 the sub signal, 304 the
// host's chamber pressure "TP(Host)", 310..409 the calculated channels), and
// the text of a row's value column. The list refresh and the value column
// of the 2-graph picture both read them, so a row and its value agree.
#pragma once

#include "measure/measure_codes.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class CPendrixZTXDoc;
struct CZTXData;

namespace ztx {

// The slots of list 2546, top to bottom: every m/z of the recipe's
// measured range, the sub signal (when its kind is not 0), "TP(Host)" (a
// host link with a pressure address and the total pressure as the sub
// signal) and each defined calculated channel.
std::vector<int> scanListSlots(const CPendrixZTXDoc& doc, bool hostLink, bool hostPressure);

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
