// The channel lists of a scan 2-graph window, without a window: the rows of
// the list of all channels and of the ticked ones, when the list is rebuilt
// and what a rebuild resets, and the colours a row's cells are painted in.
#pragma once

#include "settings/gas_tables.h"
#include "settings/profile_settings.h"

#include <QString>

#include <array>
#include <vector>

namespace ztx {

inline constexpr int kChannelListFlags = 409;
// The colour slots of the rows that are not an m/z.
inline constexpr int kSecondarySlot = 301;
inline constexpr int kHostPressureSlot = 304;
inline constexpr int kCalcSlotBase = 310;
inline constexpr int kSecondaryFlag = 300;
inline constexpr int kHostPressureFlag = 303;
inline constexpr int kCalcFlagBase = 309;

struct ChannelListRow
{
    QString text;   // column 0
    int slot = 0;   // colour slot in `TrendGraphColorSlots`
    int flag = 0;   // index of its check flag
    int mass = 0;   // the m/z of an m/z row, else 0
    QString title;  // the Set Line caption
};

struct ChannelListSource
{
    int firstMass = 0;
    int lastMass = 0;
    int secondary = 0;           // 0 none, 1 T.P., 2 Ana1, 3 Ana2
    bool hostPressure = false;   // PLC or CC-Link on and a chamber-pressure address
    bool calcInUse = false;
    std::array<bool, 100> calcDefined{};
    std::array<QString, 100> calcDescription{};
    const GasNameTable* gasNames = nullptr;
};

// The rows of the list of all channels, in list order.
std::vector<ChannelListRow> allChannelRows(const ChannelListSource& s);
// The rows of the list of ticked channels: the same order, ticked only.
std::vector<ChannelListRow> tickedChannelRows(const ChannelListSource& s, const std::array<qint32, 409>& checks);
// "T.P.", "Ana1", "Ana2"; empty for none.
QString secondarySignalName(int secondary);

// What a refresh of the list of all channels does.
struct ChannelListRebuild
{
    bool rebuild = false;
    bool resetColours = false;  // every slot back to the 20-colour cycle, bold and m/z flags off
    bool clearSecondary = false; // the secondary and host rows' flags and bold flags off
};
ChannelListRebuild channelListRebuild(int listFirst, int listLast, int listSecondary, int first, int last,
                                      int secondary, bool refreshFlag);
// Applies the resets of a rebuild to the colour slots and the check flags.
void applyChannelListResets(const ChannelListRebuild& r, TrendGraphColorSlots& colourSlots,
                            std::array<qint32, 409>& checks);

// The colours of one cell of a row.
struct ChannelCellColours
{
    COLORREF text = 0;
    COLORREF background = 0xFFFFFF;
};
ChannelCellColours channelCellColours(int column, COLORREF slotColour, bool bold, bool selectedAndFocused);

} // namespace ztx
