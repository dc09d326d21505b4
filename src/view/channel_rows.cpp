#include "view/channel_rows.h"

#include "datafiles/data_file_document.h"
#include "measure/pendrix_doc.h"
#include "platform/number_text.h"

namespace ztx {

namespace {
int subSignalKind(const CPendrixZTXDoc& doc)
{
    const int kind = doc.TrendInScan.value[size_t(DataFileDocument::TrendInScanSelector)];
    return kind >= 1 && kind <= 3 ? kind : 0;
}
} // namespace

std::vector<int> scanListSlots(const CPendrixZTXDoc& doc, bool hostLink, bool hostPressure)
{
    std::vector<int> rows;
    const int first = std::max<int>(1, doc.Recipe.scanFirstMass);
    const int last = std::min<int>(300, doc.Recipe.scanLastMass);
    for (int m = first; m <= last; ++m)
        rows.push_back(m);
    const int kind = subSignalKind(doc);
    if (kind != 0)
        rows.push_back(301);
    if (hostLink && hostPressure && kind == 1)
        rows.push_back(304);
    if (doc.Recipe.calcActive)
        for (int j = 0; j < kCalcChannels; ++j)
            if (doc.Recipe.calcChannels[j].defined)
                rows.push_back(310 + j);
    return rows;
}

QString channelRowValue(const CPendrixZTXDoc& doc, int slot, const ChannelValueSource& src)
{
    const auto text = [](double v) { return QString::fromLatin1(formatE("%5.2e", v)); };
    if (slot == 304) {
        if (src.record)
            return text(src.record->hostTotalPressure);
        if (src.remote && src.hostChamberPressure)
            return text(*src.hostChamberPressure);
        return {};
    }
    if (!src.record || !src.buffer)
        return {};
    if (slot >= 1 && slot <= 300)
        return text((*src.buffer)[size_t(slot)]);
    if (slot == 301) {
        const int kind = subSignalKind(doc);
        if (!kind || !doc.TrendInScan.on[301])
            return {};
        return text((*src.buffer)[size_t(kScanBufferTotalPressure + kind - 1)]);
    }
    if (slot >= 310 && slot <= 409) {
        const size_t j = size_t(slot - 310);
        if (j < size_t(kCalcChannels) && doc.Recipe.calcChannels[j].defined && j < src.record->calcValues.size())
            return text(src.record->calcValues[j]);
    }
    return {};
}

} // namespace ztx
