// The value column of the channel lists of a Scan window with its peak
// trend, by a row's trend-in-scan slot (1..300 an m/z, 301 the sub signal,
// 304 the host's chamber pressure "TP(Host)", 310..409 the calculated
// channels).
#pragma once

#include "measure/measure_codes.h"

#include <QString>

#include <array>
#include <functional>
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

// The shown signals of a trend window in drawing order, each with its value
// slot in the records (-1 for none): channels 1..20 that are on and shown,
// then 21 total pressure, 22 analog slot 1, 23 analog slot 2 where the
// records carry them and they are shown. The trend picture, its bar part and
// the trend printouts draw this one list.
void forEachShownTrendSignal(const CPendrixZTXDoc& doc, const std::function<void(int id, int slot)>& visit);

} // namespace ztx
