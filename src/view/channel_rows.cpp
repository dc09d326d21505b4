#include "view/channel_rows.h"

#include "datafiles/data_file_document.h"
#include "measure/pendrix_doc.h"
#include "platform/number_text.h"

namespace ztx {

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
        const int kind = doc.ScanSecondarySignal();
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

void forEachShownTrendSignal(const CPendrixZTXDoc& doc, const std::function<void(int id, int slot)>& visit)
{
    for (int c = 1; c <= 20; ++c)
        if (doc.Recipe.channelOn[c - 1] && doc.TrendChannelShownFlags[size_t(c - 1)])
            visit(c, doc.TrendValuePosition(c));
    int slot = doc.measuredCount;
    const std::array<bool, 3> exists{doc.trendSwitches.tp != 0, doc.trendSwitches.analog1 != 0,
                                     doc.trendSwitches.analog2 != 0};
    for (int s = 0; s < 3; ++s) {
        if (!exists[size_t(s)])
            continue;
        if (doc.subGraphShown[size_t(s)])
            visit(20 + 1 + s, slot);
        ++slot;
    }
}

} // namespace ztx
