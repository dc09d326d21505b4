#include "view/channel_lists.h"

#include "platform/codepage.h"

namespace ztx {

QString secondarySignalName(int secondary)
{
    switch (secondary) {
    case 1:
        return QStringLiteral("T.P.");
    case 2:
        return QStringLiteral("Ana1");
    case 3:
        return QStringLiteral("Ana2");
    default:
        return {};
    }
}

std::vector<ChannelListRow> allChannelRows(const ChannelListSource& s)
{
    std::vector<ChannelListRow> rows;
    // The m/z rows hold flags 0..299 only.
    const int first = std::clamp(s.firstMass, 1, 300);
    const int last = std::min(s.lastMass, first + 299);
    for (int m = first; m <= last && s.lastMass > 0; ++m) {
        const QString gas = s.gasNames ? fromCp932(s.gasNames->rawName(m)) : QString::number(m);
        rows.push_back({QStringLiteral(" ") + gas.leftJustified(6), m, m - first, m,
                        QString::asprintf("m/z = %ld", long(m))});
    }
    const QString secondary = secondarySignalName(s.secondary);
    if (!secondary.isEmpty())
        rows.push_back({secondary, kSecondarySlot, kSecondaryFlag, 0, secondary});
    if (s.hostPressure && s.secondary == 1)
        rows.push_back({QStringLiteral("TP(Host)"), kHostPressureSlot, kHostPressureFlag, 0, QStringLiteral("TP(Host)")});
    if (s.calcInUse)
        for (int j = 0; j < 100; ++j)
            if (s.calcDefined[size_t(j)]) {
                const QString& d = s.calcDescription[size_t(j)];
                rows.push_back({QStringLiteral(" ") + d.leftJustified(6), kCalcSlotBase + j, kCalcFlagBase + j, 0, d});
            }
    return rows;
}

std::vector<ChannelListRow> tickedChannelRows(const ChannelListSource& s, const std::array<qint32, 409>& checks)
{
    std::vector<ChannelListRow> rows;
    for (ChannelListRow& r : allChannelRows(s))
        if (checks[size_t(r.flag)])
            rows.push_back(std::move(r));
    return rows;
}

ChannelListRebuild channelListRebuild(int listFirst, int listLast, int listSecondary, int first, int last,
                                      int secondary, bool refreshFlag)
{
    ChannelListRebuild r;
    const bool rangeChanged = first != listFirst || last != listLast;
    const bool secondaryChanged = secondary != listSecondary;
    r.rebuild = rangeChanged || secondaryChanged || refreshFlag;
    // The first filling after the window opens keeps what the profile holds.
    const bool heldRange = listFirst != 0 || listLast != 0;
    r.resetColours = heldRange && rangeChanged;
    r.clearSecondary = heldRange && secondaryChanged;
    return r;
}

void applyChannelListResets(const ChannelListRebuild& r, TrendGraphColorSlots& colourSlots,
                            std::array<qint32, 409>& checks)
{
    if (r.resetColours) {
        for (int n = 1; n <= kTrendColorSlots; ++n) {
            colourSlots.color[size_t(n)] = defaultChannelColor((n - 1) % 20 + 1);
            colourSlots.bold[size_t(n)] = 0;
        }
        // The calculated channels keep their ticks.
        for (int i = 0; i < kCalcFlagBase; ++i)
            checks[size_t(i)] = 0;
    }
    if (r.clearSecondary) {
        checks[kSecondaryFlag] = 0;
        checks[kHostPressureFlag] = 0;
        colourSlots.bold[kSecondarySlot] = 0;
        colourSlots.bold[kHostPressureSlot] = 0;
    }
}

ChannelCellColours channelCellColours(int column, COLORREF slotColour, bool bold, bool selectedAndFocused)
{
    if (column == 1)
        return {bold ? (slotColour ^ 0xFFFFFFu) : slotColour, slotColour};
    return {0x000000, selectedAndFocused ? 0xAAAAAAu : 0xFFFFFFu};
}

} // namespace ztx
